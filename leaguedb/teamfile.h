// Team files ("<id>.tdf"), team source files ("teamdat\<id>.dat") and player lists
// ("102.fpf" for the free agents, "<n>.tdf" otherwise).
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

// Builds the record from the team's source file. 1, or 0 for a null record or a missing source
// (the record then holds the id, no players and zero statistics).
int32_t statdb_build_team(int32_t team_id, TeamRecord* team);
// Reads "<id>.tdf"; a file of the wrong size is rebuilt from source data and read once more.
int32_t statdb_read_team(int32_t team_id, TeamRecord* team);
int32_t statdb_write_team(const TeamRecord* team);
int32_t statdb_alloc_read_team(TeamRecord** out, int32_t team_id);
void statdb_free_team(TeamRecord** team);
int32_t statdb_rebuild_team_file(int32_t team_id);
int32_t statdb_uncount_team_file(int32_t team_id);
// A new league: built-team counter 0, "season.dat", "102.fpf" and every team file of the
// working folder deleted. Returns whether "season.dat" was deleted.
int32_t statdb_delete_league_files();
int32_t statdb_count_players(TeamRecord* team);
int32_t statdb_count_injured(const TeamRecord* team);

// Writes count players as list n. 1, or 0 for a null array or a failed write.
int32_t statdb_write_player_list(PlayerRecord* const* players, int32_t count, int32_t list);
// Reads list n into the records the array points to (at most capacity of them). Returns the
// count; 0 for an empty or missing list, -1 for a list whose count does not fit the file or
// the capacity (nothing copied). A missing free-agent list is created empty.
int32_t statdb_read_player_list(int32_t list, PlayerRecord* const* players, int32_t capacity);

// The file names: "<id>.tdf" (one folder up while a match runs) and "teamdat\<id>.dat".
void statdb_team_file_name(char* out, uint32_t capacity, int32_t team_id);
void statdb_source_file_name(char* out, uint32_t capacity, int32_t team_id);
void statdb_list_file_name(char* out, uint32_t capacity, int32_t list);
