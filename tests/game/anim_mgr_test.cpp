// The animation manager: requests turned into sequences, the frame timer at both frame rates,
// looping and holding sequences, the events fired at their frames once each, light and heavy
// players, the drop kicker's run-up.
#include <gtest/gtest.h>

#include <vector>

#include "Game/engine.h"

namespace {

class Animation : public ::testing::Test {
protected:
    void TearDown() override { match_state_reset(); }
    void SetUp() override {
        match_state_reset();
        anim_mgr_reset();
        Reset = 0;
        Era = 3;
        set_rate(16);  // a simulated match: 1/16 s a tick
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObjects[i].Mass = (200 / 32) << 16;
            PlayerState[i] = 0;
        }
        PlayerState[BALL_OBJECT] = 0;
    }
    static void set_rate(int32_t fps) {
        DT = FIXED_ONE / fps;
        DT60 = DT * 60;
    }
    // Runs the manager until the object's frame position changes; the ticks it took.
    static int32_t ticks_to_next_frame(int32_t o) {
        const int32_t before = AnimFrameCounter[o];
        for (int32_t t = 1; t < 100; ++t) {
            anim_mgr_update();
            if (AnimFrameCounter[o] != before) return t;
        }
        return -1;
    }
};

TEST_F(Animation, AFixedFrameOfTimeOneShowsEightTicksAndOneMore) {
    struct Case {
        int32_t fps;
        int32_t ticks;
    };
    for (const Case& c : {Case{60, 9}, Case{30, 5}}) {
        anim_mgr_reset();
        set_rate(c.fps);
        AnimCurrent[3] = 0;
        // The three-point stance: five frames, frame time 1, fixed.
        PlayerState[3] = 41;
        anim_mgr_update();
        EXPECT_EQ(AnimNumber[3], 35);
        EXPECT_EQ(AnimFrameCounter[3], 1);              // the restart's tick shows position 1
        EXPECT_EQ(ticks_to_next_frame(3), 1) << c.fps;  // the restart leaves the timer at 0
        EXPECT_EQ(ticks_to_next_frame(3), c.ticks) << c.fps;
        EXPECT_EQ(ticks_to_next_frame(3), c.ticks) << c.fps;
    }
    // A frame time of 0 advances every tick at any rate.
    set_rate(30);
    PlayerState[BALL_OBJECT] = 54;
    anim_mgr_update();
    EXPECT_EQ(ticks_to_next_frame(BALL_OBJECT), 1);
}

TEST_F(Animation, LoopingSequencesWrapAndEndingOnesHoldTheirLastFrame) {
    // The ball in flight: six frames ending in a loop marker.
    PlayerState[BALL_OBJECT] = 54;
    std::vector<int32_t> seen;
    for (int32_t t = 0; t < 9; ++t) {
        anim_mgr_update();
        seen.push_back(AnimFrameCounter[BALL_OBJECT]);
        EXPECT_EQ(AnimDone[BALL_OBJECT], 0);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1, 2, 3}));
    // The huddle: three frames ending in a hold marker.
    PlayerState[6] = 42;
    for (int32_t t = 0; t < 200; ++t) anim_mgr_update();
    EXPECT_EQ(AnimDone[6], 1);
    EXPECT_EQ(AnimFrameCounter[6], 2);
    EXPECT_EQ(Moveable[6], 0);
    EXPECT_EQ(AnimCurrent[6], 42);
}

TEST_F(Animation, ARepeatedRequestDoesNotRestartItsSequence) {
    PlayerState[2] = 42;
    anim_mgr_update();
    for (int32_t t = 0; t < 20; ++t) anim_mgr_update();
    const int32_t counter = AnimFrameCounter[2];
    EXPECT_GT(counter, 1);
    PlayerState[2] = 42;
    anim_mgr_update();
    EXPECT_GE(AnimFrameCounter[2], counter);
    EXPECT_EQ(AnimRestart[2], 0);
}

TEST_F(Animation, WeightsUpTo255PoundsAreLight) {
    struct Case {
        int32_t weight;
        int32_t run_sequence;
    };
    for (const Case& c : {Case{255, 24}, Case{256, 33}, Case{150, 24}, Case{320, 33}}) {
        FieldObjects[8].Mass = (c.weight / 32) << 16;
        AnimCurrent[8] = 0;
        PlayerState[8] = 4;
        anim_mgr_update();
        EXPECT_EQ(AnimNumber[8], c.run_sequence) << c.weight;
        EXPECT_EQ(AnimCurrent[8], 4);
    }
    // A carrier asked to run runs with the ball, in the same tick.
    PlayerWithBall = 8;
    AnimCurrent[8] = 0;
    PlayerState[8] = 4;
    anim_mgr_update();
    EXPECT_EQ(AnimCurrent[8], 5);
    EXPECT_EQ(AnimNumber[8], 25);
}

// Runs the manager for the given ticks, counting the ticks in which the flag is found set (it is
// cleared after each look).
int32_t count_sets(int32_t& flag, int32_t ticks) {
    int32_t sets = 0;
    for (int32_t t = 0; t < ticks; ++t) {
        flag = 0;
        anim_mgr_update();
        if (flag) ++sets;
    }
    return sets;
}

TEST_F(Animation, EachGameEventFiresOnceAtItsFrame) {
    set_rate(60);  // frames held for several ticks
    // The snapper: at the end of his sequence the snap is done.
    PlayerState[1] = 44;
    EXPECT_EQ(count_sets(SnapDone, 120), 1);
    EXPECT_EQ(AnimCurrent[1], 1);  // he stands up once done

    // The place kicker: the kick at frame 5 (held nine ticks) moves his script on, and so does
    // the end of his sequence.
    PlayerState[0] = 51;
    ChasePointNum[0] = 2;
    EXPECT_EQ(count_sets(GameUnderway, 300), 1);
    EXPECT_EQ(ChasePointNum[0], 4);

    // The passer: the ball leaves at frame 4.
    anim_mgr_reset();
    PlayerState[0] = 21;
    EXPECT_EQ(count_sets(PassInFlight, 100), 1);
    EXPECT_EQ(AnimCurrent[0], 1);

    // The hand-off: at frame 1 and again at the end, nothing in between or after.
    PlayerState[2] = 45;
    std::vector<int32_t> ticks;
    for (int32_t t = 0; t < 60; ++t) {
        HandoffDone = 0;
        anim_mgr_update();
        if (HandoffDone) ticks.push_back(t);
    }
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_LT(ticks[0], ticks[1]);

    // The passer taking the snap: ready at the end, or at frame 5 on a RUN play.
    int32_t ready_tick[2] = {-1, -1};
    for (int32_t type : {2, 1}) {
        anim_mgr_reset();
        TypeofPlay = type;
        AnimCurrent[0] = 0;
        PlayerState[0] = 43;
        int32_t& ready = ready_tick[type - 1];
        for (int32_t t = 0; t < 200 && ready < 0; ++t) {
            anim_mgr_update();
            if (PasserReady) ready = t;
        }
        if (type == 1) {
            EXPECT_EQ(AnimFrameCounter[0], 5);
        }
        EXPECT_EQ(Moveable[0], 1);
        EXPECT_EQ(count_sets(PasserReady, 50), 0);
    }
    EXPECT_GT(ready_tick[0], 0);  // the RUN play's passer is ready at frame 5, long before the end
    EXPECT_LT(ready_tick[0], ready_tick[1]);
}

TEST_F(Animation, AFallRunsThroughLyingAndGettingUpBackToStanding) {
    PlayerState[9] = 28;  // tackled from the side
    anim_mgr_update();
    EXPECT_EQ(AnimCurrent[9], 28);
    EXPECT_EQ(Moveable[9], 0);
    EXPECT_EQ(ProcessAI[9], 0);
    EXPECT_EQ(PlayerState[9], 16);
    // A second hit while he falls changes nothing.
    PlayerState[9] = 28;
    anim_mgr_update();
    EXPECT_EQ(PlayerState[9], 16);
    EXPECT_EQ(AnimNumber[9], 28);
    std::vector<int32_t> states;  // the states he goes through, in order
    int32_t ground_ticks = 0;
    for (int32_t t = 0; t < 400 && AnimCurrent[9] != 1; ++t) {
        anim_mgr_update();
        if (states.empty() || states.back() != AnimCurrent[9]) states.push_back(AnimCurrent[9]);
        if (AnimCurrent[9] == 16 && FieldObjects[9].Friction == 10) ++ground_ticks;
    }
    EXPECT_EQ(states, (std::vector<int32_t>{28, 16, 11, 18, 1}));
    // Two seconds on the ground at 16 ticks a second, give or take the tick that starts them.
    EXPECT_GE(ground_ticks, 32);
    EXPECT_LE(ground_ticks, 34);
    EXPECT_EQ(FieldObjects[9].Friction, 5);
    EXPECT_EQ(Moveable[9], 1);
    EXPECT_EQ(ProcessAI[9], 1);

    // In 1932 a ball carrier who dives is down at once.
    Era = 0;
    PlayerWithBall = 4;
    PlayerState[4] = 310;
    anim_mgr_update();
    EXPECT_EQ(PlayIsOver, 3);
    EXPECT_EQ(PlayerState[4], 20);
}

TEST_F(Animation, TheDropKickerRunsUpTwentyFiveUnitsInFiveTicks) {
    Offence.Direction = 4;
    FieldObjects[0].PosX = 100 << 16;
    PlayerState[0] = 53;
    anim_mgr_update();  // the request starts the sequence and gives him the ball
    EXPECT_EQ(PlayerWithBall, 0);
    EXPECT_EQ(Moveable[0], 0);
    for (int32_t t = 0; t < 40; ++t) anim_mgr_update();
    EXPECT_EQ(FieldObjects[0].PosX, 125 << 16);
    EXPECT_EQ(RunUpSteps, 5);
}

}  // namespace
