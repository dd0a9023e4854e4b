// The in-game menus drawn over a displayed match: the pause menu with its end-of-period titles,
// the time-out and quit confirmations, the replay bar, the screens the menu hands over to, the
// low frame-rate warning, and the loading of the in-game fonts for the screen size.
#include <cstdio>

#include "Game/engine.h"
#include "platform/keys.h"
#include "platform/pcx.h"

// Draws the pause menu and the screens reached from it, one frame per call, and turns the menu
// user's new presses into the number of the screen to show next. In those numbers 1 is the menu
// itself, 2 and 10 are its time-out and quit questions, 3 is the replay bar and 0 is a closed
// menu. An empty set of loaded pictures tells a screen that it must load its own, so the pictures
// have to be released between screens. The low frame-rate warning works differently: it holds the
// game in its own loop until its time is up.
int32_t PauseItem = 0;

namespace {

constexpr int32_t PAUSE_ITEMS = 8;
constexpr int32_t PAUSE_TITLE_SLOT = 0;
// Item n is drawn from slot 1 + n, so items 0 to 7 fill slots 1 to 8. These slot numbers must
// match the order of the names in load_pause_art.
constexpr int32_t PAUSE_FIRST_ITEM_SLOT = 1;
constexpr int32_t TIMEOUT_BOX_SLOT = 9;
constexpr int32_t FIRST_BUTTON_SLOT = 10;
constexpr int32_t SECOND_BUTTON_SLOT = 11;
constexpr int32_t QUIT_BOX_SLOT = 12;
constexpr int32_t ITEM_TIMEOUT = 0;
constexpr int32_t ITEM_RETURN = 7;
constexpr int32_t CONFIRM_FONT = 1;
constexpr int32_t WARNING_FONT = 1;
constexpr int32_t WARNING_COLOUR = 192;
constexpr int32_t WARNING_LENGTH = 160;  // sixteenths of a second
constexpr int32_t TIMEOUT_WHISTLE = 8;
constexpr int32_t REPLAY_BAR_START = -274;
// Past column 639, the last one of the wider screen, so nothing of a panel placed here shows.
constexpr int32_t OFF_SCREEN_X = 641;

int32_t g_pause_x = 0;
int32_t g_pause_y = 0;
// Cleared when the pictures are loaded, because centring needs the size of the title picture.
bool g_pause_placed = false;
int32_t g_last_mode = 0;  // the mode of the pause menu's previous call
int32_t g_replay_x = REPLAY_BAR_START;

bool low_resolution() { return ScreenWidth == 320; }

// A picture name of the screen size: the stem with "h.pcx" at 640 x 480, "l.pcx" at 320 x 240.
struct SizedName {
    // The text lives inside the object, so a SizedName must outlive the load call that is given
    // its pointer.
    char text[32];
    explicit SizedName(const char* stem) {
        std::snprintf(text, sizeof text, "art\\%s%c.pcx", stem, low_resolution() ? 'l' : 'h');
    }
};

bool controller_known(int32_t k) { return k >= 0 && k < MAX_CONTROLLERS; }

// True only while the bit is set now and was clear in the previous input, so a held button counts
// once. An unknown controller, such as -1 for nobody, gives false before either array is indexed.
bool pressed(int32_t k, ControllerBits bit) {
    return controller_known(k) && (ControllerInput[k] & bit) && !(ControllerPrevInput[k] & bit);
}

// Gives -1 for an unknown controller or one on neither side; callers must test for that before
// they index Teams.
int32_t controller_team(int32_t k) {
    if (!controller_known(k)) return -1;
    const int32_t team = ControllerTeam[k];
    return team == 0 || team == 1 ? team : -1;
}

// Item 0 (time out) cannot be chosen at the end of a period, item 7 (return) not at the end of the game.
bool item_disabled(int32_t item) {
    if (item == ITEM_TIMEOUT) return EndOfPeriod != 0;
    if (item == ITEM_RETURN) return EndOfPeriod == 3;
    return false;
}

// The two items that can be disabled have a fourth frame, 3, for that look. The frame count must
// agree with the strip, as it divides the picture into frames.
int32_t item_frames(int32_t item) { return item == ITEM_TIMEOUT || item == ITEM_RETURN ? 4 : 3; }

void load_pause_art() {
    // The title is picked at loading time, so a change of EndOfPeriod shows in it only after the
    // pictures are loaded again.
    const char* title = EndOfPeriod == 1 ? "eoq" : EndOfPeriod == 2 ? "eoh" : EndOfPeriod == 3 ? "eog" : "pause";
    const SizedName names[13] = {SizedName(title),   SizedName("pmtime"),  SizedName("pmsubs"),  SizedName("pmrep"),
                                 SizedName("pmopt"), SizedName("pmtstat"), SizedName("pmpstat"), SizedName("pmquit"),
                                 SizedName("pmret"), SizedName("time"),    SizedName("timeb0"),  SizedName("timeb1"),
                                 SizedName("quit")};
    winddraw_load_art(13, 48, names[0].text, names[1].text, names[2].text, names[3].text, names[4].text, names[5].text,
                      names[6].text, names[7].text, names[8].text, names[9].text, names[10].text, names[11].text,
                      names[12].text);
}

// Up and down move the highlight, skipping a disabled item in the direction of travel.
void move_highlight() {
    const int32_t k = MenuController;
    int32_t step = 0;
    if (pressed(k, JOY_UP)) step = -1;
    // Tested after up, so down wins when both are newly pressed.
    if (pressed(k, JOY_DOWN)) step = 1;
    if (step == 0) return;
    // Adding PAUSE_ITEMS keeps the remainder from going negative: up from item 0 gives (0 - 1 + 8)
    // % 8 = 7. At the end of the game item 7 is disabled, so the loop goes on to 6. The bound of
    // eight steps ends the search even if no item could be chosen.
    for (int32_t n = 0; n < PAUSE_ITEMS; ++n) {
        PauseItem = (PauseItem + step + PAUSE_ITEMS) % PAUSE_ITEMS;
        if (!item_disabled(PauseItem)) return;
    }
}

int32_t choose_item() {
    const int32_t team = controller_team(MenuController);
    switch (PauseItem) {
        // The question is put only to a side with a time-out left; otherwise the result is 1, the
        // menu itself. The confirmation later takes one off without testing again, so it relies on
        // this check.
        case 0: return team >= 0 && Teams[team].TimeOuts > 0 ? 2 : 1;
        case 1: return 4;
        case 2: return 3;
        case 3: return 7;
        case 4: return 5;
        case 5: return 6;
        case 6: return 10;
        // Item 7 closes the menu. EndOfPeriod is cleared with it, so the menu's next loading shows
        // the plain pause title and no item is disabled.
        default:
            MenuOpen = 0;
            EndOfPeriod = 0;
            return 0;
    }
}

// One of the screens the menu hands over to: its pictures loaded when none are, then one frame.
template <typename Screen>
int32_t handed_over(int32_t count, const char* const* stems, Screen screen) {
    // The pictures are loaded on the first frame only; later frames find a count above zero and go
    // straight to drawing.
    if (winddraw_art_count() == 0) {
        // The load call below always passes six names, so places past count repeat the first stem.
        // This keeps the code from reading past the end of a shorter list, such as the single stem
        // of the statistics screens.
        SizedName n[6] = {SizedName(stems[0]),
                          SizedName(count > 1 ? stems[1] : stems[0]),
                          SizedName(count > 2 ? stems[2] : stems[0]),
                          SizedName(count > 3 ? stems[3] : stems[0]),
                          SizedName(count > 4 ? stems[4] : stems[0]),
                          SizedName(count > 5 ? stems[5] : stems[0])};
        winddraw_load_art(count, 48, n[0].text, n[1].text, n[2].text, n[3].text, n[4].text, n[5].text);
    }
    return screen();
}

}  // namespace

// --- fonts ---------------------------------------------------------------------------------------

void hud_load_fonts() {
    // The old fonts go before new ones are loaded into the same slots, which also lets this run
    // again after a change of screen size.
    gamefont_free_all();
    winddraw_free_art();
    // The time-out screen trusts this flag rather than the picture count, so it must be cleared
    // whenever the pictures are freed; otherwise that screen would draw from empty slots.
    TimeoutArt = 0;
    diagram_init();
    static const char* const high[GAMEFONT_SLOTS] = {"art\\font12.fnt", "art\\font16.fnt", "art\\font16b.fnt",
                                                     "art\\font18.fnt", "art\\font16.fnt"};
    static const char* const low[GAMEFONT_SLOTS] = {"art\\font6.fnt", "art\\font8.fnt", "art\\font8b.fnt",
                                                    "art\\font10.fnt", "art\\font16.fnt"};
    for (int32_t k = 0; k < GAMEFONT_SLOTS; ++k) gamefont_load(low_resolution() ? low[k] : high[k], k);
}

void hud_unload_fonts() {
    gamefont_free_all();
    winddraw_free_art();
    TimeoutArt = 0;
}

// --- the confirmation box ------------------------------------------------------------------------

int32_t hud_confirm_box(int32_t picture_slot, int32_t first_button_slot, int32_t second_button_slot) {
    const Picture* box = winddraw_art(picture_slot);
    const bool low = low_resolution();
    int32_t x0 = 0, y0 = 0;
    // Without a box picture the corner stays at 0, 0 and the buttons are still drawn and answered
    // from there.
    if (box && box->pixels) {
        x0 = (ScreenWidth - pcx_width(box) + 2) / 2;
        y0 = (ScreenHeight - pcx_height(box) + 2) / 2;
        winddraw_blit_art(picture_slot, x0, y0, 0);
    }
    const int32_t k = MenuController;
    // The choice moves before the select test, so right and A pressed in the same frame answer
    // with the second button.
    if (pressed(k, JOY_RIGHT))
        ConfirmChoice = 1;
    else if (pressed(k, JOY_LEFT))
        ConfirmChoice = 0;
    const bool select = pressed(k, JOY_BUTTON_A);
    const int32_t button_y = low ? y0 + 26 : y0 + 52;
    const int32_t button_x[2] = {low ? x0 + 16 : x0 + 32, low ? x0 + 55 : x0 + 111};
    const int32_t slots[2] = {first_button_slot, second_button_slot};
    for (int32_t b = 0; b < 2; ++b) {
        // Frame 0 is the plain button, 1 the highlighted one and 2 the highlighted one at the
        // moment of selection. With no menu user neither button is lit.
        const bool lit = controller_known(k) && ConfirmChoice == b;
        winddraw_blit_art_frame(slots[b], lit ? (select ? 2 : 1) : 0, 3, button_x[b], button_y, 0);
    }
    const int32_t team = controller_team(k);
    // The count belongs to the time-out question; the quit question uses the same box without it.
    if ((TimeoutScreen || TimeoutRequest || MenuState == 2) && team >= 0) {
        if (low)
            gamefont_draw_centred((x0 + 194) / 2, (y0 + 130) / 2, 15, 8, 255, 1, CONFIRM_FONT, "Time Outs Left: %d",
                                  int(Teams[team].TimeOuts));
        else
            gamefont_draw_centred(x0 + 90, y0 + 34, 30, 16, 255, 1, CONFIRM_FONT, "Time Outs Remaining: %d ",
                                  int(Teams[team].TimeOuts));
    }
    if (!select) return 0;
    // The answer is 1 for the first button and 2 for the second, leaving 0 free to mean that
    // nothing has been chosen yet. The choice goes back to the first button for the next question.
    const int32_t answer = ConfirmChoice + 1;
    ConfirmChoice = 0;
    return answer;
}

// --- the pause menu ------------------------------------------------------------------------------

int32_t hud_pause_menu(int32_t mode) {
    // Runs on the first frame after the pictures were released, and puts the highlight back on the
    // top item.
    if (winddraw_art_count() == 0) {
        PauseItem = 0;
        load_pause_art();
        g_pause_placed = false;
    }
    const Picture* panel = winddraw_art(PAUSE_TITLE_SLOT);
    if (!g_pause_placed) {
        const int32_t w = panel && panel->pixels ? pcx_width(panel) : 0;
        const int32_t h = panel && panel->pixels ? pcx_height(panel) : 0;
        g_pause_x = ScreenWidth / 2 - w / 2;
        g_pause_y = ScreenHeight / 2 - h / 2;
        g_pause_placed = true;
    }
    // The request is used up in one call, but the panel stays off the screen until the pictures
    // are loaded afresh and g_pause_placed is cleared.
    if (MenuClosing) {
        g_pause_x = OFF_SCREEN_X;
        MenuClosing = 0;
    }
    // True on the first call with a new mode. The questions below set their starting button on it;
    // setting it in every frame would undo the user's left and right presses.
    const bool entering = mode != g_last_mode;
    g_last_mode = mode;
    const int32_t k = MenuController;
    const bool select = pressed(k, JOY_BUTTON_A);
    winddraw_blit_art(PAUSE_TITLE_SLOT, g_pause_x, g_pause_y, 1);
    for (int32_t item = 0; item < PAUSE_ITEMS; ++item) {
        int32_t frame = 0;
        // The disabled look goes before the highlight, since PauseItem can rest on a disabled
        // item: it starts at 0, which is disabled at the end of a period.
        if (item_disabled(item))
            frame = 3;
        else if (controller_known(k) && item == PauseItem)
            frame = select ? 2 : 1;
        const int32_t x = g_pause_x + (low_resolution() ? 7 : 15);
        const int32_t y = g_pause_y + (low_resolution() ? 22 + 22 * item : 44 + 45 * item);
        winddraw_blit_art_frame(PAUSE_FIRST_ITEM_SLOT + item, frame, item_frames(item), x, y, 1);
    }
    // Without a menu user the menu is drawn but cannot change, so the mode goes back as it came.
    if (!controller_known(k)) return mode;
    if (mode == 2) {
        if (entering) ConfirmChoice = 0;
        const int32_t answer = hud_confirm_box(TIMEOUT_BOX_SLOT, FIRST_BUTTON_SLOT, SECOND_BUTTON_SLOT);
        if (answer == 0) return 2;
        if (answer == 2) return 1;
        const int32_t team = controller_team(k);
        // The time-out is called before the count is lowered, in the same order as on the time-out
        // screen.
        if (team >= 0) {
            rules_call_timeout(team);
            Teams[team].TimeOuts -= 1;
        }
        gamesnd_play_effect(TIMEOUT_WHISTLE);
        return 1;
    }
    if (mode == 10) {
        // Quitting starts on the second button, so an immediate press of A goes back to the menu
        // instead of ending the match.
        if (entering) ConfirmChoice = 1;
        const int32_t answer = hud_confirm_box(QUIT_BOX_SLOT, FIRST_BUTTON_SLOT, SECOND_BUTTON_SLOT);
        if (answer == 0) return 10;
        if (answer == 1) MatchQuit = 1;
        return 1;
    }
    move_highlight();
    // A disabled item may be under the highlight, so the test is repeated here before the choice
    // is acted on.
    if (!select || item_disabled(PauseItem)) return 1;
    const int32_t result = choose_item();
    // The two questions are drawn over this menu and need its panel, buttons and boxes, so they
    // leave it in place.
    if (result != 2 && result != 10) MenuClosing = 1;
    return result;
}

// --- the replay bar ------------------------------------------------------------------------------

int32_t hud_replay_menu() {
    if (!ReplayAvailable) return 1;
    // The bar's pictures are released whenever the menu changes screens: a bar without them
    // has just been entered.
    if (winddraw_art_count() == 0) {
        // Entering starts the replay mode and asks for a restart once; both would be repeated in
        // each frame if they stood outside this block.
        ReplayMode = 1;
        g_replay_x = REPLAY_BAR_START;
        ReplayRestart = 1;
        const SizedName bar("replay"), back("repback"), forward("repfor"), target("reptarg"), back_out("repret");
        winddraw_load_art(5, 48, bar.text, back.text, forward.text, target.text, back_out.text);
    }
    CameraReplay = 1;
    const int32_t k = MenuController;
    const bool four = ButtonScheme == 1;
    // These two are held states, not new presses, so they stay true for as long as the key is
    // down.
    const bool held_space = KeyFlags[VK_SPACE] != 0, held_esc = KeyFlags[VK_ESCAPE] != 0;
    const bool inputs[4] = {pressed(k, JOY_BUTTON_A), pressed(k, JOY_BUTTON_B),
                            four ? pressed(k, JOY_BUTTON_C) : held_space, four ? pressed(k, JOY_BUTTON_D) : held_esc};
    const int32_t x = g_replay_x;
    const int32_t button_x[4] = {x + 22, x + 81, x + 140, x + 194};
    const int32_t button_y[4] = {401, 401, 396, 399};
    // The layout is written for 640 x 480 and halved here, so a button at y 401 is drawn at 200.
    if (low_resolution()) {
        winddraw_blit_art(0, x / 2, 198, 1);
        for (int32_t b = 0; b < 4; ++b)
            winddraw_blit_art_frame(1 + b, inputs[b] ? 0 : 1, 2, button_x[b] / 2, button_y[b] / 2, 1);
    } else {
        winddraw_blit_art(0, x, 396, 1);
        for (int32_t b = 0; b < 4; ++b)
            winddraw_blit_art_frame(1 + b, inputs[b] ? 0 : 1, 2, button_x[b], button_y[b], 1);
    }
    // The bar slides in by halving its distance to the edge: -274, -137, -69, -35, -18, -9, -5,
    // -3, -2, -1. Division rounds towards zero, so at -1 nothing more is subtracted and the bar
    // rests there.
    if (g_replay_x < 0) g_replay_x -= g_replay_x / 2;
    const bool leave = four ? pressed(k, JOY_BUTTON_B) : held_esc;
    if (!leave) return 3;
    // Both are cleared before going back to the pause menu, so neither the replay nor its camera
    // stays on after the bar has gone.
    ReplayMode = 0;
    CameraReplay = 0;
    return 1;
}

// --- the screens the menu hands over to ----------------------------------------------------------

int32_t hud_substitution_menu() {
    static const char* const stems[6] = {"subttl", "subpan", "subcir", "subsqr", "subtri", "subdot"};
    const int32_t team = controller_team(MenuController);
    // A menu user without a side gets the first team's screen, which keeps -1 from being used as
    // an index.
    return handed_over(6, stems, [team] { return subst_draw_screen(&Teams[team < 0 ? 0 : team]); });
}

int32_t hud_team_stats_menu() {
    static const char* const stems[1] = {"teamsta"};
    return handed_over(1, stems, [] { return stats_draw_team_stats(); });
}

int32_t hud_player_stats_menu() {
    static const char* const stems[1] = {"playsta"};
    return handed_over(1, stems, [] { return stats_draw_play_stats(); });
}

// --- the low frame-rate warning ------------------------------------------------------------------

void hud_low_fps_warning() {
    const SizedName warn("warn");
    winddraw_load_art(1, 48, warn.text);
    const Picture* picture = winddraw_art(0);
    const int32_t w = picture && picture->pixels ? pcx_width(picture) : 0;
    const int32_t h = picture && picture->pixels ? pcx_height(picture) : 0;
    const int32_t x = (ScreenWidth - w) / 2, y = (ScreenHeight - h) / 2;
    static const char* const high[4] = {"   WARNING: Your frame rate is", "too low for the AI to operate properly.",
                                        "Switch to a lower screen resolution(F4)", "or turn off the stadium(F5)."};
    static const char* const low[4] = {"   WARNING: Your frame", "rate is too low. We recomend ",
                                       "15 fps for the AI to operate ", "properly.Turn off the stadium(F5)."};
    // The frame time is not measured again while the warning stands; a step of at least one
    // sixteenth of a second lets a very short frame time end the warning too.
    int32_t step = DT >> 12;
    if (step < 1) step = 1;
    // DT is in 16.16 seconds, so the shift by 12 leaves sixteenths. A frame time of 8192, an
    // eighth of a second, gives a step of 2 and 81 passes, about ten seconds. The game does not
    // advance while this loop runs, so it has to show each frame and handle the window's messages
    // itself.
    for (int32_t sum = 0; sum <= WARNING_LENGTH; sum += step) {
        winddraw_blit_art(0, x, y, 1);
        for (int32_t line = 0; line < 4; ++line) {
            if (low_resolution())
                gamefont_draw_text(x + 13, y + 22 + 10 * line, WARNING_COLOUR, 1, WARNING_FONT, "%s", low[line]);
            else
                gamefont_draw_text(x + 26, y + 45 + 20 * line, WARNING_COLOUR, 1, WARNING_FONT, "%s", high[line]);
        }
        winddraw_present();
        engine_pump_messages();
    }
    // Leaves the picture count at zero, so the next screen loads its own pictures instead of
    // drawing from the warning's slot.
    winddraw_free_art();
}
