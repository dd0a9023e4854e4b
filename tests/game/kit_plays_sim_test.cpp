// Whole downs of the data set's plays run through the game tick with the ball, contact and
// catches in play: every run of the kit's offence ends with the runner down, out of bounds or in
// the end zone, and every pass with an incompletion, a tackle after the catch or an interception.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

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
constexpr int32_t DOWN_TICK_LIMIT = 1600;  // 100 s of simulated time

class KitPlaysSim : public gmtest::KitDownFixture {
protected:
    void SetUp() override {
        KitDownFixture::SetUp();
        load_team(0, OFFENCE_TEAM_ID);
        load_team(1, DEFENCE_TEAM_ID);
    }

    // A second down between two computer sides at midfield, the offence attacking -x, the
    // players standing in their huddles' area.
    static void start_down() {
        random_seed(1998);
        ai_reset_play_state();
        SimMode = 1;
        HumanControllers = 0;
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
        Offence.Direction = 0;
        Defence.Direction = 4;
        BallX = 0;
        BallY = 0;
        Down = 2;
        FirstDownMarkerX = -100;
        FieldObjects[BALL_OBJECT].PosX = 0;
        FieldObjects[BALL_OBJECT].PosY = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = DefSlotType[s] = 0;
        lineup_select_players(0, 1);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObjects[i].PosX = (i < SIDE_PLAYERS ? 60 + 3 * i : -40 - 3 * i) * FIXED_ONE;
            FieldObjects[i].PosY = (-80 + (i * 37) % 160) * FIXED_ONE;
        }
    }

    // Runs the called plays from the line-up to the end of the down: the first result that the
    // play's steps give, or 0 when none came.
    static int32_t run_down(int32_t offence_play) {
        start_down();
        ai_set_gather_points();
        Off_Form = 0;
        Off_play = offence_play;
        Def_Form = 7;
        Def_play = 0;
        ai_setup_play_actions();
        PlayCalled = PlaychosenOff = PlaychosenDef = 1;
        for (int32_t t = 0; t < DOWN_TICK_LIMIT; ++t) {
            engine_game_tick();
            if (PlayIsOver != 0) return PlayIsOver;
            if (Reset) return 0;
        }
        return 0;
    }
};

TEST_F(KitPlaysSim, RunsAndPassesOfTheKitEndTheWayTheirKindEnds) {
    const std::set<int32_t> run_ends = {3, 14, 4};
    const std::set<int32_t> pass_ends = {1, 3, 16};
    int32_t runs = 0;
    int32_t passes = 0;
    for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
        const Play* p = Teams[0].play_table[0][k];
        if (!p || (p->play_type != PLAY_RUN && p->play_type != PLAY_PASS)) continue;
        const bool run = p->play_type == PLAY_RUN;
        const int32_t code = run_down(k);
        const std::set<int32_t>& ends = run ? run_ends : pass_ends;
        EXPECT_TRUE(ends.count(code)) << (run ? "run" : "pass") << " play " << k << " ended with " << code;
        ++(run ? runs : passes);
        // The same down again gives the same end, tick for tick.
        EXPECT_EQ(run_down(k), code) << "play " << k;
    }
    EXPECT_GT(runs, 0);
    EXPECT_GT(passes, 0);
}

}  // namespace
