// The computer carrier's run through the boxes he probes ahead of him, the passer's pressure
// test, the choice of the receiver at the throw and the receiver's redirect to the ball.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "playfile/playfile.h"
#include "tests/game/field_fixture.h"

namespace {

using fieldtest::place;

// Every defender far off on the defence's side of the ball, out of every box and backfield.
void park_defence() {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(Defence.StartIndex + s, 400, -280 + 50 * s);
}

class Carrier : public fieldtest::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        park_defence();
        BallX = 0;
        BallY = 0;
    }
};

// Where the boxes stand, as seen by a carrier running toward +x with +y on his left.
enum Box { NEAR_A, NEAR_L, NEAR_R, FAR_A, FAR_L, FAR_R };

// A defender placed so that he shuts exactly one box: the near ones just behind their middle
// (out of reach of the far boxes), the far ones beyond the near boxes.
void block(int32_t defender, Box box, int32_t cx, int32_t cy, int32_t s) {
    switch (box) {
        case NEAR_A: place(defender, cx - 3 * s, cy); break;
        case NEAR_L: place(defender, cx - 3 * s, cy + 16 * s); break;
        case NEAR_R: place(defender, cx - 3 * s, cy - 16 * s); break;
        case FAR_A: place(defender, cx + 30 * s, cy); break;
        case FAR_L: place(defender, cx + 30 * s, cy + 32 * s); break;
        case FAR_R: place(defender, cx + 30 * s, cy - 32 * s); break;
    }
}

struct ProbeCase {
    const char* what;
    std::vector<Box> blocked;
    int32_t facing_plus;  // the carrier's facing when the offence attacks +x (mirrored for -x)
    int32_t ahead;        // the aim: units ahead of the carrier ...
    int32_t left_plus;    // ... and to his left, attacking +x
    int32_t left_minus;   // ... and attacking -x, where they differ
};

TEST_F(Carrier, ProbesChooseTheAimByTheTables) {
    constexpr int32_t CX = 40;
    constexpr int32_t CY = 20;
    const std::vector<Box> near_shut = {NEAR_A, NEAR_L, NEAR_R};
    auto with_near_shut = [&](std::vector<Box> far) {
        far.insert(far.begin(), near_shut.begin(), near_shut.end());
        return far;
    };
    const std::vector<ProbeCase> cases = {
        {"nobody near", {}, 4, 9, 0, 0},
        {"lane open, both sides shut", {NEAR_L, NEAR_R}, 4, 9, 0, 0},
        {"lane open, right shut", {NEAR_R}, 4, 9, 16, 16},
        {"lane open, left shut", {NEAR_L}, 4, 9, -16, -16},
        // The step across goes by the offence's direction, not by the open box.
        {"lane and right shut", {NEAR_A, NEAR_R}, 4, 0, -16, 16},
        {"lane and left shut", {NEAR_A, NEAR_L}, 4, 0, 16, -16},
        {"lane shut, facing ahead beyond the line", {NEAR_A}, 4, 9, 16, 16},
        {"lane shut, facing left", {NEAR_A}, 6, 9, 16, 16},
        {"lane shut, facing ahead-left", {NEAR_A}, 5, 9, 16, 16},
        {"lane shut, facing right", {NEAR_A}, 2, 9, -16, -16},
        {"near shut, far open", near_shut, 4, 18, 0, 0},
        {"near shut, far lane open, sides shut", with_near_shut({FAR_L, FAR_R}), 4, 18, 0, 0},
        {"near shut, far right shut", with_near_shut({FAR_R}), 4, 18, 32, 32},
        {"near shut, far left shut", with_near_shut({FAR_L}), 4, 18, -32, -32},
        {"near shut, far lane and right shut", with_near_shut({FAR_A, FAR_R}), 4, 18, 32, 32},
        {"near shut, far lane and left shut", with_near_shut({FAR_A, FAR_L}), 4, 18, -32, -32},
        {"near shut, far lane shut, facing right", with_near_shut({FAR_A}), 2, 18, -32, -32},
        {"near shut, far lane shut, facing left", with_near_shut({FAR_A}), 6, 18, 32, 32},
        {"boxed in on all six", with_near_shut({FAR_A, FAR_L, FAR_R}), 4, 9, 0, 0},
    };
    for (const int32_t direction : {4, 0}) {
        for (const ProbeCase& c : cases) {
            reset_field();
            park_defence();
            Offence.Direction = direction;
            Defence.Direction = 4 - direction;
            const int32_t s = direction == 4 ? 1 : -1;
            BallX = -100 * s;  // the carrier stands beyond the line
            BallY = 0;
            place(0, CX, CY);
            PlayerWithBall = 0;
            // Facings mirror with the direction: 4 <-> 0, 5 <-> 1, 6 <-> 2, 2 <-> 6.
            FieldObjects[0].Facing = uint16_t(direction == 4 ? c.facing_plus : (c.facing_plus + 4) & 7);
            int32_t d = Defence.StartIndex;
            for (Box b : c.blocked) block(d++, b, CX, CY, s);
            int32_t x = 0;
            int32_t y = 0;
            ai_carrier_aim(0, &x, &y);
            const int32_t left = direction == 4 ? c.left_plus : c.left_minus;
            const std::string what = std::string(c.what) + (direction == 4 ? " (+x)" : " (-x)");
            EXPECT_EQ(x, CX + c.ahead * s) << what;
            EXPECT_EQ(y, CY + left * s) << what;
        }
    }
}

TEST_F(Carrier, TheLaneShutWithBothSidesOpenTurnsByTheLineWhenFacingAhead) {
    // Facing straight ahead, a carrier still behind the line breaks right, one beyond it left;
    // a defender who carries attacks the other way.
    struct Case {
        int32_t object;
        int32_t ball_x;
        int32_t want_y;
    };
    const Case cases[] = {
        {0, 100, 4},     // offence behind the line: right (toward -y)
        {0, -100, 36},   // beyond: left (toward +y)
        {0, 40, 4},      // on the line counts as behind
        {11, -100, 36},  // a defender running toward -x: his right is +y, so 36 is his right
    };
    for (const Case& c : cases) {
        reset_field();
        park_defence();
        Offence.Direction = 4;
        Defence.Direction = 0;
        BallX = c.ball_x;
        place(c.object, 40, 20);
        FieldObjects[c.object].Facing = 4;
        const int32_t s = c.object == 0 ? 1 : -1;
        // Shut his lane with one man of the other side.
        const int32_t blocker = c.object == 0 ? Defence.StartIndex : Offence.StartIndex + 1;
        if (c.object != 0) {
            for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
                if (k != 0) place(Offence.StartIndex + k, -400, -280 + 50 * k);
            }
            place(0, -400, 280);
        }
        place(blocker, 40 - 3 * s, 20);
        int32_t x = 0;
        int32_t y = 0;
        ai_carrier_aim(c.object, &x, &y);
        EXPECT_EQ(x, 40 + 9 * s) << "object " << c.object << " ball " << c.ball_x;
        EXPECT_EQ(y, c.want_y) << "object " << c.object << " ball " << c.ball_x;
    }
}

TEST_F(Carrier, BoxesAreStrictAndSeeOnlyLiveOpponents) {
    place(0, 40, 20);
    FieldObjects[0].Facing = 4;
    PlayerWithBall = 0;
    const int32_t d = Defence.StartIndex;
    int32_t x = 0;
    int32_t y = 0;
    // On the lane box's edge across (8 units off its middle) he is in no box.
    place(d, 49, 28);
    ai_carrier_aim(0, &x, &y);
    EXPECT_EQ(y, 20);
    // One unit further in he shuts the lane: with both sides open, facing ahead beyond the line,
    // the carrier breaks left.
    BallX = -100;
    place(d, 49, 27);
    ai_carrier_aim(0, &x, &y);
    EXPECT_EQ(y, 36);
    // A man lying on the ground (his script off) is no obstacle; a diving one is.
    ProcessAI[d] = 0;
    ai_carrier_aim(0, &x, &y);
    EXPECT_EQ(y, 20);
    AnimCurrent[d] = 310;
    ai_carrier_aim(0, &x, &y);
    EXPECT_EQ(y, 36);
    // A team-mate in the lane is no obstacle.
    AnimCurrent[d] = 0;
    place(d, 400, 0);
    place(5, 49, 20);
    ai_carrier_aim(0, &x, &y);
    EXPECT_EQ(x, 49);
    EXPECT_EQ(y, 20);
}

TEST_F(Carrier, CutsStayInsideTheSidelineMargin) {
    struct Case {
        int32_t y;
        Box shut;
        int32_t want_y;
    };
    const Case cases[] = {
        {250, NEAR_R, 260},    // a cut to the left near the +y sideline stops at the margin
        {-250, NEAR_L, -260},  // ... and to the right near the -y one
        {240, NEAR_R, 256},    // inside the margin the candidate stands
        {250, NEAR_L, 234},    // a cut back toward the middle is not touched
    };
    for (const Case& c : cases) {
        reset_field();
        park_defence();
        place(0, 40, c.y);
        block(Defence.StartIndex, c.shut, 40, c.y, 1);
        int32_t x = 0;
        int32_t y = 0;
        ai_carrier_aim(0, &x, &y);
        EXPECT_EQ(x, 49) << c.y;
        EXPECT_EQ(y, c.want_y) << c.y;
    }
}

TEST_F(Carrier, RunningWithTheBallSteersAtTheAimUntilThePlayEnds) {
    place(0, 40, 20);
    PlayerWithBall = 0;
    PlayerState[0] = 1;
    ai_run_with_ball(0);
    EXPECT_EQ(PlayerState[0], 4);
    EXPECT_GT(FieldObjects[0].ForceX, 0);
    EXPECT_EQ(FieldObjects[0].ForceY, 0);
    // Sent toward the left by a man on his right: the force turns toward +y.
    block(Defence.StartIndex, NEAR_R, 40, 20, 1);
    ai_run_with_ball(0);
    EXPECT_GT(FieldObjects[0].ForceX, 0);
    EXPECT_GT(FieldObjects[0].ForceY, 0);
    // Once the play is over or reset he is left alone.
    for (int32_t* flag : {&PlayIsOver, &Reset}) {
        *flag = 3;
        FieldObjects[0].ForceX = FieldObjects[0].ForceY = 0;
        PlayerState[0] = 1;
        ai_run_with_ball(0);
        EXPECT_EQ(PlayerState[0], 1);
        EXPECT_EQ(FieldObjects[0].ForceX, 0);
        *flag = 0;
    }
}

TEST_F(Carrier, PressureNeedsAFreeDefenderMoreThanThirtyUnitsIntoTheBackfield) {
    struct Case {
        int32_t direction;
        int32_t x;  // the defender's x, the ball on 100
        int32_t block_target;
        int32_t want;
    };
    const Case cases[] = {
        {4, 70, -2, 0},                   // exactly 30 units into the backfield
        {4, 69, -2, 1},                   // 31 units
        {4, 69, 3, 0},                    // 31 units, but a blocker has him
        {4, 69, -1, 0},                   // any entry but "free" counts as taken
        {0, 131, -2, 1},                  // attacking -x the backfield lies toward +x
        {0, 130, -2, 0}, {0, 69, -2, 0},  // attacking -x, 31 units on his own side
    };
    for (const Case& c : cases) {
        reset_field();
        park_defence();
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        if (c.direction == 0) {
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(Defence.StartIndex + s, -400, -280 + 50 * s);
        }
        BallX = 100;
        const int32_t d = Defence.StartIndex + 6;
        place(d, c.x, 0);
        BlockTarget[d] = c.block_target;
        EXPECT_EQ(ai_passer_pressured(), c.want) << "direction " << c.direction << " x " << c.x;
    }
}

struct ReceiverSetup {
    int32_t room;  // distance to his nearest defender
    int32_t speed;
    int32_t defender_speed;
};

class PassTarget : public Carrier {
protected:
    // The three receivers in slots 2, 3 and 4, each with his own defender `room` units off.
    void set_receivers(const std::vector<ReceiverSetup>& r) {
        PassReceivers[0] = 2;
        PassReceivers[1] = 3;
        PassReceivers[2] = 4;
        PassReceiverCount = 3;
        for (size_t k = 0; k < r.size(); ++k) {
            const int32_t receiver = 2 + int32_t(k);
            const int32_t defender = Defence.StartIndex + int32_t(k);
            const int32_t x = -200 + 200 * int32_t(k);
            place(receiver, x, 0);
            place(defender, x, r[k].room);
            FieldPlayers[receiver].attr[ATT_SPD] = r[k].speed;
            FieldPlayers[defender].attr[ATT_SPD] = r[k].defender_speed;
        }
    }
};

TEST_F(PassTarget, TheMostOpenReceiverIsChosenInReceiverOrder) {
    struct Case {
        const char* what;
        std::vector<ReceiverSetup> receivers;
        int32_t want;
    };
    const Case cases[] = {
        {"all covered within 25, no speed edge", {{25, 50, 50}, {10, 60, 50}, {3, 50, 40}}, -1},
        {"26 units is open", {{10, 50, 50}, {26, 50, 50}, {12, 50, 50}}, 3},
        {"a later receiver with more room replaces him", {{26, 50, 50}, {10, 50, 50}, {40, 50, 50}}, 4},
        {"a later one with less room does not", {{40, 50, 50}, {30, 50, 50}, {26, 50, 50}}, 2},
        {"equal room does not replace", {{30, 50, 50}, {30, 50, 50}, {5, 50, 50}}, 2},
        {"a speed edge above 10 wins though covered", {{5, 50, 50}, {8, 71, 60}, {3, 50, 50}}, 3},
        {"an edge of exactly 10 is not enough", {{5, 50, 50}, {8, 70, 60}, {3, 50, 50}}, -1},
        // Taken on speed, his room becomes the mark: a later man with a little more room wins.
        {"speed edge then more room", {{6, 80, 50}, {9, 50, 50}, {4, 50, 50}}, 3},
    };
    for (const Case& c : cases) {
        reset_field();
        park_defence();
        set_receivers(c.receivers);
        EXPECT_EQ(ai_choose_pass_target(), c.want) << c.what;
    }
}

TEST_F(PassTarget, OnlyTheCountedReceiverSlotsAreLookedAt) {
    set_receivers({{10, 50, 50}, {10, 50, 50}, {60, 50, 50}});
    PassReceiverCount = 2;
    EXPECT_EQ(ai_choose_pass_target(), -1);
    PassReceiverCount = 3;
    EXPECT_EQ(ai_choose_pass_target(), 4);
    PassReceivers[2] = -1;  // a play that marks fewer receivers
    EXPECT_EQ(ai_choose_pass_target(), -1);
}

TEST_F(PassTarget, TheChosenReceiverIsSentToWhereTheBallComesDown) {
    ChasePointNum[3] = 2;
    ChasePoint& p = Offence.Chase[CHASE_PER_PLAYER * 3 + 2];
    p = ChasePoint{10, 20, 2, ACT_MOVE_TO_POINT, 7, 8};
    BallTargetX = -(123 << 16) - FIXED_ONE / 2;  // -123.5: the whole part rounds down
    BallTargetY = (45 << 16) + FIXED_ONE / 2;
    Ptarget = -1;
    ai_send_pass_target();
    EXPECT_EQ(PassTargetSet, 0);
    EXPECT_EQ(p.Action, ACT_MOVE_TO_POINT);
    Ptarget = 3;
    ai_send_pass_target();
    EXPECT_EQ(PassTargetSet, 1);
    EXPECT_EQ(p.Xpos, -124);
    EXPECT_EQ(p.Ypos, 45);
    EXPECT_EQ(p.Action, ACT_LOOK_FOR_BALL);
    EXPECT_EQ(p.Speed, 2);
    EXPECT_EQ(p.ActParam, 7);
    EXPECT_EQ(p.ActState, 8);
}

}  // namespace
