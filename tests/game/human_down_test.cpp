// A down of the data set's plays played by a human offence through the game tick, with the
// controller's words scripted tick by tick: the captain calls an audible, snaps, drops back and
// throws to his first receiver; the same script gives the same down every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/scene.h"
#include "leaguedb/playdb.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/random.h"
#include "playfile/playfile.h"

namespace {

struct KeyStep {
    int32_t after_set;  // ticks after Set
    ControllerBits bits;
};

struct HumanDown {
    int32_t set_tick = -1;
    int32_t snap_tick = -1;
    int32_t throw_tick = -1;
    int32_t target = -2;
    int32_t off_play = -1;
    int32_t qb_state_at_snap = 0;
    bool audible_kept_places = false;
    uint64_t trace = 0;  // every player's position, tick by tick
};

class HumanPlay : public ::testing::Test {
protected:
    void SetUp() override {
        winmain_set_debug_sink([](const char*) {});
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        sim_ = SimMode;
    }
    void TearDown() override {
        for (int32_t t = 0; t < 2; ++t) {
            playerdb_free_playbook(&Teams[t], t);
            std::memset(Teams[t].play_table, 0, sizeof Teams[t].play_table);
            Teams[t].Human = 0;
        }
        ai_reset_play_state();
        OffAudibleOpen = DefAudibleOpen = AudibleCode = ThrowRequested = 0;
        std::memset(ControllerInput, 0, sizeof ControllerInput);
        std::memset(ControllerPrevInput, 0, sizeof ControllerPrevInput);
        HumanControllers = 2;
        SimMode = sim_;
        datapath_reset();
        winmain_set_debug_sink(nullptr);
    }
    int32_t sim_ = 0;

    static void load_team(int32_t t, int32_t team_id) {
        InGameTeam& team = Teams[t];
        playerdb_free_playbook(&team, t);
        std::memset(team.play_table, 0, sizeof team.play_table);
        ASSERT_EQ(playerdb_load_playbook(&team.loaded, PLAYBOOK_OWNER_TEAM, team_id, nullptr), 1);
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                team.play_table[r][k] = team.loaded.offence[r][k];
                team.play_table[7 + r][k] = team.loaded.defence[r][k];
            }
        }
        team.player_count = 0;
        team.CoachMode = team.AutoSub = 0;
        for (int32_t& s : team.on_field) s = -1;
    }

    static int32_t first_play_of(int32_t type, int32_t formation = 0) {
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
            const Play* p = Teams[0].play_table[formation][k];
            if (p && p->play_type == type) return k;
        }
        return -1;
    }

    // The home team attacks -x with one human controller, its captain; the visitors are the
    // computer's.
    static void start_down() {
        random_seed(1998);
        match_state_reset();
        ai_reset_play_state();
        SimMode = 1;
        QuarterMinutes = 15;
        GameClock = {15 << 16, 0};
        DT = 4096;
        DT60 = DT * 60;
        Era = 3;
        Reset = KickoffPending = SkipBetweenWait = FirstTick = 0;
        GameUnderway = 1;
        Teams[0].Off = Teams[1].Def = 1;
        Teams[0].Def = Teams[1].Off = 0;
        Teams[0].Human = 1;
        Teams[1].Human = 0;
        HumanControllers = 1;
        ControllerTeam[0] = 0;
        Offence.Human = 1;
        Defence.Human = 0;
        Offence.Captain = 0;
        Defence.Captain = -1;
        ButtonScheme = 1;
        Offence.Direction = 0;
        Defence.Direction = 4;
        BallX = 150;
        BallY = 40;
        Down = 2;
        FieldObjects[BALL_OBJECT] = FieldObject{};
        anim_mgr_reset();
        FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE;
        FieldObjects[BALL_OBJECT].PosY = BallY * FIXED_ONE;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = DefSlotType[s] = 0;
        lineup_select_players(0, 1);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObjects[i].PosX = (BallX - 60 + 7 * i) * FIXED_ONE;
            FieldObjects[i].PosY = (BallY - 80 + (i * 37) % 160) * FIXED_ONE;
        }
        std::memset(ControllerInput, 0, sizeof ControllerInput);
        std::memset(ControllerPrevInput, 0, sizeof ControllerPrevInput);
        // Nothing of an earlier down or match is left: the options that steer the controller
        // after a throw, the camera that turns the directions, and who drives whom.
        SwitchToReceiver = CatchControl = 0;
        CameraOctant = 0;
        lineup_assign_controllers();
        // Nothing of an earlier down's buttons is left.
        OffAudibleOpen = DefAudibleOpen = AudibleCode = ThrowRequested = 0;
        ThrowHoldFrames = 2;
    }

    static HumanDown play(int32_t formation, int32_t offence_play, const std::vector<KeyStep>& script) {
        HumanDown r;
        start_down();
        ai_set_gather_points();
        for (int32_t t = 0; t < 400; ++t) {
            ai_run_all_actions();
            control_move_players();
            anim_mgr_update();
        }
        Off_Form = formation;
        Off_play = offence_play;
        Def_Form = 7;
        Def_play = 0;
        ai_setup_play_actions();
        PlayCalled = PlaychosenOff = PlaychosenDef = 1;
        ControllerBits word = 0;
        for (int32_t t = 0; t < 900; ++t) {
            ControllerPrevInput[0] = word;
            word = 0;
            if (r.set_tick >= 0) {
                for (const KeyStep& k : script) {
                    if (k.after_set == t - r.set_tick) word = k.bits;
                }
            }
            ControllerInput[0] = word;
            int32_t before[PLAYER_OBJECTS][2];
            for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
                before[i][0] = FieldObjects[i].PosX;
                before[i][1] = FieldObjects[i].PosY;
            }
            const int32_t play_before = Off_play;
            engine_game_tick();
            if (Off_play != play_before) {
                // The audible's own tick: nobody goes to the new play's spots; every player stands
                // where one of his side stood (the players follow their roles into the new play's
                // slots).
                r.audible_kept_places = true;
                for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
                    const int32_t first = i < SIDE_PLAYERS ? 0 : SIDE_PLAYERS;
                    bool near = false;
                    for (int32_t j = first; j < first + SIDE_PLAYERS; ++j) {
                        const int32_t dx = (FieldObjects[i].PosX - before[j][0]) >> 16;
                        const int32_t dy = (FieldObjects[i].PosY - before[j][1]) >> 16;
                        near = near || (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2);
                    }
                    if (!near) r.audible_kept_places = false;
                }
            }
            for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
                r.trace = r.trace * 1000003u + uint32_t(FieldObjects[i].PosX);
                r.trace = r.trace * 1000003u + uint32_t(FieldObjects[i].PosY);
            }
            if (Set && r.set_tick < 0) r.set_tick = t;
            if (Snap && r.snap_tick < 0) {
                r.snap_tick = t;
                r.qb_state_at_snap = PlayerState[Offence.StartIndex];
            }
            if (BallThrown && r.throw_tick < 0) {
                r.throw_tick = t;
                r.target = Ptarget;
            }
            if (r.snap_tick >= 0 && (PlayIsOver || Reset)) break;
            if (r.throw_tick >= 0 && t > r.throw_tick + 60) break;
        }
        r.off_play = Off_play;
        return r;
    }
};

TEST_F(HumanPlay, CaptainCallsAnAudibleSnapsDropsBackAndThrowsToHisFirstReceiver) {
    load_team(0, 60);
    load_team(1, 61);
    // A formation whose plays 0-3 (those an audible can pick) hold a run and a pass.
    int32_t formation = -1, run = -1, pass = -1;
    for (int32_t f = 0; f < 6 && formation < 0; ++f) {
        run = pass = -1;
        for (int32_t k = 3; k >= 0; --k) {
            const Play* p = Teams[0].play_table[f][k];
            if (p && p->play_type == PLAY_RUN) run = k;
            if (p && p->play_type == PLAY_PASS) pass = k;
        }
        if (run >= 0 && pass >= 0) formation = f;
    }
    ASSERT_GE(formation, 0);
    const int32_t codes_button[4] = {1, 0, 3, 2};  // A, B, C, D
    const ControllerBits buttons[4] = {JOY_BUTTON_A, JOY_BUTTON_B, JOY_BUTTON_C, JOY_BUTTON_D};
    ControllerBits pick = 0;
    for (int32_t b = 0; b < 4; ++b) {
        if (codes_button[b] == pass) pick = buttons[b];
    }
    std::vector<KeyStep> script = {
        {5, JOY_BUTTON_A},  // opens the audible mode
        {6, 0},
        {8, pick},           // the pass
        {20, JOY_BUTTON_B},  // snap
        {21, JOY_BUTTON_B},  // still held: nothing more
        {50, JOY_BUTTON_A},  // throw to receiver 1
    };
    for (int32_t t = 26; t < 46; ++t) script.push_back({t, JOY_LEFT});  // the passer moves first
    // A down played first puts the state that no down sets up (left by whatever ran before in
    // this process) into the form a match in progress has; the two downs after it must agree.
    play(formation, run, script);
    const HumanDown first = play(formation, run, script);
    ASSERT_GE(first.set_tick, 0);
    EXPECT_EQ(first.off_play, pass);
    EXPECT_TRUE(first.audible_kept_places);
    ASSERT_GE(first.snap_tick, 0);
    EXPECT_EQ(first.snap_tick - first.set_tick, 20);  // the human snap, not the computer's count
    EXPECT_EQ(first.qb_state_at_snap, 43);
    ASSERT_GE(first.throw_tick, 0);
    EXPECT_GT(first.throw_tick, first.snap_tick + 30);
    EXPECT_EQ(first.target, PassReceivers[0]);

    const HumanDown again = play(formation, run, script);
    EXPECT_EQ(again.set_tick, first.set_tick);
    EXPECT_EQ(again.snap_tick, first.snap_tick);
    EXPECT_EQ(again.throw_tick, first.throw_tick);
    EXPECT_EQ(again.trace, first.trace);
}

TEST_F(HumanPlay, WithoutItsSnapAHumanOffenceStandsSet) {
    load_team(0, 60);
    load_team(1, 61);
    const int32_t run = first_play_of(PLAY_RUN);
    ASSERT_GE(run, 0);
    const HumanDown r = play(0, run, {{10, JOY_BUTTON_C}, {12, JOY_BUTTON_D}});
    ASSERT_GE(r.set_tick, 0);
    EXPECT_LT(r.snap_tick, 0);
}

}  // namespace
