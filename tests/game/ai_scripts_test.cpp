// The action interpreter: the near test, the steering step with its sixteen sectors, speed caps
// and turns, the line-up with its speeds and stances, the chains of actions that are run again in
// the same tick, and the controllers' directions turned to the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/scene.h"
#include "leaguedb/season.h"
#include "playfile/playfile.h"

namespace {

constexpr int32_t DRIVE = 0x40000;
constexpr int32_t DIAGONAL = (DRIVE >> 8) * 181;

class Scripts : public ::testing::Test {
protected:
    void TearDown() override { match_state_reset(); }
    void SetUp() override {
        match_state_reset();
        Reset = 0;
        Era = 3;
        DT = 4096;
        DT60 = DT * 60;
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObject& o = FieldObjects[i];
            o.Mass = 6 << 16;
            o.DriveForce = DRIVE;
            o.DiagonalForce = DIAGONAL;
            o.TopSpeed = 100000;
        }
        PlayHasHandoff = FakeFieldGoal = 0;
    }
    static void place(int32_t object, int32_t x, int32_t y) {
        FieldObjects[object].PosX = x * FIXED_ONE;
        FieldObjects[object].PosY = y * FIXED_ONE;
    }
    static ChasePoint point(int32_t x, int32_t y, int32_t speed, int32_t action) {
        ChasePoint p{};
        p.Xpos = int16_t(x);
        p.Ypos = int16_t(y);
        p.Speed = int16_t(speed);
        p.Action = int16_t(action);
        return p;
    }
    // Object 0's script (offence slot 0) or object 11's (defence slot 0).
    static ChasePoint* script(int32_t object) {
        return object < SIDE_PLAYERS ? &Offence.Chase[CHASE_PER_PLAYER * object]
                                     : &Defence.Chase[CHASE_PER_PLAYER * (object - SIDE_PLAYERS)];
    }
    static int32_t run(int32_t object) {
        const bool offence = object < SIDE_PLAYERS;
        return ai_run_action(offence ? Offence.Chase : Defence.Chase, offence ? object : object - SIDE_PLAYERS, object);
    }
};

TEST_F(Scripts, NearMeansWithinFiveWholeUnitsOnEachAxis) {
    struct Case {
        int32_t pos_x, pos_y;  // 16.16
        int32_t near;
    };
    const ChasePoint p = point(100, -40, 3, 9);
    const Case cases[] = {
        {100 << 16, -40 << 16, 1},
        {105 << 16, -40 << 16, 1},
        {106 << 16, -40 << 16, 0},
        {95 << 16, -35 << 16, 1},
        {94 << 16, -40 << 16, 0},
        {100 << 16, -46 << 16, 0},             // on the point's x, 6 off in y
        {(105 << 16) + 0xFFFF, -40 << 16, 1},  // the whole part counts
        {(95 << 16) - 1, -40 << 16, 0},        // 94.99... is 94 in whole units
    };
    for (const Case& c : cases) {
        FieldObjects[3].PosX = c.pos_x;
        FieldObjects[3].PosY = c.pos_y;
        EXPECT_EQ(ai_near_point(&p, 3), c.near) << c.pos_x / 65536.0 << ", " << c.pos_y / 65536.0;
    }
}

TEST_F(Scripts, SteeringPushesAlongSixteenSectors) {
    const int32_t s = DRIVE;
    const int32_t g = DIAGONAL;
    const int32_t b = s >> 8;
    const int32_t expected[16][2] = {
        {-s, 0}, {-158 * b, -97 * b}, {-g, -g}, {-97 * b, -158 * b}, {0, -s}, {97 * b, -158 * b},
        {g, -g}, {158 * b, -97 * b},  {s, 0},   {158 * b, 97 * b},   {g, g},  {97 * b, 158 * b},
        {0, s},  {-97 * b, 158 * b},  {-g, g},  {-158 * b, 97 * b},
    };
    for (int32_t k = 0; k < 16; ++k) {
        // Sector 0 points to -x, 4 to -y, 8 to +x, 12 to +y.
        const double angle = (180.0 + 22.5 * k) * 3.14159265358979 / 180.0;
        place(2, 0, 0);
        FieldObjects[2].VelX = FieldObjects[2].VelY = 0;
        ChasePoint p = point(int32_t(std::lround(200 * std::cos(angle))), int32_t(std::lround(200 * std::sin(angle))),
                             SPEED_RUN, ACT_MOVE_TO_POINT);
        ai_steer_to_point(&p, 2);
        EXPECT_EQ(FieldObjects[2].ForceX, expected[k][0]) << "sector " << k;
        EXPECT_EQ(FieldObjects[2].ForceY, expected[k][1]) << "sector " << k;
        EXPECT_EQ(PlayerState[2], 4);
    }
    // On the point itself there is no heading and no force.
    ChasePoint here = point(0, 0, SPEED_RUN, ACT_MOVE_TO_POINT);
    ai_steer_to_point(&here, 2);
    EXPECT_EQ(FieldObjects[2].ForceX, 0);
    EXPECT_EQ(FieldObjects[2].ForceY, 0);
}

TEST_F(Scripts, WalkAndJogCapTheVelocityAndScaleTheForce) {
    struct Case {
        int32_t speed;
        int32_t state;  // the request it leaves, 7 for unchanged
        int32_t cap;    // 0: none
        int32_t force;
    };
    const Case cases[] = {
        {SPEED_WALK, 3, 22500, 78 * (DRIVE >> 8)},
        {SPEED_JOG, 19, 52428, 125 * (DRIVE >> 8)},
        {SPEED_RUN, 4, 0, DRIVE},
        {4, 4, 0, DRIVE},
        {0, 7, 0, 0},
        {5, 7, 0, 0},
    };
    for (const Case& c : cases) {
        place(14, 0, 0);
        FieldObject& o = FieldObjects[14];
        o.VelX = 100000;
        o.VelY = -90000;
        o.VelZ = 30000;
        PlayerControlFlags[14] = 0;  // no turning for a human-controlled player
        PlayerState[14] = 7;
        ChasePoint p = point(300, 0, c.speed, ACT_MOVE_TO_POINT);
        ai_steer_to_point(&p, 14);
        EXPECT_EQ(PlayerState[14], c.state) << c.speed;
        EXPECT_EQ(o.ForceX, c.force) << c.speed;
        EXPECT_EQ(o.ForceY, 0);
        EXPECT_EQ(o.VelX, c.cap ? c.cap : 100000) << c.speed;
        EXPECT_EQ(o.VelY, c.cap ? -c.cap : -90000) << c.speed;
        EXPECT_EQ(o.VelZ, c.cap ? std::min(30000, c.cap) : 30000) << c.speed;
    }
}

TEST_F(Scripts, AComputerPlayerTurningSharplyLosesHisSpeedAlongX) {
    struct Case {
        int32_t target_x, target_y;
        int32_t human;
        int32_t vel_x;
    };
    // He runs towards +x at 40000.
    const Case cases[] = {
        {300, 0, 0, 40000},   // straight on
        {0, 300, 0, 20000},   // a right angle: halved
        {0, -300, 0, 20000},  // the other right angle
        {-300, 0, 0, 0},      // turning back
        {-300, 300, 0, 0},    // back and across
        {-300, 0, 1, 40000},  // a human keeps his speed
    };
    for (const Case& c : cases) {
        place(5, 0, 0);
        FieldObjects[5].VelX = 40000;
        FieldObjects[5].VelY = 0;
        PlayerControlFlags[5] = c.human ? 0 : -1;
        ChasePoint p = point(c.target_x, c.target_y, SPEED_RUN, ACT_MOVE_TO_POINT);
        ai_steer_to_point(&p, 5);
        EXPECT_EQ(FieldObjects[5].VelX, c.vel_x) << c.target_x << "," << c.target_y << " human " << c.human;
        EXPECT_EQ(FieldObjects[5].VelY, 0);
    }
}

TEST_F(Scripts, LineUpSpeedIsChosenOnceByTheDistance) {
    struct Case {
        int32_t distance;
        int32_t speed;  // of the point
        int32_t chosen;
    };
    const Case cases[] = {
        {301, SPEED_WALK, 3}, {300, SPEED_WALK, 2}, {121, SPEED_WALK, 2},
        {120, SPEED_WALK, 1}, {50, SPEED_JOG, 2},   {-400, SPEED_WALK, 3},
    };
    for (const Case& c : cases) {
        place(4, c.distance, 0);
        ChasePoint* s = script(4);
        s[0] = point(0, 0, c.speed, ACT_START);
        EXPECT_EQ(run(4), 0);
        EXPECT_EQ(s[0].Speed, c.chosen) << c.distance;
        EXPECT_EQ(s[0].ActParam, c.chosen != c.speed ? 1 : 0);
        // Coming nearer does not change it again.
        place(4, c.distance / 3, 0);
        run(4);
        EXPECT_EQ(s[0].Speed, c.chosen) << c.distance;
    }
}

TEST_F(Scripts, OnTheStartPointEachPlayerTypeTakesItsStance) {
    struct Case {
        int32_t object;
        int32_t type;
        int32_t state;
        int32_t moveable;
    };
    const Case cases[] = {
        {0, PTYPE_QB, 1, 0},   {1, PTYPE_C, 39, 0},   {2, PTYPE_HB, 41, 0},  {3, PTYPE_FB, 41, 0},
        {4, PTYPE_WR, 1, 0},   {5, PTYPE_K, 1, 0},    {6, PTYPE_TE, 41, 0},  {7, PTYPE_OG, 41, 0},
        {11, PTYPE_S, 40, 1},  {12, PTYPE_LB, 40, 1}, {13, PTYPE_CB, 40, 1}, {14, PTYPE_KR, 40, 1},
        {15, PTYPE_PR, 40, 1}, {16, PTYPE_DE, 41, 1}, {17, PTYPE_DT, 41, 1}, {18, PTYPE_P, 1, 0},
    };
    TypeofPlay = 1;
    for (const Case& c : cases) {
        if (c.object < SIDE_PLAYERS)
            OffSlotType[c.object] = c.type;
        else
            DefSlotType[c.object - SIDE_PLAYERS] = c.type;
        place(c.object, 50 + c.object, 10);
        FieldObjects[c.object].PosX += 0x8000;  // half a unit off: still near
        FieldObjects[c.object].VelX = 1000;
        script(c.object)[0] = point(50 + c.object, 10, SPEED_JOG, ACT_START);
        Moveable[c.object] = 1;
        run(c.object);
        EXPECT_EQ(PlayerState[c.object], c.state) << "type " << c.type;
        EXPECT_EQ(Moveable[c.object], c.moveable) << "type " << c.type;
        const SideState& side = c.object < SIDE_PLAYERS ? Offence : Defence;
        EXPECT_EQ(FieldObjects[c.object].Facing, side.Direction);
        EXPECT_EQ(FieldObjects[c.object].PosX, (50 + c.object) * FIXED_ONE);  // placed exactly
        EXPECT_EQ(FieldObjects[c.object].VelX, 0);
        EXPECT_EQ(ChasePointNum[c.object], 0);  // waits for the snap
    }
    // Once everybody is set, the quarterback goes under the centre.
    Set = 1;
    run(0);
    EXPECT_EQ(PlayerState[0], 38);
    // The snap sends everybody on; a defender stands up.
    Snap = 1;
    run(0);
    run(12);
    EXPECT_EQ(ChasePointNum[0], 1);
    EXPECT_EQ(Moveable[0], 1);
    EXPECT_EQ(ChasePointNum[12], 1);
    EXPECT_EQ(PlayerState[12], 1);
}

TEST_F(Scripts, HandlersThatRewriteTheScriptAreRunAgainInTheSameTick) {
    TypeofPlay = 2;
    BallX = 0;
    // A pass blocker whose point lies more than 11 units from the ball spot holds his block.
    Offence.Chase[CHASE_PER_PLAYER * 6] = point(-12, 40, SPEED_RUN, ACT_PASS_BLOCK);
    Offence.Chase[CHASE_PER_PLAYER * 7] = point(-11, -40, SPEED_RUN, ACT_PASS_BLOCK);
    // A human receiver on a play without a hand-off takes over on his first move point.
    Offence.Chase[CHASE_PER_PLAYER * 9] = point(-100, 100, SPEED_RUN, ACT_MOVE_TO_POINT);
    PlayerControlFlags[9] = 0;
    // The computer passer who still holds the ball at the end of his route decides to throw.
    Offence.Chase[0] = point(30, 0, SPEED_RUN, ACT_MOVE_TO_POINT);
    Offence.Chase[1] = point(30, 0, SPEED_RUN, ACT_END);
    ChasePointNum[0] = 1;
    PlayerWithBall = 0;
    place(0, 30, 0);
    for (int32_t s : {1, 2, 3, 4, 5, 8, 10}) Offence.Chase[CHASE_PER_PLAYER * s] = point(0, 0, 0, 313);
    EXPECT_EQ(run(6), 1);
    EXPECT_EQ(Offence.Chase[60].Action, 341);
    EXPECT_EQ(PlayerState[6], 2);
    EXPECT_EQ(run(7), 0);  // within reach: he pass-blocks where he is
    EXPECT_EQ(Offence.Chase[70].Action, ACT_PASS_BLOCK);
    EXPECT_EQ(run(9), 1);
    EXPECT_EQ(Offence.Chase[90].Action, 342);
    EXPECT_EQ(run(0), 1);
    EXPECT_EQ(ChasePointNum[0], 0);
    EXPECT_EQ(Offence.Chase[0].Action, 330);

    // Through the tick loop the rewritten actions are executed at once.
    ChasePointNum[0] = 1;
    Offence.Chase[0].Action = ACT_MOVE_TO_POINT;
    Offence.Chase[60].Action = ACT_PASS_BLOCK;
    PlayerState[0] = 0;
    ai_run_all_actions();
    EXPECT_EQ(Offence.Chase[0].Action, 330);
    EXPECT_EQ(PlayerState[0], 21);  // the throw is asked for in the same tick
    EXPECT_EQ(Offence.Chase[0].ActParam, 1);
    EXPECT_EQ(Offence.Chase[60].Action, 341);

    // A blitz turns into pursuit, which runs only from the next tick.
    Defence.Chase[0] = point(0, 0, SPEED_RUN, ACT_BLITZ);
    place(11, 200, 0);
    EXPECT_EQ(run(11), 0);
    EXPECT_EQ(Defence.Chase[0].Action, 300);
    EXPECT_EQ(FieldObjects[11].ForceX, 0);
    run(11);
    EXPECT_LT(FieldObjects[11].ForceX, 0);  // towards the carrier
}

TEST_F(Scripts, TheEndOfAScriptDecidesWhatThePlayerDoesNext) {
    TypeofPlay = 2;
    BallX = 0;
    // A computer receiver whose last point looked for the ball looks for an open spot.
    Offence.Chase[40] = point(-100, 50, SPEED_RUN, ACT_LOOK_FOR_BALL);
    Offence.Chase[41] = point(-100, 50, SPEED_RUN, ACT_END);
    ChasePointNum[4] = 1;
    run(4);
    EXPECT_EQ(ChasePointNum[4], 0);
    EXPECT_EQ(Offence.Chase[40].Action, 302);
    // An offence player behind the line blocks ahead (the offence attacks -x: behind is x > 0).
    Offence.Chase[50] = point(20, 50, SPEED_RUN, ACT_MOVE_TO_POINT);
    Offence.Chase[51] = point(20, 50, SPEED_RUN, ACT_END);
    ChasePointNum[5] = 1;
    place(5, 20, 50);
    run(5);
    EXPECT_EQ(Offence.Chase[50].Action, ACT_BLOCK_AHEAD);
    // Beyond the line he stops and stands.
    Offence.Chase[50].Action = ACT_MOVE_TO_POINT;
    ChasePointNum[5] = 1;
    place(5, -20, 50);
    FieldObjects[5].VelX = 5000;
    run(5);
    EXPECT_EQ(ChasePointNum[5], 1);
    EXPECT_EQ(FieldObjects[5].VelX, 0);
    EXPECT_EQ(PlayerState[5], 1);
    // A carrier whose script is only its end record has no point to go back to.
    Offence.Chase[30] = point(0, 0, SPEED_RUN, ACT_END);
    ChasePointNum[3] = 0;
    PlayerWithBall = 3;
    EXPECT_EQ(run(3), 0);
    EXPECT_EQ(ChasePointNum[3], 0);
    // A point number outside the ten points of the slot is kept inside them.
    ChasePointNum[3] = 14;
    Offence.Chase[39] = point(0, 0, SPEED_RUN, 313);
    EXPECT_EQ(run(3), 0);
}

TEST_F(Scripts, CarriersAtTheEndOfTheirRoutesRunThrowOrBackUp) {
    struct Case {
        int32_t era;
        int32_t play;
        int32_t x;  // of the passer; the offence attacks -x from the ball at 0
        int32_t action, state, act_param, moved;
    };
    const Case cases[] = {
        {3, 1, 30, 323, 0, 1, 0},   // a RUN: he runs with the ball
        {3, 2, 30, 330, 21, 1, 0},  // a PASS: he throws
        {0, 2, 30, 330, 43, 0, 1},  // 1932, less than 5 yards behind the line: he backs up
        {0, 2, 60, 330, 21, 1, 0},  // 1932, far enough back: he throws
    };
    const uint32_t penalties[2] = {statdb_prefs.w[PREF_HOME_COACH + 1], statdb_prefs.w[PREF_AWAY_COACH + 1]};
    statdb_prefs.w[PREF_HOME_COACH + 1] = statdb_prefs.w[PREF_AWAY_COACH + 1] = 1;
    for (const Case& c : cases) {
        Era = c.era;
        TypeofPlay = c.play;
        PlayerWithBall = 0;
        PlayerState[0] = 0;
        place(0, c.x, 0);
        Offence.Chase[0] = point(c.x, 0, SPEED_RUN, 330);
        ChasePointNum[0] = 0;
        run(0);
        EXPECT_EQ(Offence.Chase[0].Action, c.action) << c.era << " " << c.play << " " << c.x;
        EXPECT_EQ(PlayerState[0], c.state) << c.era << " " << c.play << " " << c.x;
        EXPECT_EQ(Offence.Chase[0].ActParam, c.act_param);
        // Backing up: 30 units a second straight back (towards +x), DT with its low byte cleared.
        EXPECT_EQ(FieldObjects[0].PosX - c.x * FIXED_ONE, c.moved * 30 * (DT & ~0xFF));
    }
    statdb_prefs.w[PREF_HOME_COACH + 1] = penalties[0];
    statdb_prefs.w[PREF_AWAY_COACH + 1] = penalties[1];

    // On a punt the punter who still holds the ball at a carrier action ends the play.
    TypeofPlay = 20;
    Offence.Chase[0] = point(0, 0, SPEED_RUN, 323);
    run(0);
    EXPECT_EQ(PlayIsOver, 16);
    EXPECT_EQ(Offence.Chase[0].Action, 317);
}

TEST_F(Scripts, ALongSnapFliesBackToThePunterBeforeHisSteps) {
    TypeofPlay = 20;
    BallX = 0;
    place(0, 150, 0);  // the punter, 15 yards behind the ball (the offence attacks -x)
    place(1, 0, 0);    // the long snapper
    FieldObjects[BALL_OBJECT].PosX = 0;
    Offence.Chase[10] = point(0, 0, SPEED_RUN, 306);
    run(1);
    EXPECT_EQ(Moveable[1], 0);
    EXPECT_EQ(Snap, 0);  // nothing before the snapper's animation ends
    SnapDone = 1;
    int32_t ticks = 0;
    while (Offence.Chase[10].ActState == 0 && ticks < 100) {
        run(1);
        ++ticks;
        if (Offence.Chase[10].ActState == 0) {
            EXPECT_EQ(DrawBall, 1);
            EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 10 * FIXED_ONE);
        }
    }
    EXPECT_EQ(Snap, 1);
    EXPECT_EQ(GameUnderway, 1);
    EXPECT_EQ(DrawBall, 0);
    EXPECT_EQ(PlayerState[0], 48);
    // 200 units a second: the ball needs 140 units to come within 10 of the punter.
    const int32_t step = 200 * (DT & ~0xFF);
    EXPECT_EQ(ticks, int32_t((140 * int64_t(FIXED_ONE) + step - 1) / step));
}

TEST_F(Scripts, GatheringPlayersWalkToTheHuddleAndFaceIt) {
    Offence.Chase[20] = point(80, 12, SPEED_RUN, 316);
    Offence.Chase[20].ActParam = 7;
    place(2, 150, 12);
    run(2);
    EXPECT_LT(FieldObjects[2].ForceX, 0);
    place(2, 82, 9);
    FieldObjects[2].VelX = 3000;
    run(2);
    EXPECT_EQ(PlayerState[2], 42);
    EXPECT_EQ(FieldObjects[2].Facing, 7);
    EXPECT_EQ(FieldObjects[2].VelX, 0);
}

TEST_F(Scripts, ControllerDirectionsTurnWithTheCamera) {
    struct Case {
        int32_t camera;
        ControllerBits in;
        ControllerBits out;
    };
    const Case cases[] = {
        {0, JOY_UP, JOY_UP},
        {0, JOY_UP | JOY_LEFT | JOY_UP_LEFT, JOY_UP_LEFT},
        {0, JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT | JOY_BUTTON_A, JOY_DOWN_RIGHT | JOY_BUTTON_A},
        {2, JOY_UP, JOY_LEFT},
        {2, JOY_RIGHT, JOY_UP},
        {4, JOY_UP | JOY_RIGHT | JOY_UP_RIGHT, JOY_DOWN_LEFT},
        {7, JOY_LEFT | JOY_BUTTON_B, JOY_UP_LEFT | JOY_BUTTON_B},
        {3, JOY_BUTTON_C, JOY_BUTTON_C},  // no direction: untouched
    };
    const int32_t controllers = HumanControllers;
    HumanControllers = 2;
    for (const Case& c : cases) {
        CameraOctant = c.camera;
        ControllerInput[1] = c.in;
        ai_joystick_direction();
        EXPECT_EQ(ControllerInput[1], c.out) << "camera " << c.camera << " in " << c.in;
    }
    MenuOpen = 1;
    ControllerInput[0] = JOY_UP;
    CameraOctant = 2;
    ai_joystick_direction();
    EXPECT_EQ(ControllerInput[0], JOY_UP);
    CameraOctant = 0;
    HumanControllers = controllers;
}

// Whichever way the camera looks, a pushed direction moves the player that way on the screen: up
// away from the eye, right to the right of the picture.
TEST_F(Scripts, ControllerDirectionsGoWhereTheScreenShows) {
    // The field step of each direction bit: up is -x, right is -y, down +x, left +y.
    struct Step {
        ControllerBits bit;
        int32_t x, y;
    };
    const Step steps[8] = {{JOY_UP, -1, 0},  {JOY_UP_RIGHT, -1, -1}, {JOY_RIGHT, 0, -1}, {JOY_DOWN_RIGHT, 1, -1},
                           {JOY_DOWN, 1, 0}, {JOY_DOWN_LEFT, 1, 1},  {JOY_LEFT, 0, 1},   {JOY_UP_LEFT, -1, 1}};
    const int32_t controllers = HumanControllers;
    HumanControllers = 1;
    for (int32_t heading = 0; heading < 8; ++heading) {
        // The eye 300 units back from the target along the heading and 120 up; the scene's x is the
        // field's -x.
        const double a = heading * M_PI / 4;
        Camera.target = {0, 0, 0};
        Camera.eye = {int32_t(-300 * std::cos(a) * 65536), int32_t(-300 * std::sin(a) * 65536), 120 << 16};
        camera_update_octant();
        ViewMatrix m{};
        scene_look_at(&m, &Camera.eye, &Camera.target);
        for (const auto& [pressed, screen_x, screen_y] : {std::tuple{JOY_UP, 0, -1}, std::tuple{JOY_RIGHT, 1, 0},
                                                          std::tuple{JOY_DOWN, 0, 1}, std::tuple{JOY_LEFT, -1, 0}}) {
            ControllerInput[0] = pressed;
            ai_joystick_direction();
            const Step* step = std::find_if(std::begin(steps), std::end(steps),
                                            [](const Step& s) { return ControllerInput[0] == s.bit; });
            ASSERT_NE(step, std::end(steps));
            const ViewPoint field_point{-step->x * (20 << 16), step->y * (20 << 16), 0};
            ViewPoint seen{};
            view_transform_point(&seen, &m, &field_point);
            const ViewPoint origin{0, 0, 0};
            ViewPoint centre{};
            view_transform_point(&centre, &m, &origin);
            const int32_t dx = seen.x - centre.x, dy = seen.y - centre.y;
            const std::string what = "heading " + std::to_string(heading) + " pressed " + std::to_string(pressed);
            if (screen_x != 0) {
                EXPECT_GT(dx * screen_x, std::abs(dy)) << what;
            } else {
                EXPECT_GT(dy * screen_y, std::abs(dx)) << what;
            }
        }
    }
    ControllerInput[0] = 0;
    HumanControllers = controllers;
}

}  // namespace
