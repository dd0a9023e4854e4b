// Whole simulated matches whose downs end with results injected into the stand-in for the plays:
// the quarters, half time, overtime and the end of the game by era and game type, and the score
// events in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

constexpr int32_t SHORT_DOWN = 24;  // ticks, 1.5 s

int32_t g_scrimmage_downs = 0;
int32_t g_tries = 0;               // tries called by the scripted drive
int32_t g_score_from_quarter = 5;  // the first quarter in which the overtime scorer scores

// A drive that gains 35 units a down and scores on the sixth: touchdown, then a kicked try in
// eras 1 and 2 and a run for two in era 3; every third drive ends in a field goal instead, and
// every fifth touchdown is followed by a failed try.
void scripted_drive(StandInResult* r) {
    standin_default_result(r);
    r->ticks = SHORT_DOWN;
    if (KickoffPending || FreeKickPlay) return;
    if (TryPlay) {
        const bool fail = ++g_tries % 5 == 0;
        if (Era == 3) {
            *r = {1, 3, 2, 0, fail ? 10 : 30, 1, 0, SHORT_DOWN, 0};  // a run from the 2-yard line
        } else {
            r->code = fail ? 50 : 5;
        }
        return;
    }
    const int32_t n = ++g_scrimmage_downs;
    if (n % 6 != 0) {
        *r = {1, 3, 1, 0, 35, 1, 0, SHORT_DOWN, 0};
    } else if (n % 18 == 0) {
        *r = {22, 5, -1, 0, 0, 1, 0, SHORT_DOWN, 0};  // a field goal
    } else {
        *r = {1, 3, 1, 0, 505, 0, 0, SHORT_DOWN, 0};  // the runner into the end zone he attacks
    }
}

// Drives of 35 units a down in which every fourth down is called back: an offside of the
// defence, then a false start of the offence.
int32_t g_fouls = 0;
void fouled_downs(StandInResult* r) {
    standin_default_result(r);
    r->ticks = SHORT_DOWN;
    if (KickoffPending || FreeKickPlay || TryPlay) return;
    *r = {1, 3, 1, 0, 35, 1, 0, SHORT_DOWN, 0};
    if (++g_scrimmage_downs % 4 == 0) r->foul = ++g_fouls % 2 ? 2 : 3;
}

std::string& debug_text() {
    static std::string text;
    return text;
}

// Runs that gain nothing, until the overtime period given: then a touchdown on the first down.
void overtime_scorer(StandInResult* r) {
    standin_default_result(r);
    r->ticks = SHORT_DOWN;
    if (KickoffPending || FreeKickPlay || TryPlay) return;
    if (Quarter >= g_score_from_quarter) *r = {1, 3, 1, 0, 505, 0, 0, SHORT_DOWN, 0};
}

// Gains drawn from the game's own random numbers; a punt on fourth down.
void random_downs(StandInResult* r) {
    standin_default_result(r);
    r->ticks = 16 + random_int(64);
    if (KickoffPending || FreeKickPlay || TryPlay) return;
    if (Down == 4) {
        // The returner, down 40 yards away, or at the 5-yard line of his own end zone.
        const int32_t s = Offence.Direction == 4 ? 1 : -1;
        *r = {20, 3, 0, 1, std::min(BallX * s + 400, 450), 0, 0, r->ticks, 0};
        return;
    }
    const int32_t type = random_int(2) + 1;
    // Every overtime period starts with a kickoff: there the gains are longer, so that a playoff
    // is decided within a few periods.
    const int32_t gain = Quarter >= 5 ? random_int(300) - 15 : random_int(90) - 15;
    *r = {type, 3, 1, 0, gain, 1, random_int(200) - 100, r->ticks, 0};
}

// Plays that never end: only the stuck-play guard and the clock end them.
void endless_downs(StandInResult* r) {
    standin_default_result(r);
    if (KickoffPending || FreeKickPlay || TryPlay) return;
    r->ticks = 5000;
}

class SimMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        menu_in_match = 0;
        gmtest::start_like_the_program();
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        g_scrimmage_downs = 0;
        g_tries = 0;
        g_score_from_quarter = 5;
    }
    void TearDown() override {
        standin_set_source(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    MatchOutcome play(const MatchSettings& m, StandInSource source, uint32_t seed = 12345) {
        standin_set_source(source);
        g_scrimmage_downs = 0;
        g_tries = 0;
        MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(seed);
        harness.script_quit(400000);  // a safety net: a match that never ends fails below
        return harness.run(m.encode());
    }
    static std::vector<int32_t> codes(const MatchOutcome& out) {
        std::vector<int32_t> c;
        for (const auto& e : out.events) c.push_back(e.code);
        return c;
    }
    static int32_t count(const MatchOutcome& out, int32_t code) {
        int32_t n = 0;
        for (const auto& e : out.events) n += e.code == code;
        return n;
    }
    // Every score event adds its points to one side, and the last one gives the final score.
    static void expect_scores_in_order(const MatchOutcome& out) {
        int32_t home = 0, away = 0;
        for (const auto& e : out.events) {
            const int32_t points[] = {2, 1, 2, 3, 6};
            if (e.code > SCORE_TOUCHDOWN) {
                EXPECT_EQ(e.event.home_score, home);
                EXPECT_EQ(e.event.away_score, away);
                continue;
            }
            const int32_t dh = e.event.home_score - home;
            const int32_t da = e.event.away_score - away;
            EXPECT_TRUE((dh == points[e.code] && da == 0) || (da == points[e.code] && dh == 0))
                << "event " << e.code << " " << e.event.home_score << "-" << e.event.away_score;
            home = e.event.home_score;
            away = e.event.away_score;
        }
        EXPECT_EQ(out.home_score, home);
        EXPECT_EQ(out.away_score, away);
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

TEST_F(SimMatch, InjectedDrivesScoreInOrderTheSameWayEveryRun) {
    for (int32_t era : {1, 3}) {
        MatchSettings m;
        m.era = era;
        m.game_type = 1;
        const MatchOutcome first = play(m, scripted_drive);
        const MatchOutcome second = play(m, scripted_drive);
        ASSERT_EQ(first.result, 1u);
        EXPECT_EQ(first.counted, 1u);
        EXPECT_EQ(EndOfPeriod, 3);
        ASSERT_FALSE(first.events.empty());
        EXPECT_EQ(first.events[0].code, SCORE_START_OF_GAME);
        expect_scores_in_order(first);
        EXPECT_GT(count(first, SCORE_TOUCHDOWN), 2) << era;
        EXPECT_GT(count(first, SCORE_FIELD_GOAL), 0) << era;
        EXPECT_GT(count(first, era == 3 ? SCORE_TWO_POINT : SCORE_PAT), 0) << era;
        EXPECT_EQ(count(first, era == 3 ? SCORE_PAT : SCORE_TWO_POINT), 0) << era;
        // Each touchdown is followed by its try: every fifth fails and no event follows it, the
        // others score at once.
        int32_t touchdowns = 0;
        for (size_t i = 0; i + 1 < first.events.size(); ++i) {
            if (first.events[i].code != SCORE_TOUCHDOWN) continue;
            const int32_t next = first.events[i + 1].code;
            if (++touchdowns % 5 == 0) {
                EXPECT_NE(next, era == 3 ? SCORE_TWO_POINT : SCORE_PAT) << i;
            } else {
                EXPECT_EQ(next, era == 3 ? SCORE_TWO_POINT : SCORE_PAT) << i;
            }
        }
        EXPECT_EQ(codes(first), codes(second));
        EXPECT_EQ(first.home_score, second.home_score);
        EXPECT_EQ(first.away_score, second.away_score);
        // Only a tied game goes on after the fourth quarter.
        for (const auto& e : first.events) {
            if (e.code == SCORE_END_OF_QUARTER && e.event.quarter >= 4) {
                EXPECT_EQ(e.event.home_score, e.event.away_score);
            }
        }
    }
}

TEST_F(SimMatch, PeriodsAndOvertimeByEraAndGameType) {
    const struct {
        int32_t era, game_type;
        int32_t score_from;  // the period in which the first score comes; 0 never
        int32_t last_quarter;
        int32_t quarter_ends;  // end-of-quarter events
    } cases[] = {
        {2, 0, 0, 4, 3},                   // a tied game in era 2 ends tied
        {0, 1, 0, 4, 3}, {3, 1, 0, 5, 4},  // era 3: one overtime period, then a tie
        {3, 0, 0, 5, 4}, {1, 2, 5, 5, 4},  // a playoff: overtime until a score ends it
        {3, 2, 6, 6, 5}, {2, 2, 7, 7, 6},
    };
    for (const auto& c : cases) {
        MatchSettings m;
        m.era = c.era;
        m.game_type = c.game_type;
        g_score_from_quarter = c.score_from ? c.score_from : 99;
        const MatchOutcome out = play(m, overtime_scorer);
        ASSERT_EQ(out.result, 1u);
        EXPECT_EQ(EndOfPeriod, 3) << c.era << " " << c.game_type;
        EXPECT_EQ(Quarter, c.last_quarter) << c.era << " " << c.game_type;
        EXPECT_EQ(count(out, SCORE_END_OF_QUARTER), c.quarter_ends) << c.era << " " << c.game_type;
        expect_scores_in_order(out);
        if (c.score_from) {
            // The sudden-death touchdown ends the game before its try.
            EXPECT_EQ(out.events.back().code, SCORE_TOUCHDOWN);
            EXPECT_EQ(out.home_score + out.away_score, 6);
            EXPECT_EQ(out.events.back().event.quarter, c.score_from);
        } else {
            EXPECT_EQ(out.home_score + out.away_score, 0);
        }
        // Quarters come in order, each reported at 0:00.
        int32_t quarter = 1;
        for (const auto& e : out.events) {
            EXPECT_GE(e.event.quarter, quarter);
            quarter = e.event.quarter;
            if (e.code == SCORE_END_OF_QUARTER) {
                EXPECT_EQ(e.event.minutes, 0);
                EXPECT_EQ(e.event.seconds, 0);
            }
        }
    }
}

TEST_F(SimMatch, EveryEraAndGameTypeEndsAndTheSameSeedGivesTheSameMatch) {
    for (int32_t era = 0; era < 4; ++era) {
        for (int32_t game_type = 0; game_type < 3; ++game_type) {
            MatchSettings m;
            m.era = era;
            m.game_type = game_type;
            const MatchOutcome out = play(m, random_downs, 1000 + uint32_t(era * 3 + game_type));
            ASSERT_EQ(out.result, 1u);
            EXPECT_EQ(EndOfPeriod, 3) << era << " " << game_type;
            EXPECT_GE(Quarter, 4);
            expect_scores_in_order(out);
            if (game_type == 2) {
                EXPECT_NE(out.home_score, out.away_score);
            }
            if (era == 0 && game_type == 1) {
                const MatchOutcome again = play(m, random_downs, 1000 + uint32_t(era * 3 + game_type));
                EXPECT_EQ(codes(again), codes(out));
                EXPECT_EQ(again.home_score, out.home_score);
            }
        }
    }
}

TEST_F(SimMatch, PlaysThatNeverEndStillEndTheMatch) {
    for (int32_t era : {0, 3}) {
        MatchSettings m;
        m.era = era;
        const MatchOutcome out = play(m, endless_downs);
        ASSERT_EQ(out.result, 1u);
        EXPECT_EQ(EndOfPeriod, 3);
        EXPECT_EQ(out.home_score + out.away_score, 0);
        EXPECT_EQ(Quarter, era == 3 ? 5 : 4);
    }
}

TEST_F(SimMatch, FoulsAtTheSnapAreEnforcedAndTheDownPlayedAgain) {
    debug_text().clear();
    winmain_set_debug_sink([](const char* text) { debug_text() += text; });
    MatchSettings m;
    m.era = 2;
    g_fouls = 0;
    const MatchOutcome out = play(m, fouled_downs);
    winmain_set_debug_sink(nullptr);
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(EndOfPeriod, 3);
    expect_scores_in_order(out);
    EXPECT_GT(g_fouls, 10);
    size_t offsides = 0, false_starts = 0;
    for (size_t at = 0; (at = debug_text().find("Offsides!\n", at)) != std::string::npos; ++at) ++offsides;
    for (size_t at = 0; (at = debug_text().find("False start!\n", at)) != std::string::npos; ++at) ++false_starts;
    // Each foul is enforced at once: one line each.
    EXPECT_EQ(int32_t(offsides + false_starts), g_fouls);
    EXPECT_GT(false_starts, 0u);
    EXPECT_GE(Teams[0].this_game.w[18] + Teams[1].this_game.w[18], 1);  // a first down by penalty
}

TEST_F(SimMatch, MatchQuitStopsTheMatchAtOnce) {
    MatchSettings m;
    standin_set_source(scripted_drive);
    MatchHarness harness(dir_.path(), root());
    harness.script_quit(1000);
    const MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(FrameCount, 999);
    EXPECT_NE(EndOfPeriod, 3);
    expect_scores_in_order(out);
}

}  // namespace
