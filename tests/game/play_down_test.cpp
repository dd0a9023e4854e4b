// One down of the data set's plays run through the game tick: the two sides gather in their
// huddles, the called plays become the 22 scripts, the players walk to their start points and
// take their stances, Set comes, the computer snaps through the snapper's animation, and every
// player runs his route until the down ends, the same way on every run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/playdb.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/random.h"
#include "playfile/playfile.h"
#include "tests/game/kit_down_fixture.h"

namespace {

constexpr int32_t OFFENCE_TEAM_ID = 60;
constexpr int32_t DEFENCE_TEAM_ID = 61;

struct DownRecord {
    bool gathered = false;
    bool set = false;
    bool snapped = false;
    bool ended = false;  // the down ended (a tackle, a catch, an incompletion) before the routes ran out
    int32_t snap_tick = -1;
    int32_t set_tick = -1;
    int32_t pos[PLAYER_OBJECTS][2] = {};
    int32_t point[PLAYER_OBJECTS] = {};
    int32_t action[PLAYER_OBJECTS] = {};
    int32_t holder = -1;
};

class KitDown : public gmtest::KitDownFixture {
protected:
    // The match state of a down between two computer sides; the offence attacks -x (direction
    // 0) or +x (4).
    static void start_down(int32_t direction) {
        random_seed(1998);
        ai_reset_play_state();
        SimMode = 1;
        HumanControllers = 0;  // two computer sides
        QuarterMinutes = 15;
        GameClock = {15 << 16, 0};
        DT = 4096;
        DT60 = DT * 60;
        Era = 3;
        Reset = KickoffPending = SkipBetweenWait = FirstTick = 0;
        GameUnderway = 1;
        Teams[0].Off = 1;
        Teams[0].Def = 0;
        Teams[1].Off = 0;
        Teams[1].Def = 1;
        Offence.Direction = direction;
        Defence.Direction = 4 - direction;
        BallX = 150;
        BallY = 40;
        Down = 2;
        FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE;
        FieldObjects[BALL_OBJECT].PosY = BallY * FIXED_ONE;
        // The eleven of the last down stand where it ended.
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = DefSlotType[s] = 0;
        lineup_select_players(0, 1);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObjects[i].PosX = (BallX - 60 + 7 * i) * FIXED_ONE;
            FieldObjects[i].PosY = (BallY - 80 + (i * 37) % 160) * FIXED_ONE;
        }
    }

    // The players' steps of a tick while the huddles form.
    static void gather_tick() {
        ai_run_all_actions();
        control_move_players();
        anim_mgr_update();
    }

    static DownRecord run_down(int32_t direction, int32_t offence_play, int32_t defence_play) {
        DownRecord r;
        start_down(direction);
        ai_set_gather_points();
        for (int32_t t = 0; t < 400 && !r.gathered; ++t) {
            gather_tick();
            r.gathered = true;
            for (const SideState* side : {&Offence, &Defence}) {
                for (int32_t s = 0; s < SIDE_PLAYERS; ++s)
                    r.gathered = r.gathered && PlayerState[side->StartIndex + s] == 42;
            }
        }
        if (!r.gathered) return r;

        Off_Form = 0;
        Off_play = offence_play;
        Def_Form = 7;
        Def_play = defence_play;
        ai_setup_play_actions();
        PlayCalled = PlaychosenOff = PlaychosenDef = 1;
        for (int32_t t = 0; t < 1200; ++t) {
            engine_game_tick();
            if (Set && r.set_tick < 0) r.set_tick = t;
            if (Snap && r.snap_tick < 0) {
                r.snap_tick = t;
                r.holder = PlayerWithBall;
                r.snapped = SnapDone != 0;
            }
            if (r.snap_tick >= 0 && (PlayIsOver || Reset)) {
                r.ended = true;
                break;
            }
            if (r.snap_tick >= 0 && t > r.snap_tick + 320) break;
        }
        r.set = r.set_tick >= 0;
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            r.pos[i][0] = FieldObjects[i].PosX;
            r.pos[i][1] = FieldObjects[i].PosY;
            r.point[i] = ChasePointNum[i];
            const SideState& side =
                i >= Offence.StartIndex && i < Offence.StartIndex + SIDE_PLAYERS ? Offence : Defence;
            r.action[i] = side.Chase[CHASE_PER_PLAYER * (i - side.StartIndex) + ChasePointNum[i]].Action;
        }
        return r;
    }
};

// The actions at which a script has run its course: it ended, or it waits there for a handler.
bool finished(int32_t action) {
    switch (action) {
        case ACT_GET_HANDOFF:
        case ACT_BLOCK_AHEAD:
        case ACT_BLOCK_LEFT:
        case ACT_BLOCK_RIGHT:
        case ACT_PASS_BLOCK:
        case ACT_GET_PITCH:
        case 300:
        case 302:
        case ACT_END:
        case 317:
        case 323:
        case 330:
        case 341: return true;
        default: return action >= ACT_DEFEND_WR && action <= ACT_ATTACK_AHEAD;
    }
}

TEST_F(KitDown, KitPlaysRunFromTheHuddleThroughTheSnapUntilTheDownEnds) {
    load_team(0, OFFENCE_TEAM_ID);
    load_team(1, DEFENCE_TEAM_ID);
    // The first run and the first pass of the first formation against the first defence.
    std::vector<int32_t> calls;
    for (int32_t type : {PLAY_RUN, PLAY_PASS}) {
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
            const Play* p = Teams[0].play_table[0][k];
            if (p && p->play_type == type) {
                calls.push_back(k);
                break;
            }
        }
    }
    ASSERT_EQ(calls.size(), 2u);
    for (int32_t direction : {0, 4}) {
        for (int32_t call : calls) {
            const Play* play = Teams[0].play_table[0][call];
            ASSERT_NE(play, nullptr);
            const DownRecord first = run_down(direction, call, 0);
            const std::string what = "direction " + std::to_string(direction) + " call " + std::to_string(call);
            ASSERT_TRUE(first.gathered) << what;
            EXPECT_TRUE(first.set) << what;
            ASSERT_TRUE(first.snapped) << what;
            // The computer snaps two seconds after Set, when the snapper's animation has ended.
            EXPECT_GE(first.snap_tick - first.set_tick, 32) << what;
            EXPECT_EQ(first.holder, Offence.StartIndex) << what;
            // Every script has moved on from its start point; one that ran its course waits at its
            // end, unless the defence ended the down first.
            for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
                EXPECT_GT(first.point[i], 0) << what << ": player " << i << " never left his start point";
                if (!first.ended) {
                    EXPECT_TRUE(finished(first.action[i]))
                        << what << ": player " << i << " on action " << first.action[i];
                }
            }
            const DownRecord again = run_down(direction, call, 0);
            EXPECT_EQ(again.set_tick, first.set_tick) << what;
            EXPECT_EQ(again.snap_tick, first.snap_tick) << what;
            EXPECT_EQ(again.ended, first.ended) << what;
            for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
                EXPECT_EQ(again.pos[i][0], first.pos[i][0]) << what << " player " << i;
                EXPECT_EQ(again.pos[i][1], first.pos[i][1]) << what << " player " << i;
                EXPECT_EQ(again.point[i], first.point[i]) << what << " player " << i;
            }
        }
    }
}

}  // namespace
