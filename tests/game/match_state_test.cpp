/*
 * Checks that game type 0 loads teams from source data and type 1 from their team files, and that
 * reloading playbooks raises the flags that restart the down, all on a league set up by the shared
 * fixture.
 */
#include <gtest/gtest.h>

#include "Game/match_state.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

class MatchState : public gmtest::LeagueTest {
protected:
    void SetUp() override {
        LeagueTest::SetUp();
        match_state_link_league();
    }
};

// The engine's game type decides whether the teams come from their files or from source data.
TEST_F(MatchState, GameTypeChoosesTeamFilesOverSourceData) {
    use_data_set();
    ASSERT_EQ(statdb_rebuild_team_file(60), 1);
    TeamRecord* team = nullptr;
    ASSERT_EQ(statdb_alloc_read_team(&team, 60), 1);
    team->slot[0].age = 99;  // only the team file knows
    ASSERT_EQ(statdb_write_team(team), 1);
    statdb_free_team(&team);

    Era = 3;
    // Both loads follow the file edit, so age 99 can appear only when the file is read.
    GameType = 0;
    ASSERT_EQ(playerdb_load_teams(60, 61), 0);
    EXPECT_NE(Teams[0].players[0].age, 99);
    GameType = 1;
    ASSERT_EQ(playerdb_load_teams(60, 61), 0);
    EXPECT_EQ(Teams[0].players[0].age, 99);
    GameType = 0;
}

TEST_F(MatchState, ReloadingPlaybooksRestartsTheDown) {
    // Each value starts different from the one expected, so the reload must write all three.
    Reset = 0;
    SkipBetweenWait = 0;
    SpecialRowsMode = 2;
    playerdb_reload_playbooks();
    EXPECT_EQ(Reset, 1);
    EXPECT_EQ(SkipBetweenWait, 1);
    EXPECT_EQ(SpecialRowsMode, -1);
}

}  // namespace
