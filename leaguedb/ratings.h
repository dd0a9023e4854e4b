// Player ratings, positions and depth charts of the team records.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

// The weight table: weights 0-15 packed four bits each, two words per term (positions 0-7 in the
// first, 8-16 in the second; KR shares PR's nibble), and one divisor per position.
constexpr int32_t RATING_TERMS = 18;  // the weight term and the 17 attributes
extern const uint32_t rating_weight_words[RATING_TERMS][2];
extern const int8_t rating_divisors[POSITION_COUNT];
int32_t rating_weight(int32_t position, int32_t term);

// The weight term of a player's weight in pounds: weight x 36 / 100 - 28 (worked out wide, so a
// weight read from a damaged file cannot overflow it).
inline int32_t rating_weight_term(int32_t weight) { return int32_t(int64_t(weight) * 36 / 100 - 28); }
// The rating over a weight and the 17 attributes in stored order. The sum is worked out wide, so
// values read from a damaged file cannot overflow it.
int32_t rating_compute(int32_t position, int32_t weight, const int32_t* attrs);

int32_t statdb_rate_player(const PlayerRecord* p, int32_t position);
int32_t statdb_best_position(const PlayerRecord* p);

// --- positions and depth charts -------------------------------------------------------------

// The held position with the lowest depth (offence, defence, special teams; the first on equal
// depths); -1 when he holds none.
int32_t statdb_primary_position(const PlayerRecord* p);
// His depth at the position if he holds it, else 0.
int32_t statdb_depth_at_position(int32_t position, const PlayerRecord* p);
// Puts the position into its unit with depth 10; no count changes. 0 for a position outside 0-16.
int32_t statdb_set_position(PlayerRecord* p, int32_t position);
// The depth chart of a position in depth order (out holds at least 90 pointers); position -1
// lists the players who hold no position. Returns the number listed.
int32_t statdb_players_at_position(TeamRecord* team, int32_t position, PlayerRecord** out);
int32_t statdb_filter_by_position(PlayerRecord* const* players, int32_t count, int32_t position, PlayerRecord** out);
// Adds a player (position -1: his best; depth -2: behind the last) or moves one within the team.
// 1, or 0 when a new player finds no free slot or the position has no unit.
int32_t statdb_add_player(TeamRecord* team, PlayerRecord* p, int32_t position, int32_t depth);
PlayerRecord* statdb_remove_player(PlayerRecord* slot, TeamRecord* team, PlayerRecord* out);
PlayerRecord* statdb_remove_player_by_id(uint32_t id, TeamRecord* team, PlayerRecord* out);
int32_t statdb_clear_position(PlayerRecord* p, int32_t position, TeamRecord* team);
int32_t statdb_swap_positions(PlayerRecord* a, int32_t position_a, PlayerRecord* b, int32_t position_b);
// A jersey number that no team-mate wears, starting from his own.
int32_t statdb_unique_jersey(const PlayerRecord* p, const TeamRecord* team);

// --- names ----------------------------------------------------------------------------------
constexpr uint32_t FULL_NAME_MAX = 40;  // room for "first last" or "last, first"
int32_t statdb_set_name(PlayerRecord* p, const char* full_name);
void statdb_format_full_name(const PlayerRecord* p, char* out);  // out holds FULL_NAME_MAX bytes
void statdb_format_list_name(const PlayerRecord* p, char* out);  // out holds FULL_NAME_MAX bytes
const char* statdb_first_name(const PlayerRecord* p);
const char* statdb_last_name(const PlayerRecord* p);
