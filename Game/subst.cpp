// The substitution screen of the pause menu: the user of the menu picks a position, the player
// to be replaced from its depth list and the replacement from the players who hold the position
// (or, through "Other", from the whole roster); the two change places at once.
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "leaguedb/fatigue.h"

// The step of the dialogue: 0 picks the position, 1 the player to be replaced, 2 the replacement.
// Button A moves it on, and the press that attempts the swap returns it to 0.
uint8_t SubMode = 0;
uint8_t SubGroup = 0;
uint8_t SubPosition = 0;
// A row of the position's depth list, not a roster slot; input() turns it into a slot through the
// listed player's index when the swap is made.
uint8_t SubStarterRow = 0;
uint8_t SubCandidateRow = 0;
// Rows in the replacement list, including the closing "Other" row while SubShowAll is 0 and
// without it once the whole roster is listed.
uint8_t SubCandidateCount = 0;
uint8_t SubCandidateTop = 0;
uint8_t SubShowAll = 0;

namespace {

constexpr int32_t POSITIONS = 17;
constexpr int32_t CANDIDATE_ROWS = 12;
constexpr int32_t ROW_STEP = 15;

constexpr const char* POSITION_NAMES[POSITIONS] = {
    "Quarterback",     "Halfback",         "Fullback",         "Tight End",     "Wide Receiver", "Center",
    "Offensive Guard", "Offensive Tackle", "Defensive Tackle", "Cornerback",    "Safety",        "Defensive End",
    "Linebacker",      "Punter",           "Kicker",           "Punt Returner", "Kick Returner"};
constexpr const char* GROUP_NAMES[3] = {"Offense", "Defense", "Special Team"};
constexpr const char* GROUP_NAMES_LOW[3] = {"Offense", "Defense", "S T"};
// First and last position of each group, both inclusive. unit_of() draws the same borders at 8 and
// 13, so the two must change together.
constexpr int32_t GROUP_FIRST[3] = {0, 8, 13};
constexpr int32_t GROUP_LAST[3] = {7, 12, 16};

// The rating columns: 0-12 the attributes SPD to TCK, 13-16 KIA to PST, then weight and age.
enum Column : int8_t {
    C_SPD,
    C_ACL,
    C_AGI,
    C_STR,
    C_INT,
    C_REA,
    C_END,
    C_PSS,
    C_PSA,
    C_HND,
    C_FMB,
    C_BTK,
    C_TCK,
    C_KIA,
    C_KST,
    C_PUA,
    C_PST,
    C_WGT,
    C_EXP
};
constexpr const char* COLUMN_LABELS[19] = {"SPD", "ACL", "AGI", "STR", "INT", "REA", "END", "PSS", "PSA", "HND",
                                           "FMB", "BTK", "TCK", "KIA", "KST", "PUA", "PST", "WGT", "EXP"};
// One row per position number, in the order of POSITION_NAMES; each entry is a Column that indexes
// COLUMN_LABELS and tells column_value() what to read.
constexpr int8_t COLUMNS[POSITIONS][7] = {
    {C_PSS, C_PSA, C_INT, C_REA, C_WGT, C_SPD, C_ACL},  // quarterback
    {C_ACL, C_AGI, C_END, C_REA, C_BTK, C_SPD, C_HND},  // halfback
    {C_REA, C_STR, C_END, C_BTK, C_ACL, C_SPD, C_HND},  // fullback
    {C_SPD, C_ACL, C_AGI, C_REA, C_END, C_HND, C_BTK},  // tight end
    {C_REA, C_ACL, C_STR, C_END, C_HND, C_BTK, C_SPD},  // wide receiver
    {C_STR, C_INT, C_REA, C_AGI, C_WGT, C_ACL, C_END},  // center
    {C_STR, C_INT, C_REA, C_AGI, C_WGT, C_ACL, C_END},  // guard
    {C_STR, C_INT, C_REA, C_AGI, C_WGT, C_ACL, C_END},  // tackle
    {C_STR, C_REA, C_TCK, C_AGI, C_ACL, C_WGT, C_SPD},  // defensive tackle
    {C_SPD, C_ACL, C_AGI, C_REA, C_END, C_TCK, C_WGT},  // cornerback
    {C_ACL, C_REA, C_END, C_TCK, C_SPD, C_AGI, C_HND},  // safety
    {C_AGI, C_REA, C_TCK, C_ACL, C_STR, C_END, C_SPD},  // defensive end
    {C_AGI, C_REA, C_TCK, C_SPD, C_ACL, C_STR, C_INT},  // linebacker
    {C_PUA, C_PST, C_KIA, C_KST, C_AGI, C_REA, C_TCK},  // punter
    {C_KIA, C_KST, C_PUA, C_PST, C_AGI, C_REA, C_TCK},  // kicker
    {C_SPD, C_ACL, C_AGI, C_REA, C_HND, C_BTK, C_END},  // punt returner
    {C_SPD, C_ACL, C_AGI, C_REA, C_HND, C_BTK, C_END},  // kick returner
};
// Where the columns stand (x + 100 is the text's place); the eighth places the fatigue meter.
constexpr int32_t COLUMN_X_HIGH[8] = {175, 200, 225, 250, 275, 300, 325, 350};
// Still in 640 x 480 units, because callers pass the sum through at_size(): the first column gives
// 162 + 100 = 262 and lands on pixel 131.
constexpr int32_t COLUMN_X_LOW[8] = {162, 197, 207, 242, 277, 312, 347, 382};

constexpr int32_t SHADOW = 99;
constexpr int32_t TEXT = 98;
constexpr int32_t ON_FIELD_TEXT = 97;
constexpr int32_t UNAVAILABLE = 106;

bool low() { return ScreenWidth < 640; }
// A 640 x 480 coordinate at the screen's size.
int32_t at_size(int32_t v) { return low() ? v / 2 : v; }
int32_t column_x(int32_t c) { return low() ? COLUMN_X_LOW[c] : COLUMN_X_HIGH[c]; }

bool valid_position(int32_t position) { return position >= 0 && position < POSITIONS; }
// Gives the index into a player's pos[] and depth[]: 0 for positions 0-7, 1 for 8-12, 2 for 13-16.
// A player can therefore hold one place in each unit at once.
int32_t unit_of(int32_t position) { return position < 8 ? 0 : position >= 13 ? 2 : 1; }
// Clamps the stored count to 0..TEAM_SLOTS so that loops over players[] stay inside the array.
int32_t team_count(const InGameTeam& team) {
    return team.player_count < 0 ? 0 : team.player_count > TEAM_SLOTS ? TEAM_SLOTS : team.player_count;
}
// An id of 0 marks an empty slot, which never matches whatever its pos[] holds.
bool holds(const InGamePlayer& p, int32_t position) {
    return p.id != 0 && (p.pos[0] == position || p.pos[1] == position || p.pos[2] == position);
}
bool candidate(const InGamePlayer& p, int32_t position, int32_t all) { return all ? p.id != 0 : holds(p, position); }

// Text with its shadow two pixels left and two down, keeping the background.
void shadowed(int32_t x, int32_t y, int32_t colour, int32_t slot, const char* text) {
    // The shadow goes first so that the text lies over it. The string is passed as an argument to
    // "%s", so a percent sign in a name is not read as a format.
    gamefont_draw_text(x - 2, y + 2, SHADOW, 1, slot, "%s", text);
    gamefont_draw_text(x, y, colour, 1, slot, "%s", text);
}

int32_t column_value(const InGamePlayer& p, int32_t column) {
    // Weight and age are tested first because their numbers also lie above C_KIA and would
    // otherwise index past the kicking ratings. C_PUA, for example, reads kick[2].
    if (column == C_WGT) return p.weight;
    if (column == C_EXP) return p.age;
    if (column >= C_KIA) return p.kick[column - C_KIA];
    return p.attr[column];
}

// Only buttons that are down now and were up in the previous input count, so holding one does not
// repeat its action. Without a valid menu controller nothing is pressed.
ControllerBits pressed() {
    if (MenuController < 0 || MenuController >= MAX_CONTROLLERS) return 0;
    return ControllerInput[MenuController] & ~ControllerPrevInput[MenuController];
}

// Every position's count again from the players' slots.
void recount(InGameTeam& team) {
    for (int32_t position = 0; position < POSITIONS; ++position) team.position_count[position] = 0;
    for (int32_t i = 0; i < team_count(team); ++i) {
        const InGamePlayer& p = team.players[i];
        if (p.id == 0) continue;
        // A player counts once for each unit in which he has a place; values outside 0-16 are
        // skipped, which also keeps the index in range.
        for (int32_t u = 0; u < 3; ++u)
            if (valid_position(p.pos[u])) team.position_count[p.pos[u]] += 1;
    }
}

// Handles at most one action per call: A is tested before the directions, and up before down.
void input(InGameTeam* team, ControllerBits edge) {
    const int32_t position = SubPosition;
    if (SubMode == 0) {
        if (edge & JOY_BUTTON_A) {
            SubMode = 1;
            SubStarterRow = SubCandidateRow = SubCandidateTop = SubShowAll = 0;
            SubCandidateCount = uint8_t(subst_count_candidates(team, position, 0));
            return;
        }
        if (edge & (JOY_UP | JOY_DOWN)) {
            // Adding 2 modulo 3 steps back one group without going negative: from group 0, down
            // gives 2, and up from 2 gives 0.
            SubGroup = uint8_t((edge & JOY_UP) ? (SubGroup + 1) % 3 : (SubGroup + 2) % 3);
            SubPosition = uint8_t(GROUP_FIRST[SubGroup]);
        } else if (edge & (JOY_LEFT | JOY_RIGHT)) {
            const int32_t first = GROUP_FIRST[SubGroup], last = GROUP_LAST[SubGroup];
            // A position outside the group is first pulled to the group's start. The step is done
            // in a signed integer, so left from position 0 gives -1 and wraps to 7 instead of
            // becoming a large unsigned value.
            int32_t p = position < first || position > last ? first : position;
            p += (edge & JOY_RIGHT) ? 1 : -1;
            if (p > last) p = first;
            if (p < first) p = last;
            SubPosition = uint8_t(p);
        }
        return;
    }
    if (SubMode == 1) {
        if (edge & JOY_BUTTON_A) {
            SubMode = 2;
        } else if (edge & JOY_UP) {
            if (SubStarterRow > 0) --SubStarterRow;
        } else if (edge & JOY_DOWN) {
            // With an empty depth list the limit is -1, so the row stays at 0.
            if (SubStarterRow < subst_depth_length(team, position) - 1) ++SubStarterRow;
        }
        return;
    }
    if (edge & JOY_BUTTON_A) {
        // The last row of the short list is "Other". If nobody holds the position the count is 1
        // and row 0 is already that entry.
        if (!SubShowAll && SubCandidateRow + 1 == SubCandidateCount) {
            SubShowAll = 1;
            // The count function adds a row for "Other", which the full list lacks, hence the
            // minus one. The cursor row and scroll top are kept.
            SubCandidateCount = uint8_t(subst_count_candidates(team, position, 1) - 1);
            return;
        }
        InGamePlayer* list[TEAM_SLOTS];
        const int32_t holders = team ? playerdb_players_at_position(team, position, list) : 0;
        // A row beyond the list, as with a position nobody holds, becomes -1, which tells
        // subst_swap() to fill the place without taking anyone out.
        const int32_t starter = SubStarterRow < holders ? list[SubStarterRow]->index : -1;
        subst_swap(team, starter, subst_candidate(team, SubCandidateRow, SubShowAll), position);
        SubMode = 0;
    } else if (edge & JOY_UP) {
        if (SubCandidateRow > 0) --SubCandidateRow;
        if (SubCandidateRow < SubCandidateTop) SubCandidateTop = SubCandidateRow;
    } else if (edge & JOY_DOWN) {
        if (SubCandidateRow + 1 < SubCandidateCount) ++SubCandidateRow;
        // Keeps the cursor on the last of the 12 visible rows: moving to row 12 with the top at 0
        // sets the top to 1.
        if (SubCandidateRow >= SubCandidateTop + CANDIDATE_ROWS) SubCandidateTop = uint8_t(SubCandidateRow - 11);
    }
}

}  // namespace

void subst_reset() {
    SubMode = SubGroup = SubPosition = SubStarterRow = 0;
    SubCandidateRow = SubCandidateCount = SubCandidateTop = SubShowAll = 0;
}

int32_t subst_depth_length(const InGameTeam* team, int32_t position) {
    if (!team || !valid_position(position)) return 0;
    return team->position_count[position];
}

// The result is one more than the number of matching players, to make room for "Other"; a null
// team gives just that row.
int32_t subst_count_candidates(const InGameTeam* team, int32_t position, int32_t all) {
    if (!team) return 1;
    int32_t n = 0;
    for (int32_t i = 0; i < team_count(*team); ++i) n += candidate(team->players[i], position, all);
    return n + 1;
}

// Finds the n-th match in slot order, counting from 0, for the position in SubPosition. With
// holders in slots 3 and 8, n = 1 returns 8 and n = 2 returns -1, which is how the "Other" row is
// recognised.
int32_t subst_candidate(const InGameTeam* team, int32_t n, int32_t all) {
    if (!team || n < 0) return -1;
    for (int32_t i = 0; i < team_count(*team); ++i) {
        if (!candidate(team->players[i], SubPosition, all)) continue;
        if (n-- == 0) return i;
    }
    return -1;
}

// s is the slot going out, or -1 for none, and r the slot coming in. Every refusal returns 0
// before anything is written, so a failed call leaves the team unchanged.
int32_t subst_swap(InGameTeam* team, int32_t s, int32_t r, int32_t position) {
    if (!team || !valid_position(position) || s == r) return 0;
    const int32_t count = team_count(*team);
    if (r < 0 || r >= count || team->players[r].id == 0) return 0;
    if (s >= count || s < -1) return 0;
    InGamePlayer& in = team->players[r];
    const int32_t u = unit_of(position);
    if (s == -1) {
        // Only this unit's place is overwritten; the player's places in the other two units stay.
        in.pos[u] = position;
        in.depth[u] = 1;
    } else {
        InGamePlayer& out = team->players[s];
        if (out.id == 0) return 0;
        // The two exchange position and depth within the unit. If a first cornerback is replaced
        // by a second safety, the former becomes second safety, so another position's depth list
        // can change too.
        const int32_t pos = out.pos[u], depth = out.depth[u];
        out.pos[u] = in.pos[u];
        out.depth[u] = in.depth[u];
        in.pos[u] = pos;
        in.depth[u] = depth;
        // Applies when exactly one of the two has played this period and neither has left. That
        // one is marked as left, which greys out his row in this era, and the other takes over the
        // played mark.
        if (Era == 0 && !out.LeftThisPeriod && !in.LeftThisPeriod &&
            (out.PlayedThisPeriod != 0) != (in.PlayedThisPeriod != 0)) {
            InGamePlayer& leaving = out.PlayedThisPeriod ? out : in;
            InGamePlayer& coming = out.PlayedThisPeriod ? in : out;
            leaving.LeftThisPeriod = 1;
            leaving.PlayedThisPeriod = 0;
            coming.PlayedThisPeriod = 1;
        }
    }
    // Counts that a swap would shift (a starter-less position, a man without a place in the
    // unit) are taken again from the slots themselves.
    recount(*team);
    return 1;
}

// Takes y in 640 x 480 units and halves it itself. It must be drawn before the row's text, which
// it would otherwise cover.
void subst_bar_select(int32_t y) {
    if (low())
        winddraw_fill_rect(50, y / 2, 220, 7, ON_FIELD_TEXT);
    else
        winddraw_fill_rect(125, y, 415, 15, ON_FIELD_TEXT);
}

void subst_bar_mark(int32_t y) {
    if (low())
        winddraw_fill_rect(50, y / 2, 220, 7, UNAVAILABLE);
    else
        winddraw_fill_rect(125, y, 415, 15, UNAVAILABLE);
}

void subst_draw_fatigue(const InGamePlayer* player, int32_t x, int32_t y) {
    if (!player) return;
    const int32_t fatigue = player->fatigue < 0 ? 0 : player->fatigue > 100 ? 100 : player->fatigue;
    // The bar shrinks as fatigue grows: 0 gives the full 46 pixels, 25 gives 75 * 46 / 100 = 34,
    // and 100 gives none. The 46 is the 50-pixel frame less 2 on each side.
    const int32_t width = (100 - fatigue) * 46 / 100;
    if (low()) {
        winddraw_fill_rect(x / 2, y / 2, 25, 6, SHADOW);
        winddraw_fill_rect(x / 2 + 1, y / 2 + 1, width / 2, 4, 187);
    } else {
        winddraw_fill_rect(x, y, 50, 13, SHADOW);
        winddraw_fill_rect(x + 2, y + 2, width, 9, 187);
    }
}

void subst_draw_columns(int32_t position, int32_t y) {
    if (!valid_position(position)) return;
    for (int32_t c = 0; c < 7; ++c)
        shadowed(at_size(column_x(c) + 100), at_size(y + 10), TEXT, 0, COLUMN_LABELS[COLUMNS[position][c]]);
}

void subst_draw_player_row(const InGamePlayer* player, int32_t y) {
    if (!player) return;
    const InGamePlayer& p = *player;
    int32_t colour = TEXT;
    // Being unavailable outranks having played, so an injured player who is on the field still
    // gets the unavailable colour.
    if (playerdb_is_injured(&p) || (Era == 0 && p.LeftThisPeriod))
        colour = UNAVAILABLE;
    else if (p.PlayedThisPeriod)
        colour = ON_FIELD_TEXT;
    char text[64];
    // The name is cut at 40 characters so that the jersey number always fits into the buffer.
    std::snprintf(text, sizeof text, "%.40s #%d", p.name, p.jersey);
    shadowed(at_size(low() ? 100 : 125), at_size(y), colour, 0, text);
    // The ratings shown follow the position being filled, not the player's own, so that candidates
    // from the whole roster can be compared in the same columns.
    const int32_t position = valid_position(SubPosition) ? SubPosition : 0;
    for (int32_t c = 0; c < 7; ++c) {
        std::snprintf(text, sizeof text, "%d", column_value(p, COLUMNS[position][c]));
        shadowed(at_size(column_x(c) + 100), at_size(y), colour, 0, text);
    }
    // The coordinates go in unscaled because the meter halves them itself; using at_size() here
    // would halve them twice.
    subst_draw_fatigue(player, column_x(7) + 100, y);
}

// Draws the current state first and handles the buttons afterwards, so a press shows on the next
// call. Returns 1 when B is pressed, in any mode, and 4 otherwise.
int32_t subst_draw_screen(InGameTeam* team) {
    if (low()) {
        winddraw_blit_art(0, 37, -6, 1);
        winddraw_blit_art(1, 37, 120, 1);
    } else {
        winddraw_blit_art(0, 100, -3, 1);
        winddraw_blit_art(1, 100, 240, 1);
    }
    // Repairs the two selectors before they index the name and column tables below.
    if (!valid_position(SubPosition)) SubPosition = 0;
    if (SubGroup > 2) SubGroup = 0;
    const int32_t position = SubPosition;
    if (SubMode == 0) {
        const int32_t x0 = low() ? 100 : 125, x1 = low() ? 225 : 250;
        shadowed(at_size(x0), at_size(265), TEXT, 3, (low() ? GROUP_NAMES_LOW : GROUP_NAMES)[SubGroup]);
        shadowed(at_size(x1), at_size(265), TEXT, 3, POSITION_NAMES[position]);
    }
    subst_draw_columns(position, 34);
    InGamePlayer* list[TEAM_SLOTS];
    const int32_t holders = team ? playerdb_players_at_position(team, position, list) : 0;
    for (int32_t i = 0; i < holders; ++i) {
        const int32_t y = 64 + ROW_STEP * i;
        if (i == SubStarterRow && SubMode == 1) subst_bar_select(y);
        // While the replacement is being chosen, the player going out keeps a bar in the other
        // colour, and the selection bar moves to the lower list.
        if (i == SubStarterRow && SubMode == 2) subst_bar_mark(y);
        subst_draw_player_row(list[i], y);
    }
    if (SubMode != 0) {
        subst_draw_columns(position, 240);
        for (int32_t row = SubCandidateTop; row < SubCandidateCount && row < SubCandidateTop + CANDIDATE_ROWS; ++row) {
            const int32_t y = 265 + ROW_STEP * (row - SubCandidateTop);
            if (SubMode == 2 && row == SubCandidateRow) subst_bar_select(y);
            // The row number counts from the top of the whole list, not of the visible window;
            // only y is relative to the scroll top. A null team gives -1, so its players are not
            // read.
            const int32_t index = subst_candidate(team, row, SubShowAll);
            if (index >= 0)
                subst_draw_player_row(&team->players[index], y);
            else if (!SubShowAll && row + 1 == SubCandidateCount)
                shadowed(at_size(125), at_size(y), TEXT, 0, "Other");
        }
    }
    const ControllerBits edge = pressed();
    input(team, edge);
    lineup_refresh_labels();
    return (edge & JOY_BUTTON_B) ? 1 : 4;
}
