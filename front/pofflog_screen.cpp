// The Play Off screen: the bracket of the post-season, filled round by round as the games are
// played or simulated, and the champion pop-up at its end.
#include <cstdio>
#include <cstring>
#include <vector>

#include "front/contseas.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/standings.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "platform/timer.h"

// Runs the post-season as one loop that draws the bracket, starts the round's next game and
// returns a code saying how the screen was left. The booked schedule is the source: rebuild_rounds
// seeds the rounds from it, then choose_layout places the boxes, in that order because the layout
// is picked by the play-off state. Drawing happens in pofflog_frame, which the screen registers as
// its frame callback. g_screen and contseas_simulating outlast a call, so a return from a
// simulated game finds the screen in place and goes on to the next game without a key press.
int16_t playoff_box_count = 0;
int16_t playoff_layout = 0;
// Index of the round's first box. The game at place p owns boxes base + 2p and base + 2p + 1, so a
// base of 8 gives place 2 the boxes 12 and 13.
int16_t playoff_box_base = 0;
// Half of the screen the score board is drawn on: 0 for the left, 1 for the right.
// pofflog_next_game picks the half across from the pair of boxes, so the board does not cover
// them.
int16_t playoff_result_side = 0;
// Is 1 just while the play-mode question is open; pofflog_frame then leaves the bracket out behind
// the panel.
int16_t playoff_choosing = 0;
HotSpotList playoff_hot_spots;

namespace {

// Picture slots of the Play Off screen, in the order its set-up loads them.
constexpr int32_t FOCUS_SLOT = 6;
constexpr int32_t BOX_SLOT = 7;
constexpr int32_t TITLE_SLOT = 12;
constexpr int32_t BOARD_SLOT = 13;
constexpr int32_t PLAY_PANEL_SLOT = 14;
constexpr int32_t RESET_PANEL_SLOT = 18;
constexpr int32_t CHAMP_PANEL_SLOT = 21;
constexpr int32_t LEAVE_FRAMES = 40;
constexpr int32_t BAR_TOP = 400;  // a select below this line is one on the button bar
constexpr uint8_t LINE_COLOUR = 253;

// Lives in g_screen rather than on the stack because the screen function returns for each
// simulated game and is entered again afterwards; the offsets and the background copy must still
// be there then.
struct ScreenState {
    // Slide offsets; 0, 0 means the screen is in place. Names, scores, rebuilds and most input
    // wait for that.
    int32_t x = -550, y = -100;
    bool leaving = false;
    int32_t leave_count = 0;
    int16_t leave_result = 0;
    // Set once the score board is on show; the next pass of the loop turns it into the return of
    // -17.
    bool send_game = false;
    bool bracket_focus = false;
    uint32_t booked_signature = 0xFFFFFFFFu;
    std::vector<uint8_t> background_copy;
};
ScreenState g_screen;

int32_t regular_weeks() { return league_format.w[FMT_REGULAR_WEEKS]; }
int32_t current_week() { return league_format.w[FMT_WEEK]; }

// Gives null for a row or place outside the schedule, so callers may pass season_game_index - 1
// even when the index is 0.
const ScheduleGame* game_at(int32_t row, int32_t place) {
    if (row < 0 || row >= SCHEDULE_ROWS || place < 0 || place >= SCHEDULE_ROW) return nullptr;
    return &season_schedule[row * SCHEDULE_ROW + place];
}

const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

void text(int32_t font, int32_t colour, int32_t x, int32_t y, const char* t) {
    pcfluff_set_font(font, colour);
    pcfluff_draw_text(x, y, t);
}

int32_t slot_of(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

// The post-season's booked results in one number: a rebuild is due when it changes.
uint32_t booked_signature() {
    uint32_t h = 2166136261u;
    // Covers the post-season rows alone. Each value is mixed in by XOR and then a multiply, so the
    // order counts and swapped home and away scores do not simply cancel out.
    for (int32_t row = regular_weeks(); row >= 0 && row < SCHEDULE_ROWS; ++row) {
        for (int32_t p = 0; p < SCHEDULE_ROW; ++p) {
            const ScheduleGame& gm = season_schedule[row * SCHEDULE_ROW + p];
            for (uint32_t v :
                 {uint32_t(gm.state), uint32_t(uint16_t(gm.home_score)), uint32_t(uint16_t(gm.away_score))})
                h = (h ^ v) * 16777619u;
        }
    }
    // The week goes in as well, so moving on to the next round brings a rebuild even when no
    // result changed.
    return h ^ uint32_t(current_week());
}

// Sets every round up again from the first post-season week to the current one.
void rebuild_rounds() {
    const int32_t week = current_week();
    // The week can be moved past the last schedule row when the season ends, hence the second
    // bound.
    for (int32_t w = regular_weeks(); w <= week && w < SCHEDULE_ROWS; ++w) {
        // FMT_WEEK follows the week being seeded and gets its real value back after the loop;
        // leaving early would strand the season in an older week.
        league_format.w[FMT_WEEK] = int16_t(w);
        pofflog_seed_playoffs(int16_t(w));
    }
    league_format.w[FMT_WEEK] = int16_t(week);
    // With 17 regular weeks, week 17 is round 0 and week 19 is round 2. The bracket is filled
    // after this because the round is one of the things the rest of the screen reads together with
    // it.
    playoff_round = int16_t(week - regular_weeks());
    pofflog_fill_bracket();
}

// Needs playoff_state up to date, so rebuild_rounds has to run first. The layout number indexes
// the table without a check and must be below PLAYOFF_LAYOUTS.
void choose_layout() {
    playoff_layout = int16_t(pofflog_layout_of(league_era, playoff_state));
    playoff_box_count = int16_t(pofflog_box_count_of(league_era, playoff_state));
    using LayoutFn = void (*)(HotSpotList*, int32_t);
    static constexpr LayoutFn LAYOUTS[PLAYOFF_LAYOUTS] = {pofflog_layout_0, pofflog_layout_1, pofflog_layout_2,
                                                          pofflog_layout_3, pofflog_layout_4, pofflog_layout_5,
                                                          pofflog_layout_6, pofflog_layout_7, pofflog_layout_8};
    // The focus and the current box are kept over the layout call, so a rebuild in the middle of
    // browsing does not throw the user out of the bracket.
    const bool focused = playoff_hot_spots.focused != 0;
    const int16_t current = playoff_hot_spots.current;
    LAYOUTS[playoff_layout](&playoff_hot_spots, FOCUS_SLOT);
    if (playoff_box_count < playoff_hot_spots.count) playoff_hot_spots.count = playoff_box_count;
    playoff_hot_spots.focused = focused ? 1 : 0;
    // A box past the trimmed count falls back to box 0, while the -1 set by pofflog_check_focus
    // stays -1.
    playoff_hot_spots.current = current < playoff_hot_spots.count ? current : 0;
}

// The last era plays one round more than playoff_rounds says: 3 becomes 4.
int32_t season_rounds() { return playoff_rounds + (league_era == ERA_LAST ? 1 : 0); }

// With 17 regular weeks and 3 rounds, week 20 ends the season and the week becomes 21. The flag
// keeps a second call from moving the week again before the loop has taken it.
void season_over_test() {
    if (current_week() >= regular_weeks() + season_rounds() && !playoff_season_done) {
        playoff_season_done = 1;
        league_format.w[FMT_WEEK] = int16_t(current_week() + 1);
    }
}

// Only starts the exit. The screen loop counts the frames down while pofflog_frame slides the
// picture, ignores input meanwhile, and returns the result at zero.
void leave_after(int32_t frames, int16_t result) {
    g_screen.leaving = true;
    g_screen.leave_count = frames;
    g_screen.leave_result = result;
    ui_set_buttons_active(0, 1);
}

// A null game draws the board and helmets without a score, which is how a game about to be
// simulated is shown. Side 1 shifts everything 322 pixels right.
void draw_board(int32_t side, const ScheduleGame* booked) {
    const int32_t s = 322 * side;
    pcfluff_draw_picture(s + 4, 152, BOARD_SLOT, 0, 1);
    if (contseas_helmet_slots[0] >= 0) pcfluff_draw_picture(s + 8, 211, contseas_helmet_slots[0], 0, 1);
    if (contseas_helmet_slots[1] >= 0) pcfluff_draw_picture(s + 173, 211, contseas_helmet_slots[1], 0, 1);
    if (!booked) return;
    char score[16];
    // Each score is drawn twice, the second time one pixel to the right in another colour, which
    // gives it a shadow. A score of 7 shows as 07.
    auto put = [&](int32_t x, int16_t value) {
        std::snprintf(score, sizeof score, "%02d", int32_t(value));
        text(1, 1, x, 253, score);
        text(1, 252, x + 1, 253, score);
    };
    put(s + 67, booked->away_score);
    put(s + 236, booked->home_score);
    pcfluff_set_font(1, 252);
    pcfluff_draw_text_in_box(s + 158, 253, 40, 20, "FINAL");
    pcfluff_draw_text_in_box(s + 158, 273, 32, 20, "0:00");
}

// The team of a box is shown as the winner once its game is played.
bool box_won(int32_t box) {
    int32_t row = 0, place = 0;
    // Boxes 2k and 2k + 1 are the two sides of pair k, so halving the box number finds its game.
    if (!pofflog_pair_game(box / 2, &row, &place)) return false;
    const ScheduleGame* gm = game_at(row, place);
    if (!gm || gm->state != GAME_STATE_PLAYED) return false;
    return playoff_bracket[box] == pofflog_winner(row, place);
}

void draw_connector(const HotSpot& first, const HotSpot& second, int32_t dx) {
    // The side is judged by the resting position, without dx, so the bracket lines do not flip
    // over while the boxes slide.
    const bool left = first.x < 320;
    // For a left pair at x 50 with y 100 and 160, the arms run from 94 to 104 at y 114 and 174,
    // and the stub leaves at y 144 for x 112. A right pair is mirrored.
    const int32_t x0 = first.x + dx + (left ? 44 : -4);
    const int32_t x1 = x0 + (left ? 10 : -10);
    const int32_t y0 = first.y + 14, y1 = second.y + 14;
    utils_draw_line(x0, y0, x1, y0, LINE_COLOUR);
    utils_draw_line(x0, y1, x1, y1, LINE_COLOUR);
    utils_draw_line(x1, y0, x1, y1, LINE_COLOUR);
    const int32_t mid = (y0 + y1) / 2;
    utils_draw_line(x1, mid, x1 + (left ? 8 : -8), mid, LINE_COLOUR);
}

}  // namespace

// --- the bracket -----------------------------------------------------------------------------------

void pofflog_draw_bracket(const HotSpotList* list, int32_t count) {
    if (!list) return;
    if (count > list->count) count = list->count;
    const bool in_place = g_screen.x == 0 && g_screen.y == 0;
    for (int32_t i = 0; i < count; ++i) {
        const HotSpot& b = list->spots[i];
        // The two halves slide in from opposite edges: at an offset of -550 a left box is moved
        // 550 pixels left and a right one 550 pixels right.
        const int32_t dx = b.x - 6 < 283 ? g_screen.x : -g_screen.x;
        pcfluff_draw_picture(b.x - 6 + dx, b.y + 10, BOX_SLOT, 0, 1);
        // Boxes 0 and 1 get no connector; from box 2 on, the even box of each pair draws it for
        // both.
        if (i >= 2 && i % 2 == 0 && i + 1 < count) draw_connector(b, list->spots[i + 1], dx);
        const uint16_t team = playoff_bracket[i];
        if (!in_place || !league_is_real_team(team)) continue;
        const bool right = b.x >= 320;
        text(4, 4, b.x - 1 + (right ? 3 : 0), b.y + 6, nickname(team));
        int32_t colour = box_won(i) ? 15 : 1;
        // The focus colour wins over the winner's colour, but only on a box of the round being
        // played.
        if (list->focused && list->current == i && pofflog_box_in_round(playoff_layout, playoff_round, i)) colour = 0;
        text(4, colour, b.x + (right ? 4 : 0), b.y + 5, nickname(team));
    }
    // The scores of the rounds that are over, between the two boxes of each game.
    for (int32_t pair = 0; in_place && pair * 2 + 1 < count; ++pair) {
        int32_t row = 0, place = 0;
        // Scores of the current round stay hidden until the round number has moved past it, even
        // if some of its games are played.
        if (!pofflog_pair_game(pair, &row, &place) || row >= regular_weeks() + playoff_round) continue;
        const ScheduleGame* gm = game_at(row, place);
        if (!gm || gm->state != GAME_STATE_PLAYED || gm->home == NO_TEAM) continue;
        const HotSpot& b0 = list->spots[2 * pair];
        const HotSpot& b1 = list->spots[2 * pair + 1];
        // Halfway between the two boxes: y values of 100 and 160 give 52 + 82 + 1 = 135.
        const int32_t m = (b0.y + 5) / 2 + (b1.y + 5) / 2 + 1;
        // Pair 0 has its score centred between the boxes' x positions; the other pairs use the
        // first box's x.
        const int32_t x = pair == 0 ? (b0.x + b1.x) / 2 : b0.x;
        char away[12], home[12];
        std::snprintf(away, sizeof away, "%d -", int32_t(gm->away_score));
        std::snprintf(home, sizeof home, "%d", int32_t(gm->home_score));
        text(4, 0, x + 5, m, away);
        text(4, 0, x + 32, m, home);
        const bool home_won = gm->home_score > gm->away_score;
        text(4, home_won ? 1 : 15, x + 6, m, away);
        text(4, home_won ? 15 : 1, x + 33, m, home);
    }
}

// Sets the current box to -1 when the focus has moved onto a box outside the round, and returns 1
// for that. The focus itself stays on, so the screen loop must cope with having no current box.
int32_t pofflog_check_focus() {
    HotSpotList& l = playoff_hot_spots;
    if (!l.focused || l.current < 0) return 0;
    if (pofflog_box_in_round(playoff_layout, playoff_round, l.current)) return 0;
    l.current = -1;
    return 1;
}

void pofflog_show_champion() {
    if (league_era != 0) return;
    const uint16_t champion = pofflog_champion();
    const TeamCatalogEntry* e = league_catalog_entry(champion);
    if (!e) return;
    pcfluff_set_font(3, 1);
    ui_draw_centred_text(0, 640, 220, e->full_name);
    ui_draw_centred_text(0, 640, 240, "take the season championship!");
}

// Acts for the base screen alone (k of 0): phase 12 checks the focus and phase 1 moves and draws.
// The slide is advanced here, so it runs at one step a frame.
void pofflog_frame(int32_t k, int32_t phase) {
    if (k != 0) return;
    if (phase == 12) {
        pofflog_check_focus();
        return;
    }
    if (phase != 1) return;
    if (g_screen.leaving) {
        if (g_screen.x >= 0) g_screen.x += 60, g_screen.y += 15;
    } else {
        // From -550 the x offset takes ten steps of 60 with the last one cut short at 0; y needs
        // ten steps of 10 from -100, so both arrive on the same frame.
        g_screen.x = g_screen.x + 60 > 0 ? 0 : g_screen.x + 60;
        g_screen.y = g_screen.y + 10 > 0 ? 0 : g_screen.y + 10;
    }
    pcfluff_draw_picture(194 + g_screen.x, g_screen.leaving ? 19 - g_screen.y : 19 + g_screen.y, TITLE_SLOT, 0, 1);
    if (g_screen.x == 0 && g_screen.y == 0 && !g_screen.leaving && current_week() < SCHEDULE_ROWS) {
        const uint32_t sig = booked_signature();
        if (sig != g_screen.booked_signature) {
            rebuild_rounds();
            choose_layout();
            // Taken again after the rebuild, so anything the rebuild itself wrote into those rows
            // does not start another one on the next frame.
            g_screen.booked_signature = booked_signature();
        }
    }
    // This case has no bracket at all; the champion's name takes its place.
    if (league_era == 0 && playoff_state == 0) {
        if (g_screen.x == 0) pofflog_show_champion();
        return;
    }
    if (panel_depth == 0 || playoff_choosing == 0) pofflog_draw_bracket(&playoff_hot_spots, playoff_box_count);
}

// --- the round's next game -------------------------------------------------------------------------

int16_t pofflog_next_game(int16_t round, HotSpotList* list) {
    // Returns 1 when the game is to be simulated, 3 when there is nothing to start, and otherwise
    // the answer to the play-mode question.
    playoff_box_base = int16_t(pofflog_box_base_of(league_era, playoff_state, round));
    const int32_t row = regular_weeks() + round;
    const int32_t place = season_game_index;
    const ScheduleGame* gm = game_at(row, place);
    if (!gm || gm->home == NO_TEAM || gm->state == GAME_STATE_NONE) {
        // The round has no game left. The new week changes the booked signature, so the next frame
        // in place rebuilds the bracket for the next round.
        league_format.w[FMT_WEEK] = int16_t(current_week() + 1);
        season_game_index = 0;
        return 3;
    }
    const int32_t box = playoff_box_base + 2 * place;
    if (list && box + 1 < list->count) {
        for (int32_t k = 0; k < 2; ++k) {
            const HotSpot& b = list->spots[box + k];
            const bool right = b.x >= 320;
            text(4, 6, b.x + (right ? 4 : 0), b.y + 5, nickname(playoff_bracket[box + k]));
        }
        playoff_result_side = int16_t(list->spots[box].x < 320 ? 1 : 0);
    }
    if (menu_quit_flag) return 3;
    ScreenEvent e{};
    ui_screen_frame(&e);
    playoff_box_count = int16_t(pofflog_box_count_of(league_era, playoff_state));
    match_home_team = gm->home;
    match_away_team = gm->away;
    const int32_t hs = slot_of(gm->home), as = slot_of(gm->away);
    const bool home_owned = hs >= 0 && league_slots[hs].owner_name[0] != 0;
    const bool away_owned = as >= 0 && league_slots[as].owner_name[0] != 0;
    // With no owner on either side there is nobody to ask, so the game goes to simulation at once.
    if (!home_owned && !away_owned) return 1;
    // 6 goes out for a side that has no slot or a negative owner.
    match_home_owner = uint16_t(hs >= 0 && league_slots[hs].owner >= 0 ? league_slots[hs].owner : 6);
    match_away_owner = uint16_t(as >= 0 && league_slots[as].owner >= 0 ? league_slots[as].owner : 6);
    playoff_choosing = 1;
    playoff_result_side = 0;
    const int32_t answer = contseas_ask_play_mode(PLAY_PANEL_SLOT);
    playoff_choosing = 0;
    return int16_t(answer);
}

// --- the champion pop-up ---------------------------------------------------------------------------

int32_t sched_champion_popup(int32_t picture) {
    ChampionText t;
    if (!sched_champion_text(&t)) return 0;
    int32_t w = 0, h = 0;
    pcfluff_picture_info(picture, &w, &h);
    const int32_t depth = panel_depth;
    ui_open_panel(picture, (640 - w) / 2, 42, w, h, 1);
    // An unchanged depth means that the panel did not open, and the loop below would then have
    // nothing to draw on.
    if (panel_depth <= depth) return 0;
    int32_t font = 0, colour = 0;
    ScreenEvent e{};
    // The keys count once the panel has had time to slide in.
    for (int32_t frames = 0; !menu_quit_flag; ++frames) {
        ui_screen_frame(&e);
        // The font is read and put back on each frame so that the text of the pop-up does not
        // change what the frame code draws with.
        pcfluff_get_font(&font, &colour);
        pcfluff_set_font(4, 1);
        pcfluff_draw_text(66, 130, t.name);
        pcfluff_draw_text(232 + 60, 130, t.record);
        pcfluff_draw_text(26, 184, t.line1);
        if (t.entries > 3) pcfluff_draw_text(26, 204, t.line2);
        pcfluff_set_font(font, colour);
        if (frames > 30 && (raw_input_bits & (UI_SELECT | UI_CANCEL))) break;
    }
    while (panel_depth > depth) ui_close_panel();
    return menu_quit_flag;
}

// --- the screen ------------------------------------------------------------------------------------

int16_t pofflog_play_off_screen(ScreenRecord* screen) {
    // A back move leaves the link as it was and names the screen left in previous_screen.
    const int32_t back = previous_screen >= 0 ? previous_screen : screen ? screen->back : -1;
    const bool from_game = back == 17;
    // The rounds as the schedule holds them (the play-off state comes from the first round).
    rebuild_rounds();
    // Reads playoff_state, so it must come after the rebuild. An era 1 season has two rounds when
    // the state is not 0 and one round otherwise.
    playoff_rounds = int16_t(league_era == 0 ? 1 : league_era == 1 ? (playoff_state != 0 ? 2 : 1) : 3);
    if (previous_screen == -1 && !from_game) season_over_test();
    if (!from_game) contseas_simulating = 0;
    g_screen.leaving = false;
    g_screen.leave_count = 0;
    g_screen.send_game = false;
    // A starting value that differs from any likely signature, so the first frame in place
    // rebuilds the rounds.
    g_screen.booked_signature = 0xFFFFFFFFu;
    // A simulated game comes back to a screen that is already in place: no slide, the final score
    // for a second, then on to the next game.
    const bool simulated = from_game && contseas_simulating != 0;
    if (!simulated) {
        g_screen.x = -550;
        g_screen.y = -100;
        g_screen.bracket_focus = false;
        hotspot_reset(&playoff_hot_spots);
        ui_enter_screen();
        ui_set_frame_callback(pofflog_frame);
        g_screen.background_copy.assign(
            background_buffer ? background_buffer : display_state.work_buffer,
            (background_buffer ? background_buffer : display_state.work_buffer) + WORK_BUFFER_BYTES);
        choose_layout();
    } else {
        g_screen.x = 0;
        g_screen.y = 0;
        ui_set_buttons_active(0, 1);
        // The index already points at the next game here, so the one just played is one before it.
        draw_board(playoff_result_side, game_at(current_week(), season_game_index - 1));
        pcfluff_show();
        timer_wait_ms(1000);
    }
    if (from_game || back == 27) {
        // Undoes the copy of the score board that was put into the background before a simulated
        // game was sent off.
        if (g_screen.background_copy.size() == WORK_BUFFER_BYTES && background_buffer)
            std::memcpy(background_buffer, g_screen.background_copy.data(), WORK_BUFFER_BYTES);
        const ScheduleGame* next = game_at(current_week(), season_game_index);
        // A game with no state counts as the end of the round only on the way back from a game.
        const bool over =
            !next || next->home == NO_TEAM || next->away == NO_TEAM || (from_game && next->state == GAME_STATE_NONE);
        if (over) {
            ui_set_buttons_active(1, 0);
            contseas_simulating = 0;
            season_game_index = 0;
            // The round is closed and saved before the rebuild below, which works out the round
            // from the week, and before season_over_test, which compares that same week.
            league_format.w[FMT_WEEK] = int16_t(current_week() + 1);
            playoff_round = int16_t(playoff_round + 1);
            league_save_season();
        }
        rebuild_rounds();
        season_over_test();
    }
    if (screen) screen->back = 0;
    ui_set_hotspot_list(&playoff_hot_spots);

    ScreenEvent e{};
    for (;;) {
        if (menu_quit_flag) {
            g_screen.background_copy.clear();
            return 0;
        }
        if (g_screen.send_game) {
            g_screen.send_game = false;
            return -17;
        }
        const uint16_t code = ui_screen_frame(&e);
        const bool in_place = g_screen.x == 0 && g_screen.y == 0;
        if (g_screen.leaving) {
            if (--g_screen.leave_count <= 0) {
                g_screen.background_copy.clear();
                contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
                return g_screen.leave_result;
            }
            continue;
        }
        if (playoff_season_done && in_place) {
            // Cleared first, so the closing work and the pop-up run once per finished season.
            playoff_season_done = 0;
            pofflog_order_draft();
            hotspot_set_focus(&playoff_hot_spots, 0);
            sched_champion_popup(CHAMP_PANEL_SLOT);
            menu_simulate_flag = 0;
            season_over_flag() = 1;
            human_controller_count = 1;
            league_save_season();
            leave_after(LEAVE_FRAMES, -3);
            continue;
        }
        // While simulating, the next game starts by itself. An index of 0 means a new round, which
        // waits for the button.
        bool go = contseas_simulating == 1 && season_game_index != 0 && in_place;
        if (code == EV_CHOSEN && in_place && !g_screen.bracket_focus) {
            if (e.index == 0) {
                go = true;
            } else if (e.index == 3) {
                // 0 is the confirmed answer; any other puts the highlight back on the button.
                if (contseas_confirm_reset(RESET_PANEL_SLOT) == 0) {
                    season_init_era(menu_era);
                    playoff_seeding_done = 0;
                    league_format.w[FMT_WEEK] = 0;
                    leave_after(18, -2);
                } else {
                    ui_highlight_button(3);
                }
                continue;
            } else {
                leave_after(LEAVE_FRAMES, e.index);
                continue;
            }
        }
        if (go) {
            const int16_t r = pofflog_next_game(playoff_round, &playoff_hot_spots);
            if (r == 0) {
                menu_simulate_flag = 0;
                human_controller_count = 1;
                leave_after(LEAVE_FRAMES, -15);
            } else if (r == 1) {
                human_controller_count = 0;
                menu_simulate_flag = 1;
                match_coin_side = uint16_t(random_int(2));
                // The helmets of the last match are released before the new pair is loaded, and
                // draw_board needs the new slots.
                contseas_free_match_helmets();
                contseas_simulating = 1;
                contseas_load_match_helmets();
                draw_board(playoff_result_side, nullptr);
                // The finished picture becomes the background; background_copy holds the earlier
                // one for the way back.
                if (background_buffer) std::memcpy(background_buffer, display_state.work_buffer, WORK_BUFFER_BYTES);
                pcfluff_show();
                g_screen.send_game = true;
            } else {
                contseas_simulating = 0;
                ui_highlight_button(0);
            }
            continue;
        }
        if (code == EV_CLOSED && current_week() != 0 && screen) screen->back = 0;
        // A select at the pointer: over the bracket it gives the bracket the focus, over the bar
        // it gives the bar the keys back.
        const bool click = (e.bits & UI_SELECT) != 0 && (code == EV_NONE || code == EV_HOTSPOT_MOVED);
        // The bracket takes the focus on Up and gives it back to the bar on a cancel.
        if (!g_screen.bracket_focus && playoff_box_count > 0 &&
            ((code == EV_BAR_DIRECTION && (e.bits & 0x01)) || (click && e.y < BAR_TOP))) {
            g_screen.bracket_focus = true;
            ui_set_buttons_active(0, 1);
            playoff_box_base = int16_t(pofflog_box_base_of(league_era, playoff_state, playoff_round));
            playoff_hot_spots.focused = 1;
            playoff_hot_spots.current = playoff_box_base < playoff_hot_spots.count ? playoff_box_base : 0;
            continue;
        }
        if (g_screen.bracket_focus) {
            // Null when no box is current, as after pofflog_check_focus has dropped one; the
            // direction and select cases below test it.
            const HotSpot* cur = playoff_hot_spots.current >= 0 && playoff_hot_spots.current < playoff_hot_spots.count
                                     ? &playoff_hot_spots.spots[playoff_hot_spots.current]
                                     : nullptr;
            if (code == EV_HOTSPOT_CANCEL || (click && e.y >= BAR_TOP) ||
                (code == EV_HOTSPOT_DIRECTION && cur && cur->link[1] < 0 && (e.bits & 0x02))) {
                g_screen.bracket_focus = false;
                playoff_hot_spots.focused = 0;
                ui_set_buttons_active(1, 0);
            } else if (code == EV_HOTSPOT_SELECT && cur) {
                const uint16_t team = playoff_bracket[playoff_hot_spots.current];
                const int32_t s = slot_of(team);
                // Only a team of the round being played that also sits in a live league slot can
                // be opened.
                if (s >= 0 && pofflog_box_in_round(playoff_layout, playoff_round, playoff_hot_spots.current)) {
                    league_selected_slot = int16_t(s);
                    league_selected_team = int16_t(team);
                    // The old record is released before the new one is read, since the same
                    // pointer receives it.
                    statdb_free_team(&selected_team_record);
                    statdb_alloc_read_team(&selected_team_record, team);
                    leave_after(LEAVE_FRAMES, -8);
                }
            }
        }
    }
}
