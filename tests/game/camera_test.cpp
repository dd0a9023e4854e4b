// The camera's follow steps, limits, positions, turns and view octant.
#include <gtest/gtest.h>

#include <cstdint>

#include "Game/engine.h"
#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/timer.h"

namespace {

constexpr int32_t U = 65536;

ViewPoint units(int32_t x, int32_t y, int32_t z) { return {x * U, y * U, z * U}; }

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        statdb_default_prefs(&statdb_prefs);
        DT = U / 60;
        DT60 = U;  // 60 frames a second
        CameraReplay = 0;
        OpeningDirection = 0;
        CameraFollowGain = 2;
        CameraDistance = 200;
        CameraHeight = 95;
        camera_set_mode(0);
    }
    void TearDown() override { Camera = {}; }
    // The target at `from`, one follow step towards `goal` with the eye far out of the way.
    ViewPoint target_step(ViewPoint from, ViewPoint goal) {
        Camera.target = from;
        Camera.eye = {from.x - 200 * U, from.y, from.z + 95 * U};
        camera_follow(4, 2, goal.x, goal.y, goal.z, 1, Camera.eye.x, Camera.eye.y, Camera.eye.z);
        return Camera.target;
    }
};

TEST_F(CameraTest, TheTargetReachesANearGoalAtOnceAndMovesTwentyFiveUnitsTowardsAFarOne) {
    struct Case {
        ViewPoint from, goal;
        double expect_x, expect_y;
    };
    const Case cases[] = {
        {units(0, 0, 0), units(20, -10, 0), 20, -10},            // within 25 units: reached
        {units(100, 50, 0), units(90, 50, 0), 90, 50},           // both gains reach it
        {units(0, 0, 0), units(100, 0, 0), 25, 0},               // 25 units of 100
        {units(0, 0, 0), units(-60, -80, 0), -15, -20},          // along the diagonal
        {units(-590, 0, 0), units(590, 280, 0), -565.68, 5.77},  // far: no 32-bit overflow
    };
    for (int32_t gain : {4, 2}) {
        CameraFollowGain = gain;
        for (const Case& c : cases) {
            const ViewPoint t = target_step(c.from, c.goal);
            // The scaling to 25 units works in steps of 1/10 unit.
            EXPECT_NEAR(double(t.x) / U, c.expect_x, 0.1) << "gain " << gain << " goal " << c.goal.x / U;
            EXPECT_NEAR(double(t.y) / U, c.expect_y, 0.1) << "gain " << gain << " goal " << c.goal.x / U;
        }
    }
}

TEST_F(CameraTest, TheEyeCoversAnEighthWithGainFourAndASixteenthWithGainTwo) {
    for (const auto& [gain, covered] : {std::pair{4, 10.0}, std::pair{2, 5.0}}) {
        CameraFollowGain = gain;
        Camera.target = units(0, 0, 0);
        Camera.eye = units(-400, 0, 95);
        // The eye's goal 80 units further along x.
        camera_follow(4, 2, 0, 0, 0, 1, -480 * U, 0, 95 * U);
        EXPECT_NEAR(double(Camera.eye.x) / U, -400 - covered, 0.02) << "gain " << gain;
        EXPECT_EQ(Camera.eye.y, 0);
    }
    // Without an explicit goal the eye heads for the target plus the position's offset and height.
    CameraFollowGain = 4;
    camera_set_mode(0);  // direction 2: the eye at -D in x
    Camera.target = units(100, 40, 0);
    Camera.eye = units(100 - 200 - 80, 40, 95);
    camera_follow(4, 2, 100 * U, 40 * U, 0, 0, 0, 0, 0);
    EXPECT_NEAR(double(Camera.eye.x) / U, -180 + 10, 0.02);
    EXPECT_EQ(Camera.eye.y, 40 * U);
    EXPECT_EQ(Camera.eye.z, 95 * U);
}

TEST_F(CameraTest, ATargetBeyondItsLimitMovesUnclampedAndOneInsideStaysInside) {
    // x limit 600, y limit 290.
    EXPECT_EQ(target_step(units(700, 0, 0), units(710, 0, 0)).x, 710 * U);
    EXPECT_EQ(target_step(units(-650, 0, 0), units(-700, 0, 0)).x, -675 * U);
    EXPECT_EQ(target_step(units(590, 0, 0), units(610, 0, 0)).x, 600 * U);
    EXPECT_EQ(target_step(units(0, 300, 0), units(0, 310, 0)).y, 310 * U);
    EXPECT_EQ(target_step(units(0, -280, 0), units(0, -300, 0)).y, -290 * U);
}

TEST_F(CameraTest, PreferencePositionsAndSettingsGiveDirectionsHeightsAndDistances) {
    struct Case {
        uint32_t position;
        int32_t direction, offset_x, offset_y;
    };
    // Distance 200: q = 150.
    const Case cases[] = {{0, 2, -200, 0}, {6, 0, 0, 200}, {1, 3, -150, -150}, {2, 4, 0, -200}, {5, 7, 150, 150}};
    for (const Case& c : cases) {
        statdb_prefs.w[PREF_CAMERA_MODE] = c.position;
        statdb_prefs.w[PREF_CAMERA] = 1;
        statdb_prefs.w[PREF_CAMERA2] = 1;
        camera_apply_preferences();
        EXPECT_EQ(CameraDirection, c.direction) << c.position;
        camera_mode_params();
        EXPECT_EQ(CameraModeParams.offset_x, c.offset_x) << c.position;
        EXPECT_EQ(CameraModeParams.offset_y, c.offset_y) << c.position;
        EXPECT_EQ(CameraModeParams.min_distance, 150);
    }
    EXPECT_EQ(CameraHeight, 95);
    EXPECT_EQ(CameraDistance, 200);
    // The keys step through the settings and wrap.
    statdb_prefs.w[PREF_CAMERA_MODE] = 7;
    camera_cycle_mode();
    EXPECT_EQ(statdb_prefs.w[PREF_CAMERA_MODE], 0u);
    EXPECT_EQ(CameraDirection, 2);
    camera_step_setting(0);
    camera_step_setting(1);
    camera_step_setting(1);
    EXPECT_EQ(CameraHeight, 125);
    EXPECT_EQ(CameraDistance, 120);
    camera_mode_params();
    EXPECT_EQ(CameraModeParams.min_distance, 90);
    // The opening direction turns every position round.
    OpeningDirection = 4;
    camera_mode_params();
    EXPECT_EQ(CameraModeParams.offset_x, 120);
}

TEST_F(CameraTest, AnEyeOverTheTargetIsPushedOutAlongThePositionsOffset) {
    camera_set_mode(0);  // direction 2: offset (-D, 0)
    CameraDistance = 200;
    Camera.target = units(50, 20, 0);
    Camera.eye = units(50, 20, 95);
    // The eye's goal on the target itself: only the push keeps them apart.
    camera_follow(4, 2, 50 * U, 20 * U, 0, 1, 50 * U, 20 * U, 95 * U);
    EXPECT_NEAR(double(Camera.eye.x) / U, 50 - 150, 0.01);
    EXPECT_NEAR(double(Camera.eye.y) / U, 20, 1.1);
    // An eye close beside the target goes out along its own side.
    Camera.eye = units(50, 60, 95);
    camera_follow(4, 2, 50 * U, 20 * U, 0, 1, 50 * U, 60 * U, 95 * U);
    // Its x did not change, so it is nudged sideways as well.
    EXPECT_EQ(Camera.eye.x, 50 * U);
    EXPECT_NEAR(double(Camera.eye.y) / U, 170 + double(DT << 6) / U, 0.01);
}

TEST_F(CameraTest, HeadingOctantsAndTheSpriteViews) {
    struct Case {
        int32_t x1, y1, octant;
    };
    const Case cases[] = {{0, 0, 0},   {10, 0, 0},   {10, 10, 1},  {0, 10, 2},   {-10, 10, 3}, {-10, 0, 4},
                          {0, -10, 6}, {10, -10, 7}, {100, -1, 0}, {100, 42, 0}, {100, 45, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(camera_heading_octant(5, 5, 5 + c.x1, 5 + c.y1), c.octant) << c.x1 << "," << c.y1;
    EXPECT_EQ(camera_heading_octant_back(6), 2);

    Camera.eye = units(-200, 0, 95);
    Camera.target = units(0, 0, 0);
    for (int32_t n = 0; n < PLAYER_OBJECTS; ++n) ViewPositions.player_facing[n] = n & 7;
    camera_update_octant();
    EXPECT_EQ(CameraOctant, 0);
    EXPECT_EQ(AnimView[5], 5);
    Camera.eye = units(0, -200, 95);  // looking along +y
    camera_update_octant();
    EXPECT_EQ(CameraOctant, 2);
    EXPECT_EQ(AnimView[7], 1);
    EXPECT_EQ(AnimView[BALL_OBJECT], 2);
}

TEST_F(CameraTest, ATurnHoldsTheTickUntilTheEyeSettles) {
    camera_set_mode(0);
    FieldObjects[BALL_OBJECT].PosX = 100 * U;  // scene x -100
    PlayerWithBall = BALL_OBJECT;
    Camera.target = units(-100, 0, 0);
    Camera.eye = units(-300, 0, 95);
    CameraTurn = 1;
    camera_update();
    EXPECT_EQ(CameraDirection, 6);
    EXPECT_EQ(CameraTurned, 1);
    EXPECT_EQ(TimeoutHold, 1);
    EXPECT_EQ(CameraTurn, 0);
    int32_t ticks = 1;
    while (TimeoutHold && ticks < 2000) {
        camera_update();
        ++ticks;
    }
    EXPECT_EQ(TimeoutHold, 0);
    EXPECT_GE(ticks, 18);
    EXPECT_EQ(CameraFollowGain, 2);
    EXPECT_NEAR(double(Camera.eye.x) / U, -100 + 200, 5);
    // No flag: no turn.
    camera_update();
    EXPECT_EQ(CameraDirection, 6);
    EXPECT_EQ(TimeoutHold, 0);
    // Ends swapped with the ball changing hands turns once.
    CameraTurn = CameraEndsSwapped = 1;
    camera_update();
    EXPECT_EQ(CameraDirection, 2);
    EXPECT_EQ(CameraEndsSwapped, 0);
}

TEST_F(CameraTest, TheCameraFollowsTheBallInTheAirAndTheCarrierOtherwise) {
    camera_set_mode(0);
    FieldObjects[3].PosX = 40 * U;
    FieldObjects[3].PosY = 10 * U;
    FieldObjects[BALL_OBJECT].PosX = 60 * U;
    FieldObjects[BALL_OBJECT].PosY = 10 * U;
    PlayerWithBall = 3;
    Camera.target = units(-40, 10, 0);
    Camera.eye = units(-240, 10, 95);
    BallThrown = 1;
    BallCaught = 0;
    camera_update();
    EXPECT_EQ(Camera.target.x, -60 * U);  // the ball, not the passer
    BallCaught = 1;
    camera_update();
    EXPECT_EQ(Camera.target.x, -40 * U);
    EXPECT_EQ(Camera.target.y, 10 * U);
}

}  // namespace
