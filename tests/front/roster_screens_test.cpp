// The Roster and Team screens run headless: leaving a roster at, above and far above its limit,
// and the Team Screen's refusals of a Roster without an owner and of a seventh owner.
#include <gtest/gtest.h>

#include <vector>

#include "front/rostlog.h"
#include "front/season_play.h"
#include "front/teamscr.h"
#include "leaguedb/teamfile.h"
#include "tests/front/screen_driver.h"

namespace {

using namespace gmtest;

class RosterScreens : public ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        league_with_files(3);
        league_selected_slot = 0;
        league_selected_team = int16_t(league_slots[0].team);
        statdb_free_team(&selected_team_record);
        ASSERT_EQ(statdb_alloc_read_team(&selected_team_record, league_selected_team), 1);
    }
    void TearDown() override {
        statdb_free_team(&selected_team_record);
        ScreenRun::TearDown();
    }
    // Fills free slots with copies of the first player under new ids up to `n` players.
    void roster_of(int32_t n) {
        TeamRecord* t = selected_team_record;
        t->player_count = 0;
        uint32_t id = 9000;
        for (PlayerRecord& p : t->slot) {
            if (statdb_count_players(t) >= n) break;
            if (p.id != 0) continue;
            p = t->slot[0];
            p.id = id++;
            for (PositionDepth& pd : p.pos) pd = {-1, 0};
            t->player_count = 0;
        }
        t->player_count = 0;
        ASSERT_EQ(statdb_count_players(t), n);
        ASSERT_EQ(statdb_write_team(t), 1);
    }
    // The number of pop-ups opened while the screen ran.
    std::function<void()> count_popups() {
        popups_ = 0;
        return [this] {
            if (panel_depth > last_depth_) ++popups_;
            last_depth_ = panel_depth;
        };
    }
    int32_t popups_ = 0;
    int32_t last_depth_ = 0;
};

TEST_F(RosterScreens, LeavingTheRosterAsksOnlyAboveTheLimitAndNoStays) {
    struct Case {
        const char* name;
        int32_t players;
        std::vector<uint32_t> keys;
        int32_t popups;
    };
    const std::vector<Case> cases = {
        {"at the limit", 50, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, 0},
        {"one over, Yes", 51, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_ENTER}, 1},
        {"one over, No, then Yes",
         51,
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER, KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_ENTER},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roster_of(c.players);
        std::vector<uint32_t> keys = c.keys;
        keys.push_back(KEY_WAIT);
        keys.push_back(KEY_QUIT);
        last_depth_ = 0;
        const int16_t r = run_screen(ROSTER_SCREEN, keys, count_popups());
        EXPECT_EQ(r, NEXT_BACK);
        EXPECT_LT(screen_driver().next, keys.size()) << "the screen left before the quit key";
        EXPECT_EQ(popups_, c.popups);
        TeamRecord* saved = nullptr;
        ASSERT_EQ(statdb_alloc_read_team(&saved, league_selected_team), 1);
        saved->player_count = 0;
        EXPECT_EQ(statdb_count_players(saved), c.players) << "leaving changes nobody";
        statdb_free_team(&saved);
    }
}

TEST_F(RosterScreens, TheTeamScreenRefusesARosterWithoutOwnerAndASeventhOwner) {
    // No owner: the Roster button shows its message and the screen stays until its back button.
    league_slots[0].owner = -1;
    league_slots[0].owner_name[0] = 0;
    int16_t r = run_screen(8, {KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_ESC, KEY_WAIT, KEY_QUIT}, count_popups());
    EXPECT_EQ(r, 3);
    EXPECT_EQ(screen_driver().next, 4u) << "the back button left before the quit key";
    EXPECT_EQ(popups_, 1);
    EXPECT_EQ(selected_team_record, nullptr) << "the back button frees the team record";

    // Six owners elsewhere: Buy shows its message and nothing changes.
    ASSERT_EQ(statdb_alloc_read_team(&selected_team_record, league_selected_team), 1);
    for (int32_t s = 1; s <= 6; ++s) {
        league_slots[s].owner = s - 1;
        std::snprintf(league_slots[s].owner_name, sizeof league_slots[s].owner_name, "OWNER %d", int(s));
    }
    r = run_screen(8, {KEY_ENTER, KEY_WAIT, KEY_ENTER, KEY_ESC, KEY_WAIT, KEY_QUIT}, count_popups());
    EXPECT_EQ(r, 3);
    EXPECT_EQ(screen_driver().next, 4u) << "the back button left before the quit key";
    EXPECT_EQ(popups_, 1);
    EXPECT_EQ(league_owner_count, 6);
    EXPECT_EQ(league_slots[0].owner, -1);
}

}  // namespace
