// The play-calling screen of a drawn match, with the data set's playbooks, fonts and pictures:
// the situation panel, the halves of the human sides with their diagrams, arrows, names and
// buttons, browsing and picking, the computer's calls beside a human side, and coach mode. The
// screen with two human sides is written as a PNG picture at both sizes beside the test program
// for a person to look at. And the data set's check of the screen's pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/playdb.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "platform/random.h"
#include "program/links.h"
#include "tests/game/kit_down_fixture.h"

namespace {

namespace hl = host::headless;

constexpr uint8_t FIELD = 200;  // the colour the screen is drawn over
constexpr int32_t HOME_TEAM = 47;
constexpr int32_t AWAY_TEAM = 60;

// Where the diagrams of each half stand at 640 x 480: the visitors' on the left.
constexpr int32_t BOX_X[2][4] = {{112, 28, 180, 112}, {408, 338, 482, 408}};
constexpr int32_t BOX_Y[4] = {30, 134, 134, 238};

class PlayCallScreen : public gmtest::KitDownFixture {
protected:
    void SetUp() override {
        KitDownFixture::SetUp();
        match_state_reset();
        ai_reset_play_state();
        program_register_links();  // the team nicknames
        load_team(0, HOME_TEAM);
        load_team(1, AWAY_TEAM);
        HomeTeamId = HOME_TEAM;
        AwayTeamId = AWAY_TEAM;
        playcall_restore_playbook();
        aai_build_special_plays();
        SpecialRowsMode = -1;
        SimMode = 0;
        HumanControllers = 2;
        ButtonScheme = 1;
        DT = 4096;
        Era = 3;
        JoyPadType = PAD_ORDINARY;
        joystick_ = JoystickMap[0];
        keyboard_ = JoystickMap[KEYBOARD_DEVICE];
        labels(KEYBOARD_DEVICE, {"A", "W", "Z", "S"});
        labels(0, {"A", "B", "C", "D"});
        // The home team attacks -x with the keyboard's controller 0; the visitors defend with
        // joystick 0 on controller 1.
        Teams[0].Off = Teams[1].Def = 1;
        Teams[0].Def = Teams[1].Off = 0;
        Offence = {};
        Defence = {};
        Offence.Team = 0;
        Defence.Team = 1;
        Offence.StartIndex = 0;
        Defence.StartIndex = SIDE_PLAYERS;
        Offence.Direction = 0;
        Defence.Direction = 4;
        human(0, 0);
        human(1, 1);
        ControllerDevice[0] = KEYBOARD_DEVICE;
        ControllerDevice[1] = 0;
        ControllerTeam[0] = 0;
        ControllerTeam[1] = 1;
        for (int32_t k = 0; k < MAX_CONTROLLERS; ++k) ControllerInput[k] = ControllerPrevInput[k] = 0;
        situation();
        screen_.assign(640 * 480, FIELD);
        display_state.work_buffer = screen_.data();
        display_state.palette[FIELD] = {40, 120, 50, 0};
        use_size(640);
    }
    void TearDown() override {
        winddraw_free_art();
        gamefont_free_all();
        diagram_free();
        aai_free_special_plays();
        JoystickMap[0] = joystick_;
        JoystickMap[KEYBOARD_DEVICE] = keyboard_;
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        ButtonScheme = 1;
        JoyPadType = PAD_ORDINARY;
        for (InGameTeam& t : Teams) t.Human = t.CoachMode = t.Off = t.Def = 0;
        Offence = {};
        Defence = {};
        KitDownFixture::TearDown();
    }

    static void labels(int32_t device, std::initializer_list<const char*> texts) {
        int32_t b = 0;
        for (const char* t : texts) std::snprintf(JoystickMap[device].labels[b++], JOY_LABEL_SIZE, "%s", t);
    }
    // Team t played by controller c (-1: no human).
    static void human(int32_t team, int32_t controller) {
        SideState& side = Teams[team].Off ? Offence : Defence;
        Teams[team].Human = side.Human = controller >= 0 ? 1 : 0;
        Teams[team].Captain = side.Captain = controller;
    }
    // Third and seven at the visitors' 35, second quarter.
    static void situation() {
        Down = 3;
        BallX = -150;
        FirstDownMarkerX = -220;
        BallYrdLine = 35;
        Quarter = 2;
        GameClock = {7 << 16, 42 << 16};
        PlayClockSec = 23 << 16;
        Home_Score = 14;
        Visitor_Score = 10;
        Teams[0].TimeOuts = 3;
        Teams[1].TimeOuts = 1;
        KickoffPending = TryPlay = Reset = PlayCalled = 0;
        PlaychosenOff = PlaychosenDef = ClockHold = 0;
    }
    void use_size(int32_t width) {
        ScreenWidth = width;
        ScreenHeight = width * 3 / 4;
        hud_load_fonts();
        ASSERT_NE(gamefont_slots[1], nullptr);
    }
    // One frame: the screen cleared, the controllers' words of this frame given (pressed = now and
    // not before), the screen run.
    void frame(ControllerBits offence_now = 0, ControllerBits offence_before = 0, ControllerBits defence_now = 0,
               ControllerBits defence_before = 0) {
        std::fill(screen_.begin(), screen_.end(), FIELD);
        ControllerInput[0] = offence_now;
        ControllerPrevInput[0] = offence_before;
        ControllerInput[1] = defence_now;
        ControllerPrevInput[1] = defence_before;
        hud_play_calling_screen();
    }
    uint8_t at(int32_t x, int32_t y) const { return screen_[size_t(y) * size_t(ScreenWidth) + size_t(x)]; }
    int32_t scale(int32_t v) const { return ScreenWidth == 320 ? v / 2 : v; }
    // Whether the diagram bitmap of a slot stands on the screen at (x, y), above the button
    // indicator that covers its lower left corner.
    bool shows_diagram(int32_t slot, int32_t x, int32_t y) const {
        const uint8_t* d = DiagramSlots[slot].pixels;
        for (int32_t r = 0; r < Diagram.box_h * 66 / 84; ++r)
            for (int32_t c = 0; c < Diagram.box_w; ++c)
                if (at(x + c, y + r) != d[r * Diagram.box_w + c]) return false;
        return true;
    }
    // Whether frame f of an art slot's two-frame strip stands on the screen (its non-zero pixels
    // where no text has been drawn over them).
    bool shows_frame(int32_t slot, int32_t f, int32_t x, int32_t y) const {
        const Picture* p = winddraw_art(slot);
        if (!p || !p->pixels) return false;
        const int32_t w = pcx_width(p), h = pcx_height(p) / 2;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) {
                const uint8_t v = p->pixels[size_t(f * h + r) * size_t(w) + size_t(c)];
                const uint8_t shown = at(x + c, y + r);
                if (v && shown != v && shown != 116 && shown != 118) return false;
            }
        return true;
    }
    // Whether drawing the text again, as the screen draws it, changes nothing: the text is there.
    template <typename... Args>
    bool shows_text(int32_t x, int32_t y, int32_t w, int32_t h, int32_t colour, int32_t keep, int32_t slot,
                    const char* format, Args... args) const {
        std::vector<uint8_t> copy = screen_;
        gamefont_draw_centred_into(copy.data(), ScreenWidth, ScreenHeight, x, y, w, h, colour, keep, slot, format,
                                   args...);
        return copy == screen_;
    }
    int32_t count(uint8_t colour, int32_t x, int32_t y, int32_t w, int32_t h) const {
        int32_t n = 0;
        for (int32_t r = y; r < y + h; ++r)
            for (int32_t c = x; c < x + w; ++c) n += at(c, r) == colour;
        return n;
    }
    void write_png(const std::string& stem) const {
        hl::Frame f;
        f.width = ScreenWidth;
        f.height = ScreenHeight;
        f.pixels.assign(screen_.begin(), screen_.begin() + ScreenWidth * ScreenHeight);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        const std::string path = std::string(GM_BIN_DIR) + "/" + stem + "_" + std::to_string(ScreenWidth) + ".png";
        EXPECT_TRUE(hl::write_png(f, path)) << path;
    }
    // The eight diagrams three times their size, for a closer look.
    void write_sheet() const {
        constexpr int32_t Z = 3;
        hl::Frame f;
        f.width = 4 * Diagram.box_w * Z;
        f.height = 2 * Diagram.box_h * Z;
        f.pixels.assign(size_t(f.width * f.height), 0);
        for (int32_t slot = 0; slot < DIAGRAM_SLOTS; ++slot)
            for (int32_t y = 0; y < Diagram.box_h * Z; ++y)
                for (int32_t x = 0; x < Diagram.box_w * Z; ++x)
                    f.pixels[size_t((slot / 4 * Diagram.box_h * Z + y) * f.width + slot % 4 * Diagram.box_w * Z + x)] =
                        DiagramSlots[slot].pixels[(y / Z) * Diagram.box_w + x / Z];
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/playcall_diagrams.png"));
    }
    std::vector<uint8_t> screen_;
    JoystickDevice joystick_{};
    JoystickDevice keyboard_{};
};

TEST_F(PlayCallScreen, TwoHumanSidesShowTheirHalvesOverTheSituationPanel) {
    labels(0, {"Red", "Green", "Blue", "Yellow"});
    for (const int32_t width : {640, 320}) {
        SCOPED_TRACE(width);
        use_size(width);
        frame();
        EXPECT_EQ(PlayCalled, 0);
        ASSERT_EQ(winddraw_art_count(), 13);
        // The visitors defend on the left (slots 0-3), the home team attacks on the right (4-7),
        // both on their first formation and page.
        for (int32_t h = 0; h < 2; ++h) {
            const int32_t team = h == 0 ? 1 : 0;
            const int32_t row = h == 0 ? 7 : 0;
            for (int32_t k = 0; k < 4; ++k) {
                EXPECT_EQ(DiagramSlots[4 * h + k].play, Teams[team].play_table[row][k]) << h << k;
                EXPECT_TRUE(shows_diagram(4 * h + k, scale(BOX_X[h][k]), scale(BOX_Y[k]))) << h << k;
            }
            const char* form = Teams[team].play_table_names[row];
            const int32_t fx = h == 0 ? 126 : 411;
            EXPECT_TRUE(shows_text(scale(fx), scale(348), scale(108), scale(24), 118, 1, 1, "%.16s", form));
        }
        // The panel at the bottom, the home nickname, the score, down and distance and the clock.
        const Picture* panel = winddraw_art(0);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(pcx_height(panel), scale(144));
        const bool big = width == 640;
        EXPECT_TRUE(shows_text(big ? 2 : 1, big ? 441 : 220, big ? 85 : 42, big ? 16 : 8, 118, 1, 1, "%s",
                               TeamNicknames[HOME_TEAM]));
        EXPECT_TRUE(shows_text(big ? 94 : 47, big ? 442 : 220, big ? 25 : 12, big ? 14 : 7, 118, 1, 1, "14"));
        EXPECT_TRUE(shows_text(big ? 158 : 74, big ? 440 : 220, big ? 164 : 82, big ? 17 : 8, 118, 1, 1, "3rd and 7"));
        EXPECT_TRUE(shows_text(big ? 335 : 167, big ? 440 : 220, big ? 165 : 82, big ? 17 : 8, 118, 1, 1,
                               "on the 35 yard line"));
        EXPECT_TRUE(
            shows_text(big ? 224 : 112, big ? 461 : 230, big ? 155 : 77, big ? 17 : 8, 118, 1, 1, "2nd Quarter"));
        EXPECT_TRUE(shows_text(big ? 386 : 193, big ? 463 : 231, big ? 34 : 17, big ? 15 : 7, 118, 1, 1, "7:42"));
        write_png("playcall");
        if (big) write_sheet();
    }
}

TEST_F(PlayCallScreen, DownAndDistanceReadsInchesYardsAndGoal) {
    const struct {
        int32_t down, ball, marker;
        const char* text;
    } cases[] = {
        {1, 0, -100, "1st and 10"},    {2, 200, 191, "2nd and inches"}, {3, -40, -50, "3rd and 1"},
        {4, 480, 510, "4th and goal"}, {4, -470, -501, "4th and goal"}, {1, 30, 30, "1st and 0"},
        {2, -10, 1, "2nd and 1"},
    };
    char text[64];
    for (const auto& c : cases) {
        Down = c.down;
        BallX = c.ball;
        FirstDownMarkerX = c.marker;
        playcall_down_and_distance(text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.ball << " " << c.marker;
    }
}

TEST_F(PlayCallScreen, KickoffsShowNeitherDownNorArrowsAndTriesNoDown) {
    KickoffPending = 1;
    frame();
    EXPECT_EQ(SpecialRowsMode, 2);
    EXPECT_FALSE(shows_text(158, 440, 164, 17, 118, 1, 1, "3rd and 7"));
    for (const int32_t f : {0, 1}) {
        EXPECT_FALSE(shows_frame(2, f, 545, 102));
        EXPECT_FALSE(shows_frame(4, f, 382, 346));
    }
    KickoffPending = 0;
    TryPlay = 1;
    frame();
    EXPECT_EQ(SpecialRowsMode, 1);
    EXPECT_FALSE(shows_text(158, 440, 164, 17, 118, 1, 1, "3rd and 7"));
    EXPECT_TRUE(shows_frame(4, 1, 382, 346));
    TryPlay = 0;
    frame();
    EXPECT_TRUE(shows_text(158, 440, 164, 17, 118, 1, 1, "3rd and 7"));
}

TEST_F(PlayCallScreen, ArrowsShowTheirSecondFrameAtTheEndsOfTheLists) {
    // The home team's arrows on the right half: up, down, left, right.
    const struct {
        ControllerBits press;
        int32_t form, page;
    } steps[] = {
        {0, 0, 0},
        {JOY_LEFT, 0, 0},
        {JOY_UP, 0, 0},
        {JOY_DOWN, 0, 1},
        {JOY_DOWN, 0, 2},
        {JOY_DOWN, 0, 2},
        {JOY_RIGHT, 1, 2},
        {JOY_UP, 1, 1},
        {JOY_RIGHT, 2, 1},
        {JOY_RIGHT, 3, 1},
        {JOY_RIGHT, 4, 1},
        {JOY_RIGHT, 5, 1},
        {JOY_RIGHT, 6, 1},
        {JOY_RIGHT, 6, 1},
        {JOY_LEFT | JOY_RIGHT, 5, 1},
        {JOY_UP | JOY_DOWN, 5, 0},
    };
    for (const auto& s : steps) {
        frame(s.press);
        frame();  // drawn with the selection as browsed
        SCOPED_TRACE(std::to_string(s.press));
        EXPECT_EQ(PlayCallOffForm, s.form);
        EXPECT_EQ(PlayCallOffPage, s.page);
        EXPECT_TRUE(shows_frame(2, s.page == 0 ? 1 : 0, 545, 102));
        EXPECT_TRUE(shows_frame(3, s.page == 2 ? 1 : 0, 545, 244));
        EXPECT_TRUE(shows_frame(4, s.form == 0 ? 1 : 0, 382, 346));
        EXPECT_TRUE(shows_frame(5, s.form == 6 ? 1 : 0, 518, 346));
        EXPECT_EQ(DiagramSlots[4].play, Teams[0].play_table[s.form][4 * s.page]);
    }
    EXPECT_EQ(PlaychosenOff, 0);
    // The visitors' selection did not move.
    EXPECT_EQ(PlayCallDefForm, 0);
    EXPECT_EQ(PlayCallDefPage, 0);
}

TEST_F(PlayCallScreen, APickUsesTheSelectionAsBrowsedInTheSameFrame) {
    const struct {
        const char* name;
        int32_t scheme;
        bool defence;
        ControllerBits now, before;
        int32_t picked, form, play;
    } cases[] = {
        {"B picks box 0 after the move right", 1, false, JOY_RIGHT | JOY_BUTTON_B, 0, 1, 1, 0},
        {"A picks box 1 on the next page", 1, false, JOY_DOWN | JOY_BUTTON_A, 0, 1, 0, 5},
        {"C picks box 3", 1, false, JOY_BUTTON_C, 0, 1, 0, 3},
        {"D picks box 2", 1, false, JOY_BUTTON_D, 0, 1, 0, 2},
        {"A before B", 1, false, JOY_BUTTON_A | JOY_BUTTON_B, 0, 1, 0, 1},
        {"a held button picks nothing", 1, false, JOY_BUTTON_B, JOY_BUTTON_B, 0, 0, 0},
        {"the defence's rows follow the offence's", 1, true, JOY_RIGHT | JOY_BUTTON_D, 0, 1, 8, 2},
        {"one button: A held and up picks box 1", 0, false, JOY_BUTTON_A | JOY_UP, JOY_BUTTON_A, 1, 0, 1},
        {"one button: A held and left picks box 0, no move", 0, false, JOY_BUTTON_A | JOY_LEFT, JOY_BUTTON_A, 1, 0, 0},
        {"one button: A held and right picks box 3", 0, false, JOY_BUTTON_A | JOY_RIGHT, JOY_BUTTON_A, 1, 0, 3},
        {"one button: A held and down picks box 2", 0, false, JOY_BUTTON_A | JOY_DOWN, JOY_BUTTON_A, 1, 0, 2},
        {"one button: A pressed with right picks box 3", 0, false, JOY_BUTTON_A | JOY_RIGHT, 0, 1, 0, 3},
        {"one button: right alone moves", 0, false, JOY_RIGHT, 0, 0, 0, 0},
        {"one button: the other buttons pick nothing", 0, false, JOY_BUTTON_B | JOY_BUTTON_C, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScheme = c.scheme;
        situation();
        PlayCallOffForm = PlayCallOffPage = PlayCallDefForm = PlayCallDefPage = 0;
        Off_Form = Off_play = Def_Form = Def_play = -1;
        frame();  // the pictures are up
        if (c.defence)
            frame(0, 0, c.now, c.before);
        else
            frame(c.now, c.before);
        EXPECT_EQ(c.defence ? PlaychosenDef : PlaychosenOff, c.picked);
        EXPECT_EQ(c.defence ? PlaychosenOff : PlaychosenDef, 0);
        EXPECT_EQ(PlayCalled, 0);  // the other human is still choosing
        if (!c.picked) continue;
        EXPECT_EQ(c.defence ? Def_Form : Off_Form, c.form);
        EXPECT_EQ(c.defence ? Def_play : Off_play, c.play);
        // The clocks stand still only while a human defence chooses after the offence.
        EXPECT_EQ(ClockHold, c.defence ? 0 : 1);
        // The side that has chosen leaves the screen.
        frame();
        const int32_t h = c.defence ? 0 : 1;
        EXPECT_EQ(count(FIELD, BOX_X[h][0], BOX_Y[0], 120, 84), 120 * 84) << "the chosen half is still drawn";
        EXPECT_TRUE(shows_diagram(c.defence ? 4 : 0, BOX_X[1 - h][0], BOX_Y[0]));
    }
}

TEST_F(PlayCallScreen, AComputerDefenceCallsInTheFrameAHumanOffencePicks) {
    human(1, -1);
    frame();
    frame();
    EXPECT_EQ(PlaychosenOff, 0);
    EXPECT_EQ(PlaychosenDef, 0);
    EXPECT_EQ(PlayCalled, 0);
    // Only the home half is drawn.
    EXPECT_EQ(count(FIELD, BOX_X[0][0], BOX_Y[0], 120, 84), 120 * 84);
    EXPECT_TRUE(shows_diagram(4, BOX_X[1][0], BOX_Y[0]));
    frame(JOY_BUTTON_C);
    EXPECT_EQ(PlayCalled, 1);
    EXPECT_EQ(Off_Form, 0);
    EXPECT_EQ(Off_play, 3);
    EXPECT_GE(Def_Form, 7);
    EXPECT_EQ(PlaychosenOff + PlaychosenDef + ClockHold, 0);
    EXPECT_EQ(winddraw_art_count(), 0);  // the pictures go with the screen
}

TEST_F(PlayCallScreen, AComputerOffenceCallsAfterSixSecondsAndTheClocksWaitForTheHumanDefence) {
    human(0, -1);
    int32_t frames = 0;
    while (!PlaychosenOff && frames < 200) {
        frame();
        ++frames;
        EXPECT_EQ(ClockHold, PlaychosenOff);
    }
    EXPECT_EQ(frames, (6 << 16) / 4096);
    EXPECT_EQ(ClockHold, 1);
    EXPECT_EQ(PlayCalled, 0);
    frame();
    EXPECT_EQ(ClockHold, 1);
    EXPECT_TRUE(shows_diagram(0, BOX_X[0][0], BOX_Y[0]));
    frame(0, 0, JOY_BUTTON_A);
    EXPECT_EQ(PlayCalled, 1);
    EXPECT_EQ(Def_play, 1);
    EXPECT_EQ(ClockHold, 0);
}

TEST_F(PlayCallScreen, ButtonsShowTheirLettersOrColours) {
    // The home team's boxes on the right half; box k shows label k XOR 1.
    const struct {
        const char* name;
        int32_t device;
        std::vector<const char*> stored;
        int32_t pad;
        const char* shown[4];  // a colour name: its swatch
    } cases[] = {
        {"keyboard", KEYBOARD_DEVICE, {"A", "W", "Z", "S"}, PAD_ORDINARY, {"W", "A", "S", "Z"}},
        {"pad letters", 0, {"A", "B", "C", "D"}, PAD_ORDINARY, {"B", "A", "D", "C"}},
        {"shown as A and S", 0, {"C", "1", "2", "A"}, PAD_ORDINARY, {"1", "A", "S", "2"}},
        {"shown as A and C", 0, {"S", "1", "2", "A"}, PAD_SIDEWINDER, {"1", "A", "C", "2"}},
        {"colours", 0, {"Red", "Green", "Blue", "Yellow"}, PAD_ORDINARY, {"Green", "Red", "Yellow", "Blue"}},
        {"long names", 0, {"Fire", "Jump", "Ok", "Turbo"}, PAD_ORDINARY, {"Jump", "Fire", "Turbo", "Ok"}},
    };
    static const char* const COLOURS[4] = {"Red", "Green", "Blue", "Yellow"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t b = 0;
        for (const char* t : c.stored) std::snprintf(JoystickMap[c.device].labels[b++], JOY_LABEL_SIZE, "%s", t);
        JoyPadType = c.pad;
        ControllerDevice[0] = c.device;
        frame();
        const Picture* swatches = winddraw_art(12);
        ASSERT_NE(swatches, nullptr);
        for (int32_t k = 0; k < 4; ++k) {
            const int32_t x = BOX_X[1][k], y = BOX_Y[k];
            int32_t colour = -1;
            for (int32_t n = 0; n < 4; ++n)
                if (std::strcmp(c.shown[k], COLOURS[n]) == 0) colour = n;
            if (colour >= 0) {
                EXPECT_EQ(at(x - 1 + 6, y + 71 + 6), swatches->pixels[size_t(13 * colour + 6 + 6 * 52)]) << k;
            } else {
                EXPECT_TRUE(shows_text(x - 6, y + 66, 23, 23, 116, 0, 0, "%s", c.shown[k])) << k;
            }
        }
        // The stored labels are left as they were.
        b = 0;
        for (const char* t : c.stored) EXPECT_STREQ(JoystickMap[c.device].labels[b++], t);
    }
}

TEST_F(PlayCallScreen, ASideWithoutACaptainOrDeviceShowsNoButtons) {
    for (const int32_t device : {-1, JOY_DEVICE_COUNT, KEYBOARD_DEVICE}) {
        ControllerDevice[0] = device;
        frame();
        // A letter is drawn on a cleared cell (colour 0) in the indicator.
        const int32_t cleared = count(0, BOX_X[1][0] - 6, BOX_Y[0] + 66, 23, 23);
        if (device == KEYBOARD_DEVICE)
            EXPECT_GT(cleared, 0);
        else
            EXPECT_EQ(cleared, 0) << device;
    }
    Offence.Captain = -1;
    frame();
    EXPECT_EQ(count(0, BOX_X[1][0] - 6, BOX_Y[0] + 66, 23, 23), 0);
}

TEST_F(PlayCallScreen, NamesAreDrawnToSixteenCharacters) {
    // A play and a formation whose names fill their 16 bytes: what follows is not drawn.
    Play* play = Teams[0].play_table[0][0];
    ASSERT_NE(play, nullptr);
    const PlayFileHeader kept = play->file.header;
    std::memcpy(play->file.header.title, "Field Goal Block", 16);
    play->file.header.version_major = 0x5858;  // "XX"
    char kept_name[FORMATION_NAME * 2];
    std::memcpy(kept_name, Teams[0].play_table_names[0], sizeof kept_name);
    std::memcpy(Teams[0].play_table_names[0], "Shotgun Trips Rt", 16);
    std::memcpy(Teams[0].play_table_names[1], "Extra", 6);
    diagram_forget_plays();
    frame();
    EXPECT_TRUE(shows_text(407, 118, 120, 12, 118, 1, 1, "%s", "Field Goal Block"));
    EXPECT_TRUE(shows_text(411, 348, 108, 24, 118, 1, 1, "%s", "Shotgun Trips Rt"));
    play->file.header = kept;
    std::memcpy(Teams[0].play_table_names[0], kept_name, sizeof kept_name);
}

TEST_F(PlayCallScreen, ACoachCallsByHandButHisPlayersRunTheDownThemselves) {
    Teams[0].CoachMode = 1;
    Offence.Human = 0;
    frame();
    EXPECT_EQ(Offence.Human, 1);
    EXPECT_TRUE(shows_diagram(4, BOX_X[1][0], BOX_Y[0]));
    frame(JOY_BUTTON_B);
    frame(0, 0, JOY_BUTTON_B);
    EXPECT_EQ(PlayCalled, 1);
    EXPECT_EQ(Offence.Human, 0);
    EXPECT_EQ(Defence.Human, 1);  // the visitors are no coach
}

TEST_F(PlayCallScreen, AfterATouchdownBothSidesStartOnTheSpecialTeams) {
    PlayCallTouchdown = 1;
    frame();
    EXPECT_EQ(PlayCallTouchdown, 0);
    EXPECT_EQ(PlayCallOffForm, 6);
    EXPECT_EQ(PlayCallDefForm, 6);
    frame(JOY_BUTTON_B);
    EXPECT_EQ(Off_Form, 6);
    // The between-plays step starts the next down on the first formation.
    ai_set_gather_points();
    EXPECT_EQ(PlayCallOffForm, 0);
    EXPECT_EQ(PlayCallDefForm, 0);
}

// A drawn game's downs with a scripted coach on the home side: the screen comes up after every
// down, the coach browses to the next page and picks with B, and the computer runs the down. The
// frames call the screen as the overlays of a drawn frame do, after the game's tick.
TEST_F(PlayCallScreen, AScriptedCoachCallsEveryDownOnTheScreen) {
    random_seed(1998);
    // No screen, pause, time-out or penalty of an earlier test stands in the way.
    TimeoutTaken = TimeoutScreen = TimeoutHold = MenuOpen = PauseRequest = 0;
    EndOfPeriodPending = DebugPageShown = AIPause = PenaltyShown = 0;
    QuarterMinutes = 15;
    GameClock = {15 << 16, 0};
    DT60 = DT * 60;
    GameUnderway = 1;
    Down = 1;
    BallX = BallY = 0;
    FirstDownMarkerX = -100;
    BallYrdLine = 50;
    Teams[0].CoachMode = 1;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = DefSlotType[s] = 0;
    lineup_select_players(0, 1);
    human(1, -1);
    int32_t shown = 0, called = 0, ended = 0, pressed_at = -1;
    bool was_over = false;
    for (int32_t tick = 0; tick < 4000 && called < 4; ++tick) {
        ControllerPrevInput[0] = ControllerInput[0];
        ControllerInput[0] = 0;
        engine_game_tick();
        ended += PlayIsOver != 0 && !was_over;
        was_over = PlayIsOver != 0;
        if (PlayCalled || Reset || TimeoutTaken || TimeoutScreen || MenuOpen || EndOfPeriodPending) continue;
        std::fill(screen_.begin(), screen_.end(), FIELD);
        // Ten frames to look, a press of down to the next page, ten more, then B.
        if (pressed_at < 0) pressed_at = tick;
        if (tick - pressed_at == 10) ControllerInput[0] = JOY_DOWN;
        if (tick - pressed_at == 20) ControllerInput[0] = JOY_BUTTON_B;
        const bool b_frame = ControllerInput[0] == JOY_BUTTON_B;
        hud_play_calling_screen();
        if (shows_diagram(4, BOX_X[1][0], BOX_Y[0])) ++shown;
        if (!PlayCalled) continue;
        ++called;
        pressed_at = -1;
        EXPECT_TRUE(b_frame) << "called without the coach's button";
        // Box 0 of the second page of the first formation, on whichever side the coach is.
        const bool offence = Teams[0].Off != 0;
        EXPECT_EQ(offence ? Off_Form : Def_Form, offence ? 0 : 7);
        EXPECT_EQ(offence ? Off_play : Def_play, 4);
        EXPECT_EQ((offence ? Offence : Defence).Human, 0);  // the computer runs the coach's players
    }
    EXPECT_EQ(called, 4);
    EXPECT_GE(ended, 3);
    EXPECT_GE(shown, 4 * 20);
}

// --- the data set --------------------------------------------------------------------------------

TEST(PlayCallArt, EveryPictureLoadsAtBothSizesAndItsStripDividesIntoItsFrames) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    const struct {
        const char* stem;
        int32_t w, h, low_w, low_h, frames;
    } pictures[] = {
        {"plpanel", 640, 144, 320, 72, 1}, {"playbox", 120, 84, 60, 42, 1}, {"playup", 22, 48, 11, 24, 2},
        {"playdn", 22, 48, 11, 24, 2},     {"playlt", 22, 48, 11, 24, 2},   {"playrt", 22, 48, 11, 24, 2},
        {"plflgdn", 14, 30, 7, 15, 1},     {"plflggo", 12, 21, 6, 10, 1},   {"pllight", 8, 8, 4, 4, 1},
        {"pbind", 23, 23, 11, 11, 1},      {"pbcolor", 52, 13, 28, 7, 1},
    };
    for (const auto& p : pictures) {
        for (const bool low : {false, true}) {
            const std::string name = std::string("art\\") + p.stem + (low ? "l.pcx" : "h.pcx");
            SCOPED_TRACE(name);
            Picture picture{};
            ASSERT_EQ(pcx_load(name.c_str(), &picture), 1);
            EXPECT_EQ(pcx_width(&picture), low ? p.low_w : p.w);
            EXPECT_EQ(pcx_height(&picture), low ? p.low_h : p.h);
            EXPECT_EQ(pcx_height(&picture) % p.frames, 0);
            if (p.frames == 2) {
                // Both frames draw something.
                const int32_t w = pcx_width(&picture), h = pcx_height(&picture) / 2;
                for (int32_t f = 0; f < 2; ++f) {
                    int32_t ink = 0;
                    for (int32_t i = 0; i < w * h; ++i) ink += picture.pixels[f * w * h + i] != 0;
                    EXPECT_GT(ink, w * h / 5) << f;
                }
            }
            pcx_free(&picture);
        }
    }
    // The swatches: four squares of their own colour at both sizes.
    for (const auto& [name, s] : {std::pair{"art\\pbcolorh.pcx", 13}, std::pair{"art\\pbcolorl.pcx", 7}}) {
        Picture picture{};
        ASSERT_EQ(pcx_load(name, &picture), 1);
        std::vector<uint8_t> middles;
        for (int32_t n = 0; n < 4; ++n) middles.push_back(picture.pixels[(s / 2) * 4 * s + n * s + s / 2]);
        for (int32_t a = 0; a < 4; ++a)
            for (int32_t b = a + 1; b < 4; ++b) EXPECT_NE(middles[a], middles[b]) << name;
        pcx_free(&picture);
    }
    // The diagram board by the name the diagrams use, and the diagram font: 36 glyphs of 3 x 5 at
    // every fourth column, each with ink, the fourth column clear.
    for (const char* name : {"ART\\PLAYBOXH.PCX", "ART\\PLAYBOXL.PCX"}) {
        Picture picture{};
        EXPECT_EQ(pcx_load(name, &picture), 1) << name;
        pcx_free(&picture);
    }
    Picture font{};
    ASSERT_EQ(pcx_load("art\\diagfont.pcx", &font), 1);
    ASSERT_EQ(pcx_width(&font), 144);
    ASSERT_EQ(pcx_height(&font), 5);
    for (int32_t g = 0; g < 36; ++g) {
        int32_t ink = 0, gap = 0;
        for (int32_t r = 0; r < 5; ++r) {
            for (int32_t c = 0; c < 3; ++c) ink += font.pixels[r * 144 + 4 * g + c] != 0;
            gap += font.pixels[r * 144 + 4 * g + 3] != 0;
        }
        EXPECT_GE(ink, 5) << g;
        EXPECT_EQ(gap, 0) << g;
    }
    pcx_free(&font);
    datapath_reset();
}

}  // namespace
