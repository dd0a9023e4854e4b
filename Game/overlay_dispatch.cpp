// Everything a match draws over its 3D picture, or instead of it, starts here once a frame: the
// debug line and page, the coin toss, the time-out screen, the notices, the kicking meter, the
// play clock, the play-calling screen and the pause menu with the screens it hands over to. A
// simulated match runs only the coin toss and the calling of both plays. A match whose downs a
// stand-in source calls keeps the stand-in's dispatch.
#include "Game/engine.h"

int32_t PlayCallTimer = 0;

// --- the dispatcher --------------------------------------------------------------------------------

int32_t MenuState = 0;
int32_t MenuResult = 0;
uint8_t MenuClosing = 0;

namespace {

constexpr int32_t LOW_FPS = 10;
constexpr int32_t DEBUG_FONT = 0;

bool g_release_before_toss = false;  // an end-of-period menu was up when the toss fell due
bool g_injury_on_screen = false;
bool g_penalty_on_screen = false;

bool kickoff_play(int32_t type) { return type == 21 || type == 210 || type == 2100; }

int32_t menu_team() {
    const int32_t k = MenuController;
    if (k < 0 || k >= MAX_CONTROLLERS) return 0;
    return ControllerTeam[k] == 1 ? 1 : 0;
}

// Every change of the menu's screen goes through here: leaving the player statistics releases
// their list of players, whatever screen comes next.
void set_menu_state(int32_t state) {
    if (MenuState == 6 && state != 6) stats_close_player_list();
    MenuState = state;
}

// The coin toss of the match start and of overtime; true while it holds the frame.
bool coin_toss_frame() {
    // Nobody closes an end-of-period menu in simulation, so the toss does not wait for one there.
    if (SimMode && (EndOfPeriod == 1 || EndOfPeriod == 2)) EndOfPeriod = 0;
    if (EndOfPeriod != 0) {
        g_release_before_toss = true;
        return SimMode != 0;
    }
    if (g_release_before_toss) {
        winddraw_free_art();
        g_release_before_toss = false;
    }
    if (cointoss_run(Teams[0].Captain, Teams[1].Captain)) return true;
    rules_set_wind();
    CoinTossPending = 0;
    OpeningDirection = Offence.Direction;
    if (!SimMode && TrueFps < LOW_FPS) hud_low_fps_warning();
    return true;
}

// A notice shown between plays: the overlay pictures make way for it on its first frame and go
// with it when it ends. True while it holds the frame.
bool notice_frame(bool wanted, bool& on_screen, void (*draw)()) {
    if (wanted && (PlayIsOver || Reset)) {
        if (!on_screen && winddraw_art_count() > 0) winddraw_free_art();
        on_screen = true;
        draw();
        return true;
    }
    if (!wanted && on_screen) {
        winddraw_free_art();
        on_screen = false;
        return false;
    }
    return false;
}

int32_t run_menu_screen() {
    switch (MenuState) {
        case 1: return hud_pause_menu(1);
        case 2: return hud_pause_menu(2);
        case 3: return hud_replay_menu();
        case 4: return hud_substitution_menu();
        case 5: return hud_team_stats_menu();
        case 6: return hud_player_stats_menu();
        case 7: return hud_options_menu();
        case 10: return hud_pause_menu(10);
        default: return 0;
    }
}

void menu_frame() {
    if (PauseRequest) {
        MenuOpen = 1;
        PauseRequest = 0;
    }
    if (MenuOpen && MenuState == 0) {
        // The kicking meter refuses the menu.
        if (KickMeterOn) {
            MenuOpen = 0;
            return;
        }
        set_menu_state(1);
        winddraw_free_art();
        MenuController = -1;
    }
    if (!MenuOpen && MenuState != 0) {
        set_menu_state(0);
        MenuResult = 0;
        MenuShown = 0;
    }
    if (MenuState == 0) return;
    // The menu belongs to the first human controller that gives any input after it opened.
    for (int32_t k = 0; MenuController == -1 && k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        if (ControllerInput[k] != 0) MenuController = k;
    }
    int32_t result = run_menu_screen();
    MenuResult = result;
    MenuShown = result == 1 || result == 3 ? 1 : 0;
    if (MenuController == -1) result = 1;
    if ((result == 2 || result == 10) && MenuState == 1) {
        set_menu_state(result);  // the confirmation stands over the menu, whose pictures stay
    } else if (result == 1 && MenuState != 1) {
        set_menu_state(1);
        winddraw_free_art();
    }
    if (MenuState != 1) return;
    // A screen chosen in the menu is prepared now and starts once the menu has gone.
    switch (result) {
        case 4: subst_reset(); break;
        case 5: stats_reset_team_stats(); break;
        case 6: stats_open_player_list(&Teams[menu_team()]); break;
        case 7: hud_options_begin(menu_team()); break;
        default: break;
    }
}

void simulated_dispatch() {
    if (CoinTossPending) {
        coin_toss_frame();
        return;
    }
    // No down is called once the game is over.
    if (MatchQuit || EndOfPeriod == 3) return;
    if (!PlayCalled && !MenuOpen && !PauseRequest && !TimeoutTaken && !TimeoutScreen && !Reset)
        hud_play_calling_screen();
}

void displayed_dispatch() {
    if (DebugLine) {
        const int32_t game_fps = DT60 != 0 ? 3932160 / DT60 : 0;
        gamefont_draw_text(10, 30, 255, 0, DEBUG_FONT, "DT: %-6d DT60: %-6d GameFps: %-2d  TrueFps: %-2d  DTMod: %-2d",
                           int(DT), int(DT60), int(game_fps), int(TrueFps), int(DTMod));
    }
    if (DebugPage) {
        DebugPageShown = 1;
        hud_debug_player_page();
        return;
    }
    if (CoinTossPending && coin_toss_frame()) return;
    if (TimeoutScreen) {
        TimeoutHold = 1;
        if (!TimeoutArt) winddraw_free_art();
        hud_timeout_screen();
    }
    if (AIPause) gamefont_draw_text(10, 10, 255, 0, DEBUG_FONT, "DEBUG AI PAUSE");
    if (notice_frame(InjuryNoticeShown != 0, g_injury_on_screen, hud_injury_screen)) return;
    const bool penalty_was_up = g_penalty_on_screen;
    if (notice_frame(PenaltyShown != 0, g_penalty_on_screen, hud_penalty_screen)) return;
    if (penalty_was_up && !g_penalty_on_screen) KickMeterOn = 0;
    if (KickMeterOn) kick_draw_meter();
    if (TimeoutClosed) {
        TimeoutClosed = TimeoutArt = TimeoutRequest = 0;
        if (TimeoutTaken) {
            // The down is set up again at once.
            TimeoutTaken = 0;
            Reset = 1;
            SkipBetweenWait = 1;
        }
        winddraw_free_art();
    }
    if (GameUnderway && PlayCalled && !Snap && !PlayIsOver && !Reset) {
        PauseRequest = 0;
        hud_draw_play_clock();
        if (TimeoutRequest && !kickoff_play(TypeofPlay)) {
            TimeoutHold = 1;
            hud_timeout_screen();
        }
    }
    if (MenuClosing) {
        hud_pause_menu(1);
        if (MenuClosing) return;
        winddraw_free_art();
        set_menu_state(MenuResult);
    }
    if (!PlayCalled && !MenuOpen && !PauseRequest && !TimeoutTaken && !TimeoutScreen && !Reset)
        hud_play_calling_screen();
    if (Snap && !PlayIsOver && !Reset) return;
    menu_frame();
}

}  // namespace

void hud_overlays_reset() {
    MenuState = MenuResult = 0;
    MenuClosing = 0;
    // A time-out of an earlier match must not hold this one's play calling.
    TimeoutTaken = TimeoutClosed = TimeoutArt = ConfirmChoice = 0;
    g_release_before_toss = g_injury_on_screen = g_penalty_on_screen = false;
}

void hud_dispatch_overlays() {
    if (standin_has_source()) {
        standin_dispatch_overlays();
        return;
    }
    DebugPageShown = 0;
    if (SimMode)
        simulated_dispatch();
    else
        displayed_dispatch();
}
