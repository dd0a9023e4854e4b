#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "front/leaders.h"
#include "front/playbook.h"
#include "front/season_play.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "platform/host/headless.h"
#include "platform/font.h"
#include "platform/winmain.h"
#include "front/front_end.h"
#include "tests/front/screen_driver.h"

namespace {

using namespace gmtest;

// With GM_SCREEN_SHOTS set, the frame before every key goes there as "<prefix>-NN.png".
std::function<void()> shooter(const std::string& prefix) {
    const char* folder = std::getenv("GM_SCREEN_SHOTS");
    if (!folder) return nullptr;
    std::filesystem::create_directories(folder);
    auto n = std::make_shared<int>(0);
    const std::string base = std::string(folder) + "/" + prefix;
    return [n, base] {
        char name[16];
        std::snprintf(name, sizeof name, "-%02d.png", (*n)++);
        host::headless::Frame f;
        f.width = SCREEN_WIDTH;
        f.height = SCREEN_HEIGHT;
        f.pixels.assign(display_state.work_buffer, display_state.work_buffer + WORK_BUFFER_BYTES);
        uint8_t rgb[768];
        winmain_get_palette(rgb);
        for (int i = 0; i < 256; ++i)
            f.lut[i] = 0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
        host::headless::write_png(f, base + name);
    };
}

class PlaybookScreen : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        league_with_files(3);
        league_slots[0].owner = 0;
        league_selected_slot = 0;
        league_selected_team = int16_t(league_slots[0].team);
        statdb_playbooks[0] = Playbook{};
        ASSERT_EQ(plays_load_team_playbook(league_slots[0].team, 0), 1);
        // As in the game: the fonts loaded, and Season Play's background (and its palette)
        // under the screens without one.
        font_load("front\\font\\FONT16.FNT", 0);
        font_load("front\\font\\FONT12B.FNT", 3);
        font_load("front\\font\\FONT12.FNT", 4);
        background.assign(WORK_BUFFER_BYTES, 0);
        background_buffer = background.data();
        current_screen = 2;
        ui_enter_screen();
        previous_screen = 2;
    }
    void TearDown() override {
        background_buffer = nullptr;
        previous_screen = -1;
        font_free_all();
        ScreenRun::TearDown();
    }
    std::vector<uint8_t> background;
};

// The owner replaces the second offence formation and a play of the first, sets the audible
// colour and leaves with the bar, which writes the season file.
TEST_F(PlaybookScreen, ReplacesAFormationAndAPlaySetsTheAudibleAndSaves) {
    statdb_playbooks[0].audible_color = 0;
    const Playbook before = statdb_playbooks[0];
    std::vector<uint32_t> keys = {
        KEY_UP,    KEY_ENTER,             // the formation strip
        KEY_RIGHT, KEY_ENTER,             // slot 1, its formation grid
        KEY_RIGHT, KEY_DOWN,  KEY_ENTER,  // the grid's fourth box
        KEY_UP,    KEY_UP,    KEY_ENTER,  // the plays area, its top box
        KEY_DOWN,  KEY_ENTER,             // the right box, the play grid
        KEY_DOWN,  KEY_ENTER,             // the grid's fourth box
        KEY_RIGHT, KEY_ENTER,             // the audible colour pop-up
        KEY_DOWN,  KEY_ENTER,             // the second colour
        KEY_RIGHT, KEY_ENTER,             // back
        KEY_WAIT,  KEY_WAIT,  KEY_QUIT,
    };
    std::filesystem::remove("season.dat");
    auto shot = shooter("playbook");
    const int16_t r = run_screen(24, keys, nullptr, [shot] {
        if (std::getenv("GM_DEBUG_KEYS"))
            std::fprintf(stderr, "key %zu state %d zone %d box %d choice %d formation %d\n", screen_driver().next,
                         playbook_state, playbook_zone, playbook_play_box, playbook_choice, playbook_formation);
        if (shot) shot();
    });
    EXPECT_EQ(r, 2);
    const Playbook& after = statdb_playbooks[0];
    EXPECT_NE(after.formations[1], before.formations[1]);
    EXPECT_EQ(after.formations[0], before.formations[0]);
    // The new formation's plays are 1 to 12, but for the replaced third one.
    for (int32_t k = 0; k < 12; ++k)
        if (k != 2) {
            EXPECT_EQ(after.plays[1][k], k + 1) << k;
        }
    EXPECT_NE(after.plays[1][2], 3);
    for (int32_t k = 0; k < 12; ++k) EXPECT_EQ(after.plays[0][k], before.plays[0][k]) << k;
    EXPECT_EQ(after.audible_color, 1);
    EXPECT_TRUE(std::filesystem::exists("season.dat"));
    EXPECT_EQ(playbook_plays[0], nullptr);  // freed on leaving
}

// The Play Book keeps the background of the Team Screen it is entered from, not what that screen
// drew over it in its last frame: no pixel of the marker left in the work buffer shows in the
// gaps around the title and the two panels once they are in place.
TEST_F(PlaybookScreen, ShowsTheKeptBackgroundAndNothingTheScreenBeforeDrew) {
    constexpr uint8_t BACKDROP = 200, MARKER = 251;
    std::fill(background.begin(), background.end(), BACKDROP);
    std::fill(display_state.work_buffer, display_state.work_buffer + WORK_BUFFER_BYTES, MARKER);
    previous_screen = 8;
    struct Gap {
        const char* where;
        int32_t x0, x1, y0, y1;  // inclusive
    };
    const Gap gaps[] = {
        {"above the title", 0, 639, 0, 2},
        {"left of the left panel", 0, 8, 0, 415},
        {"between the panels", 309, 318, 51, 415},
        {"right of the right panel", 620, 639, 0, 415},
    };
    struct Seen {
        const char* where;
        int32_t markers, others;
    };
    std::vector<Seen> seen;
    run_screen(24, {KEY_WAIT, KEY_QUIT}, nullptr, [&] {
        if (!seen.empty()) return;
        const uint8_t* work = display_state.work_buffer;
        for (const Gap& g : gaps) {
            Seen s{g.where, 0, 0};
            for (int32_t y = g.y0; y <= g.y1; ++y)
                for (int32_t x = g.x0; x <= g.x1; ++x) {
                    const uint8_t c = work[y * display_state.pitch + x];
                    s.markers += c == MARKER;
                    s.others += c != MARKER && c != BACKDROP;
                }
            seen.push_back(s);
        }
    });
    ASSERT_EQ(seen.size(), std::size(gaps));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.markers, 0) << s.where;
        EXPECT_EQ(s.others, 0) << s.where;
    }
}

// League Leaders: players by a category, their columns and a team scope.
TEST_F(PlaybookScreen, LeadersListPlayersAndTeams) {
    leaders_team_mode = 0;
    leaders_block = 1;
    leaders_category = 0;
    std::vector<uint32_t> keys = {
        KEY_WAIT,  KEY_UP,    KEY_ENTER, KEY_DOWN, KEY_ENTER,  // the category box: Rushing
        KEY_RIGHT, KEY_RIGHT,                                  // its third column
        KEY_ESC,   KEY_ESC,                                    // out of the columns, the box closed
        KEY_DOWN,  KEY_RIGHT, KEY_ENTER,                       // the scope pop-up
        KEY_UP,    KEY_UP,    KEY_ENTER,                       // team season
        KEY_WAIT,  KEY_QUIT,
    };
    run_screen(5, keys, nullptr, shooter("leaders"));
    EXPECT_EQ(leaders_team_mode, 1);
    EXPECT_EQ(leaders_block, 1);
    EXPECT_EQ(leaders_players, nullptr);
    leaders_team_mode = 0;
    leaders_category = 0;
}

}  // namespace
