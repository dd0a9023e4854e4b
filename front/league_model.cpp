/*
 * Keeps the live league's shared tables and fills them from constant per-era data. Setting up an
 * era copies its format, teams, division labels and preset schedule, then clears records and
 * owners, regroups the standings and rewinds the season to its first week. The format has to be
 * copied before the slots are cleared, because its slot count bounds that loop. The reset works on
 * the database files, while the small helpers shuffle team ids and shorten owner names.
 */
#include "front/league_model.h"

#include <cstring>

#include "front/standings.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

// clang-format off
const LeagueFormat era_templates[ERA_COUNT] = {
    {{4, 8, 1, 9, 62, 98, 18, 84, -65, 24, 78, -135, 35, 0, 30, 14, 4, 0, 8, 155, 325, 0, 0, 0}},
    {{7, 14, 1, 10, 48, 78, 20, 91, -40, 16, 78, -100, 50, 0, 0, 13, 7, 0, 13, 145, 355, 0, 0, 0}},
    {{5, 30, 3, 11, 26, 64, 21, -15, -17, 18, 71, -143, 15, 0, 10, 15, 13, 60, 26, 115, 325, 0, 0, 0}},
    {{5, 30, 3, 12, 51, 46, 10, 14, -42, 20, 68, -100, 45, 0, 20, 17, 15, 0, 30, 165, 365, 0, 0, 0}},
};

const DivisionInfo era_division_labels[ERA_COUNT][6] = {
    {{"", 4}, {"", 4}, {"", 4}, {"", 4}, {"", 4}, {"", 4}},
    {{"", 6}, {"", 0}, {"", 0}, {"", 6}, {"", 0}, {"", 0}},
    {{"Capitol Division", 4}, {"Century Division", 4}, {"", 5},
     {"Central Division", 4}, {"Coastal Division", 4}, {"", 5}},
    {{"East Division", 5}, {"Central Division", 5}, {"West Division", 5},
     {"East Division", 5}, {"Central Division", 5}, {"West Division", 5}},
};
// clang-format on

LeagueFormat league_format = era_templates[ERA_LAST];
DivisionInfo league_divisions[6] = {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
ScheduleGame season_schedule[SCHEDULE_ENTRIES];
int16_t league_era = ERA_LAST;
int16_t season_year_offset = 65;
int16_t season_game_index = 0;
int16_t league_owner_count = 0;
int16_t league_table_blocks = 3;
// Counted in tens of pixels: the value 2 set for era 2 moves the third block's team rows down by
// 20.
int16_t league_third_division_gap = 0;
LeaguePickState* league_pick = nullptr;
int16_t league_pick_right = 0;
// Matches the left column, as league_pick_right starts at 0; the two change together.
int16_t league_pick_column_x = 110;

namespace {

// Each era's first catalogue id and real-team count.
constexpr int32_t ERA_FIRST_TEAM[ERA_COUNT] = {0, 8, 21, 47};
// Ids run on from era to era: 8, then 8 + 13 = 21, 21 + 26 = 47, and 47 + 30 = 77, which is
// FIRST_PLACEHOLDER. A changed count moves the later first ids too.
constexpr int32_t ERA_TEAMS[ERA_COUNT] = {8, 13, 26, 30};
constexpr int16_t ERA_YEAR_OFFSET[ERA_COUNT] = {0, 18, 36, 65};

void clear_owner(LeagueSlot& slot) {
    std::memset(slot.owner_name, 0, sizeof slot.owner_name);
    std::memset(slot.initials, 0, sizeof slot.initials);
    slot.owner = -1;
}

void take_team(LeagueSlot& slot, int32_t team) {
    const TeamCatalogEntry& e = team_catalog[team];
    slot.team = team;
    slot.conference = e.conference;
    slot.division = e.division;
    clear_owner(slot);
}

// Conference and division keep their old values, so team -1 is what marks the slot as empty.
void empty_slot(LeagueSlot& slot) {
    slot.team = -1;
    clear_owner(slot);
}

// The preset is packed at its own row width, the live schedule at 15. With 4 games a week, row 2
// game 1 moves from index 9 to index 31.
void copy_preset(int32_t era) {
    const PresetSchedule& p = era_preset_schedules[era];
    for (int32_t row = 0; row < p.rows && row < SCHEDULE_ROWS; ++row) {
        for (int32_t g = 0; g < p.games_per_week && g < SCHEDULE_ROW; ++g) {
            season_schedule[row * SCHEDULE_ROW + g] = p.games[row * p.games_per_week + g];
        }
    }
}

}  // namespace

const TeamCatalogEntry* league_catalog_entry(int32_t team) {
    return team >= 0 && team < TEAM_CATALOG_SIZE ? &team_catalog[team] : nullptr;
}

// The clamp keeps loops over league_slots in bounds whatever the format word holds.
int32_t league_live_slots() {
    const int32_t n = league_format.w[FMT_SLOTS];
    return n < 0 ? 0 : n > LEAGUE_SLOT_COUNT ? LEAGUE_SLOT_COUNT : n;
}

void season_init_era(int32_t era) {
    league_format.w[FMT_WEEK] = 0;
    league_third_division_gap = 0;
    if (era >= 0 && era < ERA_COUNT) {
        if (league_era == menu_era) season_year_offset = ERA_YEAR_OFFSET[era];
        // Words 21-23 lie outside the template, so the week and schedule length are set separately
        // below.
        std::memcpy(league_format.w, era_templates[era].w, FORMAT_TEMPLATE_WORDS * sizeof(int16_t));
        league_table_blocks = int16_t(era < 2 ? 1 : 3);
        if (era == 2) league_third_division_gap = 2;
        const int32_t first = ERA_FIRST_TEAM[era], count = ERA_TEAMS[era];
        int32_t s = 0;
        for (; s < count; ++s) take_team(league_slots[s], first + s);
        if (era == 1) {
            // The format has 14 slots for 13 real teams, so a placeholder fills slot 13 and is
            // forced into the first division.
            take_team(league_slots[s], 78);
            league_slots[s].conference = 0;
            league_slots[s].division = 0;
            ++s;
        } else if (era == 2) {
            for (int32_t p = FIRST_PLACEHOLDER; p < TEAM_CATALOG_SIZE; ++p) take_team(league_slots[s++], p);
        }
        for (; s < LEAGUE_SLOT_COUNT; ++s) empty_slot(league_slots[s]);
        for (int32_t d = 0; d < 6; ++d) league_divisions[d] = era_division_labels[era][d];
        copy_preset(era);
    }
    // Also runs for an era out of range, which clears records and owners of the league already
    // loaded.
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        LeagueSlot& slot = league_slots[s];
        slot.wins = 0;
        slot.losses = 0;
        slot.ties = 0;
        clear_owner(slot);
    }
    season_group_standings();
    season_sort_divisions_by_name();
    league_format.w[FMT_SCHEDULE_WEEKS] = league_format.w[FMT_REGULAR_WEEKS];
    league_format.w[FMT_WEEK] = 0;
    season_game_index = 0;
    league_owner_count = 0;
}

void season_reset() {
    statdb_delete_league_files();
    if (league_era >= 0 && league_era < ERA_COUNT) {
        const int32_t first = ERA_FIRST_TEAM[league_era];
        for (int32_t id = first; id < first + ERA_TEAMS[league_era]; ++id) statdb_rebuild_team_file(id);
    }
    statdb_write_prefs(&statdb_prefs, statdb_saved_users);
    statdb_write_season(&statdb_season, statdb_playbooks);
}

// Swapping keeps every id exactly once; a count of 0 leaves the array untouched.
void league_shuffle_teams(int16_t count, uint16_t* ids) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = random_int(count);
        const uint16_t t = ids[i];
        ids[i] = ids[j];
        ids[j] = t;
    }
}

// Takes the first letter and the one after the first blank: "Ann Mary Lee" gives "AM", "Ann" gives
// "A", an empty name clears the initials.
void league_set_owner_initials(const char* name, int32_t slot) {
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT || !name) return;
    char* out = league_slots[slot].initials;
    int32_t n = 0;
    if (name[0]) {
        out[n++] = name[0];
        const char* blank = std::strchr(name, ' ');
        if (blank && blank[1]) out[n++] = blank[1];
    }
    out[n] = 0;
}
