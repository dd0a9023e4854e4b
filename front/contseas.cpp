// The Continue Season screen: the league table with every record, the year and the week's games;
// its first button plays the season forward one game at a time.
#include "front/contseas.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "front/cheat.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/schedule_builder.h"
#include "front/standings.h"
#include "front/ui.h"
#include "leaguedb/aging.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "platform/timer.h"

// Set to 1 by start_simulated_game and tested when control comes back from screen 17. Only then
// does the screen show the result board and carry on with the week. The week's end, a played game
// or a cancel clears it.
int16_t contseas_simulating = 0;
// Carries the season change over several visits. It becomes 1 when the season is over, and the
// first later entry that finds season_over_flag back at 0 runs contseas_start_new_season, which
// clears it.
int32_t contseas_new_season_pending = 0;
// Slot 0 holds the away helmet and slot 1 the home helmet, in the order
// contseas_load_match_helmets fills them; -1 means no picture is loaded.
int32_t contseas_helmet_slots[2] = {-1, -1};

namespace {

constexpr int32_t ROW = 14;
// Each step adds 80 to x and 10 to y, both stopping at 0. From -550 x arrives on the 7th step,
// from -100 y on the 10th, so the screen counts as in place after ten steps.
constexpr int32_t SLIDE_START_X = -550;
constexpr int32_t SLIDE_START_Y = -100;
constexpr int32_t LEAVE_FRAMES = 18;
constexpr int32_t RESET_FRAMES = 24;
constexpr int32_t BOARD_WAIT_MS = 1000;

// This state outlives a single visit. A simulated game leaves the screen and comes back to it, and
// the saved background and the roster counts must still be there.
struct ScreenState {
    int32_t x = SLIDE_START_X, y = SLIDE_START_Y;
    bool leaving = false;
    int32_t leave_count = 0;
    int16_t leave_result = 0;
    bool send_game = false;
    int32_t choosing_place = -1;  // the game row drawn highlighted while its pop-up is open
    // Players above the roster limit for each slot, filled on a normal entry and zeroed as teams
    // are trimmed. A simulated game starts only after reduce_rosters has succeeded, so the return
    // from one needs no new count.
    int32_t excess[LEAGUE_SLOT_COUNT] = {};
    std::vector<uint8_t> background_copy;
};
ScreenState g_screen;
LeagueTablePick g_table{};

int32_t regular_weeks() { return league_format.w[FMT_REGULAR_WEEKS]; }
// Clamped to 0..SCHEDULE_ROW, so a loop over the places cannot run into the next week's row or
// past the end of the bye list.
int32_t games_per_week() {
    const int32_t n = league_format.w[FMT_GAMES_PER_WEEK];
    return n < 0 ? 0 : n > SCHEDULE_ROW ? SCHEDULE_ROW : n;
}
// Weeks count from 0, so a week equal to regular_weeks() is the first one after the regular
// season: with 16 weeks, 0 to 15 are regular and 16 is not.
int32_t current_week() { return league_format.w[FMT_WEEK]; }
void set_week(int32_t w) { league_format.w[FMT_WEEK] = int16_t(w); }

// The schedule is one flat array with SCHEDULE_ROW places a week. An index outside it gives null,
// which holds_game accepts and other callers must test for.
const ScheduleGame* game_at(int32_t week, int32_t place) {
    if (week < 0 || week >= SCHEDULE_ROWS || place < 0 || place >= SCHEDULE_ROW) return nullptr;
    return &season_schedule[week * SCHEDULE_ROW + place];
}

bool holds_game(const ScheduleGame* g) {
    return g && g->state != GAME_STATE_NONE && g->home != NO_TEAM && g->away != NO_TEAM;
}

const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

void text(int32_t font, int32_t colour, int32_t x, int32_t y, const char* t) {
    pcfluff_set_font(font, colour);
    pcfluff_draw_text(x, y, t);
}

// Looks through the live slots only and gives -1 for a team that is not in the league, so callers
// must check before indexing league_slots.
int32_t slot_of(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

void save_season() { league_save_season(); }

void keep_background() {
    g_screen.background_copy.assign(
        background_buffer ? background_buffer : display_state.work_buffer,
        (background_buffer ? background_buffer : display_state.work_buffer) + WORK_BUFFER_BYTES);
}

// The size test skips the copy when nothing is kept, since the vector is emptied on the normal
// ways out of the screen.
void restore_background() {
    if (g_screen.background_copy.size() == WORK_BUFFER_BYTES && background_buffer)
        std::memcpy(background_buffer, g_screen.background_copy.data(), WORK_BUFFER_BYTES);
}

// Only arms the exit. The screen's loop counts the frames down while contseas_frame slides the
// pictures away, and then returns `result`. With 18, the return comes after the 18th further
// frame. Callers must stop their own work after this call.
void leave_after(int32_t frames, int16_t result) {
    g_screen.leaving = true;
    g_screen.leave_count = frames;
    g_screen.leave_result = result;
    ui_set_buttons_active(0, 1);
}

// The columns of a game row: away nickname, "vs.", home nickname.
void game_columns(int32_t* away, int32_t* vs, int32_t* home) {
    const bool first_era = league_era == 0;
    *away = first_era ? 410 : 430;
    *vs = first_era ? 490 : 510;
    *home = first_era ? 525 : 545;
}

// One ROW below the week heading: 179 against 165 in era 2, 155 against 141 otherwise. The offsets
// here and in contseas_draw_week must change together.
int32_t week_rows_y() { return league_format.w[FMT_TABLE_Y] + (league_era == 2 ? 179 : 155); }

void draw_game_row(int32_t place, int32_t colour, int32_t shadow) {
    const ScheduleGame* gm = game_at(current_week(), place);
    if (!gm) return;
    int32_t ax = 0, vx = 0, hx = 0;
    game_columns(&ax, &vx, &hx);
    const int32_t y = week_rows_y() + ROW * place;
    // A shadow colour of 0 or more adds a first pass, one pixel right and down, which the second
    // pass then covers. A negative one starts at the second pass.
    for (int32_t pass = shadow >= 0 ? 0 : 1; pass < 2; ++pass) {
        const int32_t c = pass == 0 ? shadow : colour;
        const int32_t d = pass == 0 ? 1 : 0;
        text(4, c, ax + d, y + d, nickname(gm->away));
        text(4, c, vx + d, y + d, "vs.");
        text(4, c, hx + d, y + d, nickname(gm->home));
    }
}

// The result board of a simulated game, over the screen at (x, y): helmets and the final score.
void draw_result_board(int32_t board_slot, int32_t x, int32_t y, int32_t score_y, const ScheduleGame* booked) {
    pcfluff_draw_picture(x, y, board_slot, 0, 1);
    if (contseas_helmet_slots[0] >= 0) pcfluff_draw_picture(x + 4, y + 59, contseas_helmet_slots[0], 0, 1);
    if (contseas_helmet_slots[1] >= 0) pcfluff_draw_picture(x + 169, y + 59, contseas_helmet_slots[1], 0, 1);
    // A null game is passed before the match is simulated, when there is no score yet, so only the
    // board and the helmets appear.
    if (!booked) return;
    char score[16];
    auto put = [&](int32_t sx, int16_t value) {
        // Scores are padded to two digits, so 7 is drawn as "07". Each is drawn twice, the second
        // time one pixel to the right in another colour.
        std::snprintf(score, sizeof score, "%02d", int32_t(value));
        text(1, 1, sx, score_y, score);
        text(1, 252, sx + 1, score_y, score);
    };
    put(x + 63, booked->away_score);
    put(x + 232, booked->home_score);
    pcfluff_set_font(1, 252);
    pcfluff_draw_text_in_box(x + 154, score_y, 5 * 8, 20, "FINAL");
    pcfluff_draw_text_in_box(x + 154, score_y + 20, 4 * 8, 20, "0:00");
}

// Waits while the frames pass: the board stays on screen for a second.
void wait_ms(int32_t ms) { timer_wait_ms(ms); }

void order_table() {
    season_group_standings();
    season_sort_divisions_by_nickname();
    // Before the first game of week 0 there are no results to rank by, so the order by nickname
    // stays.
    if (current_week() != 0 || season_game_index != 0) season_sort_standings();
}

// A panel at the centre of the screen with `count` buttons; the answer, `cancelled` on a cancel.
template <typename Draw>
int32_t run_panel(int32_t picture, const UiRect* rects, int32_t count, int32_t cancelled, Draw draw) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    // The depth before opening tells whether the panel really opened. If it did not grow, the
    // caller gets the cancel answer and no button is added.
    const int32_t depth = panel_depth;
    ui_open_panel(picture, (640 - w) / 2, (400 - h) / 2, w, h, -1);
    if (panel_depth <= depth) return cancelled;
    // The buttons' picture must sit in the slot right after the panel's. The layout argument is 1
    // when the first two buttons share a y. The count is tested first, so a panel with one button
    // never reads rects[1].
    ui_add_panel_button(count, rects, picture + 1, count > 1 && rects[1].y == rects[0].y ? 1 : 0, 0);
    const int32_t chosen = ui_run_panel(depth, draw);
    return chosen >= 0 ? chosen : cancelled;
}

void act_on_continue();

// Expects match_away_team and match_home_team to be set already, which contseas_next_game does
// before it answers 1. It does not leave by itself: it raises send_game, and the loop returns -17
// on its next pass.
void start_simulated_game() {
    human_controller_count = 0;
    menu_simulate_flag = 1;
    match_coin_side = uint16_t(random_int(2));
    contseas_free_match_helmets();
    contseas_simulating = 1;
    contseas_load_match_helmets();
    draw_result_board(CONTSEAS_BOARD_SLOT, 60, 175, 276, nullptr);
    // The picture with the board on it becomes the background for the time of the simulation. The
    // clean copy made by keep_background is put back after the return.
    if (background_buffer) std::memcpy(background_buffer, display_state.work_buffer, WORK_BUFFER_BYTES);
    statdb_write_prefs(&statdb_prefs, statdb_saved_users);
    pcfluff_show();
    g_screen.send_game = true;
}

// A pass over the teams above the roster limit; false when a user cancelled or a team must be cut
// on the Roster screen (the screen then leaves).
bool reduce_rosters() {
    bool acted = false;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const LeagueSlot& slot = league_slots[s];
        if (!league_is_real_team(slot.team) || g_screen.excess[s] <= 0) continue;
        acted = true;
        // A team with owner -1 is trimmed without asking. For an owned team the panel answers 0 to
        // cut by hand on the Roster screen, 1 to trim automatically and 2 to cancel.
        if (slot.owner == -1) {
            rostlog_trim_roster(slot.team, -1);
            g_screen.excess[s] = 0;
            continue;
        }
        char line1[64], line2[64];
        std::snprintf(line1, sizeof line1, "The %s must reduce ", nickname(slot.team));
        std::snprintf(line2, sizeof line2, "their roster by %d players.", g_screen.excess[s]);
        const int32_t answer = contseas_ask_roster_reduction(CONTSEAS_ROSTER_PANEL_SLOT, line1, line2);
        if (answer == 0) {
            // The team's slot, number and freshly read record are put in place before the exit is
            // armed, with the old record freed first, so the next screen finds this team selected.
            league_selected_slot = int16_t(s);
            league_selected_team = int16_t(slot.team);
            statdb_free_team(&selected_team_record);
            statdb_alloc_read_team(&selected_team_record, slot.team);
            art_reload_mark = 1;
            leave_after(LEAVE_FRAMES, -9);
            return false;
        }
        if (answer == 2) return false;
        rostlog_trim_roster(slot.team, -1);
        // Zeroing the count keeps the next press of the button from asking about this team again.
        g_screen.excess[s] = 0;
    }
    if (acted) save_season();
    return true;
}

// The one place where the season moves forward, for a press and for automatic play alike. After
// the last regular week it goes to the post-season, in a finished season to the draft order, and
// otherwise it settles the rosters and takes the week's next game.
void act_on_continue() {
    const int32_t week = current_week();
    if (week == regular_weeks()) {
        ui_set_button_picture(0, CONTSEAS_PLAYOFF_BUTTON_SLOT);
        // Era 0 can finish here in two presses. With playoff_state at 0 after seeding, the first
        // shows the champion, changes the button and sets the pending flag. The second finds the
        // flag, marks the season over and leaves with -11.
        if (league_era == 0) {
            pofflog_seed_playoffs(int16_t(week));
            if (contseas_new_season_pending == 1) {
                season_over_flag() = 1;
                pofflog_order_draft();
                leave_after(LEAVE_FRAMES, -11);
                return;
            }
            if (playoff_state == 0) {
                contseas_champion_screen(CONTSEAS_ROSTER_PANEL_SLOT);
                ui_set_button_picture(0, CONTSEAS_DRAFT_BUTTON_SLOT);
                contseas_new_season_pending = 1;
                ui_highlight_button(0);
                return;
            }
        }
        season_game_index = 0;
        leave_after(LEAVE_FRAMES, -28);
        return;
    }
    if (season_over_flag() != 0) {
        pofflog_order_draft();
        leave_after(LEAVE_FRAMES, -11);
        return;
    }
    if (!reduce_rosters()) return;
    const uint16_t r = contseas_next_game(uint16_t(season_game_index));
    g_screen.choosing_place = -1;
    // 0 leaves to play the match, 1 simulates it and 3 means the program is quitting. The rest are
    // 2, a cancel, and 0xFFFF, the end of the week.
    switch (r) {
        case 0:
            contseas_simulating = 0;
            menu_simulate_flag = 0;
            leave_after(LEAVE_FRAMES, -15);
            break;
        case 1: start_simulated_game(); break;
        case 3: break;
        default:
            contseas_simulating = 0;
            ui_highlight_button(0);
            // contseas_next_game may just have moved the week on, so the week is read again here
            // instead of using the value from the top of the function.
            if (current_week() == regular_weeks()) ui_set_button_picture(0, CONTSEAS_PLAYOFF_BUTTON_SLOT);
            break;
    }
}

// The week's end: the next week, saved, the table ordered.
void end_week() {
    ui_set_buttons_active(1, 0);
    contseas_simulating = 0;
    // The week moves first because the tally is given the new week number, and the table is
    // ordered last because it depends on the tally.
    set_week(current_week() + 1);
    season_game_index = 0;
    save_season();
    season_tally_standings(int16_t(current_week()), 0);
    order_table();
}

}  // namespace

// Returns a reference into the preferences, so assigning to the call changes the stored value and
// it is kept whenever the preferences are written.
uint32_t& season_over_flag() { return statdb_prefs.w[PREF_SEASON_PROGRESS]; }

// `place` itself counts as well as the later ones. Callers pass season_game_index, the next place
// to play, so false means the week has nothing left. A negative place starts at 0.
bool contseas_game_after(int32_t week, int32_t place) {
    for (int32_t p = place < 0 ? 0 : place; p < games_per_week(); ++p)
        if (holds_game(game_at(week, p))) return true;
    return false;
}

void contseas_helmet_name(int32_t team, char* out, int32_t size) {
    static const char* const ERA_DIGITS[4] = {"32", "50", "68", "97"};
    // The folder follows the era on display, with eras 1 and 2 sharing "1950", while the file's
    // ending follows the team's own era. With menu_era 2, a team of era 2 with code ABCD gives
    // "1950\ABCD68.pcx" at the end of the path. A team missing from the catalogue gets the ending
    // "97".
    const int32_t shown = menu_era == 0 ? 0 : menu_era == 3 ? 3 : 1;
    char code[5];
    team_catalog_art_code(team, code);
    const TeamCatalogEntry* e = league_catalog_entry(team);
    const int32_t own = e ? (e->era & 3) : 3;
    std::snprintf(out, size_t(size), "front\\helm\\helmet\\simplac\\19%s\\%s%s.pcx", ERA_DIGITS[shown], code,
                  ERA_DIGITS[own]);
}

void contseas_free_match_helmets() {
    // Freeing a picture moves the later ones down a slot: the later helmet goes first.
    const int32_t first = contseas_helmet_slots[0], second = contseas_helmet_slots[1];
    // With slots 20 and 21 this frees 21 and then 20; with 21 and 20 the last test frees the 20
    // after the 21. Both comparisons are strict, so a slot held twice is freed once.
    if (second >= 0 && second > first) pcfluff_free_picture(second);
    if (first >= 0) pcfluff_free_picture(first);
    if (second >= 0 && second < first) pcfluff_free_picture(second);
    // With both slots at -1, a second call frees nothing.
    contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
}

void contseas_load_match_helmets() {
    // Freeing the old pair first lets this be called for game after game without using up picture
    // slots.
    contseas_free_match_helmets();
    const uint16_t teams[2] = {match_away_team, match_home_team};
    for (int32_t k = 0; k < 2; ++k) {
        char name[80];
        contseas_helmet_name(teams[k], name, sizeof name);
        contseas_helmet_slots[k] = pcfluff_load_picture(name, PICTURE_PLAIN);
    }
}

// Blanks all rows from the first week after the regular season to the end of the schedule, so no
// playoff game of the past season remains. A negative week count ends the loop at once.
void contseas_reset_post_season() {
    for (int32_t row = regular_weeks(); row >= 0 && row < SCHEDULE_ROWS; ++row)
        for (int32_t p = 0; p < SCHEDULE_ROW; ++p)
            season_schedule[row * SCHEDULE_ROW + p] = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
}

void contseas_start_new_season() {
    contseas_new_season_pending = 0;
    sched_build_schedule(league_format.w[FMT_TEAMS_PER_DIVISION], league_format.w[FMT_DIVISIONS],
                         league_format.w[FMT_REGULAR_WEEKS], 0, 0);
    contseas_reset_post_season();
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        // The screen's tally has already run for the old season by the time this is called, so the
        // records are zeroed directly.
        league_slots[s].wins = 0;
        league_slots[s].losses = 0;
        league_slots[s].ties = 0;
    }
    ++season_year_offset;
    statdb_prefs.w[PREF_YEAR_OFFSET] = uint32_t(season_year_offset);
    statdb_age_players();
    playoff_seeding_done = 0;
    playoff_state = 0;
    // With -1 no week counts as seeded, since weeks start at 0.
    playoff_seeded_week = -1;
    set_week(0);
    season_game_index = 0;
    season_group_standings();
    season_sort_divisions_by_name();
    season_sort_standings();
}

// --- the week's next game --------------------------------------------------------------------------

uint16_t contseas_next_game(uint16_t place) {
    // Answers 0xFFFF when the week is over, having already moved to the next one, 3 when quitting
    // and 1 when neither team has an owner's name. Otherwise the answer is that of the play panel:
    // 0 to play, 1 to simulate, 2 to cancel.
    const int32_t week = current_week();
    int32_t p = place;
    // Places without a game are passed over; the week is over only when no later place holds one.
    while (p < games_per_week() && !holds_game(game_at(week, p))) ++p;
    if (p >= games_per_week()) {
        season_game_index = 0;
        set_week(week + 1);
        save_season();
        return 0xFFFF;
    }
    // The index jumps to the place found, so empty places are not searched again: with games at 0
    // and 3, a call with 1 sets it to 3.
    season_game_index = int16_t(p);
    // Kept in the screen state so that contseas_frame goes on highlighting the row on later
    // frames, until act_on_continue clears it.
    g_screen.choosing_place = p;
    draw_game_row(p, 6, -1);
    const ScheduleGame* gm = game_at(week, p);
    // Set before any of the returns below, because the simulation loads its helmets from these
    // two.
    match_away_team = gm->away;
    match_home_team = gm->home;
    if (menu_quit_flag) return 3;
    ScreenEvent e{};
    ui_screen_frame(&e);
    const int32_t hs = slot_of(gm->home), as = slot_of(gm->away);
    // A name, not the owner number, decides whether the user is asked how to play. One named owner
    // on either side is enough.
    const bool home_owned = hs >= 0 && league_slots[hs].owner_name[0] != 0;
    const bool away_owned = as >= 0 && league_slots[as].owner_name[0] != 0;
    if (!home_owned && !away_owned) return 1;
    // A team without a slot or with a negative owner is passed on as 6.
    match_home_owner = uint16_t(hs >= 0 && league_slots[hs].owner >= 0 ? league_slots[hs].owner : 6);
    match_away_owner = uint16_t(as >= 0 && league_slots[as].owner >= 0 ? league_slots[as].owner : 6);
    return uint16_t(contseas_ask_play_mode(CONTSEAS_PLAY_PANEL_SLOT));
}

// --- pop-ups ---------------------------------------------------------------------------------------

int32_t contseas_ask_play_mode(int32_t picture) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    UiRect rects[3];
    // The buttons stand at y 44, 84 and 124, one above the other, so run_panel chooses the layout
    // value 0.
    for (int32_t i = 0; i < 3; ++i) rects[i] = {24, int16_t(44 + 40 * i), 64, 32};
    return run_panel(picture, rects, 3, 2, [] {});
}

// Only 0 confirms. The second button gives 1 and a cancel gives 2, and the caller treats both as a
// refusal.
int32_t contseas_confirm_reset(int32_t picture) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    const UiRect rects[2] = {{int16_t(w / 2 - 100), int16_t(h - 70), 64, 54},
                             {int16_t(w / 2 + 36), int16_t(h - 70), 64, 54}};
    return run_panel(picture, rects, 2, 2, [] {});
}

int32_t contseas_ask_roster_reduction(int32_t picture, const char* line1, const char* line2) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    UiRect rects[3];
    // The buttons are 64 wide at steps of 80. For a panel 300 wide their left edges are at 14, 94
    // and 174.
    for (int32_t i = 0; i < 3; ++i) rects[i] = {int16_t(w / 2 - 144 + 80 * i + 8), int16_t(h - 70), 64, 54};
    return run_panel(picture, rects, 3, 2, [line1, line2] {
        text(4, 1, 60, 16, line1 ? line1 : "");
        text(4, 1, 60, 30, line2 ? line2 : "");
    });
}

int32_t contseas_champion_screen(int32_t picture) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    const uint16_t champion = pofflog_champion();
    char name[80];
    contseas_helmet_name(champion, name, sizeof name);
    // Loaded only for a real team; -1 makes the drawing leave the helmet out. The drawing code
    // uses this slot on its own calls, so the picture can be freed only once the panel has closed.
    const int32_t helmet = league_is_real_team(champion) ? pcfluff_load_picture(name, PICTURE_PLAIN) : -1;
    const UiRect rect = {int16_t(w / 2 - 32), int16_t(h - 70), 64, 54};
    const int32_t r = run_panel(picture, &rect, 1, 0, [helmet, champion] {
        if (helmet >= 0) pcfluff_draw_picture(60, 14, helmet, 0, 1);
        char line[80];
        std::snprintf(line, sizeof line, "The %s", nickname(champion));
        text(4, 1, 134, 30, line);
        text(4, 1, 80, 64, "are the season champs!");
    });
    if (helmet >= 0) pcfluff_free_picture(helmet);
    return r;
}

// --- drawing ---------------------------------------------------------------------------------------

void contseas_draw_week(int32_t week) {
    if (week < 0 || week >= SCHEDULE_ROWS) return;
    const int32_t y0 = league_format.w[FMT_TABLE_Y] + (league_era == 2 ? 165 : 141);
    char heading[24];
    std::snprintf(heading, sizeof heading, "Week %d", week + 1);
    const int32_t hx = league_era == 0 ? 470 : 490;
    text(3, 4, hx + 1, y0 + 1, heading);
    text(3, 1, hx, y0, heading);
    int32_t ax = 0, vx = 0, hxx = 0;
    game_columns(&ax, &vx, &hxx);
    // A place can add both of its teams, and there are at most SCHEDULE_ROW places, so the list
    // cannot overflow.
    int32_t byes[2 * SCHEDULE_ROW];
    int32_t bye_count = 0;
    int32_t y = week_rows_y();
    for (int32_t p = 0; p < games_per_week(); ++p) {
        const ScheduleGame* gm = game_at(week, p);
        // When one side is not a real team, the other has a bye. Such a place takes no line in the
        // list, since y moves only after a drawn game.
        if (!holds_game(gm) || !league_is_real_team(gm->home) || !league_is_real_team(gm->away)) {
            if (gm && league_is_real_team(gm->home)) byes[bye_count++] = gm->home;
            if (gm && league_is_real_team(gm->away)) byes[bye_count++] = gm->away;
            continue;
        }
        // In the current week only the places before season_game_index are done; earlier weeks
        // count as played throughout.
        const bool played = week < current_week() || (week == current_week() && p < season_game_index);
        const int32_t colour = played ? 5 : 1;
        const int32_t columns[3] = {ax, vx, hxx};
        const char* words[3] = {nickname(gm->away), "vs.", nickname(gm->home)};
        for (int32_t k = 0; k < 3; ++k) {
            text(4, 4, columns[k] + 1, y + 1, words[k]);
            text(4, colour, columns[k], y, words[k]);
        }
        if (played && gm->state == GAME_STATE_PLAYED) {
            // The winner is drawn over in colour 15. Both comparisons include equality, so a 14-14
            // tie lights both names.
            if (gm->away_score >= gm->home_score) text(4, 15, ax, y, words[0]);
            if (gm->home_score >= gm->away_score) text(4, 15, hxx, y, words[2]);
        }
        y += ROW;
    }
    if (bye_count == 0) return;
    y += 4;
    text(4, 4, ax + 1, y + 1, "Byes:");
    text(4, 1, ax, y, "Byes:");
    y += ROW;
    char line[96] = "";
    for (int32_t i = 0; i < bye_count; ++i) {
        const size_t used = std::strlen(line);
        // Three names go on a line. Five byes give "A, B, C," and then "D, E": the third name ends
        // with a bare comma and the last with nothing.
        std::snprintf(line + used, sizeof line - used, "%s%s", nickname(byes[i]),
                      i + 1 < bye_count && i % 3 != 2 ? ", " : (i + 1 < bye_count ? "," : ""));
        if (i % 3 == 2 || i + 1 == bye_count) {
            text(4, 4, ax + 1, y + 1, line);
            text(4, 1, ax, y, line);
            line[0] = 0;
            y += ROW;
        }
    }
}

void contseas_draw_records() {
    const int32_t half = league_live_slots() / 2;
    const int32_t y0 = league_format.w[FMT_TABLE_Y];
    const int32_t extra = league_format.w[FMT_RECORD_EXTRA_X];
    pcfluff_set_font(4, 1);
    for (int32_t c = 0; c < 2; ++c) {
        // The record column, moved right where a nickname of the column would reach it.
        const int32_t names_x = league_format.w[FMT_TABLE_X] - league_format.w[FMT_NICK_SHIFT] + 110 +
                                (c == 0 ? 0 : league_format.w[FMT_SECOND_COLUMN_NICK] + 310);
        int32_t x = league_format.w[c == 0 ? FMT_RECORD_LEFT_X : FMT_RECORD_RIGHT_X] + extra;
        // One x serves the whole column, so the longest nickname decides. With names at 150 and a
        // nickname 70 wide, the end is 150 + 70 + 8 = 228, and a record column set at 200 moves to
        // 228.
        for (int32_t s = c * half; s < c * half + half; ++s)
            if (league_is_real_team(league_slots[s].team)) {
                const int32_t end = names_x + pcfluff_text_width(nickname(league_slots[s].team)) + 8;
                x = end > x ? end : x;
            }
        int32_t r = 0;
        for (int32_t d = 0; d < league_table_blocks && d < 3; ++d) {
            ++r;
            for (int32_t s = c * half; s < c * half + half; ++s) {
                const LeagueSlot& slot = league_slots[s];
                if (slot.division != d) continue;
                const int32_t y = y0 + ROW * r + 129 + (d == 2 ? 10 * league_third_division_gap : 0);
                // Raised before the test for a real team, so an empty slot still keeps its line
                // and the records below stay level with their names.
                ++r;
                if (!league_is_real_team(slot.team)) continue;
                char rec[24];
                std::snprintf(rec, sizeof rec, "%d-%d-%d", slot.wins, slot.losses, slot.ties);
                text(4, 4, x - 1, y, rec);
                text(4, 1, x, y, rec);
            }
        }
    }
}

// Draws the screen and also moves the slide, so the position changes only when this is called with
// k 0 and phase 1.
void contseas_frame(int32_t k, int32_t phase) {
    if (k != 0 || phase != 1) return;
    if (g_screen.leaving) {
        if (g_screen.x >= 0) g_screen.x += 80, g_screen.y += 15;
    } else {
        g_screen.x = g_screen.x + 80 > 0 ? 0 : g_screen.x + 80;
        g_screen.y = g_screen.y + 10 > 0 ? 0 : g_screen.y + 10;
    }
    const int32_t era = league_era < 0 || league_era > 3 ? 3 : league_era;
    pcfluff_draw_picture(league_format.w[FMT_CONTINUE_PICTURE_X] + g_screen.x,
                         league_format.w[FMT_CONTINUE_PICTURE_Y] + g_screen.y, CONTSEAS_TABLE_SLOT + era, 0, 1);
    contseas_draw_year(CONTSEAS_DIGITS_SLOT, g_screen.x);
    pcfluff_draw_picture(100 + g_screen.x, 10 + g_screen.y, CONTSEAS_TITLE_SLOT, 0, 1);
    // The table, records and games appear only at rest. While sliding in or out, just the pictures
    // and the year are drawn.
    if (g_screen.x != 0 || g_screen.y != 0) return;
    // Nicknames: the table stands further left, where the table's pick draws them too.
    season_draw_league_table(int16_t(league_format.w[FMT_TABLE_X] - league_format.w[FMT_NICK_SHIFT]),
                             league_format.w[FMT_TABLE_Y], league_format.w[FMT_SECOND_COLUMN_NICK], 0);
    contseas_draw_records();
    contseas_draw_week(current_week());
    if (g_screen.choosing_place >= 0) draw_game_row(g_screen.choosing_place, 6, -1);
}

// --- the screen ------------------------------------------------------------------------------------

int16_t contseas_continue_season_screen(ScreenRecord* screen) {
    statdb_free_team(&selected_team_record);
    // A back move leaves the link as it was and names the screen left in previous_screen.
    const int32_t back = previous_screen >= 0 ? previous_screen : screen ? screen->back : -1;
    // Past the first week after the regular season, with the season not over, this screen has
    // nothing to play and passes straight on with -28. Coming back from screen 11 is the
    // exception, as a new season may have to start.
    if (current_week() > regular_weeks() && season_over_flag() == 0 && back != 11) return -28;
    fast_simulate_flag = 0;
    if (back == 8) art_reload_mark = 1;

    // An era that was only looked at comes back.
    const uint32_t restore = statdb_prefs.w[PREF_SEASON_ERA];
    // Values above 3 mean there is no era to restore. Both preferences are set to ERA_NONE
    // afterwards, so the art and music are not changed again on the next entry.
    if (restore <= 3 && (int32_t(restore) != menu_era || era_only_changed)) {
        menu_era = int32_t(restore);
        statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
        statdb_prefs.w[PREF_SHOWN_ERA] = ERA_NONE;
        pcfluff_fade_music();
        pcfluff_stop_music();
        art_era = int16_t(flufflog_art_era_of(menu_era));
        flufflog_set_era_art(art_era);
        music_wanted = 1;
        pcfluff_set_music_volume(int32_t(statdb_prefs.w[PREF_MUSIC_LEVEL]));
    }

    season_tally_standings(int16_t(current_week()), 0);
    // Clearing the flag here, with the pending flag still at 1, is what lets the test further down
    // start the new season.
    if (back == 11) season_over_flag() = 0;
    // Both conditions are needed: screen 17 may also be left when no simulation was running.
    const bool from_game = back == 17 && contseas_simulating != 0;
    if (back != 17) contseas_simulating = 0;

    g_screen.leaving = false;
    g_screen.leave_count = 0;
    g_screen.send_game = false;
    g_screen.choosing_place = -1;
    if (!from_game) {
        g_screen.x = SLIDE_START_X;
        g_screen.y = SLIDE_START_Y;
        ui_enter_screen();
        ui_set_frame_callback(contseas_frame);
        if (season_over_flag() != 0) {
            ui_set_button_picture(0, CONTSEAS_DRAFT_BUTTON_SLOT);
            contseas_new_season_pending = 1;
        }
        if (contseas_new_season_pending == 1 && season_over_flag() == 0) contseas_start_new_season();
        // Must come after ui_enter_screen and before any game is simulated, since
        // start_simulated_game overwrites the background.
        keep_background();
    } else {
        g_screen.x = 0;
        g_screen.y = 0;
        // Relies on season_game_index already standing past the finished game by the time control
        // returns, hence the -1.
        draw_result_board(CONTSEAS_BOARD_SLOT, 60, 175, 276, game_at(current_week(), season_game_index - 1));
        pcfluff_show();
        wait_ms(BOARD_WAIT_MS);
    }
    order_table();
    if (from_game) {
        ui_set_buttons_active(0, 1);
        restore_background();
        ScreenEvent e{};
        ui_screen_frame(&e);
        if (season_game_index >= games_per_week() || !contseas_game_after(current_week(), season_game_index))
            end_week();
    } else if (back == 27 &&
               (season_game_index >= games_per_week() || !contseas_game_after(current_week(), season_game_index))) {
        // A game the user played comes back by way of the Win Lose screen, 27. If it was the last
        // of the week, the same steps as in end_week are done here.
        set_week(current_week() + 1);
        season_game_index = 0;
        save_season();
        season_tally_standings(int16_t(current_week()), 0);
        order_table();
    }
    // Until a first game has been played, the back link is 2; after that it is 0. It is worked out
    // again on leaving, since the week may have changed.
    const bool not_started = current_week() == 0 && season_game_index == 0;
    if (screen) screen->back = int16_t(not_started ? 2 : 0);
    season_table_pick_start(&g_table);
    if (!from_game) {
        for (int32_t s = 0; s < LEAGUE_SLOT_COUNT; ++s)
            g_screen.excess[s] = s < league_live_slots() && league_is_real_team(league_slots[s].team)
                                     ? rostlog_trim_roster(league_slots[s].team, 0)
                                     : 0;
        ui_set_buttons_active(1, 0);
    }

    bool first_frame = true;
    int16_t last_button = 0;
    ScreenEvent e{};
    for (;;) {
        if (menu_quit_flag) {
            g_screen.background_copy.clear();
            league_pick = nullptr;
            return current_week() == 0 ? last_button : 0;
        }
        // Unlike the other exits, this one keeps background_copy, because the return from the
        // simulated game restores it.
        if (g_screen.send_game) {
            g_screen.send_game = false;
            league_pick = nullptr;
            return -17;
        }
        const uint16_t code = ui_screen_frame(&e);
        const bool in_place = g_screen.x == 0 && g_screen.y == 0;
        // Once an exit is armed, frames are still drawn but input is ignored, so a second click
        // cannot replace the result.
        if (g_screen.leaving) {
            if (--g_screen.leave_count <= 0) {
                g_screen.background_copy.clear();
                contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
                league_pick = nullptr;
                // Result -8 comes from a pick in the table. The slot is selected before the pick's
                // state is cleared.
                if (g_screen.leave_result == -8) season_select_slot(g_table.state.slot);
                g_table.state.mode = g_table.state.active = 0;
                if (screen) screen->back = int16_t(current_week() == 0 && season_game_index == 0 ? 2 : 0);
                return g_screen.leave_result;
            }
            continue;
        }
        // A team picked in the league table opens its Team Screen.
        if (season_table_pick_follow(&g_table, e.bits, e.x, e.y, in_place, 0)) {
            ui_leave_screen();
            leave_after(LEAVE_FRAMES, -8);
            continue;
        }
        season_table_pick_keys(&g_table, code, e.bits, in_place && screen_layer.buttons.active);
        bool go = false;
        if (first_frame && in_place && !(current_week() == regular_weeks() - 1 && !from_game)) first_frame = false;
        // Entering in the last regular week, other than from a simulated game, acts once like a
        // press of the first button as soon as the slide is done. With 16 weeks that is week 15.
        if (first_frame && in_place && current_week() == regular_weeks() - 1 && !from_game) {
            first_frame = false;
            go = true;
        }
        // Goes on to the next game without a press while a simulated week is under way or fast
        // simulation is on. end_week sets the index and contseas_simulating to 0, which stops the
        // first two cases at the week's end.
        if ((contseas_simulating == 1 && season_game_index != 0) ||
            (season_game_index != 0 && season_over_flag() == 0 && from_game) ||
            (fast_simulate_flag != 0 && contseas_simulating == 0))
            go = go || in_place;
        if (code == EV_CHOSEN && in_place) {
            // Remembered because quitting during week 0 returns the last button chosen, and 0 in
            // later weeks.
            last_button = e.index;
            if (e.index == 0) {
                go = true;
            } else if (e.index == 3) {
                // A reset only rewinds the week, the game index and the season and playoff flags
                // here, then leaves with -2. The refusal puts the highlight back on the button.
                if (contseas_confirm_reset(CONTSEAS_RESET_PANEL_SLOT) == 0) {
                    set_week(0);
                    season_game_index = 0;
                    season_over_flag() = 0;
                    playoff_seeding_done = 0;
                    statdb_prefs.w[PREF_SEASON_FLAG] = 0;
                    leave_after(RESET_FRAMES, -2);
                } else {
                    ui_highlight_button(3);
                }
                continue;
            } else {
                leave_after(LEAVE_FRAMES, e.index);
                continue;
            }
        }
        // Called once at the end of the pass, so a press and automatic play falling on the same
        // frame move the season on by one game, not two.
        if (go) act_on_continue();
    }
}
