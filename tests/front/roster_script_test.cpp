// The roster key script through the whole program: a team of a new 1997 league bought under a
// name, its first quarterback's age raised, a player released and signed back; what the
// program leaves in the season, the team file and the free-agent pool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/rostlog.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"
#include "tests/front/program_script.h"

namespace {

namespace hl = host::headless;

using RosterScript = ProgramScript;

TEST_F(RosterScript, BuysATeamAndWorksItsRoster) {
    run_program(
        [](std::string* error) { return hl::script_from_file(GM_SOURCE_DIR "/scripts/keys/roster.keys", error); },
        200000);
    datapath_push_root(GM_DATA_DIR "/");

    auto season = std::make_unique<SeasonRecord>();
    ASSERT_EQ(statdb_read_season(season.get(), statdb_playbooks), 1);
    int32_t owned = -1;
    for (int32_t s = 0; s < LEAGUE_SLOTS; ++s)
        if (season->slots[s].owner != -1 && season->slots[s].team >= 0) owned = s;
    ASSERT_GE(owned, 0) << "no team was bought";
    EXPECT_STREQ(season->slots[owned].owner_name, "JOHN SMITH");
    EXPECT_STREQ(season->slots[owned].initials, "JS");
    EXPECT_EQ(season->slots[owned].owner, 0);

    // The edited quarterback was released and signed back: last at his position, two years older.
    TeamRecord* team = nullptr;
    ASSERT_EQ(statdb_alloc_read_team(&team, season->slots[owned].team), 1);
    auto source = std::make_unique<TeamRecord>();
    ASSERT_EQ(statdb_build_team(season->slots[owned].team, source.get()), 1);
    team->player_count = 0;
    source->player_count = 0;
    EXPECT_EQ(statdb_count_players(team), statdb_count_players(source.get()));
    PlayerRecord* before[TEAM_SLOTS];
    PlayerRecord* after[TEAM_SLOTS];
    const int32_t n = statdb_players_at_position(source.get(), POS_QB, before);
    ASSERT_EQ(statdb_players_at_position(team, POS_QB, after), n);
    ASSERT_GT(n, 1);
    EXPECT_EQ(after[n - 1]->id, before[0]->id);
    EXPECT_EQ(after[n - 1]->age, before[0]->age + 2);
    EXPECT_EQ(after[0]->id, before[1]->id);
    statdb_free_team(&team);

    FreeAgentPool* pool = rostlog_load_pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->count, 0) << "the released player went back to his team";
    rostlog_free_pool(&pool);
}

}  // namespace
