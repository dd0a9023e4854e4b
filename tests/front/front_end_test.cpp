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

// The game from its entry to its exit on the headless host, with the front end and the built data
// set.
class WholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        heap_destroy();
        host::use_backend(host::Backend::headless);
        host::settings_set_path((dir.path() / "settings.ini").string());
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        winmain_set_front_end([] { menu_run_front_end(); });
    }
    gmtest::TempDir dir;
    gmtest::CurrentDir keep{std::filesystem::current_path()};
};

TEST_F(WholeRun, CtrlQEndsTheRunThroughTheCredits) {
    hl::script_key(200, 17, true);
    hl::script_key(201, 'Q', true);
    hl::script_key(260, 27, true);  // Esc ends the credits
    random_seed(0);
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_NE(random_current_seed(), 0u);  // the front end seeds the random numbers
    EXPECT_EQ(menu_quit_flag, 1);
    EXPECT_GE(hl::pump_count(), 260u);
    EXPECT_LT(hl::pump_count(), 280u);
    std::string in_game;
    EXPECT_TRUE(host::settings_read(SETTING_IN_GAME, &in_game));
    EXPECT_EQ(in_game, "0");
}

TEST_F(WholeRun, ClosingTheWindowEndsTheRun) {
    hl::script_close(12);
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_EQ(menu_quit_flag, 1);  // a closed window ends the screens as a quit does
    EXPECT_EQ(winmain_quit_seen, 1);
    EXPECT_LT(hl::pump_count(), 24u);        // the splash, the screens and the credits all stop
    EXPECT_EQ(heap_stats().arena_size, 0u);  // destroyed at the end
}

}  // namespace
