/*
 * Ages the players of the league's teams by a year and makes the rookies of the draft pool. Ageing
 * reads each team, changes its filled slots and writes it back. A rookie's ratings come from a
 * base and a range by position, and its name is borrowed from teams reached through a link that
 * has to be set beforehand; without the link, names fall back to fixed ones and ageing does
 * nothing. Every random choice goes through one replaceable function, so the order of the draws is
 * part of the result.
 */
#include "leaguedb/aging.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "leaguedb/league_link.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/heap.h"
#include "platform/random.h"

// All draws below go through this pointer, so putting another function here controls the whole
// sequence. A replacement must return 0 to n - 1, because results are used as array indices.
StatdbRandomFn statdb_random = random_int;

namespace {

// Null until statdb_set_front_link is called, so each user tests it first.
const StatdbFrontLink* g_front = nullptr;

// Columns of the rookie tables that feed a record field.
enum RookieColumn : int32_t {
    // Columns not listed, such as 6 and 17, keep a base and range of 0 in the finished tables.
    RC_STR = 3,
    RC_INT = 4,
    RC_WEIGHT = 5,
    RC_SPD = 7,
    RC_ACL = 8,
    RC_AGI = 9,
    RC_REA = 10,
    RC_PSA = 11,
    RC_PSS = 12,
    RC_KIA = 13,
    RC_KST = 14,
    RC_PUA = 15,
    RC_PST = 16,
    RC_FMB = 18,
    RC_TCK = 19,
    RC_BTK = 20,
    RC_HND = 21,
    RC_END = 22,
};

// Base and range by position, in the order weight, SPD, ACL, AGI, STR, INT, REA, END, PSS, PSA,
// HND, FMB, BTK, TCK, KIA, KST, PUA, PST.
constexpr int32_t FED_COLUMNS[18] = {RC_WEIGHT, RC_SPD, RC_ACL, RC_AGI, RC_STR, RC_INT, RC_REA, RC_END, RC_PSS,
                                     RC_PSA,    RC_HND, RC_FMB, RC_BTK, RC_TCK, RC_KIA, RC_KST, RC_PUA, RC_PST};
// One row per position; pair k of a row belongs to column FED_COLUMNS[k], so the two orders must
// change together. The first pair, {209, 22}, is position 0's weight: base 209, range 22.
constexpr int16_t ROOKIE[POSITION_COUNT][18][2] = {
    {{209, 22},
     {66, 12},
     {72, 12},
     {53, 34},
     {42, 30},
     {31, 2},
     {43, 32},
     {95, 10},
     {68, 6},
     {80, 22},
     {74, 18},
     {53, 10},
     {43, 22},
     {48, 24},
     {55, 12},
     {46, 4},
     {67, 20},
     {54, 18}},
    {{200, 28},
     {78, 12},
     {86, 12},
     {57, 36},
     {52, 42},
     {31, 4},
     {53, 40},
     {93, 10},
     {66, 6},
     {35, 14},
     {75, 20},
     {53, 10},
     {53, 32},
     {55, 22},
     {55, 12},
     {48, 6},
     {69, 18},
     {56, 16}},
    {{226, 30},
     {66, 12},
     {81, 12},
     {40, 28},
     {55, 40},
     {31, 4},
     {44, 26},
     {83, 16},
     {65, 6},
     {28, 10},
     {62, 16},
     {47, 8},
     {50, 24},
     {48, 20},
     {54, 10},
     {41, 12},
     {59, 18},
     {47, 16}},
    {{245, 20},
     {60, 10},
     {77, 10},
     {57, 34},
     {49, 38},
     {32, 4},
     {54, 26},
     {78, 8},
     {63, 4},
     {36, 14},
     {68, 16},
     {50, 10},
     {52, 22},
     {53, 18},
     {51, 14},
     {47, 12},
     {67, 22},
     {54, 20}},
    {{187, 30},
     {84, 10},
     {88, 10},
     {61, 26},
     {39, 36},
     {31, 4},
     {56, 44},
     {93, 10},
     {61, 12},
     {37, 10},
     {77, 14},
     {55, 6},
     {48, 30},
     {50, 18},
     {51, 8},
     {48, 6},
     {70, 14},
     {56, 12}},
    {{285, 26},
     {42, 10},
     {62, 10},
     {52, 46},
     {50, 36},
     {32, 4},
     {67, 40},
     {52, 30},
     {49, 26},
     {33, 18},
     {52, 32},
     {42, 14},
     {59, 28},
     {51, 10},
     {55, 14},
     {46, 6},
     {66, 24},
     {53, 22}},
    {{292, 30},
     {42, 12},
     {62, 12},
     {43, 36},
     {52, 34},
     {33, 4},
     {48, 40},
     {50, 26},
     {48, 22},
     {30, 14},
     {46, 24},
     {40, 14},
     {50, 28},
     {47, 16},
     {55, 12},
     {44, 6},
     {62, 20},
     {49, 18}},
    {{302, 28},
     {38, 8},
     {58, 8},
     {50, 36},
     {46, 34},
     {31, 4},
     {47, 44},
     {49, 20},
     {47, 16},
     {32, 14},
     {49, 22},
     {40, 12},
     {47, 28},
     {48, 22},
     {56, 12},
     {45, 6},
     {65, 22},
     {53, 20}},
    {{284, 28},
     {46, 8},
     {67, 8},
     {49, 34},
     {59, 34},
     {32, 4},
     {55, 36},
     {56, 20},
     {52, 14},
     {33, 14},
     {53, 16},
     {43, 8},
     {57, 26},
     {54, 18},
     {54, 12},
     {45, 4},
     {65, 20},
     {52, 18}},
    {{181, 22},
     {86, 8},
     {89, 8},
     {70, 34},
     {45, 40},
     {32, 4},
     {59, 44},
     {93, 8},
     {60, 10},
     {41, 14},
     {82, 16},
     {57, 8},
     {52, 34},
     {58, 20},
     {51, 12},
     {51, 4},
     {74, 18},
     {61, 16}},
    {{199, 20},
     {81, 10},
     {87, 10},
     {55, 28},
     {63, 40},
     {32, 4},
     {61, 36},
     {94, 6},
     {64, 6},
     {35, 12},
     {75, 14},
     {54, 8},
     {62, 30},
     {59, 20},
     {54, 10},
     {47, 4},
     {68, 16},
     {55, 14}},
    {{257, 26},
     {57, 12},
     {75, 12},
     {59, 36},
     {47, 28},
     {32, 6},
     {62, 44},
     {73, 18},
     {62, 8},
     {36, 16},
     {66, 20},
     {49, 10},
     {55, 22},
     {53, 16},
     {52, 14},
     {47, 10},
     {69, 22},
     {56, 18}},
    {{232, 22},
     {66, 14},
     {81, 14},
     {54, 36},
     {45, 32},
     {32, 4},
     {55, 44},
     {83, 12},
     {65, 6},
     {34, 14},
     {69, 20},
     {51, 10},
     {50, 26},
     {50, 16},
     {55, 14},
     {47, 12},
     {68, 22},
     {55, 20}},
    {{211, 16},
     {61, 7},
     {70, 7},
     {31, 8},
     {25, 7},
     {30, 9},
     {31, 17},
     {71, 12},
     {46, 8},
     {34, 13},
     {49, 8},
     {50, 6},
     {30, 9},
     {41, 4},
     {43, 5},
     {43, 3},
     {62, 10},
     {50, 14}},
    {{195, 16},
     {64, 8},
     {71, 8},
     {35, 12},
     {22, 6},
     {28, 8},
     {23, 11},
     {76, 12},
     {47, 9},
     {31, 6},
     {52, 9},
     {50, 7},
     {30, 7},
     {41, 4},
     {63, 23},
     {87, 15},
     {71, 20},
     {40, 7}},
    {{189, 30},
     {81, 10},
     {85, 10},
     {65, 26},
     {51, 36},
     {43, 4},
     {57, 44},
     {81, 10},
     {53, 12},
     {44, 10},
     {89, 14},
     {83, 6},
     {40, 30},
     {58, 18},
     {53, 8},
     {51, 6},
     {74, 14},
     {58, 12}},
    {{189, 30},
     {81, 10},
     {85, 10},
     {65, 26},
     {51, 36},
     {43, 4},
     {57, 44},
     {81, 10},
     {53, 12},
     {44, 10},
     {89, 14},
     {83, 6},
     {40, 30},
     {58, 18},
     {53, 8},
     {51, 6},
     {74, 14},
     {58, 12}},
};

// The same numbers as ROOKIE, but indexed directly by position and table column.
struct RookieTables {
    int16_t base[POSITION_COUNT][ROOKIE_COLUMNS];
    int16_t range[POSITION_COUNT][ROOKIE_COLUMNS];
};

// Evaluated at compile time. For position 0 and k = 0 it puts 209 into base[0][5] and 22 into
// range[0][5], as RC_WEIGHT is 5.
constexpr RookieTables spread() {
    RookieTables t{};
    for (int32_t p = 0; p < POSITION_COUNT; ++p) {
        for (int32_t k = 0; k < 18; ++k) {
            t.base[p][FED_COLUMNS[k]] = ROOKIE[p][k][0];
            t.range[p][FED_COLUMNS[k]] = ROOKIE[p][k][1];
        }
    }
    return t;
}
constexpr RookieTables TABLES = spread();

// Drops the fraction toward zero, so any positive rating scaled by a factor below 1 loses at least
// one point: 10 * 0.99 = 9.9 becomes 9.
int32_t truncate(double v) { return int32_t(v); }

// One player a year older.
void age_player(PlayerRecord& p) {
    // The age goes up first, so the bands below see the new age: a player who was 25 is handled as
    // 26.
    const int32_t age = ++p.age;
    int32_t* a = p.attr;
    a[ATT_SPD] = truncate(a[ATT_SPD] * 0.99);
    if (age >= 35) {
        a[ATT_ACL] = truncate(a[ATT_ACL] * 0.9);
    } else if (age >= 26) {
        // Integer division: the term is 0 at 26 and -1 from 27 to 34.
        a[ATT_ACL] = a[ATT_ACL] + age / -27;
    } else {
        // Growth for players under 26: 80 gives the root of 85 * 80 = 6800, about 82.46, stored as
        // 82.
        a[ATT_ACL] = truncate(std::sqrt(double((a[ATT_ACL] + 5) * a[ATT_ACL])));
    }
    if (age <= 27) a[ATT_STR] = truncate(age * 0.03 + a[ATT_STR]);
    a[ATT_INT] = truncate(age * 0.01 + a[ATT_INT]);
    a[ATT_END] = truncate(a[ATT_END] * 0.97);
    // From 30 on these three ratings shrink too: 80 * 0.976 = 78.08 becomes 78.
    if (age >= 30) {
        a[ATT_PSS] = truncate(a[ATT_PSS] * 0.976);
        a[ATT_PST] = truncate(a[ATT_PST] * 0.976);
        a[ATT_KST] = truncate(a[ATT_KST] * 0.976);
    }
}

const char* const FALLBACK_LAST = "Jones";
const char* const FALLBACK_FIRST[2] = {"Mike", "John"};
// Bounds the redraws of an unsuitable name, so that a league full of such names cannot hold the
// loop forever.
constexpr int32_t NAME_DRAWS = 50;
// Draws of one team or slot before a draw is given up as empty; only a table in which hardly
// any slot is named can come near it.
constexpr int32_t PICK_LIMIT = 100000;

// The match is exact and case-sensitive, so a name that merely contains an abbreviation is
// accepted.
bool is_position_name(const char* name) {
    for (const char* pos : position_names) {
        if (std::strcmp(name, pos) == 0) return true;
    }
    return false;
}

// One draw of a named player from the draft's teams: a loaded team, then a filled slot whose
// name (first or last) is not empty. Null when no team holds such a player.
int32_t draft_count() {
    if (!g_front || !g_front->draft_teams || !g_front->draft_team_count) return 0;
    const int32_t count = *g_front->draft_team_count;
    // Capped at the array's capacity, so that a larger count cannot lead the callers past its end.
    return count < g_front->draft_team_capacity ? count : g_front->draft_team_capacity;
}

// The team is drawn first and the slot second, so each loaded team is equally likely however many
// named players it has. Missing teams and unfit slots are simply drawn again.
const PlayerRecord* draw_named_player(bool first_name) {
    TeamRecord* const* teams = g_front ? g_front->draft_teams : nullptr;
    const int32_t count = draft_count();
    if (!teams || count <= 0) return nullptr;
    for (int32_t tries = 0; tries < PICK_LIMIT; ++tries) {
        const TeamRecord* team = teams[statdb_random(count)];
        if (!team) continue;
        for (int32_t picks = 0; picks < PICK_LIMIT; ++picks) {
            const PlayerRecord& p = team->slot[statdb_random(TEAM_SLOTS)];
            const char* name = first_name ? p.first_name : p.last_name;
            if (p.id != 0 && name[0] != 0) return &p;
        }
        // The first loaded team drawn is final: if its slots run out of tries, no other team is
        // asked and the caller must handle null.
        return nullptr;
    }
    return nullptr;
}

// Whether any loaded team holds a player with the name asked for.
bool any_named_player(bool first_name) {
    // A plain scan that makes no random draws, so asking leaves the sequence unchanged. It spares
    // the caller long runs of futile draws when nobody is named.
    TeamRecord* const* teams = g_front ? g_front->draft_teams : nullptr;
    const int32_t count = draft_count();
    for (int32_t i = 0; teams && i < count; ++i) {
        if (!teams[i]) continue;
        for (const PlayerRecord& p : teams[i]->slot) {
            if (p.id != 0 && (first_name ? p.first_name : p.last_name)[0] != 0) return true;
        }
    }
    return false;
}

// Pairs a place in the record's attr array with its table column, as the two are numbered
// differently.
struct AttributeDraw {
    int32_t attribute;
    int32_t column;
};

// Rookie attributes in the order given: the order of the draws is part of the result.
void draw_attributes(PlayerRecord* p, int32_t pos, std::initializer_list<AttributeDraw> draws) {
    for (const AttributeDraw& d : draws) p->attr[d.attribute] = statdb_rookie_attribute(pos, d.column);
}

}  // namespace

// Other code reads the tables through these references, since TABLES itself is local to this unit.
const int16_t (&rookie_base)[POSITION_COUNT][ROOKIE_COLUMNS] = TABLES.base;
const int16_t (&rookie_range)[POSITION_COUNT][ROOKIE_COLUMNS] = TABLES.range;

// Only the pointer is kept, so the link must outlive every later use.
void statdb_set_front_link(const StatdbFrontLink* link) { g_front = link; }
const StatdbFrontLink* statdb_front_link() { return g_front; }

// Every call adds another year to the stored teams, so it must run once per season change.
void statdb_age_players() {
    if (!g_front || !g_front->league_slot_team || !g_front->league_team_count) {
        winmain_debug_printf("statdb_age_players: no league to age\n");
        return;
    }
    const int32_t count = *g_front->league_team_count;
    for (int32_t slot = 0; slot < count; ++slot) {
        const int32_t id = g_front->league_slot_team(slot);
        if (id < 0 || id >= REAL_TEAM_COUNT) continue;  // empty places and placeholders
        TeamRecord* team = nullptr;
        // A team that cannot be read is left alone rather than written back empty.
        if (statdb_alloc_read_team(&team, id)) {
            for (PlayerRecord& p : team->slot) {
                // An id of 0 marks an empty slot, which must stay untouched.
                if (p.id != 0) age_player(p);
            }
            statdb_write_team(team);
        }
        statdb_free_team(&team);
    }
}

int32_t statdb_rookie_attribute(int32_t position, int32_t column) {
    // A position or column outside the tables gives 25, the same floor as a real draw, and uses no
    // random numbers.
    if (position < 0 || position >= POSITION_COUNT || column < 0 || column >= ROOKIE_COLUMNS) return 25;
    int32_t r = statdb_random(rookie_range[position][column]);
    // A second draw picks the sign, so the result lies within range - 1 of the base on either
    // side. Position 0's weight, 209 with range 22, comes out between 188 and 230.
    if (statdb_random(100) < 50) r = -r;
    int32_t v = rookie_base[position][column] + r;
    // Some low bases need the floor: base 22 with range 6 can give 17, which becomes 25.
    if (v < 25) v = 25;
    // Weight is exempt because its bases are well above 100; a rating of 87 + 14 = 101 is cut to
    // 100.
    if (v > 100 && column != RC_WEIGHT) v = 100;
    return v;
}

int32_t statdb_make_rookie(PlayerRecord* p, int32_t n) {
    if (!p || n < 0) return 0;
    // The positions take turns as n rises, so a pool made from consecutive numbers is spread
    // evenly over them.
    const int32_t pos = n % POSITION_COUNT;
    p->face = 0;
    // n fills the upper 16 bits and the year the lower part, so rookies of one pool differ. With a
    // year offset of 0, n = 3 gives 196608 + 20000 = 216608.
    p->id = (uint32_t(n) << 16) + statdb_prefs.w[PREF_YEAR_OFFSET] + 20000u;
    p->team = DRAFT_POOL_LIST;
    statdb_random_name(p);
    for (PositionDepth& pd : p->pos) pd = {-1, 15};
    // Gives 21 to 24.
    p->age = 21 + statdb_random(4);
    draw_attributes(p, pos,
                    {{ATT_STR, RC_STR},
                     {ATT_AGI, RC_AGI},
                     {ATT_KST, RC_KST},
                     {ATT_PUA, RC_PUA},
                     {ATT_PST, RC_PST},
                     {ATT_INT, RC_INT},
                     {ATT_HND, RC_HND}});
    p->injury = 0;
    p->weeks_out = 0;
    p->height = 68 + statdb_random(10);
    p->weight = statdb_rookie_attribute(pos, RC_WEIGHT);
    draw_attributes(p, pos,
                    {{ATT_SPD, RC_SPD},
                     {ATT_ACL, RC_ACL},
                     {ATT_KIA, RC_KIA},
                     {ATT_REA, RC_REA},
                     {ATT_END, RC_END},
                     {ATT_PSS, RC_PSS},
                     {ATT_PSA, RC_PSA}});
    // Gives 25 to 99, whatever the position.
    p->agr = 25 + statdb_random(75);
    draw_attributes(p, pos, {{ATT_FMB, RC_FMB}, {ATT_BTK, RC_BTK}, {ATT_TCK, RC_TCK}});
    p->handedness = statdb_random(5) == 0 ? 1 : 0;
    std::memset(&p->season, 0, sizeof p->season);
    std::memset(&p->career, 0, sizeof p->career);
    statdb_set_position(p, pos);
    // Each position has its own band of 20 numbers, overlapping its neighbours: position 0 gets 0
    // to 19, position 16 gets 80 to 99. Duplicates are possible.
    p->jersey = statdb_random(20) + 5 * pos;
    // Rated last, once the attributes it is judged by are filled in.
    p->overall = statdb_rate_player(p, pos);
    return p->overall;
}

int32_t statdb_make_draft_pool(PlayerRecord* const* players, int32_t n) {
    if (!players || n < 0) return 0;
    for (int32_t i = 0; i < n; ++i) {
        // The caller provides n valid records; whatever they held is wiped before the rookie is
        // made.
        std::memset(players[i], 0, sizeof(PlayerRecord));
        statdb_make_rookie(players[i], i);
        players[i]->team = DRAFT_POOL_LIST;
        players[i]->slot_index = n;
    }
    return statdb_write_player_list(players, n, DRAFT_POOL_LIST);
}

void statdb_random_name(PlayerRecord* p) {
    if (!p) return;
    // Last name: drawn again while it begins with '#'; the 50th draw gives "Jones" whatever it
    // found. Without any named player to borrow from, the fallback comes at once.
    int32_t draws = 0;
    if (any_named_player(false)) {
        do {
            const PlayerRecord* from = draw_named_player(false);
            // If the draw gives up, "Jones" is stored, which does not begin with '#' and so ends
            // the loop.
            statdb_copy_name(p->last_name, from ? from->last_name : FALLBACK_LAST);
            ++draws;
        } while (p->last_name[0] == '#' && draws < NAME_DRAWS);
    }
    if (draws == 0 || draws == NAME_DRAWS) statdb_copy_name(p->last_name, FALLBACK_LAST);

    // First name: drawn again while it is a position's abbreviation.
    draws = 0;
    if (any_named_player(true)) {
        do {
            // Drawn apart from the last name, so the two halves usually come from different
            // players.
            const PlayerRecord* from = draw_named_player(true);
            statdb_copy_name(p->first_name, from ? from->first_name : "");
            ++draws;
        } while (is_position_name(p->first_name) && draws < NAME_DRAWS);
    }
    if (draws == 0 || draws == NAME_DRAWS || p->first_name[0] == 0) {
        // This extra draw happens only when the fallback is needed, so it shifts all later draws
        // of the sequence.
        statdb_copy_name(p->first_name, FALLBACK_FIRST[statdb_random(2) == 0 ? 0 : 1]);
    }
}
