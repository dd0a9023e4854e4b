#include <gtest/gtest.h>

#include <cstdlib>

#include "front/front_end.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

// The game from its entry to its exit on the headless host, with the stand-in front end and the
// built data set.
class WholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        heap_destroy();
        host::use_backend(host::Backend::headless);
        host::settings_set_path((dir.path() / "settings.ini").string());
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        winmain_set_front_end(menu_run_front_end);
    }
    gmtest::TempDir dir;
    gmtest::CurrentDir keep{std::filesystem::current_path()};
};

TEST_F(WholeRun, CtrlQEndsTheRunAndTheTestPictureWasShown) {
    hl::script_key(20, 17, true);
    hl::script_key(21, 'Q', true);
    random_seed(0);
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_NE(random_current_seed(), 0u);  // the front end seeds the random numbers
    EXPECT_EQ(menu_quit_flag, 1);
    EXPECT_GE(hl::pump_count(), 21u);
    EXPECT_LT(hl::pump_count(), 30u);
    ASSERT_GT(hl::frame_count(), 15u);
    const hl::Frame& f = hl::last_frame();
    ASSERT_EQ(f.width, 640);
    // Every palette index shows as a block: block (column c, row r) shows index 16 r + c, but
    // for the text panel in the middle (x 80-559, y 150-329), which is black with white text.
    int white = 0;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            int x = c * 40 + 20, y = r * 30 + 15;
            bool panel = x >= 80 && x < 560 && y >= 150 && y < 330;
            if (!panel) {
                EXPECT_EQ(f.pixels[size_t(y * 640 + x)], r * 16 + c);
            }
        }
    }
    for (int y = 150; y < 330; ++y) {
        for (int x = 80; x < 560; ++x) {
            uint8_t p = f.pixels[size_t(y * 640 + x)];
            EXPECT_TRUE(p == 0 || p == 255) << x << "," << y;
            white += p == 255;
        }
    }
    EXPECT_GT(white, 1000);  // the five lines of text
    EXPECT_NE(f.lut[255], f.lut[0]);
    // For a person to look at.
    EXPECT_TRUE(hl::write_png(f, GM_BIN_DIR "/front_end_test_picture.png"));
    std::string in_game;
    EXPECT_TRUE(host::settings_read(SETTING_IN_GAME, &in_game));
    EXPECT_EQ(in_game, "0");
}

TEST_F(WholeRun, ClosingTheWindowEndsTheRun) {
    hl::script_close(12);
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_EQ(menu_quit_flag, 0);
    EXPECT_EQ(winmain_quit_seen, 1);
    EXPECT_EQ(hl::pump_count(), 12u);
    EXPECT_EQ(heap_stats().arena_size, 0u);  // destroyed at the end
}

}  // namespace
