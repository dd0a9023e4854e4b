// Whole simulated matches in every era whose kickoffs and free kicks after a safety are set up
// by the kicking game's builders: each kick stands on the spot of its era, with the kicker and
// the receivers where the rules put them, and every match still ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

constexpr int32_t SHORT_DOWN = 24;  // ticks

int32_t g_downs = 0;
int32_t g_era = 0;

struct KickSeen {
    int32_t kickoffs = 0;
    int32_t free_kicks = 0;
    int32_t wrong = 0;
    std::string first_wrong;
};
KickSeen g_seen;

int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }

// The kick as its down is fetched, set up and not yet kicked: the receivers' front five stand
// 12.5 yards ahead of a ball on its era's spot (10 yards further back for a free kick after a
// safety in the latest era), the kicker's next step is his run-up, or the punter's step on a free
// kick, and the covering team's next step is the coverage.
void check_kick(bool free_kick) {
    (free_kick ? g_seen.free_kicks : g_seen.kickoffs) += 1;
    const SideState& kicking = Offence;
    const SideState& receiving = Defence;
    const int32_t spot = g_era == 3 ? (free_kick ? 300 : 200) : 100;
    const ChasePoint* kicker = &kicking.Chase[0];
    const int32_t k = g_era == 3 && free_kick ? 100 : 0;
    const bool right = magnitude(BallX) == spot && kicker[1].Action == (free_kick ? 348 : 308) &&
                       magnitude(kicker[1].Xpos) == 250 + k && receiving.Chase[1].Action == 310 &&
                       magnitude(receiving.Chase[1].Xpos) == magnitude(spot - 125) &&
                       kicking.Chase[CHASE_PER_PLAYER + 1].Action == 305 && !Snap && !BallKicked;
    if (!right && g_seen.wrong++ == 0)
        g_seen.first_wrong = "ball " + std::to_string(BallX) + " kicker " + std::to_string(kicker[1].Xpos) + " step " +
                             std::to_string(kicker[1].Action) + " front " + std::to_string(receiving.Chase[1].Xpos);
}

// Runs of 35 units; every fifth down the runner is tackled in his own end zone (a safety).
void safeties(StandInResult* r) {
    standin_default_result(r);
    r->ticks = SHORT_DOWN;
    if (KickoffPending || FreeKickPlay) check_kick(!KickoffPending);
    if (KickoffPending || FreeKickPlay || TryPlay) return;
    if (++g_downs % 5 == 0)
        *r = {1, 3, 1, 0, -505, 0, 0, SHORT_DOWN, 0};
    else
        *r = {1, 3, 1, 0, 35, 1, 0, SHORT_DOWN, 0};
}

class KickMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        menu_in_match = 0;
        gmtest::start_like_the_program();
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        g_downs = 0;
    }
    void TearDown() override {
        standin_set_source(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

TEST_F(KickMatch, KickoffsAndSafetyKicksInEveryEra) {
    for (int32_t era = 0; era < 4; ++era) {
        SCOPED_TRACE(::testing::Message() << "era " << era);
        MatchSettings m;
        m.era = era;
        g_seen = {};
        g_era = era;
        g_downs = 0;
        standin_set_source(safeties);
        MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(777);
        harness.script_quit(400000);
        const MatchOutcome out = harness.run(m.encode());
        const KickSeen& seen = g_seen;
        ASSERT_EQ(out.result, 1u);
        EXPECT_EQ(EndOfPeriod, 3);
        EXPECT_GT(seen.kickoffs, 1);
        EXPECT_GT(seen.free_kicks, 0);
        EXPECT_EQ(seen.wrong, 0) << seen.first_wrong;
    }
}

}  // namespace
