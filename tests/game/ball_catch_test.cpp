// The free ball (flight, bounce, landing prediction, launch, the pass) and who takes it
// (catches, contested balls, fumbles, loose balls, hand-offs) on small fields placed by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "tests/game/field_fixture.h"

namespace {

using fieldtest::place;
using fieldtest::seed_where;

class Ball : public fieldtest::Field {
protected:
    // A ball in flight at (x, y, z) whole units.
    static void ball_at(int32_t x, int32_t y, int32_t z) {
        place(BALL_OBJECT, x, y);
        FieldObjects[BALL_OBJECT].PosZ = z * FIXED_ONE;
        DrawBall = 1;
        BallThrown = 1;
    }
};
class Catch : public Ball {};

TEST_F(Ball, BounceNeverDrawsDirectionSevenAndRestsNearTheGround) {
    std::set<std::pair<int32_t, int32_t>> seen;
    TypeofPlay = 0;
    random_seed(12345);
    for (int32_t n = 0; n < 400; ++n) {
        ball_at(0, 0, 0);
        BallPrevZ = 5 * FIXED_ONE;  // lying on the ground, it bounces from there
        FieldObject& b = FieldObjects[BALL_OBJECT];
        b.VelX = b.VelY = 1 << 16;
        b.VelZ = -100;
        ball_flight_step();
        seen.insert({b.VelX > 0 ? 1 : b.VelX < 0 ? -1 : 0, b.VelY > 0 ? 1 : b.VelY < 0 ? -1 : 0});
    }
    EXPECT_EQ(seen.count({-1, 1}), 0u) << "direction 7 (-x, +y) is never drawn";
    EXPECT_EQ(seen.size(), 7u);
    // Directions 2 and 6 cancel the x speed, 0 and 4 the y speed.
    EXPECT_EQ(seen.count({0, -1}) + seen.count({0, 1}) + seen.count({-1, 0}) + seen.count({1, 0}), 4u);

    // A ball lying at height 0 bounces from its previous height instead of resting.
    ball_at(0, 0, 0);
    BallPrevZ = 30 * FIXED_ONE;
    FieldObjects[BALL_OBJECT].VelZ = -(1 << 16);
    ball_flight_step();
    EXPECT_GT(FieldObjects[BALL_OBJECT].PosZ, 20 * FIXED_ONE);
    EXPECT_GT(FieldObjects[BALL_OBJECT].VelZ, 0);

    // Close to the ground it comes to rest.
    ball_at(0, 0, 0);
    BallPrevZ = 5;
    FieldObjects[BALL_OBJECT].VelX = 1 << 16;
    ball_flight_step();
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelX, 0);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 0);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, 0);
}

TEST_F(Ball, LandingOnARunOrPassPlayIsIncomplete) {
    TypeofPlay = 2;
    ball_at(0, 0, 1);
    FieldObjects[BALL_OBJECT].VelZ = -(1 << 16);
    ball_flight_step();
    EXPECT_EQ(PlayIsOver, 1);
    // A result already given stands.
    reset_field();
    TypeofPlay = 1;
    PlayIsOver = 3;
    ball_at(0, 0, 1);
    FieldObjects[BALL_OBJECT].VelZ = -(1 << 16);
    ball_flight_step();
    EXPECT_EQ(PlayIsOver, 3);
    // A loose ball after a fumble bounces on.
    reset_field();
    TypeofPlay = 1;
    KickLoose = FumbleLoose = 1;
    ball_at(0, 0, 1);
    FieldObjects[BALL_OBJECT].VelZ = -(1 << 16);
    ball_flight_step();
    EXPECT_EQ(PlayIsOver, 0);
}

TEST_F(Ball, LeavingTheFieldEndsThePlayByKind) {
    struct Case {
        int32_t type, kick_loose, x, y, code;
    };
    for (const Case& c : {Case{2, 0, 100, 305, 1}, Case{20, 1, 100, 305, 11}, Case{1, 1, 100, 305, 18},
                          Case{21, 1, 100, 305, 20}, Case{20, 0, -610, 0, 12}, Case{21, 0, 100, -305, 20},
                          Case{20, 0, -520, 305, 11}, Case{20, 0, -400, 305, 19}, Case{1, 0, -620, 0, 12}}) {
        reset_field();
        TypeofPlay = c.type;
        KickLoose = c.kick_loose;
        ball_at(c.x, c.y, 40);
        ball_flight_step();
        EXPECT_EQ(PlayIsOver, c.code) << c.type << " " << c.x << " " << c.y;
        if (c.code == 20) {
            EXPECT_EQ(KickOutX, c.x);
        }
    }
}

TEST_F(Ball, PuntPastTheGoalLineIsATouchbackBeforeAnyOutOfBoundsTest) {
    TypeofPlay = 20;
    ball_at(540, 320, 40);  // beyond the goal line and the sideline at once
    ball_flight_step();
    EXPECT_EQ(PlayIsOver, 11);
    // Towards its own goal line it is no touchback.
    reset_field();
    TypeofPlay = 20;
    ball_at(-540, 0, 40);
    ball_flight_step();
    EXPECT_EQ(PlayIsOver, 0);
}

TEST_F(Ball, BallBeyondTheFieldModelIsStopped) {
    TypeofPlay = 0;
    ball_at(660, 0, 40);
    FieldObjects[BALL_OBJECT].VelX = 1 << 16;
    ball_flight_step();
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, 645 * FIXED_ONE);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelX, 0);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelZ, 0);
}

TEST_F(Ball, LaunchLandsOnTargetAtLaunchHeight) {
    // At 60 frames a second the ball comes back to its height on the target, short of it by
    // the whole steps that the launch truncates (at most three).
    struct Case {
        int32_t tx, ty, speed;
    };
    for (const Case& c : {Case{300, 40, 3 << 16}, Case{-200, -150, 2 << 16}, Case{60, -280, 3 << 16}}) {
        reset_field();
        DT = DT_MIN;
        DT60 = DT * 60;
        TypeofPlay = 0;
        ball_at(0, 0, 25);
        ball_launch(0, 0, c.tx * FIXED_ONE, c.ty * FIXED_ONE, c.speed);
        FieldObject& b = FieldObjects[BALL_OBJECT];
        int32_t steps = 0;
        while (!(b.VelZ < 0 && b.PosZ <= 25 * FIXED_ONE) && steps < 10000) {
            ball_flight_step();
            ++steps;
        }
        const int32_t step = 3 * (c.speed >> 16) + 1;
        EXPECT_NEAR(fixed_whole(b.PosX), c.tx, step) << c.tx;
        EXPECT_NEAR(fixed_whole(b.PosY), c.ty, step) << c.ty;
        EXPECT_GT(steps, 50);
    }
    // Both distances 0: no speed across and no lift.
    ball_launch(0, 0, 0, 0, 3 << 16);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelZ, 0);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelX, 0);
}

TEST_F(Ball, LandingPrediction) {
    BallInAir = 1;
    ball_at(100, 50, 20);  // at or below 25 units: the target is where it is
    FieldObjects[BALL_OBJECT].VelX = 1 << 16;
    ball_predict_landing();
    EXPECT_EQ(BallTargetX, 100 * FIXED_ONE);
    EXPECT_EQ(BallTargetY, 50 * FIXED_ONE);

    ball_at(0, 0, 25);
    ball_launch(0, 0, 300 * FIXED_ONE, 0, 3 << 16);
    ball_predict_landing();
    EXPECT_GT(fixed_whole(BallTargetX), 250);
    EXPECT_LE(fixed_whole(BallTargetX), 300);
    // Far beyond the field it is clamped.
    ball_at(0, 0, 25);
    ball_launch(0, 0, 2000 * FIXED_ONE, 0, 3 << 16);
    ball_predict_landing();
    EXPECT_EQ(BallTargetX, 610 * FIXED_ONE);
}

TEST_F(Ball, ThrowSpeedThrowAwayAndLead) {
    // A quick tap of the pass button (held under 2 frames) throws at 2.25 units per tick.
    PlayerWithBall = 0;
    place(0, -100, 20);
    place(3, 200, 20);
    Ptarget = 3;
    ThrowHoldFrames = 1;
    ball_throw();
    EXPECT_EQ(ThrowHoldFrames, 2);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelX, 0x24000);
    EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
    EXPECT_EQ(PasserSlot, 0);
    EXPECT_EQ(BallThrown, 1);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, -80 * FIXED_ONE);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 25 * FIXED_ONE);
    ball_throw();  // only one throw per play
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, -80 * FIXED_ONE);

    // Held longer: 3.0, led along the receiver's run; the receiver goes for the ball's spot.
    reset_field();
    PlayerWithBall = 0;
    ThrowHoldFrames = 5;
    place(0, 0, -20);
    place(3, 200, -20);
    FieldObjects[3].VelY = 1000;
    Ptarget = 3;
    ball_throw();
    EXPECT_EQ(FieldObjects[BALL_OBJECT].VelX, 0x30000);
    EXPECT_EQ(BallTargetX, 200 * FIXED_ONE);
    EXPECT_GT(BallTargetY, -20 * FIXED_ONE);
    EXPECT_EQ(Offence.Chase[CHASE_PER_PLAYER * 3].Action, 1);

    // A throw-away: 25 yards ahead and out over the sideline on the passer's side.
    for (const int32_t y : {20, -20}) {
        reset_field();
        PlayerWithBall = 2;
        place(0, -100, y);
        place(2, -110, y);
        ball_throw();
        EXPECT_EQ(PasserSlot, 2);
        EXPECT_EQ(BallTargetX, 150 * FIXED_ONE);
        EXPECT_EQ(BallTargetY, (y > 0 ? 350 : -350) * FIXED_ONE);
    }
}

// --- catches -----------------------------------------------------------------------------------

TEST_F(Catch, FumbleChanceByRating) {
    for (const int32_t fmb : {40, 80}) {
        for (int32_t r = 30; r < 100; ++r) {
            reset_field();
            TypeofPlay = 1;
            PlayerWithBall = 2;
            place(2, 0, 0);
            FieldPlayers[2].attr[ATT_FMB] = fmb;
            seed_where([r] { return random_int(70) == r - 30; });
            const int32_t fumbled = ball_check_fumble(2);
            EXPECT_EQ(fumbled, fmb == 40 && r <= 35 ? 1 : 0) << fmb << " " << r;
            if (fumbled) {
                EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
                EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 15 * FIXED_ONE);
                EXPECT_EQ(FieldObjects[BALL_OBJECT].VelZ, DT);
                EXPECT_EQ(KickLoose + DrawBall + BallThrown + FumbleLoose + FumbleThisPlay, 5);
            }
        }
    }
}

TEST_F(Catch, NoFumbleOnKicksAfterAnInterceptionInAnEndZoneOrTwice) {
    struct Case {
        int32_t type, intercepted, x, earlier;
    };
    for (const Case& c : {Case{20, -1, 0, 0}, Case{21, -1, 0, 0}, Case{2100, -1, 0, 0}, Case{2, 15, 0, 0},
                          Case{1, -1, 501, 0}, Case{1, -1, -501, 0}, Case{1, -1, 0, 1}}) {
        reset_field();
        TypeofPlay = c.type;
        BallIntercepted = c.intercepted;
        FumbleThisPlay = c.earlier;
        PlayerWithBall = 2;
        place(2, c.x, 0);
        FieldPlayers[2].attr[ATT_FMB] = 0;
        random_seed(7);
        EXPECT_EQ(ball_check_fumble(2), 0) << c.type << " " << c.x;
        EXPECT_EQ(PlayerWithBall, 2);
    }
}

TEST_F(Catch, NothingIsCaughtAtFiftyUnitsOrInTheHighBand) {
    place(3, 0, 0);
    BallInAir = 1;
    for (const int32_t z : {50, 60, 49, 30}) {
        ball_at(2, 0, z);
        FieldObjects[BALL_OBJECT].VelZ = -1000;
        ball_resolve_pass();
        EXPECT_EQ(PlayerWithBall, BALL_OBJECT) << z;
    }
    // In the middle band an uncontested receiver with good hands catches.
    FieldPlayers[3].attr[ATT_HND] = 99;
    ball_at(2, 0, 29);
    FieldObjects[BALL_OBJECT].VelZ = -1000;
    seed_where([] { return random_int(100) < 89; });
    ball_resolve_pass();
    EXPECT_EQ(PlayerWithBall, 3);
    EXPECT_EQ(PlayerState[3], 24);
    EXPECT_EQ(BallInAir, 0);
    EXPECT_EQ(DrawBall, 0);
    EXPECT_EQ(Offence.Chase[CHASE_PER_PLAYER * 3].Action, 323);
}

TEST_F(Catch, IneligibleNearestPlayerLetsTheBallFall) {
    place(3, 0, 0);
    OffSlotType[3] = 6;  // a lineman
    BallInAir = 1;
    ball_at(2, 0, 10);
    FieldObjects[BALL_OBJECT].VelZ = -1000;
    ball_resolve_pass();
    EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
}

TEST_F(Catch, ContestedPuntGoesToTheKickingTeamAndEndsThePlay) {
    TypeofPlay = 20;
    BallInAir = 1;
    place(3, 0, 0);   // kicking team
    place(14, 4, 0);  // receiving team
    BallTargetX = 10 * FIXED_ONE;
    BallTargetY = 0;
    ball_at(2, 0, 10);
    FieldObjects[BALL_OBJECT].VelZ = -1000;
    random_seed(99);
    const uint32_t before = random_current_seed();
    ball_resolve_pass();
    EXPECT_EQ(PlayIsOver, 16);
    EXPECT_EQ(random_current_seed(), before) << "a punt draws no number";

    // An uncontested receiver always fields the punt.
    reset_field();
    TypeofPlay = 20;
    BallInAir = 1;
    place(14, 0, 0);
    FieldPlayers[14].attr[ATT_HND] = 0;
    ball_at(2, 0, 10);
    FieldObjects[BALL_OBJECT].VelZ = -1000;
    ball_resolve_pass();
    EXPECT_EQ(PlayerWithBall, 14);
    EXPECT_EQ(PlayIsOver, 0);
    EXPECT_EQ(CameraTurn, 1);
    EXPECT_EQ(PlayerState[14], 240);
}

TEST_F(Catch, InterceptionsInsideAndBehindTheGoalLine) {
    for (const int32_t x : {100, 520}) {
        reset_field();
        TypeofPlay = 2;
        BallInAir = 1;
        place(15, x, 0);
        FieldPlayers[15].attr[ATT_HND] = 99;
        ball_at(x + 2, 0, 10);
        FieldObjects[BALL_OBJECT].VelZ = -1000;
        seed_where([] { return random_int(100) < 60; });
        ball_resolve_pass();
        EXPECT_EQ(PlayerWithBall, 15) << x;
        EXPECT_EQ(BallIntercepted, 15);
        EXPECT_EQ(PlayIsOver, x == 520 ? 17 : 0);
        EXPECT_EQ(Defence.Chase[CHASE_PER_PLAYER * 4].Action, 323);
    }
}

TEST_F(Catch, ContestedBallIsNeverIntercepted) {
    TypeofPlay = 2;
    for (int32_t n = 0; n < 40; ++n) {
        reset_field();
        TypeofPlay = 2;
        BallInAir = 1;
        place(3, 0, 0);
        place(14, 3, 0);
        ball_at(2, 0, 10);
        FieldObjects[BALL_OBJECT].VelZ = -1000;
        random_seed(uint32_t(1000 + n));
        ball_resolve_pass();
        EXPECT_NE(PlayerWithBall, 14);
        EXPECT_TRUE(PlayerWithBall == 3 || PlayerWithBall == BALL_OBJECT);
    }
}

TEST_F(Catch, LooseBallGoesToTheFirstPlayerWithinTen) {
    TypeofPlay = 1;
    KickLoose = FumbleLoose = 1;
    ball_at(0, 0, 0);
    place(16, 9, 0);
    place(5, -9, 9);  // the lower object wins
    place(2, 10, 0);  // not within 10
    ball_pick_up_loose();
    EXPECT_EQ(PlayerWithBall, 5);
    EXPECT_EQ(KickLoose, 0);
    EXPECT_EQ(BallTurnover, 0);

    reset_field();
    TypeofPlay = 1;
    KickLoose = 1;
    ball_at(100, 0, 0);
    place(16, 105, 0);
    ball_pick_up_loose();
    EXPECT_EQ(PlayerWithBall, 16);
    EXPECT_EQ(CarrierStartX, 105);
    EXPECT_EQ(BallTurnover, 1);
    EXPECT_EQ(LooseBallTurnover, 1);
    EXPECT_EQ(CameraTurn, 1);

    // The kicking team picking up its own punt ends the play.
    reset_field();
    TypeofPlay = 20;
    KickLoose = 1;
    ball_at(0, 0, 0);
    place(3, 1, 1);
    ball_pick_up_loose();
    EXPECT_EQ(PlayIsOver, 16);
    EXPECT_EQ(PuntFielded, 1);
}

TEST_F(Catch, HandoffWaitsForTheAnimationFrame) {
    TypeofPlay = 1;
    PlayerWithBall = 0;
    place(0, 0, 0);
    place(1, -30, 10);  // 25 or more away: only the runner moves
    ChasePoint& p = Offence.Chase[CHASE_PER_PLAYER * 1];
    p.Xpos = -5;
    p.Ypos = 5;
    EXPECT_EQ(ball_take_handoff(1), 0);
    EXPECT_EQ(PlayerState[0], 1);
    EXPECT_EQ(Moveable[0], 0);

    place(1, -6, 5);
    EXPECT_EQ(ball_take_handoff(1), 0);
    EXPECT_EQ(PlayerState[0], 46);  // below him attacking +x: the other side
    HandoffDone = 1;
    EXPECT_EQ(ball_take_handoff(1), 1);
    EXPECT_EQ(PlayerWithBall, 1);
    EXPECT_EQ(Moveable[0], 1);
    EXPECT_EQ(HandoffTimer, 81536);
    EXPECT_EQ(CarrierStartX, -6);
    EXPECT_EQ(Offence.Chase[0].Action, 341);
}

TEST_F(Catch, PitchFliesToTheRunner) {
    TypeofPlay = 1;
    PlayerWithBall = 0;
    place(0, 0, 0);
    place(1, 0, 60);
    int16_t pitched = 0;
    EXPECT_EQ(ball_take_pitch(1, &pitched), 0);
    EXPECT_EQ(PlayerState[0], 45);
    EXPECT_EQ(FieldObjects[0].Facing, 6);
    HandoffDone = 1;
    EXPECT_EQ(ball_take_pitch(1, &pitched), 0);
    EXPECT_EQ(pitched, 1);
    EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
    EXPECT_EQ(BallInAir, 1);
    int32_t calls = 0;
    while (ball_take_pitch(1, &pitched) == 0 && calls < 100) ++calls;
    EXPECT_LT(calls, 100);
    EXPECT_EQ(PlayerWithBall, 1);
    EXPECT_EQ(BallCaught, 1);
}

}  // namespace

namespace {

// A pass thrown to a standing receiver with a defender at hand, run through the ball state and
// the contact steps of the tick until the play ends: whatever the draws, it ends as a pass play
// ends, and over many draws every way of ending happens.
TEST_F(Catch, ThrownPassesEndCompleteIncompleteOrIntercepted) {
    std::set<int32_t> codes;
    int32_t catches = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        reset_field();
        TypeofPlay = 2;
        PlayerWithBall = 0;
        place(0, -60, 0);
        place(3, 120 + int32_t(seed % 5), 40);
        place(15, 126, 40 + int32_t(seed % 7));
        FieldObjects[15].Facing = 0;
        FieldPlayers[3].attr[ATT_HND] = 70;
        FieldPlayers[15].attr[ATT_HND] = 40;
        Ptarget = 3;
        ThrowHoldFrames = 5;
        random_seed(seed);
        ball_throw();
        int32_t ticks = 0;
        while (PlayIsOver == 0 && ticks < 400) {
            // The defender keeps turning to the receiver, as his pursuit would.
            const int32_t d = sense_direction_to(15, 3);
            if (d >= 0) FieldObjects[15].Facing = uint16_t(d);
            rules_update_ball_state();
            contact_resolve_collisions();
            ++ticks;
        }
        EXPECT_LT(ticks, 400) << seed;
        if (PlayerWithBall == 3) ++catches;
        codes.insert(PlayIsOver);
    }
    for (const int32_t code : codes) EXPECT_TRUE(code == 1 || code == 3) << code;
    EXPECT_GT(catches, 0);
    EXPECT_EQ(codes.count(1), 1u);
}

}  // namespace
