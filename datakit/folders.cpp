// The data set's skeleton: every data directory the game knows, the file that marks the folder
// as a data root, and the animation tables of the four eras.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "datakit/kit.h"
#include "platform/bytes.h"
#include "platform/fileio.h"
#include "platform/winmain.h"

namespace {

// The known directories that only the match engine reads from: they live in the match's folder.
// The others are the front end's and the league files' and lie at the data root.
constexpr const char* MATCH_DIRS[] = {"anims", "art", "comment", "palettes", "plays", "samples", "teams"};

bool is_match_dir(const std::string& name) {
    return std::any_of(std::begin(MATCH_DIRS), std::end(MATCH_DIRS), [&](const char* d) { return name == d; });
}

// An animation table: frames of players in a few sizes, their pixels laid out one after another
// in the era's sprite bank.
std::vector<uint8_t> anim_table(uint32_t era) {
    const uint32_t count = 96 + 8 * era;
    std::vector<uint8_t> out;
    le_append_32(out, count);
    uint32_t offset = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t w = uint8_t(16 + (i % 4) * 4);
        uint8_t h = uint8_t(24 + (i % 3) * 8);
        le_append_32(out, offset);
        le_append_32(out, 0);
        out.push_back(w);
        out.push_back(h);
        out.push_back(uint8_t(w / 2));
        out.push_back(uint8_t(int8_t(-int(h) + 4)));
        offset += uint32_t(w) * h;
    }
    return out;
}

bool write_folders(const kit::Context& ctx) {
    for (int32_t i = 0; i < DATADIR_COUNT; ++i) {
        std::string name = datapath_dir_name(i);
        if (name.rfind("..", 0) == 0) continue;  // beside the current folder, not in the data set
        std::error_code ec;
        std::filesystem::create_directories(ctx.file(is_match_dir(name) ? kit::match_file(name) : name), ec);
        if (ec) return false;
    }
    const char marker[] = "Gridmoor98 data set\n";
    if (!ctx.write(WINMAIN_PROBE_FILE, marker, std::strlen(marker))) return false;
    const char* tables[4] = {"anims\\ANIM32.DEF", "anims\\ANIM50.DEF", "anims\\ANIM68.DEF", "anims\\ANIM96.DEF"};
    for (uint32_t era = 0; era < 4; ++era) {
        if (!ctx.write(kit::match_file(tables[era]), anim_table(era))) return false;
    }
    return true;
}

}  // namespace

KIT_STEP("00-folders", write_folders);
