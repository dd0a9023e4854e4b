// Whole matches that the computer plays on both sides in simulation, from the coin toss to the
// final whistle, with the plays called from the teams' playbooks and run by the scripts: teams
// of every era, several seeds, each match ending with a legal score and the same match for the
// same seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"
#include "tests/game/computer_match_fixture.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

constexpr uint32_t FRAME_CAP = 150000;  // pumps; a match that has not ended by then fails

class ComputerMatch : public gmtest::ComputerMatchFixture {
protected:
    MatchOutcome play(const MatchSettings& m, uint32_t seed) {
        MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(seed);
        harness.script_quit(FRAME_CAP);
        return harness.run(m.encode());
    }
    static std::vector<int32_t> codes(const MatchOutcome& out) {
        std::vector<int32_t> c;
        for (const auto& e : out.events) c.push_back(e.code);
        return c;
    }
    // Every score adds its points to one team, a try's points follow that team's touchdown, and
    // the last event gives the final score.
    static void expect_legal_scores(const MatchOutcome& out) {
        int32_t home = 0, away = 0;
        int32_t last_code = -1, last_team = -1;
        for (const auto& e : out.events) {
            const int32_t points[] = {2, 1, 2, 3, 6};
            if (e.code > SCORE_TOUCHDOWN) {
                EXPECT_EQ(e.event.home_score, home);
                EXPECT_EQ(e.event.away_score, away);
                continue;
            }
            const int32_t dh = e.event.home_score - home;
            const int32_t da = e.event.away_score - away;
            ASSERT_TRUE((dh == points[e.code] && da == 0) || (da == points[e.code] && dh == 0))
                << "event " << e.code << " " << e.event.home_score << "-" << e.event.away_score;
            const int32_t team = dh ? 0 : 1;
            if (e.code == SCORE_PAT || e.code == SCORE_TWO_POINT) {
                EXPECT_EQ(last_code, SCORE_TOUCHDOWN) << "a try follows a touchdown";
                EXPECT_EQ(last_team, team) << "of the same team";
            }
            last_code = e.code;
            last_team = team;
            home = e.event.home_score;
            away = e.event.away_score;
        }
        EXPECT_EQ(out.home_score, home);
        EXPECT_EQ(out.away_score, away);
    }
    static int32_t count(const MatchOutcome& out, int32_t code) {
        int32_t n = 0;
        for (const auto& e : out.events) n += e.code == code;
        return n;
    }
};

TEST_F(ComputerMatch, TeamsOfEveryEraPlayWholeMatchesTheSameWayForTheSameSeed) {
    const struct {
        int32_t era, home, away, game_type;
    } pairs[] = {
        {0, 0, 1, 0},   {0, 5, 7, 1},   {1, 8, 9, 1},   {1, 20, 14, 0}, {2, 21, 22, 1},
        {2, 46, 30, 0}, {3, 47, 48, 0}, {3, 60, 61, 1}, {3, 76, 52, 2},
    };
    for (const auto& p : pairs) {
        ASSERT_TRUE(gmtest::prepare_league(root(), 2, {p.home, p.away}));
        for (uint32_t seed : {11u, 4242u}) {
            SCOPED_TRACE(testing::Message()
                         << "era " << p.era << ", " << p.home << " v " << p.away << ", seed " << seed);
            MatchSettings m;
            m.era = p.era;
            m.home_team = p.home;
            m.away_team = p.away;
            m.game_type = p.game_type;
            const MatchOutcome out = play(m, seed);
            ASSERT_EQ(out.result, 1u);
            // A playoff game goes on period after period until somebody scores; one still tied
            // at the frame cap must be in overtime. Every other game ends by its clock.
            const bool playoff_still_tied = p.game_type == 2 && out.home_score == out.away_score;
            if (playoff_still_tied) {
                EXPECT_GT(Quarter, 5);
            } else {
                EXPECT_EQ(EndOfPeriod, 3) << "the game ended by its clock, not by the frame cap";
                EXPECT_LT(FrameCount, int32_t(FRAME_CAP) - 1);
            }
            ASSERT_FALSE(out.events.empty());
            EXPECT_EQ(out.events[0].code, SCORE_START_OF_GAME);
            expect_legal_scores(out);
            // Four quarters, and further periods only where a tie may go on.
            EXPECT_GE(Quarter, 4);
            EXPECT_GE(count(out, SCORE_END_OF_QUARTER), 3);
            const bool overtime_allowed = p.game_type == 2 || p.era == 3;
            if (!overtime_allowed) {
                EXPECT_EQ(Quarter, 4);
            }
            if (p.era == 3 && p.game_type != 2) {
                EXPECT_LE(Quarter, 5);
            }
            for (const auto& e : out.events) {
                if (e.code == SCORE_END_OF_QUARTER && e.event.quarter >= 4) {
                    EXPECT_EQ(e.event.home_score, e.event.away_score) << "only a tie goes on";
                }
            }
            // Both sides called their plays from their goals.
            EXPECT_NE(OffPlayCalled, 0u);
            EXPECT_NE(DefPlayCalled, 0u);
            if (seed == 11u) {
                const MatchOutcome again = play(m, seed);
                EXPECT_EQ(codes(again), codes(out));
                EXPECT_EQ(again.home_score, out.home_score);
                EXPECT_EQ(again.away_score, out.away_score);
                ASSERT_EQ(again.events.size(), out.events.size());
                for (size_t i = 0; i < out.events.size(); ++i) {
                    EXPECT_EQ(again.events[i].event.quarter, out.events[i].event.quarter) << i;
                    EXPECT_EQ(again.events[i].event.minutes, out.events[i].event.minutes) << i;
                    EXPECT_EQ(again.events[i].event.seconds, out.events[i].event.seconds) << i;
                }
            }
        }
    }
}

}  // namespace
