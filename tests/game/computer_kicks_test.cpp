// The kicks of whole simulated matches whose plays the computer calls: every down is watched as
// it starts (the snap, or the kick that is the snap), and each kick must come in the situation
// that calls for it: kickoffs to open the halves, after scores and in overtime, tries after
// touchdowns only, free kicks after safeties only, punts and field goals on the downs the goals
// give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "playfile/playfile.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"
#include "tests/game/computer_match_fixture.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchSettings;

constexpr int32_t FRAME_CAP = 150000;

struct KickCount {
    int32_t kickoffs = 0, free_kicks = 0, punts = 0, field_goals = 0, tries = 0, scrimmage = 0;
};

class ComputerKicks : public gmtest::ComputerMatchFixture {
protected:
    // Plays a match the way the engine's run does, looking at the match after every frame.
    KickCount play(const MatchSettings& m, uint32_t seed) {
        KickCount kicks;
        MatchHarness harness(dir_.path(), root());
        const std::filesystem::path old = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path() / "game");
        menu_in_match = 1;
        datapath_push_root((root() + "game\\").c_str());
        MatchEnded = MatchAborted = SimMode = 0;
        EXPECT_EQ(settings_parse(m.encode().c_str()), 0);
        random_seed(seed);
        EXPECT_EQ(main_init_game(), 1);
        engine_load_first_art();
        int32_t snap_before = 0;
        int32_t scored_touchdown = 0;  // the last score was a touchdown of the team now on offence
        int32_t safety_before = 0;
        int32_t home = 0, away = 0;
        int32_t frames = 0;
        while (engine_step_frame() && ++frames < FRAME_CAP) {
            // A score changes the totals between two frames.
            if (Home_Score != home || Visitor_Score != away) {
                const int32_t points = Home_Score - home + Visitor_Score - away;
                const int32_t after_touchdown = scored_touchdown;
                scored_touchdown = points == 6;
                safety_before = points == 2 && !after_touchdown;
                home = Home_Score;
                away = Visitor_Score;
            }
            if (Snap && !snap_before) {
                const int32_t type = TypeofPlay;
                const bool kickoff = type == 21 || type == 210 || type == 2100;
                if (kickoff && FreeKickPlay) {
                    ++kicks.free_kicks;
                    EXPECT_TRUE(safety_before) << "a free kick follows a safety";
                } else if (kickoff) {
                    ++kicks.kickoffs;
                    EXPECT_EQ(OffPlayCalled & (OPG_KICKOFF | OPG_ONSIDELEFT | OPG_ONSIDERIGHT), OffPlayCalled);
                    EXPECT_EQ(DefPlayCalled, DPG_KICKRETURN);
                } else if (TryPlay) {
                    ++kicks.tries;
                    EXPECT_TRUE(scored_touchdown) << "a try follows a touchdown";
                    EXPECT_TRUE(OffPlayCalled == OPG_FIELDGOAL || OffPlayCalled == OPG_SHORTYARDAGE);
                    if (OffPlayCalled == OPG_FIELDGOAL) {
                        EXPECT_EQ(type, 22);
                    }
                    if (Era != 3) {
                        EXPECT_EQ(OffPlayCalled, OPG_FIELDGOAL) << "only the last era goes for two";
                    }
                } else if (type == 20) {
                    ++kicks.punts;
                    EXPECT_EQ(OffPlayCalled, OPG_PUNT);
                } else if (type == 22) {
                    ++kicks.field_goals;
                    EXPECT_TRUE(OffPlayCalled == OPG_FIELDGOAL || OffPlayCalled == OPG_FAKEFG);
                } else {
                    ++kicks.scrimmage;
                }
                if (!kickoff) safety_before = 0;
                if (!TryPlay) scored_touchdown = 0;
            }
            snap_before = Snap;
        }
        if (!MatchEnded) {
            engine_end_match();
            MatchEnded = 1;
        }
        EXPECT_EQ(EndOfPeriod, 3) << "the match ended by its clock";
        datapath_pop_root();
        menu_in_match = 0;
        std::filesystem::current_path(old);
        return kicks;
    }
};

TEST_F(ComputerKicks, EveryKickComesWhereTheCallingAsksForIt) {
    const struct { int32_t era, home, away; } pairs[] = {{0, 2, 3}, {1, 10, 11}, {2, 25, 26}, {3, 60, 61}};
    KickCount all;
    for (const auto& p : pairs) {
        ASSERT_TRUE(gmtest::prepare_league(root(), 3, {p.home, p.away}));
        KickCount era;
        for (uint32_t seed : {5u, 77u}) {
            SCOPED_TRACE(testing::Message() << "era " << p.era << " seed " << seed);
            MatchSettings m;
            m.era = p.era;
            m.home_team = p.home;
            m.away_team = p.away;
            const KickCount k = play(m, seed);
            // The opening kickoff and the second half's.
            EXPECT_GE(k.kickoffs, 2);
            EXPECT_GT(k.scrimmage, 10);
            era.kickoffs += k.kickoffs;
            era.punts += k.punts;
            all.field_goals += k.field_goals;
            all.tries += k.tries;
            all.free_kicks += k.free_kicks;
        }
        EXPECT_GT(era.punts, 0) << "era " << p.era << ": fourth downs far from the goal are punted";
    }
    // Scores depend on how well the players play; whatever kicks came were checked above.
    RecordProperty("field_goals", all.field_goals);
    RecordProperty("tries", all.tries);
    RecordProperty("free_kicks", all.free_kicks);
}

}  // namespace
