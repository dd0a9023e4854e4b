// Sensing (nearest players, boxes, facings, zones) and contact (tackles, broken tackles, blocks,
// push-apart, goalposts) on small fields placed by hand.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/game/field_fixture.h"

namespace {

using fieldtest::place;
using fieldtest::seed_where;

class Sense : public fieldtest::Field {};
class Contact : public fieldtest::Field {};

TEST_F(Sense, FacingTestsCountSevenAndZeroAsNeighbours) {
    struct Case {
        int32_t fa, fb, away;
    };
    for (const Case& c : {Case{7, 0, 0}, Case{0, 7, 0}, Case{0, 4, 1}, Case{4, 0, 1}, Case{3, 0, 1}, Case{0, 3, 1},
                          Case{5, 0, 1}, Case{6, 0, 0}, Case{2, 0, 0}, Case{1, 1, 0}}) {
        FieldObjects[0].Facing = uint16_t(c.fa);
        FieldObjects[11].Facing = uint16_t(c.fb);
        EXPECT_EQ(sense_facing_away(0, 11), c.away) << c.fa << " " << c.fb;
    }

    // Object 11 lies straight along -x from object 0: direction 0.
    place(0, 0, 0);
    place(11, -50, 0);
    EXPECT_EQ(sense_direction_to(0, 11), 0);
    struct Toward {
        int32_t facing, toward;
    };
    for (const Toward& t : {Toward{0, 1}, Toward{7, 1}, Toward{1, 1}, Toward{6, 0}, Toward{2, 0}, Toward{4, 0}}) {
        FieldObjects[0].Facing = uint16_t(t.facing);
        EXPECT_EQ(sense_facing_toward(0, 11), t.toward) << t.facing;
    }
    place(11, 0, 0);  // the same spot: no direction, not facing
    EXPECT_EQ(sense_direction_to(0, 11), -1);
    EXPECT_EQ(sense_facing_toward(0, 11), 0);
}

TEST_F(Sense, NearestOpponentTiesOrderActivityAndTheBall) {
    place(0, 0, 0);
    place(13, 30, 40);  // 50 away
    place(12, -50, 0);  // 50 away, lower object: wins the tie
    place(14, 0, 49);   // nearer, but his AI does not run
    ProcessAI[14] = 0;
    int32_t distance = -1;
    EXPECT_EQ(sense_nearest_object(0, &distance), 12);
    EXPECT_EQ(distance, 50);

    // With no active opponent at all, every opponent counts.
    for (int32_t i = 11; i < 22; ++i) ProcessAI[i] = 0;
    EXPECT_EQ(sense_nearest_object(0, &distance), 14);
    EXPECT_EQ(distance, 49);
    for (int32_t i = 11; i < 22; ++i) ProcessAI[i] = 1;

    // Only the computer's players, and the exception object.
    PlayerControlFlags[14] = 0;
    EXPECT_EQ(sense_nearest_computer_opponent(0, -1, nullptr), 12);
    EXPECT_EQ(sense_nearest_computer_opponent(0, 14, nullptr), 14);

    // The ball stands for the pass target on a pass play, else for the offence's first object.
    place(3, 200, 100);
    place(20, 210, 100);
    Ptarget = 3;
    TypeofPlay = 2;
    EXPECT_EQ(sense_nearest_object(BALL_OBJECT, nullptr), 20);
    TypeofPlay = 1;
    EXPECT_EQ(sense_nearest_object(BALL_OBJECT, nullptr), 14);
}

TEST_F(Sense, ReferenceBeyondTheFieldIsMeasuredFromItsEdge) {
    place(0, 700, 0);
    place(11, 580, 0);   // 20 from the edge point (600, 0), 120 from the player
    place(12, 700, 50);  // 111 from the edge point, 50 from the player
    int32_t distance = 0;
    EXPECT_EQ(sense_nearest_object(0, &distance), 11);
    EXPECT_EQ(distance, 20);
}

TEST_F(Sense, BoxesAreStrictInWholeUnitsAndGrowStepByStep) {
    // Opponent box: across 10, along 20 around (100, 0).
    place(11, 119, 9);
    EXPECT_EQ(sense_opponent_in_box(0, 100, 0, 10, 20), 11);
    place(11, 120, 0);  // |dx| = 20: outside
    EXPECT_EQ(sense_opponent_in_box(0, 100, 0, 10, 20), -1);
    place(11, 100, -10);
    EXPECT_EQ(sense_opponent_in_box(0, 100, 0, 10, 20), -1);
    // Only players whose AI runs and who can move, or who are diving or going down.
    place(11, 100, 0);
    place(12, 101, 0);
    Moveable[11] = 0;
    EXPECT_EQ(sense_opponent_in_box(0, 100, 0, 10, 20), 12);
    AnimCurrent[11] = 31;
    EXPECT_EQ(sense_opponent_near(0, 100, 0, 10, 20), 11);
    place(1, 100, 0);  // for an away player the home team are the opponents
    EXPECT_EQ(sense_opponent_in_box(11, 100, 0, 10, 20), 1);
    EXPECT_EQ(sense_opponent_in_box(12, 100, 0, 10, 20), 1);

    // Growing boxes of 4, 7, 10 ... around a point.
    place(5, 405, 200);
    int32_t h = -1;
    EXPECT_EQ(sense_object_near_point(400 * FIXED_ONE, 200 * FIXED_ONE, &h), 5);
    EXPECT_EQ(h, 7);
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) ProcessAI[i] = 0;
    h = -1;
    EXPECT_EQ(sense_object_near_point(400 * FIXED_ONE, 200 * FIXED_ONE, &h), 0);
    EXPECT_EQ(h, -1) << "nobody found: the half-width is left alone";
}

TEST_F(Sense, AnyoneNearTakesTheFirstObjectFound) {
    place(4, 0, 0);
    EXPECT_EQ(sense_anyone_near(4, 15), 0);
    place(15, 5, 5);
    EXPECT_EQ(sense_anyone_near(4, 15), 1);
    place(2, -5, 5);  // home and away in the box: the home player (offence) decides
    EXPECT_EQ(sense_anyone_near(4, 15), -1);
    Offence.StartIndex = 11;
    Defence.StartIndex = 0;
    EXPECT_EQ(sense_anyone_near(4, 15), 1);
}

TEST_F(Sense, ThreeNearestDefendersNearestFirstTiesInSlotOrder) {
    place(0, 0, 0);
    place(18, 30, 0);
    place(13, 0, 20);
    place(16, -20, 0);  // the same distance as 13: 13 comes first
    int32_t a = -1, b = -1, c = -1;
    sense_three_nearest_defenders(0, &a, &b, &c);
    EXPECT_EQ(a, 13);
    EXPECT_EQ(b, 16);
    EXPECT_EQ(c, 18);
}

TEST_F(Sense, ZoneLanesSplitTheFieldInOrderOfPlace) {
    BallX = 0;
    place(6, -400, 250);  // no receiver anywhere near the zones
    // Three zone-short defenders; their script points order them by y, then x.
    const int32_t zone[3] = {15, 12, 19};
    const int32_t point_y[3] = {-50, -50, 80};
    const int32_t point_x[3] = {30, 10, 0};
    for (int32_t k = 0; k < 3; ++k) {
        ChasePoint& p = Defence.Chase[CHASE_PER_PLAYER * (zone[k] - 11)];
        p.Action = 102;
        p.Xpos = int16_t(point_x[k]);
        p.Ypos = int16_t(point_y[k]);
    }
    int32_t place_of[3] = {};
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(sense_zone_order(102, zone[k], &place_of[k]), 3);
    EXPECT_EQ(place_of[0], 2);
    EXPECT_EQ(place_of[1], 1);
    EXPECT_EQ(place_of[2], 3);

    // Each standing on his lane's centre (60 units ahead of the ball, y -200, 0, 200) holds it.
    const int32_t lane_y[3] = {0, -200, 200};
    for (int32_t k = 0; k < 3; ++k) {
        place(zone[k], 60, lane_y[k]);
        FieldObjects[zone[k]].ForceX = 777;
        PlayerState[zone[k]] = 1;
        ai_cover_zone(zone[k], 102);
        EXPECT_EQ(FieldObjects[zone[k]].ForceX, 0) << k;
        EXPECT_EQ(PlayerState[zone[k]], 1) << k;
    }
    // A receiver in the middle lane draws its defender to his y.
    place(7, 90, 40);
    ai_cover_zone(15, 102);
    EXPECT_EQ(PlayerState[15], 4);
    EXPECT_GT(FieldObjects[15].ForceY, 0);
    EXPECT_GT(FieldObjects[15].ForceX, 0) << "the receiver is deeper: the defender goes to his x";
}

// --- contact -----------------------------------------------------------------------------------

TEST_F(Contact, BreakTackleBandsAndLimits) {
    // Equal speeds (base 20), equal weights (-5); the rating difference gives the rest.
    struct Case {
        int32_t btk_minus_tck, chance;
    };
    for (const Case& c : {Case{16, 25}, Case{15, 20}, Case{1, 20}, Case{0, 10}, Case{-15, 10}, Case{-16, 5}}) {
        FieldPlayers[0].attr[ATT_BTK] = 50 + c.btk_minus_tck;
        FieldPlayers[11].attr[ATT_TCK] = 50;
        seed_where([&] { return random_int(100) == c.chance - 1; });
        EXPECT_EQ(contact_break_tackle(0, 11), 1) << c.btk_minus_tck;
        seed_where([&] { return random_int(100) == c.chance; });
        EXPECT_EQ(contact_break_tackle(0, 11), 0) << c.btk_minus_tck;
    }

    // The largest chance: faster, spinning, heavier and far better: 30 + 5 + 5 + 10.
    FieldObjects[0].VelY = 2 << 16;
    AnimCurrent[0] = 555;
    FieldPlayers[0].weight = 300;
    FieldPlayers[0].attr[ATT_BTK] = 99;
    seed_where([] { return random_int(100) == 49; });
    EXPECT_EQ(contact_break_tackle(0, 11), 1);
    seed_where([] { return random_int(100) == 50; });
    EXPECT_EQ(contact_break_tackle(0, 11), 0);
    // The smallest: slower, lighter and far worse: 20 - 5 - 10.
    FieldObjects[0].VelY = 0;
    FieldObjects[11].VelX = 3 << 16;
    AnimCurrent[0] = 0;
    FieldPlayers[0].weight = 150;
    FieldPlayers[0].attr[ATT_BTK] = 10;
    seed_where([] { return random_int(100) == 4; });
    EXPECT_EQ(contact_break_tackle(0, 11), 1);
    seed_where([] { return random_int(100) == 5; });
    EXPECT_EQ(contact_break_tackle(0, 11), 0);
}

TEST_F(Contact, CollisionRadiiAreFourForTeamMatesAndTenForOpponents) {
    struct Case {
        int32_t a, b, apart, collide;
    };
    for (const Case& c : {Case{3, 4, 3, 1}, Case{3, 4, 4, 0}, Case{3, 14, 9, 1}, Case{3, 14, 10, 0}, Case{0, 2, 1, 0},
                          Case{2, 0, 0, 0}, Case{0, 1, 1, 1}}) {
        reset_field();
        place(c.a, 0, 0);
        place(c.b, c.apart, 0);
        FieldObjects[c.a].Facing = 4;  // facing each other
        FieldObjects[c.b].Facing = 0;
        contact_push_apart();
        const bool marked = BlockedDirections[c.a][4] || BlockedDirections[c.b][0];
        EXPECT_EQ(marked, c.collide != 0) << c.a << " " << c.b << " " << c.apart;
    }
}

TEST_F(Contact, PushApartBeforeTheSnapIsOffsideAndShovesTheWeaker) {
    Snap = 0;
    place(3, 0, 0);
    place(14, 5, 0);
    FieldObjects[3].Facing = 4;
    FieldObjects[14].Facing = 0;
    FieldPlayers[3].attr[ATT_STR] = 80;  // 3 is the stronger
    contact_push_apart();
    EXPECT_EQ(PenaltyCode, 2);
    // The stronger steps along his facing, the other away from him (pairs 3-14 and 14-3 both
    // run); neither is left moving.
    EXPECT_EQ(FieldObjects[3].VelX, 0);
    EXPECT_GT(FieldObjects[14].PosX, 5 * FIXED_ONE);

    // Team-mates colliding before the snap are no foul.
    reset_field();
    Snap = 0;
    place(3, 0, 0);
    place(4, 2, 0);
    FieldObjects[3].Facing = 4;
    FieldObjects[4].Facing = 0;
    contact_push_apart();
    EXPECT_EQ(PenaltyCode, 0);
}

TEST_F(Contact, TackleEndsThePlayAndRecordsTheTackler) {
    PlayerWithBall = 1;
    place(1, 0, 0);
    place(12, 6, -6);
    FieldObjects[1].VelX = 40000;
    FieldObjects[12].VelX = -20000;
    FieldObjects[1].Facing = 6;  // neither faces the other: no push-apart first
    FieldObjects[12].Facing = 5;
    FieldPlayers[1].attr[ATT_FMB] = 100;  // never fumbles
    // No broken tackle (chance 10 here), no injury.
    seed_where([] { return random_int(100) >= 10 && random_int(100) >= 5; });
    contact_resolve_collisions();
    EXPECT_EQ(PlayIsOver, 3);
    EXPECT_EQ(Tackler, 12);
    EXPECT_EQ(Moveable[1], 0);
    EXPECT_EQ(PlayerState[1], 29);
    EXPECT_EQ(PlayerState[12], 31);
    EXPECT_EQ(FieldObjects[1].VelX, 10000);
    EXPECT_EQ(FieldObjects[12].VelX, 10000);
}

TEST_F(Contact, BrokenTackleStopsEveryFurtherCheckOfTheTick) {
    PlayerWithBall = 1;
    place(1, 0, 0);
    place(12, 3, 0);
    place(13, -3, 0);
    PlayerState[13] = 1;
    seed_where([] { return random_int(100) < 10; });
    contact_resolve_collisions();
    EXPECT_EQ(PlayerState[12], 31);
    EXPECT_EQ(PlayerState[13], 1) << "the second defender does not try";
    EXPECT_EQ(PlayIsOver, 0);
    EXPECT_EQ(Moveable[1], 1);
}

TEST_F(Contact, FumbledTackleLeavesTheBallLooseEvenWithASecondTacklerAtHand) {
    TypeofPlay = 1;
    PlayerWithBall = 1;
    place(1, 0, 0);
    place(12, 3, 0);
    place(13, -3, 0);
    FieldPlayers[1].attr[ATT_FMB] = 0;  // v = 55
    // Tackle (no break), no injury, a fumble draw of 30 + 0.
    seed_where([] { return random_int(100) >= 10 && random_int(100) >= 5 && random_int(70) == 0; });
    contact_resolve_collisions();
    EXPECT_EQ(Tackler, 12);
    EXPECT_EQ(PlayIsOver, 0);
    EXPECT_EQ(PlayerWithBall, BALL_OBJECT);
    EXPECT_EQ(KickLoose, 1);
    EXPECT_EQ(FumbleThisPlay, 1);
    EXPECT_EQ(LastToucher, 1);
}

TEST_F(Contact, SideTackleNeedsTheTacklerFacingTheCarrier) {
    PlayerWithBall = 1;
    place(1, 0, 0);
    place(12, 10, 0);             // within 12, not within 7
    FieldObjects[12].Facing = 4;  // facing away from the carrier
    contact_resolve_collisions();
    EXPECT_EQ(PlayIsOver, 0);
    FieldObjects[12].Facing = 0;
    FieldObjects[1].Facing = 2;  // carrier across: tackled from the side
    seed_where([] { return random_int(100) >= 10; });
    contact_resolve_collisions();
    EXPECT_EQ(PlayIsOver, 3);
    EXPECT_EQ(PlayerState[1], 28);

    // The passer after his throw is knocked down but the play goes on.
    reset_field();
    BallThrown = 1;
    PlayerWithBall = 0;
    place(0, 0, 0);
    place(12, 10, 0);
    FieldObjects[12].Facing = 0;
    FieldObjects[0].Facing = 0;  // facing the same way as the tackler: from behind
    seed_where([] { return random_int(100) >= 10; });
    contact_resolve_collisions();
    EXPECT_EQ(PlayerState[0], 28);
    EXPECT_EQ(PlayIsOver, 0);
}

TEST_F(Contact, BlockPushesByStrengthAndKnockDownsFreeBothPlayers) {
    TypeofPlay = 2;
    place(3, 0, 0);
    place(14, 12, 0);
    FieldPlayers[3].attr[ATT_STR] = 90;  // 3 is the stronger
    const int32_t unit = DT & ~0xFF;
    seed_where([] { return random_int(8) != 0 && random_int(5) == 2; });
    contact_engage(3, 14, 0);
    EXPECT_EQ(PlayerState[3], 47);
    EXPECT_EQ(PlayerState[14], 47);
    EXPECT_EQ(FieldObjects[3].Facing, 4);
    EXPECT_EQ(FieldObjects[14].Facing, 0);
    EXPECT_EQ(FieldObjects[3].PosX, 12 * unit);  // both pushed 12 along +x
    EXPECT_EQ(FieldObjects[14].PosX, 12 * FIXED_ONE + 12 * unit);
    EXPECT_EQ(GruntTimer[3], 0x30000);

    // The weaker blocker: on a pass play both give way by half; on a run nothing moves.
    for (const int32_t type : {2, 1}) {
        reset_field();
        TypeofPlay = type;
        place(3, 0, 0);
        place(14, 12, 0);
        FieldPlayers[14].attr[ATT_STR] = 90;
        seed_where([] { return random_int(8) != 0 && random_int(5) == 2; });
        contact_engage(3, 14, 0);
        EXPECT_EQ(FieldObjects[3].PosX, type == 2 ? -6 * unit : 0) << type;
    }

    // One in eight: a knock-down, and both are free again.
    reset_field();
    place(3, 0, 0);
    place(14, 12, 0);
    BlockTarget[3] = 14;
    BlockTarget[14] = -1;
    FieldPlayers[3].attr[ATT_STR] = 90;
    seed_where([] { return random_int(8) == 0; });
    contact_engage(3, 14, 0);
    EXPECT_EQ(PlayerState[14], 33);
    EXPECT_EQ(PlayerState[3], 1);
    EXPECT_EQ(BlockTarget[3], -2);
    EXPECT_EQ(BlockTarget[14], -2);
}

TEST_F(Contact, GoalpostsByEra) {
    struct Case {
        int32_t era, x, y, hit;
    };
    for (const Case& c :
         {Case{0, 600, 36, 1}, Case{0, -600, -36, 1}, Case{0, 600, 0, 0}, Case{1, 500, 36, 1}, Case{1, 600, 36, 0},
          Case{2, 500, 0, 1}, Case{2, 500, 36, 0}, Case{3, -600, 4, 1}, Case{3, 600, 5, 0}, Case{3, 595, 0, 0}}) {
        reset_field();
        Era = c.era;
        TypeofPlay = 1;
        place(5, c.x, c.y);
        FieldObjects[5].VelX = 4000;
        PlayerState[5] = 4;
        contact_goalposts();
        EXPECT_EQ(PlayerState[5] == 32, c.hit != 0) << c.era << " " << c.x << " " << c.y;
        if (c.hit) {
            EXPECT_EQ(FieldObjects[5].VelX, -1000);
            EXPECT_EQ(FieldObjects[5].PosX, c.x * FIXED_ONE + 6 * FIXED_ONE) << "knocked back about six units";
        }
    }
    // Nobody is knocked back on kickoffs and punts.
    for (const int32_t type : {20, 21, 210, 2100}) {
        reset_field();
        Era = 3;
        TypeofPlay = type;
        place(5, 600, 0);
        contact_goalposts();
        EXPECT_NE(PlayerState[5], 32) << type;
    }
}

TEST_F(Contact, RunBlockSetUpAndAssignments) {
    TypeofPlay = 1;
    BallX = 0;
    BallY = 0;
    // Two linemen on the line with a run block at point 1, one without; a back far behind.
    for (const int32_t o : {4, 5, 6}) {
        place(o, -5, (o - 5) * 20);
        ChasePoint* c = &Offence.Chase[CHASE_PER_PLAYER * o];
        c[0].Xpos = int16_t(-5);
        c[0].Ypos = int16_t((o - 5) * 20);
        c[1].Action = o == 6 ? 1 : 7;
        c[3].Action = 10;
    }
    place(14, 40, -18);  // in front of 4
    place(15, 60, 2);    // in front of 5
    contact_setup_run_blocks();
    EXPECT_EQ(Offence.Chase[CHASE_PER_PLAYER * 4 + 1].Action, 350);
    EXPECT_EQ(Offence.Chase[CHASE_PER_PLAYER * 4 + 3].Action, 350);
    EXPECT_EQ(Offence.Chase[CHASE_PER_PLAYER * 6 + 3].Action, 10) << "no block at point 1: dropped";
    EXPECT_EQ(BlockTarget[4], 14);
    EXPECT_EQ(BlockTarget[14], -1);
    EXPECT_EQ(BlockTarget[5], 15);
    EXPECT_EQ(BlockTarget[6], -2);

    // Assignment prefers a free pass rusher, nearest first.
    for (int32_t n = 0; n < 3; ++n) Defence.Chase[CHASE_PER_PLAYER * (18 - 11) + n].Action = 105;
    place(18, 100, 100);
    contact_assign_block_target(6);
    EXPECT_EQ(BlockTarget[6], 18);
    EXPECT_EQ(BlockTarget[18], -1);
}

TEST_F(Contact, PassProtectionSetsUpThenPicksARusher) {
    BallX = 0;
    BallY = 0;
    int16_t pick = 0, set = 0;
    // The set-up spot lies behind the line by half the distance from the ball across.
    place(6, -60, -40);
    contact_pass_block(6, -10, -40, &pick, &set);
    EXPECT_EQ(PlayerState[6], 6);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(FieldObjects[6].PosX, -60 * FIXED_ONE + 80 * (DT & ~0xFF));

    place(4, -30, -40);
    contact_pass_block(4, -10, -40, &pick, &set);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(PlayerState[4], 2);
    EXPECT_EQ(FieldObjects[4].Facing, 4);
    // Once set: the first opponent in the box 30 units downfield of the spot.
    place(14, 20, -45);
    contact_pass_block(4, -10, -40, &pick, &set);
    EXPECT_EQ(BlockTarget[4], 14);
    EXPECT_EQ(BlockTarget[14], -1);
    EXPECT_EQ(pick, 0);

    // Nobody there: the first free defender past the line on his side of the ball.
    int16_t pick5 = 0, set5 = 1;
    place(17, -5, -50);  // past the line, but on the other side
    place(16, -5, 50);
    contact_pass_block(5, -10, 40, &pick5, &set5);
    EXPECT_EQ(BlockTarget[5], 16);
    EXPECT_EQ(pick5, 1);
}

TEST_F(Contact, GoingAfterAManWhoIsDownEndsTheStep) {
    place(3, 0, 0);
    place(14, 10, 0);
    Moveable[14] = 0;
    AnimCurrent[3] = 47;
    int16_t flag = 0;
    contact_players(3, 14, &flag, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(PlayerState[3], 2);

    // The rusher nearest the carrier becomes the target (object + 1) and is chased.
    PlayerWithBall = 0;
    place(0, 0, 100);
    place(15, 30, 130);
    place(3, -100, 100);
    int16_t target = 0;
    flag = 0;
    contact_pick_up_rusher(3, &target, &flag);
    EXPECT_EQ(target, 16);
    EXPECT_GT(FieldObjects[3].ForceX, 0);
}

TEST_F(Contact, DirectStepsAndTheMeetingPoint) {
    const int32_t unit = DT & ~0xFF;
    place(3, 0, 0);
    motion_step_direction(3, 1, 10);  // diagonals move the full amount on both axes
    EXPECT_EQ(FieldObjects[3].PosX, -10 * unit);
    EXPECT_EQ(FieldObjects[3].PosY, -10 * unit);
    motion_step_direction(3, -1, 10);  // no direction: nothing
    EXPECT_EQ(FieldObjects[3].PosX, -10 * unit);

    place(4, 0, 0);
    FieldObjects[4].Facing = 6;
    motion_push_forward(4);
    EXPECT_EQ(FieldObjects[4].VelY, 10 * unit);
    BlockedDirections[4][6] = 1;
    motion_push_forward(4);
    EXPECT_EQ(FieldObjects[4].VelY, 10 * unit) << "a blocked facing gets no speed";
    EXPECT_EQ(FieldObjects[4].TopSpeed, (3 << 16) + 20 * unit);

    // A standing target is met where he stands; a moving one ahead of him, even far away.
    place(0, 0, 0);
    place(14, 300, 100);
    int32_t x = 0, y = 0;
    contact_intercept_point(0, 14, 3 << 16, &x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 100);
    FieldObjects[14].VelY = 1 << 16;
    contact_intercept_point(0, 14, 3 << 16, &x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200) << "a hundred ticks to cover 300 units at 3: he has moved 100";
    // A pursuer without speed goes to where the target stands.
    contact_intercept_point(0, 14, 0, &x, &y);
    EXPECT_EQ(y, 100);
}

}  // namespace
