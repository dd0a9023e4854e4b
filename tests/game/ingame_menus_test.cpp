// The overlay dispatcher of a displayed match with its menus and the drawn coin toss, driven one
// frame at a time with the data set's fonts and pictures: a human controller's buttons pressed
// and released frame by frame open the pause menu, walk its items, answer both confirmations,
// run the replay bar and the coin toss. The frames are written as PNG pictures beside the test
// program at both screen sizes for a person to look at. And the kit's check: every picture of the
// menus and the toss loads at both sizes and its strip divides into its frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "program/links.h"

namespace {

namespace hl = host::headless;

constexpr uint8_t FIELD = 200;  // the colour the overlays are drawn over

class InGameMenus : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());  // as a match runs
        match_state_reset();
        screen.assign(640 * 480, FIELD);
        display_state.work_buffer = screen.data();
        display_state.palette[FIELD] = {40, 120, 50, 0};
        display_state.palette[192] = {28, 30, 36, 0};  // the field palette's text shade
        display_state.palette[255] = {255, 255, 255, 0};
        SimMode = 0;
        DT = 4096;
        TrueFps = 30;
        HomeTeamId = 47;
        AwayTeamId = 60;
        Stadium = 47;
        program_register_links();  // the team nicknames
        HumanControllers = 1;
        ControllerTeam[0] = 1;
        ControllerTeam[1] = 0;
        Teams[0].TimeOuts = Teams[1].TimeOuts = 3;
        Teams[0].Captain = -1;
        Teams[1].Captain = 0;
        // Between plays with both plays called: the play-calling screen keeps out of the way.
        PlayCalled = 1;
        ButtonScheme = 1;
        use_size(640);
    }
    void TearDown() override {
        hud_unload_fonts();
        diagram_free();  // the fonts' loading made the diagrams in this test's heap
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        ReplayAvailable = ReplayRestart = 0;
        datapath_reset();
    }
    void use_size(int32_t width) {
        ScreenWidth = width;
        ScreenHeight = width * 3 / 4;
        hud_load_fonts();
        ASSERT_NE(gamefont_slots[1], nullptr);
    }
    // One frame of the match's overlays with controller 0 holding these buttons.
    void frame(ControllerBits held = 0, int32_t controller = 0) {
        for (int32_t k = 0; k < MAX_CONTROLLERS; ++k) {
            ControllerPrevInput[k] = ControllerInput[k];
            ControllerInput[k] = k == controller ? held : 0;
        }
        ++FrameCount;
        std::fill(screen.begin(), screen.end(), FIELD);
        hud_dispatch_overlays();
    }
    // A button pressed in one frame and released in the next.
    void tap(ControllerBits bit, int32_t controller = 0) {
        frame(bit, controller);
        frame(0, controller);
    }
    void open_menu() {
        PauseRequest = 1;
        frame();
        tap(JOY_BUTTON_C);  // any input makes the controller the menu's
        ASSERT_EQ(MenuState, 1);
        ASSERT_EQ(MenuController, 0);
    }
    // Walks the pause menu's highlight down to the item and chooses it.
    void choose(int32_t item) {
        while (PauseItem != item) tap(JOY_DOWN);
        tap(JOY_BUTTON_A);
    }
    void write_png(const std::string& stem) const {
        hl::Frame f;
        f.width = ScreenWidth;
        f.height = ScreenHeight;
        f.pixels.assign(screen.begin(), screen.begin() + ScreenWidth * ScreenHeight);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        const std::string path =
            std::string(GM_BIN_DIR) + "/menus_" + stem + "_" + std::to_string(ScreenWidth) + ".png";
        EXPECT_TRUE(hl::write_png(f, path)) << path;
    }
    int32_t drawn() const {
        int32_t n = 0;
        for (int32_t i = 0; i < ScreenWidth * ScreenHeight; ++i) n += screen[size_t(i)] != FIELD;
        return n;
    }
    std::vector<uint8_t> screen;
};

TEST_F(InGameMenus, MenuOpensForTheFirstControllerWithInput) {
    HumanControllers = 2;
    ControllerTeam[1] = 0;
    PauseRequest = 1;
    frame();
    EXPECT_EQ(MenuOpen, 1);
    EXPECT_EQ(MenuState, 1);
    EXPECT_EQ(MenuController, -1);
    EXPECT_GT(drawn(), 0);  // drawn without a highlight, input ignored
    frame(JOY_DOWN, 0);
    frame(0);
    EXPECT_EQ(MenuController, 0);
    // A controller beyond the match's humans never takes the menu.
    MenuState = 0;
    MenuOpen = 0;
    PauseRequest = 1;
    frame();
    frame(JOY_BUTTON_A, 2);
    EXPECT_EQ(MenuController, -1);
    frame(JOY_BUTTON_B, 1);
    EXPECT_EQ(MenuController, 1);
    EXPECT_EQ(PauseItem, 0);
}

TEST_F(InGameMenus, KickingMeterRefusesTheMenu) {
    KickMeterOn = 1;
    PauseRequest = 1;
    frame();
    EXPECT_EQ(MenuOpen, 0);
    EXPECT_EQ(MenuState, 0);
    EXPECT_EQ(PauseRequest, 0);
}

TEST_F(InGameMenus, ItemsLeadToTheirScreensAndBack) {
    // Substitution and both statistics screens stay up until B leaves them; the replay bar
    // without a recorded play leaves at once; the options screen is left through its own
    // buttons (its tests go through them). Each comes back to the pause menu with its first
    // item highlighted and the pictures loaded again.
    struct Case {
        int32_t item;
        int32_t state;
        int32_t shown;  // the state while the screen is up; 1 when it leaves at once
    };
    for (const Case c : {Case{1, 4, 4}, Case{3, 7, 7}, Case{4, 5, 5}, Case{5, 6, 6}, Case{2, 3, 1}}) {
        SCOPED_TRACE(c.item);
        MenuState = 0;
        MenuOpen = 0;
        open_menu();
        while (PauseItem != c.item) tap(JOY_DOWN);
        frame(JOY_BUTTON_A);
        EXPECT_EQ(MenuResult, c.state);
        EXPECT_EQ(MenuClosing, 1);
        frame();  // the menu goes; the screen runs
        EXPECT_EQ(MenuClosing, 0);
        frame();
        EXPECT_EQ(MenuState, c.shown);
        if (c.state == 7) continue;
        for (int32_t n = 0; n < 8 && MenuState != 1; ++n) {
            tap(JOY_BUTTON_B);
            frame();
        }
        EXPECT_EQ(MenuState, 1);
        EXPECT_EQ(PauseItem, 0);
        EXPECT_EQ(ReplayMode, 0);
        EXPECT_EQ(MenuOpen, 1);
    }
}

TEST_F(InGameMenus, ConfirmationsStartOnTheirButtonsAndAnswer) {
    open_menu();
    choose(0);
    EXPECT_EQ(MenuState, 2);
    EXPECT_EQ(ConfirmChoice, 0);  // time out starts on "yes"
    frame();
    EXPECT_EQ(ConfirmChoice, 0);
    tap(JOY_RIGHT);
    EXPECT_EQ(ConfirmChoice, 1);
    tap(JOY_BUTTON_A);  // no
    EXPECT_EQ(MenuState, 1);
    EXPECT_EQ(Teams[1].TimeOuts, 3);
    frame();
    choose(0);
    frame();
    tap(JOY_BUTTON_A);  // yes
    EXPECT_EQ(Teams[1].TimeOuts, 2);
    EXPECT_EQ(Teams[0].TimeOuts, 3);
    EXPECT_EQ(TimeoutCalled, 2);
    EXPECT_EQ(MenuState, 1);

    frame();
    choose(6);
    EXPECT_EQ(MenuState, 10);
    frame();
    EXPECT_EQ(ConfirmChoice, 1);  // quit starts on "no"
    tap(JOY_BUTTON_A);
    EXPECT_EQ(MatchQuit, 0);
    EXPECT_EQ(MenuState, 1);
    frame();
    choose(6);
    frame();
    tap(JOY_LEFT);
    tap(JOY_BUTTON_A);
    EXPECT_EQ(MatchQuit, 1);
}

TEST_F(InGameMenus, TimeOutWithNoneLeftRebuildsTheMenu) {
    Teams[1].TimeOuts = 0;
    open_menu();
    tap(JOY_DOWN);
    tap(JOY_UP);
    choose(0);
    EXPECT_EQ(MenuResult, 1);
    frame();
    frame();
    EXPECT_EQ(MenuState, 1);
    EXPECT_EQ(PauseItem, 0);
    EXPECT_EQ(winddraw_art_count(), 13);
}

TEST_F(InGameMenus, EndOfPeriodDisablesItems) {
    struct Case {
        int32_t period;
        ControllerBits step;
        int32_t from, to;  // the highlight skips a disabled item
    };
    for (const Case c : {Case{1, JOY_DOWN, 7, 1}, Case{1, JOY_UP, 1, 7}, Case{3, JOY_DOWN, 6, 1}, Case{3, JOY_UP, 1, 6},
                         Case{0, JOY_DOWN, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << c.period << " " << c.from);
        MenuState = 0;
        EndOfPeriod = c.period;
        MenuOpen = 1;
        frame();
        tap(JOY_BUTTON_C);
        PauseItem = c.from;
        tap(c.step);
        EXPECT_EQ(PauseItem, c.to);
        MenuOpen = 0;
        frame();
    }
    // The end of the game is left only through quit: return is refused.
    EndOfPeriod = 3;
    MenuOpen = 1;
    frame();
    tap(JOY_BUTTON_C);
    PauseItem = 7;
    tap(JOY_BUTTON_A);
    EXPECT_EQ(MenuOpen, 1);
    // The end of a quarter is closed with return.
    MenuOpen = 0;
    frame();
    EndOfPeriod = 1;
    MenuOpen = 1;
    frame();
    tap(JOY_BUTTON_C);
    PauseItem = 7;
    tap(JOY_BUTTON_A);
    EXPECT_EQ(MenuOpen, 0);
    EXPECT_EQ(EndOfPeriod, 0);
    frame();
    EXPECT_EQ(MenuState, 0);
}

TEST_F(InGameMenus, CoinTossWaitsForTheEndOfPeriodMenu) {
    CoinTossPending = 1;
    EndOfPeriod = 2;
    MenuOpen = 1;
    Quarter = 5;
    for (int32_t i = 0; i < 5; ++i) frame(JOY_BUTTON_C * (i == 2));
    EXPECT_EQ(CoinTossPending, 1);
    EXPECT_EQ(cointoss_state(), 0);
    EXPECT_EQ(MenuState, 1);
    PauseItem = 7;
    tap(JOY_BUTTON_A);  // return closes the menu
    frame();
    EXPECT_EQ(EndOfPeriod, 0);
    EXPECT_EQ(cointoss_state(), 1);  // the visitors' captain calls
    EXPECT_EQ(winddraw_art_count(), 15);
}

TEST_F(InGameMenus, ReplayBarSlidesInAndLeaves) {
    open_menu();
    choose(2);
    frame();
    EXPECT_EQ(MenuState, 1);  // nothing recorded: back at once
    ReplayAvailable = 1;
    frame();
    choose(2);
    frame();
    EXPECT_EQ(MenuState, 3);
    EXPECT_EQ(ReplayMode, 1);
    EXPECT_EQ(ReplayRestart, 1);
    EXPECT_EQ(CameraReplay, 1);
    for (int32_t i = 0; i < 12; ++i) frame();
    EXPECT_EQ(MenuShown, 1);
    // At rest the bar shows from its first column.
    const Picture* bar = winddraw_art(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(screen[size_t(396 + 10) * 640 + 5], bar->pixels[size_t(10) * size_t(pcx_width(bar)) + 6]);
    tap(JOY_BUTTON_A);
    EXPECT_EQ(MenuState, 3);
    tap(JOY_BUTTON_B);
    EXPECT_EQ(ReplayMode, 0);
    EXPECT_EQ(CameraReplay, 0);
    EXPECT_EQ(MenuState, 1);
}

TEST_F(InGameMenus, LowFrameRateWarningEndsWhateverTheFrameTime) {
    for (const int32_t dt : {0, 1, 4095, 4096, 65536, 1 << 24}) {
        SCOPED_TRACE(dt);
        DT = dt;
        hud_low_fps_warning();
        EXPECT_EQ(winddraw_art_count(), 0);
    }
    DT = 4096;
    // After a coin toss of a slow match the warning is shown once.
    TrueFps = 5;
    Teams[1].Captain = -1;
    CoinTossPending = 1;
    Quarter = 1;
    for (int32_t i = 0; i < 2000 && CoinTossPending; ++i) frame();
    EXPECT_EQ(CoinTossPending, 0);
}

// --- the coin toss -----------------------------------------------------------------------------

TEST_F(InGameMenus, HumanCallerAndChooserDriveTheToss) {
    Quarter = 1;
    Teams[0].Captain = -1;
    Teams[1].Captain = 0;
    CoinTossPending = 1;
    frame();
    EXPECT_EQ(cointoss_state(), 1);
    EXPECT_EQ(winddraw_art_count(), 15);
    // The helmets bring their colours to 128-135 and 136-143.
    EXPECT_EQ(display_state.palette[130].red, winddraw_art(13)->palette[3 * 130]);
    EXPECT_EQ(display_state.palette[140].green, winddraw_art(14)->palette[3 * 140 + 1]);
    frame(JOY_DOWN | JOY_BUTTON_A);  // a press of A with down moves and does not confirm
    EXPECT_EQ(cointoss_state(), 1);
    frame(0);
    frame(JOY_BUTTON_A);
    EXPECT_EQ(cointoss_state(), 2);
    int32_t spin = 0;
    while (cointoss_state() == 2 && spin < 100) {
        frame();
        ++spin;
    }
    EXPECT_EQ(spin, 36);
    // Either the visitors choose (human) or the home team (computer, after two seconds).
    if (cointoss_state() == 3 && DT > 0) {
        for (int32_t i = 0; i < 200 && cointoss_state() == 3; ++i) {
            frame(JOY_BUTTON_A * (i % 2));
        }
    }
    for (int32_t i = 0; i < 200 && cointoss_state() == 4; ++i) frame(JOY_BUTTON_A * (i % 2));
    int32_t after = 0;
    while (CoinTossPending && after < 10) {
        frame();
        ++after;
    }
    EXPECT_EQ(CoinTossPending, 0);
    EXPECT_LE(after, 4);
    EXPECT_EQ(winddraw_art_count(), 0);
    EXPECT_EQ(Offence.Team, TossKicker);
}

TEST_F(InGameMenus, ComputerCaptainsWaitTwoSeconds) {
    Quarter = 1;
    Teams[0].Captain = Teams[1].Captain = -1;
    HumanControllers = 0;
    CoinTossPending = 1;
    DT = 8192;  // an eighth of a second: a two-second pause is 16 frames
    frame();
    int32_t frames = 0;
    while (cointoss_state() == 1 && frames < 100) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 16);
}

// --- pictures for a person to look at ----------------------------------------------------------

TEST_F(InGameMenus, CapturesAtBothSizes) {
    for (const int32_t width : {640, 320}) {
        SCOPED_TRACE(width);
        MenuState = 0;
        MenuOpen = 0;
        MatchQuit = 0;
        use_size(width);
        open_menu();
        tap(JOY_DOWN);
        frame();
        write_png("pause");
        tap(JOY_UP);
        frame(JOY_BUTTON_A);
        frame();
        write_png("timeout_confirm");
        tap(JOY_RIGHT);
        tap(JOY_BUTTON_A);
        frame();
        choose(6);
        frame();
        write_png("quit_confirm");
        tap(JOY_BUTTON_A);
        ReplayAvailable = 1;
        frame();
        choose(2);
        for (int32_t i = 0; i < 14; ++i) frame();
        write_png("replay_bar");
        tap(JOY_BUTTON_B);
        PauseItem = 7;
        tap(JOY_BUTTON_A);
        frame();
        MenuOpen = 0;
        frame();
        EndOfPeriod = 2;
        MenuOpen = 1;
        frame();
        tap(JOY_BUTTON_C);
        write_png("end_of_half");
        PauseItem = 7;
        tap(JOY_BUTTON_A);
        frame();
        frame();

        // The toss: the call, the coin in the air, the winner's choice.
        Quarter = 1;
        WindDir = 3;
        WindSpeed = 12;
        CoinTossPending = 1;
        frame();
        frame(JOY_DOWN);
        write_png("toss_call");
        frame();
        frame(JOY_BUTTON_A);
        for (int32_t i = 0; i < 14; ++i) frame();
        write_png("toss_spin");
        for (int32_t i = 0; i < 22; ++i) frame();
        frame();
        write_png("toss_choice");
        for (int32_t i = 0; i < 400 && CoinTossPending; ++i) frame(JOY_BUTTON_A * (i % 2));
        EXPECT_EQ(CoinTossPending, 0);
        // The low frame-rate warning stands over the last frame.
        std::fill(screen.begin(), screen.end(), FIELD);
        hud_low_fps_warning();
        write_png("low_fps_warning");
    }
}

// --- the kit's pictures ------------------------------------------------------------------------

TEST(InGameMenusKit, EveryPictureLoadsAndDividesIntoItsFrames) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    struct Case {
        std::string stem;
        int32_t frames;
    };
    std::vector<Case> cases = {
        {"pause", 1},   {"eoq", 1},     {"eoh", 1},     {"eog", 1},    {"pmtime", 4}, {"pmsubs", 3},  {"pmrep", 3},
        {"pmopt", 3},   {"pmtstat", 3}, {"pmpstat", 3}, {"pmquit", 3}, {"pmret", 4},  {"quit", 1},    {"replay", 1},
        {"repback", 2}, {"repfor", 2},  {"reptarg", 2}, {"repret", 2}, {"warn", 1},   {"ctpopup", 1}, {"ctbtn", 4}};
    for (int32_t d = 0; d < 8; ++d) cases.push_back({"ctarr" + std::to_string(d), 1});
    for (const int32_t width : {640, 320}) {
        const char size = width == 640 ? 'h' : 'l';
        std::vector<std::string> names;
        for (const Case& c : cases) names.push_back("art\\" + c.stem + size + ".pcx");
        for (const char kind : {'t', 'g', 'm', 's'}) {
            for (const char* stem : {"ctgras", "cthead", "cttail"}) {
                const std::string name = std::string("art\\") + stem + size + kind + ".pcx";
                Picture p{};
                ASSERT_TRUE(pcx_load(name.c_str(), &p)) << name;
                const int32_t frames = std::string(stem) == "ctgras" ? 1 : 36;
                EXPECT_EQ(pcx_height(&p) % frames, 0) << name;
                // The toss's pictures leave 128-143 to the helmets.
                for (int32_t i = 0; i < pcx_width(&p) * pcx_height(&p); ++i) {
                    const uint8_t v = p.pixels[size_t(i)];
                    if (v >= 128 && v < 144) {
                        ADD_FAILURE() << name << " uses " << int(v);
                        break;
                    }
                }
                pcx_free(&p);
            }
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            Picture p{};
            ASSERT_TRUE(pcx_load(names[i].c_str(), &p)) << names[i];
            EXPECT_EQ(pcx_height(&p) % cases[i].frames, 0) << names[i];
            EXPECT_GT(pcx_height(&p) / cases[i].frames, 0) << names[i];
            pcx_free(&p);
        }
    }
    // The pause items and the confirmation buttons fit their panels at both sizes.
    for (const char size : {'h', 'l'}) {
        Picture panel{}, item{}, box{}, button{};
        ASSERT_TRUE(pcx_load((std::string("art\\pause") + size + ".pcx").c_str(), &panel));
        ASSERT_TRUE(pcx_load((std::string("art\\pmret") + size + ".pcx").c_str(), &item));
        ASSERT_TRUE(pcx_load((std::string("art\\quit") + size + ".pcx").c_str(), &box));
        ASSERT_TRUE(pcx_load((std::string("art\\timeb1") + size + ".pcx").c_str(), &button));
        const int32_t k = size == 'h' ? 1 : 2;
        EXPECT_LE((size == 'h' ? 44 + 45 * 7 : 22 + 22 * 7) + pcx_height(&item) / 4, pcx_height(&panel));
        EXPECT_LE(30 / k + pcx_width(&item), pcx_width(&panel));
        EXPECT_LE(111 / k + pcx_width(&button), pcx_width(&box));
        EXPECT_LE(52 / k + pcx_height(&button) / 3, pcx_height(&box));
        for (Picture* p : {&panel, &item, &box, &button}) pcx_free(p);
    }
    datapath_reset();
}

}  // namespace
