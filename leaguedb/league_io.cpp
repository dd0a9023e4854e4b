/*
 * Saves go to a temporary name and are then renamed; the C library's rename and remove get paths
 * with forward slashes from local_path, while fileio takes the game's backslash names.
 */
#include "leaguedb/league_io.h"

#include <cstdio>
#include <string>

#include "platform/fileio.h"
#include "platform/menu_flags.h"

namespace {
std::string local_path(const char* game_name) {
    std::string p = game_name;
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}
}  // namespace

void statdb_league_file_name(char* out, uint32_t capacity, const char* name) {
    // The prefix adds three characters, so an 8-character name needs a capacity of 12 during a
    // match.
    std::snprintf(out, capacity, "%s%s", menu_in_match ? "..\\" : "", name);
}

int32_t statdb_save_file(const char* name, const void* block, uint32_t count) {
    std::string tmp = std::string(name) + ".tmp";
    if (fileio_save_file(tmp.c_str(), block, count) != 0) {
        std::remove(local_path(tmp.c_str()).c_str());
        return 0;
    }
    // Until this rename the old file is untouched, so a failed write loses nothing.
    if (std::rename(local_path(tmp.c_str()).c_str(), local_path(name).c_str()) != 0) {
        std::remove(local_path(tmp.c_str()).c_str());
        return 0;
    }
    return 1;
}

int32_t statdb_delete_file(const char* name) { return std::remove(local_path(name).c_str()) == 0 ? 1 : 0; }
