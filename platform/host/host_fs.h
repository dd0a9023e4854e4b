// File names the game's way: backslash separators and any letter case. The host maps them onto
// the real file system.
#pragma once
#include <string>
#include <vector>

namespace host {

// Turns a game name ("front\\font\\FONT16.FNT", relative or absolute) into a path of this file
// system: separators become '/', and each component that does not exist as written is matched
// case-insensitively against its folder. Components that match nothing are kept as written, so
// the result can also name a file that is about to be created.
std::string map_path(const std::string& game_name);

// Lists the files of the folder of a game-style pattern whose names match its last component
// ('*' and '?' wildcards, any case). Names only, sorted; folders are not listed.
std::vector<std::string> find_files(const std::string& game_pattern);

// Wildcard match without regard to case.
bool wildcard_match(const char* pattern, const char* name);

}  // namespace host
