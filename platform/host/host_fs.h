// File names the game's way: backslash separators and any letter case. The host maps them onto
// the real file system.
#pragma once
#include <cstddef>
#include <cstdint>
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

// Plain file calls on real paths (already mapped). Handles are small non-negative numbers; -1
// is the invalid handle.
int file_open_read(const std::string& path);  // an existing file for reading
int file_create(const std::string& path);     // created or truncated, for writing
bool file_is_readable_regular(const std::string& path);
int32_t file_read(int handle, void* buffer, uint32_t count);         // bytes read, -1 on error
int32_t file_write(int handle, const void* buffer, uint32_t count);  // bytes written, -1 on error
int64_t file_seek(int handle, int64_t offset);                       // from the start
int64_t file_size(int handle);
bool file_close(int handle);  // false when the close reported an error
bool file_rename(const std::string& from, const std::string& to);
void file_remove(const std::string& path);
// Writes a whole file through a temporary name and a rename, so that a failed or interrupted
// write never leaves a torn file behind. False when it could not be written.
bool file_save_atomic(const std::string& path, const void* data, size_t count);

}  // namespace host
