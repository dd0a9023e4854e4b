// The Edit League screen and the league edits it makes.
#include "front/edit_league.h"

#include <cstring>

#include "front/flufflog.h"
#include "front/pcfluff.h"
#include "front/schedule_builder.h"
#include "front/season_play.h"
#include "front/standings.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "front/year_display.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

// Runs the screen on which a league's teams are replaced, removed, exchanged or drawn at random,
// and makes those edits on the shared league slots, season schedule and format words. Each frame
// the screen loop feeds input to the pick cursor; selecting a slot opens the action panel, and its
// answer either edits at once or opens a list box whose chosen row becomes a team id. Focus
// alternates between the button bar and the table through the pick's active flag. Because sorting
// moves teams between slots, teams are tracked by id, and each edit ends by re-sorting the
// divisions and saving the season.
uint16_t edit_list_teams[LEAGUE_SLOT_COUNT];
// Number of valid entries in edit_list_teams, where entry i is the team id behind row i of the
// list filled last. Each fill overwrites both, so a list must be filled again just before its box
// is shown.
int16_t edit_list_count = 0;
int16_t edit_chosen_slot = 0;
int16_t edit_action = EDIT_NOTHING;
// The era left out of the era box, or -1 when none is. The screen needs it to turn a row number
// back into an era.
int16_t edit_excluded_era = -1;

namespace {

constexpr int32_t TABLE_PICTURE_BASE = 6;  // the table picture is format word 3 less this
constexpr int32_t LIST_BOX_PICTURE = 7;
constexpr int32_t BANNER_PICTURE = 8;
constexpr int32_t DIGIT_PICTURE = 9;
constexpr int32_t ACTION_PICTURE = 10;
constexpr int32_t MESSAGE_PICTURE = 15;
// Stands in g_hovered for "the cursor did not move", which lets the loop hand focus back to the
// bar.
constexpr int16_t NO_HOVER = 45;
constexpr int32_t LEAVE_FRAMES = 18;
// Counted down once per frame, so the random league is built on the second frame after its button
// is chosen.
constexpr int32_t RANDOM_DELAY = 2;
constexpr int32_t SCHEDULE_WEEKS_EDITED = 18;  // the weeks whose games follow a changed team
// The most real teams each era's league can count. The values equal the lengths of the four order
// tables below, so both must change together.
constexpr int32_t ERA_CAP[ERA_COUNT] = {8, 13, 26, 30};
const char* const ERA_ROWS[ERA_COUNT] = {"1932 Teams", "1950 Teams", "1968 Teams", "1997 Teams"};

// Team ids in the order their rows appear in the list box. The four tables split ids 0 to 76
// without overlap: 0-7, 8-20, 21-46 and 47-76.
constexpr uint8_t ORDER_1932[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr uint8_t ORDER_1950[] = {20, 15, 9, 8, 14, 11, 10, 16, 17, 18, 13, 12, 19};
constexpr uint8_t ORDER_1968[] = {36, 29, 42, 38, 43, 25, 28, 46, 44, 34, 21, 40, 23,
                                  33, 22, 41, 30, 39, 31, 37, 35, 45, 24, 26, 27, 32};
constexpr uint8_t ORDER_1997[] = {57, 55, 69, 63, 74, 54, 51, 72, 73, 64, 47, 62, 48, 59, 50,
                                  71, 66, 56, 68, 53, 61, 65, 75, 60, 70, 49, 58, 76, 67, 52};

LeaguePickState g_pick{};
int16_t g_hovered = 0;
int16_t g_era_row = 0;
bool g_show_chosen = false;
int16_t g_chosen_x = 0, g_chosen_y = 0;
// The bar button that had focus when the cursor went into the table; bar_takes_focus highlights it
// again on return.
int16_t g_bar_button = 0;

int16_t fmt(int32_t word) { return league_format.w[word]; }

const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

// Returns -1 for a null pick or a slot outside the live ones, so callers can test for a negative
// id before they index league_slots.
int32_t chosen_team(const LeaguePickState* pick) {
    if (!pick || pick->slot < 0 || pick->slot >= league_live_slots()) return -1;
    return league_slots[pick->slot].team;
}

// Like chosen_team, but follows edit_chosen_slot, which the list fills use because they receive no
// pick.
int32_t chosen_slot_team() {
    return edit_chosen_slot >= 0 && edit_chosen_slot < league_live_slots() ? league_slots[edit_chosen_slot].team : -1;
}

bool in_league(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return true;
    return false;
}

// The schedule entries of the edited weeks that name the team get the other id.
void substitute_in_schedule(int32_t from, int32_t to) {
    // Each week has one game per pair of live slots, yet weeks lie SCHEDULE_ROW entries apart, so
    // the index uses the row width and the loop stops at the games played. With 30 slots, 15
    // entries of each row are looked at.
    const int32_t games = league_live_slots() / 2;
    for (int32_t w = 0; w < SCHEDULE_WEEKS_EDITED; ++w) {
        for (int32_t g = 0; g < games && g < SCHEDULE_ROW; ++g) {
            ScheduleGame& game = season_schedule[w * SCHEDULE_ROW + g];
            if (game.home == from)
                game.home = uint16_t(to);
            else if (game.away == from)
                game.away = uint16_t(to);
        }
    }
}

// Counts by the conference and division stored in each slot, not by slot position, so the result
// does not depend on the current sort order.
int32_t real_teams_in(int32_t conference, int32_t division) {
    int32_t n = 0;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const LeagueSlot& slot = league_slots[s];
        if (slot.conference == conference && slot.division == division && league_is_real_team(slot.team)) ++n;
    }
    return n;
}

// Whether a division has all the real teams it can hold.
bool division_complete(int32_t conference, int32_t division) {
    // Two eras have divisions of unequal size. In era 1 conference 0 holds 6 and the other 7, 13
    // in all; in era 2 division 2 holds 5 and the others 4, which over two conferences gives 26.
    // Both sums match ERA_CAP.
    const int32_t n = real_teams_in(conference, division);
    switch (league_era) {
        case 1: return n >= (conference == 0 ? 6 : 7);
        case 2: return n >= (division == 2 ? 5 : 4);
        default: return n >= fmt(FMT_TEAMS_PER_DIVISION);
    }
}

// Offers only the era's teams that are not in the league yet, and keeps edit_list_teams in step
// with the rows added. Returns 0 when nothing is left to offer, which the screen uses to drop an
// era from the era box.
int32_t fill_era(int32_t era, int32_t box) {
    const uint8_t* ids = nullptr;
    const int32_t n = league_era_list_order(era, &ids);
    const int32_t own = chosen_slot_team();
    listbox_clear(box);
    edit_list_count = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (in_league(ids[i]) || ids[i] == own || edit_list_count >= LEAGUE_SLOT_COUNT) continue;
        listbox_add_item(box, nickname(ids[i]));
        edit_list_teams[edit_list_count++] = ids[i];
    }
    return edit_list_count > 0 ? 1 : 0;
}

void hide_boxes() {
    for (int32_t i = 0; i < EDIT_BOXES; ++i) {
        listbox_open(i, 0);
        listbox_set_visible(i, 0);
        listbox_set_hover(i, 0);
    }
}

void show_box(int32_t i) {
    // Selection goes back to the first row, so a row chosen on an earlier showing does not carry
    // over.
    listbox_set_selection(i, 0);
    listbox_set_visible(i, 1);
    listbox_open(i, 1);
}

// Ends picking in the table: with active cleared, league_update_pick ignores input until the bar
// hands focus over again.
void bar_takes_focus() {
    g_pick.mode = 0;
    g_pick.active = 0;
    ui_set_buttons_active(1, 0);
    ui_highlight_button(g_bar_button);
}

// The list boxes' rows go with the screen.
void free_list_boxes() {
    for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
        flufflis_free_items(&screen_layer.list_boxes[i].list);
    // The screen addresses its boxes by fixed numbers from 0, so the count has to be back at 0
    // before another screen creates its own.
    screen_layer.list_box_count = 0;
}

}  // namespace

// --- the lists ---------------------------------------------------------------------------------

int32_t league_era_list_order(int32_t era, const uint8_t** ids) {
    static const uint8_t* const ORDERS[ERA_COUNT] = {ORDER_1932, ORDER_1950, ORDER_1968, ORDER_1997};
    // The tables hold one-byte ids, so their size in bytes is also their number of entries; a
    // wider element type would break this.
    static constexpr int32_t COUNTS[ERA_COUNT] = {int32_t(sizeof ORDER_1932), int32_t(sizeof ORDER_1950),
                                                  int32_t(sizeof ORDER_1968), int32_t(sizeof ORDER_1997)};
    // An era out of range gives 0 and leaves the caller's pointer as it was.
    if (era < 0 || era >= ERA_COUNT) return 0;
    if (ids) *ids = ORDERS[era];
    return COUNTS[era];
}

// Leaving an era out shifts the later rows up by one. The screen undoes that shift when a row is
// chosen, so the order here must stay that of the era numbers.
void league_fill_era_list(int32_t excluded_era) {
    listbox_clear(EDIT_BOX_ERAS);
    for (int32_t e = 0; e < ERA_COUNT; ++e)
        if (e != excluded_era) listbox_add_item(EDIT_BOX_ERAS, ERA_ROWS[e]);
}

void league_fill_league_list() {
    // The team is read before the sort below, since edit_chosen_slot may point at another team
    // afterwards.
    const int32_t own = chosen_slot_team();
    const TeamCatalogEntry* own_entry = league_catalog_entry(own);
    // The league itself is put in nickname order for a moment so that the rows come out sorted.
    // The regrouping after the loop must follow, because the edits expect the slots grouped by
    // division.
    season_sort_league_by_nickname();
    listbox_clear(EDIT_BOX_LEAGUE);
    edit_list_count = 0;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const int32_t team = league_slots[s].team;
        if (!league_is_real_team(team)) continue;
        // Leaves out the chosen team itself, compared by full name, as there is no point in
        // exchanging it with itself.
        if (own_entry && std::strcmp(team_catalog[team].full_name, own_entry->full_name) == 0) continue;
        listbox_add_item(EDIT_BOX_LEAGUE, nickname(team));
        // Stores the team id rather than the slot, so the entry stays right when the slots are
        // reordered below.
        edit_list_teams[edit_list_count++] = uint16_t(team);
    }
    season_group_standings();
    season_sort_divisions_by_name();
    // The chosen slot may have moved with the orderings: follow its team.
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == own) g_pick.slot = edit_chosen_slot = int16_t(s);
    league_save_season();
}

int32_t league_fill_1932_list() { return fill_era(0, EDIT_BOX_1932); }
int32_t league_fill_1950_list() { return fill_era(1, EDIT_BOX_1950); }
int32_t league_fill_1968_list() { return fill_era(2, EDIT_BOX_1968); }
int32_t league_fill_1997_list() { return fill_era(3, EDIT_BOX_1997); }

// --- the edits -----------------------------------------------------------------------------------

void league_replace_team(LeaguePickState* pick, int32_t team) {
    // Puts the team into the chosen slot if the division is full, otherwise into the division's
    // last slot. The id of the slot being overwritten is also replaced in the schedule, so the new
    // team takes over its games.
    const int32_t old = chosen_team(pick);
    if (old < 0 || !league_is_real_team(team)) return;
    if (league_is_real_team(old)) statdb_uncount_team_file(old);
    const LeagueSlot& chosen = league_slots[pick->slot];
    // Worked out before any slot is written, since adding the new team would change the answer;
    // the team count at the end depends on the state from before.
    const bool complete = division_complete(chosen.conference, chosen.division);
    if (!complete) {
        // The new team fills the division's free place, its last slot.
        const int32_t last =
            chosen.conference * (league_live_slots() / 2) + (chosen.division + 1) * fmt(FMT_TEAMS_PER_DIVISION) - 1;
        // Each division is a run of equal length within its conference's half. With 30 slots and 5
        // to a division, conference 1, division 0 gives 1 * 15 + 1 * 5 - 1 = 19. The pick moves
        // along, so the lines below work on that slot.
        if (last >= 0 && last < league_live_slots()) pick->slot = int16_t(last);
    }
    // Must come before the slot is written, because the id to replace is read from the slot.
    substitute_in_schedule(league_slots[pick->slot].team, team);
    league_slots[pick->slot].team = team;
    statdb_rebuild_team_file(team);
    if (!complete) {
        // Only filling a free place raises the number of real teams, and never past the era's cap.
        // A menu_era out of range uses the last era's cap.
        const int32_t cap = ERA_CAP[menu_era >= 0 && menu_era < ERA_COUNT ? menu_era : ERA_LAST];
        if (fmt(FMT_REAL_TEAMS) < cap) ++league_format.w[FMT_REAL_TEAMS];
    }
    season_sort_divisions_by_name();
    league_save_season();
}

// Swaps the two teams' ids between their slots. Owners, conference and division stay with the
// slots, and the schedule is left alone because it names teams by id. If the team is in no other
// slot, nothing is swapped.
void league_exchange_teams(LeaguePickState* pick, int32_t team) {
    const int32_t own = chosen_team(pick);
    if (own < 0) return;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        if (league_slots[s].team != team || s == pick->slot) continue;
        league_slots[s].team = own;
        league_slots[pick->slot].team = team;
        break;
    }
    season_sort_divisions_by_name();
    league_save_season();
}

void league_remove_team(LeaguePickState* pick) {
    const int32_t team = chosen_team(pick);
    // A free place holds no team to remove.
    if (!league_is_real_team(team)) return;
    // The counterpart of the increase in league_replace_team, so the count follows removals and
    // later additions.
    --league_format.w[FMT_REAL_TEAMS];
    const int32_t games = league_live_slots() / 2;
    for (int32_t w = 0; w < SCHEDULE_WEEKS_EDITED; ++w) {
        for (int32_t g = 0; g < games && g < SCHEDULE_ROW; ++g) {
            ScheduleGame& game = season_schedule[w * SCHEDULE_ROW + g];
            if (game.home != team && game.away != team) continue;
            // The game is cleared as well as the team's side of it, since the opponent now faces a
            // placeholder.
            game.state = GAME_STATE_NONE;
            if (game.home == team) game.home = PLACEHOLDER_FILL;
            if (game.away == team) game.away = PLACEHOLDER_FILL;
        }
    }
    LeagueSlot& slot = league_slots[pick->slot];
    slot.team = PLACEHOLDER_FILL;
    // The place no longer has a team, so its owner's name, initials and number go too; -1 marks it
    // as unowned.
    std::memset(slot.owner_name, 0, sizeof slot.owner_name);
    std::memset(slot.initials, 0, sizeof slot.initials);
    slot.owner = -1;
    season_sort_divisions_by_name();
    league_save_season();
}

// Returns 1 when a removal must be refused: the pick's division has two real teams or fewer. With
// three it returns 0 and two remain. A null pick is refused as well.
int32_t league_division_too_small(const LeaguePickState* pick) {
    if (!pick) return 1;
    int32_t count[6] = {};
    // Maps a slot to one of six counters. Eras 0 and 1 have one division per conference and use
    // only counters 0 and 3; the others take five slots per counter, so slot 12 falls in counter
    // 2.
    auto pair_of = [](int32_t s) {
        switch (league_era) {
            case 0: return s <= 3 ? 0 : 3;
            case 1: return s <= 5 ? 0 : 3;
            default: return s / 5;
        }
    };
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_is_real_team(league_slots[s].team)) ++count[pair_of(s)];
    const int32_t p = pair_of(pick->slot);
    return p >= 0 && p < 6 && count[p] <= 2 ? 1 : 0;
}

// Discards the league's files and owners, deals shuffled teams into the slots, and builds a fresh
// schedule. Team ids are unique in the shuffled array and each entry is used at most once, so no
// team appears twice.
void league_random_league(int32_t era) {
    statdb_delete_league_files();
    for (LeagueSlot& s : league_slots) {
        std::memset(s.owner_name, 0, sizeof s.owner_name);
        std::memset(s.initials, 0, sizeof s.initials);
        s.owner = -1;
    }
    uint16_t ids[REAL_TEAM_COUNT];
    for (int32_t i = 0; i < REAL_TEAM_COUNT; ++i) ids[i] = uint16_t(i);
    league_shuffle_teams(REAL_TEAM_COUNT, ids);
    const int32_t slots = league_live_slots();
    const int32_t per = fmt(FMT_TEAMS_PER_DIVISION);
    for (int32_t i = 0; i < slots; ++i) {
        LeagueSlot& slot = league_slots[i];
        // The position within the conference's half; the division follows from it. With 30 slots
        // and 5 to a division, slot 19 has p = 4, which is conference 1, division 0.
        const int32_t p = i < slots / 2 ? i : i - slots / 2;
        slot.conference = i < slots / 2 ? 0 : 1;
        slot.division = p < per ? 0 : p < 2 * per ? 1 : 2;
        // The smaller divisions keep their last place free, the same slot league_replace_team
        // fills later. In era 2 with 5 to a division these are p = 4 and p = 9; in era 1 it is the
        // last place of conference 0.
        const bool free_place =
            (era == 2 && (p == per - 1 || p == 2 * per - 1)) || (era == 1 && slot.conference == 0 && p == per - 1);
        if (free_place) {
            slot.team = FIRST_PLACEHOLDER;
            continue;
        }
        slot.team = ids[i];
        statdb_rebuild_team_file(ids[i]);
    }
    sched_build_schedule(fmt(FMT_TEAMS_PER_DIVISION), fmt(FMT_DIVISIONS), fmt(FMT_REGULAR_WEEKS), 0, 0);
    season_sort_divisions_by_name();
    league_save_season();
}

// --- the screen ----------------------------------------------------------------------------------

void league_update_pick(const ScreenEvent* event, LeaguePickState* pick) {
    if (!pick || !event || !pick->active) return;
    const int16_t before = pick->slot;
    season_pick_league_slot(event->bits, event->x, event->y, pick, 1);
    // Bit 0x02 without a change of slot means the cursor could go no further, and the loop then
    // returns focus to the bar.
    g_hovered = pick->slot == before && (event->bits & 0x02) ? NO_HOVER : pick->slot;
    if (event->bits & UI_SELECT) {
        // Mode 1 tells the screen loop to open the action panel; clearing active stops the cursor
        // from moving meanwhile.
        pick->mode = 1;
        pick->active = 0;
        edit_chosen_slot = pick->slot;
    }
}

// Runs its own frame loop until a button is chosen or the panel has closed, and leaves the answer
// in edit_action. Closing without a choice leaves EDIT_NOTHING.
void league_choose_action(int32_t picture) {
    const int32_t depth = panel_depth;
    edit_action = EDIT_NOTHING;
    ui_open_panel(picture, 0, 0, 0, 0, -1);
    // An unchanged depth means the panel did not open, so there is nothing to wait for or close.
    if (panel_depth <= depth) return;
    UiRect rects[4];
    // Four buttons 32 apart, at y 56, 88, 120 and 152. Their index is stored directly as the
    // action, so their order must match the EDIT_ values.
    for (int32_t i = 0; i < 4; ++i) rects[i] = {114, int16_t(56 + 32 * i), 48, 44};
    ui_add_panel_button(4, rects, picture + 1, 0, 0);
    ui_set_buttons_active(1, 0);
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_CHOSEN) {
            edit_action = e.index >= 0 && e.index < 4 ? e.index : int16_t(EDIT_NOTHING);
            ui_close_panel();
            return;
        }
        // Cancelling only starts the closing; the loop keeps running frames until EV_CLOSED
        // arrives.
        if (code == EV_CANCEL_LAST) ui_begin_close_panel();
        if (code == EV_CLOSED) {
            ui_close_panel();
            return;
        }
    }
    while (panel_depth > depth) ui_close_panel();
}

void league_edit_frame(int32_t, int32_t phase) {
    if (phase == 1) {
        season_step_slides();
        pcfluff_draw_picture(fmt(FMT_TABLE_PICTURE_X) + season_slide_x, fmt(FMT_TABLE_PICTURE_Y),
                             fmt(FMT_TABLE_PICTURE) - TABLE_PICTURE_BASE, 0, 1);
        contseas_draw_year(DIGIT_PICTURE, season_slide_x);
        // Whatever the sign of the slide, the banner's y is zero or negative: -100 stays -100 and
        // 1 becomes -1.
        pcfluff_draw_picture(159, season_slide_y > 0 ? -season_slide_y : season_slide_y, BANNER_PICTURE, 0, 1);
        if (season_slide_x == 0)
            season_draw_league_table(fmt(FMT_TABLE_X), fmt(FMT_TABLE_Y), fmt(FMT_SECOND_COLUMN_FULL), 1);
    } else if (phase == 10 && g_show_chosen && panel_depth == 0) {
        int32_t offset = league_era == 0 ? 84 : league_era == 1 ? 91 : 14;
        if (league_era == 2) {
            const int32_t s = edit_chosen_slot;
            // Slots 10-14 and 25-29 are the third division of each conference, which needs a
            // different text offset.
            offset = (s >= 10 && s <= 14) || (s >= 25 && s <= 29) ? 5 : -15;
        }
        const LeagueSlot& slot = league_slots[edit_chosen_slot];
        const TeamCatalogEntry* entry = league_catalog_entry(slot.team);
        pcfluff_set_font(4, 0);
        pcfluff_draw_text(g_chosen_x, g_chosen_y + offset, entry ? entry->full_name : "");
    }
}

int16_t league_edit_league_screen(ScreenRecord*) {
    ScreenEvent e{};
    g_pick = LeaguePickState{};
    g_pick.slot = int16_t(league_live_slots() / 2 - 1);
    league_pick = &g_pick;
    g_hovered = g_pick.slot;
    g_show_chosen = false;
    g_era_row = 0;
    g_bar_button = 0;
    edit_action = EDIT_NOTHING;
    edit_list_count = 0;
    edit_excluded_era = -1;
    int32_t random_delay = 0;
    int32_t leave_countdown = 0;
    ui_enter_screen();
    ui_set_frame_callback(league_edit_frame);
    pcfluff_set_font(4, 15);
    for (int32_t i = 0; i < EDIT_BOXES; ++i) {
        // The loop index is used as the number of the box just created, so no other list box may
        // exist when the screen starts.
        listbox_create(LIST_BOX_PICTURE, 260, 124, 130, 125, 90, 144, 130, 24, 0);
        listbox_set_font(i, 4, 15);
    }
    hide_boxes();
    // The table and banner start off their places; picking and drawing the table wait until
    // season_slide_x reaches 0.
    season_slide_x = -550;
    season_slide_y = -100;

    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (season_slide_x == 0) league_update_pick(&e, &g_pick);
        const int32_t open_box = listbox_find_open();

        if (random_delay > 0 && --random_delay == 0) {
            league_random_league(league_era);
            g_pick.mode = 0;
            g_pick.active = 0;
            ui_highlight_button(0);
        }
        // While the screen slides out, the rest of the loop is skipped, so no input can start
        // another edit. At zero the schedule is rebuilt for the edited league before the last
        // save.
        if (leave_countdown > 0) {
            if (--leave_countdown == 0) {
                sched_build_schedule(fmt(FMT_TEAMS_PER_DIVISION), fmt(FMT_DIVISIONS), fmt(FMT_REGULAR_WEEKS), 0, 0);
                sched_set_season_length(fmt(FMT_REGULAR_WEEKS));
                league_save_season();
                league_pick = nullptr;
                free_list_boxes();
                return 1;
            }
            continue;
        }

        if (g_pick.mode == 1) {
            g_show_chosen = true;
            g_chosen_x = g_pick.x;
            g_chosen_y = g_pick.y;
            edit_chosen_slot = g_pick.slot;
            league_choose_action(ACTION_PICTURE);
            g_pick.mode = 0;
            switch (edit_action) {
                case EDIT_TAKE: {
                    // Filled only to learn which eras still have teams to offer. The braces run
                    // the calls from left to right, and the shared row list ends up holding the
                    // last era's teams, so the chosen era is filled again later.
                    const int32_t filled[ERA_COUNT] = {league_fill_1932_list(), league_fill_1950_list(),
                                                       league_fill_1968_list(), league_fill_1997_list()};
                    edit_excluded_era = -1;
                    // Only the first era with nothing to offer is left out, as the era box can
                    // skip just one.
                    for (int32_t era = 0; era < ERA_COUNT && edit_excluded_era < 0; ++era)
                        if (!filled[era]) edit_excluded_era = int16_t(era);
                    league_fill_era_list(edit_excluded_era);
                    show_box(EDIT_BOX_ERAS);
                    break;
                }
                case EDIT_REMOVE:
                    if (league_division_too_small(&g_pick))
                        flufflog_message_box(MESSAGE_PICTURE, "You will not have enough\nteams in the league", 0);
                    else
                        league_remove_team(&g_pick);
                    g_show_chosen = false;
                    bar_takes_focus();
                    break;
                case EDIT_EXCHANGE:
                    league_fill_league_list();
                    show_box(EDIT_BOX_LEAGUE);
                    break;
                default:
                    g_show_chosen = false;
                    g_pick.active = 1;
                    break;
            }
            continue;
        }

        if ((code == EV_NONE || code == EV_BAR_DIRECTION) && open_box < 0) {
            if (!g_pick.active && (e.bits & 0x01) && season_slide_x == 0) {
                const ButtonList& bar = screen_layer.buttons;
                g_bar_button = bar.current >= 0 ? bar.current : 0;
                ui_set_buttons_active(0, 0);
                // The left half of the bar leads to the first half of the slots, the right half to
                // the second. With two buttons, button 0 goes left and button 1 right.
                const bool left = bar.count / 2 > bar.current;
                league_pick_right = left ? 0 : 1;
                league_pick_column_x = int16_t(left ? 110 : 420);
                const int32_t half = league_live_slots() / 2;
                const int32_t first = left ? 0 : half;
                int16_t slot = int16_t(first);
                // Searches upwards from the bottom of the column, so the cursor lands on its
                // lowest real team, or on the column's first slot if there is none.
                for (int32_t s = first + half - 1; s >= first; --s) {
                    if (league_is_real_team(league_slots[s].team)) {
                        slot = int16_t(s);
                        break;
                    }
                }
                g_pick.slot = g_hovered = slot;
                g_pick.active = 1;
            } else if (g_pick.active && ((e.bits & UI_CANCEL) || ((e.bits & 0x02) && g_hovered == NO_HOVER))) {
                bar_takes_focus();
            }
        } else if (code == EV_CHOSEN) {
            if (e.index == 0) {
                random_delay = RANDOM_DELAY;
            } else {
                hide_boxes();
                leave_countdown = LEAVE_FRAMES;
                season_slide_x = season_slide_y = 1;
            }
        } else if (code == EV_BOX_CANCEL) {
            hide_boxes();
            g_show_chosen = false;
            bar_takes_focus();
        } else if (code == EV_BOX_CHOSEN) {
            // The event carries the row; the box is the one open.
            const int32_t row = listbox_get_selection(open_box);
            if (open_box == EDIT_BOX_ERAS) {
                g_era_row = int16_t(row);
                // Undoes the gap left by the excluded era: with era 1 left out, row 0 is era 0,
                // row 1 is era 2 and row 2 is era 3.
                const int32_t era = edit_excluded_era >= 0 && row >= edit_excluded_era ? row + 1 : row;
                hide_boxes();
                const int32_t box = EDIT_BOX_1932 + era;
                fill_era(era, box);
                show_box(box);
            } else if (row >= 0 && row < edit_list_count) {
                hide_boxes();
                g_show_chosen = false;
                const int32_t team = edit_list_teams[row];
                if (edit_action == EDIT_EXCHANGE)
                    league_exchange_teams(&g_pick, team);
                else
                    league_replace_team(&g_pick, team);
                league_save_season();
                bar_takes_focus();
            }
        }
    }
    // Reached when the program is quitting; edits already made were saved one by one, but the
    // schedule is not rebuilt here.
    league_pick = nullptr;
    free_list_boxes();
    return e.index;
}
