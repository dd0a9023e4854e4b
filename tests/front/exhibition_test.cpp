// A whole exhibition through the program: Pre Season, User Set Up with a new user put on the
// home side, the coin toss and a match (a stand-in engine), and back; then a second run of the
// program finds the league and the users again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Game/engine.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "front/teamsel.h"
#include "front/userset.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

std::string g_settings;
int32_t g_matches = 0;

uint32_t stand_in(const char* settings, uint16_t* home, uint16_t* away, uint32_t* counted) {
    g_settings = settings;
    ++g_matches;
    *home = 21;
    *away = 7;
    *counted = 1;
    return 1;
}

void run_front_end() { menu_run_front_end(); }

constexpr const char* EXHIBITION = R"(
on 0 after 10 tap Right
on 0 tap Enter
on 1 after 5 tap Down
on 1 tap Enter
on 1 tap Right
on 1 after 30 tap Esc
on 1 tap Esc
on 1 after 5 tap Enter
on 15 after 5 tap Enter
on 15 after 10 tap Right
on 15 tap Enter
on 15 after 10 tap Enter
on 15 after 10 tap A
on 15 tap N
on 15 tap N
on 15 tap Enter
on 15 tap Enter
on 15 after 10 tap Enter
on 15 tap Right
on 15 tap Right
on 15 tap Enter
on 15 tap Esc
on 15 tap Enter
on 15 after 10 tap Left
on 15 tap Left
on 15 tap Enter
on 1 after 10 tap Esc
on 0 after 10 press Ctrl
on 0 tap Q
)";

class Exhibition : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        heap_destroy();
        hl::reset();
        host::use_backend(host::Backend::headless);
        host::settings_set_path((dir.path() / "settings.ini").string());
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        datapath_reset();
        winmain_reset_input();
        menu_quit_flag = 0;
        current_screen = 0;
        for (ScreenRecord& s : screen_table) s.back = 0;
        winmain_set_front_end(run_front_end);
        menu_engine_run = stand_in;
    }
    void TearDown() override {
        heap_destroy();
        heap_create(64u * 1024u * 1024u);
        winmain_set_front_end(nullptr);
        menu_engine_run = engine_run_game;
        host::settings_set_path("");
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
    }
    gmtest::TempDir dir;
    gmtest::CurrentDir keep{std::filesystem::current_path()};
};

TEST_F(Exhibition, AMatchFromPreSeasonBooksTheUserAndARestartKeepsThem) {
    std::string error;
    ASSERT_TRUE(hl::script_from_text(EXHIBITION, &error)) << error;
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_FALSE(hl::script_failed());
    EXPECT_EQ(hl::screen_steps_left(), 0u);
    ASSERT_EQ(g_matches, 1);

    // Leaving Pre Season stored both wheels and made their teams the match's: the left wheel
    // is the away team.
    const uint32_t left = statdb_prefs.w[PRESEASON_LEFT_WORD];
    const uint32_t right = statdb_prefs.w[PRESEASON_RIGHT_WORD];
    ASSERT_LT(left, 77u);
    ASSERT_LT(right, 77u);
    EXPECT_EQ(match_away_team, PRESEASON_TEAM_ORDER[left]);
    EXPECT_EQ(match_home_team, PRESEASON_TEAM_ORDER[right]);

    // An exhibition played on screen with the keyboard alone on the home side.
    ASSERT_EQ(g_settings.size(), 46u);
    EXPECT_EQ(g_settings[0], 'A');
    EXPECT_EQ(g_settings[3], 'A');
    EXPECT_EQ(g_settings[11], 'B');
    EXPECT_EQ(g_settings[29], char('A' + 22));
    EXPECT_EQ(g_settings[37], 'A');
    const std::string home_letters = {char('A' + match_home_team / 10), char('A' + match_home_team % 10)};
    EXPECT_EQ(g_settings.substr(13, 2), home_letters);

    // The new user won at home, and the record went into the saved users.
    EXPECT_STREQ(user_table[0].name, "ANN");
    EXPECT_EQ(user_table[0].wins, 1);
    EXPECT_EQ(user_table[0].percentage, 100);
    EXPECT_STREQ(statdb_saved_users[0].name, "ANN");
    EXPECT_EQ(statdb_saved_users[0].wins, 1u);

    // A second run: the users and the wheels come back from the files.
    TearDown();
    start();
    std::memset(user_table, 0, sizeof user_table);
    ASSERT_TRUE(hl::script_from_text("on 0 after 10 press Ctrl\non 0 tap Q\n", &error)) << error;
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_STREQ(user_table[0].name, "ANN");
    EXPECT_EQ(user_table[0].wins, 1);
    EXPECT_EQ(statdb_prefs.w[PRESEASON_LEFT_WORD], left);
    EXPECT_EQ(statdb_prefs.w[PRESEASON_RIGHT_WORD], right);
    EXPECT_EQ(g_matches, 1);
}

}  // namespace
