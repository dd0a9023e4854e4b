// The catalogue of every team the game knows, indexed by team id: the 77 real teams of the four
// eras (ids 0-7 1932, 8-20 1950, 21-46 1968, 47-76 1997) and four placeholders (77-80).
// The game's screens and the data kit read the same table.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t TEAM_CATALOG_SIZE = 81;
constexpr int32_t CATALOG_REAL_TEAMS = 77;

struct LogoPlacement {
    int16_t x;
    int16_t y;
};

struct TeamCatalogEntry {
    char full_name[30];  // city and nickname
    int16_t conference;  // in the era's default league
    int16_t division;
    char nickname[28];  // its first four letters are the team's art code
    int16_t reserved;
    int16_t order;  // 0..n-1 within the era
    int16_t era;
    int16_t team_id;
    LogoPlacement logo[5];  // Team Screen, Coin Toss left and right, Win Lose left and right
};
static_assert(sizeof(TeamCatalogEntry) == 90);
static_assert(offsetof(TeamCatalogEntry, conference) == 30 && offsetof(TeamCatalogEntry, nickname) == 34);
static_assert(offsetof(TeamCatalogEntry, reserved) == 62 && offsetof(TeamCatalogEntry, team_id) == 68);
static_assert(offsetof(TeamCatalogEntry, logo) == 70);

extern const TeamCatalogEntry team_catalog[TEAM_CATALOG_SIZE];

// The team's art code: the first four letters of its nickname, lower case, NUL-terminated.
void team_catalog_art_code(int32_t team_id, char out[5]);
