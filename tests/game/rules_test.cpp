// The rules of a down, its result, the clocks, the periods and the penalties, step by step on a
// match state set up by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"

namespace {

std::vector<std::pair<ScoreEvent, int32_t>>& sent() {
    static std::vector<std::pair<ScoreEvent, int32_t>> events;
    return events;
}

// Offence: the home team (objects 0-10) attacking +x; defence: the away team attacking -x.
class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        QuarterMinutes = 15;
        match_state_reset();
        for (InGameTeam& t : Teams) {
            std::memset(&t.this_game, 0, sizeof t.this_game);
            t.Off = t.Def = 0;
            t.player_count = 0;
        }
        Offence.Direction = 4;
        Defence.Direction = 0;
        Teams[0].Off = 1;
        Teams[1].Def = 1;
        SimMode = 1;
        HumanControllers = 0;
        Era = 3;
        GameType = 0;
        RawDT = DT = DT_SIMULATION;
        KickoffPending = 0;
        Reset = 0;
        GameUnderway = 1;
        TypeofPlay = 1;
        standin_set_source(nullptr);
        statdb_prefs.w[PREF_HOME_COACH + 1] = 1;
        statdb_prefs.w[PREF_AWAY_COACH + 1] = 1;
        sent().clear();
        hud_set_score_sink([](const ScoreEvent* e, int32_t code) { sent().push_back({*e, code}); });
    }
    void TearDown() override {
        hud_set_score_sink(nullptr);
        SimMode = 0;
    }
    static void carrier_at(int32_t object, int32_t x, int32_t y = 0) {
        PlayerWithBall = object;
        FieldObjects[object].PosX = x * FIXED_ONE;
        FieldObjects[object].PosY = y * FIXED_ONE;
    }
    static std::vector<int32_t> codes() {
        std::vector<int32_t> c;
        for (const auto& e : sent()) c.push_back(e.second);
        return c;
    }
};

// --- results of a play ------------------------------------------------------------------------------

TEST_F(Rules, DefenderTouchdownChangesPossessionBeforeThePoints) {
    Snap = 1;
    carrier_at(14, -510);  // an interception returned into the end zone that the away team attacks
    BallIntercepted = 14;
    PlayIsOver = 3;
    play_detect_end();
    EXPECT_EQ(Offence.Team, 1);
    EXPECT_EQ(Visitor_Score, 6);
    EXPECT_EQ(Home_Score, 0);
    EXPECT_EQ(TryPlay, 1);
    EXPECT_EQ(BallX, -480);  // the try, from the 2-yard line of the end the scorers attack
    EXPECT_EQ(Reset, 1);
    EXPECT_EQ(PlayIsOver, 0);
    ASSERT_EQ(codes(), std::vector<int32_t>{SCORE_TOUCHDOWN});
    EXPECT_EQ(sent()[0].first.away_score, 6);  // the event carries the new score
}

TEST_F(Rules, TryIsWorthTwoInTheModernEraElseOne) {
    const struct {
        int32_t era;
        int32_t points;
        int32_t event;
    } cases[] = {{3, 2, SCORE_TWO_POINT}, {2, 1, SCORE_PAT}, {1, 1, SCORE_PAT}, {0, 1, SCORE_PAT}};
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        TryPlay = 1;
        TypeofPlay = 1;
        Snap = 1;
        carrier_at(3, 505);
        PlayIsOver = 3;
        play_detect_end();
        EXPECT_EQ(Home_Score, c.points) << c.era;
        EXPECT_EQ(TryPlay, 0) << c.era;
        EXPECT_EQ(KickoffPending, 1) << c.era;
        EXPECT_EQ(BallX, -200) << c.era;  // the scorers kick off from their own 30
        EXPECT_EQ(codes(), std::vector<int32_t>{c.event}) << c.era;
    }
}

TEST_F(Rules, TryEndsOnAnyResultButGoodOrNoGoodOfItsKick) {
    const struct {
        int32_t type;
        int32_t code;
        int32_t home_points;
        int32_t offence_team;
    } cases[] = {
        {22, 5, 1, 0},   // good
        {22, 16, 0, 0},  // a blocked kick taken by the defence: the try is over, no swap
        {22, 17, 0, 0},  // the same behind a goal line
        {22, 14, 0, 0},  // out of bounds
        {22, 18, 0, 0},  // a loose ball out of the field
        {1, 3, 0, 0},    // a run stopped short
        {2, 1, 0, 0},    // an incomplete pass
    };
    for (const auto& c : cases) {
        SetUp();
        TryPlay = 1;
        TypeofPlay = c.type;
        Snap = 1;
        carrier_at(c.code == 16 || c.code == 17 ? 13 : 4, 470, c.code == 14 ? 310 : 0);
        if (c.code == 1 || c.code == 5) PlayerWithBall = BALL_OBJECT;
        PlayIsOver = c.code;
        play_detect_end();
        EXPECT_EQ(TryPlay, 0) << c.type << " " << c.code;
        EXPECT_EQ(KickoffPending, 1) << c.type << " " << c.code;
        EXPECT_EQ(Home_Score, c.home_points) << c.type << " " << c.code;
        EXPECT_EQ(Visitor_Score, 0) << c.type << " " << c.code;
        EXPECT_EQ(Offence.Team, c.offence_team) << c.type << " " << c.code;
        EXPECT_EQ(BallX, -200) << c.type << " " << c.code;
        EXPECT_EQ(Reset, 1) << c.type << " " << c.code;
    }
}

TEST_F(Rules, IncompletionBeyondTheGoalLineIsATouchbackInTheFirstEra) {
    for (int32_t era : {0, 1}) {
        SetUp();
        Era = era;
        Down = 2;
        Snap = 1;
        PlayerWithBall = BALL_OBJECT;
        FieldObjects[BALL_OBJECT].PosX = 520 * FIXED_ONE;
        BallX = 400;
        FirstDownMarkerX = 450;
        PlayIsOver = 1;
        play_detect_end();
        if (era == 0) {
            EXPECT_EQ(PlayIsOver, 11);  // dispatched again in the next frame
            EXPECT_EQ(Reset, 0);
            play_detect_end();
            EXPECT_EQ(Offence.Team, 1);
            EXPECT_EQ(BallX, 300);  // the away team's own 20, attacking -x
            EXPECT_EQ(FirstDownMarkerX, 200);
            EXPECT_EQ(Down, 1);
        } else {
            EXPECT_EQ(Offence.Team, 0);
            EXPECT_EQ(BallX, 400);
            EXPECT_EQ(Down, 3);
            EXPECT_EQ(ClockStopRequest, 1);
        }
        EXPECT_EQ(Reset, 1);
    }
}

TEST_F(Rules, MissedFieldGoalByEra) {
    const struct {
        int32_t era;
        int32_t ball_x;
        int32_t marker;
    } cases[] = {{3, 180, 80}, {2, 300, 200}, {1, 300, 200}, {0, 300, 200}};
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        TypeofPlay = 22;
        Snap = 1;
        BallX = 250;
        Down = 4;
        PlayerWithBall = BALL_OBJECT;
        PlayIsOver = 50;
        play_detect_end();
        if (c.era != 3) {
            EXPECT_EQ(PlayIsOver, 11) << c.era;
            play_detect_end();
        }
        EXPECT_EQ(Offence.Team, 1) << c.era;
        EXPECT_EQ(BallX, c.ball_x) << c.era;
        EXPECT_EQ(FirstDownMarkerX, c.marker) << c.era;
        EXPECT_EQ(Down, 1) << c.era;
        EXPECT_EQ(Home_Score + Visitor_Score, 0) << c.era;
    }
}

TEST_F(Rules, SafetyScoresTwoForTheDefenceAndSetsUpTheFreeKick) {
    Snap = 1;
    carrier_at(2, -505);  // tackled in his own end zone
    CarrierWasInField = 1;
    PlayIsOver = 3;
    play_detect_end();
    EXPECT_EQ(Visitor_Score, 2);
    EXPECT_EQ(Offence.Team, 0);  // the home team kicks from its own 20
    EXPECT_EQ(BallX, -300);
    EXPECT_EQ(PenaltyCode, 9);
    EXPECT_EQ(SafetyKickPending, 1);
    EXPECT_EQ(codes(), std::vector<int32_t>{SCORE_SAFETY});
    // The between-plays step sets up the free kick itself.
    play_between_plays();
    EXPECT_EQ(PlayCalled, 1);
    EXPECT_EQ(TypeofPlay, 21);
    EXPECT_EQ(FreeKickPlay, 1);
    EXPECT_EQ(SafetyKickPending, 0);
    EXPECT_EQ(SafetyKick, 0);
}

TEST_F(Rules, CarrierInAnEndZoneOrOutOfBounds) {
    const struct {
        int32_t object;
        int32_t x, y;
        int32_t was_in_field;
        int32_t code_in;
        int32_t code_out;
    } cases[] = {
        {3, 0, 0, 1, 0, 0},        // in the field of play
        {3, 505, 0, 1, 0, 4},      // in the end zone he attacks
        {3, -550, 0, 1, 0, 0},     // in his own end zone: nothing until he is tackled
        {3, -550, 0, 1, 3, 31},    // ... then a safety
        {14, 550, 0, 0, 3, 11},    // a defender who never left his end zone: a touchback
        {14, 550, 0, 1, 3, 31},    // ... who had been out in the field: a safety
        {3, -610, 0, 1, 0, 31},    // beyond his own end line
        {3, 200, 301, 1, 0, 14},   // out at a sideline
        {3, 520, -310, 1, 0, 4},   // out of the end zone he attacks after being in the field
        {3, 520, -310, 0, 0, 31},  // ... without
        {3, 500, 310, 1, 0, 4},    // out on the goal line he attacks
    };
    for (const auto& c : cases) {
        SetUp();
        Snap = 1;
        carrier_at(c.object, c.x, c.y);
        CarrierWasInField = c.was_in_field;
        PlayIsOver = c.code_in;
        int32_t wrong_end = 0;
        play_check_out_of_bounds(&wrong_end);
        if (PlayIsOver == 3 && wrong_end) {
            play_detect_end();  // classifies the tackle and applies it
            EXPECT_EQ(PlayIsOver, 0) << c.x;
            EXPECT_EQ(BallX, c.object == 14 ? 300 : -300) << c.x;
            EXPECT_EQ(Visitor_Score + Home_Score, c.code_out == 31 ? 2 : 0) << c.x;
            continue;
        }
        EXPECT_EQ(PlayIsOver, c.code_out) << c.object << " " << c.x << " " << c.y;
    }
}

TEST_F(Rules, KickoffOutOfBoundsAndKickoffTackles) {
    // Out of bounds: the receivers (the away team) get it where it left, no worse than their 35.
    const struct {
        int32_t out_x;
        int32_t ball_x;
    } cases[] = {{0, 0}, {300, 150}, {-100, -100}};
    for (const auto& c : cases) {
        SetUp();
        TypeofPlay = 21;
        KickoffPending = 1;
        Snap = 1;
        PlayerWithBall = BALL_OBJECT;
        KickOutX = c.out_x;
        PlayIsOver = 20;
        play_detect_end();
        EXPECT_EQ(Offence.Team, 1);
        EXPECT_EQ(BallX, c.ball_x) << c.out_x;
        EXPECT_EQ(FirstDownMarkerX, c.ball_x - 100) << c.out_x;
        EXPECT_EQ(KickoffPending, 0);
    }
    // With the receivers attacking +x, at x = 0 they keep 0; at -300 they get their 35.
    for (int32_t out_x : {0, -300}) {
        SetUp();
        KickOutX = out_x;
        rules_process_play_result(20);
        EXPECT_EQ(BallX, out_x == 0 ? 0 : -150);
    }
}

// --- the ball spot and the line to gain -------------------------------------------------------------

TEST_F(Rules, OutcomesMoveTheSpotAndTheLineToGain) {
    const struct {
        int32_t outcome;
        int32_t era;
        int32_t direction;
        int32_t ball_x, marker;  // before
        int32_t carrier_x, carrier_y;
        int32_t down;
        int32_t want_x, want_y, want_marker, want_down;
    } cases[] = {
        {50, 3, 4, 250, 350, 0, 0, 4, 180, 0, 80, 1},      // a missed field goal in era 3
        {50, 3, 0, -250, -350, 0, 0, 4, -180, 0, -80, 1},  // ... kicking towards -x
        {50, 3, 4, 350, 400, 0, 0, 4, 300, 0, 200, 1},     // from beyond the 20
        {50, 1, 4, 250, 350, 0, 0, 4, 250, 0, 150, 1},     // a failed kick outside era 3
        {2, 3, 4, 0, 100, 100, 0, 4, 100, 0, 200, 1},      // a first down on equality
        {2, 3, 4, 0, 100, 99, 0, 4, 99, 0, 100, 4},        // a unit short
        {2, 3, 0, 0, -100, -100, 0, 2, -100, 0, -200, 1},  // attacking -x
        {3, 3, 4, 0, 100, 40, 100, 2, 40, 35, 100, 2},     // y comes to the hash marks
        {3, 0, 4, 0, 100, 40, 200, 2, 40, 200, 100, 2},    // ... except in era 0
        {30, 1, 4, 0, 0, 40, -100, 1, 40, -55, 140, 1},    // a change of possession
        {11, 3, 0, 0, 0, 0, 0, 1, 300, 0, 200, 1},         // a touchback attacking -x
        {41, 3, 0, 0, 0, 0, 0, 1, -480, 0, -480, 1},       // the try
        {51, 3, 4, 100, 0, 0, 0, 1, -200, 0, -200, 1},     // the kickoff spot
        {10, 2, 4, 120, 150, 0, 0, 5, 120, 0, 220, 5},     // turnover on downs (after the swap)
    };
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        BallX = c.ball_x;
        FirstDownMarkerX = c.marker;
        Down = c.down;
        carrier_at(5, c.carrier_x, c.carrier_y);
        rules_process_play_result(c.outcome);
        EXPECT_EQ(BallX, c.want_x) << c.outcome << " era " << c.era;
        EXPECT_EQ(BallY, c.want_y) << c.outcome << " era " << c.era;
        EXPECT_EQ(FirstDownMarkerX, c.want_marker) << c.outcome << " era " << c.era;
        EXPECT_EQ(Down, c.want_down) << c.outcome << " era " << c.era;
        EXPECT_EQ(BallYrdLine, yard_line_of(c.want_x));
    }
}

TEST_F(Rules, FirstDownsAndConversionsAreCounted) {
    TeamStats& stats = Teams[0].this_game;
    TypeofPlay = 1;
    Snap = 1;
    Down = 3;
    FirstDownMarkerX = 100;
    carrier_at(4, 120);
    PlayIsOver = 3;
    play_detect_end();
    EXPECT_EQ(Down, 1);
    EXPECT_EQ(stats.w[19], 1);  // third-down attempt
    EXPECT_EQ(stats.w[20], 1);  // converted
    EXPECT_EQ(stats.w[17], 1);  // a first down by rushing
    EXPECT_EQ(stats.w[18], 0);  // not by penalty: the line-to-gain step finds nothing to do
    penalty_update();
    EXPECT_EQ(stats.w[18], 0);
}

// --- clocks --------------------------------------------------------------------------------------

TEST_F(Rules, SecondsWrapToExactlyFiftyNine) {
    Snap = 1;
    GameClock = {3 << 16, 100};
    rules_run_game_clock();
    EXPECT_EQ(GameClock.Minutes, 2 << 16);
    EXPECT_EQ(GameClock.Seconds, 59 << 16);
    ASSERT_EQ(codes(), std::vector<int32_t>{SCORE_MINUTE});
    // At 0:00 the clock stops and the period is due once the ball is dead.
    GameClock = {0, 100};
    rules_run_game_clock();
    EXPECT_EQ(GameClock.Minutes, 0);
    EXPECT_EQ(GameClock.Seconds, 0);
    EXPECT_EQ(ClockStopped, 1);
    EXPECT_EQ(EndOfPeriodPending, 0);  // the ball is live
    PlayIsOver = 3;
    rules_run_game_clock();
    EXPECT_EQ(EndOfPeriodPending, 1);
}

TEST_F(Rules, ClockRunningOutDuringAPlayEndsThePeriodWhenThePlayIsOver) {
    SimMode = 0;
    Snap = 1;
    FirstDownMarkerX = 100;
    GameClock = {0, 100};
    rules_run_game_clock();
    EXPECT_EQ(EndOfPeriodPending, 0);
    carrier_at(3, 40);
    PlayIsOver = 3;
    rules_run_game_clock();
    EXPECT_EQ(EndOfPeriodPending, 1);
    play_update_state();  // the tackle is handled first
    EXPECT_EQ(Quarter, 1);
    EXPECT_EQ(Down, 2);
    EXPECT_EQ(BallX, 40);
    play_update_state();
    EXPECT_EQ(Quarter, 2);
    EXPECT_EQ(EndOfPeriodPending, 0);

    // A touchdown on the last play is followed by its try before the period ends.
    SetUp();
    Snap = 1;
    GameClock = {0, 0};
    carrier_at(3, 505);
    PlayIsOver = 4;
    rules_run_game_clock();
    EXPECT_EQ(EndOfPeriodPending, 0);
}

TEST_F(Rules, TwoMinuteWarningOnceAHalfNeverInEraZeroOrOnATry) {
    const struct {
        int32_t era, quarter, try_play, given;
        int32_t warned;
    } cases[] = {
        {3, 2, 0, 0, 1}, {3, 4, 0, 0, 1}, {1, 2, 0, 0, 1}, {3, 1, 0, 0, 0},
        {3, 3, 0, 0, 0}, {0, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {3, 2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        Quarter = c.quarter;
        TryPlay = c.try_play;
        TwoMinuteWarningGiven = c.given;
        GameClock = {1 << 16, 50 << 16};  // 1:50, the first dead ball under two minutes
        rules_run_game_clock();
        const bool warned = GameClock.Minutes == (2 << 16) && GameClock.Seconds == 0;
        EXPECT_EQ(warned, c.warned != 0) << c.era << " q" << c.quarter;
        if (!c.warned) continue;
        EXPECT_EQ(TwoMinuteWarningGiven, 1);
        EXPECT_EQ(TimeoutCalled, 1);
        EXPECT_EQ(ClockStopRequest, 1);
        EXPECT_EQ(Reset, 1);
        // Once only: the clock runs on below two minutes.
        Reset = 0;
        rules_run_game_clock();
        EXPECT_LT(GameClock.Minutes, 2 << 16);
    }
    // Not while the ball is live.
    SetUp();
    Quarter = 2;
    Snap = 1;
    GameClock = {1 << 16, 50 << 16};
    rules_run_game_clock();
    EXPECT_EQ(TwoMinuteWarningGiven, 0);
}

TEST_F(Rules, DelayOfGameNotOnATrailingOffenceOutsideTheModernEra) {
    const struct {
        int32_t era, home, away;
        bool foul;
    } cases[] = {{2, 0, 7, false}, {0, 3, 7, false}, {2, 7, 7, true}, {2, 7, 0, true}, {3, 0, 7, true}};
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        Home_Score = c.home;
        Visitor_Score = c.away;
        PlayClockSec = 100;
        rules_run_play_clock();
        EXPECT_EQ(PenaltyCode == 1, c.foul) << c.era;
        EXPECT_EQ(PlayIsOver == -1, c.foul) << c.era;
        if (!c.foul) {
            EXPECT_LT(PlayClockSec, 0);  // it runs on below 0
        }
    }
    rules_reset_play_clock();
    EXPECT_EQ(PlayClockSec, (40 << 16) + 2 * RawDT);
}

TEST_F(Rules, KickoffClockWaitsForTheBallToBeTouched) {
    TypeofPlay = 21;
    Snap = 1;
    GameClock = {5 << 16, 30 << 16};
    rules_run_game_clock();
    EXPECT_EQ(GameClock.Seconds, 30 << 16);
    EXPECT_EQ(ClockStopped, 1);
    KickoffTouched = 1;
    rules_run_game_clock();
    EXPECT_EQ(GameClock.Seconds, (30 << 16) - RawDT);
    EXPECT_EQ(Teams[0].this_game.w[25], RawDT);  // time of possession
}

// --- periods ---------------------------------------------------------------------------------------

TEST_F(Rules, OvertimeByEraAndGameType) {
    const struct {
        int32_t era, game_type, quarter;
        int32_t allowed;
    } cases[] = {
        {0, 0, 4, 0}, {1, 1, 4, 0}, {2, 0, 4, 0}, {2, 2, 4, 1}, {2, 2, 7, 1}, {0, 2, 5, 1},
        {3, 0, 4, 1}, {3, 1, 4, 1}, {3, 1, 5, 0}, {3, 2, 5, 1}, {3, 2, 9, 1},
    };
    for (const auto& c : cases) {
        Era = c.era;
        GameType = c.game_type;
        Quarter = c.quarter;
        EXPECT_EQ(rules_overtime_allowed(), c.allowed) << c.era << " " << c.game_type << " q" << c.quarter;
    }
}

TEST_F(Rules, HalfTimeGivesTheSecondHalfKickoffToTheOtherTeam) {
    for (int32_t first_kicker : {0, 1}) {
        SetUp();
        FirstKickingTeam = first_kicker;
        Quarter = 2;
        Teams[0].TimeOuts = 1;
        rules_end_quarter();
        EXPECT_EQ(Quarter, 3);
        EXPECT_EQ(EndOfPeriod, 2);
        EXPECT_EQ(KickoffPending, 1);
        EXPECT_EQ(Offence.Team, 1 - first_kicker) << first_kicker;
        EXPECT_EQ(Teams[0].TimeOuts, 3);
        EXPECT_EQ(GameClock.Minutes, 15 << 16);
        EXPECT_EQ(GameClock.Seconds, 1);
        EXPECT_EQ(Offence.Direction + Defence.Direction, 4);
        EXPECT_EQ(codes(), std::vector<int32_t>{SCORE_END_OF_QUARTER});
    }
}

TEST_F(Rules, EndOfTheFourthQuarter) {
    const struct {
        int32_t era, game_type, home, away;
        bool overtime;
    } cases[] = {{2, 1, 7, 7, false}, {2, 1, 7, 3, false}, {3, 1, 7, 7, true}, {1, 2, 0, 0, true}};
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        GameType = c.game_type;
        Home_Score = c.home;
        Visitor_Score = c.away;
        Quarter = 4;
        rules_end_quarter();
        if (c.overtime) {
            EXPECT_EQ(Quarter, 5);
            EXPECT_EQ(SuddenDeath, 1);
            EXPECT_EQ(CoinTossPending, 1);
            EXPECT_EQ(KickoffPending, 1);
            EXPECT_EQ(MatchQuit, 0);
        } else {
            EXPECT_EQ(Quarter, 4);
            EXPECT_EQ(EndOfPeriod, 3);
            EXPECT_EQ(MatchQuit, 1);
        }
    }
}

TEST_F(Rules, EveryPeriodEndLetsThePlayersBackInAndStartsTheLineupAfresh) {
    const struct {
        int32_t quarter, home, away;
        bool ends_turned;  // the ends change with the ball kept where it lies
    } cases[] = {{1, 0, 0, true}, {2, 0, 0, false}, {3, 0, 0, true}, {4, 7, 7, false}, {4, 7, 3, false}};
    for (const auto& c : cases) {
        SetUp();
        Era = 3;
        GameType = 2;
        Quarter = c.quarter;
        Home_Score = c.home;
        Visitor_Score = c.away;
        BallX = 120;
        FirstDownMarkerX = 220;
        Teams[0].player_count = 1;
        Teams[0].players[0].PlayedThisPeriod = Teams[0].players[0].LeftThisPeriod = 1;
        PeriodStartLineup = 0;
        rules_end_quarter();
        EXPECT_EQ(PeriodStartLineup, 1) << c.quarter;
        EXPECT_EQ(Teams[0].players[0].PlayedThisPeriod, 0) << c.quarter;
        EXPECT_EQ(Teams[0].players[0].LeftThisPeriod, 0) << c.quarter;
        if (c.ends_turned) {
            EXPECT_EQ(BallX, -120) << c.quarter;
            EXPECT_EQ(FirstDownMarkerX, -220) << c.quarter;
            EXPECT_EQ(Offence.Direction, 0) << c.quarter;
        }
    }
}

TEST_F(Rules, BetweenPlaysClearsThePlayersFlagsAndArmsTheInjuryNotice) {
    SpeedBoost = PasserScramble = PasserCrossedLine = KeepReceiverLabels = 1;
    InjuryNoticeArmed = 0;
    Reset = 1;
    play_between_plays();
    EXPECT_EQ(SpeedBoost, 0);
    EXPECT_EQ(PasserScramble, 0);
    EXPECT_EQ(PasserCrossedLine, 0);
    EXPECT_EQ(KeepReceiverLabels, 0);
    EXPECT_EQ(InjuryNoticeArmed, 1);
}

TEST_F(Rules, TurnoverOnDownsUnlessTheClockHasRunOut) {
    const struct {
        GameClockValue clock;
        bool turnover;
    } cases[] = {
        {{3 << 16, 20 << 16}, true},
        {{3 << 16, 0}, true},  // a whole minute left on the clock
        {{0, 1}, true},
        {{0, 0}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        GameClock = c.clock;
        Down = 5;
        BallX = 120;
        Reset = 1;
        play_between_plays();
        EXPECT_EQ(Offence.Team == 1, c.turnover);
        EXPECT_EQ(Down, c.turnover ? 1 : 5);
        if (c.turnover) {
            EXPECT_EQ(FirstDownMarkerX, 20);
        }
        EXPECT_EQ(Reset, 0);
    }
}

TEST_F(Rules, StuckPlayIsResetAfterAMinuteButNeverOnAKickoff) {
    for (int32_t type : {1, 21}) {
        SetUp();
        TypeofPlay = type;
        Snap = 1;
        PlayCalled = Set = 1;
        PenaltyCode = 3;
        StuckTimer = (60 << 16) - 1;
        engine_game_tick();
        if (type == 1) {
            EXPECT_EQ(PenaltyCode, 0);
            EXPECT_EQ(Snap, 0);  // the down was reset and the between-plays step ran
            EXPECT_EQ(StuckTimer, 0);
            EXPECT_EQ(Down, 1);
        } else {
            EXPECT_EQ(Snap, 1);
        }
    }
}

// --- fouls and penalties -------------------------------------------------------------------------

TEST_F(Rules, OffsideAndFalseStartAtTheSnap) {
    BallX = 100;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        FieldObjects[s].PosX = (90 - s) * FIXED_ONE;
        FieldObjects[11 + s].PosX = (110 + s) * FIXED_ONE;
    }
    rules_check_offsides();
    EXPECT_EQ(PenaltyCode, 0);
    FieldObjects[15].PosX = 101 * FIXED_ONE;
    FieldObjects[15].VelX = -2 * FIXED_ONE;  // one more step takes him over
    rules_check_offsides();
    EXPECT_EQ(PenaltyCode, 2);
    FieldObjects[4].PosX = 101 * FIXED_ONE;
    rules_check_offsides();
    EXPECT_EQ(PenaltyCode, 3);  // the offence is tested last
    PenaltyCode = 0;
    statdb_prefs.w[PREF_AWAY_COACH + 1] = 0;
    rules_check_offsides();
    EXPECT_EQ(PenaltyCode, 0);
}

TEST_F(Rules, PenaltyMovesWithHalfTheDistance) {
    const struct {
        int32_t direction, against_offence, before, after;
    } cases[] = {
        {4, 1, -460, -480}, {4, 1, -380, -430}, {4, 0, 455, 478}, {4, 0, 420, 470},
        {0, 1, 460, 480},   {0, 0, -455, -478}, {4, 1, 0, -50},   {4, 0, 449, 499},
    };
    for (const auto& c : cases) {
        Offence.Direction = c.direction;
        BallX = c.before;
        penalty_move_ball(c.against_offence, 5);
        EXPECT_EQ(BallX, c.after) << c.direction << " " << c.before;
    }
}

TEST_F(Rules, PenaltiesAreEnforcedAtOnceInSimulation) {
    const struct {
        int32_t code;
        int32_t ball_x;
    } cases[] = {{1, 150}, {2, 250}, {3, 150}, {5, 150}};
    for (const auto& c : cases) {
        SetUp();
        BallX = 200;
        FirstDownMarkerX = 300;
        Snap = c.code != 1;
        PlayCalled = Set = 1;
        PenaltyCode = c.code;
        penalty_update();
        EXPECT_EQ(PenaltyCode, 0) << c.code;
        EXPECT_EQ(PenaltyShown, 0) << c.code;
        EXPECT_EQ(BallX, c.ball_x) << c.code;
        EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, c.ball_x * FIXED_ONE) << c.code;
        EXPECT_EQ(PlayIsOver, 0) << c.code;
        EXPECT_EQ(PlayClockSec, (40 << 16) + 2 * RawDT) << c.code;
        // A foul at the snap ends the down: it is played again from the new spot.
        EXPECT_EQ(Reset, c.code != 1) << c.code;
        // Both sides gather again: the next play is called anew.
        EXPECT_EQ(PlayCalled, 0) << c.code;
        EXPECT_EQ(Offence.Chase[0].Action, 316) << c.code;
    }
}

TEST_F(Rules, PenaltyNoticeHoldsForTwoAndAHalfSecondsInADrawnMatch) {
    SimMode = 0;
    DT = DT_SIMULATION;
    BallX = 200;
    FirstDownMarkerX = 300;
    PenaltyCode = 2;
    for (int32_t tick = 1; tick < 40; ++tick) {
        penalty_update();
        ASSERT_EQ(BallX, 200) << tick;
        ASSERT_EQ(PenaltyShown, 2);
        ASSERT_EQ(PlayIsOver, -1);
    }
    penalty_update();  // 40 ticks of 1/16 s
    EXPECT_EQ(BallX, 250);
    EXPECT_EQ(PenaltyShown, 0);
    EXPECT_EQ(PenaltyCode, 0);
    EXPECT_EQ(PlayIsOver, 0);
}

TEST_F(Rules, PassInterferenceIsASpotFoulWithAnAutomaticFirstDown) {
    const struct {
        int32_t spot, down;
        int32_t ball_x, marker;
        int32_t third, fourth;
    } cases[] = {{520, 3, 490, 590, 1, 0}, {-530, 4, -490, -390, 0, 1}, {300, 2, 300, 400, 0, 0}};
    for (const auto& c : cases) {
        SetUp();
        PenaltySpotX = c.spot;
        Down = c.down;
        PenaltyCode = 7;
        PlayIsOver = -1;
        penalty_update();
        const TeamStats& stats = Teams[0].this_game;
        EXPECT_EQ(BallX, c.ball_x) << c.spot;
        EXPECT_EQ(FirstDownMarkerX, c.marker) << c.spot;
        EXPECT_EQ(Down, 1);
        EXPECT_EQ(stats.w[20], c.third);
        EXPECT_EQ(stats.w[22], c.fourth);
        EXPECT_EQ(stats.w[18], 1);  // a first down by penalty
    }
}

TEST_F(Rules, PenaltiesOffEnforceNothingAndCountNoFirstDown) {
    statdb_prefs.w[PREF_HOME_COACH + 1] = 0;
    BallX = 200;
    FirstDownMarkerX = 150;  // reached by the spot
    Down = 3;
    PenaltyCode = 2;
    penalty_update();
    EXPECT_EQ(PenaltyCode, 0);
    EXPECT_EQ(BallX, 200);
    EXPECT_EQ(Down, 3);
    EXPECT_EQ(Teams[0].this_game.w[18], 0);
    // With penalties on, the spot past the line to gain is a first down by penalty...
    statdb_prefs.w[PREF_HOME_COACH + 1] = 1;
    penalty_update();
    EXPECT_EQ(Down, 1);
    EXPECT_EQ(FirstDownMarkerX, 300);
    EXPECT_EQ(Teams[0].this_game.w[18], 1);
    EXPECT_EQ(Teams[0].this_game.w[20], 1);
    // ... but a kickoff or a try has no line to gain.
    for (int32_t* flag : {&KickoffPending, &TryPlay}) {
        *flag = 1;
        FirstDownMarkerX = BallX;
        penalty_update();
        EXPECT_EQ(FirstDownMarkerX, BallX);
        *flag = 0;
    }
    EXPECT_EQ(Teams[0].this_game.w[18], 1);
}

TEST_F(Rules, FieldGoalKickResult) {
    const struct {
        int32_t era, x, y, z, vz;
        int32_t code;
    } cases[] = {
        {3, 610, 0, 50, 0, 5},  {3, 610, 40, 50, 0, 50},       {3, 590, 0, 50, 0, 0},   {1, 510, 0, 50, 0, 5},
        {3, 300, 0, 30, 0, 50}, {3, 300, 0, 30, FIXED_ONE, 0}, {2, 510, -33, 40, 0, 5},
    };
    for (const auto& c : cases) {
        SetUp();
        Era = c.era;
        TypeofPlay = 22;
        FieldObject& b = FieldObjects[BALL_OBJECT];
        b.PosX = c.x * FIXED_ONE;
        b.PosY = c.y * FIXED_ONE;
        b.PosZ = c.z * FIXED_ONE;
        b.VelZ = c.vz;
        rules_check_kick_result();
        EXPECT_EQ(PlayIsOver, c.code) << c.era << " " << c.x << " " << c.y << " " << c.z;
    }
    // In era 0 a miss is a live ball.
    SetUp();
    Era = 0;
    TypeofPlay = 22;
    FieldObjects[BALL_OBJECT].PosZ = 10 * FIXED_ONE;
    rules_check_kick_result();
    EXPECT_EQ(PlayIsOver, 0);
    EXPECT_EQ(TypeofPlay, 20);
    EXPECT_EQ(KickLoose, 1);
}

TEST_F(Rules, IllegalForwardPassAndWind) {
    Era = 0;
    BallX = 100;
    carrier_at(0, 60);  // four yards behind the line
    rules_check_illegal_pass();
    EXPECT_EQ(PenaltyCode, 5);
    PenaltyCode = 0;
    carrier_at(0, 50);  // five yards behind
    rules_check_illegal_pass();
    EXPECT_EQ(PenaltyCode, 0);
    Era = 1;
    carrier_at(0, 90);
    rules_check_illegal_pass();
    EXPECT_EQ(PenaltyCode, 0);

    WindDir = 5;
    WindSpeed = 3;
    rules_set_wind();
    EXPECT_EQ(WindX, 30);
    EXPECT_EQ(WindY, 30);
    WindDir = 2;
    rules_set_wind();
    EXPECT_EQ(WindX, 0);
    EXPECT_EQ(WindY, -30);
}

}  // namespace
