// What the kit's tests read back from the data set the build wrote.
#pragma once
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pcx.h"

namespace kittest {

// A data file by the game's name: backslashes are folders, names are lower case.
inline std::vector<uint8_t> read_data(const std::string& game_name) {
    std::string path;
    for (char c : game_name) path += c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    std::ifstream in(std::filesystem::path(GM_DATA_DIR) / path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether something is drawn and every drawn (non-zero) pixel is a colour from first to last, the
// colours a screen merges or moves for the picture.
inline bool drawn_only_in(const Picture& p, uint8_t first, uint8_t last) {
    const size_t n = size_t(pcx_width(&p)) * size_t(pcx_height(&p));
    bool drawn = false;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = p.pixels[i];
        if (c != 0 && (c < first || c > last)) return false;
        drawn = drawn || c != 0;
    }
    return drawn;
}

}  // namespace kittest
