/*
 * Turns compact week-by-week text templates, one set per era, into the season's schedule. The
 * texts are parsed once, on first use, into a table of TemplateGame entries, which sched_template
 * hands out by era. sched_build_schedule gathers team ids from the league slots into division
 * lists and replaces each template entry with the id at its list and position.
 * sched_set_season_length works apart from the templates: it empties the games from a given week
 * to the end of the regular season and then, in eras 1 and 2, marks a few games from that week on
 * as playable.
 */
#include "front/schedule_builder.h"

#include <cstring>

#include "front/standings.h"

namespace {

// The templates, one text a week: each game is home-away, an entry naming a division list and
// a position (2c = list 2, third position) or a fixed team id; a game ending in * is a bye.
// clang-format off
const char* const WEEKS_1932[] = {
    "0e-0d 0a-0b* 0c-0f* 0g-0h*",
    "0e-0c 0g-0f 0h-0b 0a-0d*",
    "0h-0c 0e-0f 0g-0d 0a-0b",
    "0d-0c 0e-0g 0a-0f 0b-0h",
    "0c-0e 0h-0g 0a-0d 0f-0b",
    "0h-0g 0c-0d 0e-0b 0f-0a",
    "0a-0c 0e-0h 0f-0g 0d-0b",
    "0f-0c 0d-0e 0b-0g 0a-0h",
    "0c-0g 0a-0e 0f-0h 0b-0d",
    "0c-0b 0f-0e 0g-0a 0h-0d",
    "0c-0d 0b-0e 0h-0f 0a-0g*",
    "0g-0c 0h-0e 0d-0a 0b-0f",
    "0c-0f 0g-0e 0b-0a 0d-0h*",
    "0c-0e 0a-0b* 0d-0f* 0g-0h*",
};
// Thirteen teams, 0a-0f and 1a-1g, fill six games a week. The seventh entry pairs the team left
// over with fixed id 80 as a bye, and over the 13 weeks each team is left over once.
const char* const WEEKS_1950[] = {
    "0d-0b 0e-0c 1a-0f 1e-1b 1d-1c 1g-1f 0a-80*",
    "1a-0b 1c-0e 0a-0d 1d-0f 1g-1b 1e-1f 0c-80*",
    "0b-0c 0f-0e 0a-1a 1d-1b 1f-1c 1g-1e 0d-80*",
    "0e-0b 0f-0c 1b-0a 1c-1g 1d-1f 0d-1e 1a-80*",
    "0b-0a 0c-0e 1b-1d 1c-1e 1f-1g 1a-0d 0f-80*",
    "0c-0b 0e-0d 0f-0a 1g-1c 1f-1d 1e-1a 1b-80*",
    "0b-0e 0a-0c 0d-0f 1f-1b 1e-1c 1g-1a 1d-80*",
    "0a-0b 0c-0f 0d-0e 1c-1b 1a-1d 1e-1g 1f-80*",
    "0b-1g 0c-0a 0e-1a 0f-0d 1b-1f 1d-1e 1c-80*",
    "0b-0f 1a-0c 0d-0a 1b-1g 1c-1d 1f-1e 0e-80*",
    "0c-0d 0a-0e 0f-1a 1b-1e 1c-1f 1d-1g 0b-80*",
    "0b-0d 0c-1f 0e-0f 0a-1b 1a-1c 1e-1d 1g-80*",
    "0f-0b 0d-0c 0e-0a 1b-1c 1g-1d 1f-1a 1e-80*",
};
// Lists 0, 1, 3 and 4 have four teams, lists 2 and 5 have five, so 26 teams make 13 games. The
// last week plays four of them and stars the other nine.
const char* const WEEKS_1968[] = {
    "0a-3b 1c-0b 3a-0d 3c-0c 1b-1a 1d-4c 3d-4a 4b-4d 2b-2a 2c-5c 5e-5a 2d-2e* 5b-5d*",
    "0a-1a 0c-0b 1b-0d 4d-1d 4c-1c 3c-3d 3b-3a 4a-4b 5c-2e 2d-2c 2b-5d 5a-5b 2a-5e*",
    "0c-0a 0b-0d 1a-4c 1b-1d 1c-4b 3d-3a 3c-3b 4d-4a 2a-2e 5e-2c 2d-5d 5a-2b 5c-5b",
    "1d-0a 0b-1b 0d-0c 1a-1c 3d-3b 4b-3a 4a-3c 4c-4d 5b-2a 2b-2e 2c-5d 2d-5c 5a-5e",
    "0a-0c 4a-0b 0d-1c 1a-1d 1b-3d 3a-3b 3c-4c 4d-4b 5d-2a 2e-5e 2c-2d 2b-5c 5b-5a",
    "3d-0a 0b-4d 1d-0d 0c-3a 4b-1a 1c-1b 3b-3c 4c-4a 2a-2c 2e-5b 2d-2b 5d-5e 5c-5a",
    "0a-3c 0d-0b 1c-0c 1a-4a 1d-1b 3a-3d 3b-4d 4b-4c 2a-2b 2c-2e 5a-2d 5c-5d 5e-5b",
    "1b-0a 0b-4b 3d-0d 0c-1d 4d-1a 4a-1c 3c-3a 4c-3b 2e-2a 2b-2c 5b-2d 5d-5a 5c-5e",
    "0a-0b 0c-0d 1a-1b 1d-1c 3d-3c 3a-4d 3b-4b 4a-4c 2a-5b 2e-2b 5a-2c 5e-2d 5d-5c",
    "0d-0a 0b-0c 1c-1a 4b-1d 3c-1b 3b-3d 3a-4a 4d-4c 2a-5e 2e-2c 2b-2d 5b-5d 5a-5c",
    "3a-0a 4c-0b 0d-3c 1a-0c 1d-4a 3b-1b 1c-4d 4b-3d 5c-2a 5d-2e 2c-5b 2d-5a 2b-5e",
    "0a-0d 1a-0b 3b-0c 1c-1d 1b-3a 3d-4c 4d-3c 4b-4a 2a-2d 5e-2e 5b-2b 5a-5d 2c-5c*",
    "0a-1c 0b-1d 0d-1a 0c-1b 4d-3d 4c-3a 3c-4b 4a-3b 2a-5a 2e-2d 5c-2c 5d-2b 5b-5e",
    "0b-0a 0d-3b 0c-3d 1d-1a 1b-1c 3a-3c 4c-4b 4a-4d 2d-2a 2e-5a 2c-2b 5d-5b 5e-5c",
    "2c-2a 2d-2e 5e-5d 5b-5c 0b-0a* 0d-3b* 0c-3d* 1d-1a* 1b-1c* 3a-3c* 4c-4b* 4a-4d* 5a-2b*",
};
// Six lists of five teams make 15 entries a week. The starred pairs fall in the third to tenth
// weeks and together name each of the 30 teams once.
const char* const WEEKS_1997[] = {
    "3c-0e 2e-2c 2d-4c 1a-1e 1c-1b 4b-5b 3a-3d 2a-2b 5c-3e 4d-5d 0c-0b 4e-4a 5a-5e 0d-3b 1d-0a",
    "4a-4d 2b-2e 0c-1d 5a-4c 5e-5c 4e-4b 3e-3c 2c-1a 3b-3d 0a-0d 5b-5d 2a-2d 1e-1c 0e-3a 1b-0b",
    "3d-0e 4b-4d 0b-1e 0a-3c 5d-4e 5e-5b 1d-1a 4c-2b 3a-3e 1b-5a 0d-0c 5c-1c 4a-3b 2a-2c* 2d-2e*",
    "2b-0e 1e-1d 3b-0a 5b-5c 1a-1b 3d-4e 3e-0d 5d-5a 2e-2a 1c-5e 2d-0c 2c-0b 3c-3a 4a-4b* 4c-4d*",
    "2a-2c 4e-2e 4c-5c 1c-1e 5e-1b 4a-4b 5a-5b 0d-1a 4d-2b 1d-5d 0e-2d 0c-3e 0b-0a 3a-3b* 3c-3d*",
    "1e-2c 1a-2e 1d-1b 3b-3c 2b-4e 4d-3d 3e-5d 5c-5a 2d-2a 3a-5e 4c-4b 5b-4a 0a-0b* 0c-0d* 0e-1c*",
    "0a-0e 2b-1d 4a-4c 5d-1e 2c-4b 3b-3a 1c-1a 4e-3e 0d-0b 2e-2d 3d-0c 3c-4d 1b-2a 5a-5b* 5c-5e*",
    "5b-5e 0a-2c 5c-4d 3e-3b 2a-4c 2d-4e 0b-3a 3c-3d 2e-2b 0c-0d 4b-4a 0e-1c 5a-5d 1a-1b* 1d-1e*",
    "0b-2e 3a-0a 0c-3c 4c-4e 5c-5b 1e-0d 0e-3e 2c-4a 4d-2d 5e-5a 4b-2a 1b-1c 3d-3b 1a-1d 5d-2b*",
    "0d-0e 2c-2e 4d-4c 1b-1e 5e-4b 1a-5b 3d-3a 0a-0b 4a-2d 3c-5a 1d-1c 3b-0c 2b-2a 5d-5c 4e-3e*",
    "0c-0e 2d-2c 4e-4d 0b-3b 5c-1d 2a-0a 5b-1b 2b-4b 3a-3c 5e-1a 3e-3d 1c-5d 4c-4a 2e-0d 5a-1e",
    "2a-4d 2d-2e 5b-1d 3b-4c 3d-5c 4a-4e 4b-3a 2c-2b 0e-0d 3c-3e 1e-5e 5a-1c 0b-0c 5d-1a 0a-1b",
    "4c-2c 4b-2e 0d-0a 1a-5c 1d-1e 3d-3c 4d-4e 1c-2b 3b-3e 5e-5d 0e-0b 5b-5a 0c-2a 2d-1b 3a-4a",
    "1e-5b 0a-0c 1a-0e 3c-3b 1b-1d 4e-4c 3e-4b 5d-3a 0b-0d 4d-4a 2b-2d 5c-5e 2e-1c 5a-3d 2c-2a",
    "3c-0b 2b-2c 4c-4d 5e-3b 2a-2e 0e-0a 1b-5c 4b-4e 3a-0d 3d-3e 1d-2d 4a-5a 1c-0c 1e-1a 5d-5b",
    "3e-0b 1d-5a 2e-4d 4b-4c 1e-1b 5b-3c 0a-3d 0d-2b 5c-5d 2c-2d 4a-2a 1a-1c 0e-0c 4e-5e 3a-3b",
    "0d-3d 2d-2b 0b-0e 4e-2c 1c-1d 0c-0a 4d-4b 4c-3c 3b-5b 3e-3a 1b-1a 2e-4a 5d-5e 5a-5c 2a-1e",
};
// clang-format on

struct TemplateText {
    const char* const* weeks;
    // Both counts must match the texts: the parser reads exactly this many weeks and games, and a
    // week with text left over fails the whole era.
    int32_t week_count;
    int32_t games;
};
// Indexed by era number, so the order of the rows is part of the meaning.
const TemplateText TEXTS[ERA_COUNT] = {
    {WEEKS_1932, 14, 4},
    {WEEKS_1950, 13, 7},
    {WEEKS_1968, 15, 13},
    {WEEKS_1997, 17, 15},
};

// Sized for the largest template, 17 weeks of 15 games; the others leave the tail unused. The
// parser does not check against it, so a larger template has to raise it.
constexpr int32_t MAX_TEMPLATE_GAMES = 17 * 15;
constexpr int32_t LISTS = 6;
// Positions run from a to h. Era 0 needs all eight, since its teams form a single list.
constexpr int32_t LIST_LENGTH = 8;

struct ParsedTemplates {
    TemplateGame games[ERA_COUNT][MAX_TEMPLATE_GAMES];
    // One bad entry makes the whole era unavailable, not just its week.
    bool ok[ERA_COUNT];
};

// One side of a game: "<list><position letter>" or a team id.
const char* parse_side(const char* p, int8_t* list, int8_t* pos, bool* ok) {
    int32_t number = 0;
    bool digits = false;
    while (*p >= '0' && *p <= '9') {
        number = number * 10 + (*p++ - '0');
        digits = true;
    }
    if (!digits) *ok = false;
    // The letter decides the kind of entry: "2c" gives list 2, position 2, while "80" gives list
    // -1 and position 80. A fixed id is stored in an int8_t, so it cannot exceed 127.
    if (*p >= 'a' && *p < 'a' + LIST_LENGTH) {
        if (number >= LISTS) *ok = false;
        *list = int8_t(number);
        *pos = int8_t(*p++ - 'a');
    } else {
        if (number >= TEAM_CATALOG_SIZE) *ok = false;
        *list = -1;
        *pos = int8_t(number);
    }
    return p;
}

// Reads exactly `games` entries into out and returns false on a malformed entry or leftover text.
// On failure, out may already be partly filled.
bool parse_week(const char* text, TemplateGame* out, int32_t games) {
    const char* p = text;
    bool ok = true;
    for (int32_t g = 0; g < games && ok; ++g) {
        while (*p == ' ') ++p;
        TemplateGame& t = out[g];
        p = parse_side(p, &t.home_list, &t.home_pos, &ok);
        if (*p++ != '-') ok = false;
        p = parse_side(p, &t.away_list, &t.away_pos, &ok);
        t.bye = *p == '*';
        if (t.bye) ++p;
    }
    while (*p == ' ') ++p;
    return ok && *p == 0;
}

// The function-local static is built on the first call and lives until the program ends, so the
// pointers that sched_template gives out stay valid.
const ParsedTemplates& templates() {
    static const ParsedTemplates parsed = [] {
        ParsedTemplates t{};
        for (int32_t era = 0; era < ERA_COUNT; ++era) {
            const TemplateText& text = TEXTS[era];
            bool ok = true;
            for (int32_t w = 0; w < text.week_count; ++w) {
                // Once a week has failed, the && keeps later weeks from being parsed. Weeks are
                // packed by the era's own game count: in era 1, week 2 starts at entry 14.
                ok = ok && parse_week(text.weeks[w], &t.games[era][w * text.games], text.games);
            }
            t.ok[era] = ok;
        }
        return t;
    }();
    return parsed;
}

uint16_t template_team(int8_t list, int8_t pos, const uint16_t lists[LISTS][LIST_LENGTH]) {
    if (list < 0) return uint16_t(pos);
    return lists[list][pos];
}

}  // namespace

// On false the three outputs are left as they were.
bool sched_template(int32_t era, const TemplateGame** games, int32_t* weeks, int32_t* games_per_week) {
    if (era < 0 || era >= ERA_COUNT || !templates().ok[era]) return false;
    *games = templates().games[era];
    *weeks = TEXTS[era].week_count;
    *games_per_week = TEXTS[era].games;
    return true;
}

// The third and fourth arguments are ignored; the number of weeks comes from the template.
void sched_build_schedule(int16_t teams_per_division, int16_t divisions, int16_t, int16_t, uint16_t shuffle) {
    const TemplateGame* plan = nullptr;
    int32_t weeks = 0, games = 0;
    if (!sched_template(league_era, &plan, &weeks, &games)) return;

    uint16_t lists[LISTS][LIST_LENGTH];
    uint16_t real_counts[LISTS] = {};
    for (auto& list : lists) {
        for (uint16_t& id : list) id = NO_TEAM;
    }
    // Counts real teams by their own conference and division, with a fixed stride of three:
    // conference 1, division 0 is counted at index 3 even when a conference has fewer divisions.
    for (const LeagueSlot& slot : league_slots) {
        if (slot.team >= FIRST_PLACEHOLDER || slot.team == -1) continue;
        if (slot.conference < 0 || slot.conference > 1 || slot.division < 0 || slot.division > 2) continue;
        ++real_counts[slot.conference * 3 + slot.division];
    }

    int32_t group = 0, list_count = 0;
    uint16_t list_real[LISTS] = {};
    if (league_era == 0) {
        group = 8;
        list_count = 1;
        list_real[0] = uint16_t(league_format.w[FMT_REAL_TEAMS]);
    } else {
        // The clamp to 1-3 keeps list_count at six or below, the size of the list arrays.
        const int32_t per_conference = divisions < 1 ? 1 : divisions > 3 ? 3 : divisions;
        group = teams_per_division < 1 ? 1 : teams_per_division;
        list_count = 2 * per_conference;
        for (int32_t k = 0; k < list_count; ++k) {
            // Converts a packed list number to the stride of three. With two divisions per
            // conference, list 2 is conference 1, division 0: (2 / 2) * 3 + 2 % 2 = 3.
            list_real[k] = real_counts[(k / per_conference) * 3 + k % per_conference];
        }
    }

    // The team order is put back after the standings calls, so building a schedule leaves it as it
    // was. Sorting is skipped for a shuffle, which sets its own order.
    int16_t kept_order[LEAGUE_SLOT_COUNT];
    std::memcpy(kept_order, league_team_order, sizeof kept_order);
    season_group_standings();
    if (!shuffle) season_sort_standings();
    std::memcpy(league_team_order, kept_order, sizeof kept_order);

    for (int32_t k = 0; k < list_count; ++k) {
        int32_t filled = 0;
        // List k reads its own block of slots: with five teams per division, list 2 reads slots
        // 10-14. Placeholders are passed over and the teams after them move up, so gaps do not
        // shift into the middle of a list.
        for (int32_t s = k * group; s < k * group + group && s < LEAGUE_SLOT_COUNT; ++s) {
            const int32_t team = league_slots[s].team;
            if (team >= FIRST_PLACEHOLDER || filled >= LIST_LENGTH) continue;
            lists[k][filled++] = uint16_t(team);
        }
        if (shuffle) {
            // Only the real teams take part, capped at the list's length, so unfilled positions
            // behind them are not passed as part of the count.
            const int16_t count = int16_t(list_real[k] > LIST_LENGTH ? LIST_LENGTH : list_real[k]);
            league_shuffle_teams(count, lists[k]);
        }
    }
    // Done after the shuffle and before the games look up their teams, so ids above 76 all reach
    // the schedule as one filler id.
    for (auto& list : lists) {
        for (uint16_t& id : list) {
            if (id > 76) id = PLACEHOLDER_FILL;
        }
    }

    for (int32_t w = 0; w < weeks; ++w) {
        for (int32_t g = 0; g < games; ++g) {
            const TemplateGame& t = plan[w * games + g];
            // The schedule's rows are SCHEDULE_ROW wide while the plan is packed by games per
            // week, hence the two index formulas. Entries beyond the template's weeks and games
            // are not touched, nor are the scores.
            ScheduleGame& out = season_schedule[w * SCHEDULE_ROW + g];
            out.state = GAME_STATE_TO_PLAY;
            out.home = template_team(t.home_list, t.home_pos, lists);
            out.away = template_team(t.away_list, t.away_pos, lists);
            // A bye or a placeholder game still stores both ids; its state alone keeps it from
            // being played.
            if (t.bye || out.home >= FIRST_PLACEHOLDER || out.away >= FIRST_PLACEHOLDER) out.state = GAME_STATE_NONE;
        }
    }
}

void sched_set_season_length(int16_t first_week) {
    if (first_week < 0 || first_week >= SCHEDULE_ROWS) return;
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    int32_t games = league_format.w[FMT_GAMES_PER_WEEK];
    if (games > SCHEDULE_ROW) games = SCHEDULE_ROW;
    // Weeks before first_week keep their games. If first_week is already at or past the regular
    // season's end, nothing is cleared, but the playable marks below are still set.
    for (int32_t w = first_week; w < regular && w < SCHEDULE_ROWS; ++w) {
        for (int32_t g = 0; g < games; ++g) {
            ScheduleGame& game = season_schedule[w * SCHEDULE_ROW + g];
            game.home = NO_TEAM;
            game.away = NO_TEAM;
            game.state = GAME_STATE_NONE;
        }
    }
    struct Opening {
        int32_t week;
        int32_t game;
    };
    // Weeks are counted from first_week. Era 1 opens two games in the first week and one in the
    // next; era 2 opens four, one and one.
    static const Opening ERA1[] = {{0, 0}, {0, 1}, {1, 0}};
    static const Opening ERA2[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}};
    const Opening* open = nullptr;
    int32_t n = 0;
    if (league_era == 1) {
        open = ERA1;
        n = 3;
    } else if (league_era == 2) {
        open = ERA2;
        n = 6;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t week = first_week + open[i].week;
        // The offset can carry the week past the table even though first_week itself was in range.
        // Only the state changes here; the teams are not filled in.
        if (week < SCHEDULE_ROWS) season_schedule[week * SCHEDULE_ROW + open[i].game].state = GAME_STATE_TO_PLAY;
    }
}
