// The play-calling screen: before every down both sides call a formation of their playbook and
// one of its plays. A human side browses its formations and pages of four plays on its half of
// the screen (the visitors on the left, the home team on the right) and picks a play with the
// button shown under its diagram; a computer side calls through the computer play calling. In
// simulation nothing is drawn and the computer calls both plays.
#include <cstdio>
#include <initializer_list>

#include "Game/engine.h"
#include "platform/pcx.h"
#include "platform/text.h"

// Runs once per frame between downs until both calls are in. Each step draws first and reads the
// controllers afterwards, so a browsing move shows in the next frame's drawing. The form and page
// cursors below are the state shared by drawing and input; a pick turns them into a formation row
// and a play number, and raises that side's chosen flag. Once both flags are up, the step clears
// them, readies the players, sets PlayCalled and releases the pictures.
int8_t PlayCallOffForm = 0;
int8_t PlayCallOffPage = 0;
int8_t PlayCallDefForm = 0;
int8_t PlayCallDefPage = 0;
// One-shot request: the next step clears it and moves both sides' cursors to the last formation,
// the special teams.
int32_t PlayCallTouchdown = 0;

namespace {

// 16.16 fixed point, compared with PlayCallTimer, which adds up DT. A computer offence facing a
// human defence waits this long too.
constexpr int32_t COMPUTER_CALL_WAIT = 6 << 16;    // both sides computer-played, drawn match
constexpr int32_t SIMULATED_CALL_WAIT = 29 << 16;  // the same in simulation
constexpr int32_t FORMATIONS = 7;                  // six formations and the special teams
constexpr int32_t PAGES = 3;                       // four plays a page
// Equal to FORMATIONS, so one table holds both: rows 0 to 6 are the offence's and 7 to 13 the
// defence's. Defence formation 2 is row 9.
constexpr int32_t DEFENCE_ROW = 7;                 // the defence's rows follow the offence's

constexpr int32_t SHADOW = 116;
constexpr int32_t TEXT = 118;

// Slot numbers of the loaded pictures. The order must match STEMS and the names handed to
// winddraw_load_art in load_pictures; ART_PICTURES stays last because it is the count.
enum Art : int32_t {
    ART_PANEL,
    ART_BOX,
    ART_UP,
    ART_DOWN,
    ART_LEFT,
    ART_RIGHT,
    ART_SPOT_FLAG,
    ART_GAIN_FLAG,
    ART_LEFT_HELMET,
    ART_RIGHT_HELMET,
    ART_LIGHT,
    ART_INDICATOR,
    ART_SWATCHES,
    ART_PICTURES
};

// Simulation overrides the side's own setting, so no controller is read there.
bool side_human(const SideState& side) { return !SimMode && side.Human != 0; }

bool low() { return ScreenWidth == 320; }
// Truncates, so an odd coordinate loses half a pixel: 545 becomes 272.
int32_t half(int32_t v) { return low() ? v / 2 : v; }

// --- layout, in 640 x 480 coordinates (halved at 320 x 240) -------------------------------------

struct Point {
    int32_t x, y;
};
struct Box {
    int32_t x, y, w, h;
};

// Per half: 0 the visitors' (left), 1 the home team's (right).
constexpr Point DIAGRAM_AT[2][4] = {{{112, 30}, {28, 134}, {180, 134}, {112, 238}},
                                    {{408, 30}, {338, 134}, {482, 134}, {408, 238}}};
// Box order as in DIAGRAM_AT: top, left, right, bottom. Index k is the same box in both tables and
// shows play 4 * page + k.
constexpr Point NAME_AT[2][4] = {{{112, 118}, {28, 223}, {180, 222}, {113, 327}},
                                 {{407, 118}, {338, 224}, {482, 224}, {408, 327}}};
constexpr Point UP_AT[2] = {{64, 102}, {545, 102}};
constexpr Point DOWN_AT[2] = {{64, 244}, {545, 244}};
constexpr Point LEFT_AT[2] = {{100, 346}, {382, 346}};
constexpr Point RIGHT_AT[2] = {{231, 346}, {518, 346}};
// The shadow lies 2 pixels right of and below the text, 1 pixel after halving.
constexpr Box FORMATION_SHADOW[2] = {{128, 350, 108, 24}, {413, 350, 108, 24}};
constexpr Box FORMATION_TEXT[2] = {{126, 348, 108, 24}, {411, 348, 108, 24}};

// The situation panel's boxes at both sizes, the 320 x 240 ones as their own values.
struct PanelBox {
    Box high, low;
    // The low box is not always half of the high one: the down and distance starts at 158, but at
    // 74 on the small screen instead of 79. Boxes read through here must not go through half()
    // again.
    const Box& get() const { return ScreenWidth == 320 ? low : high; }
};
// In the tables of two, entry 0 is the shadow's box and entry 1 the text's, the order text_twice
// expects. Single boxes go to text_in and get no shadow.
constexpr PanelBox HOME_NAME[2] = {{{0, 439, 87, 16}, {0, 219, 43, 8}}, {{2, 441, 85, 16}, {1, 220, 42, 8}}};
constexpr PanelBox AWAY_NAME[2] = {{{0, 460, 87, 16}, {0, 230, 43, 8}}, {{2, 462, 85, 16}, {1, 231, 42, 8}}};
constexpr PanelBox HOME_SCORE = {{94, 442, 25, 14}, {47, 220, 12, 7}};
constexpr PanelBox AWAY_SCORE = {{94, 463, 25, 14}, {47, 231, 12, 7}};
constexpr PanelBox DOWN_DISTANCE = {{158, 440, 164, 17}, {74, 220, 82, 8}};
constexpr PanelBox YARD_LINE = {{335, 440, 165, 17}, {167, 220, 82, 8}};
constexpr PanelBox QUARTER[2] = {{{222, 461, 155, 17}, {111, 230, 77, 8}}, {{224, 461, 155, 17}, {112, 230, 77, 8}}};
constexpr PanelBox CLOCK[2] = {{{384, 463, 34, 15}, {192, 231, 17, 7}}, {{386, 463, 34, 15}, {193, 231, 17, 7}}};
constexpr PanelBox PLAY_CLOCK = {{541, 439, 73, 40}, {270, 219, 36, 20}};

// Right for 0 to 20, which covers downs and quarters; 21 would come out as "21th".
const char* ordinal(int32_t n) {
    static const char* const SUFFIX[5] = {"th", "st", "nd", "rd", "th"};
    return n >= 0 && n < 5 ? SUFFIX[n] : "th";
}

// --- drawing ------------------------------------------------------------------------------------

void text_twice(const PanelBox* boxes, const char* text) {
    const Box& a = boxes[0].get();
    const Box& b = boxes[1].get();
    gamefont_draw_centred(a.x, a.y, a.w, a.h, SHADOW, 1, 1, "%s", text);
    gamefont_draw_centred(b.x, b.y, b.w, b.h, TEXT, 1, 1, "%s", text);
}

void text_in(const PanelBox& box, const char* text) {
    const Box& b = box.get();
    gamefont_draw_centred(b.x, b.y, b.w, b.h, TEXT, 1, 1, "%s", text);
}

void load_pictures() {
    // The art count serves as the loaded flag, so calling this every frame costs nothing once the
    // pictures are in.
    if (winddraw_art_count() != 0) return;
    const char* ext = low() ? "l.pcx" : "h.pcx";
    char names[ART_PICTURES][40];
    // The two null stems are the helmet slots, whose names depend on the teams and are filled in
    // below the loop.
    static const char* const STEMS[ART_PICTURES] = {"plpanel", "playbox", "playup",  "playdn", "playlt",
                                                    "playrt",  "plflgdn", "plflggo", nullptr,  nullptr,
                                                    "pllight", "pbind",   "pbcolor"};
    for (int32_t i = 0; i < ART_PICTURES; ++i)
        if (STEMS[i]) std::snprintf(names[i], sizeof names[i], "art\\%s%s", STEMS[i], ext);
    const int32_t home = HomeTeamId, away = AwayTeamId;
    // For these home teams the visitors' helmet comes from the "thelm" pictures instead of
    // "lhelm": home 21 against away 5 at the large size gives art\thelm05h.pcx.
    const bool plain_away = home == 21 || home == 47 || home == 49 || home == 51 || home == 62;
    std::snprintf(names[ART_LEFT_HELMET], sizeof names[0], "art\\%shelm%02d%s", plain_away ? "t" : "l", away, ext);
    std::snprintf(names[ART_RIGHT_HELMET], sizeof names[0], "art\\rhelm%02d%s", home, ext);
    winddraw_load_art(ART_PICTURES, 48, names[0], names[1], names[2], names[3], names[4], names[5], names[6], names[7],
                      names[8], names[9], names[10], names[11], names[12]);
    const Picture* home_helmet = winddraw_art(ART_RIGHT_HELMET);
    const Picture* away_helmet = winddraw_art(ART_LEFT_HELMET);
    // Each helmet brings eight colours of its own palette, three bytes an entry: the home team's
    // go to entries 128 to 135, the visitors' to 136 to 143. The ranges must stay apart because
    // both helmets are on screen together. A helmet that failed to load leaves its range as it
    // was.
    if (home_helmet && home_helmet->pixels) engine_set_palette_rgb(128, 8, home_helmet->palette + 3 * 128);
    if (away_helmet && away_helmet->pixels) engine_set_palette_rgb(136, 8, away_helmet->palette + 3 * 136);
}

// Zero for a picture that is not loaded, so callers can do arithmetic with it unchecked.
int32_t art_height(int32_t slot) {
    const Picture* picture = winddraw_art(slot);
    return picture && picture->pixels ? pcx_height(picture) : 0;
}

void draw_panel() {
    winddraw_blit_art(ART_PANEL, 0, ScreenHeight - art_height(ART_PANEL), 1);
    // BallX is in tenths of a yard from midfield, with the goal lines at -500 and 500. The field
    // strip is 360 pixels long: -500 gives 137, 0 gives 317 and 500 gives 497. The marker uses the
    // same scale, 3 pixels further right.
    const int32_t spot_x = (4 * BallX + 2000) * 9 / 100 + 137;
    const int32_t gain_x = (4 * FirstDownMarkerX + 2000) * 9 / 100 + 140;
    winddraw_blit_art(ART_SPOT_FLAG, half(spot_x), low() ? 190 : 380, 1);
    winddraw_blit_art(ART_GAIN_FLAG, half(gain_x), low() ? 194 : 389, 1);
    if (low()) {
        winddraw_blit_art(ART_LEFT_HELMET, 11, 170, 1);
        winddraw_blit_art(ART_RIGHT_HELMET, 259, 170, 1);
    } else {
        winddraw_blit_art(ART_LEFT_HELMET, 22, 341, 1);
        winddraw_blit_art(ART_RIGHT_HELMET, 519, 340, 1);
    }
    // A team number out of range or without a name gives an empty string, so the panel is still
    // drawn.
    const auto nickname = [](int32_t team) {
        return team >= 0 && team < TEAM_NICKNAMES && TeamNicknames[team] ? TeamNicknames[team] : "";
    };
    text_twice(HOME_NAME, nickname(HomeTeamId));
    text_twice(AWAY_NAME, nickname(AwayTeamId));
    // One buffer for all the panel's texts; each is drawn before the next overwrites it.
    char text[64];
    std::snprintf(text, sizeof text, "%02d", Home_Score);
    text_in(HOME_SCORE, text);
    std::snprintf(text, sizeof text, "%02d", Visitor_Score);
    text_in(AWAY_SCORE, text);
    // Team 0 is the home team, on the upper row beside its score. One light per time-out left, 10
    // pixels apart, and never more than the three that fit.
    for (int32_t team = 0; team < 2; ++team) {
        const int32_t y = team == 0 ? (low() ? 222 : 445) : (low() ? 233 : 466);
        for (int32_t i = 0; i < Teams[team].TimeOuts && i < 3; ++i)
            winddraw_blit_art(ART_LIGHT, half(120 + 10 * i), y, 1);
    }
    if (!TryPlay && SpecialRowsMode != 2) {
        playcall_down_and_distance(text, sizeof text);
        text_in(DOWN_DISTANCE, text);
        std::snprintf(text, sizeof text, "on the %d yard line", BallYrdLine);
        text_in(YARD_LINE, text);
    }
    if (Quarter >= 5)
        std::snprintf(text, sizeof text, "OVERTIME");
    else
        std::snprintf(text, sizeof text, "%d%s Quarter", Quarter, ordinal(Quarter));
    text_twice(QUARTER, text);
    // The clock's parts are 16.16, so the shift drops the fraction: the display shows whole
    // seconds already begun counting down from.
    std::snprintf(text, sizeof text, "%d:%02d", GameClock.Minutes >> 16, GameClock.Seconds >> 16);
    text_twice(CLOCK, text);
    if (Era == 3) {
        std::snprintf(text, sizeof text, "%02d", PlayClockSec >> 16);
        text_in(PLAY_CLOCK, text);
    }
}

// The button under box k: label k XOR 1 of the captain's device (A picks box 1, B box 0, D box 2,
// C box 3), shown as its letter, or as a colour swatch for a colour name.
void draw_button_label(int32_t captain, int32_t k, Point at) {
    if (captain < 0 || captain >= MAX_CONTROLLERS) return;
    const int32_t device = ControllerDevice[captain];
    if (device < 0 || device >= JOY_DEVICE_COUNT) return;
    char label[JOY_LABEL_SIZE];
    // Copied because the lines below may replace the text. The comparison helper looks at this
    // copy, so it sees the replaced label too.
    std::snprintf(label, sizeof label, "%s", joy_button_label(device, k ^ 1));
    const auto is = [&label](const char* text) { return text_compare_no_case(label, text, JOY_LABEL_SIZE) == 0; };
    if (k == 1 && (is("S") || is("C"))) std::snprintf(label, sizeof label, "A");
    if (k == 2 && is("A")) std::snprintf(label, sizeof label, "%s", JoyPadType == PAD_SIDEWINDER ? "C" : "S");
    if (label[1] != 0) {
        static const char* const COLOURS[4] = {"Red", "Green", "Blue", "Yellow"};
        for (int32_t n = 0; n < 4; ++n) {
            // The position in COLOURS is also the swatch's place in the strip: Blue is number 2
            // and is cut out at x = 26 at the large size, 14 at the small one. A long label that
            // is no colour name falls through and is drawn as text.
            if (!is(COLOURS[n])) continue;
            const Picture* swatches = winddraw_art(ART_SWATCHES);
            if (!swatches || !swatches->pixels) return;
            const int32_t size = low() ? 7 : 13;
            winddraw_blit_clipped(swatches->pixels, pcx_width(swatches), pcx_height(swatches),
                                  display_state.work_buffer, ScreenWidth, ScreenHeight, size * n, 0, size, size,
                                  low() ? at.x : at.x - 1, low() ? at.y + 36 : at.y + 71, 0);
            return;
        }
    }
    if (low())
        gamefont_draw_centred(at.x - 2, at.y + 34, 11, 11, SHADOW, 0, 0, "%s", label);
    else
        gamefont_draw_centred(at.x - 6, at.y + 66, 23, 23, SHADOW, 0, 0, "%s", label);
}

// The half of a human team that has still to call: arrows, the four diagrams with their buttons
// and names, and the formation's name.
void draw_half(int32_t team) {
    const int32_t h = team == 1 ? 0 : 1;  // the visitors on the left
    const bool offence = Teams[team].Off != 0;
    const int32_t form = offence ? PlayCallOffForm : PlayCallDefForm;
    const int32_t page = offence ? PlayCallOffPage : PlayCallDefPage;
    const int32_t row = offence ? form : DEFENCE_ROW + form;
    const int32_t captain = offence ? Offence.Captain : Defence.Captain;
    if (SpecialRowsMode != 2) {
        // Frame 1 is shown when the selection cannot move further that way, matching the limits in
        // read_side; otherwise frame 0.
        winddraw_blit_art_frame(ART_UP, page == 0, 2, half(UP_AT[h].x), half(UP_AT[h].y), 1);
        winddraw_blit_art_frame(ART_DOWN, page == PAGES - 1, 2, half(DOWN_AT[h].x), half(DOWN_AT[h].y), 1);
        winddraw_blit_art_frame(ART_LEFT, form == 0, 2, half(LEFT_AT[h].x), half(LEFT_AT[h].y), 1);
        winddraw_blit_art_frame(ART_RIGHT, form == FORMATIONS - 1, 2, half(RIGHT_AT[h].x), half(RIGHT_AT[h].y), 1);
    }
    for (int32_t k = 0; k < 4; ++k) {
        const Point at = {half(DIAGRAM_AT[h][k].x), half(DIAGRAM_AT[h][k].y)};
        // A null entry means the formation has no play there: the box keeps its indicator and
        // button label but gets no diagram or name.
        const Play* play = row >= 0 && row < PLAY_ROWS ? Teams[team].play_table[row][4 * page + k] : nullptr;
        if (play) {
            // The left half uses diagram slots 0 to 3 and the right half 4 to 7, so two human
            // sides do not share one.
            if (const uint8_t* pixels = diagram_draw_play(4 * h + k, play, captain))
                winddraw_blit(pixels, at.x, at.y, Diagram.box_h, Diagram.box_w, 0);
        }
        winddraw_blit_art(ART_INDICATOR, low() ? at.x - 3 : at.x - 6, low() ? at.y + 33 : at.y + 66, 1);
        draw_button_label(captain, k, at);
        if (!play) continue;
        // A name fills its 16 bytes with no end when it is 16 characters long.
        const Point name = {half(NAME_AT[h][k].x), half(NAME_AT[h][k].y)};
        const int32_t w = half(120), hh = half(12), shift = half(2);
        gamefont_draw_centred(name.x + shift, name.y + shift, w, hh, SHADOW, 1, 1, "%.16s", play->file.header.title);
        gamefont_draw_centred(name.x, name.y, w, hh, TEXT, 1, 1, "%.16s", play->file.header.title);
    }
    const char* form_name = row >= 0 && row < PLAY_ROWS ? Teams[team].play_table_names[row] : "";
    const Box& s = FORMATION_SHADOW[h];
    const Box& t = FORMATION_TEXT[h];
    gamefont_draw_centred(half(s.x), half(s.y), half(s.w), half(s.h), SHADOW, 1, 1, "%.16s", form_name);
    gamefont_draw_centred(half(t.x), half(t.y), half(t.w), half(t.h), TEXT, 1, 1, "%.16s", form_name);
}

// Has to run before the step asks side_human, because the loop below may change the answer.
void draw_screen() {
    for (int32_t team = 0; team < 2; ++team) {
        // A coached team is human just for the calling: its setting is copied to the side it plays
        // now, and the step sets it back to 0 once both plays are called.
        if (!Teams[team].CoachMode) continue;
        SideState& side = Teams[team].Off ? Offence : Defence;
        side.Human = Teams[team].Human;
    }
    load_pictures();
    draw_panel();
    for (const int32_t team : {1, 0}) {
        if (!Teams[team].Human) continue;
        const bool offence = Teams[team].Off != 0;
        // A side that has called gets no more drawing of its half while the other still chooses.
        if (offence ? PlaychosenOff : PlaychosenDef) continue;
        draw_half(team);
    }
}

// --- choosing ----------------------------------------------------------------------------------

// One frame of a human side's controller: browsing, then a pick with the selection as browsed.
void read_side(bool offence) {
    const SideState& side = offence ? Offence : Defence;
    const int32_t c = side.Captain;
    if (c < 0 || c >= MAX_CONTROLLERS) return;
    const ControllerBits now = ControllerInput[c];
    // Buttons that went down since the previous frame, so holding a direction moves one step and
    // no more.
    const ControllerBits pressed = now & ~ControllerPrevInput[c];
    // References to the cursors, so a move lasts beyond this frame and the next down opens where
    // this one was left.
    int8_t& form = offence ? PlayCallOffForm : PlayCallDefForm;
    int8_t& page = offence ? PlayCallOffPage : PlayCallDefPage;
    const bool a_held = (now & JOY_BUTTON_A) != 0;
    // In scheme 0, holding A turns the directions into picks, so they must not browse at the same
    // time.
    if (ButtonScheme == 1 || !a_held) {
        // The ends do not wrap. Left wins when both directions are pressed at once, even at
        // formation 0, where neither then moves.
        if ((pressed & JOY_LEFT) && form > 0)
            --form;
        else if ((pressed & JOY_RIGHT) && !(pressed & JOY_LEFT) && form < FORMATIONS - 1)
            ++form;
        if ((pressed & JOY_UP) && page > 0)
            --page;
        else if ((pressed & JOY_DOWN) && !(pressed & JOY_UP) && page < PAGES - 1)
            ++page;
    }
    int32_t box = -1;
    if (ButtonScheme == 0) {
        if (a_held) {
            if (pressed & JOY_UP)
                box = 1;
            else if (pressed & JOY_LEFT)
                box = 0;
            else if (pressed & JOY_RIGHT)
                box = 3;
            else if (pressed & JOY_DOWN)
                box = 2;
        }
    } else if (pressed & JOY_BUTTON_A) {
        box = 1;
    } else if (pressed & JOY_BUTTON_B) {
        box = 0;
    } else if (pressed & JOY_BUTTON_C) {
        box = 3;
    } else if (pressed & JOY_BUTTON_D) {
        box = 2;
    }
    // No pick this frame; browsing moves already made are kept.
    if (box < 0) return;
    if (offence) {
        Off_Form = form;
        // Plays are numbered through the pages, 0 to 11: box 3 on the last page is 4 * 2 + 3 = 11.
        // A browse in the same frame has already been applied, so the pick comes from the new
        // page.
        Off_play = 4 * page + box;
        PlaychosenOff = 1;
    } else {
        // Stored as a table row rather than a cursor value, so it already includes the offset past
        // the offence's rows.
        Def_Form = DEFENCE_ROW + form;
        Def_play = 4 * page + box;
        PlaychosenDef = 1;
    }
}

}  // namespace

// Distances are in tenths of a yard, taken without sign so that either direction of play works. A
// marker beyond 500 or -500 lies past the goal line and reads "and goal". Otherwise 37 gives "and
// 3", 1 to 9 give "and inches", and exactly 0 gives "and 0".
void playcall_down_and_distance(char* out, uint32_t size) {
    const int32_t d = FirstDownMarkerX > BallX ? FirstDownMarkerX - BallX : BallX - FirstDownMarkerX;
    if (FirstDownMarkerX > 500 || FirstDownMarkerX < -500)
        std::snprintf(out, size, "%d%s and goal", Down, ordinal(Down));
    else if (d < 1 || d >= 10)
        std::snprintf(out, size, "%d%s and %d", Down, ordinal(Down), d / 10);
    else
        std::snprintf(out, size, "%d%s and inches", Down, ordinal(Down));
}

void hud_play_calling_screen() {
    if (SpecialRowsMode == -1) playcall_set_special_teams();
    playcall_set_special_teams();
    if (PlayCallTouchdown) {
        PlayCallTouchdown = 0;
        PlayCallOffForm = PlayCallDefForm = FORMATIONS - 1;
    }
    if (SpecialRowsMode != 2) playcall_computer_timeouts();
    // A time-out starts the between-plays step again: the plays are called after it.
    if (PlayCalled || Reset) return;
    // Before the side_human calls below, which depend on the coached teams' setting made in here.
    if (!SimMode) draw_screen();

    const bool offence_human = side_human(Offence);
    const bool defence_human = side_human(Defence);
    if (!offence_human && !defence_human) {
        // With no human to wait for, both calls are held back together and then made in the same
        // frame, offence first.
        PlayCallTimer += DT;
        if (PlayCallTimer < (SimMode ? SIMULATED_CALL_WAIT : COMPUTER_CALL_WAIT)) return;
        PlayCallTimer = 0;
        ai_call_play(0);
        ai_call_play(1);
    } else {
        // Both humans are read before any early return below, so a human defence can pick while a
        // computer offence is still waiting.
        if (offence_human && !PlaychosenOff) read_side(true);
        if (defence_human && !PlaychosenDef) read_side(false);
        if (!offence_human && !PlaychosenOff) {
            PlayCallTimer += DT;
            // In special rows mode 2 the computer offence calls at once, without the wait.
            if (PlayCallTimer < COMPUTER_CALL_WAIT && SpecialRowsMode != 2) return;
            PlayCallTimer = 0;
            ai_call_play(0);
        }
        if (!defence_human && !PlaychosenDef) {
            // A computer defence calls after the offence, whichever kind of player that is.
            if (!PlaychosenOff) return;
            ai_call_play(1);
        }
    }
    // The flags are tested again because the calls above may have raised them in this frame.
    if (!PlaychosenOff) return;
    if (!PlaychosenDef) {
        // The offence has called and the defence has not: the hold stays up until both are in and
        // is cleared below.
        ClockHold = 1;
        return;
    }
    for (const InGameTeam& team : Teams) {
        if (!team.CoachMode) continue;
        SideState& side = team.Off ? Offence : Defence;
        side.Human = 0;
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) Moveable[i] = 1;
    // Cleared for the next down; a flag left up would skip that side's choice.
    ClockHold = PlaychosenOff = PlaychosenDef = 0;
    ai_setup_play_actions();
    // From here on the step returns early, until PlayCalled is cleared for another call.
    PlayCalled = 1;
    // Pairs with load_pictures, which loads again only when the art count is 0. In simulation
    // nothing was loaded here.
    if (!SimMode) winddraw_free_art();
}
