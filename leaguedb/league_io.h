// File helpers of the league database: the names of league files while a match runs, and saving
// through a temporary name so that a crash never leaves a torn file behind.
#pragma once
#include <cstdint>

// The name of a league file: the name itself, or one folder up ("..\\" in front) while a match
// runs, because the match makes its "game" folder the current one.
void statdb_league_file_name(char* out, uint32_t capacity, const char* name);

// Writes the block to "<name>.tmp" and renames it over the name. 1 on success, 0 on failure
// (the temporary file is removed).
int32_t statdb_save_file(const char* name, const void* block, uint32_t count);

// Deletes a file of the current folder; 1 when it was deleted.
int32_t statdb_delete_file(const char* name);
