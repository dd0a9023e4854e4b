// Between seasons: players grow a year older, and a draft pool of new players is generated.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

constexpr int32_t ROOKIE_COLUMNS = 25;
extern const int16_t (&rookie_base)[POSITION_COUNT][ROOKIE_COLUMNS];
extern const int16_t (&rookie_range)[POSITION_COUNT][ROOKIE_COLUMNS];

// The random draws of this module, random_int unless a test puts its own in.
using StatdbRandomFn = int32_t (*)(int32_t n);
extern StatdbRandomFn statdb_random;

// Ages every player of every team of the league's slots and writes the team files.
void statdb_age_players();
// One value of the rookie tables: the base, plus or minus a random part of the range, at least
// 25 and, but for the weight (column 5), at most 100.
int32_t statdb_rookie_attribute(int32_t position, int32_t column);
// Fills a cleared record with a new player for position n mod 17; returns his rating there.
int32_t statdb_make_rookie(PlayerRecord* p, int32_t n);
// Makes rookies 0..n-1 into the records, team 78, and writes them as player list 78.
int32_t statdb_make_draft_pool(PlayerRecord* const* players, int32_t n);
// Borrows a last and a first name from the players of the draft's loaded teams.
void statdb_random_name(PlayerRecord* p);
