#include "leaguedb/ratings.h"

#include <cstddef>

const char* const position_names[POSITION_COUNT] = {
    "QB", "HB", "FB", "TE", "WR", "C", "OG", "OT", "DT", "CB", "S", "DE", "LB", "P", "K", "PR", "KR",
};

namespace {

// Weights by position: the weight term, then SPD ACL AGI STR INT REA END PSS PSA HND FMB BTK TCK
// KIA KST PUA PST. Each row adds up to the position's divisor.
constexpr uint8_t WEIGHTS[POSITION_COUNT][RATING_TERMS] = {
    {1, 9, 1, 4, 2, 4, 5, 9, 9, 10, 6, 4, 1, 1, 6, 10, 5, 4},     // QB
    {0, 9, 10, 2, 5, 2, 5, 9, 5, 0, 10, 8, 3, 1, 4, 10, 2, 3},    // HB
    {6, 10, 10, 1, 4, 2, 4, 10, 4, 0, 9, 4, 2, 3, 5, 8, 1, 4},    // FB
    {8, 5, 10, 7, 5, 2, 4, 8, 5, 0, 9, 6, 1, 5, 3, 10, 6, 4},     // TE
    {0, 10, 10, 7, 3, 1, 5, 10, 2, 0, 10, 8, 2, 2, 1, 10, 5, 4},  // WR
    {10, 0, 6, 4, 7, 7, 8, 2, 1, 1, 1, 6, 9, 7, 4, 10, 4, 6},     // C
    {10, 0, 6, 4, 7, 7, 7, 1, 1, 0, 1, 6, 9, 7, 6, 10, 5, 5},     // OG
    {10, 0, 6, 4, 7, 7, 8, 1, 1, 0, 2, 6, 8, 7, 6, 10, 4, 5},     // OT
    {10, 3, 10, 4, 6, 3, 5, 5, 4, 0, 1, 1, 5, 6, 9, 10, 4, 4},    // DT
    {0, 10, 10, 9, 3, 6, 1, 10, 2, 2, 10, 9, 2, 5, 0, 10, 6, 2},  // CB
    {0, 10, 10, 5, 4, 4, 3, 10, 4, 0, 10, 9, 3, 6, 3, 10, 5, 2},  // S
    {10, 6, 10, 4, 4, 5, 3, 7, 5, 0, 4, 5, 3, 4, 6, 10, 2, 6},    // DE
    {7, 9, 10, 5, 3, 5, 3, 8, 5, 0, 8, 7, 3, 6, 4, 10, 4, 2},     // LB
    {4, 0, 10, 0, 1, 2, 4, 10, 4, 0, 3, 1, 2, 0, 9, 10, 9, 7},    // P
    {2, 0, 10, 0, 2, 1, 2, 10, 5, 0, 6, 1, 1, 0, 9, 10, 8, 7},    // K
    {0, 10, 10, 7, 3, 1, 5, 10, 2, 0, 10, 8, 2, 2, 1, 10, 5, 4},  // PR
    {0, 10, 10, 7, 3, 1, 5, 10, 2, 0, 10, 8, 2, 2, 1, 10, 5, 4},  // KR
};

constexpr int32_t nibble_shift(int32_t position) { return position == 16 ? 0 : 28 - 4 * (position % 8); }

struct PackedWeights {
    uint32_t w[RATING_TERMS][2];
};

constexpr PackedWeights pack() {
    PackedWeights pw{};
    for (int32_t t = 0; t < RATING_TERMS; ++t) {
        for (int32_t p = 0; p < 16; ++p) {  // KR has no nibble of its own
            pw.w[t][p < 8 ? 0 : 1] |= uint32_t(WEIGHTS[p][t]) << nibble_shift(p);
        }
    }
    return pw;
}

constexpr PackedWeights PACKED = pack();

}  // namespace

const uint32_t rating_weight_words[RATING_TERMS][2] = {
#define ROW(t) \
    { PACKED.w[t][0], PACKED.w[t][1] }
    ROW(0), ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),
    ROW(9), ROW(10), ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17),
#undef ROW
};

const int8_t rating_divisors[POSITION_COUNT] = {91, 88, 87, 98, 90, 93, 92, 92, 90, 97, 98, 94, 99, 76, 74, 90, 90};

int32_t rating_weight(int32_t position, int32_t term) {
    uint32_t word = rating_weight_words[term][position < 8 ? 0 : 1];
    return int32_t((word >> nibble_shift(position)) & 0xF);
}

int32_t rating_compute(int32_t position, int32_t weight, const int32_t* attrs) {
    if (position < 0 || position >= POSITION_COUNT) return 0;
    int64_t sum = int64_t(rating_weight(position, 0)) * rating_weight_term(weight);
    for (int32_t a = 0; a < ATTRIBUTE_COUNT; ++a) sum += int64_t(rating_weight(position, a + 1)) * attrs[a];
    // The weights add up to the divisor, so the rating lies between the smallest and the largest
    // term and fits 32 bits again.
    return int32_t(sum / rating_divisors[position]);
}

int32_t statdb_rate_player(const PlayerRecord* p, int32_t position) {
    if (!p || position < 0 || position >= POSITION_COUNT) return 0;
    return rating_compute(position, p->weight, p->attr);
}

int32_t statdb_best_position(const PlayerRecord* p) {
    if (!p) return -1;
    int32_t best = -1, best_rating = 0;
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        int32_t r = statdb_rate_player(p, pos);
        if (r > best_rating) {
            best_rating = r;
            best = pos;
        }
    }
    return best;
}
