/*
 * Recounts team records from the schedule and reorders the league's slots in place. The tally
 * refills each live slot's wins, losses and ties; grouping packs the slots by conference and
 * division, and the standings sort ranks them within each division. The division sorts work on
 * runs of slots by position, so they expect grouped slots, and the standings sort also expects a
 * fresh tally. Whole slots are moved, so a slot index held across a call may afterwards point at
 * another team.
 */
#include "front/standings.h"

#include <cstring>

#include "leaguedb/season.h"

int16_t league_team_order[LEAGUE_SLOT_COUNT];

namespace {

bool is_placeholder(int32_t team) { return !league_is_real_team(team); }

const char* full_name_of(int32_t team) {
    // A team without a catalog entry gets the same single space as the catalog's placeholders, so
    // the name sorts can test the first character for both.
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->full_name : " ";
}

const char* nickname_of(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

// Byte order, upper case before lower case.
int32_t compare_bytes(const char* a, const char* b) { return std::strcmp(a, b); }

void exchange(LeagueSlot* slots, int32_t i, int32_t j) {
    const LeagueSlot t = slots[i];
    slots[i] = slots[j];
    slots[j] = t;
}

int16_t slot_percentage(const LeagueSlot& s) { return standings_percentage(s.wins, s.losses, s.ties); }

int32_t divisions_per_conference() {
    const int32_t d = league_format.w[FMT_DIVISIONS];
    return d < 1 ? 1 : d > 3 ? 3 : d;
}

// Calls the ordering once per division block: runs of teams-per-division slots.
template <typename Order>
void for_each_division_block(Order order) {
    const int32_t size = league_format.w[FMT_TEAMS_PER_DIVISION];
    const int32_t live = league_live_slots();
    if (size < 1) return;
    // Blocks are cut by position, not by the slots' division fields: with 5 teams and 3 divisions
    // they are 0-4, 5-9 and so on to 25-29. A block is clipped to the live slots and skipped when
    // fewer than two remain.
    for (int32_t b = 0; b < 2 * divisions_per_conference(); ++b) {
        const int32_t first = b * size;
        int32_t last = first + size - 1;
        if (last >= live) last = live - 1;
        if (first < last) order(first, last);
    }
}

}  // namespace

int16_t standings_half_tie_percentage(int32_t wins, int32_t losses, int32_t ties) {
    const int32_t games = wins + losses + ties;
    // Doubling the wins keeps half ties in whole numbers, and the division truncates. A 9-6-1
    // record gives (18 + 1) * 50 / 16 = 59, while leaving the tie out gives 900 / 15 = 60.
    return games == 0 ? int16_t(0) : int16_t((2 * wins + ties) * 50 / games);
}

int16_t standings_percentage(int32_t wins, int32_t losses, int32_t ties) {
    if (league_era == ERA_LAST) return standings_half_tie_percentage(wins, losses, ties);
    const int32_t games = wins + losses;
    return games == 0 ? int16_t(0) : int16_t(wins * 100 / games);
}

void season_tally_standings(int16_t weeks, int16_t include_next) {
    const int32_t week = league_format.w[FMT_WEEK];
    const int32_t index = season_game_index;
    int32_t games = league_format.w[FMT_GAMES_PER_WEEK];
    // Rows lie SCHEDULE_ROW games apart, so a larger count would run into the next row.
    if (games > SCHEDULE_ROW) games = SCHEDULE_ROW;
    if (games < 0) games = 0;
    // Only the last row can be cut short. Once week is past 0, weeks 5 and index 3 with 14 games a
    // week count rows 0-4 in full and the first 3 games of row 5; include_next 1 walks rows 0-6 in
    // full.
    int32_t rows = weeks < 0 ? 0 : weeks;
    int32_t last_row_games = games;
    if (week == 0 && season_schedule[0].state == GAME_STATE_TO_PLAY) {
        rows += 1;
        last_row_games = 0;
    } else if (index != 0) {
        rows += 1;
        last_row_games = index > games ? games : index < 0 ? 0 : index;
    }
    if (include_next == 1) {
        rows += 1;
        last_row_games = games;
    }
    // A finished post-season leaves the week past the last row.
    if (rows > SCHEDULE_ROWS) {
        rows = SCHEDULE_ROWS;
        last_row_games = games;
    }

    const int32_t live = league_live_slots();
    // Cleared first because the games below only add; a repeated tally would otherwise pile up.
    for (int32_t s = 0; s < live; ++s) {
        league_slots[s].wins = 0;
        league_slots[s].losses = 0;
        league_slots[s].ties = 0;
    }
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t count = r == rows - 1 ? last_row_games : games;
        for (int32_t g = 0; g < count; ++g) {
            const ScheduleGame& game = season_schedule[r * SCHEDULE_ROW + g];
            if (game.state == GAME_STATE_TO_PLAY || game.state == GAME_STATE_NONE) continue;
            for (int32_t s = 0; s < live; ++s) {
                LeagueSlot& slot = league_slots[s];
                const bool home = slot.team == game.home, away = slot.team == game.away;
                if (game.home_score == game.away_score) {
                    if (home || away) ++slot.ties;
                } else if (home) {
                    ++(game.home_score > game.away_score ? slot.wins : slot.losses);
                } else if (away) {
                    ++(game.away_score > game.home_score ? slot.wins : slot.losses);
                }
            }
        }
    }
}

void season_group_standings() {
    const int32_t live = league_live_slots();
    for (int32_t s = 0; s < live; ++s) league_team_order[s] = int16_t(league_slots[s].team);
    LeagueSlot grouped[LEAGUE_SLOT_COUNT];
    int32_t n = 0;
    const int32_t divisions = divisions_per_conference();
    for (int32_t c = 0; c < 2; ++c) {
        for (int32_t d = 0; d < divisions; ++d) {
            // Scanning in slot order keeps the teams of a division in their earlier relative
            // order. A slot matches one pair at most, so n cannot pass live.
            for (int32_t s = 0; s < live; ++s) {
                if (league_slots[s].conference == c && league_slots[s].division == d) grouped[n++] = league_slots[s];
            }
        }
    }
    // A slot outside the conferences and divisions in use is not carried over; the places left
    // become empty slots.
    for (; n < live; ++n) {
        std::memset(&grouped[n], 0, sizeof grouped[n]);
        grouped[n].team = -1;
        grouped[n].owner = -1;
    }
    std::memcpy(league_slots, grouped, size_t(live) * sizeof(LeagueSlot));
}

void season_sort_standings() {
    TeamPointsMemo memo;
    const int32_t week = league_format.w[FMT_WEEK];
    for_each_division_block([week](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            for (int32_t j = i + 1; j <= last; ++j) {
                const LeagueSlot& a = league_slots[i];
                const LeagueSlot& b = league_slots[j];
                const int16_t pa = slot_percentage(a), pb = slot_percentage(b);
                const bool real_j = !is_placeholder(b.team);
                // A better team at j moves up, and a placeholder at i gives way to whatever
                // follows, which sinks placeholders to the block's end. Percentages are truncated,
                // so 5-7 and 7-10 are both 41 and go to the tie-break, but only from week 3 on.
                if ((pa < pb && real_j) || is_placeholder(a.team) ||
                    (pa == pb && real_j && week >= 3 && pofflog_break_tie(uint16_t(b.team), uint16_t(a.team)) == 1)) {
                    exchange(league_slots, i, j);
                }
            }
        }
    });
}

void season_sort_divisions_by_name() {
    for_each_division_block([](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            for (int32_t j = i + 1; j <= last; ++j) {
                const int32_t ti = league_slots[i].team, tj = league_slots[j].team;
                const int32_t c = compare_bytes(full_name_of(tj), full_name_of(ti));
                // A space sorts before letters, so blank names need both extra tests to end up
                // last; equal names fall back to the lower team id.
                if ((c < 0 && full_name_of(tj)[0] != ' ') || full_name_of(ti)[0] == ' ' || (c == 0 && ti > tj)) {
                    exchange(league_slots, i, j);
                }
            }
        }
    });
}

void season_sort_league_by_name() {
    const int32_t live = league_live_slots();
    for (int32_t i = 0; i + 1 < live; ++i) {
        for (int32_t j = i + 1; j < live; ++j) {
            const int32_t ti = league_slots[i].team, tj = league_slots[j].team;
            const int32_t c = compare_bytes(full_name_of(tj), full_name_of(ti));
            // Unlike in the division sort, a blank name comes ahead of the lettered ones here.
            if ((c < 0 && full_name_of(ti)[0] != ' ') || (c == 0 && ti > tj)) exchange(league_slots, i, j);
        }
    }
}

void season_sort_league_by_nickname() {
    const int32_t live = league_live_slots();
    for (int32_t i = 0; i + 1 < live; ++i) {
        for (int32_t j = i + 1; j < live; ++j) {
            if (compare_bytes(nickname_of(league_slots[j].team), nickname_of(league_slots[i].team)) < 0) {
                exchange(league_slots, i, j);
            }
        }
    }
}

void season_sort_divisions_by_nickname() {
    for_each_division_block([](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            for (int32_t j = i + 1; j <= last; ++j) {
                const int32_t tj = league_slots[j].team;
                // Placeholders with an empty nickname keep their places: one at j is refused, and
                // nothing compares below an empty nickname at i. The real teams are sorted around
                // them.
                if (compare_bytes(nickname_of(tj), nickname_of(league_slots[i].team)) < 0 && !is_placeholder(tj)) {
                    exchange(league_slots, i, j);
                }
            }
        }
    });
}

void season_move_placeholders_last() {
    LeagueSlot* slots = statdb_season.slots;
    const int32_t live = league_live_slots();
    for (int32_t i = 0; i + 1 < live; ++i) {
        for (int32_t j = i + 1; j < live; ++j) {
            // The first real team behind i ends up in its place, so real teams keep their order:
            // blank, A, B becomes A, B, blank.
            if (is_placeholder(slots[i].team)) exchange(slots, i, j);
        }
    }
}
