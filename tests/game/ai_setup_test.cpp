// Between the downs: the huddles, the play set-up that copies the two called plays into the
// scripts (turned for an offence that attacks +x), the pass receivers, the computer's snap and the
// kick returner's script.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/engine.h"
#include "platform/debug.h"
#include "playfile/playfile.h"

namespace {

// A play in memory with one route per player; route k is copied as given.
struct TestPlay {
    Play play{};
    std::vector<RoutePoint> routes[SIDE_PLAYERS];

    explicit TestPlay(int32_t type) {
        play.play_type = int16_t(type);
        for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
            play.file.players[k] = {uint8_t(k == 1 ? PTYPE_C : PTYPE_OG), uint8_t(k), RECV_NONE};
            routes[k] = {{int16_t(10 + k), int16_t(-100 + 20 * k), SPEED_JOG, ACT_START, 0, 0},
                         {int16_t(10 + k), int16_t(-100 + 20 * k), SPEED_RUN, ACT_END, 0, 0}};
        }
        sync();
    }
    void sync() {
        for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
            play.routes[k] = routes[k].data();
            play.file.counts[k] = int16_t(routes[k].size() - 1);
        }
    }
};

class Setup : public ::testing::Test {
protected:
    void SetUp() override {
        winmain_set_debug_sink([](const char*) {});
        match_state_reset();
        Reset = 0;
        Era = 3;
        DT = 4096;
        DT60 = DT * 60;
        for (InGameTeam& t : Teams) {
            t.player_count = 0;
            t.CoachMode = 0;
            t.Human = 0;
            std::memset(t.play_table, 0, sizeof t.play_table);
        }
        Teams[0].Off = 1;
        Teams[0].Def = 0;
        Teams[1].Off = 0;
        Teams[1].Def = 1;
        Off_Form = Off_play = 0;
        Def_Form = 7;
        Def_play = 0;
    }
    void TearDown() override {
        for (InGameTeam& t : Teams) std::memset(t.play_table, 0, sizeof t.play_table);
        match_state_reset();
        winmain_set_debug_sink(nullptr);
    }
    void call(TestPlay& off, TestPlay& def) {
        off.sync();
        def.sync();
        Teams[0].play_table[0][0] = &off.play;
        Teams[1].play_table[7][0] = &def.play;
        ai_setup_play_actions();
    }
};

TEST_F(Setup, TheHuddlesGatherBehindAndBeforeTheBall) {
    struct Case {
        int32_t direction;
        int32_t offence_centre, defence_centre;
    };
    const Case cases[] = {{0, 220, 80}, {4, 20, 160}};
    for (const Case& c : cases) {
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        BallX = 120;
        BallY = -30;
        AnimCurrent[5] = 29;  // lying after a fall: he is told to stay down
        ChasePointNum[3] = 4;
        Moveable[7] = 0;
        PlayCalled = 1;
        ai_set_gather_points();
        EXPECT_EQ(PlayCalled, 0);
        EXPECT_EQ(PlayerState[5], 16);
        EXPECT_EQ(ChasePointNum[3], 0);
        EXPECT_EQ(Moveable[7], 1);
        const int16_t offence[SIDE_PLAYERS][3] = {{25, 0, 0},    {20, 12, 1}, {20, -12, 7}, {5, 30, 2},
                                                  {5, -30, 6},   {-5, 30, 2}, {-5, -30, 6}, {-12, 20, 3},
                                                  {-12, -20, 5}, {-25, 7, 4}, {-25, -7, 4}};
        const int16_t defence[SIDE_PLAYERS][3] = {{-25, 0, 4},  {-20, 12, 3}, {-20, -12, 5}, {-5, 30, 2},
                                                  {-5, -30, 6}, {5, 30, 2},   {5, -30, 6},   {12, 20, 1},
                                                  {12, -20, 7}, {25, 7, 0},   {25, -7, 0}};
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const ChasePoint& o = Offence.Chase[CHASE_PER_PLAYER * s];
            EXPECT_EQ(o.Xpos, c.offence_centre + offence[s][0]) << s;
            EXPECT_EQ(o.Ypos, -30 + offence[s][1]) << s;
            EXPECT_EQ(o.ActParam, offence[s][2]) << s;
            EXPECT_EQ(o.Action, 316);
            EXPECT_EQ(o.Speed, 3);
            const ChasePoint& d = Defence.Chase[CHASE_PER_PLAYER * s];
            EXPECT_EQ(d.Xpos, c.defence_centre + defence[s][0]) << s;
            EXPECT_EQ(d.Ypos, -30 + defence[s][1]) << s;
            EXPECT_EQ(d.ActParam, defence[s][2]) << s;
        }
    }
}

TEST_F(Setup, RoutesAreCopiedFromTheFileFrameAndTurnedForAnOffenceAttackingPlusX) {
    struct Case {
        int32_t direction;
        int32_t off_x, off_y;  // route point (-30, 50) of offence slot 4
        int32_t def_x;         // defence point drawn at x = -20
    };
    const Case cases[] = {{0, 70, 70, 70}, {4, 130, -30, 130}};
    for (const Case& c : cases) {
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        BallX = 100;
        BallY = 20;
        TestPlay off(PLAY_PASS);
        TestPlay def(PLAY_DEFENSE);
        off.routes[4] = {{10, 50, SPEED_RUN, ACT_START, 0, 0},
                         {-30, 50, SPEED_RUN, ACT_MOVE_TO_POINT, 0, 0},
                         {-30, 50, SPEED_RUN, ACT_END, 0, 0}};
        def.routes[2] = {{-20, 0, SPEED_WALK, ACT_START, 0, 0},
                         {-40, 0, SPEED_RUN, ACT_DEFEND_RB, 0, 0},
                         {-40, 0, SPEED_RUN, ACT_END, 0, 0}};
        Offence.Chase[41].ActParam = 9;  // cleared by the set-up
        call(off, def);
        EXPECT_EQ(TypeofPlay, PLAY_PASS);
        const ChasePoint& p = Offence.Chase[41];
        EXPECT_EQ(p.Xpos, c.off_x);
        EXPECT_EQ(p.Ypos, c.off_y);
        EXPECT_EQ(p.Action, ACT_MOVE_TO_POINT);
        EXPECT_EQ(p.ActParam, 0);
        EXPECT_EQ(Offence.Chase[40].Speed, SPEED_JOG);  // a start point is jogged to
        EXPECT_EQ(Offence.Chase[42].Action, ACT_END);
        EXPECT_EQ(Defence.Chase[20].Xpos, c.def_x);
        EXPECT_EQ(Defence.Chase[20].Speed, SPEED_WALK);
        EXPECT_EQ(Defence.Chase[21].Action, ACT_DEFEND_WR);
        EXPECT_EQ(OffSlotType[1], PTYPE_C);
        EXPECT_EQ(OffSlotTag[5], 5);
        EXPECT_EQ(PlayHasHandoff, 0);
        // The eleven of each side are on the field with their controllers.
        EXPECT_EQ(ChasePointNum[4], 0);
        EXPECT_EQ(PlayerControlFlags[4], -1);
    }
}

TEST_F(Setup, ARouteWithoutEndOrTooLongStaysInsideItsSlot) {
    TestPlay off(PLAY_RUN);
    TestPlay def(PLAY_DEFENSE);
    // Fourteen records and no end in slot 3; slot 10's route has no end either.
    off.routes[3].clear();
    for (int32_t i = 0; i < 14; ++i) off.routes[3].push_back({int16_t(-10 * i), 0, SPEED_RUN, ACT_MOVE_TO_POINT, 0, 0});
    off.routes[10] = {{5, 5, SPEED_RUN, ACT_START, 0, 0}};
    for (int32_t i = 0; i < 9; ++i) off.routes[10].push_back({5, 5, SPEED_RUN, ACT_GET_HANDOFF, 0, 0});
    off.sync();
    off.play.file.counts[10] = 40;  // a count that would reach far past the route
    def.sync();
    Teams[0].play_table[0][0] = &off.play;
    Teams[1].play_table[7][0] = &def.play;
    ai_setup_play_actions();
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Offence.Chase[30 + i].Action, ACT_MOVE_TO_POINT) << i;
    EXPECT_EQ(Offence.Chase[39].Action, ACT_END);
    EXPECT_EQ(Offence.Chase[40].Action, ACT_START);  // the next slot is untouched
    EXPECT_EQ(Offence.Chase[109].Action, ACT_END);
    EXPECT_EQ(PlayHasHandoff, 1);
}

TEST_F(Setup, PassReceiversComeFromTheMarksOrSlotsTwoToFourOrderedByStartY) {
    struct Case {
        uint8_t marks[SIDE_PLAYERS];
        int32_t expected[3];
    };
    const uint8_t N = RECV_NONE;
    // Start y of slot k is -100 + 20 k: larger slot, larger y.
    const Case cases[] = {
        {{N, N, N, N, N, N, N, N, N, N, N}, {4, 3, 2}},
        {{N, N, N, N, N, N, N, 0, N, 1, 2}, {10, 9, 7}},
        {{N, N, N, N, N, 2, N, N, 0, N, N}, {8, 5, 3}},
    };
    for (const Case& c : cases) {
        TestPlay off(PLAY_PASS);
        for (int32_t k = 0; k < SIDE_PLAYERS; ++k) off.play.file.players[k].receiver = c.marks[k];
        ai_find_receivers(&off.play);
        for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(PassReceivers[j], c.expected[j]) << j;
        EXPECT_EQ(PassReceiverCount, 3);
    }
}

TEST_F(Setup, AHumanPassersFirstPointIsHandedToTheController) {
    struct Case {
        int32_t first_action;
        int32_t becomes;
    };
    for (const Case& c : {Case{ACT_DROP, 343}, Case{ACT_MOVE_TO_POINT, 342}}) {
        Teams[0].Human = 1;
        Offence.Human = 1;
        TestPlay off(PLAY_PASS);
        TestPlay def(PLAY_DEFENSE);
        off.routes[0] = {{30, 0, SPEED_JOG, ACT_START, 0, 0},
                         {60, 0, SPEED_RUN, int16_t(c.first_action), 0, 0},
                         {60, 0, SPEED_RUN, ACT_END, 0, 0}};
        call(off, def);
        EXPECT_EQ(Offence.Chase[1].Action, c.becomes);
    }
}

TEST_F(Setup, TheComputerSnapsTwoSecondsAfterSet) {
    TestPlay off(PLAY_RUN);
    TestPlay def(PLAY_DEFENSE);
    call(off, def);
    Set = 1;
    SnapTimer = 0;
    for (int32_t t = 0; t < 32; ++t) {
        ai_snap_timer();
        ASSERT_EQ(SnapPending, 0) << t;  // 32 ticks of 1/16 s make exactly 2 s: not beyond
    }
    ai_snap_timer();
    EXPECT_EQ(SnapPending, 1);
    EXPECT_EQ(SnapTimer, 0);
    EXPECT_EQ(PlayerState[1], 44);
    EXPECT_EQ(Offence.Chase[10].Action, 340);
    EXPECT_EQ(Snap, 0);
    // The snapper's animation ends: the ball is snapped to slot 0.
    SnapDone = 1;
    ai_snap_timer();
    EXPECT_EQ(Snap, 1);
    EXPECT_EQ(SnapPending, 0);
    EXPECT_EQ(GameUnderway, 1);
    EXPECT_EQ(DrawBall, 0);
    EXPECT_EQ(PlayerWithBall, Offence.StartIndex);
    // A line-up that breaks up cancels a pending snap but keeps the time run so far.
    Snap = 0;
    SnapDone = 0;
    SnapTimer = 5 << 12;
    SnapPending = 1;
    Set = 0;
    ai_snap_timer();
    EXPECT_EQ(SnapPending, 0);
    EXPECT_EQ(SnapTimer, 5 << 12);
}

TEST_F(Setup, AtAKickoffTheFirstPlayerNearTheBallsTargetFieldsIt) {
    TypeofPlay = 21;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        FieldObjects[i].PosX = (-300 + 10 * i) << 16;
        FieldObjects[i].PosY = (i % 2 ? 100 : -100) << 16;
        ProcessAI[i] = 1;
    }
    // Two returners deep; the second is nearer, but the first is found in the smaller square.
    FieldObjects[19].PosX = 400 << 16;
    FieldObjects[19].PosY = 30 << 16;
    FieldObjects[20].PosX = 395 << 16;
    FieldObjects[20].PosY = -5 << 16;
    ProcessAI[20] = 0;  // not run by the AI: passed over
    BallTargetX = 390 << 16;
    BallTargetY = 0;
    ai_setup_return_actions();
    EXPECT_EQ(Returner, 19);
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s)
        EXPECT_EQ(Defence.Chase[CHASE_PER_PLAYER * s + 1].Action, s == 8 ? 310 : 311) << s;
    // Not a kickoff: nothing changes.
    TypeofPlay = 20;
    Defence.Chase[1].Action = 0;
    ai_setup_return_actions();
    EXPECT_EQ(Defence.Chase[1].Action, 0);
}

}  // namespace
