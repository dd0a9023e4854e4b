// The team chooser, the small helmets and the Trade screen.
#include "front/tradelog.h"

#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/rostlog.h"
#include "front/season_play.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/ratings.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "platform/menu_flags.h"

// Swaps players between the selected league team (side 0) and another team (side 1), from picking
// them to writing both team files. tradelog_trade_screen runs the loop: each event changes
// g_trade, then fill_side and tradelog_update_meter refresh what trade_frame draws on the next
// frame. Offers hold PlayerRecord pointers taken from the records in trade_side_record, so
// replacing side 1's record must be followed by emptying its offer and refilling its rows. The
// rule functions need just the offers and those two shared records. apply_offers does the moving,
// on the live records for a commit and on copies for the meter.
const int16_t TRADE_METER_OFFSETS[2][TRADE_METER_STEPS] = {{-23, -25, -30, -35, -36, -37, -38},
                                                           {-38, -37, -36, -35, -30, -25, -23}};
int16_t trade_side_team[2] = {-1, -1};
// Entry 0 is borrowed from selected_team_record and is not freed here. Entry 1 belongs to the
// screen: read_side_one replaces it and leave_screen frees it.
TeamRecord* trade_side_record[2] = {nullptr, nullptr};
// 3 is the balanced middle. A lower index means side 0's position needs grew more than side 1's, a
// higher one the reverse.
int16_t trade_meter_index = 3;

namespace {

// Picture slots of the Trade screen, in the order its set-up loads them.
constexpr int32_t LIST_PANEL_PICTURE = 4;
constexpr int32_t TITLE_PICTURE = 5;
constexpr int32_t GROUP_BOX_PICTURE = 6;
// The seven steps take slots 7 to 13, so the chooser's picture follows at 14.
constexpr int32_t METER_PICTURE = 7;  // + the meter index
constexpr int32_t CHOOSER_PICTURE = 14;
constexpr int32_t MESSAGE_PICTURE = 17;

constexpr int32_t GROUP_COUNT = 9;
// The position in this table is the group number: listbox_get_selection returns it,
// rostlog_group_players receives it and each offer entry stores it. Reordering the names alone
// would put them over the wrong players.
const char* const GROUP_NAMES[GROUP_COUNT] = {"Quarterbacks",   "Runningbacks",   "Receivers",
                                              "Offensive Line", "Defensive Line", "Defensive Backs",
                                              "Linebackers",    "Kickers",        "Kick Returners"};
// Positions on the button bar, as they arrive in the event's index. BACK_BUTTON is also what the
// screen returns.
constexpr int32_t CHOOSE_BUTTON = 0;
constexpr int32_t CONFIRM_BUTTON = 1;
constexpr int32_t BACK_BUTTON = 2;

// A picture's present place and its target. trade_frame moves slides[0] in x and slides[1] in y,
// so the other coordinate must start at its final value.
struct Slide {
    int16_t x, y, to_x, to_y;
};

struct TradeScreen {
    // The offers outlast a change of group, so one offer can mix players of several groups, while
    // players and counts describe just the rows listed now.
    TradeOffer offers[2];
    PlayerRecord* players[2][TRADE_SIDE_LIST_MAX];
    int32_t counts[2];
    int32_t groups[2];
    // Picture slots, with -1 for no helmet loaded.
    int32_t helmets[2];
    Slide slides[2];
    // Set once the list panel has slid in; together with leaving it decides whether the meter,
    // rows, marks and names are drawn.
    bool ready;
    bool leaving;
};
TradeScreen g_trade{};

// Widgets of the screen layer, in creation order.
constexpr int32_t BOX[2] = {0, 1};
// The screen uses these fixed numbers instead of what flufflis_create returns, so a list created
// earlier on this layer would shift them.
constexpr int32_t LIST[2] = {0, 1};
constexpr int32_t LIST_Y[2] = {82, 304};
constexpr int32_t LIST_H[2] = {66, 100};

const char* nickname_of(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

int32_t slot_of_team(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

// A slot with an empty owner name is run by the computer. A team found in no slot counts as not
// computer-run, so it does not refuse a trade.
bool computer_team(int32_t team) {
    const int32_t s = slot_of_team(team);
    return s >= 0 && league_slots[s].owner_name[0] == 0;
}

int32_t player_count(TeamRecord* team) { return team ? statdb_count_players(team) : 0; }

// Adds up roster weight, not heads, because tradelog_check_rosters compares the result with roster
// slots.
int32_t offer_weight(const TradeOffer& offer) {
    int32_t w = 0;
    for (int32_t i = 0; i < offer.count && i < TRADE_OFFER_ENTRIES; ++i)
        w += rostlog_player_weight(offer.entry[i].player);
    return w;
}

// Clamps at the target, so arrival can be tested by equality. From -580 to 14 at speed 50, the
// eleventh call gives -30 and the twelfth would give 20, which is cut to 14.
bool step_toward(int16_t& v, int16_t to, int32_t speed) {
    if (v < to) v = int16_t(v + speed > to ? to : v + speed);
    if (v > to) v = int16_t(v - speed < to ? to : v - speed);
    return v == to;
}

// Moves the offered players between two team records: every offered player is copied out and
// taken out of his team first, then the copies are signed to the other team.
void apply_offers(const TradeOffer* offers, TeamRecord* const* teams) {
    // Static storage shared by all calls: one call has to finish before another begins.
    static PlayerRecord moved[2][TRADE_OFFER_ENTRIES];
    int32_t n[2] = {0, 0};
    // Both sides lose their players before anyone is signed, which frees the slots first. Signing
    // at once could ask a nearly full team for more room than the finished trade needs.
    for (int32_t side = 0; side < 2; ++side) {
        const TradeOffer& o = offers[side];
        for (int32_t i = 0; i < o.count && i < TRADE_OFFER_ENTRIES; ++i) {
            // The pointer comes from the live record even when teams holds the meter's copies.
            // Looking the player up by id lets the same offers work on either.
            const PlayerRecord* p = o.entry[i].player;
            if (!p || p->id == 0) continue;
            // n advances only when the removal succeeds, so a player who was not found is not
            // signed to the other team.
            if (statdb_remove_player_by_id(p->id, teams[side], &moved[side][n[side]])) ++n[side];
        }
    }
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < n[side]; ++i) rostlog_sign_player(&moved[side][i], teams[1 - side]);
}

// --- the screen's pieces -------------------------------------------------------------------------

void fill_side(int32_t side) {
    // Row i of the list is entry i of players, which the event handling and draw_offer_marks rely
    // on, so both must be rebuilt together. The selection returns to the first row because the old
    // one may not exist in the new group.
    g_trade.counts[side] = rostlog_group_players(trade_side_record[side], g_trade.groups[side], g_trade.players[side]);
    rostlog_fill_player_list(LIST[side], g_trade.players[side], g_trade.counts[side]);
    flufflis_select_row(LIST[side], 0);
}

// Ends with both slots at -1, so a call with nothing loaded does nothing, as on load_helmets'
// first run.
void free_helmets() {
    // Freeing a picture moves the later ones down a slot: the later helmet goes first.
    int32_t& a = g_trade.helmets[0];
    int32_t& b = g_trade.helmets[1];
    // With helmets in slots 18 and 19, freeing 18 first would move the second helmet to 18 while b
    // still said 19.
    if (b >= 0 && b > a) pcfluff_free_picture(b);
    if (a >= 0) pcfluff_free_picture(a);
    if (b >= 0 && b < a) pcfluff_free_picture(b);
    a = b = -1;
}

// Has to follow a change of trade_side_team. Side 0's helmet is loaded again too, since
// free_helmets gives up both slots.
void load_helmets() {
    free_helmets();
    g_trade.helmets[0] = tradelog_load_small_helmet(trade_side_team[0]);
    // Every small helmet shares one palette: the first one loaded brings it.
    if (g_trade.helmets[0] >= 0) pcfluff_merge_palette(g_trade.helmets[0], 1, 1, 95);
    g_trade.helmets[1] = tradelog_load_small_helmet(trade_side_team[1]);
}

// Reads into a local pointer and replaces side 1 only after success, so a failed read leaves the
// former team in place.
bool read_side_one(int32_t team) {
    TeamRecord* record = nullptr;
    if (!statdb_alloc_read_team(&record, team)) {
        statdb_free_team(&record);
        return false;
    }
    // From here on, side 1's old offer and rows point at a released record. tradelog_set_side_one
    // empties the offer, and the screen calls fill_side before it runs another frame.
    statdb_free_team(&trade_side_record[1]);
    trade_side_record[1] = record;
    trade_side_team[1] = int16_t(team);
    return true;
}

void draw_offer_marks(int32_t side) {
    const TextList* l = &screen_layer.text_lists[LIST[side]];
    const TradeOffer& o = g_trade.offers[side];
    const int32_t rh = pcfluff_line_height();
    // Visible row r shows entry top + r, so the marks scroll along with their players.
    for (int32_t r = 0; r < l->rows && l->top + r < g_trade.counts[side] && l->top + r < 16; ++r) {
        const PlayerRecord* p = g_trade.players[side][l->top + r];
        for (int32_t i = 0; i < o.count; ++i) {
            // The group must match as well: a player listed under two groups is marked only under
            // the one he was picked in.
            if (o.entry[i].player == p && o.entry[i].group == g_trade.groups[side]) {
                pcfluff_draw_text(20, (side == 0 ? 84 : 308) + r * rh, "X");
                break;
            }
        }
    }
}

void draw_names() {
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    pcfluff_set_font(font, 6);
    // Each nickname is drawn twice, one pixel apart, which thickens the letters.
    for (int32_t d = 0; d < 2; ++d) {
        ui_draw_centred_text(34 + d, 134 + d, 155, nickname_of(trade_side_team[0]));
        ui_draw_centred_text(480 + d, 580 + d, 155, nickname_of(trade_side_team[1]));
    }
    pcfluff_set_font(font, colour);
    char name[FULL_NAME_MAX];
    const int32_t rh = pcfluff_line_height();
    for (int32_t side = 0; side < 2; ++side) {
        const TradeOffer& o = g_trade.offers[side];
        for (int32_t i = 0; i < o.count; ++i) {
            statdb_format_list_name(o.entry[i].player, name);
            pcfluff_draw_text(side == 0 ? 44 : 450, 185 + i * rh, name);
        }
    }
}

// Draws the screen's own parts at set points of the frame. Phase 1 comes before the widgets and
// phase 7 right after the text lists, so the marks lie on the rows. Phase 8 comes earlier than 7
// in ui_draw_layer, despite its number. Layers other than 0 are ignored.
void trade_frame(int32_t k, int32_t phase) {
    if (k != 0) return;
    if (phase == 1) {
        // Both steps are taken before either result is tested, so one picture's arrival does not
        // stop the other. They move a fixed distance per frame, whatever time has passed.
        const bool in0 = step_toward(g_trade.slides[0].x, g_trade.slides[0].to_x, 50);
        const bool in1 = step_toward(g_trade.slides[1].y, g_trade.slides[1].to_y, 10);
        pcfluff_draw_picture(g_trade.slides[0].x, g_trade.slides[0].y, LIST_PANEL_PICTURE, 0, 1);
        pcfluff_draw_picture(g_trade.slides[1].x, g_trade.slides[1].y, TITLE_PICTURE, 0, 1);
        if (!g_trade.ready || g_trade.leaving || !in0 || !in1) return;
        const int32_t m = trade_meter_index;
        pcfluff_draw_picture(234, 210, METER_PICTURE + m, 0, 1);
        // At index 3 both helmets sit at 210 - 35 = 175. At index 0 side 0 hangs at 187 and side 1
        // at 172.
        pcfluff_draw_picture(234, 210 + TRADE_METER_OFFSETS[0][m], g_trade.helmets[0], 0, 1);
        pcfluff_draw_picture(360, 210 + TRADE_METER_OFFSETS[1][m], g_trade.helmets[1], 0, 1);
        // The rows belong to the screen's lists, also while a pop-up's layer is the current one.
        WidgetLayer* kept = current_layer;
        current_layer = &screen_layer;
        for (int32_t side = 0; side < 2; ++side)
            rostlog_draw_player_rows(g_trade.players[side], g_trade.counts[side], g_trade.groups[side], LIST[side]);
        current_layer = kept;
    } else if (phase == 7 && g_trade.ready && !g_trade.leaving) {
        draw_offer_marks(0);
        draw_offer_marks(1);
    } else if (phase == 8 && g_trade.ready && !g_trade.leaving) {
        draw_names();
    }
}

// Keeps the lists and boxes hidden while the panel beneath them is off its place; they do not
// slide with it.
void enable_widgets(int32_t on) {
    for (int32_t side = 0; side < 2; ++side) {
        flufflis_set_visible(LIST[side], on);
        listbox_set_visible(BOX[side], on);
    }
}

// Keyboard moves among the four widgets: Left and Right go round the two group boxes and the two
// lists; Down from a group box enters its list.
constexpr int32_t FOCUS_ORDER = 4;  // box 0, list 0, box 1, list 1

// Returns 0 to 3 in the order of FOCUS_ORDER, or -1 when none of the four has the focus, as when
// the button bar has it.
int32_t focused_widget() {
    for (int32_t side = 0; side < 2; ++side) {
        if (listbox_get(BOX[side]) && listbox_get(BOX[side])->hover) return side * 2;
        if (flufflis_list(LIST[side]) && flufflis_list(LIST[side])->hot) return side * 2 + 1;
    }
    return -1;
}

// Gives the focus to one widget after clearing the rest, and returns a point inside it through x
// and y, so that the pointer ends up on the widget that has the focus.
void focus_widget(int32_t w, int32_t* x, int32_t* y) {
    ui_clear_hot_widgets();
    const int32_t side = w / 2;
    if (w % 2 == 0) {
        listbox_set_hover(BOX[side], 1);
        const ListBox* b = listbox_get(BOX[side]);
        *x = b->list.box_x + 1;
        *y = b->list.box_y + 1;
    } else {
        flufflis_set_hot(LIST[side], 1);
        // The point lies on the selected row: with top 3 and selection 5 it is two line heights
        // below the list's first row.
        const TextList* l = flufflis_list(LIST[side]);
        *x = l->x + 1;
        *y = l->y + (l->selection - l->top) * pcfluff_line_height() + 1;
    }
}

// Runs before the widgets' own key handling. Returning 0 passes the key on to them, which is what
// an open panel or an open box needs; 1 marks it as taken.
int16_t trade_keys(uint32_t edge, int32_t* x, int32_t* y) {
    if (panel_depth > 0 || listbox_find_open() >= 0) return 0;
    const int32_t w = focused_widget();
    if (w < 0) return 0;
    if (edge & 0x08) {
        focus_widget((w + 1) % FOCUS_ORDER, x, y);
        return 1;
    }
    if (edge & 0x04) {
        // Adding FOCUS_ORDER - 1 steps back without going negative: from 0 it gives 3, the lower
        // list.
        focus_widget((w + FOCUS_ORDER - 1) % FOCUS_ORDER, x, y);
        return 1;
    }
    // Limited to the boxes, because a focused list needs Down to move among its own rows.
    if (w % 2 == 0 && (edge & 0x02)) {
        focus_widget(w + 1, x, y);
        return 1;
    }
    if (w % 2 == 0 && (edge & UI_CANCEL)) {
        ui_clear_hot_widgets();
        ui_set_buttons_active(1, 0);
        return 1;
    }
    return 0;
}

// The other widgets are cleared first, since ui_key_widgets asks a hot list before the bar and the
// list would go on taking the keys.
void bar_takes_focus() {
    ui_clear_hot_widgets();
    ui_set_buttons_active(1, 0);
}

// The items inside the list boxes are freed here one by one, because ui_free_layer_lists reaches
// only the layer's text lists.
void free_screen_lists() {
    for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
        flufflis_free_items(&screen_layer.list_boxes[i].list);
    screen_layer.list_box_count = 0;
    ui_free_layer_lists(&screen_layer);
}

void leave_screen() {
    free_helmets();
    free_screen_lists();
    statdb_free_team(&trade_side_record[1]);
    trade_side_record[0] = nullptr;
    ui_set_key_hook(nullptr);
}

}  // namespace

// --- the chooser and the helmets ---------------------------------------------------------------

int32_t tradelog_chooser_teams(int16_t* out, int32_t capacity) {
    // Row i of the pop-up is entry i of out, which is how tradelog_choose_team turns a chosen row
    // back into a team id.
    int32_t n = 0;
    for (int32_t s = 0; s < league_live_slots() && n < capacity; ++s) {
        const int32_t team = league_slots[s].team;
        if (s == league_selected_slot || !league_is_real_team(team)) continue;
        out[n++] = int16_t(team);
    }
    return n;
}

int32_t tradelog_choose_team(int32_t panel_picture) {
    int16_t teams[LEAGUE_SLOT_COUNT];
    const int32_t n = tradelog_chooser_teams(teams, LEAGUE_SLOT_COUNT);
    const int32_t depth = panel_depth;
    ui_open_panel(panel_picture, 100, 100, 180, 300, -1);
    // An unchanged depth means that no panel was opened, so there is nothing to wait for or close.
    if (panel_depth <= depth) return -1;
    const int32_t list = flufflis_create(20, 30, 140, 200, 20, 30, 140, 200);
    for (int32_t i = 0; i < n; ++i) flufflis_add_item(list, nickname_of(teams[i]));
    flufflis_select_row(list, 0);
    flufflis_set_hot(list, 1);
    ui_set_buttons_active(0, 1);
    int32_t result = -1;
    ScreenEvent e{};
    // Runs its own event loop on top of the caller's. The choice is kept in result while the panel
    // slides away and is returned at EV_CLOSED. A quit can end the loop with the panel still open,
    // so the depth is restored afterwards.
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_LIST_CHOSEN) {
            if (e.index >= 0 && e.index < n) result = teams[e.index];
            ui_begin_close_panel();
        } else if (code == EV_CANCEL_LAST || code == EV_LIST_CANCEL) {
            result = -1;
            ui_begin_close_panel();
        } else if (code == EV_CLOSED) {
            ui_close_panel();
            return result;
        }
    }
    while (panel_depth > depth) ui_close_panel();
    return result;
}

bool tradelog_small_helmet_name(int32_t team, char* out, size_t size) {
    if (!out || size == 0) return false;
    out[0] = 0;
    if (!league_is_real_team(team)) return false;
    if (team < 8) {
        std::snprintf(out, size, "front\\helm\\helmet\\sma\\1932\\GENEHMXS.pcx");
        return true;
    }
    // Ids 8 to 20 use the 1950 folder, 21 to 46 the 1968 one and later ids the 1997 one; id 30,
    // for example, reads from 1968.
    const char* era = team <= 20 ? "1950" : team <= 46 ? "1968" : "1997";
    char code[5];
    team_catalog_art_code(team, code);
    std::snprintf(out, size, "front\\helm\\helmet\\sma\\%s\\%shmxs.pcx", era, code);
    return true;
}

int32_t tradelog_load_small_helmet(int32_t team) {
    char name[64];
    if (!tradelog_small_helmet_name(team, name, sizeof name)) return -1;
    return pcfluff_load_picture(name, PK_PLAIN);
}

// --- the trade rules ----------------------------------------------------------------------------

int32_t tradelog_team_value(TeamRecord* team) {
    if (!team) return 0;
    int32_t needs[POSITION_COUNT] = {};
    statsort_position_strengths(team, needs);
    int64_t sum = 0;
    for (int32_t n : needs) sum += n;
    // Multiplying before dividing keeps a finer scale: with 17 positions a sum of 345 gives 3450 /
    // 17 = 202, where dividing first would give 200.
    return int32_t(sum * 10 / POSITION_COUNT);
}

int32_t tradelog_check_rosters(const TradeOffer* offers) {
    const int32_t w0 = offer_weight(offers[0]), w1 = offer_weight(offers[1]);
    const int32_t n0 = player_count(trade_side_record[0]), n1 = player_count(trade_side_record[1]);
    // The new size is the present one less what leaves plus what arrives, and it must stay below
    // TEAM_SLOTS: exactly reaching it is refused too. Side 0 is reported when both would be too
    // big.
    if (n0 - w0 + w1 >= TEAM_SLOTS) return 0;
    if (n1 - w1 + w0 >= TEAM_SLOTS) return 1;
    return -1;
}

// The roster is tested before the empty offer, so a one-sided offer that also overfills a team
// reports the roster.
int32_t tradelog_offer_problem(const TradeOffer* offers, char* message, size_t size) {
    if (message && size) message[0] = 0;
    const int32_t side = tradelog_check_rosters(offers);
    if (side >= 0) {
        if (message)
            std::snprintf(message, size, "%s roster is too big for this trade", nickname_of(trade_side_team[side]));
        return 1;
    }
    if (offers[0].count == 0 || offers[1].count == 0) {
        if (message) std::snprintf(message, size, "Each side needs to offer\nat least one player.");
        return 2;
    }
    return 0;
}

int32_t tradelog_refusing_side(const TradeOffer* offers, char* message, size_t size) {
    if (message && size) message[0] = 0;
    int32_t refusing = -1;
    // Compares head counts, not the players' worth. A computer team giving three for two refuses,
    // and three for three passes. The comparison is strict, so it cannot hold for both sides at
    // once.
    for (int32_t side = 0; side < 2; ++side)
        if (computer_team(trade_side_team[side]) && offers[1 - side].count < offers[side].count) refusing = side;
    if (refusing >= 0 && message)
        std::snprintf(message, size, "%s reject this trade.", nickname_of(trade_side_team[refusing]));
    return refusing;
}

int32_t tradelog_check_offer(const TradeOffer* offers) {
    char message[96];
    if (tradelog_offer_problem(offers, message, sizeof message) == 0) return 1;
    flufflog_message_box(MESSAGE_PICTURE, message, 0);
    return 0;
}

int32_t tradelog_confirm_trade(const TradeOffer* offers) {
    if (!tradelog_check_offer(offers)) return 0;
    char message[96];
    if (tradelog_refusing_side(offers, message, sizeof message) >= 0) {
        flufflog_message_box(MESSAGE_PICTURE, message, 0);
        return 0;
    }
    // Asked after the rules and the refusal have passed. An answer other than 0 leaves both teams
    // as they are.
    if (flufflog_message_box(MESSAGE_PICTURE, "Is this trade acceptable?", 1) != 0) return 0;
    tradelog_commit_trade(offers);
    return 1;
}

// Afterwards the offers' players belong to the other teams, so the offers must not be used again.
// The screen goes straight to leaving, and its leaving flag stops the marks and names.
void tradelog_commit_trade(const TradeOffer* offers) {
    if (!trade_side_record[0] || !trade_side_record[1]) return;
    apply_offers(offers, trade_side_record);
    statdb_write_team(trade_side_record[0]);
    statdb_write_team(trade_side_record[1]);
}

int32_t tradelog_update_meter(const TradeOffer* offers) {
    if (!trade_side_record[0] || !trade_side_record[1]) return 3;
    const int32_t b0 = tradelog_team_value(trade_side_record[0]);
    const int32_t b1 = tradelog_team_value(trade_side_record[1]);
    int32_t a0 = b0, a1 = b1;
    // When the roster check or an allocation fails, the after values stay equal to the before
    // values and the meter rests at 3.
    if (tradelog_check_rosters(offers) == -1) {
        TeamRecord* copies[2] = {static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord))),
                                 static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)))};
        if (copies[0] && copies[1]) {
            // The trial trade runs on byte copies, so the live rosters stay untouched until the
            // commit. This relies on TeamRecord owning nothing through pointers.
            std::memcpy(copies[0], trade_side_record[0], sizeof(TeamRecord));
            std::memcpy(copies[1], trade_side_record[1], sizeof(TeamRecord));
            apply_offers(offers, copies);
            a0 = tradelog_team_value(copies[0]);
            a1 = tradelog_team_value(copies[1]);
        }
        for (TeamRecord* c : copies)
            if (c) GM_FREE(c);
    }
    // Each side's change counts in steps of 4, cut toward zero. If side 0 goes from 200 to 212 and
    // side 1 from 200 to 195, d0 is 3 and d1 is -1, so 3 - 1 - 3 = -1 is held at 0.
    const int32_t d0 = (a0 - b0) / 4, d1 = (a1 - b1) / 4;
    int32_t index = 3 + d1 - d0;
    return index < 0 ? 0 : index > 6 ? 6 : index;
}

int32_t tradelog_set_side_one(TradeOffer* offers, int32_t team) {
    if (!read_side_one(team)) return 0;
    // Side 0's offer stands; side 1's was made of the other team's players.
    offers[1].count = 0;
    return 1;
}

int32_t tradelog_toggle_offer(TradeOffer* offer, int32_t group, PlayerRecord* player) {
    if (!offer || !player) return 0;
    // One player enters an offer once: activating him again, under any group, takes him out.
    for (int32_t i = 0; i < offer->count && i < TRADE_OFFER_ENTRIES; ++i) {
        if (offer->entry[i].player != player) continue;
        // Closes the gap, so entries 0 to count - 1 stay filled and in the order of picking:
        // taking A out of A, B, C leaves B, C.
        for (int32_t k = i; k + 1 < offer->count; ++k) offer->entry[k] = offer->entry[k + 1];
        --offer->count;
        return 1;
    }
    // Tested only when adding, so a full offer can still be reduced.
    if (offer->count >= TRADE_OFFER_MAX) return 0;
    offer->entry[offer->count++] = {0, uint16_t(group), player};
    return 1;
}

// --- the screen ----------------------------------------------------------------------------------

int16_t tradelog_trade_screen(ScreenRecord*) {
    g_trade = TradeScreen{};
    // 0 is a valid picture slot, so the zeroed state would make load_helmets free a picture that
    // is not a helmet.
    g_trade.helmets[0] = g_trade.helmets[1] = -1;
    trade_meter_index = 3;
    art_reload_mark = 0;
    ui_enter_screen();
    pcfluff_set_font(0, 1);

    const int32_t slot =
        league_selected_slot >= 0 && league_selected_slot < league_live_slots() ? league_selected_slot : 0;
    trade_side_team[0] = int16_t(league_slots[slot].team);
    // Read only if no selected record is loaded yet. It stays loaded when this screen ends.
    if (!selected_team_record) statdb_alloc_read_team(&selected_team_record, trade_side_team[0]);
    trade_side_record[0] = selected_team_record;
    // Cleared first, because read_side_one frees what this entry holds.
    trade_side_record[1] = nullptr;
    const int32_t other = slot == 0 ? 1 : 0;
    // If the file cannot be read, the id still gives a nickname and helmet, while the null record
    // keeps the meter at 3 and makes a commit do nothing.
    if (!read_side_one(league_slots[other].team)) trade_side_team[1] = int16_t(league_slots[other].team);

    for (int32_t side = 0; side < 2; ++side) {
        const int32_t y = side == 0 ? 52 : 274;
        // The box's highlight rims the closed box, which is drawn just inside it.
        listbox_create(GROUP_BOX_PICTURE, 55, y + 2, 166, 0, 52, y, 172, 18, 0);
        listbox_set_font(BOX[side], 0, 1);
        for (const char* name : GROUP_NAMES) listbox_add_item(BOX[side], name);
    }
    for (int32_t side = 0; side < 2; ++side) {
        flufflis_create(20, LIST_Y[side], 598, LIST_H[side], 20, LIST_Y[side], 598, LIST_H[side]);
        flufflis_set_font(LIST[side], 0, 1);
        flufflis_set_indent(LIST[side], 14);  // room for the offer's marks
        fill_side(side);
    }
    enable_widgets(0);
    g_trade.slides[0] = {-580, 48, 14, 48};
    g_trade.slides[1] = {234, -98, 234, 2};
    // Both must be set after ui_enter_screen, which clears the frame callback and the layer's
    // hooks.
    ui_set_frame_callback(trade_frame);
    ui_set_key_hook(trade_keys);
    load_helmets();

    ScreenEvent e{};
    while (!menu_quit_flag) {
        // Noted before the frame, because its input handling can close the box or move the focus,
        // and the event carries a row but not which list it came from.
        const int32_t open_box = listbox_find_open();
        const int32_t hot_list = flufflis_find_hot();
        const uint16_t code = ui_screen_frame(&e);
        if (!g_trade.ready && g_trade.slides[0].x == g_trade.slides[0].to_x) {
            g_trade.ready = true;
            enable_widgets(1);
        }
        switch (code) {
            case EV_CHOSEN:
                if (e.index == CHOOSE_BUTTON) {
                    const int32_t team = tradelog_choose_team(CHOOSER_PICTURE);
                    // Rows, meter and helmets all depend on the new record.
                    if (team >= 0 && tradelog_set_side_one(g_trade.offers, team)) {
                        fill_side(0);
                        fill_side(1);
                        trade_meter_index = int16_t(tradelog_update_meter(g_trade.offers));
                        load_helmets();
                    }
                    // The press left the button moving to its pressed frame; this brings it back,
                    // since the screen stays open.
                    ui_highlight_button(CHOOSE_BUTTON);
                } else if (e.index == CONFIRM_BUTTON) {
                    if (tradelog_confirm_trade(g_trade.offers)) {
                        // ui_choose_button queues Back's EV_CHOSEN without sending EV_LEAVING
                        // first, so the slide-out is started here by hand.
                        g_trade.leaving = true;
                        g_trade.slides[0].to_x = 660;
                        g_trade.slides[1].to_y = -120;
                        enable_widgets(0);
                        ui_choose_button(BACK_BUTTON);
                    } else {
                        ui_highlight_button(CONFIRM_BUTTON);
                    }
                } else if (e.index == BACK_BUTTON) {
                    leave_screen();
                    return BACK_BUTTON;
                }
                break;
            // Sent at the press of a button that leaves the screen. That button's EV_CHOSEN
            // follows after a delay, which gives the pictures time to slide out.
            case EV_LEAVING:
                g_trade.leaving = true;
                g_trade.slides[0].to_x = 660;
                g_trade.slides[1].to_y = -120;
                enable_widgets(0);
                ui_clear_hot_widgets();
                break;
            case EV_BOX_CHOSEN:
                if (open_box >= 0) {
                    const int32_t side = open_box == BOX[0] ? 0 : 1;
                    listbox_open(open_box, 0);
                    g_trade.groups[side] = listbox_get_selection(open_box);
                    fill_side(0);
                    fill_side(1);
                    int32_t px = 0, py = 0;
                    // The focus moves on to the side's list. The pointer position is dropped here;
                    // only the key hook passes it on.
                    focus_widget(side * 2 + 1, &px, &py);
                }
                break;
            case EV_BOX_CANCEL:
                if (open_box >= 0) {
                    int32_t px = 0, py = 0;
                    listbox_open(open_box, 0);
                    focus_widget(open_box == BOX[0] ? 0 : 2, &px, &py);
                }
                break;
            case EV_LIST_CHOSEN:
                if (hot_list >= 0 && hot_list < 2 && e.index >= 0 && e.index < g_trade.counts[hot_list]) {
                    if (tradelog_toggle_offer(&g_trade.offers[hot_list], g_trade.groups[hot_list],
                                              g_trade.players[hot_list][e.index]))
                        trade_meter_index = int16_t(tradelog_update_meter(g_trade.offers));
                    else
                        flufflog_message_box(MESSAGE_PICTURE, "Only six players can be\ntraded at once.", 0);
                }
                break;
            case EV_LIST_CANCEL: bar_takes_focus(); break;
            default:
                // Up from the active bar enters the lower list. The bar becomes inactive but keeps
                // its button's look.
                if ((code == EV_NONE || code == EV_BAR_DIRECTION) && g_trade.ready && !g_trade.leaving &&
                    screen_layer.buttons.active && (e.bits & 0x01) && hot_list < 0 && open_box < 0) {
                    ui_set_buttons_active(0, 1);
                    flufflis_set_hot(LIST[1], 1);
                }
                break;
        }
    }
    leave_screen();
    return BACK_BUTTON;
}
