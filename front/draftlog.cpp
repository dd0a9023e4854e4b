// The Draft screen and the draft's rules: retirement, the order, the pool, the computer's picks,
// and the end of the draft that writes the teams and hands the rest of the pool to free agency.
#include "front/draftlog.h"
#include "front/tradelog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "front/cheat.h"
#include "front/contseas.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/standings.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/aging.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/heap.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

// Runs the off-season draft as a single frame loop in draftlog_draft_screen. Entry loads and
// orders the teams, retires players and makes the pool; after that, draft_round and
// draft_pick_index decide whether a frame waits for the bar, takes a user's pick or advances
// draftlog_computer_turn. Picks change the loaded teams and pool records in memory, and a pool
// player's team field tells whether he is still available. draftlog_finish_draft writes the result
// once all rounds are over, while quitting earlier frees everything unsaved.
uint16_t draft_order[LEAGUE_SLOT_COUNT];
// Indexed by league slot, not by pick. 0 lets the owner pick, 1 gives his picks to the computer
// until the round ends, and 2 until the draft ends. Slots without an owner are computer-driven
// whatever the mode.
int16_t draft_auto_mode[LEAGUE_SLOT_COUNT];
// -2 before the first round, -1 between rounds and after the last one, otherwise an index into
// draft_order.
int16_t draft_pick_index = -2;
// Counts completed rounds from 0, so DRAFT_ROUNDS means that the draft is over; the display adds
// 1.
int16_t draft_round = 0;
int16_t draft_group = 0;
// Owns both the pointer array and each record in it; free_pool releases them together. The
// screen's shown array points into these records.
PlayerRecord** draft_pool = nullptr;
int32_t draft_pool_count = 0;
int16_t draft_turn_state = DRAFT_TURN_PICK;
int32_t draft_turn_timer = 0;
PlayerRecord* draft_turn_player = nullptr;
// Keeps the drafting team's id while the picked player is shown as still in the pool;
// draftlog_computer_turn puts it back after the first pause.
int32_t draft_turn_team = -1;

namespace {

// The positions of each group, in list order (QB HB FB TE WR C OG OT DT CB S DE LB P K PR KR).
struct GroupInfo {
    const char* name;
    // Selects which of a player's per-unit position entries is read for this group. Unused places
    // in positions hold -1.
    int32_t unit;
    int32_t positions[3];
};
constexpr GroupInfo GROUPS[DRAFT_GROUPS] = {
    {"Quarterbacks", UNIT_OFFENCE, {POS_QB, -1, -1}},       {"Runningbacks", UNIT_OFFENCE, {POS_HB, POS_FB, -1}},
    {"Receivers", UNIT_OFFENCE, {POS_WR, POS_TE, -1}},      {"Offensive Line", UNIT_OFFENCE, {POS_C, POS_OG, POS_OT}},
    {"Defensive Line", UNIT_DEFENCE, {POS_DE, POS_DT, -1}}, {"Defensive Backs", UNIT_DEFENCE, {POS_S, POS_CB, -1}},
    {"Linebackers", UNIT_DEFENCE, {POS_LB, -1, -1}},        {"Kickers", UNIT_SPECIAL, {POS_K, POS_P, -1}},
    {"Kick Returners", UNIT_SPECIAL, {POS_KR, POS_PR, -1}},
};

constexpr int32_t LOGO_W = 48, LOGO_H = 46;
// The panel covers 630 pixels at 60 a frame and the title 104 at 10 a frame, so both reach their
// places on the 11th frame.
constexpr int32_t PANEL_X = 10, PANEL_Y = 40, PANEL_START_X = -620;
constexpr int32_t TITLE_X = 220, TITLE_Y = 6, TITLE_START_Y = -98;
constexpr int32_t LIST_X = 57, LIST_Y = 210, LIST_W = 560, LIST_H = 182;
constexpr int32_t BOX_X = 50, BOX_Y = 182;
constexpr int32_t LEAVE_FRAMES = 18;

struct DraftScreen {
    // Counts the teams that could be read, which may be fewer than the live slots. It bounds
    // draft_order and the logo arrays, which are all indexed by pick order.
    int16_t team_count = 0;
    int32_t panel_x = PANEL_START_X;
    int32_t title_y = TITLE_START_Y;
    bool slid_in = false;
    bool leaving = false;
    bool computer_driven = false;
    bool lost_pick = false;  // the current computer turn found the roster full
    int32_t helmets[LEAGUE_SLOT_COUNT] = {};
    int32_t logo_x[LEAGUE_SLOT_COUNT] = {};
    int32_t logo_y[LEAGUE_SLOT_COUNT] = {};
    PlayerRecord* shown[DRAFT_LIST_MAX] = {};
    int32_t shown_count = 0;
    int32_t list = -1;
    int32_t box = -1;
};
DraftScreen g_draft;

bool valid_position(int32_t p) { return p >= 0 && p < POSITION_COUNT; }

const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

// Considers just the positions the player holds and skips empty entries. A player who holds none
// gets 0, which draftlog_retire_index has to guard against.
int32_t best_held_rating(const PlayerRecord* p) {
    int32_t best = 0;
    for (const PositionDepth& pd : p->pos)
        if (valid_position(pd.position)) best = std::max(best, statdb_rate_player(p, pd.position));
    return best;
}

// The position a pool player is drafted for: offence, else defence, else special teams.
int32_t pool_position(const PlayerRecord* p) {
    const int32_t o = p->pos[UNIT_OFFENCE].position, d = p->pos[UNIT_DEFENCE].position,
                  s = p->pos[UNIT_SPECIAL].position;
    // The ranges accept an entry only if it belongs to that unit; otherwise the next unit is
    // tried, and -1 means that no entry fits.
    if (o >= 0 && o <= 7) return o;
    if (d >= 8 && d <= 12) return d;
    if (s >= 13 && s <= 16) return s;
    return -1;
}

bool undrafted(const PlayerRecord* p) { return p && p->id != 0 && p->team == DRAFT_POOL_LIST; }

// Gives -1 for the waiting values -2 and -1 and for an index past the last team, so slot >= 0
// means that a pick is in progress.
int32_t slot_of_order(int32_t pick) { return pick >= 0 && pick < g_draft.team_count ? draft_order[pick] : -1; }

bool human_driven(int32_t slot) { return slot >= 0 && draftlog_slot_owned(slot) && draft_auto_mode[slot] == 0; }

// The bar's focus moves to button n; every other button goes back to rest.
void light_button(int32_t n) {
    ButtonList& l = screen_layer.buttons;
    for (int32_t i = 0; i < l.count && i < UI_BAR_BUTTONS; ++i)
        if (i != n) ui_button_set_target(&l.button[i], l.normal_frame);
    l.current = int16_t(n);
    ui_highlight_button(n);
}

// Between rounds button 0 starts the next round. Once all rounds are done it gives way to button
// 3, which leaves the screen. The two buttons that hand picks to the computer are off in both
// cases.
void set_bar_waiting() {
    ui_enable_button(0, draft_round < DRAFT_ROUNDS ? 1 : 0);
    ui_enable_button(1, 0);
    ui_enable_button(2, 0);
    ui_enable_button(3, draft_round >= DRAFT_ROUNDS ? 1 : 0);
    light_button(draft_round >= DRAFT_ROUNDS ? 3 : 0);
}

void set_bar_picking() {
    ui_enable_button(0, 0);
    ui_enable_button(1, 1);
    ui_enable_button(2, 1);
    ui_enable_button(3, 0);
    light_button(1);
}

// One row of the player list: his name, then the columns drawn over the list.
void fill_list() {
    if (g_draft.list < 0) return;
    flufflis_clear(g_draft.list);
    for (int32_t i = 0; i < g_draft.shown_count; ++i) {
        char name[FULL_NAME_MAX];
        statdb_format_list_name(g_draft.shown[i], name);
        flufflis_add_item(g_draft.list, name);
    }
}

void show_group(int32_t group) {
    // A group outside the table falls back to the first one.
    draft_group = int16_t(group < 0 || group >= DRAFT_GROUPS ? 0 : group);
    draftlog_show_group(draft_group, g_draft.shown, &g_draft.shown_count);
    fill_list();
    if (g_draft.box >= 0) listbox_set_selection(g_draft.box, draft_group);
}

// The player rows: position, age and ratings beside each visible name; the drafting team's
// nickname beside each player who has been taken.
void draw_rows() {
    const TextList* l = g_draft.list >= 0 ? flufflis_list(g_draft.list) : nullptr;
    if (!l) return;
    static const char* const HEADS[8] = {"POS", "AGE", "WGT", "SPD", "STR", "AGI", "HND", "RTG"};
    pcfluff_set_font(4, 1);
    for (int32_t c = 0; c < 8; ++c) pcfluff_draw_text(l->x + 230 + 40 * c, l->y - 24, HEADS[c]);
    const int32_t rh = pcfluff_line_height() > 0 ? pcfluff_line_height() : 16;
    // Three limits apply: the rows that fit the window, the players shown and the items in the
    // list. The last two may differ for a moment while the list is being refilled.
    for (int32_t r = 0; r < l->rows && l->top + r < g_draft.shown_count && l->top + r < l->count; ++r) {
        const int32_t row = l->top + r;
        const PlayerRecord* p = g_draft.shown[row];
        const int32_t y = l->y + 2 + r * rh;
        const int32_t pos = draftlog_position_for_group(p, draft_group);
        char cells[8][8];
        std::snprintf(cells[0], sizeof cells[0], "%s", valid_position(pos) ? position_names[pos] : "");
        std::snprintf(cells[1], sizeof cells[1], "%d", p->age);
        std::snprintf(cells[2], sizeof cells[2], "%d", p->weight);
        std::snprintf(cells[3], sizeof cells[3], "%d", p->attr[ATT_SPD]);
        std::snprintf(cells[4], sizeof cells[4], "%d", p->attr[ATT_STR]);
        std::snprintf(cells[5], sizeof cells[5], "%d", p->attr[ATT_AGI]);
        std::snprintf(cells[6], sizeof cells[6], "%d", p->attr[ATT_HND]);
        std::snprintf(cells[7], sizeof cells[7], "%d", valid_position(pos) ? statdb_rate_player(p, pos) : 0);
        pcfluff_set_font(4, row == l->selection && (l->hot || g_draft.computer_driven) ? 3 : 1);
        for (int32_t c = 0; c < 8; ++c) pcfluff_draw_text(l->x + 230 + 40 * c, y, cells[c]);
        if (p->team != DRAFT_POOL_LIST) {
            // The zeroed fifth byte ends the text, since strncpy adds no terminator when the
            // nickname has four letters or more.
            char mark[5] = {};
            std::strncpy(mark, nickname(p->team), 4);
            pcfluff_set_font(4, 3);
            pcfluff_draw_text(20, LIST_Y + 2 + r * rh, mark);
        }
    }
}

void draw_initials() {
    pcfluff_set_font(4, 1);
    for (int32_t i = 0; i < g_draft.team_count; ++i) {
        const int32_t slot = draft_order[i];
        if (!draftlog_slot_owned(slot)) continue;
        char initials[4];
        draftlog_initials(league_slots[slot].owner_name, initials);
        pcfluff_draw_text(g_draft.logo_x[i] + 3, g_draft.logo_y[i] + 40, initials);
    }
}

void draw_status() {
    pcfluff_set_font(3, 1);
    if (draft_round < DRAFT_ROUNDS && draft_round >= 0)
        pcfluff_draw_picture(124, 49, DRAFT_DIGITS_SLOT, draft_round + 1, 10);
    if (draft_pick_index >= 0 && draft_pick_index < g_draft.team_count) {
        const int32_t slot = draft_order[draft_pick_index];
        char number[16];
        std::snprintf(number, sizeof number, "%d -", draft_pick_index + 1);
        // From the tenth pick on (index 9, drawn as 10) the number has two digits and starts 8
        // pixels further left.
        pcfluff_draw_text(460 - (draft_pick_index >= 9 ? 8 : 0), 54, number);
        pcfluff_draw_text(490, 54, nickname(league_slots[slot].team));
        if (g_draft.lost_pick && g_draft.computer_driven) {
            pcfluff_set_font(4, 3);
            pcfluff_draw_text(490, 72, "NO PICK: ROSTER FULL");
        }
        const TeamCatalogEntry* e = league_catalog_entry(league_slots[slot].team);
        const int32_t era = e ? e->era : 3;
        // The glow pictures come in pairs for three eras, computer first and then human. An era 1
        // team with a user picking gets 2 * 1 + 1 = 3 past the first slot; era 3, also used when
        // the catalogue has no entry, gives 4 or 5.
        const int32_t glow = DRAFT_GLOW_SLOT + 2 * (era <= 0 ? 0 : era == 1 ? 1 : 2) + (human_driven(slot) ? 1 : 0);
        // The glow starts 3 pixels up and left of the logo, and the helmet is drawn again on top
        // of it, so the glow shows as a frame.
        pcfluff_draw_picture(g_draft.logo_x[draft_pick_index] - 3, g_draft.logo_y[draft_pick_index] - 3, glow, 0, 1);
        if (g_draft.helmets[draft_pick_index] >= 0)
            pcfluff_draw_picture(g_draft.logo_x[draft_pick_index], g_draft.logo_y[draft_pick_index],
                                 g_draft.helmets[draft_pick_index], 0, 1);
    } else if (draft_round >= DRAFT_ROUNDS) {
        pcfluff_draw_text(490, 54, "DRAFT COMPLETED");
    } else if (draft_pick_index == -1) {
        pcfluff_draw_text(450, 54, "READY FOR NEXT ROUND");
    } else {
        pcfluff_draw_text(490, 54, "READY FOR DRAFT");
    }
}

void draft_frame(int32_t k, int32_t phase) {
    if (k != 0) return;
    if (phase == 1) {
        if (g_draft.leaving) {
            g_draft.panel_x -= 60;
            g_draft.title_y -= 12;
        } else {
            // Clamping makes the panel stop exactly at its place, which the screen loop checks for
            // equality before it shows the widgets. On the way out there is no limit.
            g_draft.panel_x = std::min(PANEL_X, g_draft.panel_x + 60);
            g_draft.title_y = std::min(TITLE_Y, g_draft.title_y + 10);
        }
        pcfluff_draw_picture(g_draft.panel_x, PANEL_Y, DRAFT_PANEL_SLOT, 0, 1);
        pcfluff_draw_picture(TITLE_X, g_draft.title_y, DRAFT_TITLE_SLOT, 0, 1);
        return;
    }
    if (!g_draft.slid_in || g_draft.leaving) return;
    if (phase == 6) {
        draw_status();
        draw_initials();
    }
    if (phase == 7) draw_rows();
}

// While a computer-driven team picks, the keys do nothing.
int16_t draft_input(int32_t* x, int32_t* y, uint32_t* bits) {
    pcfluff_read_input(x, y, bits);
    if (g_draft.computer_driven) *bits = 0;
    return 1;
}

void place_logo_buttons() {
    const int32_t n = g_draft.team_count;
    // The logos fill two rows, the first taking the extra one when the count is odd. With 28 teams
    // a row holds 14 and the step is 610 / 15 = 40, so team 15 starts the second row at x 26. Odd
    // columns sit 4 pixels lower.
    const int32_t row_size = (n + 1) / 2;
    const int32_t step = row_size > 0 ? 610 / (row_size + 1) : 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t row = row_size > 0 ? i / row_size : 0;
        const int32_t col = row_size > 0 ? i % row_size : 0;
        g_draft.logo_x[i] = 26 + step * col;
        g_draft.logo_y[i] = (row == 0 ? 78 : 134) + (col % 2 == 1 ? 4 : 0);
        const int32_t slot = draft_order[i];
        g_draft.helmets[i] = tradelog_load_small_helmet(league_slots[slot].team);
        imgbutton_create(g_draft.helmets[i], -1, g_draft.logo_x[i], g_draft.logo_y[i], LOGO_W, LOGO_H,
                         g_draft.logo_x[i], g_draft.logo_y[i], LOGO_W, LOGO_H);
    }
    // One helmet's colours are merged for the whole screen, taken from the first helmet that
    // loaded.
    for (int32_t i = 0; i < n; ++i) {
        if (g_draft.helmets[i] < 0) continue;
        pcfluff_merge_palette(g_draft.helmets[i], 1, 1, 95);
        break;
    }
}

// Can be called again after a release, since a null pool returns at once. Pointers in
// g_draft.shown are invalid afterwards, so the list must not be drawn any more.
void free_pool() {
    if (!draft_pool) return;
    for (int32_t i = 0; i < draft_pool_count; ++i) GM_FREE(draft_pool[i]);
    GM_FREE(draft_pool);
    draft_pool = nullptr;
    draft_pool_count = 0;
}

void free_widgets() {
    for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
        flufflis_free_items(&screen_layer.list_boxes[i].list);
    screen_layer.list_box_count = 0;
    ui_free_layer_lists(&screen_layer);
    // The hook must go with the screen; left in place, draft_input would go on filtering keys by
    // this screen's state.
    ui_set_input_hook(nullptr);
}

bool make_pool(int32_t teams) {
    // Enough for one player per pick in all rounds, plus a fixed surplus that keeps a choice open
    // in the last round.
    const int32_t n = DRAFT_ROUNDS * teams + DRAFT_EXTRA_PLAYERS;
    constexpr uint32_t POINTER_BYTES = sizeof(void*);
    draft_pool = static_cast<PlayerRecord**>(GM_ALLOC(POINTER_BYTES * uint32_t(n)));
    if (!draft_pool) return false;
    for (int32_t i = 0; i < n; ++i) {
        draft_pool[i] = static_cast<PlayerRecord*>(GM_ALLOC(sizeof(PlayerRecord)));
        if (!draft_pool[i]) {
            // The count is set to the records allocated so far, so free_pool releases exactly
            // those.
            draft_pool_count = i;
            free_pool();
            return false;
        }
        std::memset(draft_pool[i], 0, sizeof(PlayerRecord));
    }
    draft_pool_count = n;
    statdb_make_draft_pool(draft_pool, n);
    return true;
}

// A human pick of the shown player: added after the last depth of his position for the group.
void human_pick(int32_t row) {
    if (row < 0 || row >= g_draft.shown_count) return;
    PlayerRecord* p = g_draft.shown[row];
    // An empty record or a player already taken is ignored without using up the pick, so the user
    // can choose again.
    if (!undrafted(p)) return;
    TeamRecord* team = draftlog_team_of_slot(slot_of_order(draft_pick_index));
    // The team field changes only if the roster accepted him. If it refuses, the player stays in
    // the pool, but the turn still passes to the next team below.
    if (team && statdb_add_player(team, p, draftlog_position_for_group(p, draft_group), -2))
        p->team = int32_t(team->id);
    ++draft_pick_index;
}

}  // namespace

// --- the rules ----------------------------------------------------------------------------------

int32_t draftlog_group_of_position(int32_t position) {
    for (int32_t g = 0; g < DRAFT_GROUPS; ++g)
        for (int32_t p : GROUPS[g].positions)
            if (p >= 0 && p == position) return g;
    return -1;
}

// Returns the player's entry in the group's unit without checking that it belongs to the group:
// asked about Receivers, a quarterback gives POS_QB. draftlog_show_group does that check itself.
int32_t draftlog_position_for_group(const PlayerRecord* p, int32_t group) {
    if (!p || p->id == 0 || group < 0 || group >= DRAFT_GROUPS) return -1;
    return p->pos[GROUPS[group].unit].position;
}

// Age in percent of the best held rating, rounded down, so it rises with age and falls with skill.
// Age 34 with rating 85 gives 40; age 38 with rating 60 gives 63. A rating of 0 is divided as 1,
// which makes the index 3400 at age 34.
int32_t draftlog_retire_index(const PlayerRecord* p) {
    if (!p) return 0;
    const int32_t best = best_held_rating(p);
    return p->age * 100 / (best == 0 ? 1 : best);
}

void draftlog_retire_players(int32_t list_size, int32_t threshold, TeamRecord* const* teams, int32_t count) {
    if (!teams) return;
    const int32_t n = std::clamp(list_size, 0, TEAM_SLOTS);
    for (int32_t t = 0; t < count; ++t) {
        TeamRecord* team = teams[t];
        if (!team) continue;
        for (int32_t i = 0; i < n; ++i) {
            PlayerRecord& p = team->slot[i];
            // Empty slots are skipped, and an index equal to the threshold still lets the player
            // stay.
            if (p.id == 0 || draftlog_retire_index(&p) <= threshold) continue;
            // Leaves the league: no copy is kept anywhere. A player whose team field names
            // another team is taken out of this one all the same.
            p.team = int32_t(team->id);
            statdb_remove_player(&p, team, nullptr);
        }
    }
}

TeamRecord* draftlog_team_of_slot(int32_t slot) {
    if (slot < 0 || slot >= LEAGUE_SLOT_COUNT) return nullptr;
    const int32_t id = league_slots[slot].team;
    // Searches by team id because draft_teams leaves out placeholders and teams that couldn't be
    // read, so its index doesn't match the slot number. A slot without a loaded team gives null.
    for (int32_t i = 0; i < draft_team_count && i < LEAGUE_SLOT_COUNT; ++i)
        if (draft_teams[i] && int32_t(draft_teams[i]->id) == id) return draft_teams[i];
    return nullptr;
}

void draftlog_free_teams() {
    for (TeamRecord*& t : draft_teams) statdb_free_team(&t);
    draft_team_count = 0;
}

void draftlog_build_order(uint16_t* order, int16_t* count) {
    // This rearranges slots, so it has to run before slot numbers are collected. The teams of an
    // earlier draft are released before their array is filled again.
    season_move_placeholders_last();
    draftlog_free_teams();
    const int32_t live = league_live_slots();
    int32_t n = 0;
    uint16_t slots[LEAGUE_SLOT_COUNT];
    for (int32_t s = 0; s < live && s < LEAGUE_SLOT_COUNT; ++s) {
        if (!league_is_real_team(league_slots[s].team)) continue;
        TeamRecord* t = nullptr;
        // A team that can't be read is left out of the draft and the count.
        if (!statdb_alloc_read_team(&t, league_slots[s].team) || !t) continue;
        draft_teams[n] = t;
        slots[n] = uint16_t(s);
        ++n;
    }
    draft_team_count = int16_t(n);
    // Fewest wins first, equal wins in slot order; a team with more wins than the regular weeks
    // (the champion, whose tally counts his play-off wins) still gets his turn, last.
    std::stable_sort(slots, slots + n,
                     [](uint16_t a, uint16_t b) { return league_slots[a].wins < league_slots[b].wins; });
    if (order) std::copy(slots, slots + n, order);
    if (count) *count = int16_t(n);
}

// Weighs the pool against the team's needs in two passes: first with the positions players already
// hold, then, if nobody scores above 0, with any position. Returns 0 and leaves the outputs at
// null and -1 if nobody is available or the roster refuses the player.
int32_t draftlog_computer_pick(TeamRecord* team, PlayerRecord** out_player, int32_t* out_position, int32_t* out_spare) {
    if (out_player) *out_player = nullptr;
    if (out_position) *out_position = -1;
    if (out_spare) *out_spare = -1;
    if (!team || !draft_pool) return 0;
    int32_t needs[POSITION_COUNT] = {};
    statsort_position_strengths(team, needs);

    PlayerRecord* chosen = nullptr;
    int32_t position = -1;
    int64_t best = 0;
    for (int32_t i = 0; i < draft_pool_count; ++i) {
        PlayerRecord* p = draft_pool[i];
        if (!undrafted(p)) continue;
        const int32_t pos = pool_position(p);
        if (!valid_position(pos)) continue;
        // Need times overall quality, so a lesser player can win at a needed position: 60 * 70 =
        // 4200 beats 40 * 80 = 3200. Equal scores keep the player found first.
        const int64_t score = int64_t(needs[pos]) * p->overall;
        if (score > best) best = score, chosen = p, position = pos;
    }
    bool set_position = false;
    if (!chosen) {
        int64_t best_value = 0;
        for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
            PlayerRecord* top = nullptr;
            int64_t top_value = 0;
            for (int32_t i = 0; i < draft_pool_count; ++i) {
                PlayerRecord* p = draft_pool[i];
                if (!undrafted(p)) continue;
                const int64_t v = int64_t(needs[pos]) * statdb_rate_player(p, pos);
                // The first undrafted player is taken even at value 0, so this pass fails only
                // when the pool has nobody left. Among positions of equal value the later one
                // wins, because the test below uses >=.
                if (!top || v > top_value) top = p, top_value = v;
            }
            if (top && (!chosen || top_value >= best_value)) chosen = top, best_value = top_value, position = pos;
        }
        set_position = chosen != nullptr;
    }
    if (!chosen) return 0;
    // statdb_set_position changes the record before the roster has accepted it. The copy lets a
    // refused pick put the pool player back as he was.
    const PlayerRecord kept = *chosen;
    if (set_position) statdb_set_position(chosen, position);
    if (!statdb_add_player(team, chosen, position, -2)) {
        *chosen = kept;
        return 0;
    }
    chosen->team = int32_t(team->id);
    winmain_debug_printf("%s, %s goes to %d\n", chosen->last_name, chosen->first_name, chosen->team);
    if (out_player) *out_player = chosen;
    if (out_position) *out_position = position;
    if (out_spare) *out_spare = set_position ? 1 : 0;
    return 1;
}

// Advances one computer turn a step per frame: pick, pause on the player, pause on the team. The
// same pick number comes back until the second pause ends, then pick + 1. The pause length is read
// on each call, so a change of fast_repeat acts at once.
int16_t draftlog_computer_turn(int16_t pick, uint16_t slot, PlayerRecord** shown, int32_t* count) {
    const int32_t pause = fast_repeat ? DRAFT_PAUSE_FAST : DRAFT_PAUSE;
    switch (draft_turn_state) {
        case DRAFT_TURN_PICK: {
            PlayerRecord* p = nullptr;
            int32_t position = -1, spare = -1;
            TeamRecord* team = draftlog_team_of_slot(slot);
            // A failed pick still goes through both pauses, during which draw_status shows the
            // notice.
            g_draft.lost_pick = !draftlog_computer_pick(team, &p, &position, &spare);
            draft_turn_player = g_draft.lost_pick ? nullptr : p;
            draft_turn_team = p ? p->team : -1;
            if (p) {
                // He is already on the roster, but marking him as a pool player again keeps the
                // team's nickname off his row during the first pause. draft_turn_team brings it
                // back afterwards.
                p->team = DRAFT_POOL_LIST;
                const int32_t group = std::max(0, draftlog_group_of_position(position));
                draft_group = int16_t(group);
                if (shown && count) draftlog_show_group(group, shown, count);
                // The widgets are touched only for the screen's own array; a caller with another
                // array gets just the data.
                if (shown == g_draft.shown) {
                    fill_list();
                    if (g_draft.box >= 0) listbox_set_selection(g_draft.box, group);
                    // Finds the drafted player's row so that the list moves to him. If the list
                    // was cut at DRAFT_LIST_MAX before reaching him, no row is selected.
                    for (int32_t r = 0; count && r < *count; ++r)
                        if (shown[r] == p && g_draft.list >= 0) flufflis_select_row(g_draft.list, r);
                    if (g_draft.list >= 0) flufflis_set_hot(g_draft.list, 1);
                }
            }
            draft_turn_state = DRAFT_TURN_SHOW_PLAYER;
            draft_turn_timer = 0;
            return pick;
        }
        case DRAFT_TURN_SHOW_PLAYER:
            draft_turn_timer += DT;
            if (draft_turn_timer < pause) return pick;
            if (draft_turn_player) draft_turn_player->team = draft_turn_team;
            draft_turn_state = DRAFT_TURN_SHOW_TEAM;
            draft_turn_timer = 0;
            return pick;
        default:
            draft_turn_timer += DT;
            if (draft_turn_timer < pause) return pick;
            ui_clear_hot_widgets();
            draft_turn_state = DRAFT_TURN_PICK;
            draft_turn_timer = 0;
            draft_turn_player = nullptr;
            g_draft.lost_pick = false;
            return int16_t(pick + 1);
    }
}

// Writes the teams with cleared season statistics, then joins the undrafted players to the
// existing free agents. Pool players are recognised by their team field, so both drafted and
// undrafted ones may be passed in.
void draftlog_finish_draft(PlayerRecord** pool, int32_t count) {
    for (int32_t i = 0; i < draft_team_count && i < LEAGUE_SLOT_COUNT; ++i) {
        TeamRecord* t = draft_teams[i];
        if (!t) continue;
        std::memset(&t->season, 0, sizeof t->season);
        for (PlayerRecord& p : t->slot) std::memset(&p.season, 0, sizeof p.season);
        statdb_write_team(t);
    }
    draftlog_free_teams();

    std::vector<PlayerRecord> agents(FREE_AGENT_CAPACITY);
    std::vector<PlayerRecord*> pointers(FREE_AGENT_CAPACITY);
    // The pointers lead into agents, so neither vector may be resized after this. A failed read
    // below counts as an empty list.
    for (int32_t i = 0; i < FREE_AGENT_CAPACITY; ++i) pointers[size_t(i)] = &agents[size_t(i)];
    int32_t held = statdb_read_player_list(FREE_AGENT_LIST, pointers.data(), FREE_AGENT_CAPACITY);
    if (held < 0) held = 0;
    for (int32_t i = 0; pool && i < count; ++i) {
        PlayerRecord* p = pool[i];
        if (!p || p->team != DRAFT_POOL_LIST) continue;
        p->team = FREE_AGENT_LIST;
        // The agents already listed keep their places and new ones fill the rest; once capacity is
        // reached, further players are not added.
        if (held < FREE_AGENT_CAPACITY) agents[size_t(held++)] = *p;
    }
    statdb_write_player_list(pointers.data(), held, FREE_AGENT_LIST);
    // The pool is released here only if it is the module's own; any other array stays with the
    // caller.
    if (pool == draft_pool) free_pool();
}

// Players already drafted stay in the list, so their rows can carry the team's nickname. One
// player can appear in two groups, such as a tight end who also holds a return position. The out
// array needs room for DRAFT_LIST_MAX pointers, and a bad group gives a count of 0.
void draftlog_show_group(int32_t group, PlayerRecord** out, int32_t* count) {
    int32_t n = 0;
    if (group >= 0 && group < DRAFT_GROUPS && out) {
        for (int32_t i = 0; i < draft_pool_count && n < DRAFT_LIST_MAX; ++i) {
            PlayerRecord* p = draft_pool[i];
            const int32_t pos = draftlog_position_for_group(p, group);
            if (pos >= 0 && draftlog_group_of_position(pos) == group) out[n++] = p;
        }
    }
    if (count) *count = n;
}

int32_t draftlog_slot_owned(int32_t slot) {
    return slot >= 0 && slot < LEAGUE_SLOT_COUNT && league_slots[slot].owner_name[0] != 0 ? 1 : 0;
}

// Needs room for three bytes. Takes the first letter and the one after the first blank: "First
// Last" gives "FL", "One Two Three" gives "OT" and a single word gives one letter.
void draftlog_initials(const char* owner, char* out) {
    if (!out) return;
    out[0] = 0;
    if (!owner || !owner[0]) return;
    int32_t n = 0;
    out[n++] = owner[0];
    if (const char* blank = std::strchr(owner, ' '); blank && blank[1]) out[n++] = blank[1];
    out[n] = 0;
}

// --- the screen ---------------------------------------------------------------------------------

int16_t draftlog_draft_screen(ScreenRecord*) {
    cheat_restore_draft_short();
    g_draft = DraftScreen{};
    draft_turn_state = DRAFT_TURN_PICK;
    draft_turn_timer = 0;
    draft_turn_player = nullptr;
    draft_pick_index = -2;
    draft_round = 0;
    draft_group = 0;
    // Comes first because it loads draft_teams, which the retirement works on, and counts the
    // teams, which sets the size of the pool.
    draftlog_build_order(draft_order, &g_draft.team_count);
    ui_enter_screen();
    draftlog_retire_players(TEAM_SLOTS, RETIRE_THRESHOLD, draft_teams, draft_team_count);
    make_pool(g_draft.team_count);
    std::fill(std::begin(draft_auto_mode), std::end(draft_auto_mode), int16_t(0));
    ui_set_input_hook(draft_input);
    ui_set_frame_callback(draft_frame);
    pcfluff_set_font(3, 15);
    g_draft.box = listbox_create(DRAFT_LIST_BOX_SLOT, BOX_X + 30, BOX_Y, 170, 9 * 20, BOX_X, BOX_Y, 170, 22, 0);
    // The rows follow the order of GROUPS, so the box's selection is itself a group number.
    for (const GroupInfo& g : GROUPS) listbox_add_item(g_draft.box, g.name);
    listbox_set_font(g_draft.box, 3, 15);
    pcfluff_set_font(4, 1);
    g_draft.list = flufflis_create(LIST_X, LIST_Y, LIST_W, LIST_H, LIST_X, LIST_Y, LIST_W, LIST_H);
    flufflis_set_show_arrows(g_draft.list, 1);
    show_group(0);
    place_logo_buttons();
    // The widgets are created now but stay hidden until the panel and title have slid in.
    listbox_set_visible(g_draft.box, 0);
    flufflis_set_visible(g_draft.list, 0);
    imgbutton_set_visible(0);
    set_bar_waiting();

    ScreenEvent e{};
    int32_t leave_count = 0;
    for (;;) {
        if (menu_quit_flag) {
            // A draft left unfinished writes nothing: the next run comes back to it.
            free_widgets();
            draftlog_free_teams();
            free_pool();
            return 0;
        }
        // The last team has picked. The index goes to -1 so that the next round waits for button
        // 0, and owners who gave away just this round's picks get control back.
        if (draft_pick_index >= g_draft.team_count) {
            draft_pick_index = -1;
            ++draft_round;
            set_bar_waiting();
            for (int16_t& m : draft_auto_mode)
                if (m == 1 && draft_round < DRAFT_ROUNDS) m = 0;
        }
        const int32_t slot = slot_of_order(draft_pick_index);
        if (slot >= 0) {
            // The bar is switched only when control passes between user and computer, not on each
            // frame. The branch below covers a round that ended on a computer pick, where the bar
            // has to be given back.
            const bool computer = !human_driven(slot);
            if (computer && !g_draft.computer_driven) ui_set_buttons_active(0, 1);
            if (!computer && g_draft.computer_driven) ui_set_buttons_active(1, 0);
            g_draft.computer_driven = computer;
        } else if (g_draft.computer_driven) {
            g_draft.computer_driven = false;
            ui_set_buttons_active(1, 0);
            set_bar_waiting();
        }
        const uint16_t code = ui_screen_frame(&e);
        if (g_draft.leaving) {
            // Normally the EV_CHOSEN that follows the slide out ends the screen; the frame count
            // is a fallback that acts on the 73rd frame if it doesn't come.
            if (code == EV_CHOSEN || ++leave_count > 4 * LEAVE_FRAMES) {
                free_widgets();
                // The widgets are gone by now, which matters because this call frees the pool
                // records that the list was showing.
                draftlog_finish_draft(draft_pool, draft_pool_count);
                season_over_flag() = 0;
                return 3;
            }
            continue;
        }
        if (!g_draft.slid_in) {
            if (g_draft.panel_x == PANEL_X && g_draft.title_y == TITLE_Y) {
                g_draft.slid_in = true;
                listbox_set_visible(g_draft.box, 1);
                flufflis_set_visible(g_draft.list, 1);
                imgbutton_set_visible(1);
            }
            continue;
        }
        // A computer turn uses up the frame, so events that arrive during it are dropped.
        if (slot >= 0 && g_draft.computer_driven) {
            draft_pick_index =
                draftlog_computer_turn(draft_pick_index, uint16_t(slot), g_draft.shown, &g_draft.shown_count);
            continue;
        }
        const int32_t open = listbox_find_open();
        const int32_t hot = flufflis_find_hot();
        switch (code) {
            case EV_CHOSEN:
                if (e.index == 0 && draft_pick_index < 0 && draft_round < DRAFT_ROUNDS) {
                    draft_pick_index = 0;
                    set_bar_picking();
                } else if (e.index == 1 && slot >= 0) {
                    // Buttons 1 and 2 act on the current pick as well: the next pass finds the
                    // slot no longer human-driven and starts a computer turn.
                    draft_auto_mode[slot] = 2;
                } else if (e.index == 2 && slot >= 0) {
                    draft_auto_mode[slot] = 1;
                }
                break;
            case EV_LEAVING:
                if (e.index == 3) {
                    g_draft.leaving = true;
                    ui_leave_screen();
                }
                break;
            case EV_BOX_CHOSEN:
                show_group(listbox_get_selection(g_draft.box));
                listbox_open(g_draft.box, 0);
                listbox_set_hover(g_draft.box, 0);
                ui_set_buttons_active(1, 0);
                break;
            case EV_LIST_CHOSEN:
                // Between rounds the list can be browsed, but choosing a row has no effect.
                if (slot >= 0) human_pick(e.index);
                break;
            case EV_LIST_CANCEL:
            case EV_BOX_CANCEL:
                ui_clear_hot_widgets();
                listbox_set_hover(g_draft.box, 0);
                ui_set_buttons_active(1, 0);
                break;
            default:
                // Up from the bar reaches the list; left and right in the list change the group.
                if (open < 0 && hot < 0 && (e.bits & 0x01) && (code == EV_NONE || code == EV_BAR_DIRECTION)) {
                    ui_set_buttons_active(0, 0);
                    flufflis_set_hot(g_draft.list, 1);
                } else if (hot >= 0 && (e.bits & 0x0C)) {
                    // Adding DRAFT_GROUPS - 1 steps back by one without going negative: with 9
                    // groups, left from group 0 gives (0 + 8) % 9 = 8. The list is made hot again
                    // because it has just been refilled.
                    show_group((draft_group + ((e.bits & 0x08) ? 1 : DRAFT_GROUPS - 1)) % DRAFT_GROUPS);
                    flufflis_set_hot(g_draft.list, 1);
                }
                break;
        }
    }
}
