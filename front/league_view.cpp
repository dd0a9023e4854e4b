// The league table that Season Play, Edit League and Continue Season share: two conference
// columns of division blocks, and the pick that moves over its rows.
#include <cstring>

#include "front/league_model.h"
#include "front/pcfluff.h"

namespace {

// Row height in pixels, shared by drawing, pointer picking and key moves, which must agree.
constexpr int32_t ROW = 14;
constexpr int32_t LEFT_COLUMN_X = 110;
constexpr int32_t RIGHT_COLUMN_X = 420;
const char* const ERA_TAGS[ERA_COUNT] = {"'32", "'50", "'68", "'97"};

const char* team_name(int32_t team, bool full) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    if (!e) return "";
    return full ? e->full_name : e->nickname;
}

// One real team from another era is enough; placeholders and empty slots don't count.
bool mixed_league() {
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const int32_t team = league_slots[s].team;
        if (league_is_real_team(team) && team_catalog[team].era != league_era) return true;
    }
    return false;
}

void text(int32_t font, int32_t colour, int32_t x, int32_t y, const char* t) {
    pcfluff_set_font(font, colour);
    pcfluff_draw_text(x, y, t);
}

// Each conference owns half of the live slots, so with 30 slots conference 1 scans 15-29 once per
// division block. The row counter runs on across headings and teams. Picking works out slots from
// row numbers instead, so the slots must stand in division order for both to agree.
void draw_column(int32_t conference, int32_t x, int32_t y, bool full, bool mixed) {
    const int32_t half = league_live_slots() / 2;
    const int32_t first = conference * half;
    int32_t r = 0;
    for (int32_t d = 0; d < league_table_blocks && d < 3; ++d) {
        const char* label = league_divisions[conference * 3 + d].name;
        // Each string is drawn twice, one pixel apart; the second call puts the main colour on top
        // of the shadow.
        text(3, 4, x + 99, y + ROW * r + 129, label ? label : "");
        text(3, 1, x + 100, y + ROW * r + 128, label ? label : "");
        ++r;
        for (int32_t s = first; s < first + half; ++s) {
            const LeagueSlot& slot = league_slots[s];
            if (slot.division != d) continue;
            const int32_t row_y = y + ROW * r + 129 + (d == 2 ? 10 * league_third_division_gap : 0);
            const char* name = team_name(slot.team, full);
            text(4, 4, x + 109, row_y, name);
            if (mixed && league_is_real_team(slot.team)) {
                text(4, 4, x + 90, row_y, ERA_TAGS[team_catalog[slot.team].era & 3]);
            }
            text(4, 1, x + 110, row_y, name);
            // Initials move left in a mixed league to leave room for the era tag at x + 90.
            if (slot.owner != -1) text(4, 1, x + (mixed ? 66 : 82), row_y, slot.initials);
            ++r;
        }
    }
}

// A placeholder row: a team whose full name is empty or starts with a blank.
bool placeholder_row(int32_t slot) {
    // An id outside the catalogue yields an empty name, so empty slots count as placeholders too.
    const char* name = team_name(league_slots[slot].team, true);
    return name[0] == 0 || name[0] == ' ';
}

}  // namespace

void season_draw_league_table(int16_t x, int16_t y, int16_t second_column, uint16_t full_names) {
    const bool mixed = mixed_league();
    draw_column(0, x, y, full_names != 0, mixed);
    draw_column(1, x + second_column + 310, y, full_names != 0, mixed);
}

// Turns the pointer's height into a slot by undoing the table layout; the column comes from
// league_pick_right, not from the pointer's x. Outside the rows it returns with the pick
// unchanged.
void season_pick_league_slot(uint32_t, int32_t, int32_t pointer_y, LeaguePickState* pick, uint16_t full_names) {
    if (!pick) return;
    const int32_t per_division = league_format.w[FMT_TEAMS_PER_DIVISION];
    const int32_t half = league_live_slots() / 2;
    int32_t row_y = (pointer_y / ROW) * ROW;
    int32_t slot = 0;
    int32_t drawn_y = row_y + 3;
    if (row_y + 3 < 142) {
        drawn_y = 142;
    } else {
        // With 5 teams per division, pointer y 200 rounds to 196, n is 68 / 14 = 4 and the band is
        // 4 / 6 = 0, so slot 4 is drawn at 199. Later bands subtract the headings passed.
        const int32_t n = (row_y - 128) / ROW;
        const int32_t band = n / (per_division + 1);
        if (band == 0) {
            slot = n;
            if (n == per_division) {  // the second division's heading row
                slot = per_division - 1;
                drawn_y -= ROW;
            }
        } else if (band == 1) {
            slot = n - 1;
        } else {
            slot = n - 2;
            drawn_y += 10 * league_third_division_gap;
        }
    }
    // Rows outside the column pick nothing.
    if (slot < 0 || slot >= half) return;
    const bool full = full_names != 0;
    // The 110 is the name offset that draw_column adds to its own x.
    int32_t x = league_format.w[FMT_TABLE_X] - (full ? 0 : league_format.w[FMT_NICK_SHIFT]) + 110;
    if (league_pick_right) {
        slot += half;
        x += (full ? league_format.w[FMT_SECOND_COLUMN_FULL] : league_format.w[FMT_SECOND_COLUMN_NICK]) + 310;
    }
    text(4, 0, x, drawn_y + league_format.w[FMT_TABLE_Y], team_name(league_slots[slot].team, full));
    pick->slot = int16_t(slot);
    pick->x = int16_t(x);
    // The stored y leaves out FMT_TABLE_Y, which is added for drawing alone.
    pick->y = int16_t(drawn_y);
}

// Acts while the pick follows the pointer; bit 0x10 ends that mode and turns on keyboard moves
// through active.
void season_update_league_pick(LeaguePickState* pick, uint32_t bits, int32_t pointer_x, int32_t pointer_y,
                               uint16_t full_names) {
    if (!pick || pick->mode != 1) return;
    pick->clicked = 0;
    season_pick_league_slot(bits, pointer_x, pointer_y, pick, full_names);
    if (bits & 0x10) {
        pick->mode = 0;
        pick->active = 1;
        pick->redraw = 1;
        pick->clicked = 1;
    } else {
        pick->mode = 1;
        pick->redraw = 0;
    }
}

// Returns 0 and leaves x and y alone without an active pick or with fewer than two live slots;
// otherwise it returns 1 with the position of the chosen row.
uint32_t season_move_league_pick(uint32_t bits, int32_t* x, int32_t* y) {
    if (!league_pick || !league_pick->active) return 0;
    const int32_t half = league_live_slots() / 2;
    if (half < 1) return 0;
    int32_t first = league_pick_right ? half : 0;
    int32_t slot = league_pick->slot;
    // A slot left over from the other column restarts at the top of this one.
    if (slot < first || slot >= first + half) slot = first;

    // Moves past placeholder rows within the column; past its end the pick stays where it was.
    auto skip = [&](int32_t from, int32_t step) {
        int32_t s = from;
        while (s >= first && s < first + half && placeholder_row(s)) s += step;
        return s >= first && s < first + half ? s : -1;
    };
    if (bits & 1) {
        if (slot > first) {
            pcfluff_play_sound(10);
            const int32_t s = skip(slot - 1, -1);
            if (s >= 0) slot = s;
        }
    }
    if (bits & 2) {
        if (slot < first + half - 1) {
            pcfluff_play_sound(10);
            const int32_t s = skip(slot + 1, 1);
            if (s >= 0) slot = s;
        }
    }
    if ((bits & 8) && !league_pick_right) {
        // Must change before skip runs, since the lambda reads first by reference and would
        // otherwise test the old column's bounds. The move keeps the same row, walks up past
        // placeholders, and settles for the row itself if nothing is found.
        first = half;
        const int32_t s = skip(slot + half, -1);
        slot = s >= 0 ? s : slot + half;
        league_pick_column_x = RIGHT_COLUMN_X;
        league_pick_right = 1;
    }
    if ((bits & 4) && league_pick_right) {
        first = 0;
        const int32_t s = skip(slot - half, -1);
        slot = s >= 0 ? s : slot - half;
        league_pick_column_x = LEFT_COLUMN_X;
        league_pick_right = 0;
    }
    league_pick->slot = int16_t(slot);
    const int32_t row = slot - first;
    const int32_t per_division = league_format.w[FMT_TEAMS_PER_DIVISION];
    // Each division heading passed adds 14 pixels. With 5 teams per division, row 7 gives 98 + 156
    // = 254, which season_pick_league_slot turns back into row 7.
    const int32_t base = row < per_division ? 142 : row < 2 * per_division ? 156 : 170;
    *x = league_pick_column_x;
    *y = ROW * row + base;
    return 1;
}
