// Least forms of the roster views that the Roster screen provides.
#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/pcfluff.h"
#include "front/rostlog.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/ratings.h"
#include "platform/menu_flags.h"

namespace {

// Sorts a team's players into nine position groups and feeds lists, stat columns and a pick panel
// from them. This table drives the grouping: a row is a group, and -1 fills the places after its
// last position. A group number leads to the positions to fetch and to the unit whose position is
// shown. The list rows keep the order of the player array, so a row number can be used as an index
// into it, both when drawing and when the pick panel reports a choice. Signing works on a copy of
// the player and adds him once for each unit in which he holds a position.
constexpr int32_t GROUP_POSITIONS[9][3] = {{POS_QB, -1, -1},        {POS_HB, POS_FB, -1}, {POS_WR, POS_TE, -1},
                                           {POS_C, POS_OG, POS_OT}, {POS_DE, POS_DT, -1}, {POS_S, POS_CB, -1},
                                           {POS_LB, -1, -1},        {POS_K, POS_P, -1},   {POS_KR, POS_PR, -1}};
// Indexed directly by position number, so the order must follow the POS_ values and change with
// them.
const char* const LABELS[POSITION_COUNT] = {"QB", "HB", "FB", "TE", "WR", "C ", "OG", "OT", "DT",
                                            "CB", "S ", "DE", "LB", "P ", "K ", "PR", "KR"};

// Groups 0-3 give unit 0, groups 4-6 unit 1 and the two kicking and return groups unit 2. The
// result is used as an index into a player's pos array.
int32_t unit_of_group(int32_t group) { return group < 4 ? 0 : group < 7 ? 1 : 2; }

}  // namespace

// Returns how many players were written, position by position in the table's order, so group 1
// lists the POS_HB players before the POS_FB ones. The caller's array needs room for 150 entries.
// A player found under two positions of one group is written twice.
int32_t rostlog_group_players(TeamRecord* team, int32_t group, PlayerRecord** out) {
    if (!team || !out || group < 0 || group > 8) return 0;
    int32_t n = 0;
    PlayerRecord* at[TEAM_SLOTS];
    // The k < 3 test comes first because a full row such as POS_C, POS_OG, POS_OT has no -1 to
    // stop at.
    for (int32_t k = 0; k < 3 && GROUP_POSITIONS[group][k] >= 0; ++k) {
        const int32_t c = statdb_players_at_position(team, GROUP_POSITIONS[group][k], at);
        for (int32_t i = 0; i < c && n < 150; ++i) out[n++] = at[i];
    }
    return n;
}

// The first matching group wins. An unknown position gives 0, the same answer as POS_QB, so the
// result cannot tell the two apart.
int32_t rostlog_group_of_position(int32_t position) {
    for (int32_t g = 0; g < 9; ++g)
        for (int32_t k = 0; k < 3; ++k)
            if (GROUP_POSITIONS[g][k] == position) return g;
    return 0;
}

// Returns 0 when an argument is null, the player's id is 0 or the database refuses an addition.
int32_t rostlog_sign_player(PlayerRecord* player, TeamRecord* team) {
    if (!player || !team || player->id == 0) return 0;
    // The copy joins without the depths of his old team: each position is added afresh.
    PlayerRecord p;
    // Working on a copy leaves the caller's record with its positions and depths while they are
    // cleared below.
    std::memcpy(&p, player, sizeof p);
    int32_t held[3];
    for (int32_t u = 0; u < 3; ++u) {
        // A position counts only when it is in range and belongs to the unit whose place it
        // occupies; anything else is treated as not held. The range is tested before position_unit
        // is asked.
        held[u] = p.pos[u].position >= 0 && p.pos[u].position < POSITION_COUNT && position_unit(p.pos[u].position) == u
                      ? p.pos[u].position
                      : -1;
        // All three places must be empty before the first addition, which is why the positions are
        // saved in held and added in a second loop.
        p.pos[u] = {-1, 0};
    }
    int32_t done = 0;
    for (int32_t u = 0; u < 3; ++u) {
        if (held[u] < 0) continue;
        if (!statdb_add_player(team, &p, held[u], -2)) return 0;
        ++done;
    }
    // A player without a usable position still joins, by a single addition with position -1, and
    // that call's own result is returned.
    if (!done) return statdb_add_player(team, &p, -1, -2);
    return 1;
}

// Counts the units in which the player holds a position, but never gives less than 1: two
// positions give 2, while none or a null player give 1.
int32_t rostlog_player_weight(const PlayerRecord* player) {
    if (!player) return 1;
    int32_t n = 0;
    for (const PositionDepth& pd : player->pos)
        if (pd.position >= 0) ++n;
    return n > 0 ? n : 1;
}

// Replaces the list's contents. Row i stands for players[i], which the callers rely on when they
// turn a row back into a player.
void rostlog_fill_player_list(int32_t list, PlayerRecord* const* players, int32_t count) {
    flufflis_clear(list);
    char name[FULL_NAME_MAX];
    for (int32_t i = 0; i < count; ++i) {
        statdb_format_list_name(players[i], name);
        flufflis_add_item(list, name);
    }
}

// Draws the stat columns beside an existing list, following its scroll position, so it has to get
// the same players in the same order as the list was filled with.
void rostlog_draw_player_rows(PlayerRecord* const* players, int32_t count, int32_t group, int32_t list) {
    const TextList* l = flufflis_list(list);
    if (!l || !players || group < 0 || group > 8) return;
    const bool trade = current_screen == 12;
    // The Trade screen, number 12, starts the columns 30 pixels further right and spaces them
    // wider: the ninth begins at 220 + 8 * 44 = 572 from the list's left edge, against 190 + 8 *
    // 40 = 510 elsewhere.
    const int32_t x0 = l->x + 190 + (trade ? 30 : 0), step = trade ? 44 : 40;
    static const char* const HEAD[9] = {"NUM", "POS", "AGE", "SPD", "STR", "AGI", "REA", "END", "HND"};
    static constexpr int32_t ATTRS[6] = {ATT_SPD, ATT_STR, ATT_AGI, ATT_REA, ATT_END, ATT_HND};
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    for (int32_t c = 0; c < 9; ++c) pcfluff_draw_text(x0 + step * c, l->y - 26, HEAD[c]);
    const int32_t rh = pcfluff_line_height();
    // Stops at the end of the window or of the players, whichever comes first: with top 5 and 8
    // players only three rows are drawn.
    for (int32_t r = 0; r < l->rows && l->top + r < count; ++r) {
        const PlayerRecord* p = players[l->top + r];
        const int32_t y = l->y + 2 + r * rh;
        char cell[16];
        for (int32_t c = 0; c < 9; ++c) {
            const int32_t pos = p->pos[unit_of_group(group)].position;
            // Emptied for each cell, so a jersey number outside 0-99 draws as blank instead of
            // repeating the cell before it.
            cell[0] = 0;
            if (c == 0 && p->jersey >= 0 && p->jersey <= 99)
                std::snprintf(cell, sizeof cell, "%d", p->jersey);
            else if (c == 1)
                std::snprintf(cell, sizeof cell, "%s", pos >= 0 && pos < POSITION_COUNT ? LABELS[pos] : "");
            else if (c == 2)
                std::snprintf(cell, sizeof cell, "%d", p->age);
            else if (c >= 3)
                std::snprintf(cell, sizeof cell, "%d", p->attr[ATTRS[c - 3]]);
            // The four columns SPD, STR, AGI and REA get colour 3 and the others colour 1.
            pcfluff_set_font(font, c >= 3 && c <= 6 ? 3 : 1);
            pcfluff_draw_text(x0 + step * c, y, cell);
        }
    }
    // Puts back the font and colour read at the start, so the caller's later text is not affected.
    pcfluff_set_font(font, colour);
}

// Shows a window of count attributes beginning at first, one every 40 pixels with the name above
// the value: first 9 and count 4 give HND, FMB, BTK and TCK. The window is cut at the last
// attribute, but first itself must not be negative.
void rostlog_draw_player_detail(const PlayerRecord* player, int32_t x, int32_t y, int32_t, int32_t first,
                                int32_t count) {
    if (!player) return;
    static const char* const NAMES[ATTRIBUTE_COUNT] = {"SPD", "ACL", "AGI", "STR", "INT", "REA", "END", "PSS", "PSA",
                                                       "HND", "FMB", "BTK", "TCK", "KIA", "KST", "PUA", "PST"};
    char cell[16];
    for (int32_t k = 0; k < count && first + k < ATTRIBUTE_COUNT; ++k) {
        pcfluff_draw_text(x + 14 + 40 * k, y + 12, NAMES[first + k]);
        std::snprintf(cell, sizeof cell, "%d", player->attr[first + k]);
        pcfluff_draw_text(x + 14 + 40 * k, y + 34, cell);
    }
}

int32_t rostlog_load_face(const PlayerRecord*, int32_t) { return -1; }

// Runs its own event loop over a panel and returns 1 with the player in out, or 0 with out null
// when nobody is chosen.
int32_t rostlog_choose_free_agent(int32_t picture, PlayerRecord** out, TeamRecord* team, int32_t position) {
    if (out) *out = nullptr;
    PlayerRecord* players[150];
    const int32_t count = rostlog_group_players(team, rostlog_group_of_position(position), players);
    // The depth before opening serves twice: if it has not grown, no panel opened and there is
    // nothing to run, and at the end it marks how far to close.
    const int32_t depth = panel_depth;
    ui_open_panel(picture, 0, 0, 0, 0, -1);
    if (panel_depth <= depth) return 0;
    const int32_t list = flufflis_create(6, 38, 300, 150, 0, 0, 0, 0);
    rostlog_fill_player_list(list, players, count);
    flufflis_select_row(list, 0);
    flufflis_set_hot(list, 1);
    ui_set_buttons_active(0, 1);
    int32_t result = 0;
    ScreenEvent e{};
    // A choice or a cancel only starts the closing. The loop keeps running frames until EV_CLOSED
    // arrives, or until the game quits.
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // The index is checked against count because it goes straight into the players array.
        if (code == EV_LIST_CHOSEN && e.index >= 0 && e.index < count) {
            result = 1;
            if (out) *out = players[e.index];
            ui_begin_close_panel();
        } else if (code == EV_LIST_CANCEL || code == EV_CANCEL_LAST) {
            ui_begin_close_panel();
        } else if (code == EV_CLOSED) {
            break;
        }
    }
    while (panel_depth > depth) ui_close_panel();
    return result;
}
