// The kicking meter: the human's button and aim, the swing of the power bar, the computer kicker,
// the kick's target and distance, the kick itself and the kick-block test.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/engine.h"
#include "platform/random.h"

namespace {

class KickMeter : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        kick_reset_meter();
        Offence.StartIndex = 0;
        Defence.StartIndex = SIDE_PLAYERS;
        Offence.Direction = 4;
        Defence.Direction = 0;
        Offence.Team = 0;
        Defence.Team = 1;
        Offence.Human = 0;
        Offence.Captain = -1;
        for (InGameTeam& t : Teams) t.CoachMode = 0;
        Era = 3;
        RawDT = DT = DT_SIMULATION;
        TypeofPlay = 22;
        OnsideSide = 0;
        Set = 1;
        BallX = BallY = 0;
        std::memset(FieldObjects, 0, sizeof FieldObjects);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            // Everybody far from the kicker at the origin.
            FieldObjects[i].PosX = (i < SIDE_PLAYERS ? -100 : 100) * FIXED_ONE;
            ChasePointNum[i] = 0;
            Moveable[i] = 1;
            PlayerState[i] = 0;
        }
        FieldObjects[0].PosX = 0;
        std::memset(&FieldPlayers[0], 0, sizeof FieldPlayers[0]);
    }
    void TearDown() override {
        kick_reset_meter();
        std::memset(ControllerInput, 0, sizeof ControllerInput);
        std::memset(ControllerPrevInput, 0, sizeof ControllerPrevInput);
    }
    static void human(ControllerBits now, ControllerBits before) {
        Offence.Human = 1;
        Offence.Captain = 0;
        ControllerInput[0] = now;
        ControllerPrevInput[0] = before;
        kick_update_meter();
    }
};

TEST_F(KickMeter, ButtonBAdvancesOneStagePerNewPress) {
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterStage, 1);
    EXPECT_EQ(KickMeterSwinging, 1);
    EXPECT_EQ(KickMeterOn, 1);
    // Held, or pressed again within the same tick: no new press.
    human(JOY_BUTTON_B, JOY_BUTTON_B);
    EXPECT_EQ(KickMeterStage, 1);
    human(0, JOY_BUTTON_B);
    EXPECT_EQ(KickMeterStage, 1);
    human(JOY_BUTTON_B, 0);
    // The second press asks for the kick: the run-up starts and the long snapper snaps.
    EXPECT_EQ(KickMeterStage, 3);
    EXPECT_EQ(ChasePointNum[0], 1);
    EXPECT_EQ(Moveable[0], 0);
    EXPECT_EQ(PlayerState[1], 44);
    // A human who never presses again never kicks; after the kick nothing moves the meter.
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(ChasePointNum[0], 1);
    BallKicked = 1;
    const int32_t stage = KickMeterStage;
    human(0, 0);
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterStage, stage);
}

TEST_F(KickMeter, PowerSwingsAndAimIsBounded) {
    human(0, 0);  // the meter waits, ready to rise
    EXPECT_EQ(KickPowerRising, 1);
    EXPECT_EQ(KickMeterSwinging, 0);
    human(JOY_BUTTON_B, 0);
    // 80 units a second up, 160 down: 5 and 10 units a tick of 1/16 s.
    for (int32_t i = 0; i < 8; ++i) human(0, 0);
    EXPECT_EQ(KickPower, 45 << 16);
    EXPECT_EQ(KickPowerRising, 1);
    human(0, 0);
    EXPECT_EQ(KickPower, 48 << 16);
    EXPECT_EQ(KickPowerRising, 0);
    human(0, 0);
    EXPECT_EQ(KickPower, 38 << 16);
    for (int32_t i = 0; i < 4; ++i) human(0, 0);
    EXPECT_EQ(KickPower, 0);
    EXPECT_EQ(KickPowerRising, 1);
    for (int32_t i = 0; i < 40; ++i) human(JOY_LEFT, JOY_LEFT);
    EXPECT_EQ(KickAim, -21 << 16);
    for (int32_t i = 0; i < 40; ++i) human(JOY_RIGHT, JOY_RIGHT);
    EXPECT_EQ(KickAim, 22 << 16);
}

TEST_F(KickMeter, OnlyKickPlaysWithTheMenuClosedRunTheMeter) {
    TypeofPlay = 1;
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterStage, 0);
    EXPECT_EQ(KickMeterOn, 0);
    TypeofPlay = 20;
    MenuOpen = 1;
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterStage, 0);
    EXPECT_EQ(KickMeterArtStale, 1);
    MenuOpen = 0;
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterArtStale, 0);
    EXPECT_EQ(KickMeterStage, 1);
    Set = 0;
    human(JOY_BUTTON_B, 0);
    EXPECT_EQ(KickMeterStage, 1);
}

TEST_F(KickMeter, ComputerTargets) {
    const struct {
        int32_t type, onside, direction, ball_y;
        int32_t power, aim;
    } cases[] = {
        {22, 0, 4, 100, 48, -8},  {22, 0, 0, 100, 48, -8},  {22, 0, 4, 295, 48, -24}, {22, 0, 4, 350, 48, -23},
        {22, 0, 4, -350, 48, 23}, {20, 0, 4, 200, 48, 0},   {210, 1, 4, 0, 0, -20},   {2100, -1, 0, 0, 0, 20},
        {21, 0, 4, 150, 48, 12},  {21, 0, 0, 150, 48, -12},
    };
    for (const auto& c : cases) {
        TypeofPlay = c.type;
        OnsideSide = c.onside;
        Offence.Direction = c.direction;
        BallY = c.ball_y;
        int32_t power = -1;
        int32_t aim = -99;
        kick_computer_targets(&power, &aim);
        EXPECT_EQ(power, c.power << 16) << c.type << " " << c.ball_y;
        EXPECT_EQ(aim, c.aim) << c.type << " " << c.ball_y << " " << c.direction;
    }
}

TEST_F(KickMeter, ComputerKickerWaitsThenSwingsToItsTargets) {
    TypeofPlay = 22;
    BallY = -200;  // the target aim: 23 x 200 / 280 = 16
    int32_t ticks = 0;
    while (KickMeterStage == 0 && ticks < 100) {
        kick_update_meter();
        ++ticks;
    }
    EXPECT_EQ(ticks, 32);  // 2 s of 1/16 s
    EXPECT_EQ(KickMeterOn, 1);
    EXPECT_EQ(KickComputerStage, 1);
    EXPECT_EQ(KickTargetAim, 16);
    EXPECT_EQ(KickTargetPower, 48 << 16);
    while (KickMeterStage < 3 && ticks < 200) {
        kick_update_meter();
        ++ticks;
    }
    EXPECT_EQ(KickPower, 48 << 16);
    EXPECT_EQ(KickComputerStage, 2);
    EXPECT_EQ(ChasePointNum[0], 1);
    EXPECT_EQ(PlayerState[1], 44);
    // The aim goes on moving towards its target until the kick.
    for (int32_t i = 0; i < 30; ++i) kick_update_meter();
    EXPECT_GE(KickAim, 16 << 16);
    EXPECT_LT(KickAim, (16 << 16) + 20 * DT);
}

TEST_F(KickMeter, TargetDistanceAndClamps) {
    const struct {
        int32_t type, direction, human, ball_x, power, aim, rating;
        float target_x, target_y;  // units
    } cases[] = {
        // Full power with the strongest kicker kicks off 75 yards.
        {21, 4, 1, -200, 48, 0, 100, -200.0f + 750.0f, 0.0f},
        // No power still travels 11 yards, as an onside kick does.
        {210, 4, 1, -200, 0, 0, 100, -200.0f + 110.0f, 0.0f},
        {21, 0, 1, 200, 0, 0, 0, 200.0f - 110.0f, 0.0f},
        // A computer punt or deep kickoff aimed into the end zone lands at 490.
        {20, 4, 0, 200, 48, 0, 100, 490.0f, 0.0f},
        {20, 0, 0, -200, 48, 0, 100, -490.0f, 0.0f},
        {21, 4, 0, -200, 48, 22, 100, 490.0f, 22.0f * 12.17f},
        // A human punt is not held back, nor is a computer field goal.
        {20, 4, 1, 200, 48, 0, 100, 700.0f, 0.0f},
        {22, 0, 0, 100, 48, 10, 100, 100.0f - 600.0f, -10.0f * 12.17f},
        // A computer kick landing between 490 and 500 stays.
        {20, 4, 0, 0, 48, 0, 98, 495.0f, 0.0f},
        // Half power with rating 50 on a field goal: 24/48 x 0.75 x 600.
        {22, 4, 0, 100, 24, 10, 50, 100.0f + 225.0f, 10.0f * 12.17f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " power " << c.power << " rating " << c.rating);
        TypeofPlay = c.type;
        Offence.Direction = c.direction;
        Offence.Human = c.human;
        BallX = c.ball_x;
        KickPower = c.power << 16;
        KickAim = c.aim << 16;
        FieldPlayers[0].kick[1] = c.rating;  // kicking strength
        FieldPlayers[0].kick[3] = c.rating;  // punting strength
        kick_compute_target();
        EXPECT_NEAR(BallTargetX / 65536.0, c.target_x, 0.01);
        EXPECT_NEAR(BallTargetY / 65536.0, c.target_y, 0.01);
    }
    // In coach mode the computer kicks for the team.
    TypeofPlay = 20;
    Offence.Direction = 4;
    Offence.Human = 1;
    Teams[0].CoachMode = 1;
    BallX = 200;
    KickPower = 48 << 16;
    kick_compute_target();
    EXPECT_EQ(BallTargetX, 490 << 16);
}

TEST_F(KickMeter, KickPerformLaunchesTheBall) {
    const struct {
        int32_t type, era, direction;
        int32_t dx, z;  // where the ball is put after the launch
    } cases[] = {
        {21, 3, 4, 10, 10},  {2100, 1, 0, -10, 10}, {22, 0, 4, 34, 40},
        {22, 0, 0, -34, 40}, {22, 2, 4, 0, 0},      {20, 3, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " era " << c.era);
        kick_reset_meter();
        TypeofPlay = c.type;
        Era = c.era;
        Offence.Direction = c.direction;
        BallInAir = BallThrown = Snap = GameUnderway = 0;
        ChasePointNum[0] = 1;
        KickMeterOn = 1;
        FieldObject& ball = FieldObjects[BALL_OBJECT];
        ball = {};
        ball.PosX = 5 * FIXED_ONE;
        kick_perform();
        EXPECT_EQ(BallKicked, 1);
        EXPECT_EQ(KickMeterOn, 0);
        EXPECT_EQ(BallInAir, 1);
        EXPECT_EQ(BallThrown, 1);
        EXPECT_EQ(Snap, 1);
        EXPECT_EQ(GameUnderway, 1);
        EXPECT_EQ(DrawBall, 1);
        EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
        EXPECT_EQ(ChasePointNum[0], 2);
        EXPECT_EQ(ball.PosX, (5 + c.dx) * FIXED_ONE);
        EXPECT_EQ(ball.PosZ, c.z * FIXED_ONE);
        EXPECT_EQ(BallTargetX, (c.direction == 4 ? 110 : -110) * FIXED_ONE);  // no power, no rating
        // A ball already in the air is not kicked again.
        kick_perform();
        EXPECT_EQ(ChasePointNum[0], 2);
    }
}

TEST_F(KickMeter, BlockedKickDeflectsTheBall) {
    const struct {
        int32_t type, dx, dy;
        int32_t blocked;
        int32_t loose;
    } cases[] = {
        {20, 7, -7, 1, 1},  // a blocked punt lies loose
        {22, -7, 7, 1, 0}, {20, 8, 0, 0, 0}, {20, 0, -8, 0, 0}, {21, 8, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " at " << c.dx << ", " << c.dy);
        TypeofPlay = c.type;
        KickLoose = 0;
        FieldObjects[0].PosX = 30 * FIXED_ONE;
        FieldObjects[0].PosY = -20 * FIXED_ONE;
        FieldObjects[16].PosX = (30 + c.dx) * FIXED_ONE;
        FieldObjects[16].PosY = (-20 + c.dy) * FIXED_ONE;
        random_seed(1234);
        random_int(7);
        random_int(3);
        random_int(2);
        const uint32_t after_deflection = random_current_seed();
        random_seed(1234);
        EXPECT_EQ(kick_check_blocked(), c.blocked);
        EXPECT_EQ(KickLoose, c.loose);
        // The deflection draws its direction, speed and drop; a kick not blocked draws nothing.
        EXPECT_EQ(random_current_seed(), c.blocked ? after_deflection : 1234u);
        FieldObjects[16].PosX = 100 * FIXED_ONE;
    }
}

}  // namespace

namespace {

// A computer kicker from the builders' scripts through the meter to the launch: the meter moves
// his script to the run-up, the kick to the step after it.
TEST_F(KickMeter, ComputerKicksFromTheBuiltScripts) {
    const struct {
        int32_t era, safety, type, side;
        int32_t run_up, after_kick;  // the kicker's actions at the meter's request and after the kick
        float target_x;              // units, kicking towards +x with full power and rating 100
    } cases[] = {
        {3, 0, 21, 0, 308, 309, 490.0f},  // 75 yards from -200: a deep kickoff is held at 490
        {3, 1, 21, 0, 348, 305, 450.0f},  // the safety kick from -300 steps like a punter
        {1, 0, 210, 1, 308, 309, 10.0f},  // onside from -100: 11 yards
        {2, 0, 20, 0, 306, 307, 300.0f},  // punt: 50 yards
        {3, 0, 22, 0, 312, 313, 400.0f},  // field goal: 60 yards
        {0, 0, 22, 0, 349, 313, 400.0f},  // the early era's drop kick
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "era " << c.era << " type " << c.type);
        kick_reset_meter();
        Era = c.era;
        SafetyKick = c.safety;
        Offence.Direction = 4;
        Defence.Direction = 0;
        BallX = -200;
        BallY = 0;
        ChasePointNum[0] = 0;
        PlayerState[1] = 0;
        Moveable[0] = 1;
        BallInAir = 0;
        FieldPlayers[0].kick[1] = FieldPlayers[0].kick[3] = 100;
        if (c.type == 20)
            aai_build_punt();
        else if (c.type == 22)
            aai_build_field_goal();
        else
            aai_build_kickoff(c.side);
        EXPECT_EQ(TypeofPlay, c.type);
        FieldObjects[BALL_OBJECT] = {};
        FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE;
        for (int32_t i = 0; i < 200 && KickMeterStage < 3; ++i) kick_update_meter();
        EXPECT_EQ(KickMeterStage, 3);
        const ChasePoint* script = &Offence.Chase[0];
        EXPECT_EQ(script[ChasePointNum[0]].Action, c.run_up);
        EXPECT_EQ(PlayerState[1], c.type == 20 || c.type == 22 ? 44 : 0);
        kick_perform();
        EXPECT_EQ(script[ChasePointNum[0]].Action, c.after_kick);
        EXPECT_NEAR(BallTargetX / 65536.0, c.target_x, 0.01);
        EXPECT_EQ(BallKicked, 1);
        SafetyKick = 0;
    }
}

}  // namespace
