// Reads the PNG files that the host writes (8-bit RGB, stored deflate blocks) back into pixels,
// so that tests can look at what a run wrote.
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gmtest {

struct RgbPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
    uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }
};

// False when the file is not such a PNG.
inline bool read_png(const std::string& path, RgbPicture* out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be32 = [&f](size_t at) {
        return uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | uint32_t(f[at + 2]) << 8 | uint32_t(f[at + 3]);
    };
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return false;
    std::vector<uint8_t> z;
    size_t pos = 8;
    while (pos + 12 <= f.size()) {
        uint32_t len = be32(pos);
        if (len > f.size() - pos - 12) return false;
        std::string type(f.begin() + long(pos + 4), f.begin() + long(pos + 8));
        const uint8_t* body = f.data() + pos + 8;
        if (type == "IHDR") {
            if (len != 13 || body[8] != 8 || body[9] != 2) return false;
            out->width = be32(pos + 8);
            out->height = be32(pos + 12);
        } else if (type == "IDAT") {
            z.insert(z.end(), body, body + len);
        }
        pos += 12 + len;
    }
    // The zlib stream: its two-byte header, then stored blocks only.
    std::vector<uint8_t> raw;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size() || (z[at] & 6) != 0) return false;
        last = z[at] & 1;
        size_t n = size_t(z[at + 1]) | size_t(z[at + 2]) << 8;
        at += 5;
        if (at + n > z.size()) return false;
        raw.insert(raw.end(), z.begin() + long(at), z.begin() + long(at + n));
        at += n;
    }
    const size_t row = size_t(out->width) * 3 + 1;
    if (out->width == 0 || raw.size() != row * out->height) return false;
    out->pixels.clear();
    for (uint32_t y = 0; y < out->height; ++y) {
        if (raw[y * row] != 0) return false;
        for (uint32_t x = 0; x < out->width; ++x) {
            const uint8_t* p = &raw[y * row + 1 + size_t(x) * 3];
            out->pixels.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    return true;
}

}  // namespace gmtest
