// The notices, the time-out box, the play clock and the kicking meter, drawn with the data set's
// fonts and pictures into the back buffer at both screen sizes; every drawing is also written as
// a PNG picture beside the test program for a person to look at. And the data set's check: every
// picture name that the HUD builds loads and keeps to the art palette's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/raster.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "program/links.h"

namespace {

namespace hl = host::headless;

// The art check further down admits only 0, 96-143 and 255 in the pictures, so a pixel that still
// holds 200 is one that no picture covered.
constexpr uint8_t FIELD = 200;  // the colour the notices are drawn over

// Owns one picture read straight from the data set, as the reference that drawn pixels are
// compared with. Copying is deleted because the destructor frees the picture, and a copy would
// free the same pixels a second time.
struct Loaded {
    Picture picture{};
    Loaded() = default;
    // The result of the load is dropped here, so a test that depends on the file has to check
    // picture.pixels for null before it calls at().
    explicit Loaded(const std::string& name) { pcx_load(name.c_str(), &picture); }
    ~Loaded() { pcx_free(&picture); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    int32_t w() const { return pcx_width(&picture); }
    int32_t h() const { return pcx_height(&picture); }
    // Rows are stored one after another, w() bytes each. There is no bounds check, so callers keep
    // x and y inside the picture.
    uint8_t at(int32_t x, int32_t y) const { return picture.pixels[size_t(y) * size_t(w()) + size_t(x)]; }
};

// Holds the game's global state steady around each test. The drawing code writes through
// display_state.work_buffer into the vector screen, so that vector must keep its storage: tests
// refill it with assign() at its present size, which does not reallocate.
class HudNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());  // as a match runs
        match_state_reset();
        // Sized for the larger screen. At 320 x 240 the same storage is used with a shorter row,
        // so just its first 76800 bytes count.
        screen.assign(640 * 480, FIELD);
        display_state.work_buffer = screen.data();
        // These two entries matter for the PNG pictures alone; the pixel checks compare palette
        // indices.
        display_state.palette[FIELD] = {40, 120, 50, 0};
        display_state.palette[255] = {255, 255, 255, 0};
        SimMode = 0;
        // The time step of one frame. The penalty wait test counts on this value: eight steps make
        // 32768 and nine make 36864.
        DT = 4096;
        HomeTeamId = 47;
        AwayTeamId = 60;
        Stadium = 47;
        program_register_links();  // the team nicknames
    }
    void TearDown() override {
        hud_free_art();
        winddraw_free_art();
        gamefont_free_all();
        // The vector dies with the fixture, so the global pointer must not outlive it.
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
    }
    // The screen size for what follows: the back buffer cleared, the fonts of that size loaded.
    void use_size(int32_t width) {
        ScreenWidth = width;
        // Keeps the 4:3 shape: 640 gives 480 and 320 gives 240.
        ScreenHeight = width * 3 / 4;
        screen.assign(screen.size(), FIELD);
        // The size has to be set first, because the fonts loaded depend on it: slot 0 is 12 high
        // at 640 and 6 high at 320.
        hud_load_fonts();
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the failure recorded.
        ASSERT_NE(gamefont_slots[3], nullptr);
    }
    // The row length is the current ScreenWidth, so a change of size without clearing the buffer
    // would make old pixels appear at other places.
    uint8_t at(int32_t x, int32_t y) const { return screen[size_t(y) * size_t(ScreenWidth) + size_t(x)]; }
    // Counts inside a half-open box: x1 and y1 are the first column and row left out.
    int32_t count(uint8_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) n += at(x, y) == colour;
        return n;
    }
    // Looks at the visible part of the buffer, which at 320 x 240 is its first quarter.
    bool untouched() const {
        for (int32_t i = 0; i < ScreenWidth * ScreenHeight; ++i)
            if (screen[size_t(i)] != FIELD) return false;
        return true;
    }
    void write_png(const std::string& stem) const {
        hl::Frame frame;
        frame.width = ScreenWidth;
        frame.height = ScreenHeight;
        // The frame is indexed like the back buffer; colours are joined to it through the table
        // filled below.
        frame.pixels.assign(screen.begin(), screen.begin() + ScreenWidth * ScreenHeight);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            // Packs an opaque pixel as alpha, red, green, blue from the top byte down. The field's
            // {40, 120, 50} becomes 0xFF287832.
            frame.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        // The width is part of the name, so the two sizes do not overwrite each other:
        // hud_penalty_640.png and hud_penalty_320.png.
        const std::string path = std::string(GM_BIN_DIR) + "/hud_" + stem + "_" + std::to_string(ScreenWidth) + ".png";
        EXPECT_TRUE(hl::write_png(frame, path)) << path;
    }
    // The picture's pixels at (x, y) of the screen, where they are not 0.
    bool shows(const Picture& picture, int32_t x, int32_t y, int32_t rows = 1 << 20) const {
        // A limit on rows lets a caller check the top of a picture when text has been drawn over
        // the rest. The default of 1 << 20 is far above any screen height and means the whole
        // picture.
        const int32_t w = pcx_width(&picture), h = std::min(pcx_height(&picture), rows);
        for (int32_t r = 0; r < h && y + r < ScreenHeight; ++r)
            for (int32_t c = 0; c < w && x + c < ScreenWidth; ++c) {
                const uint8_t p = picture.pixels[size_t(r) * size_t(w) + size_t(c)];
                // Colour 0 counts as transparent and is skipped, and parts beyond the right and
                // bottom edges are ignored. A picture wholly off the screen would therefore pass.
                if (p && at(x + c, y + r) != p) return false;
            }
        return true;
    }
    // The switch lies one word after the home coach's entry. The away side's word stays 1 in both
    // cases, so penalties(0) shows that the home side's setting alone turns the notices off.
    static void penalties(int32_t on) {
        statdb_prefs.w[PREF_HOME_COACH + 1] = on;
        statdb_prefs.w[PREF_AWAY_COACH + 1] = 1;
    }
    std::vector<uint8_t> screen;
};

TEST_F(HudNoticeTest, PenaltiesOffDrawNothingAndClearTheNotice) {
    use_size(640);
    penalties(0);
    // Notice 3 is one that does draw when penalties are on, as the test of both sizes shows, so an
    // empty screen here is due to the setting.
    PenaltyShown = 3;
    hud_penalty_screen();
    EXPECT_EQ(PenaltyShown, 0);
    EXPECT_EQ(winddraw_art_count(), 0);
    EXPECT_TRUE(untouched());
}

TEST_F(HudNoticeTest, OnlyTheFirstPenaltyNoticeOfTheRunWaits) {
    use_size(640);
    penalties(1);
    // Puts the notice latches back to their starting state, so that the next notice counts as the
    // first of the run and has to wait.
    match_state_reset_latches();
    PenaltyShown = 1;
    for (int32_t frame = 1; frame <= 8; ++frame) {  // 8 x 4096 < 35000
        hud_penalty_screen();
        EXPECT_TRUE(untouched()) << frame;
    }
    // The ninth call brings the time to 9 x 4096 = 36864, past 35000, and the notice appears.
    hud_penalty_screen();
    EXPECT_FALSE(untouched());
    EXPECT_EQ(winddraw_art_count(), 1);
    // Dropping the art and refilling the screen between notices makes the next count and the next
    // pixels belong to the next notice alone.
    winddraw_free_art();
    screen.assign(screen.size(), FIELD);
    PenaltyShown = 7;
    hud_penalty_screen();  // a later notice shows at once
    EXPECT_FALSE(untouched());
    winddraw_free_art();
    screen.assign(screen.size(), FIELD);
    PenaltyShown = 4;  // no text: the picture is loaded, nothing is drawn
    hud_penalty_screen();
    EXPECT_EQ(winddraw_art_count(), 1);
    EXPECT_TRUE(untouched());
}

TEST_F(HudNoticeTest, PenaltyNoticeAtBothSizes) {
    penalties(1);
    // Marks the opening wait as already over; without it the first call would draw nothing and the
    // checks below would fail.
    PenaltyNoticeStarted = 1;
    for (const int32_t width : {640, 320}) {
        use_size(width);
        // Lets go of the other size's picture, so slot 0 is filled again from the file for this
        // width.
        winddraw_free_art();
        PenaltyShown = 3;
        hud_penalty_screen();
        const Picture* notice = winddraw_art(0);
        ASSERT_NE(notice, nullptr);
        // Positions are written for the large screen and divided by k, which is 1 at 640 and 2 at
        // 320. The title band at (160, 178) with 40 rows becomes (80, 89) with 20 rows.
        const int32_t k = 640 / width;
        EXPECT_TRUE(shows(*notice, 160 / k, 178 / k, 40 / k)) << width;  // the title band
        // The text's light pass lies inside the box, clear of the title band.
        EXPECT_GT(count(143, 166 / k, 224 / k, (166 + 319) / k, (224 + 124) / k), 50);
        // No pixel of colour 143 may lie above row 220, so text that crept up into the title band
        // would be caught here.
        EXPECT_EQ(count(143, 0, 0, ScreenWidth, 220 / k), 0);
        // Palette entries 96-143 come from the notice.
        EXPECT_EQ(display_state.palette[143].red, notice->palette[3 * 143]);
        EXPECT_EQ(display_state.palette[96].blue, notice->palette[3 * 96 + 2]);
        write_png("penalty");
    }
}

TEST_F(HudNoticeTest, InjuryNoticeTakesTheHelmetAndTheTeamColours) {
    // The field first is the start of the eight palette entries that the helmet brings: 128 for a
    // home player, 136 for an away player. The nickname serves in the failure message; the drawn
    // text is checked by counting its pixels.
    const struct {
        int32_t home, away, away_injured;
        const char* helmet;
        int32_t first;
        const char* nickname;
    } cases[] = {
        {47, 60, 1, "thelm60", 136, "Storm"},      // home team 47: the away helmet "t"
        {50, 60, 1, "lhelm60", 136, "Storm"},      // otherwise "l"
        {47, 60, 0, "shelm47", 128, "Ironclads"},  // a home player
    };
    for (const int32_t width : {640, 320}) {
        for (const auto& c : cases) {
            use_size(width);
            winddraw_free_art();
            HomeTeamId = c.home;
            AwayTeamId = c.away;
            InjuryNoticeAway = c.away_injured;
            std::snprintf(InjuryNoticeText, sizeof InjuryNoticeText, "Injury to #%d (%s)", 23, "R. Calder");
            // Clears entries 128-143, both teams' ranges, so that a colour found there afterwards
            // must have come from this notice.
            for (int32_t i = 0; i < 16; ++i) display_state.palette[128 + i] = {};
            hud_injury_screen();
            const char size = width == 640 ? 'h' : 'l';
            // The size letter ends the stem, so the first case at 640 reads art\thelm60h.pcx.
            const Loaded helmet(std::string("art\\") + c.helmet + size + ".pcx");
            ASSERT_NE(helmet.picture.pixels, nullptr) << c.helmet;
            // Slot 1 holds the helmet. Its width is checked before the memcmp, which reads as many
            // bytes as the reference picture has.
            const Picture* shown = winddraw_art(1);
            ASSERT_NE(shown, nullptr);
            ASSERT_EQ(pcx_width(shown), helmet.w());
            EXPECT_EQ(std::memcmp(shown->pixels, helmet.picture.pixels, size_t(helmet.w() * helmet.h())), 0)
                << c.helmet;
            for (int32_t i = 0; i < 8; ++i) {
                EXPECT_EQ(display_state.palette[c.first + i].green, helmet.picture.palette[3 * (c.first + i) + 1]);
                // The two ranges start 8 apart, so flipping that bit gives the other one: 128 ^ 8
                // is 136 and 136 ^ 8 is 128.
                EXPECT_EQ(display_state.palette[(c.first ^ 8) + i].green, 0);  // the other team's range stays
            }
            const int32_t k = 640 / width;
            EXPECT_TRUE(shows(helmet.picture, 174 / k, 240 / k));
            EXPECT_GT(count(255, 178 / k, 320 / k, 300 / k, 350 / k), 20) << c.nickname;  // the nickname
            EXPECT_GT(count(255, 209 / k, 233 / k, 528 / k, 352 / k), 50);                // the text
            // Just the first case is written, since all three would share one file name at a given
            // size.
            if (c.first == 136 && c.home == 47) write_png("injury");
        }
    }
    EXPECT_STREQ(TeamNicknames[60], "Storm");
}

TEST_F(HudNoticeTest, TimeoutScreenAnswers) {
    // The steps below follow on from one another in the same globals, so each one sets again
    // whatever the step before it left changed. Their order matters.
    use_size(640);
    HumanControllers = 1;
    ControllerTeam[0] = 1;
    // -1 means that no controller has taken charge of the menu yet.
    MenuController = -1;
    // Runs one frame with the given buttons and those of the frame before. Passing both lets a
    // step show a new press, or a button that was down a frame ago and is now up.
    auto frame = [](ControllerBits now, ControllerBits before) {
        ControllerInput[0] = now;
        ControllerPrevInput[0] = before;
        hud_timeout_screen();
    };
    // Yes with no time-outs left only closes the screen; the between-plays step runs again.
    Teams[1].TimeOuts = 0;
    TimeoutScreen = 1;
    frame(0, 0);
    EXPECT_EQ(MenuController, -1);  // nobody has touched a control yet
    EXPECT_EQ(TimeoutArt, 1);
    EXPECT_EQ(winddraw_art_count(), 3);
    // Zeroed after the opening frame, so that the 1 expected below can only come from the answer.
    Reset = 0;
    frame(JOY_BUTTON_A, 0);
    EXPECT_EQ(TimeoutClosed, 1);
    EXPECT_EQ(TimeoutTaken, 0);
    EXPECT_EQ(Teams[1].TimeOuts, 0);
    EXPECT_EQ(TimeoutScreen, 0);
    EXPECT_EQ(Reset, 1);
    EXPECT_EQ(KeepPlayClock, 1);
    EXPECT_EQ(SkipBetweenWait, 1);
    EXPECT_EQ(winddraw_art_count(), 0);
    EXPECT_EQ(MenuController, -1);  // the choice is forgotten

    // No: right, then A on the second button.
    TimeoutClosed = 0;
    TimeoutArt = 0;
    Teams[1].TimeOuts = 2;
    TimeoutRequest = 1;  // asked for in the pre-snap window
    TimeoutHold = 1;
    Reset = 0;
    // One press does two things: controller 0 takes the menu, and the choice moves from the first
    // button to the second.
    frame(JOY_RIGHT, 0);
    EXPECT_EQ(MenuController, 0);
    EXPECT_EQ(ConfirmChoice, 1);
    frame(JOY_BUTTON_A, 0);
    EXPECT_EQ(TimeoutClosed, 1);
    EXPECT_EQ(TimeoutHold, 0);
    EXPECT_EQ(Teams[1].TimeOuts, 2);
    EXPECT_EQ(Reset, 0);  // not asked for between plays
    EXPECT_EQ(ConfirmChoice, 0);

    // Yes with time-outs left: the team takes one and the down is set up again.
    TimeoutClosed = 0;
    TimeoutScreen = 1;
    TimeoutHold = 1;
    // A was down in the frame before and is up now. Letting go of the button is not an answer, so
    // the screen must stay open.
    frame(0, JOY_BUTTON_A);
    EXPECT_EQ(TimeoutClosed, 0);
    frame(JOY_BUTTON_A, 0);
    EXPECT_EQ(TimeoutTaken, 1);
    EXPECT_EQ(TimeoutClosed, 1);
    // Together with the two answers before it this covers the count: 0 stays 0 on yes, 2 stays 2
    // on no, and 2 becomes 1 on yes.
    EXPECT_EQ(Teams[1].TimeOuts, 1);
    EXPECT_EQ(TimeoutCalled, 2);  // team 1's
    EXPECT_EQ(TimeoutScreen, 0);
    EXPECT_EQ(TimeoutHold, 0);
    EXPECT_EQ(MenuController, -1);

    // The kicking meter hides for the frame instead.
    KickMeterOn = 1;
    screen.assign(screen.size(), FIELD);
    hud_timeout_screen();
    EXPECT_EQ(KickMeterOn, 0);
    EXPECT_TRUE(untouched());
}

TEST_F(HudNoticeTest, TimeoutBoxAtBothSizes) {
    HumanControllers = 1;
    ControllerTeam[0] = 0;
    Teams[0].TimeOuts = 2;
    for (const int32_t width : {640, 320}) {
        use_size(width);
        // Cleared for each size so that the box and buttons are loaded again for the new width.
        TimeoutArt = 0;
        TimeoutScreen = 1;
        MenuController = 0;
        // With controller 0 already in charge and no input, the frame draws the box without
        // answering it.
        ControllerInput[0] = ControllerPrevInput[0] = 0;
        ConfirmChoice = 0;
        hud_timeout_screen();
        const Loaded box(std::string("art\\time") + (width == 640 ? "h" : "l") + ".pcx");
        // The 2 inside the halving moves the box one pixel right of and below the exact centre.
        const int32_t x0 = (ScreenWidth - box.w() + 2) / 2, y0 = (ScreenHeight - box.h() + 2) / 2;
        // Two opposite corners fix both the place of the box and its full size.
        EXPECT_EQ(at(x0, y0), box.at(0, 0));
        EXPECT_EQ(at(x0 + box.w() - 1, y0 + box.h() - 1), box.at(box.w() - 1, box.h() - 1));
        // The first button lit (frame 1), the second plain (frame 0).
        const Loaded yes(std::string("art\\timeb0") + (width == 640 ? "h" : "l") + ".pcx");
        const Loaded no(std::string("art\\timeb1") + (width == 640 ? "h" : "l") + ".pcx");
        // A button file is three frames stacked in one column, so a frame is a third of its height
        // and frame 1 begins at row fh.
        const int32_t k = 640 / width, fh = yes.h() / 3;
        // The sample lies 2 pixels inside the button in both directions, matched against the same
        // offset within the expected frame.
        EXPECT_EQ(at(x0 + 32 / k + 2, y0 + 52 / k + 2), yes.at(2, fh + 2));
        EXPECT_EQ(at(x0 + 111 / k + 2, y0 + 52 / k + 2), no.at(2, 2));
        EXPECT_GT(count(255, x0, y0 + 30 / k, x0 + box.w(), y0 + 52 / k), 20);  // time-outs remaining
        write_png("timeout");
    }
}

TEST_F(HudNoticeTest, KickingMeterAndPlayClockAtBothSizes) {
    Era = 3;
    for (const int32_t width : {640, 320}) {
        use_size(width);
        // Comes after use_size because the clock's digits and boxes are chosen by the screen
        // width.
        hud_load_art();
        winddraw_free_art();
        const char size = width == 640 ? 'h' : 'l';
        const Loaded bar(std::string("art\\kickv") + size + ".pcx");
        const Loaded needle(std::string("art\\kickh") + size + ".pcx");
        // Power and aim are 16.16 fixed point, so these are 48 and -21.
        KickPower = 48 << 16;
        KickAim = -21 << 16;
        KickMeterOn = 1;
        kick_draw_meter();
        if (width == 640) {
            // 91 rows of the bar from y 46; the needle's first 29 columns from x 49.
            for (int32_t r = 0; r < 91; r += 10) EXPECT_EQ(at(76 + 5, 46 + r), bar.at(5, r)) << r;
            for (int32_t c = 0; c < 29; ++c) EXPECT_EQ(at(49 + c, 154), needle.at(c, 4)) << c;
            // The column just left of the needle must differ from its first pixel, which pins the
            // start to x 49.
            EXPECT_NE(at(48, 154), needle.at(0, 4));
        } else {
            // H = 24 x 102 / 24 = 102: 51 rows from y 23; the aim shifts down to -11, L = 36: 18
            // columns from x 23.
            for (int32_t r = 0; r < 51; r += 5) EXPECT_EQ(at(40 + 3, 23 + r), bar.at(3, r)) << r;
            for (int32_t c = 0; c < 18; ++c) EXPECT_EQ(at(23 + c, 84), needle.at(c, 2)) << c;
        }
        // The play clock stands at 25.5 and must show 25: the fraction is dropped, not rounded.
        // The game clock is 12 minutes and 7 seconds, shown as 1, 2, 0, 7 with the seconds padded.
        PlayClockSec = (25 << 16) + 0x8000;
        GameClock = {12 << 16, 7 << 16};
        hud_draw_play_clock();
        const Picture* digits = hud_art_picture(HUD_ART_CLOCK_DIGITS);
        ASSERT_NE(digits, nullptr);
        ASSERT_NE(digits->pixels, nullptr);
        // The digits lie side by side in one strip whose last digit may lack its final column. A
        // strip 99 wide gives (99 + 1) / 10 = 10 columns a digit, and digit 9 then covers columns
        // 90-98.
        const int32_t fw = pcx_width(digits), fh = pcx_height(digits), w = (fw + 1) / 10;
        // Digit d's inked pixels all show at (x, y).
        auto digit_at = [&](int32_t d, int32_t x, int32_t y) {
            int32_t inked = 0, matched = 0;
            for (int32_t r = 0; r < fh; ++r)
                for (int32_t c = 0; c < w && d * w + c < fw; ++c) {
                    const uint8_t p = digits->pixels[size_t(r) * size_t(fw) + size_t(d * w + c)];
                    if (!p) continue;
                    ++inked;
                    matched += at(x + c, y + r) == p;
                }
            // More than five inked pixels are required, so that an empty cell of the strip cannot
            // count as a match.
            return inked > 5 && matched == inked;
        };
        // The extra step before the third digit leaves room between minutes and seconds. On the
        // small screen the second minutes digit sits 4 columns after the first instead of 2, while
        // the seconds keep the same offsets.
        if (width == 640) {
            EXPECT_TRUE(digit_at(2, 570, 410));
            EXPECT_TRUE(digit_at(5, 570 + w + 2, 410));
            EXPECT_TRUE(digit_at(1, 40, 410));
            EXPECT_TRUE(digit_at(2, 40 + w + 2, 410));
            EXPECT_TRUE(digit_at(0, 40 + 2 * w + 8, 410));
            EXPECT_TRUE(digit_at(7, 40 + 3 * w + 10, 410));
        } else {
            EXPECT_TRUE(digit_at(2, 285, 205));
            EXPECT_TRUE(digit_at(5, 285 + w + 2, 205));
            EXPECT_TRUE(digit_at(1, 12, 205));
            EXPECT_TRUE(digit_at(2, 12 + w + 4, 205));
            EXPECT_TRUE(digit_at(0, 12 + 2 * w + 8, 205));
            EXPECT_TRUE(digit_at(7, 12 + 3 * w + 10, 205));
        }
        write_png("meter_clock");

        // 9 minutes or less leave the minutes' tens place as it was; other eras show no clock.
        screen.assign(screen.size(), FIELD);
        GameClock = {9 << 16, 7 << 16};
        hud_draw_play_clock();
        const int32_t tens_x = width == 640 ? 40 : 12, y = width == 640 ? 410 : 205;
        EXPECT_FALSE(digit_at(1, tens_x, y));
        EXPECT_TRUE(digit_at(9, tens_x + (width == 640 ? w + 2 : w + 4), y));
        if (width == 320) {
            EXPECT_EQ(at(12, 207), FIELD);  // left of the box
        }
        Era = 2;
        screen.assign(screen.size(), FIELD);
        hud_draw_play_clock();
        EXPECT_TRUE(untouched());
        // Put back for the second width, whose clock checks need era 3.
        Era = 3;
        hud_free_art();
    }
}

TEST_F(HudNoticeTest, HudArtFollowsTheStadiumTheTeamsAndTheScreenSize) {
    const struct {
        int16_t stadium;
        const char* large;
        const char* small;
    } cases[] = {{3, "art\\lgfont32.pcx", "art\\smfont32.pcx"}, {8, "art\\lgfont.pcx", "art\\smfont.pcx"}};
    // Compares a slot with the same file read afresh. Null pointers and sizes are tested first, so
    // a missing file gives false and memcmp runs just when both pictures have the same number of
    // bytes.
    auto same = [](const Picture* shown, const char* name) {
        const Loaded file(name);
        return shown && shown->pixels && file.picture.pixels && pcx_width(shown) == file.w() &&
               pcx_height(shown) == file.h() &&
               std::memcmp(shown->pixels, file.picture.pixels, size_t(file.w() * file.h())) == 0;
    };
    for (const auto& c : cases) {
        Stadium = c.stadium;
        // One id of two digits and one of a single digit show that tile names are not padded: sb12
        // and sb9.
        HomeTeamId = 12;
        AwayTeamId = 9;
        ScreenWidth = 640;
        // Zeroed so that the value below has to come from this load. Entry 2 is then 65536 / 2 =
        // 32768, one half in 16.16.
        recip_table[2] = 0;
        hud_load_art();
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_LARGE_DIGITS), c.large)) << c.stadium;
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_SMALL_DIGITS), c.small)) << c.stadium;
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_HOME_TILE), "art\\sb12.pcx"));
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_AWAY_TILE), "art\\sb9.pcx"));
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_CLOCK_BOX_RIGHT), "art\\pclboxrh.pcx"));
        EXPECT_EQ(recip_table[2], 32768);  // the rasterizer's reciprocals are built with the art
        // The screen size switch exchanges the clock's digits and boxes.
        ScreenWidth = 320;
        hud_load_clock_art();
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_CLOCK_DIGITS), "art\\pclksmfo.pcx"));
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_CLOCK_BOX_LEFT), "art\\pclboxll.pcx"));
        EXPECT_TRUE(same(hud_art_picture(HUD_ART_SCOREBOARD), "art\\scrbrd.pcx"));
        hud_free_art();
        // Freeing empties the slots but keeps them: a valid index still gives a picture, with null
        // pixels. An index past the end gives a null pointer instead, as checked after the loop.
        for (int32_t k = 0; k < HUD_ART_COUNT; ++k) EXPECT_EQ(hud_art_picture(k)->pixels, nullptr) << k;
        hud_load_clock_art();  // not loaded: nothing to exchange
        EXPECT_EQ(hud_art_picture(HUD_ART_CLOCK_DIGITS)->pixels, nullptr);
    }
    EXPECT_EQ(hud_art_picture(HUD_ART_COUNT), nullptr);

    // The fonts of each size; slot 4 is the same at both.
    for (const int32_t width : {640, 320}) {
        use_size(width);
        const int32_t heights[GAMEFONT_SLOTS] = {width == 640 ? 12 : 6, width == 640 ? 16 : 8, width == 640 ? 16 : 8,
                                                 width == 640 ? 18 : 10, 16};
        for (int32_t k = 0; k < GAMEFONT_SLOTS; ++k) {
            ASSERT_NE(gamefont_slots[k], nullptr) << k;
            EXPECT_EQ(gamefont_slots[k]->height, heights[k]) << width << " slot " << k;
        }
    }
}

TEST(HudArtSlots, ClippedCopiesAndThePaletteRange) {
    // A 20 x 2 picture at x = -10: its first 10 columns land at 0-9, its last 10 are cut.
    std::vector<uint8_t> source(40), screen(64 * 4, 9);
    // A pixel's value is its column plus one, in both rows, so a value on the screen tells which
    // source column landed there.
    for (int32_t i = 0; i < 40; ++i) source[size_t(i)] = uint8_t(1 + i % 20);
    winddraw_blit_clipped(source.data(), 20, 2, screen.data(), 64, 4, 0, 0, 20, 2, -10, 1, 0);
    EXPECT_EQ(screen[64 + 0], 1);
    EXPECT_EQ(screen[64 + 9], 10);
    EXPECT_EQ(screen[64 + 10], 9);
    // The width is cut twice: 20 columns from column 15 leave 5 in the picture, and from x 60 just
    // 4 fit on a screen 64 wide.
    winddraw_blit_clipped(source.data(), 20, 2, screen.data(), 64, 4, 15, -1, 20, 5, 60, 3, 0);
    EXPECT_EQ(screen[3 * 64 + 60], 16);  // source row 0 (y -1 moved the height only), columns 15-18
    EXPECT_EQ(screen[3 * 64 + 63], 19);
    winddraw_blit_clipped(source.data(), 20, 2, screen.data(), 64, 4, 25, 0, 5, 1, 0, 0, 0);  // off the picture
    EXPECT_EQ(screen[0], 9);

    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    // A marker value in the whole palette shows which entries the load overwrites. The 48 entries
    // run from 96 to 143, so 95 and 144 on either side must keep it.
    for (PaletteEntry& e : display_state.palette) e = {7, 7, 7, 0};
    ASSERT_EQ(winddraw_load_art(1, 48, "art\\penaltyh.pcx"), 1);
    EXPECT_EQ(display_state.palette[95].red, 7);
    EXPECT_EQ(display_state.palette[144].red, 7);
    EXPECT_NE(display_state.palette[143].red, 7);
    EXPECT_EQ(winddraw_art(1), nullptr);
    winddraw_free_art();
    EXPECT_EQ(winddraw_art_count(), 0);
    EXPECT_EQ(winddraw_art(0), nullptr);
    datapath_reset();
}

// Every picture name the HUD builds, for every team id and both sizes.
std::vector<std::string> hud_picture_names() {
    std::vector<std::string> names = {
        "art\\scrbrd.pcx",   "art\\ball.pcx",     "art\\smfont.pcx",   "art\\lgfont.pcx",   "art\\smfont32.pcx",
        "art\\lgfont32.pcx", "art\\pclkfont.pcx", "art\\pclksmfo.pcx", "art\\pclboxlh.pcx", "art\\pclboxrh.pcx",
        "art\\pclboxll.pcx", "art\\pclboxrl.pcx", "art\\hilight.pcx"};
    for (const char size : {'h', 'l'}) {
        for (const char* stem : {"fatmete", "penalty", "injury", "time", "timeb0", "timeb1", "kick", "kickv", "kickh"})
            names.push_back(std::string("art\\") + stem + size + ".pcx");
        for (int32_t team = 0; team < TEAM_NICKNAMES; ++team) {
            char name[32];
            for (const char* stem : {"shelm", "rhelm", "lhelm", "thelm"}) {
                // Helmet names pad the team id to two digits, as in art\shelm05h.pcx, unlike the
                // tiles below, which read art\sb5.pcx.
                std::snprintf(name, sizeof name, "art\\%s%02d%c.pcx", stem, int(team), size);
                names.push_back(name);
            }
        }
    }
    for (int32_t team = 0; team < TEAM_NICKNAMES; ++team) names.push_back("art\\sb" + std::to_string(team) + ".pcx");
    return names;
}

TEST(HudArtData, EveryPictureLoadsAndKeepsToTheArtColours) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    const std::vector<std::string> names = hud_picture_names();
    // 13 fixed names, 9 stems and 4 x 77 helmets at both sizes, and 77 tiles: 724 names. The plain
    // 77 makes a change in the number of teams show up here.
    EXPECT_EQ(names.size(), size_t(13 + 2 * (9 + 4 * 77) + 77));
    for (const std::string& name : names) {
        const Loaded p(name);
        ASSERT_NE(p.picture.pixels, nullptr) << name;
        const bool helmet = name.find("helm") != std::string::npos;
        const bool home_helmet = name.find("shelm") != std::string::npos || name.find("rhelm") != std::string::npos;
        const bool scene = name == "art\\scrbrd.pcx" || name == "art\\ball.pcx" || name == "art\\lgfont.pcx" ||
                           name == "art\\smfont.pcx" || name == "art\\lgfont32.pcx" || name == "art\\smfont32.pcx" ||
                           name.rfind("art\\sb", 0) == 0;
        const bool masked_scene =
            name.find("hilight") != std::string::npos || name.find("fatmete") != std::string::npos;
        // A set names an offending colour once, however many pixels use it.
        std::set<int> bad;
        for (int32_t i = 0; i < p.w() * p.h(); ++i) {
            const int c = p.picture.pixels[size_t(i)];
            // The general rule for a picture. The lines after it replace the result for the
            // narrower kinds, so their order matters: a helmet may use 0 and its own team's eight
            // entries, while a scene picture may not use even 0.
            bool ok = c == 0 || (c >= 96 && c <= 143) || c == 255;
            if (helmet) ok = c == 0 || (home_helmet ? c >= 128 && c <= 135 : c >= 136 && c <= 143);
            if (scene) ok = c >= 96 && c <= 127;
            if (masked_scene) ok = c == 0 || (c >= 96 && c <= 127);
            if (!ok) bad.insert(c);
        }
        // The message is built just when the check fails, so begin() is not read from an empty
        // set.
        EXPECT_TRUE(bad.empty()) << name << " uses " << *bad.begin();
        // One art palette: the HUD colours are the same in every picture.
        static uint8_t hud[96];
        static bool have = false;
        // The first picture in the list becomes the reference for the rest. The 96 bytes are 32
        // entries of three, 96-127, so the helmet ranges are not part of this comparison.
        if (!have) std::memcpy(hud, p.picture.palette + 3 * 96, sizeof hud), have = true;
        EXPECT_EQ(std::memcmp(hud, p.picture.palette + 3 * 96, sizeof hud), 0) << name;
        if (helmet) {
            // 24 bytes are eight colours: a helmet file repeats the same eight in the home range
            // and in the away range.
            EXPECT_EQ(std::memcmp(p.picture.palette + 3 * 128, p.picture.palette + 3 * 136, 24), 0) << name;
        }
    }
    // Sizes the HUD's layout relies on.
    const struct {
        const char* name;
        int32_t w, h;
    } sizes[] = {{"art\\hilight.pcx", 256, 32}, {"art\\fatmeteh.pcx", 256, 20}, {"art\\fatmetel.pcx", 256, 20},
                 {"art\\lgfont.pcx", 100, -1},  {"art\\smfont.pcx", 60, -1},    {"art\\lgfont32.pcx", 100, -1},
                 {"art\\smfont32.pcx", 60, -1}};
    for (const auto& s : sizes) {
        const Loaded p(s.name);
        EXPECT_EQ(p.w(), s.w) << s.name;
        if (s.h > 0) {
            EXPECT_EQ(p.h(), s.h) << s.name;
        }
    }
    const Loaded board("art\\scrbrd.pcx");
    EXPECT_EQ(board.w() % 8, 0);
    EXPECT_LE(board.h(), 255);
    for (const char* strip : {"art\\timeb0h.pcx", "art\\timeb1l.pcx"}) {
        const Loaded p(strip);
        // The time-out box cuts these strips into three equal frames, which needs a height
        // divisible by 3.
        EXPECT_EQ(p.h() % 3, 0) << strip;
    }
    datapath_reset();
}

TEST(HudArtData, ContactSheetOfTheScenePicturesAndHelmets) {
    // The scoreboard, its digits and tiles, the markers, the fatigue meters and one team's helmets,
    // twice their size, in one picture for a person to look at.
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    hl::Frame sheet;
    sheet.width = 640;
    sheet.height = 480;
    sheet.pixels.assign(640 * 480, 98);
    // The place of the next picture and the tallest height so far in its row. Pictures go left to
    // right with gaps of 4.
    int32_t x = 4, y = 4, row_height = 0;
    const char* names[] = {"art\\scrbrd.pcx",   "art\\ball.pcx",     "art\\lgfont.pcx",   "art\\smfont.pcx",
                           "art\\lgfont32.pcx", "art\\smfont32.pcx", "art\\sb47.pcx",     "art\\sb5.pcx",
                           "art\\hilight.pcx",  "art\\fatmeteh.pcx", "art\\fatmetel.pcx", "art\\pclkfont.pcx",
                           "art\\pclboxlh.pcx", "art\\shelm05h.pcx", "art\\rhelm05h.pcx", "art\\lhelm05h.pcx",
                           "art\\thelm05h.pcx", "art\\shelm05l.pcx", "art\\lhelm05l.pcx"};
    for (const char* name : names) {
        const Loaded p(name);
        ASSERT_NE(p.picture.pixels, nullptr) << name;
        // Starts a new row when the doubled picture would pass the right margin. This is the sole
        // limit on columns, so a picture added to the list must be at most 316 wide.
        if (x + 2 * p.w() > 636) {
            x = 4;
            y += row_height + 4;
            row_height = 0;
        }
        for (int32_t r = 0; r < 2 * p.h() && y + r < 480; ++r)
            for (int32_t c = 0; c < 2 * p.w(); ++c)
                sheet.pixels[size_t(y + r) * 640 + size_t(x + c)] = p.at(c / 2, r / 2);
        // The scoreboard gives the shared colours first. A helmet then brings its own team entries
        // at 128-143, and as there is one table for the sheet, the last helmet in the list decides
        // how they all look.
        if (std::string(name).find("helm") != std::string::npos || name == names[0]) {
            for (int32_t i = 0; i < 256; ++i) {
                const uint8_t* rgb = p.picture.palette + 3 * i;
                if (i == 0 || (i >= 96 && i <= 143) || i == 255 || i == 98)
                    sheet.lut[i] = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
            }
        }
        x += 2 * p.w() + 4;
        row_height = std::max(row_height, 2 * p.h());
    }
    EXPECT_TRUE(hl::write_png(sheet, std::string(GM_BIN_DIR) + "/hud_art_sheet.png"));
    datapath_reset();
}

}  // namespace
