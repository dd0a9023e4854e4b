// The Depth Chart screen.
#include "front/depth.h"

#include <cstdlib>
#include <cstring>

#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/rostlog.h"
#include "front/season_play.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

// clang-format off
const DepthUnit DEPTH_UNITS[DEPTH_UNIT_COUNT] = {
    {8, {{POS_WR, 90, 190}, {POS_OT, 210, 190}, {POS_OG, 330, 190}, {POS_C, 450, 190},
         {POS_TE, 90, 290}, {POS_QB, 210, 290}, {POS_HB, 330, 290}, {POS_FB, 450, 290}}},
    {5, {{POS_S, 220, 290}, {POS_CB, 340, 290}, {POS_LB, 276, 190}, {POS_DE, 398, 190}, {POS_DT, 156, 190}}},
    {4, {{POS_K, 140, 190}, {POS_P, 380, 190}, {POS_KR, 100, 290}, {POS_PR, 420, 290}}},
};
// clang-format on

const char* const DEPTH_POSITION_NAMES[POSITION_COUNT] = {
    "Quarterbacks", "Halfbacks", "Fullbacks", "Tight Ends",     "Receivers",     "Centers",
    "Guards",       "Tackles",   "Tackles",   "Cornerbacks",    "Safeties",      "Defensive Ends",
    "Linebackers",  "Punters",   "Kickers",   "Punt Returners", "Kick Returners"};

// Shared by the grid functions and the screen loop. The player pointers in it are borrowed:
// nothing here frees them, and they have to be refilled through depth_fill_grid or depth_refresh
// after an action has changed the team's depths.
DepthState depth_state{};

namespace {

// Picture slots of the Depth Chart screen, in the order its set-up loads them.
constexpr int32_t PANEL_PICTURE = 5;    // three sliding panels, 5-7
constexpr int32_t CHOOSER_PICTURE = 8;  // the player chooser's panel
// Units 0 to 2 take slots 9 to 14, so a fourth unit would run into DEFAULT_FACE at 15.
constexpr int32_t SPOT_PICTURE = 9;     // + 2 x unit: normal, then highlighted
constexpr int32_t DEFAULT_FACE = 15;
constexpr int32_t MESSAGE_PICTURE = 16;
constexpr int32_t BACK_BUTTON = 3;
// Text lists and list boxes are numbered separately, which is why both constants are 0. The screen
// ignores what the create calls return, so its list and its box must each be the first one on the
// layer.
constexpr int32_t PLAYER_LIST = 0;
constexpr int32_t ACTION_BOX = 0;

// A panel's current place and the place it is heading for. Changing to_x or to_y is enough to
// start a movement; depth_frame does the rest.
struct Slide {
    int16_t x, y, to_x, to_y;
};

struct DepthScreen {
    HotSpotList spots;
    Slide slides[3];
    // Picture slot of the loaded face, -1 for none. It is handed back to rostlog_load_face at the
    // next selection, and the slot that call returns replaces it.
    int32_t face;
    int32_t face_fade;  // frames before a newly loaded face is shown
    // Set by depth_frame once all three panels stand at their targets. Until then the names and
    // player details are not drawn and most events are dropped.
    bool ready;
    bool leaving;
};
DepthScreen g_depth{};

// Turns the index within the unit into a position number. An index outside the unit gives 0, which
// is a real position and not an error mark, so callers can't detect a bad index from the result.
int32_t current_position() {
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    return depth_state.position >= 0 && depth_state.position < u.count ? u.spot[depth_state.position].position : 0;
}

TeamRecord* team() { return selected_team_record; }

// Hot spots of the current unit, each linked to its nearest neighbour in every direction:
// left and right within its row, up and down to the other row.
void lay_out_spots() {
    HotSpotList& h = g_depth.spots;
    // The focus is carried over the reset, so rebuilding the spots for another unit leaves the
    // input where it was.
    const int16_t focused = h.focused;
    hotspot_reset(&h);
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    h.count = u.count;
    h.normal_picture = int16_t(SPOT_PICTURE + 2 * depth_state.unit);
    h.highlight_picture = int16_t(SPOT_PICTURE + 2 * depth_state.unit + 1);
    for (int32_t i = 0; i < u.count; ++i) {
        HotSpot& s = h.spots[i];
        s = {u.spot[i].x, u.spot[i].y, DEPTH_SPOT_W, DEPTH_SPOT_H, {-1, -1, -1, -1}};
        // Directions are 0 up, 1 down, 2 left, 3 right. A spot with a different y counts as up or
        // down however far it lies to the side. Distance is |dx| + |dy|, and ties keep the lower
        // index. From Safeties at (220,290), going up costs 156 to Linebackers, 164 to the Tackles
        // at x 156 and 278 to Defensive Ends, so up leads to Linebackers.
        int32_t best[4] = {-1, -1, -1, -1}, dist[4] = {0, 0, 0, 0};
        for (int32_t j = 0; j < u.count; ++j) {
            if (j == i) continue;
            const int32_t dx = u.spot[j].x - u.spot[i].x, dy = u.spot[j].y - u.spot[i].y;
            int32_t d = -1;
            if (dy < 0) d = 0;
            if (dy > 0) d = 1;
            if (dy == 0) d = dx < 0 ? 2 : 3;
            const int32_t far = std::abs(dx) + std::abs(dy);
            if (best[d] < 0 || far < dist[d]) best[d] = j, dist[d] = far;
        }
        // A direction without a neighbour keeps -1.
        for (int32_t d = 0; d < 4; ++d) s.link[d] = int16_t(best[d]);
    }
    h.focused = focused;
    // The current spot follows depth_state.position, so the unit and position must be set before
    // the spots are laid out.
    h.current = depth_state.position;
}

// Shows the grid's column for the current position. The grid must already be filled for the
// current unit, and selecting row 0 here is what callers match by setting depth_state.row to 0.
void fill_player_list() {
    const int32_t p = depth_state.position;
    rostlog_fill_player_list(PLAYER_LIST, depth_state.grid.player[p], depth_state.grid.count[p]);
    flufflis_select_row(PLAYER_LIST, 0);
}

// Accepts null for an empty position; depth_frame then draws no player details.
void select_player(PlayerRecord* p) {
    depth_state.selected = p;
    const int32_t before = g_depth.face;
    g_depth.face = rostlog_load_face(p, g_depth.face);
    // A new face waits two frames; then its colours join the screen's palette.
    if (g_depth.face >= 0 && g_depth.face != before && g_depth.face != DEFAULT_FACE) g_depth.face_fade = 2;
}

// With face_fade at 2, the first call counts down to 1 and draws nothing; the second reaches 0,
// merges the face's colours and draws it. Without a loaded face the default picture is used, and
// no merge is needed.
void draw_face() {
    if (g_depth.face_fade > 0) {
        if (--g_depth.face_fade > 0) return;
        pcfluff_merge_palette(g_depth.face, 16, 16, 32);
    }
    pcfluff_draw_picture(15, 19, g_depth.face >= 0 ? g_depth.face : DEFAULT_FACE, 0, 1);
}

void draw_spot_names() {
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    // The names on the offence page sit 10 pixels lower than on the other two.
    const int32_t lower = depth_state.unit == 0 ? 10 : 0;
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    for (int32_t i = 0; i < u.count; ++i) {
        const DepthSpot& s = u.spot[i];
        const char* name = DEPTH_POSITION_NAMES[s.position];
        // Each name is drawn twice, first in colour 3 one pixel up and to the left, then in colour
        // 1 on top, which gives the letters an edge. The order matters, since the second pass must
        // cover the first.
        pcfluff_set_font(font, 3);
        ui_draw_centred_text(s.x - 1, s.x - 1 + DEPTH_SPOT_W, s.y + 43 + lower, name);
        pcfluff_set_font(font, 1);
        ui_draw_centred_text(s.x, s.x + DEPTH_SPOT_W, s.y + 44 + lower, name);
    }
    pcfluff_set_font(font, colour);
}

// Phase 1 moves and draws the panels, phase 2 writes the spot names, and phase 7 draws the
// selected player over them. The later phases wait for ready and stop as soon as the screen
// leaves.
void depth_frame(int32_t k, int32_t phase) {
    if (k != 0) return;
    if (phase == 1) {
        bool in = true;
        for (int32_t i = 0; i < 3; ++i) {
            Slide& s = g_depth.slides[i];
            // A panel moves up to 30 pixels across and 15 down per frame and is clamped at its
            // target, so it can't overshoot and swing back. The first panel needs 452 pixels from
            // -324 to 128, which takes 16 frames; the others arrive sooner, so ready is set on the
            // 16th.
            const int32_t speed = 30;
            if (s.x < s.to_x) s.x = int16_t(s.x + speed > s.to_x ? s.to_x : s.x + speed);
            if (s.x > s.to_x) s.x = int16_t(s.x - speed < s.to_x ? s.to_x : s.x - speed);
            if (s.y < s.to_y) s.y = int16_t(s.y + speed / 2 > s.to_y ? s.to_y : s.y + speed / 2);
            if (s.y > s.to_y) s.y = int16_t(s.y - speed / 2 < s.to_y ? s.to_y : s.y - speed / 2);
            in = in && s.x == s.to_x && s.y == s.to_y;
            pcfluff_draw_picture(s.x, s.y, PANEL_PICTURE + i, 0, 1);
        }
        // Leaving blocks this, so panels that reach their off-screen targets can't bring the
        // screen back to life.
        if (in && !g_depth.ready && !g_depth.leaving) g_depth.ready = true;
    } else if (phase == 2 && g_depth.ready && !g_depth.leaving) {
        draw_spot_names();
    } else if (phase == 7 && g_depth.ready && !g_depth.leaving && depth_state.selected) {
        char name[FULL_NAME_MAX];
        statdb_format_list_name(depth_state.selected, name);
        pcfluff_draw_text(278, 23, name);
        draw_face();
        rostlog_draw_player_detail(depth_state.selected, 128, 41, rostlog_group_of_position(current_position()), 0, 8);
    }
}

void free_screen_lists() {
    for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
        flufflis_free_items(&screen_layer.list_boxes[i].list);
    // The box items are released above while the count is still valid; it is then zeroed so that
    // ui_free_layer_lists runs with no list boxes left on the layer.
    screen_layer.list_box_count = 0;
    ui_free_layer_lists(&screen_layer);
}

// Input moves between the button bar, the spots, the player list and the action box. This function
// and spots_take_focus first clear the hot widgets, then switch one side off and the other on, so
// that two of them don't answer the same key.
void bar_takes_focus() {
    ui_clear_hot_widgets();
    hotspot_set_focus(&g_depth.spots, 0);
    ui_set_buttons_active(1, 0);
}

void spots_take_focus() {
    ui_clear_hot_widgets();
    ui_set_buttons_active(0, 1);
    hotspot_set_focus(&g_depth.spots, 1);
    g_depth.spots.current = depth_state.position;
}

}  // namespace

// --- the grid and the actions ----------------------------------------------------------------------

void depth_fill_grid(TeamRecord* t) {
    DepthGrid& g = depth_state.grid;
    // Clearing the whole grid first leaves empty columns for a null team and for units with fewer
    // positions than the grid can hold.
    std::memset(&g, 0, sizeof g);
    if (!t) return;
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    PlayerRecord* all[TEAM_SLOTS];
    for (int32_t i = 0; i < u.count; ++i) {
        const int32_t n = statdb_players_at_position(t, u.spot[i].position, all);
        // The list shows and edits the first 15; the rest appear only in the action list.
        const int32_t shown = n < DEPTH_SHOWN ? n : DEPTH_SHOWN;
        for (int32_t k = 0; k < shown; ++k) g.player[i][k] = all[k];
        g.count[i] = int16_t(shown);
    }
}

void depth_select_position(int32_t index) {
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    // An index outside the unit changes nothing, which also protects the grid reads below.
    if (index < 0 || index >= u.count) return;
    depth_state.position = int16_t(index);
    fill_player_list();
    depth_state.row = 0;
    select_player(depth_state.grid.count[index] > 0 ? depth_state.grid.player[index][0] : nullptr);
}

// Row i of the box stands for actions[i], with the two commands after the last player. The box can
// have more player rows than the grid, because it isn't cut at 15. A bad index leaves it empty and
// returns 0.
int32_t depth_fill_action_list(TeamRecord* t, int32_t index) {
    const DepthUnit& u = DEPTH_UNITS[depth_state.unit];
    depth_state.action_players = 0;
    listbox_clear(ACTION_BOX);
    if (index < 0 || index >= u.count) return 0;
    const int32_t n = statdb_players_at_position(t, u.spot[index].position, depth_state.actions);
    depth_state.action_players = int16_t(n);
    char name[FULL_NAME_MAX];
    for (int32_t i = 0; i < n; ++i) {
        statdb_format_list_name(depth_state.actions[i], name);
        listbox_add_item(ACTION_BOX, name);
    }
    listbox_add_item(ACTION_BOX, "  Insert...");
    listbox_add_item(ACTION_BOX, "  Remove");
    return n + 2;
}

// On success the position goes back to 0 and the player list stays empty until a spot is chosen.
// The caller must then rebuild the hot spots, which still describe the former unit.
bool depth_switch_unit(TeamRecord* t, int32_t unit) {
    if (unit < 0 || unit >= DEPTH_UNIT_COUNT || unit == depth_state.unit) return false;
    depth_state.unit = int16_t(unit);
    depth_state.position = 0;
    depth_fill_grid(t);
    flufflis_clear(PLAYER_LIST);
    listbox_clear(ACTION_BOX);
    depth_state.action_players = 0;
    depth_state.selected = nullptr;
    depth_state.row = 0;
    return true;
}

void depth_refresh(TeamRecord* t) {
    depth_fill_grid(t);
    fill_player_list();
    const int32_t p = depth_state.position;
    depth_state.row = 0;
    select_player(depth_state.grid.count[p] > 0 ? depth_state.grid.player[p][0] : nullptr);
}

void depth_insert_player(TeamRecord* t, PlayerRecord* player) {
    if (!t || !player) return;
    const int32_t pos = current_position();
    const int32_t p = depth_state.position;
    // A player already shown at this position is taken out first, so that the insertion moves him
    // instead of listing him twice. The grid itself is not updated here; the caller refreshes it
    // afterwards.
    for (int32_t k = 0; k < depth_state.grid.count[p]; ++k)
        if (depth_state.grid.player[p][k] == player) statdb_clear_position(player, pos, t);
    // A unit holds one position of a player: the one he leaves closes its gap first.
    const int32_t held = player->pos[position_unit(pos)].position;
    if (held >= 0 && held != pos) statdb_clear_position(player, held, t);
    // Rows count from 0 and depths from 1: with row 3 remembered, the player goes in at depth 4.
    statdb_add_player(t, player, pos, depth_state.row + 1);
}

int32_t depth_apply_action(TeamRecord* t, int32_t i) {
    if (!t) return DEPTH_DONE;
    // The last two entries are the commands, so they are tested before the player ranges. With 18
    // players c is 20: entry 19 removes, 18 inserts, 15 to 17 are players beyond the grid, and 0
    // to 14 swap with the selected one.
    const int32_t c = depth_state.action_players + 2;
    const int32_t p = depth_state.position;
    const int32_t n = depth_state.grid.count[p];
    const int32_t pos = current_position();
    PlayerRecord* selected = depth_state.selected;
    if (i == c - 1) {
        if (n < 2) return DEPTH_ONLY_PLAYER;
        if (selected && statdb_clear_position(selected, pos, t)) {
            // He keeps a position: his best, after its last depth. Should that unit hold another
            // of his positions, it gives way with its gap closed.
            const int32_t best = statdb_best_position(selected);
            const int32_t held = best >= 0 ? selected->pos[position_unit(best)].position : -1;
            if (held >= 0 && held != best) statdb_clear_position(selected, held, t);
            statdb_add_player(t, selected, -1, -2);
        }
    } else if (i == c - 2) {
        // Nothing is inserted yet. DEPTH_CHOOSE makes the screen open its chooser and then call
        // depth_insert_player.
        return n >= DEPTH_SHOWN ? DEPTH_FULL : DEPTH_CHOOSE;
    } else if (i >= n && i < depth_state.action_players) {
        if (selected) statdb_clear_position(selected, pos, t);
        statdb_add_player(t, depth_state.actions[i], pos, depth_state.row + 1);
    } else if (i >= 0 && i < n) {
        // Choosing the selected player's own row is a no-op.
        if (selected && i != depth_state.row) statdb_swap_positions(selected, pos, depth_state.grid.player[p][i], pos);
    }
    return DEPTH_DONE;
}

// --- the screen ----------------------------------------------------------------------------------

int16_t depth_depth_chart_screen(ScreenRecord*) {
    g_depth = DepthScreen{};
    // Slot 0 would count as a loaded face, so the zeroed state needs an explicit -1.
    g_depth.face = -1;
    depth_state = DepthState{};
    ui_enter_screen();
    pcfluff_set_font(0, 1);
    // A team is read only when none is selected yet. If no slot is selected or the read fails,
    // team() stays null and the grid stays empty.
    if (!selected_team_record && league_selected_slot >= 0 && league_selected_slot < league_live_slots())
        statdb_alloc_read_team(&selected_team_record, league_slots[league_selected_slot].team);
    depth_fill_grid(team());
    lay_out_spots();
    ui_set_hotspot_list(&g_depth.spots);
    flufflis_create(464, 40, 162, 108, 464, 40, 162, 108);
    flufflis_set_font(PLAYER_LIST, 0, 1);
    listbox_create(-1, 300, 20, 200, 160, 300, 20, 200, 0, 0);
    listbox_set_font(ACTION_BOX, 0, 1);
    listbox_set_visible(ACTION_BOX, 0);
    ui_set_frame_callback(depth_frame);
    // The first panel enters from the left, the second from the right edge and the third from
    // above. EV_LEAVING later gives them targets outside the screen again.
    g_depth.slides[0] = {-324, 9, 128, 9};
    g_depth.slides[1] = {640, 8, 460, 8};
    g_depth.slides[2] = {-100, -112, 6, 9};

    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // The widgets answer once the panels are in, and no longer once the screen leaves.
        if ((!g_depth.ready || g_depth.leaving) && code != EV_CHOSEN && code != EV_LEAVING) continue;
        switch (code) {
            case EV_CHOSEN:
                if (e.index == BACK_BUTTON) {
                    free_screen_lists();
                    ui_set_hotspot_list(nullptr);
                    return BACK_BUTTON;
                }
                if (g_depth.leaving) break;
                // The spots are rebuilt only when the unit really changed; choosing the current
                // unit again just lights its button.
                if (depth_switch_unit(team(), e.index)) lay_out_spots();
                ui_highlight_button(e.index);
                break;
            case EV_LEAVING:
                g_depth.leaving = true;
                g_depth.slides[0].to_x = -340;
                g_depth.slides[1].to_x = 650;
                g_depth.slides[2].to_y = -120;
                flufflis_clear(PLAYER_LIST);
                listbox_clear(ACTION_BOX);
                listbox_set_visible(ACTION_BOX, 0);
                g_depth.spots.count = 0;
                hotspot_set_focus(&g_depth.spots, 0);
                ui_clear_hot_widgets();
                // Until now the actions have worked on the loaded record; this is where the screen
                // writes it to the team file.
                if (team()) statdb_write_team(team());
                break;
            case EV_HOTSPOT_SELECT:
                // The position's list is filled before it becomes hot, so the first key pressed in
                // it meets valid rows.
                depth_select_position(e.index);
                ui_clear_hot_widgets();
                hotspot_set_focus(&g_depth.spots, 0);
                flufflis_set_hot(PLAYER_LIST, 1);
                break;
            case EV_HOTSPOT_CANCEL: bar_takes_focus(); break;
            case EV_LIST_MOVED:
                if (e.index >= 0 && e.index < depth_state.grid.count[depth_state.position]) {
                    depth_state.row = e.index;
                    select_player(depth_state.grid.player[depth_state.position][e.index]);
                }
                break;
            case EV_LIST_CHOSEN:
                if (listbox_find_open() < 0 && e.index >= 0 && e.index < depth_state.grid.count[depth_state.position]) {
                    depth_state.row = e.index;
                    select_player(depth_state.grid.player[depth_state.position][e.index]);
                    depth_fill_action_list(team(), depth_state.position);
                    ui_clear_hot_widgets();
                    listbox_set_visible(ACTION_BOX, 1);
                    listbox_set_selection(ACTION_BOX, 0);
                    listbox_open(ACTION_BOX, 1);
                }
                break;
            case EV_LIST_CANCEL: spots_take_focus(); break;
            case EV_BOX_CHOSEN: {
                // The box is closed and hidden before the action runs, because the action may
                // bring up the player chooser or a message.
                listbox_open(ACTION_BOX, 0);
                listbox_set_visible(ACTION_BOX, 0);
                int32_t outcome = depth_apply_action(team(), e.index);
                if (outcome == DEPTH_CHOOSE) {
                    PlayerRecord* chosen = nullptr;
                    // Cancelling the chooser inserts nothing and counts as done, so no message
                    // follows.
                    if (rostlog_choose_free_agent(CHOOSER_PICTURE, &chosen, team(), current_position()) && chosen)
                        depth_insert_player(team(), chosen);
                    outcome = DEPTH_DONE;
                }
                if (outcome == DEPTH_ONLY_PLAYER)
                    flufflog_message_box(MESSAGE_PICTURE, "You should have at least one\nplayer in each position.", 0);
                else if (outcome == DEPTH_FULL)
                    flufflog_message_box(MESSAGE_PICTURE, "This position is full.", 0);
                // The refresh follows refused actions too, so after any entry the first player is
                // selected again with row 0.
                depth_refresh(team());
                flufflis_set_hot(PLAYER_LIST, 1);
                break;
            }
            case EV_BOX_CANCEL:
                listbox_open(ACTION_BOX, 0);
                listbox_set_visible(ACTION_BOX, 0);
                flufflis_set_hot(PLAYER_LIST, 1);
                break;
            default:
                // Up from the active button bar enters the spots, provided that neither the spots
                // nor a list already has the input.
                if ((code == EV_NONE || code == EV_BAR_DIRECTION) && screen_layer.buttons.active && (e.bits & 0x01) &&
                    !g_depth.spots.focused && flufflis_find_hot() < 0)
                    spots_take_focus();
                break;
        }
    }
    free_screen_lists();
    ui_set_hotspot_list(nullptr);
    return BACK_BUTTON;
}
