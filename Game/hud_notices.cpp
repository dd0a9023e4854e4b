// The HUD's pictures and the notices drawn over a displayed match: the penalty and injury
// notices, the time-out screen, and the 1997 play clock.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Game/engine.h"
#include "Game/raster.h"
#include "platform/display.h"
#include "platform/pcx.h"

// Keeps the pictures that the HUD uses through a match and draws the notices shown over it. The
// HUD pictures live in one array that is loaded and freed as a whole, with the play clock's three
// reloadable on their own for another screen size. The notices load theirs into the shared art
// slots on first need: the penalty and injury notices go by an empty picture count, the time-out
// screen by its own flag. The time-out screen gets its answer from the confirmation box and passes
// the outcome on through shared flags.
const char* TeamNicknames[TEAM_NICKNAMES] = {};
int32_t TimeoutTaken = 0;
int32_t TimeoutClosed = 0;
// Set while the box and buttons of the time-out screen are in the art slots. Code that frees those
// slots must clear it too, or the screen will not load them again.
int32_t TimeoutArt = 0;
int32_t ConfirmChoice = 0;
int32_t PenaltyDelayRunning = 0;
int32_t PenaltyDelayTime = 0;

namespace {

// 35000 / 65536 is about 0.53 seconds.
constexpr int32_t PENALTY_START_DELAY = 35000;  // 16.16 s before the first notice of the run
constexpr int32_t NOTICE_FONT = 3;
constexpr int32_t NICKNAME_FONT = 1;
constexpr int32_t TIMEOUT_WHISTLE = 8;

Picture g_hud_art[HUD_ART_COUNT] = {};
// Lets hud_load_clock_art and hud_apply_palette do nothing before the pictures are loaded or after
// they are freed.
bool g_hud_art_loaded = false;

bool low_resolution() { return ScreenWidth == 320; }

// A picture name of the screen size: the stem with "h.pcx" at 640 x 480, "l.pcx" at 320 x 240.
void sized_name(char* out, size_t size, const char* stem) {
    // The stem "penalty" becomes art\penaltyh.pcx at 640 x 480 and art\penaltyl.pcx at 320 x 240.
    std::snprintf(out, size, "art\\%s%c.pcx", stem, low_resolution() ? 'l' : 'h');
}

const char* penalty_text(int32_t foul) {
    switch (foul) {
        case 1: return "5 yrd Penalty, Delay of Game";
        case 2: return "5 yrd Penalty, Defense OffSides";
        case 3: return "5 yrd Penalty, Offensive False Start";
        case 5: return "Illegal Forward Pass";
        case 7: return "Defensive Pass Interference";
        case 9: return "Safety";
        // A foul without a text, 0 included, gives null, and the penalty screen then draws
        // nothing.
        default: return nullptr;
    }
}

int32_t controller_team(int32_t controller) {
    if (controller < 0 || controller >= MAX_CONTROLLERS) return -1;
    const int32_t team = ControllerTeam[controller];
    return team == 0 || team == 1 ? team : -1;
}

// Digit d of a strip of ten equal digit cells, each `cell` pixels wide.
void draw_digit(const Picture& font, int32_t cell, int32_t digit, int32_t x, int32_t y) {
    // Nothing is drawn without a font picture or a buffer to draw into.
    if (!font.pixels || !display_state.work_buffer) return;
    // The blit writes rows of ScreenWidth pixels, so a screen larger than the work buffer is
    // refused. The product is taken in 64 bits so that it cannot overflow before the comparison.
    if (int64_t(ScreenWidth) * ScreenHeight > int64_t(WORK_BUFFER_BYTES)) return;
    // The digit picks the cell by its left edge: with cells 12 pixels wide, digit 7 starts at
    // column 84. The digit is expected to be from 0 to 9.
    winddraw_blit_clipped(font.pixels, pcx_width(&font), pcx_height(&font), display_state.work_buffer, ScreenWidth,
                          ScreenHeight, digit * cell, 0, cell, pcx_height(&font), x, y, 1);
}

void draw_picture(const Picture& picture, int32_t x, int32_t y, int32_t transparent) {
    // This blit takes the height before the width, the reverse of the clipped blit in draw_digit.
    if (picture.pixels) winddraw_blit(picture.pixels, x, y, pcx_height(&picture), pcx_width(&picture), transparent);
}

void free_clock_art() {
    for (int32_t k : {HUD_ART_CLOCK_DIGITS, HUD_ART_CLOCK_BOX_LEFT, HUD_ART_CLOCK_BOX_RIGHT}) pcx_free(&g_hud_art[k]);
}

}  // namespace

void hud_set_team_nicknames(const char* const* names, int32_t count) {
    // The pointers are kept, not the characters, so the caller's names must stay alive while the
    // notices can use them. Teams past count, or all of them when names is null, get null and show
    // no nickname.
    for (int32_t k = 0; k < TEAM_NICKNAMES; ++k) TeamNicknames[k] = names && k < count ? names[k] : nullptr;
}

// --- HUD pictures --------------------------------------------------------------------------------

void hud_load_art() {
    // Frees what an earlier call loaded, so that loading again for another match does not leak
    // pictures.
    hud_free_art();
    pcx_load("art\\scrbrd.pcx", &g_hud_art[HUD_ART_SCOREBOARD]);
    pcx_load("art\\ball.pcx", &g_hud_art[HUD_ART_BALL]);
    // The 1932 teams' stadiums have their own digits.
    const bool old = Stadium < 8;
    pcx_load(old ? "art\\smfont32.pcx" : "art\\smfont.pcx", &g_hud_art[HUD_ART_SMALL_DIGITS]);
    pcx_load(old ? "art\\lgfont32.pcx" : "art\\lgfont.pcx", &g_hud_art[HUD_ART_LARGE_DIGITS]);
    // Must be set before the next call, which returns at once while the flag is false and would
    // leave the play clock without pictures.
    g_hud_art_loaded = true;
    hud_load_clock_art();
    char name[32];
    // The team number is written without padding: team 7 gives art\sb7.pcx.
    std::snprintf(name, sizeof name, "art\\sb%d.pcx", int(HomeTeamId));
    pcx_load(name, &g_hud_art[HUD_ART_HOME_TILE]);
    std::snprintf(name, sizeof name, "art\\sb%d.pcx", int(AwayTeamId));
    pcx_load(name, &g_hud_art[HUD_ART_AWAY_TILE]);
    hud_build_reciprocals();
}

void hud_free_art() {
    for (Picture& picture : g_hud_art) pcx_free(&picture);
    g_hud_art_loaded = false;
    hud_free_label_art();
}

void hud_load_clock_art() {
    if (!g_hud_art_loaded) return;
    // The old three are released first, so this can be called by itself after a change of
    // resolution.
    free_clock_art();
    const bool low = low_resolution();
    pcx_load(low ? "art\\pclksmfo.pcx" : "art\\pclkfont.pcx", &g_hud_art[HUD_ART_CLOCK_DIGITS]);
    pcx_load(low ? "art\\pclboxll.pcx" : "art\\pclboxlh.pcx", &g_hud_art[HUD_ART_CLOCK_BOX_LEFT]);
    pcx_load(low ? "art\\pclboxrl.pcx" : "art\\pclboxrh.pcx", &g_hud_art[HUD_ART_CLOCK_BOX_RIGHT]);
}

void hud_apply_palette() {
    const Picture& board = g_hud_art[HUD_ART_SCOREBOARD];
    if (!g_hud_art_loaded || !board.pixels) return;
    // A palette entry takes three bytes, hence the offset of three times the first entry. The 32
    // colours keep the same numbers on the screen as in the scoreboard picture.
    engine_set_palette_rgb(ART_PALETTE_FIRST, 32, board.palette + 3 * ART_PALETTE_FIRST);
}

const Picture* hud_art_picture(int32_t which) {
    // Null means only that the number is out of range. A picture that was not loaded still gives a
    // pointer, so callers must test its pixels as well.
    return which >= 0 && which < HUD_ART_COUNT ? &g_hud_art[which] : nullptr;
}

// --- notices -----------------------------------------------------------------------------------

void hud_penalty_screen() {
    if (!rules_penalties_on()) {
        PenaltyShown = 0;
        return;
    }
    // Only the first notice of the program's run waits before it shows.
    if (!PenaltyNoticeStarted) {
        PenaltyNoticeStarted = 1;
        PenaltyDelayRunning = 1;
        PenaltyDelayTime = 0;
    }
    if (PenaltyDelayRunning) {
        PenaltyDelayTime += DT;
        // The call that starts the wait already adds its own DT. With a DT of 4000, eight calls
        // reach 32000 and return, and the ninth reaches 36000 and shows the notice.
        if (PenaltyDelayTime < PENALTY_START_DELAY) return;
        PenaltyDelayRunning = 0;
    }
    if (winddraw_art_count() == 0) {
        char name[32];
        sized_name(name, sizeof name, "penalty");
        winddraw_load_art(1, 48, name);
    }
    const char* text = penalty_text(PenaltyShown);
    if (!text) return;
    if (low_resolution()) {
        winddraw_blit_art(0, 80, 89, 1);
        // The text is drawn twice, first in the shadow colour one pixel to the left and down, then
        // in its own colour on top; the order matters.
        gamefont_draw_wrapped(82, 113, 159, 62, 96, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_wrapped(83, 112, 159, 62, 143, 1, NOTICE_FONT, "%s", text);
    } else {
        winddraw_blit_art(0, 160, 178, 1);
        gamefont_draw_wrapped(165, 225, 319, 124, 96, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_wrapped(166, 224, 319, 124, 143, 1, NOTICE_FONT, "%s", text);
    }
}

void hud_injury_screen() {
    const bool away = InjuryNoticeAway != 0;
    const int32_t team_id = away ? AwayTeamId : HomeTeamId;
    // Loading and the palette change happen on the first frame only; the later frames draw what is
    // in the two slots.
    if (winddraw_art_count() == 0) {
        const bool low = low_resolution();
        const char size = low ? 'l' : 'h';
        char helmet[32];
        const int32_t h = HomeTeamId;
        // For these five home teams the away helmet comes from the thelm set instead of the lhelm
        // set. The number has at least two digits: away team 7 gives art\lhelm07h.pcx or
        // art\thelm07h.pcx.
        if (away && (h == 21 || h == 47 || h == 49 || h == 51 || h == 62))
            std::snprintf(helmet, sizeof helmet, "art\\thelm%02d%c.pcx", int(AwayTeamId), size);
        else if (away)
            std::snprintf(helmet, sizeof helmet, "art\\lhelm%02d%c.pcx", int(AwayTeamId), size);
        else
            std::snprintf(helmet, sizeof helmet, "art\\shelm%02d%c.pcx", int(HomeTeamId), size);
        char notice[32];
        sized_name(notice, sizeof notice, "injury");
        // The notice's palette is 96-127; the injured player's team colours come from the helmet.
        winddraw_load_art(2, 32, notice, helmet);
        const Picture* picture = winddraw_art(1);
        // Each side has eight colours of its own, 128 to 135 for home and 136 to 143 for away, and
        // they are read from the same places in the helmet's palette.
        const int32_t first = away ? 136 : 128;
        if (picture && picture->pixels) engine_set_palette_rgb(first, 8, picture->palette + 3 * first);
    }
    char text[INJURY_NOTICE_TEXT + 1];
    // A fixed length is copied and a zero added after it, so the text ends properly even if the
    // source fills its whole field. A shorter text ends at its own zero.
    std::memcpy(text, InjuryNoticeText, INJURY_NOTICE_TEXT);
    text[INJURY_NOTICE_TEXT] = 0;
    // A team number outside the table or a missing nickname gives an empty text, so null never
    // reaches the %s below.
    const char* nickname =
        team_id >= 0 && team_id < TEAM_NICKNAMES && TeamNicknames[team_id] ? TeamNicknames[team_id] : "";
    if (low_resolution()) {
        winddraw_blit_art(0, 80, 90, 1);
        winddraw_blit_art(1, 87, 120, 1);
        gamefont_draw_wrapped(104, 117, 159, 59, 96, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_wrapped(105, 116, 159, 59, 255, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_text(89, 164, 96, 1, NICKNAME_FONT, "%s", nickname);
        gamefont_draw_text(90, 163, 255, 1, NICKNAME_FONT, "%s", nickname);
    } else {
        winddraw_blit_art(0, 160, 180, 1);
        winddraw_blit_art(1, 174, 240, 1);
        gamefont_draw_wrapped(209, 233, 319, 119, 96, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_wrapped(210, 232, 319, 119, 255, 1, NOTICE_FONT, "%s", text);
        gamefont_draw_text(178, 328, 96, 1, NICKNAME_FONT, "%s", nickname);
        gamefont_draw_text(180, 326, 255, 1, NICKNAME_FONT, "%s", nickname);
    }
}

void hud_timeout_screen() {
    if (KickMeterOn) {
        KickMeterOn = 0;  // hidden for this frame; the meter's step shows it again
        return;
    }
    if (!TimeoutArt) {
        char box[32], first[32], second[32];
        sized_name(box, sizeof box, "time");
        sized_name(first, sizeof first, "timeb0");
        sized_name(second, sizeof second, "timeb1");
        winddraw_load_art(3, 48, box, first, second);
        TimeoutArt = 1;
    }
    // While nobody owns the screen, the first controller with any input takes it. The loop's own
    // condition stops it there, so the lowest number wins when several are active. The same press
    // also counts in the confirmation box below.
    for (int32_t k = 0; MenuController < 0 && k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        if (ControllerInput[k] != 0) MenuController = k;
    }
    const int32_t answer = hud_confirm_box(0, 1, 2);
    if (answer == 0) return;
    const int32_t team = controller_team(MenuController);
    // A yes from a controller without a side, or from a side with no time-outs left, falls through
    // and closes the screen like a no.
    if (answer == 1 && team >= 0 && Teams[team].TimeOuts > 0) {
        rules_call_timeout(team);
        Teams[team].TimeOuts -= 1;
        gamesnd_play_effect(TIMEOUT_WHISTLE);
        TimeoutClosed = 1;
        TimeoutTaken = 1;
        gamesnd_say_timeout(team);
        TimeoutHold = 0;
        TimeoutScreen = 0;
        // Gives up the controller, so the next time-out screen again waits for whoever acts first.
        MenuController = -1;
        return;
    }
    // No, or no time-outs left: the screen closes. Asked for between plays, the between-plays
    // step runs again at once with the play clock as it is.
    TimeoutHold = 0;
    TimeoutClosed = 1;
    MenuController = -1;
    // Clearing TimeoutArt along with the pictures makes the next time-out screen load them again.
    if (TimeoutScreen) {
        KeepPlayClock = 1;
        Reset = 1;
        SkipBetweenWait = 1;
        winddraw_free_art();
        TimeoutArt = 0;
        TimeoutScreen = 0;
    }
}

void hud_draw_play_clock() {
    if (Era != 3) return;
    const Picture& font = g_hud_art[HUD_ART_CLOCK_DIGITS];
    if (!font.pixels) return;
    // The added 1 makes up for a strip that lacks the last column of its tenth cell: 119 pixels
    // still give cells of 12.
    const int32_t w = (pcx_width(&font) + 1) / 10;
    // A clock that has run below zero shows 0; negative digits would point to the left of the
    // strip.
    auto whole = [](int32_t v) { return fixed_whole(v) < 0 ? 0 : fixed_whole(v); };
    const int32_t play = whole(PlayClockSec);
    const int32_t minutes = whole(GameClock.Minutes);
    const int32_t seconds = whole(GameClock.Seconds);
    const Picture& left = g_hud_art[HUD_ART_CLOCK_BOX_LEFT];
    const Picture& right = g_hud_art[HUD_ART_CLOCK_BOX_RIGHT];
    if (low_resolution()) {
        draw_picture(right, 281, 201, 0);
        draw_digit(font, w, play / 10, 285, 205);
        draw_digit(font, w, play % 10, 285 + w + 2, 205);
        draw_picture(left, 16, 201, 0);
        // A leading zero is left out, but the other digits keep their places: 7:05 draws 7, 0 and
        // 5 with the first place empty.
        if (minutes / 10 > 0) draw_digit(font, w, minutes / 10, 12, 205);
        draw_digit(font, w, minutes % 10, 12 + w + 4, 205);
        // The extra pixels before the seconds part them from the minutes. With cells of 6 the four
        // digits start at 12, 22, 32 and 40.
        draw_digit(font, w, seconds / 10, 12 + 2 * w + 8, 205);
        draw_digit(font, w, seconds % 10, 12 + 3 * w + 10, 205);
    } else {
        draw_picture(right, 564, 405, 0);
        draw_digit(font, w, play / 10, 570, 410);
        draw_digit(font, w, play % 10, 570 + w + 2, 410);
        draw_picture(left, 40, 405, 0);
        if (minutes / 10 > 0) draw_digit(font, w, minutes / 10, 40, 410);
        draw_digit(font, w, minutes % 10, 40 + w + 2, 410);
        draw_digit(font, w, seconds / 10, 40 + 2 * w + 8, 410);
        draw_digit(font, w, seconds % 10, 40 + 3 * w + 10, 410);
    }
}
