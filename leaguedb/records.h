// The league's persistent records: players, their statistics and the team file. Every record is
// stored on disk byte for byte as laid out here (little-endian, no padding); the static_asserts
// pin sizes and offsets.
#pragma once
#include <cstddef>
#include <cstdint>

static_assert(sizeof(int32_t) == 4 && sizeof(char) == 1);

constexpr int32_t POSITION_COUNT = 17;
constexpr int32_t TEAM_SLOTS = 90;
constexpr int32_t NAME_FIELD = 16;  // bytes of a name field, 15 characters and the NUL

// Position codes: 0-7 offence, 8-12 defence, 13-16 special teams.
enum Position : int32_t {
    POS_NONE = -1,
    POS_QB = 0,
    POS_HB,
    POS_FB,
    POS_TE,
    POS_WR,
    POS_C,
    POS_OG,
    POS_OT,
    POS_DT,
    POS_CB,
    POS_S,
    POS_DE,
    POS_LB,
    POS_P,
    POS_K,
    POS_PR,
    POS_KR,
};

// Units of the three (position, depth) pairs of a player.
enum Unit : int32_t { UNIT_OFFENCE = 0, UNIT_DEFENCE = 1, UNIT_SPECIAL = 2 };

// Team id ranges of the four eras, and the list numbers that stand in a player's team field.
constexpr int32_t ERA_COUNT = 4;
constexpr int32_t ERA_LAST = 3;
constexpr int32_t REAL_TEAM_COUNT = 77;
constexpr int32_t DRAFT_POOL_LIST = 78;
constexpr int32_t FREE_AGENT_LIST = 102;
constexpr int32_t FREE_AGENT_CAPACITY = 1600;

extern const char* const position_names[POSITION_COUNT];

// The unit of a position code: 0-7 offence, 8-12 defence, 13 and above special teams.
inline int32_t position_unit(int32_t pos) { return pos < 8 ? UNIT_OFFENCE : pos < 13 ? UNIT_DEFENCE : UNIT_SPECIAL; }

// Attribute indexes inside PlayerRecord::attr, in stored order.
enum Attribute : int32_t {
    ATT_SPD = 0,
    ATT_ACL,
    ATT_AGI,
    ATT_STR,
    ATT_INT,
    ATT_REA,
    ATT_END,
    ATT_PSS,
    ATT_PSA,
    ATT_HND,
    ATT_FMB,
    ATT_BTK,
    ATT_TCK,
    ATT_KIA,
    ATT_KST,
    ATT_PUA,
    ATT_PST,
    ATTRIBUTE_COUNT
};

constexpr int32_t PLAYER_STAT_WORDS = 58;
constexpr int32_t TEAM_STAT_WORDS = 78;

struct PlayerStats {
    int32_t w[PLAYER_STAT_WORDS];
};
static_assert(sizeof(PlayerStats) == 232);

struct TeamStats {
    int32_t w[TEAM_STAT_WORDS];
};
static_assert(sizeof(TeamStats) == 312);

// One (position, depth) pair of a unit.
struct PositionDepth {
    int32_t position;  // -1 none
    int32_t depth;     // 1 starter; 15 given automatically
};

struct PlayerRecord {
    uint32_t id;  // 0 = empty slot
    char last_name[NAME_FIELD];
    char first_name[NAME_FIELD];
    int32_t team;
    PositionDepth pos[3];  // offence, defence, special teams
    int32_t height;
    int32_t weight;
    int32_t age;
    int32_t jersey;
    int32_t injury;
    int32_t weeks_out;
    int32_t handedness;
    int32_t attr[ATTRIBUTE_COUNT];
    int32_t agr;
    int32_t unused;
    int32_t face;
    int32_t overall;
    int32_t slot_index;
    PlayerStats season;
    PlayerStats career;
    PlayerStats last_game;
};
static_assert(sizeof(PlayerRecord) == 876);
static_assert(offsetof(PlayerRecord, last_name) == 4 && offsetof(PlayerRecord, first_name) == 20);
static_assert(offsetof(PlayerRecord, team) == 36 && offsetof(PlayerRecord, pos) == 40);
static_assert(offsetof(PlayerRecord, height) == 64 && offsetof(PlayerRecord, handedness) == 88);
static_assert(offsetof(PlayerRecord, attr) == 92 && offsetof(PlayerRecord, agr) == 160);
static_assert(offsetof(PlayerRecord, face) == 168 && offsetof(PlayerRecord, overall) == 172);
static_assert(offsetof(PlayerRecord, slot_index) == 176 && offsetof(PlayerRecord, season) == 180);
static_assert(offsetof(PlayerRecord, career) == 412 && offsetof(PlayerRecord, last_game) == 644);

struct TeamRecord {
    uint32_t id;
    int32_t player_count;                  // cache of the filled slots; 0 or less: count again
    int32_t source_tally[POSITION_COUNT];  // not read by the game
    int32_t source_tally_extra;            // an 18th word after them, zero
    int32_t position_count[POSITION_COUNT];
    int32_t extra_count;  // an 18th count word
    uint8_t zero[360];
    PlayerRecord slot[TEAM_SLOTS];
    TeamStats season;
    TeamStats last_game;
};
static_assert(sizeof(TeamRecord) == 79976);
static_assert(offsetof(TeamRecord, source_tally) == 8 && offsetof(TeamRecord, position_count) == 80);
static_assert(offsetof(TeamRecord, extra_count) == 148 && offsetof(TeamRecord, slot) == 512);
static_assert(offsetof(TeamRecord, season) == 79352 && offsetof(TeamRecord, last_game) == 79664);

// One player of a team source file: the player record up to and including the overall rating,
// then the statistics block that becomes his career statistics.
constexpr uint32_t SOURCE_IDENTITY_BYTES = 172;
struct TeamSourceRecord {
    uint8_t identity[SOURCE_IDENTITY_BYTES];
    PlayerStats career;
};
static_assert(sizeof(TeamSourceRecord) == 404);

// Copies a name into a 16-byte field, cut to 15 characters and always terminated.
void statdb_copy_name(char* field, const char* text);
// Terminates both name fields of a record read from a file.
void statdb_terminate_names(PlayerRecord* p);
