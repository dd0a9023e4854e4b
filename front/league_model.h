// The live league of the front end: its format, the division labels, the season schedule and
// the per-era data they are filled from; setting a league up for an era and starting one afresh
// on disk; and the league table that the league screens draw in two conference columns and
// pick rows of with the keys.
#pragma once
#include <cstdint>

#include "front/league_tables.h"  // league_slots, league_team_count
#include "front/team_catalog.h"

constexpr int32_t FORMAT_WORDS = 24;
constexpr int32_t FORMAT_TEMPLATE_WORDS = 21;  // words 0-20 come from the era's template
constexpr int32_t SCHEDULE_ROW = 15;           // game places of a schedule row
constexpr int32_t SCHEDULE_ROWS = 22;
constexpr int32_t SCHEDULE_ENTRIES = SCHEDULE_ROWS * SCHEDULE_ROW;
constexpr int32_t FIRST_PLACEHOLDER = 77;
constexpr int32_t PLACEHOLDER_FILL = 79;  // the team a missing division position plays as
constexpr int32_t PLACEHOLDER_BYE = 80;   // the 1950 weekly bye's opponent

constexpr uint16_t GAME_STATE_PLAYED = 0;
constexpr uint16_t GAME_STATE_TO_PLAY = 0xFFFE;
constexpr uint16_t GAME_STATE_NONE = 0xFFFF;
constexpr uint16_t NO_TEAM = 0xFFFF;

// Words of the league format.
enum FormatWord : int32_t {
    FMT_TEAMS_PER_DIVISION = 0,
    FMT_SLOTS = 1,
    FMT_DIVISIONS = 2,
    FMT_TABLE_PICTURE = 3,
    FMT_TABLE_PICTURE_X = 4,
    FMT_TABLE_PICTURE_Y = 5,
    FMT_TABLE_X = 6,
    FMT_TABLE_Y = 7,
    FMT_SECOND_COLUMN_FULL = 8,
    FMT_CONTINUE_PICTURE_X = 9,
    FMT_CONTINUE_PICTURE_Y = 10,
    FMT_SECOND_COLUMN_NICK = 11,
    FMT_NICK_SHIFT = 12,
    FMT_UNUSED = 13,
    FMT_UNREAD = 14,
    FMT_REGULAR_WEEKS = 15,
    FMT_GAMES_PER_WEEK = 16,
    FMT_RECORD_EXTRA_X = 17,
    FMT_REAL_TEAMS = 18,
    FMT_RECORD_LEFT_X = 19,
    FMT_RECORD_RIGHT_X = 20,
    FMT_WEEK = 21,
    FMT_SCHEDULE_WEEKS = 22,
    FMT_ART_RELOAD = 23,
};

struct LeagueFormat {
    int16_t w[FORMAT_WORDS];
};
static_assert(sizeof(LeagueFormat) == 48);

struct DivisionInfo {
    const char* name;  // may be empty
    uint32_t real_teams;
};

// One game of the season: catalogue ids, scores and a state (played, to be played, no game).
struct ScheduleGame {
    uint16_t home;
    uint16_t away;
    int16_t home_score;
    int16_t away_score;
    uint16_t state;
};
static_assert(sizeof(ScheduleGame) == 10);

struct LeaguePickState {
    int16_t slot;
    int16_t x;
    int16_t y;
    int16_t mode;  // 1: follow the pointer
    int16_t clicked;
    int16_t active;  // keyboard moves allowed
    int16_t redraw;
};

// An era's preset schedule: rows of the era's games a week.
struct PresetSchedule {
    const ScheduleGame* games;
    int16_t rows;
    int16_t games_per_week;
};

extern const LeagueFormat era_templates[ERA_COUNT];
extern const DivisionInfo era_division_labels[ERA_COUNT][6];
extern const PresetSchedule era_preset_schedules[ERA_COUNT];

extern LeagueFormat league_format;
extern DivisionInfo league_divisions[6];  // conference 0 divisions 0-2, then conference 1
extern ScheduleGame season_schedule[SCHEDULE_ENTRIES];
extern int16_t league_era;
extern int16_t season_year_offset;
extern int16_t season_game_index;
extern int16_t league_owner_count;
extern int16_t league_table_blocks;
extern int16_t league_third_division_gap;
extern LeaguePickState* league_pick;
extern int16_t league_pick_right;
extern int16_t league_pick_column_x;

// A team id of a real team (0-76); placeholders (77-80) and empty slots (-1) are not.
inline bool league_is_real_team(int32_t team) { return team >= 0 && team < FIRST_PLACEHOLDER; }
// The catalogue entry of a team id; null outside the catalogue.
const TeamCatalogEntry* league_catalog_entry(int32_t team);
// The live slot count, kept inside the slot table.
int32_t league_live_slots();

void season_init_era(int32_t era);
void season_reset();
void league_shuffle_teams(int16_t count, uint16_t* ids);
void league_set_owner_initials(const char* name, int32_t slot);

void season_draw_league_table(int16_t x, int16_t y, int16_t second_column, uint16_t full_names);
// The pointer part of a screen event: its bits and the pointer position.
void season_pick_league_slot(uint32_t bits, int32_t pointer_x, int32_t pointer_y, LeaguePickState* pick,
                             uint16_t full_names);
void season_update_league_pick(LeaguePickState* pick, uint32_t bits, int32_t pointer_x, int32_t pointer_y,
                               uint16_t full_names);
uint32_t season_move_league_pick(uint32_t bits, int32_t* x, int32_t* y);
