// The special-teams builders and the sixteen records built from them at match start: the
// records' table, the half turn for an offence attacking +x, and the spots of free kicks, onside
// kicks, returners and deep men in the eras.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/engine.h"
#include "platform/heap.h"

namespace {

class SpecialTeams : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        Offence.StartIndex = 0;
        Defence.StartIndex = SIDE_PLAYERS;
        set_direction(0);
        Era = 3;
        SafetyKick = 0;
        BallX = BallY = 0;
    }
    void TearDown() override {
        aai_free_special_plays();
        SafetyKick = 0;
    }
    // The offence attacks -x (0) or +x (4); the defence the other way.
    static void set_direction(int32_t offence) {
        Offence.Direction = offence;
        Defence.Direction = 4 - offence;
    }
    static const ChasePoint& off(int32_t slot, int32_t n = 0) { return Offence.Chase[CHASE_PER_PLAYER * slot + n]; }
    static const ChasePoint& def(int32_t slot, int32_t n = 0) { return Defence.Chase[CHASE_PER_PLAYER * slot + n]; }
    static std::string title(const Play* play) { return std::string(play->file.header.title, 16).c_str(); }
    static std::string actions(const RoutePoint* route, int32_t n) {
        std::string s;
        for (int32_t i = 0; i < n; ++i) s += std::to_string(route[i].action) + " ";
        return s;
    }
};

TEST_F(SpecialTeams, TheSixteenRecords) {
    const struct {
        const char* title;
        uint32_t category;
        int16_t play_type;
        int16_t count;
        int32_t slot0_type;  // the player type of slot 0
    } table[SPECIAL_PLAY_COUNT] = {
        {"PAT", OPG_FIELDGOAL, 22, 1, 21},
        {"PAT", DPG_FIELDGOAL, 30, 1, 10},
        {"Field Goal", OPG_FIELDGOAL, 22, 1, 21},
        {"Fake FG Pass", OPG_FAKEFG, 25, 5, 21},
        {"Fake FG Run", OPG_FAKEFG, 26, 5, 1},
        {"Field Goal Block", DPG_FIELDGOAL, 30, 1, 10},
        {"Punt", OPG_PUNT, 20, 1, 20},
        {"Fake Punt Pass", OPG_FAKEPUNT, 23, 5, 20},
        {"Fake Punt Run", OPG_FAKEPUNT, 24, 5, 2},
        {"Punt Return", DPG_PUNTRETURN, 31, 1, 23},
        {"Kickoff", OPG_KICKOFF, 21, 1, 21},
        {"Onsides Left", OPG_ONSIDELEFT, 210, 1, 21},
        {"Onsides Right", OPG_ONSIDERIGHT, 2100, 1, 21},
        {"Kick Return", DPG_KICKRETURN, 33, 1, 6},
        {"Onsides Left", DPG_ONSIDELEFT, 330, 1, 6},
        {"Onsides Right", DPG_ONSIDERIGHT, 3300, 1, 6},
    };
    set_direction(4);  // the records are built for an offence attacking -x whatever the match holds
    BallX = 140;
    const uint32_t blocks_before = heap_stats().allocated_blocks;
    aai_build_special_plays();
    EXPECT_EQ(Offence.Direction, 4);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before + SPECIAL_PLAY_COUNT * 12);
    for (int32_t i = 0; i < SPECIAL_PLAY_COUNT; ++i) {
        const Play* play = SpecialPlays[i];
        ASSERT_NE(play, nullptr) << i;
        EXPECT_EQ(title(play), table[i].title) << i;
        uint32_t category = 0;
        std::memcpy(&category, &play->file.category, sizeof category);
        EXPECT_EQ(category, table[i].category) << i;
        EXPECT_EQ(play->play_type, table[i].play_type) << i;
        EXPECT_EQ(play->file.players[0].type, table[i].slot0_type) << i;
        const bool fake_pass = i == 3 || i == 7;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            EXPECT_EQ(play->file.counts[s], table[i].count) << i << " " << s;
            const RoutePoint* route = play->routes[s];
            EXPECT_EQ(route[table[i].count - 1].action, ACT_END) << i << " " << s;
            const uint8_t receiver = fake_pass && s >= 2 && s <= 4 ? uint8_t(s - 2) : uint8_t(RECV_NONE);
            EXPECT_EQ(play->file.players[s].receiver, receiver) << i << " " << s;
        }
    }
    // "Field Goal Block" fills the title field with no terminator.
    EXPECT_EQ(std::memcmp(SpecialPlays[5]->file.header.title, "Field Goal Block", 16), 0);
    // One-record routes hold the start point with the end action; the field goal's kicker stands
    // 10 yards behind the match-start spot, the punt returner 35 yards deep, the kickoff's ball on
    // its own spot.
    const RoutePoint& kicker = SpecialPlays[2]->routes[0][0];
    EXPECT_EQ(kicker.x, 140 + 100);
    EXPECT_EQ(kicker.speed, SPEED_JOG);
    EXPECT_EQ(SpecialPlays[6]->file.players[1].type, 5);  // the punt's long snapper
    EXPECT_EQ(SpecialPlays[6]->file.players[1].tag, 1);
    // Five-record routes: the script to its end point, then the end point again.
    EXPECT_EQ(actions(SpecialPlays[3]->routes[0], 5), "200 2 9 330 315 ");
    EXPECT_EQ(actions(SpecialPlays[3]->routes[2], 5), "200 1 1 315 315 ");
    EXPECT_EQ(actions(SpecialPlays[4]->routes[0], 5), "200 314 9 315 315 ");
    EXPECT_EQ(actions(SpecialPlays[8]->routes[4], 5), "200 6 315 315 315 ");
    EXPECT_EQ(SpecialPlays[3]->routes[0][2].y, -50);
    EXPECT_EQ(SpecialPlays[3]->routes[0][2].speed, SPEED_RUN);
    aai_free_special_plays();
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before);
    for (const Play* play : SpecialPlays) EXPECT_EQ(play, nullptr);
}

TEST_F(SpecialTeams, RecordsTakeTheMatchEraTypesAndPositions) {
    Era = 0;
    aai_build_special_plays();
    const Play* fg = SpecialPlays[2];
    EXPECT_EQ(title(fg), "Field Goal");
    EXPECT_EQ(fg->file.players[3].type, 4);  // a tight end on the wing in the early era
    EXPECT_EQ(fg->routes[3][0].y, -30);
    EXPECT_EQ(SpecialPlays[5]->file.players[8].type, 11);   // every block man rushes, one a linebacker
    EXPECT_EQ(SpecialPlays[10]->file.players[0].type, 14);  // no kicker on the early kickoff
    EXPECT_EQ(SpecialPlays[10]->routes[0][0].x, 150);       // 5 yards behind the ball at 100
}

TEST_F(SpecialTeams, FieldGoalTurnsAboutTheBallForAnOffenceAttackingPlusX) {
    for (int32_t era : {0, 3}) {
        Era = era;
        set_direction(4);
        BallX = 100;
        BallY = 20;
        aai_build_field_goal();
        EXPECT_EQ(TypeofPlay, 22);
        EXPECT_EQ(off(0).Xpos, BallX - 100) << era;
        EXPECT_EQ(off(0).Ypos, BallY) << era;
        EXPECT_EQ(off(0, 1).Action, era == 0 ? 349 : 312) << era;
        EXPECT_EQ(off(0, 3).Action, ACT_END) << era;
        EXPECT_EQ(off(3).Xpos, BallX - 18) << era;
        EXPECT_EQ(off(3).Ypos, BallY + (era == 0 ? 30 : 40)) << era;
        EXPECT_EQ(OffSlotType[0], 21) << era;
        EXPECT_EQ(OffSlotType[2], 0) << era;
        EXPECT_EQ(OffSlotTag[2], era == 0 ? 1 : 2) << era;
    }
}

TEST_F(SpecialTeams, KickoffSpotsInTheEras) {
    const struct {
        int32_t era, safety, direction;
        int32_t ball_x, kicker_x, cover_x, front_x;
        int32_t kicker_step;
    } cases[] = {
        {3, 0, 0, 200, 250, 210, 75, 308},  {3, 0, 4, -200, -250, -210, -75, 308},
        {3, 1, 0, 300, 350, 310, 175, 348}, {3, 1, 4, -300, -350, -310, -175, 348},
        {1, 1, 0, 100, 150, 110, -25, 348}, {0, 0, 4, -100, -150, -110, 25, 308},
        {2, 0, 0, 100, 150, 110, -25, 308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "era " << c.era << " safety " << c.safety << " dir " << c.direction);
        Era = c.era;
        SafetyKick = c.safety;
        set_direction(c.direction);
        BallX = 37;
        BallY = 12;
        DrawBall = 1;
        aai_build_kickoff(0);
        aai_build_kick_return(0);
        EXPECT_EQ(BallX, c.ball_x);
        EXPECT_EQ(BallY, 0);
        EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, c.ball_x * FIXED_ONE);
        EXPECT_EQ(TypeofPlay, 21);
        EXPECT_EQ(Defence.PlayType, 33);
        EXPECT_EQ(off(0).Xpos, c.kicker_x);
        EXPECT_EQ(off(0, 1).Action, c.kicker_step);
        EXPECT_EQ(off(0, 1).ActParam, 15);
        EXPECT_EQ(DrawBall, c.safety ? 0 : 1);
        for (int32_t slot = 1; slot < SIDE_PLAYERS; ++slot) {
            EXPECT_EQ(off(slot).Xpos, c.cover_x) << slot;
            EXPECT_EQ(off(slot, 1).Action, 305) << slot;
            EXPECT_EQ(off(slot, 1).Xpos, c.direction == 0 ? -450 : 450) << slot;
        }
        for (int32_t slot = 0; slot < 5; ++slot) EXPECT_EQ(def(slot).Xpos, c.front_x) << slot;
        // The deep men stand on their goal line in every era, 10 yards out of it when the ball
        // lies 10 yards further back.
        const int32_t deep = c.era == 3 && c.safety ? 400 : 500;
        for (int32_t slot = 9; slot < SIDE_PLAYERS; ++slot) EXPECT_EQ(def(slot).Xpos, c.direction == 0 ? -deep : deep);
    }
}

TEST_F(SpecialTeams, OnsideKicksBunchTheCoverage) {
    const struct {
        int32_t side, direction;
        int32_t first_lane, eighth_lane, last_lane;
        int32_t type;
    } cases[] = {
        {1, 0, -55, 190, 300, 210},
        {1, 4, 55, -190, -300, 210},
        {-1, 0, -260, -15, 95, 2100},
        {0, 0, -260, 160, 280, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " dir " << c.direction);
        set_direction(c.direction);
        aai_build_kickoff(c.side);
        EXPECT_EQ(OnsideSide, c.side);
        EXPECT_EQ(TypeofPlay, c.type);
        EXPECT_EQ(off(1).Ypos, c.first_lane);
        EXPECT_EQ(off(8).Ypos, c.eighth_lane);
        EXPECT_EQ(off(10).Ypos, c.last_lane);  // the set-up brings 300 to 290 with every point
        EXPECT_EQ(off(10, 1).Ypos, c.last_lane);
    }
}

TEST_F(SpecialTeams, KickReturnLanesAndDepthsInTheEras) {
    for (int32_t era : {0, 2, 3}) {
        for (int32_t direction : {0, 4}) {
            SCOPED_TRACE(::testing::Message() << "era " << era << " dir " << direction);
            Era = era;
            set_direction(direction);
            const int32_t s = direction == 0 ? 1 : -1;
            aai_build_kick_return(1);
            EXPECT_EQ(Defence.PlayType, 330);
            // Onside to the left: the deep men 20 yards back in the latest era, 30 before it.
            EXPECT_EQ(def(9).Xpos, s * (era == 3 ? -200 : -300));
            EXPECT_EQ(def(9).Ypos, s * 240);
            EXPECT_EQ(def(9, 1).Action, 310);
            EXPECT_EQ(def(9, 1).ActParam, s * 10);
            EXPECT_EQ(def(6, 1).ActParam, s * -12);
            EXPECT_EQ(def(9, 1).Speed, SPEED_RUN);
            EXPECT_EQ(def(9, 2).Action, ACT_END);
            EXPECT_EQ(DefSlotType[9], era == 0 ? 3 : 22);
        }
    }
}

TEST_F(SpecialTeams, PuntReturnerDepth) {
    const struct {
        int32_t direction, ball_x, returner_x;
    } cases[] = {
        {0, -250, -550},  // 25 yards short of the receivers' goal line: 5 yards deep in the end zone
        {4, 250, 550},
        {0, 100, -250},
        {4, -100, 250},
    };
    for (const auto& c : cases) {
        set_direction(c.direction);
        BallX = c.ball_x;
        BallY = 40;
        aai_build_punt();
        aai_build_punt_return();
        EXPECT_EQ(Defence.PlayType, 31);
        EXPECT_EQ(def(0).Xpos, c.returner_x) << c.ball_x;
        EXPECT_EQ(def(0).Ypos, 40) << c.ball_x;
        EXPECT_EQ(DefSlotType[0], 23);
        // The lead blockers' lanes turn with the field.
        const int32_t s = c.direction == 0 ? 1 : -1;
        EXPECT_EQ(def(2, 1).Action, 345);
        EXPECT_EQ(def(2, 1).ActParam, -s);
        EXPECT_EQ(def(3, 1).ActParam, s);
        EXPECT_EQ(def(2, 1).ActState, 99);
        // The punter 11 yards back; the gunners' release 17.5 yards downfield of the ball.
        EXPECT_EQ(OffSlotType[0], 20);
        EXPECT_EQ(off(0).Xpos, c.ball_x + s * 110);
        EXPECT_EQ(off(5, 1).Xpos, c.ball_x - s * 175);
        EXPECT_EQ(off(5, 1).Speed, SPEED_JOG);
        EXPECT_EQ(off(6, 2).Xpos, c.ball_x - s * 250);
        EXPECT_EQ(off(6, 3).Xpos, c.ball_x + s * 7);  // the blocker's end point is back at his start
    }
}

}  // namespace
