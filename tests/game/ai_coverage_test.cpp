// Man coverage pairing and shading, back coverage, the rush, the coverage release, the switch to
// pursuit by the ball's state, the open spot and the stop at the end of the play.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "playfile/playfile.h"
#include "tests/game/field_fixture.h"

namespace {

using fieldtest::place;

constexpr int32_t PURSUE = 300;
constexpr int32_t LEAD_BLOCK = 345;
constexpr int32_t STOP = 317;

ChasePoint& point_of(SideState& side, int32_t slot, int32_t n) { return side.Chase[CHASE_PER_PLAYER * slot + n]; }
ChasePoint& current(SideState& side, int32_t slot) {
    return point_of(side, slot, ChasePointNum[side.StartIndex + slot]);
}

// The direction code (0-7) of the force the steering last set on a player; -1 for none.
int32_t force_direction(int32_t object) {
    const int32_t f[2] = {FieldObjects[object].ForceX, FieldObjects[object].ForceY};
    return motion_direction8(f);
}

class Coverage : public fieldtest::Field {
protected:
    void SetUp() override {
        Field::SetUp();
        BallX = 0;
        BallY = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            OffSlotType[s] = PTYPE_OG;  // nobody a receiver unless a test says so
            DefSlotType[s] = PTYPE_LB;
        }
    }
};

// --- man coverage ---------------------------------------------------------------------------------

struct PairingCase {
    const char* what;
    std::map<int32_t, int32_t> men;        // defence slot -> y of his point 1
    std::map<int32_t, int32_t> receivers;  // offence slot -> y of his point 1
    std::map<int32_t, int32_t> want;       // defence slot -> covered offence slot (-1 none)
};

TEST_F(Coverage, ManDefendersArePairedWithReceiversFromTheOutsideIn) {
    const std::vector<PairingCase> cases = {
        {"two men, three receivers", {{3, 10}, {5, -10}}, {{2, 40}, {3, 0}, {4, -40}}, {{3, 2}, {5, 4}}},
        {"one man takes the receiver with the smallest y", {{6, 0}}, {{2, 40}, {3, 0}, {4, -40}}, {{6, 4}}},
        {"one receiver: both ends take him", {{1, 30}, {2, 0}, {3, -30}}, {{7, 5}}, {{1, 7}, {2, -1}, {3, 7}}},
        // Slot order is not y order: both lists are sorted first.
        {"sorted by y, not by slot",
         {{1, -50}, {2, 50}, {3, 0}},
         {{2, -60}, {3, 60}, {4, 5}},
         {{2, 3}, {1, 2}, {3, 4}}},
        {"inside the outer pair: first to first, then last to last",
         {{0, 50}, {1, 30}, {2, 10}, {3, -10}},
         {{2, 55}, {3, 35}, {4, 15}, {8, -15}, {9, -35}},
         {{0, 2}, {3, 9}, {1, 3}, {2, 8}}},
        {"five and five: the middle pair comes last",
         {{0, 50}, {1, 30}, {2, 10}, {3, -10}, {4, -30}},
         {{2, 55}, {3, 35}, {4, 15}, {8, -15}, {9, -35}},
         {{0, 2}, {1, 3}, {2, 4}, {3, 8}, {4, 9}}},
        {"more men than receivers",
         {{0, 40}, {1, 20}, {2, 0}, {3, -20}},
         {{2, 30}, {3, -30}},
         {{0, 2}, {1, -1}, {2, -1}, {3, 3}}},
        {"at most six are paired",
         {{0, 80}, {1, 60}, {2, 40}, {3, 20}, {4, 0}, {5, -20}, {6, -40}, {7, -60}},
         {{1, 70}, {2, 50}, {3, 30}, {4, 10}, {5, -10}, {6, -30}, {7, -50}, {8, -70}},
         {{0, 1}, {7, 8}, {1, 2}, {6, 7}, {2, 3}, {5, 6}, {3, -1}, {4, -1}}},
        {"no receivers", {{4, 0}, {9, 10}}, {}, {{4, -1}, {9, -1}}},
    };
    for (const PairingCase& c : cases) {
        reset_field();
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = PTYPE_OG;
        for (const auto& [slot, y] : c.men) {
            ChasePoint& p = point_of(Defence, slot, 1);
            p.Action = ACT_DEFEND_WR;
            p.Ypos = int16_t(y);
            p.ActState = 77;  // stale, overwritten by the pairing
        }
        for (const auto& [slot, y] : c.receivers) {
            OffSlotType[slot] = PTYPE_WR;
            point_of(Offence, slot, 1).Ypos = int16_t(y);
        }
        ai_assign_man_coverage();
        for (const auto& [slot, receiver] : c.want) {
            EXPECT_EQ(point_of(Defence, slot, 1).ActState, receiver) << c.what << ": defender slot " << slot;
            EXPECT_EQ(point_of(Defence, slot, 1).ActParam, 1) << c.what;
        }
    }
}

TEST_F(Coverage, OnlyBacksEndsAndReceiversAreCoveredByMan) {
    point_of(Defence, 0, 1).Action = ACT_DEFEND_WR;
    point_of(Defence, 1, 1).Action = ACT_DEFEND_WR;
    point_of(Defence, 2, 1).Action = ACT_DEFEND_WR;
    point_of(Defence, 3, 1).Action = ACT_DEFEND_WR;
    point_of(Defence, 0, 1).Ypos = 40;
    point_of(Defence, 1, 1).Ypos = 20;
    point_of(Defence, 2, 1).Ypos = -20;
    point_of(Defence, 3, 1).Ypos = -40;
    const int32_t types[] = {PTYPE_QB, PTYPE_HB, PTYPE_FB, PTYPE_WR, PTYPE_TE, PTYPE_C, PTYPE_OT};
    for (int32_t s = 0; s < 7; ++s) {
        OffSlotType[s] = types[s];
        point_of(Offence, s, 1).Ypos = int16_t(100 - 30 * s);  // the quarterback widest of all
    }
    ai_assign_man_coverage();
    EXPECT_EQ(point_of(Defence, 0, 1).ActState, 1);
    EXPECT_EQ(point_of(Defence, 3, 1).ActState, 4);
    EXPECT_EQ(point_of(Defence, 1, 1).ActState, 2);
    EXPECT_EQ(point_of(Defence, 2, 1).ActState, 3);
}

TEST_F(Coverage, AManDefenderShadesInsideUntilHisReceiverIsPastTheLine) {
    struct Case {
        int32_t direction;
        int32_t receiver_x;
        int32_t receiver_y;
        bool follows;  // past the release depth he goes where the receiver will be
    };
    const Case cases[] = {
        {4, 19, 60, false},  {4, 20, 60, true},   {4, 19, -60, false}, {4, 19, 0, false},
        {0, -19, 60, false}, {0, -20, -60, true}, {0, 30, 60, false},
    };
    for (const Case& c : cases) {
        reset_field();
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = PTYPE_OG;
        OffSlotType[3] = PTYPE_WR;
        point_of(Offence, 3, 1).Ypos = 0;
        const int32_t d = Defence.StartIndex + 2;
        ChasePointNum[d] = 1;
        ChasePoint& p = point_of(Defence, 2, 1);
        p = ChasePoint{-77, 0, 3, ACT_DEFEND_WR, 0, 0};
        place(d, 150, 150);
        place(3, c.receiver_x, c.receiver_y);
        FieldObjects[3].VelX = 2 * FIXED_ONE + 100;
        FieldObjects[3].VelY = -FIXED_ONE;
        ai_cover_receiver(&p, d);
        const std::string what = "direction " + std::to_string(c.direction) + " x " + std::to_string(c.receiver_x);
        // The first man to run makes the pairs: the only receiver is his.
        EXPECT_EQ(p.ActParam, 1) << what;
        EXPECT_EQ(p.ActState, 3) << what;
        if (c.follows) {
            EXPECT_EQ(p.Xpos, c.receiver_x + 2) << what;
            EXPECT_EQ(p.Ypos, c.receiver_y - 1) << what;
        } else {
            EXPECT_EQ(p.Xpos, -77) << what;
            EXPECT_EQ(p.Ypos, c.receiver_y >= 0 ? c.receiver_y - 10 : c.receiver_y + 10) << what;
        }
        EXPECT_NE(FieldObjects[d].ForceX, 0) << what;
    }
}

TEST_F(Coverage, AManDefenderWithoutAReceiverPlaysTheShortZone) {
    const int32_t d = Defence.StartIndex + 4;
    ChasePointNum[d] = 1;
    ChasePoint& p = point_of(Defence, 4, 1);
    p.Action = ACT_DEFEND_WR;
    PlayerState[d] = 4;
    ai_cover_receiver(&p, d);  // no receiver on the field
    EXPECT_EQ(p.ActState, -1);
    EXPECT_EQ(p.Action, ACT_ZONE_SHORT);
    EXPECT_EQ(PlayerState[d], 1);
}

TEST_F(Coverage, BackDefendersTakeTheNearestUncoveredBackAndWaitAcrossTheLine) {
    OffSlotType[5] = PTYPE_HB;
    OffSlotType[6] = PTYPE_FB;
    OffSlotType[7] = PTYPE_WR;
    place(5, -5, 40);  // halfback 5 units behind the line
    place(6, -30, -40);
    place(7, -10, 0);  // a receiver is no back
    const int32_t first = Defence.StartIndex + 1;
    const int32_t second = Defence.StartIndex + 2;
    place(first, 60, 5);
    place(second, 60, -100);
    ChasePoint a{0, 0, 3, ACT_DEFEND_RB, 0, 0};
    ChasePoint b{0, 0, 3, ACT_DEFEND_RB, 0, 0};
    ai_cover_back(&a, first);
    ai_cover_back(&b, second);
    // The first (y 5) is nearer the halfback (y 40) than the fullback (y -40).
    EXPECT_EQ(a.ActState, 1);
    EXPECT_EQ(a.ActParam, 5);
    EXPECT_EQ(b.ActState, 1);
    EXPECT_EQ(b.ActParam, 6);
    EXPECT_EQ(BackCovered[5], 1);
    EXPECT_EQ(BackCovered[6], 1);
    // A third finds no back left and plays the short zone.
    ChasePoint c{0, 0, 3, ACT_DEFEND_RB, 0, 0};
    ai_cover_back(&c, Defence.StartIndex + 3);
    EXPECT_EQ(c.Action, ACT_ZONE_SHORT);
    EXPECT_EQ(c.ActState, 0);

    // The back 5 units behind the line is shadowed 5 units on the defence's side: a defender
    // on that spot stands still, one on the back's own spot runs across the line to it.
    struct Case {
        int32_t direction;
        int32_t back_x;
        int32_t spot_x;
    };
    const Case cases[] = {{4, -5, 5}, {0, 5, -5}, {4, 12, 12}, {0, -12, -12}, {4, 0, 0}};
    for (const Case& k : cases) {
        Offence.Direction = k.direction;
        place(5, k.back_x, 40);
        ChasePoint p{0, 0, 3, ACT_DEFEND_RB, 5, 1};
        place(first, k.spot_x, 40);
        FieldObjects[first].ForceX = 12345;
        ai_cover_back(&p, first);
        EXPECT_EQ(FieldObjects[first].ForceX, 12345) << "back at " << k.back_x;
        place(first, k.spot_x, 0);
        ai_cover_back(&p, first);
        EXPECT_EQ(force_direction(first), 6) << "back at " << k.back_x;  // straight toward +y
    }
}

TEST_F(Coverage, RushersAttackTheLineThenTheCarrier) {
    struct Case {
        const char* what;
        int32_t direction;
        int32_t rusher_x;
        int32_t carrier;  // object holding the ball
        int32_t carrier_x;
        int32_t side;
        int32_t want;  // force direction, -2 for no steering at all
    };
    const Case cases[] = {
        {"on his side, passer behind: straight ahead (+x)", 4, 10, 0, -20, 0, 0},
        {"on his side, passer behind: straight ahead (-x)", 0, -10, 0, 20, 0, 4},
        {"side -1 attacking +x shifts toward +y", 4, 10, 0, -20, -1, 7},
        {"side +1 attacking +x shifts toward -y", 4, 10, 0, -20, 1, 1},
        {"side -1 attacking -x shifts toward -y", 0, -10, 0, 20, -1, 3},
        {"through the line: at the carrier", 4, -5, 0, -20, 0, 0},
        {"carrier past the line: at him", 4, 100, 0, 5, 0, 0},
        {"carrier on the line is not behind it: at him", 4, 10, 0, 0, 0, 6},
        {"a defender carries: nothing", 4, 10, 15, -20, 0, -2},
        {"ball in the air: at the ball", 4, 10, BALL_OBJECT, -20, 0, 0},
    };
    for (const Case& c : cases) {
        reset_field();
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        const int32_t rusher = Defence.StartIndex + 3;
        place(rusher, c.rusher_x, 0);
        // The carrier level with the rusher across, or well off to his side when on the line.
        place(c.carrier, c.carrier_x, c.carrier_x == 0 ? 100 : 0);
        PlayerWithBall = c.carrier;
        FieldObjects[rusher].ForceX = FieldObjects[rusher].ForceY = 0;
        EXPECT_EQ(ai_rush_passer(rusher, c.side), 0) << c.what;
        if (c.want == -2) {
            EXPECT_EQ(FieldObjects[rusher].ForceX, 0) << c.what;
            EXPECT_EQ(FieldObjects[rusher].ForceY, 0) << c.what;
        } else {
            EXPECT_EQ(force_direction(rusher), c.want) << c.what;
        }
    }
}

TEST_F(Coverage, RushersSteerEvenWhenStandingOnTheirAim) {
    // No near test: a rusher on the carrier's spot still gets a force of his own.
    const int32_t rusher = Defence.StartIndex + 3;
    place(rusher, -20, 0);
    place(0, -20, 3);
    PlayerWithBall = 0;
    FieldObjects[rusher].ForceY = 0;
    ai_rush_passer(rusher, 0);
    EXPECT_GT(FieldObjects[rusher].ForceY, 0);
}

// --- the coverage release ---------------------------------------------------------------------------

TEST_F(Coverage, TheCoverageLetsGoOnceTheCarrierBreaksFiftyUnitsAcross) {
    struct Case {
        int32_t type;
        int32_t carrier_y;
        bool released;
    };
    const Case cases[] = {
        {1, 49, false}, {1, 50, true}, {2, -50, true}, {2, -49, false}, {20, 80, false}, {21, 80, false},
    };
    for (const Case& c : cases) {
        reset_field();
        TypeofPlay = c.type;
        BallX = 20;
        BallY = 10;
        place(0, 0, BallY + c.carrier_y);
        PlayerWithBall = 0;
        const int16_t actions[SIDE_PLAYERS] = {104, 105, 106, 107, 108, 100, 101, 102, 103, 102, 100};
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            current(Defence, s).Action = actions[s];
            place(Defence.StartIndex + s, 200, -200 + 30 * s);
        }
        // Slot 6 nearest (BallX, carrier y); slot 9, as near but later in order, is not.
        place(Defence.StartIndex + 6, BallX + 10, BallY + c.carrier_y);
        place(Defence.StartIndex + 9, BallX - 10, BallY + c.carrier_y);
        ai_release_coverage();
        const std::string what = "type " + std::to_string(c.type) + " y " + std::to_string(c.carrier_y);
        EXPECT_EQ(CoverageReleased, c.released ? 1 : 0) << what;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            int32_t want = actions[s];
            if (c.released && ((want >= 104 && want <= 108) || s == 6)) want = PURSUE;
            EXPECT_EQ(current(Defence, s).Action, want) << what << " slot " << s;
        }
    }
}

TEST_F(Coverage, TheCoverageReleaseHappensOncePerPlay) {
    TypeofPlay = 1;
    PlayerWithBall = 0;
    place(0, 0, 80);
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) current(Defence, s).Action = ACT_ZONE_SHORT;
    place(Defence.StartIndex + 2, 0, 70);
    ai_release_coverage();
    EXPECT_EQ(current(Defence, 2).Action, PURSUE);
    // The next tick the nearest non-pursuer is another man, but nothing more happens.
    place(Defence.StartIndex + 4, 0, 75);
    ai_release_coverage();
    EXPECT_EQ(current(Defence, 4).Action, ACT_ZONE_SHORT);
    // Without a carrier (the ball in the air) there is nothing to release on.
    CoverageReleased = 0;
    PlayerWithBall = BALL_OBJECT;
    place(BALL_OBJECT, 0, 200);
    ai_release_coverage();
    EXPECT_EQ(CoverageReleased, 0);
}

// --- the switch to pursuit -------------------------------------------------------------------------------

TEST_F(Coverage, ChangesOfTheBallTurnTheSidesToPursuitByTheBallsState) {
    struct Case {
        const char* what;
        int32_t holder;
        int32_t type;
    };
    const Case cases[] = {
        {"an offence player holds it", 3, 1},      {"a defender holds it", 14, 2},
        {"loose on a run", BALL_OBJECT, 1},        {"in the air on a pass", BALL_OBJECT, 2},
        {"in the air on a punt", BALL_OBJECT, 20},
    };
    const int16_t off[SIDE_PLAYERS] = {13, 12, ACT_BLOCK_AHEAD, 1, 9, 10, ACT_BLOCK_AHEAD, 315, 12, 6, 341};
    const int16_t def[SIDE_PLAYERS] = {310, 100, 101, 102, 103, 104, 105, 106, 300, 108, 305};
    for (const Case& c : cases) {
        reset_field();
        PlayerWithBall = c.holder;
        TypeofPlay = c.type;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            ChasePointNum[Offence.StartIndex + s] = 2;
            ChasePointNum[Defence.StartIndex + s] = 3;
            current(Offence, s).Action = off[s];
            current(Defence, s).Action = def[s];
        }
        ai_stop_side_actions();
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t o = Offence.StartIndex + s;
            const int32_t d = Defence.StartIndex + s;
            const std::string what = std::string(c.what) + " slot " + std::to_string(s);
            if (c.holder == 3) {
                EXPECT_EQ(current(Defence, s).Action, PURSUE) << what;
                EXPECT_EQ(current(Offence, s).Action, off[s]) << what;
            } else if (c.holder == 14) {
                EXPECT_EQ(current(Offence, s).Action, PURSUE) << what;
                EXPECT_EQ(current(Defence, s).Action, def[s]) << what;
            } else if (c.type == 20) {
                // The returner keeps fielding, his team-mates block for him; the punt team's
                // blockers move on to their next point, the rest keep their actions.
                EXPECT_EQ(ChasePointNum[d], 3) << what;
                EXPECT_EQ(current(Defence, s).Action, s == 0 ? def[0] : LEAD_BLOCK) << what;
                EXPECT_EQ(ChasePointNum[o], off[s] == ACT_BLOCK_AHEAD ? 3 : 2) << what;
                if (off[s] != ACT_BLOCK_AHEAD) {
                    EXPECT_EQ(current(Offence, s).Action, off[s]) << what;
                }
            } else {
                EXPECT_EQ(current(Defence, s).Action, PURSUE) << what;
                EXPECT_EQ(current(Offence, s).Action, off[s] == ACT_GET_PITCH ? ACT_GET_PITCH : PURSUE) << what;
            }
        }
    }
}

TEST_F(Coverage, APuntBlockerOnHisLastPointStaysThere) {
    TypeofPlay = 20;
    PlayerWithBall = BALL_OBJECT;
    ChasePointNum[4] = CHASE_PER_PLAYER - 1;
    current(Offence, 4).Action = ACT_BLOCK_AHEAD;
    ai_stop_side_actions();
    EXPECT_EQ(ChasePointNum[4], CHASE_PER_PLAYER - 1);
}

// --- the open spot and the end of the play -----------------------------------------------------------------

TEST_F(Coverage, AReceiverLooksForTheMiddleOfHisThreeNearestDefenders) {
    const int32_t receiver = 8;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(Defence.StartIndex + s, 400, -280 + 50 * s);
    place(Defence.StartIndex + 2, 100, 30);
    place(Defence.StartIndex + 5, 140, -30);
    place(Defence.StartIndex + 7, 60, 10);
    // The box runs from (60, -30) to (140, 30): its middle is (100, 0).
    struct Case {
        int32_t x;
        int32_t y;
        int32_t want;  // direction of the force; -2 standing on the spot (no steering)
    };
    const Case cases[] = {{100, -50, 6}, {100, 50, 2}, {80, 0, 4}, {103, 4, -2}};
    for (const Case& c : cases) {
        place(receiver, c.x, c.y);
        FieldObjects[receiver].ForceX = 777;
        FieldObjects[receiver].ForceY = 777;
        ai_find_open_spot(receiver);
        if (c.want == -2) {
            EXPECT_EQ(FieldObjects[receiver].ForceX, 777);
        } else {
            EXPECT_EQ(force_direction(receiver), c.want) << c.x << "," << c.y;
        }
    }
}

TEST_F(Coverage, AtTheEndOfThePlayEverybodyStopsWhereHeStandsButTheCelebratingPlayer) {
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        ChasePointNum[i] = i % CHASE_PER_PLAYER;
        FieldObjects[i].PosX = (i * 17 - 100) * FIXED_ONE + FIXED_ONE / 2;
        FieldObjects[i].PosY = -(i * 9) * FIXED_ONE - FIXED_ONE / 4;
    }
    ChasePoint& kept = current(Offence, 4);
    kept = ChasePoint{1, 2, 3, 323, 5, 6};
    CelebrationMarked = 1;
    CelebrationObject = 4;
    ai_stop_all_players();
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        if (i == 4) continue;
        SideState& side = i < SIDE_PLAYERS ? Offence : Defence;
        const ChasePoint& p = current(side, i - side.StartIndex);
        EXPECT_EQ(p.Action, STOP) << i;
        EXPECT_EQ(p.Xpos, i * 17 - 100) << i;
        EXPECT_EQ(p.Ypos, -(i * 9) - 1) << i;
    }
    EXPECT_EQ(kept.Action, 323);
    EXPECT_EQ(kept.Xpos, 1);
    // Without the mark he stops like the others.
    CelebrationMarked = 0;
    ai_stop_all_players();
    EXPECT_EQ(kept.Action, STOP);
}

}  // namespace
