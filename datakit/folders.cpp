// The data set's skeleton: every data directory the game knows and the file that marks the folder
// as a data root (the animation tables and banks are anim_banks.cpp's).
#include <algorithm>
#include <cstring>
#include <string>

#include "datakit/kit.h"
#include "platform/fileio.h"
#include "platform/winmain.h"

namespace {

// The known directories that only the match engine reads from: they live in the match's folder.
// The others are the front end's and the league files' and lie at the data root.
constexpr const char* MATCH_DIRS[] = {"anims", "art", "comment", "palettes", "plays", "samples", "teams"};

bool is_match_dir(const std::string& name) {
    return std::any_of(std::begin(MATCH_DIRS), std::end(MATCH_DIRS), [&](const char* d) { return name == d; });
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
    return true;
}

}  // namespace

KIT_STEP("00-folders", write_folders);
