// Human control and the movement of the 22 players: forces from the controllers, the passer's
// drop-back, slot stepping, the running frame time, the clamps and the markers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Game/engine.h"
#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/debug.h"

namespace {

// Drives the player-control routines through the global match state and checks what they write
// back. The fixture builds a small match with one human controller on the home offence, and each
// test then overwrites the globals it needs, calls a control function and reads the objects, flags
// or markers. Two tables must agree throughout: Controlled gives a controller's slot within its
// side, and PlayerControlFlags gives the controller of one of the 22 objects, or -1. A defender's
// object number is his slot plus 11, so tests that set one table by hand also set the other.
class Movement : public ::testing::Test {
protected:
    void SetUp() override {
        CameraOctant = 0;  // the screen's up is the field's up: directions are not turned
        saved_prefs_ = statdb_prefs;
        std::memset(&statdb_prefs, 0, sizeof statdb_prefs);
        saved_dt_ = DT;
        saved_dt60_ = DT60;
        // DT60 is derived from DT, so the two are set together here and put back together in
        // TearDown.
        DT = DT_SIMULATION;
        DT60 = DT * 60;
        match_state_reset();
        std::memset(BlockedDirections, 0, sizeof BlockedDirections);
        PasserScramble = PasserCrossedLine = 0;
        SimMode = 1;
        winmain_set_debug_sink([](const char*) {});  // the stand-ins are announced
        for (InGameTeam& t : Teams) {
            std::memset(&t, 0, sizeof t);
            // This has to follow the memset, which leaves zeros: 0 is a valid index, so an empty
            // place on the field needs -1.
            for (int32_t& s : t.on_field) s = -1;
        }
        Teams[0].Off = Teams[1].Def = 1;
        Offence.Direction = 0;
        Defence.Direction = 4;
        lineup_load_field_players();  // 22 stand-ins: weight 150, every rating 25
        for (FieldObject& o : FieldObjects) o.Friction = 5;
        // The controller count, its team, the human flags and the captain are all in place before
        // lineup_assign_controllers runs. With captain 0, controller 0 then starts on object 0,
        // which the passer and marker tests rely on.
        HumanControllers = 1;
        ControllerTeam[0] = 0;
        Teams[0].Human = Offence.Human = 1;
        Offence.Captain = 0;
        lineup_assign_controllers();
        PlayCalled = Set = 1;
    }
    // Preferences and the two time steps get their saved values back, while HumanControllers and
    // SimMode get fixed ones. Other globals, such as BlockedDirections and Teams, keep what the
    // test left, so SetUp has to set them afresh.
    void TearDown() override {
        DT = saved_dt_;
        DT60 = saved_dt60_;
        HumanControllers = 2;
        SimMode = 0;
        winmain_set_debug_sink(nullptr);
        statdb_prefs = saved_prefs_;
    }
    Preferences saved_prefs_{};
    int32_t saved_dt_ = 0, saved_dt60_ = 0;
};

TEST_F(Movement, DirectionBitsGiveTheForceTable) {
    // The expected forces are read from object 0 although object 3 is the one pushed. This works
    // because the loaded players all have the same weight and ratings.
    const FieldObject& o = FieldObjects[0];
    const int32_t f = o.DriveForce, d = o.DiagonalForce;
    ASSERT_GT(d, 0);
    ASSERT_LT(d, f);
    struct Case {
        ControllerBits bits;
        int32_t fx, fy;
    };
    // Up is negative X and right is negative Y. A diagonal carries three bits, its two axes and
    // its own, and gives the smaller force d on both axes instead of f on one.
    const Case cases[] = {
        {JOY_UP | JOY_RIGHT | JOY_UP_RIGHT, -d, -d},
        {JOY_UP | JOY_LEFT | JOY_UP_LEFT, -d, d},
        {JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT, d, -d},
        {JOY_DOWN | JOY_LEFT | JOY_DOWN_LEFT, d, d},
        {JOY_RIGHT, 0, -f},
        {JOY_LEFT, 0, f},
        {JOY_UP, -f, 0},
        {JOY_DOWN, f, 0},
        {JOY_BUTTON_A, 0, 0},  // no direction: no force
    };
    Controlled[0] = 3;  // not the ball carrier: an ordinary player
    // Controller 0 is moved from object 0 to object 3 by hand, so the old flag must be released as
    // well as the new one set.
    PlayerControlFlags[0] = -1;
    PlayerControlFlags[3] = 0;
    for (const Case& c : cases) {
        FieldObjects[3].ForceX = FieldObjects[3].ForceY = 0;
        ControllerInput[0] = c.bits;
        control_read_controllers();
        EXPECT_EQ(FieldObjects[3].ForceX, c.fx) << c.bits;
        EXPECT_EQ(FieldObjects[3].ForceY, c.fy) << c.bits;
    }
    // A blocked direction turns him that way instead.
    BlockedDirections[3][6] = 1;
    // Left is direction 6 here, the one just blocked for object 3: the force f of the table is
    // withheld and he merely turns to face it.
    ControllerInput[0] = JOY_LEFT;
    control_read_controllers();
    EXPECT_EQ(FieldObjects[3].ForceY, 0);
    EXPECT_EQ(FieldObjects[3].Facing, 6);
    // Nothing before the play is set.
    Set = 0;
    // ForceX is still 0 from the last table case, and left pushes along Y alone, so any value
    // other than 0 would come from this call.
    ControllerInput[0] = JOY_DOWN;
    control_read_controllers();
    EXPECT_EQ(FieldObjects[3].ForceX, 0);
}

TEST_F(Movement, TheHumanPasserDropsBackOrRuns) {
    PlayerWithBall = 0;
    TypeofPlay = 2;
    struct Case {
        int32_t attack;
        ControllerBits bits;
        int32_t state, scramble;
        int32_t dx, dy;  // the step's sign on each axis
    };
    // Attacking in direction 0, down is the straight drop-back (464) and up starts a scramble
    // (state 4); in direction 4 those two change places. The down diagonals stay drop-back states
    // both ways, but 462 and 463 are exchanged.
    const Case cases[] = {
        {0, JOY_DOWN, 464, 0, 1, 0},
        {0, JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT, 462, 0, 1, -1},
        {0, JOY_DOWN | JOY_LEFT | JOY_DOWN_LEFT, 463, 0, 1, 1},
        {0, JOY_UP, 4, 1, -1, 0},
        {0, JOY_RIGHT, 4, 1, 0, -1},
        {4, JOY_UP, 464, 0, -1, 0},
        {4, JOY_DOWN | JOY_RIGHT | JOY_DOWN_RIGHT, 463, 0, 1, -1},
        {4, JOY_DOWN | JOY_LEFT | JOY_DOWN_LEFT, 462, 0, 1, 1},
        {4, JOY_DOWN, 4, 1, 1, 0},
    };
    Snap = 1;
    for (const Case& c : cases) {
        Offence.Direction = c.attack;
        // Some cases leave the scramble flag at 1, so it is cleared before each one, as are
        // position, velocity and state.
        PasserScramble = 0;
        PlayerState[0] = 1;
        FieldObject& o = FieldObjects[0];
        o.PosX = o.PosY = 0;
        o.VelX = o.VelY = 0;
        ControllerInput[0] = c.bits;
        control_read_controllers();
        EXPECT_EQ(PlayerState[0], c.state) << c.attack << " " << c.bits;
        EXPECT_EQ(PasserScramble, c.scramble);
        // 4 yards a second, with no acceleration: 40 x DT along each pushed axis.
        EXPECT_EQ(o.PosX, c.dx * 40 * DT);
        // The step is written straight into the position while force and velocity stay 0. Each
        // pushed axis gets the full 40 x DT, so a diagonal step is about 1.4 times as long as a
        // straight one.
        EXPECT_EQ(o.PosY, c.dy * 40 * DT);
        EXPECT_EQ(o.ForceX, 0);
        EXPECT_EQ(o.ForceY, 0);
        EXPECT_EQ(o.VelX, 0);
    }

    // Before the snap he does not move, except on a punt.
    Snap = 0;
    PasserScramble = 0;
    FieldObjects[0].PosX = 0;
    ControllerInput[0] = JOY_DOWN;
    control_read_controllers();
    EXPECT_EQ(FieldObjects[0].PosX, 0);
    TypeofPlay = 20;
    // The input is still down and PosX still 0, so the change of play type alone accounts for the
    // movement.
    control_read_controllers();
    EXPECT_NE(FieldObjects[0].PosX, 0);
}

TEST_F(Movement, SlotSteppingSkipsHeldSlots) {
    HumanControllers = 3;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) PlayerControlFlags[i] = -1;
    PlayerControlFlags[0] = 0;
    Controlled[0] = 0;
    PlayerControlFlags[1] = 1;
    Controlled[1] = 1;
    PlayerControlFlags[10] = 2;
    Controlled[2] = 10;
    // Slot 1 is held by controller 1, so the step from 0 goes on to 2, and the slot left behind is
    // released to -1.
    control_next_offence_slot(0);
    EXPECT_EQ(Controlled[0], 2);
    EXPECT_EQ(PlayerControlFlags[0], -1);
    EXPECT_EQ(PlayerControlFlags[2], 0);
    control_prev_offence_slot(0);  // back over 1 (held) to 0
    EXPECT_EQ(Controlled[0], 0);
    control_prev_offence_slot(0);  // 0 wraps to 10 (held) and on to 9
    EXPECT_EQ(Controlled[0], 9);
    // Slot 0 is free again because controller 0 has moved on to 9.
    control_next_offence_slot(2);  // 10 wraps to 0
    EXPECT_EQ(Controlled[2], 0);

    // With every other slot held a controller comes back to his own.
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) PlayerControlFlags[Defence.StartIndex + s] = 7;
    // The value 7 marks the other ten slots as held, as any controller number would. The search
    // therefore goes right round the ring and ends at slot 4, whose flag must survive.
    PlayerControlFlags[Defence.StartIndex + 4] = 1;
    Controlled[1] = 4;
    control_next_defence_slot(1);
    EXPECT_EQ(Controlled[1], 4);
    EXPECT_EQ(PlayerControlFlags[Defence.StartIndex + 4], 1);

    // A team in coach mode keeps its controllers where they are.
    Teams[0].CoachMode = 1;
    // Slot 10 was freed when controller 2 left it, so without coach mode this step would move
    // controller 0 from 9 to 10.
    control_next_offence_slot(0);
    EXPECT_EQ(Controlled[0], 9);
    Teams[0].CoachMode = 0;

    // The computer carrier pulls the captain along.
    for (int32_t i = 0; i < SIDE_PLAYERS; ++i) PlayerControlFlags[i] = -1;
    PlayerControlFlags[9] = 0;
    Controlled[0] = 9;
    // Object 5 has flag -1, which makes him a computer carrier; the captain, controller 0, is
    // moved to him from slot 9.
    PlayerWithBall = 5;
    control_follow_carrier();
    EXPECT_EQ(Controlled[0], 5);
    EXPECT_EQ(PlayerControlFlags[5], 0);
    control_follow_receiver(7);
    EXPECT_EQ(Controlled[0], 7);
}

TEST_F(Movement, TheSwitchTakesThePlayerNearestTheCarrier) {
    // One controller on each side; the away side defends.
    HumanControllers = 2;
    ControllerTeam[1] = 1;
    Teams[1].Human = Defence.Human = 1;
    Defence.Captain = 1;
    lineup_assign_controllers();
    ASSERT_EQ(PlayerControlFlags[11], 1);
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) FieldObjects[i].PosX = FieldObjects[i].PosY = 0;
    FieldObjects[4].PosX = 100 * FIXED_ONE;  // the carrier
    FieldObjects[17].PosX = 95 * FIXED_ONE;  // the defender nearest him
    FieldObjects[15].PosX = 90 * FIXED_ONE;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        // The remaining players stand at (0, 200), about 224 units from the carrier, against 5 for
        // object 17 and 10 for object 15.
        if (i != 4 && i != 15 && i != 17) FieldObjects[i].PosY = 200 * FIXED_ONE;
    }
    PlayerWithBall = 4;
    control_switch_player(1);
    // Slot 6 of the defence is object 11 + 6 = 17. The flag of object 11, where this controller
    // began, has to be released.
    EXPECT_EQ(Controlled[1], 6);
    EXPECT_EQ(PlayerControlFlags[17], 1);
    EXPECT_EQ(PlayerControlFlags[11], -1);
    // A repeated call must not pass him on to the second nearest, object 15.
    control_switch_player(1);  // he already drives that defender
    EXPECT_EQ(Controlled[1], 6);

    // The offence's controller takes over a computer carrier of his own side.
    control_switch_player(0);
    EXPECT_EQ(Controlled[0], 4);
    EXPECT_EQ(PlayerControlFlags[4], 0);
    control_switch_player(0);  // now he drives the carrier: nothing
    EXPECT_EQ(Controlled[0], 4);
    PlayerWithBall = BALL_OBJECT;  // nobody holds the ball: nothing
    control_switch_player(1);
    EXPECT_EQ(Controlled[1], 6);
}

TEST_F(Movement, RunningFrameTimeBySpeed) {
    struct Case {
        int32_t vx, vy;
        int32_t result, state;
    };
    // The speeds lie around multiples of 28672: 57343 still gives 2 << 16, while 57344, twice
    // 28672, gives 1 << 16. From 86016 the result is 0, and from 114688 the run no longer applies.
    // The sign and the axis of the speed make no difference.
    const Case cases[] = {
        {0, 0, 0, 1},
        {28671, 0, 2 << 16, 4},
        {0, -28672, 2 << 16, 4},
        {57343, 100, 2 << 16, 4},
        {-57344, 0, 1 << 16, 4},
        {86016, 0, 0, 4},
        {114687, 0, 0, 4},
        {114688, 0, 0, 7},  // too fast for the run: he keeps his state
        {100, 120000, 0, 7},
    };
    PlayerControlFlags[3] = 0;
    for (const Case& c : cases) {
        // Starting from 7 shows which speeds touch the state: rows marked 4 or 7 both expect 7 to
        // be kept, and the standing row expects 1.
        PlayerState[3] = 7;
        FieldObjects[3].VelX = c.vx;
        FieldObjects[3].VelY = c.vy;
        FieldObjects[3].Facing = 0;
        EXPECT_EQ(control_run_animation_rate(3), c.result) << c.vx << "," << c.vy;
        // State 7 is one that the run does not override: only standing still changes it.
        EXPECT_EQ(PlayerState[3], c.state == 4 ? 7 : c.state) << c.vx;
    }
    PlayerState[3] = 1;
    FieldObjects[3].VelX = 57344;
    FieldObjects[3].VelY = 0;
    EXPECT_EQ(control_run_animation_rate(3), 1 << 16);
    EXPECT_EQ(PlayerState[3], 4);  // a human-controlled runner runs
    PlayerState[4] = 1;
    FieldObjects[4].VelX = 57344;
    EXPECT_EQ(control_run_animation_rate(4), 1 << 16);
    EXPECT_EQ(PlayerState[4], 1);  // the computer's own
    FieldObjects[4].VelX = 10;
    FieldObjects[4].Facing = 2;
    BlockedDirections[4][2] = 1;
    // At speed 10 but blocked in the direction he faces, he gets the same 1 << 16 as at 57344, and
    // is put into state 4 although the computer controls him.
    EXPECT_EQ(control_run_animation_rate(4), 1 << 16);
    EXPECT_EQ(PlayerState[4], 4);
}

TEST_F(Movement, PushedPlayersReachTheirCapStopAndStayInside) {
    HumanControllers = 0;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        PlayerControlFlags[i] = -1;
        // Objects 0 to 21 start at X from -330 to 300, alternating between the two halves in Y.
        // Each side is then pushed towards its own end and each player towards his nearer
        // sideline.
        FieldObjects[i].PosX = (i - 11) * 30 * FIXED_ONE;
        FieldObjects[i].PosY = (i % 2 ? 1 : -1) * 200 * FIXED_ONE;
    }
    int32_t fastest[PLAYER_OBJECTS] = {};
    for (int32_t tick = 0; tick < 300; ++tick) {
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObject& o = FieldObjects[i];
            // Forces are set again before each update; the 40 updates at the end set none and must
            // bring everyone to rest.
            o.ForceX = (i < SIDE_PLAYERS ? -1 : 1) * o.DiagonalForce;
            o.ForceY = (i % 2 ? 1 : -1) * o.DiagonalForce;
        }
        control_update_players();
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            const FieldObject& o = FieldObjects[i];
            // The squares are taken in double because they outgrow 32 bits: 57344 squared is about
            // 3.3 billion. The cap is checked on the combined speed, not per axis.
            const double speed = std::sqrt(double(o.VelX) * o.VelX + double(o.VelY) * o.VelY);
            EXPECT_LE(speed, o.TopSpeed + 1.0) << i;
            // The peak is kept because the players finish against the clamps. Truncation here is
            // part of why the later check allows 2 units below TopSpeed.
            if (speed > fastest[i]) fastest[i] = int32_t(speed);
            EXPECT_LE(std::abs(o.PosX), PLAYER_CLAMP_X * FIXED_ONE) << i;
            EXPECT_LE(std::abs(o.PosY), PLAYER_CLAMP_Y * FIXED_ONE) << i;
        }
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        EXPECT_GE(fastest[i], FieldObjects[i].TopSpeed - 2) << i;
        // Equality, not just a bound: each player must have reached the limit and be held exactly
        // on it.
        EXPECT_EQ(std::abs(FieldObjects[i].PosX), PLAYER_CLAMP_X * FIXED_ONE) << i;
        EXPECT_EQ(std::abs(FieldObjects[i].PosY), PLAYER_CLAMP_Y * FIXED_ONE) << i;
    }
    for (int32_t tick = 0; tick < 40; ++tick) control_update_players();
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        EXPECT_EQ(FieldObjects[i].VelX, 0) << i;
        EXPECT_EQ(FieldObjects[i].VelY, 0) << i;
    }
}

TEST_F(Movement, KickoffReceiversWaitTenYardsFromTheBall) {
    KickoffPending = 1;
    Snap = 0;
    for (int32_t ball : {150, -150}) {
        BallX = ball;
        // BallX is in whole units and PosX in fixed point, hence the factor. The receivers start
        // right on the ball, so the clamp has to move them.
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) FieldObjects[Defence.StartIndex + s].PosX = ball * FIXED_ONE;
        FieldObjects[0].PosX = ball * FIXED_ONE;  // the kicking side may stand at the ball
        control_clamp_positions();
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            // Ten yards are 100 units, measured towards midfield: a ball at 150 puts them at 50,
            // one at -150 at -50.
            EXPECT_EQ(fixed_whole(FieldObjects[Defence.StartIndex + s].PosX), ball > 0 ? ball - 100 : ball + 100);
        }
        EXPECT_EQ(fixed_whole(FieldObjects[0].PosX), ball);
    }
}

TEST_F(Movement, MarkersFollowTheControllers) {
    Snap = 1;
    DrawBall = 1;
    control_update_markers();
    EXPECT_EQ(ControllerMarker[0], 1);
    EXPECT_EQ(LabelShown[0], 1);
    EXPECT_EQ(ControllerMarker[1], 0);
    EXPECT_EQ(ControllerMarker[MARKER_BALL], 1);
    EXPECT_EQ(ControllerMarker[MARKER_TARGET], 0);

    TypeofPlay = 2;
    ButtonScheme = 1;
    PassReceivers[0] = 3;
    PassReceivers[1] = 7;
    // -1 is an unused receiver place and must not be taken as an object number.
    PassReceivers[2] = -1;
    PlayerWithBall = 0;
    BallInAir = 1;
    control_update_markers();
    EXPECT_EQ(LabelShown[3], 1);
    EXPECT_EQ(LabelShown[7], 1);
    EXPECT_EQ(ControllerMarker[MARKER_TARGET], 1);
    ButtonScheme = 0;
    // SelectedReceiver indexes PassReceivers, not the objects: entry 1 is object 7. With scheme 0
    // he alone keeps his label, while scheme 1 labelled both receivers.
    SelectedReceiver = 1;
    control_update_markers();
    EXPECT_EQ(LabelShown[3], 0);
    EXPECT_EQ(LabelShown[7], 1);

    // Before the snap a human passer's own marker is hidden while the labels are off.
    Snap = 0;
    Reset = 0;
    LabelMode = 0;
    LabelsHidden = 0;
    control_update_markers();
    EXPECT_EQ(ControllerMarker[0], 0);
    EXPECT_EQ(LabelsHidden, 1);
    LabelMode = 2;
    // Mode 2 labels the whole defence, and the same call must clear the LabelsHidden that the
    // previous update set.
    control_update_markers();
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) EXPECT_EQ(LabelShown[Defence.StartIndex + s], 1) << s;
    EXPECT_EQ(LabelsHidden, 0);

    ReplayMode = 1;
    // In a replay the marker belongs to the object the camera follows, here a defender, and the
    // controller's own marker goes out.
    CameraFollow = 14;
    control_update_markers();
    EXPECT_EQ(ControllerMarker[14], 1);
    EXPECT_EQ(ControllerMarker[0], 0);
    EXPECT_EQ(ControllerMarker[MARKER_BALL], 1);
    ReplayMode = 0;
    // Outside the replay, a play not yet called is enough to keep the controller's marker off.
    PlayCalled = 0;
    control_update_markers();
    EXPECT_EQ(ControllerMarker[0], 0);
}

}  // namespace
