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

// The weight term of a player's weight in pounds: weight x 36 / 100 - 28.
inline int32_t rating_weight_term(int32_t weight) { return weight * 36 / 100 - 28; }
// The rating over a weight and the 17 attributes in stored order.
int32_t rating_compute(int32_t position, int32_t weight, const int32_t* attrs);

int32_t statdb_rate_player(const PlayerRecord* p, int32_t position);
int32_t statdb_best_position(const PlayerRecord* p);
