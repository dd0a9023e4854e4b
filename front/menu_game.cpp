// The GAME screen: hands the front end's state to the match engine as the settings string, runs
// the match, takes the display, memory and folders back, and books a counted result.
#include "front/menu_game.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Game/engine.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/season_save.h"
#include "front/userset.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/host.h"
#include "platform/keys.h"
#include "platform/lzss.h"
#include "platform/menu_flags.h"
#include "platform/message.h"

namespace {

// Turns the front end's globals into a string of letters, gives it to the engine through
// menu_engine_run, and carries the scores back to the schedule and the user records. The back
// links in screen_table decide the game type, whether the schedule is touched and which screen
// follows. What the GAME screen releases before the run it takes again afterwards.
// menu_on_score_event belongs inside the run: it steps out of the match folders, stores and draws
// the running score, and steps back in.
constexpr const char* FIRST_SETTINGS = "BCFABJJBAAABBFICAAEAAAAAAAAABBAAAAAAAAAAAAAAA";
constexpr uint32_t BACKGROUND_BYTES = 640 * 480;

bool g_in_game_folder = false;  // the change into "game" succeeded

// Values outside 0 to 25 are pinned to the ends, so -3 gives A, 6 gives G and 40 gives Z.
char letter(int32_t v) { return char('A' + (v < 0 ? 0 : v > 25 ? 25 : v)); }

// Writes two base-ten digits as letters, tens first: 62 becomes GC and 57 becomes FH. Values above
// 99 are stored as 99, the most two digits can hold.
void two_letters(int32_t at, int32_t v) {
    if (v < 0) v = 0;
    if (v > 99) v = 99;
    GameSettings[at] = letter(v / 10);
    GameSettings[at + 1] = letter(v % 10);
}

// Answers -1 for a number outside the table and accepts -1 in turn, so chained calls stay at -1
// once a link is broken.
int32_t back_of(int32_t screen) { return screen >= 0 && screen < SCREEN_COUNT ? screen_table[screen].back : -1; }

// The screen three back links up: GAME -> Coin Toss -> User Set Up -> its origin.
int32_t origin_screen() { return back_of(back_of(back_of(GAME_SCREEN))); }

bool season_origin(int32_t s) { return s == CONTINUE_SEASON_SCREEN || s == PLAY_OFF_SCREEN; }

// The schedule entry of the current game; null when the week or index lies outside the table.
ScheduleGame* current_game() {
    const int32_t week = league_format.w[FMT_WEEK];
    const int32_t index = season_game_index;
    if (week < 0 || week >= SCHEDULE_ROWS || index < 0 || index >= SCHEDULE_ROW) return nullptr;
    // The table is flat with SCHEDULE_ROW entries to a week, so the week selects the row and the
    // game index the place in it.
    return &season_schedule[week * SCHEDULE_ROW + index];
}

// Enters the match's folder state: "game" as the current folder and the data root's "game\" on
// top of the root stack.
void enter_match_folders() {
    // The result is kept so that leaving goes up with ".." only if this change took place;
    // otherwise it would climb out of the starting folder.
    g_in_game_folder = host::change_folder("game");
    menu_in_match = 1;
    // The root may be as long as the resolver allows; the pushed name adds "game\".
    char root[ROOT_PATH_MAX + 8] = "";
    datapath_current_root(root, ROOT_PATH_MAX);
    std::string pushed = root;
    pushed += "game\\";
    datapath_push_root(pushed.c_str());
}

// Undoes enter_match_folders. The root is popped on each call, so the two must be called in pairs.
void leave_match_folders() {
    datapath_pop_root();
    menu_in_match = 0;
    if (g_in_game_folder) host::change_folder("..");
    g_in_game_folder = false;
}

}  // namespace

char GameSettings[GAME_SETTINGS_LETTERS + 1];
uint16_t match_home_owner = 6;
uint16_t match_away_owner = 6;
uint16_t match_home_team = 62;
uint16_t match_away_team = 57;
uint16_t match_stadium = 0;
uint16_t match_coin_side = 0;
uint16_t match_coin_extra = 0;
uint16_t match_home_score = 0;
uint16_t match_away_score = 0;
uint32_t playoff_score_layout = 0;
int32_t playoff_score_column = 0;
char score_event_line[20] = "";
// Null is allowed: the GAME screen then skips the run and sees a 0-0 result that does not count.
EngineRunFn menu_engine_run = engine_run_game;

void menu_game_reset() {
    std::memset(GameSettings, 0, sizeof GameSettings);
    // Only the letters are copied; the cleared array supplies the terminator.
    std::memcpy(GameSettings, FIRST_SETTINGS, std::strlen(FIRST_SETTINGS));
    match_home_owner = match_away_owner = 6;
    match_home_team = 62;
    match_away_team = 57;
    match_stadium = match_coin_side = match_coin_extra = 0;
    playoff_score_layout = 0;
    playoff_score_column = 0;
    score_event_line[0] = 0;
    g_in_game_folder = false;
}

int32_t menu_game_type() {
    // A simulated match is started directly by its season screen, one link back; a displayed one
    // has the User Set Up and Coin Toss screens in between. A broken chain gives -1 and so type 0.
    const int32_t from = menu_simulate_flag ? back_of(GAME_SCREEN) : origin_screen();
    return from == CONTINUE_SEASON_SCREEN ? 1 : from == PLAY_OFF_SCREEN ? 2 : 0;
}

void menu_build_game_settings() {
    // A zero first letter means no string exists yet. The reset also puts the owners, teams,
    // stadium and coin values back to their defaults. Letters 4 to 10 are not written below and
    // keep what the string already held.
    if (GameSettings[0] == 0) menu_game_reset();
    GameSettings[0] = letter(menu_simulate_flag ? 1 : 0);
    GameSettings[1] = letter(match_home_owner > 6 ? 6 : match_home_owner);
    GameSettings[2] = letter(match_away_owner > 6 ? 6 : match_away_owner);
    GameSettings[3] = letter(menu_game_type());
    GameSettings[11] = letter(human_controller_count > CONTROLLER_SLOTS ? CONTROLLER_SLOTS : human_controller_count);
    GameSettings[12] = 'B';
    two_letters(13, match_home_team);
    two_letters(15, match_away_team);
    two_letters(17, match_stadium);
    GameSettings[19] = letter(menu_era);
    GameSettings[20] = letter(match_coin_side);
    GameSettings[21] = letter(match_coin_extra);
    static constexpr char FIXED[] = "ABABBAB";  // letters 22-28
    for (int32_t k = 0; k < 7; ++k) GameSettings[22 + k] = FIXED[k];
    // Devices start at letter 29 and teams at 37, so the two runs have room for eight slots each
    // before they overlap each other or letter 45. A device or team out of range is written as 0,
    // not pinned to the nearest value.
    for (int32_t k = 0; k < CONTROLLER_SLOTS; ++k) {
        const uint16_t device = controller_slots[k].device;
        const uint16_t team = controller_slots[k].team;
        GameSettings[29 + k] = letter(device > DEVICE_KEYBOARD ? 0 : device);
        GameSettings[37 + k] = letter(team > 1 ? 0 : team);
    }
    // B once the regular season is over: with 16 regular weeks, week 15 gives A and week 16 gives
    // B.
    GameSettings[45] = letter(league_format.w[FMT_REGULAR_WEEKS] <= league_format.w[FMT_WEEK] ? 1 : 0);
    GameSettings[GAME_SETTINGS_LETTERS] = 0;
}

int16_t menu_game_screen(ScreenRecord*) {
    const int32_t back = back_of(GAME_SCREEN);
    const int32_t origin = origin_screen();
    // Read once before the run, so the release and the restore below agree even if the flag
    // changes meanwhile.
    const bool displayed = menu_simulate_flag == 0;
    // Tests the direct back link, so only a match started straight from the Play Off screen gets
    // that layout in menu_on_score_event.
    playoff_score_layout = back == PLAY_OFF_SCREEN ? 1 : 0;
    menu_build_game_settings();
    if (displayed) {
        if (background_buffer) {
            GM_FREE(background_buffer);
            // The null pointer is what makes the code after the match allocate the buffer again.
            background_buffer = nullptr;
        }
        DisplayState& d = display_state;
        // Cleared row by row because the pitch between rows can differ from the visible width.
        if (d.work_buffer)
            for (int32_t y = 0; y < d.height; ++y)
                std::memset(d.work_buffer + size_t(y) * size_t(d.pitch), 0, size_t(d.width));
        pcfluff_show();
    }
    compress_free_ring();
    if (displayed) menu_free_sound_effects();
    enter_match_folders();

    // These zeros stand as the result if no engine is set.
    uint16_t home = 0;
    uint16_t away = 0;
    uint32_t counted = 0;
    if (menu_engine_run) menu_engine_run(GameSettings, &home, &away, &counted);
    match_home_score = home;
    match_away_score = away;

    // The folders are left before the season and user records are saved, so those calls run with
    // the front end's own folder and root in place.
    leave_match_folders();
    compress_alloc_ring();
    if (counted) {
        // Both links are needed: the season screen is the direct back link of a simulated match
        // but the origin of a displayed one.
        if (season_origin(back) || season_origin(origin)) {
            if (ScheduleGame* g = current_game()) {
                g->home_score = int16_t(home);
                g->away_score = int16_t(away);
                g->state = GAME_STATE_PLAYED;
            }
            // Advanced only after the entry is filled, because current_game finds it through this
            // index. The step and the save happen even if no entry was found.
            ++season_game_index;
            league_save_season();
        }
        userset_record_result(int16_t(home), int16_t(away));
    }
    if (displayed) {
        if (!background_buffer) {
            background_buffer = static_cast<uint8_t*>(GM_ALLOC(BACKGROUND_BYTES));
            // A failed allocation is only reported; the pointer stays null, so users of the buffer
            // must test it.
            if (!background_buffer)
                debug_message("No memory", "Gridmoor98");
            else
                std::memset(background_buffer, 0, BACKGROUND_BYTES);
        }
        if (!menu_no_sound) menu_load_sound_effects();
    }
    // Keys still marked down from the match would otherwise act as input on the next menu screen.
    for (uint32_t vk : {uint32_t(VK_BACK), uint32_t(VK_TAB), uint32_t(VK_RETURN), uint32_t(VK_ESCAPE),
                        uint32_t(VK_SPACE), uint32_t(VK_DELETE), uint32_t(VK_LEFT), uint32_t(VK_UP), uint32_t(VK_RIGHT),
                        uint32_t(VK_DOWN), uint32_t('A'), uint32_t('W'), uint32_t('Z'), uint32_t('S')})
        KeyFlags[vk] = 0;
    // Current and previous words are cleared together, so comparing them shows no change.
    for (int32_t w = 0; w < JOY_WORD_COUNT; ++w) ControllerWord[w] = ControllerPrevWord[w] = 0;
    // The debug page of the match must not follow the player into the menus.
    menu_debug_flag = 0;
    pcfluff_set_input_device(-1);

    // A simulated match returns to a season screen whether or not it counted.
    if (!displayed) return int16_t(back == PLAY_OFF_SCREEN ? -PLAY_OFF_SCREEN : -CONTINUE_SEASON_SCREEN);
    if (counted) return -WIN_LOSE_SCREEN;
    if (origin == CONTINUE_SEASON_SCREEN) {
        art_reload_mark = 1;
        return -CONTINUE_SEASON_SCREEN;
    }
    if (origin == PLAY_OFF_SCREEN) return -PLAY_OFF_SCREEN;
    return -PRE_SEASON_SCREEN;
}

void menu_on_score_event(const ScoreEvent* event, int32_t code) {
    // Must stay ahead of leave_match_folders: a return after that call would skip the matching
    // enter at the end.
    if (!event) return;
    leave_match_folders();
    static constexpr const char* LINES[7] = {"Safety",    "PAT Scored",     "2 point Try Scored", "Field Goal",
                                             "Touchdown", "End of Quarter", "Start of game"};
    // Codes outside 0 to 6 leave the previous line in place. The longest text has 18 letters and
    // fits the 20-byte buffer.
    if (code >= 0 && code <= 6) std::snprintf(score_event_line, sizeof score_event_line, "%s", LINES[code]);
    if (ScheduleGame* g = current_game()) {
        g->home_score = int16_t(event->home_score);
        g->away_score = int16_t(event->away_score);
        if (g->state != GAME_STATE_NONE) g->state = GAME_STATE_PLAYED;
    }
    const int32_t c = playoff_score_column == 1 ? 1 : 0;
    const bool playoff = playoff_score_layout == 1;
    // The second Play Off column lies 322 pixels to the right: the visitor score is at x 67 in
    // column 0 and at 389 in column 1.
    const int32_t visitor_x = playoff ? 322 * c + 67 : 123;
    const int32_t home_x = playoff ? 322 * c + 236 : 292;
    const int32_t box_x = playoff ? 322 * c + 158 : 214;
    const int32_t y = playoff ? 253 : 276;
    pcfluff_set_origin(0, 0);
    char text[32];
    // Draws the number twice, the second time one pixel to the right with another font setting, so
    // the first copy shows as an edge. The out buffer must hold 32 bytes.
    auto score = [](int32_t x, int32_t sy, int32_t value, char* out) {
        std::snprintf(out, 32, "%02d", value);
        pcfluff_set_font(1, 1);
        pcfluff_draw_text(x, sy, out);
        pcfluff_set_font(1, 252);
        pcfluff_draw_text(x + 1, sy, out);
    };
    score(visitor_x, y, event->away_score, text);
    score(home_x, y, event->home_score, text);
    pcfluff_set_font(1, 252);
    auto boxed = [](int32_t x, int32_t by, const char* t) {
        pcfluff_draw_text_in_box(x, by, int32_t(std::strlen(t)), 20, t);
    };
    if (event->quarter >= 5)
        std::snprintf(text, sizeof text, "Overtime");
    else
        std::snprintf(text, sizeof text, "Quarter: %d", event->quarter);
    boxed(box_x, y, text);
    std::snprintf(text, sizeof text, "%02d:%02d", event->minutes, event->seconds);
    boxed(box_x, y + 20, text);
    boxed(box_x, y + 40, score_event_line);
    pcfluff_present();
    enter_match_folders();
}
