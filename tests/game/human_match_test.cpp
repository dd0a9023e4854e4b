// A match on the headless host, drawn (not simulated), with one human controller on the
// keyboard: the keys, scripted by message pump, reach the controller's word and play the match:
// the visitors' captain calls the coin toss and chooses, snaps, calls an audible, throws to his
// first receiver, and kicks off through the kicking meter. The same script gives the same match.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "playfile/playfile.h"
#include "program/links.h"

namespace {

// What the match did, frame by frame, as far as the human's keys steer it.
struct Trace {
    std::vector<std::string> events;
    uint64_t hash = 0;
    int32_t toss_frame = -1;
    int32_t human_kicker = -1;  // the team that kicked the opening kickoff
    bool human_snap = false;
    bool human_throw_to_first = false;
    bool audible = false;
    bool human_meter_kick = false;
    bool keys_reached_word = false;
};

int32_t g_pass_formation = 0;  // set by pass_audible_key below

// The downs' results: the kickoff is returned as usual; the computer's first down ends with the
// ball lost to the human's team; every down of the human offence is a pass that the stand-in
// ends, with a tackle, long after the throw.
void scripted_downs(StandInResult* r) {
    standin_default_result(r);
    if (r->play_type != 1) return;
    if (Offence.Team == 0) {
        r->carrier = 0;
        r->carrier_defence = 1;
        r->ticks = 30;
    } else {
        r->play_type = 2;
        r->ticks = 400;
        // The formations an audible sets up again: the human's, and the computer defence's first;
        // the working play tables hold the playbooks, as the play calling leaves them.
        playcall_restore_playbook();
        Off_Form = g_pass_formation;
        Def_Form = 7;
    }
}

class HumanMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        gmtest::start_like_the_program();
        winmain_set_debug_sink([](const char*) {});
        joy_init();  // the keyboard device, as the program's start-up sets it up
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
    }
    void TearDown() override {
        standin_set_source(nullptr);
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    struct Key {
        uint32_t pump;
        int32_t vk;
        uint32_t held = 2;  // pumps until the release
    };
    Trace play(const std::vector<Key>& keys, uint32_t quit) {
        gmtest::MatchSettings m;
        m.sim = 0;
        m.controllers = 1;
        m.device[0] = KEYBOARD_CONTROLLER_DEVICE;
        m.team[0] = 1;  // the visitors
        gmtest::MatchHarness harness(dir_.path(), root());
        EXPECT_TRUE(harness.open_display());
        for (const Key& k : keys) {
            harness.script_key(k.pump, k.vk, true);
            harness.script_key(k.pump + k.held, k.vk, false);
        }
        harness.script_quit(quit);
        standin_set_source(scripted_downs);
        match_state_reset_latches();  // each run is the first match of the program
        Trace t;
        int32_t frame = 0;
        int32_t toss_before = 0, snap_before = 0, thrown_before = 0, kicked_before = 0, play_before = 0;
        harness.set_observer([&] {
            // The first reading of the clock seeds the match's random numbers, before the match
            // state is set up.
            if (++frame == 1) return;
            if (ControllerInput[0] & (JOY_BUTTON_A | JOY_BUTTON_B | JOY_DOWN | JOY_UP)) t.keys_reached_word = true;
            char line[160];
            if (toss_before && !CoinTossPending) {
                t.toss_frame = frame;
                std::snprintf(line, sizeof line, "%d toss: kicker %d offence direction %d", frame, int(Offence.Team),
                              int(Offence.Direction));
                t.events.push_back(line);
            }
            toss_before = CoinTossPending;
            const bool human_offence = Offence.Team == 1;
            if (Snap && !snap_before) {
                std::snprintf(line, sizeof line, "%d snap: type %d offence %d qb state %d", frame, int(TypeofPlay),
                              int(Offence.Team), int(PlayerState[Offence.StartIndex]));
                t.events.push_back(line);
                if (human_offence && !kick_type() && PlayerState[Offence.StartIndex] == 43) t.human_snap = true;
            }
            snap_before = Snap;
            if (BallKicked && !kicked_before) {
                std::snprintf(line, sizeof line, "%d kick: type %d offence %d power %d", frame, int(TypeofPlay),
                              int(Offence.Team), int(KickPower >> 16));
                t.events.push_back(line);
                if (human_offence && TypeofPlay == 21) t.human_meter_kick = true;
                if (t.human_kicker < 0) t.human_kicker = Offence.Team;
            }
            kicked_before = BallKicked;
            if (BallThrown && !thrown_before && TypeofPlay == 2) {
                std::snprintf(line, sizeof line, "%d throw: target %d receiver %d", frame, int(Ptarget),
                              int(PassReceivers[0]));
                t.events.push_back(line);
                if (human_offence && Ptarget == PassReceivers[0] && ThrowRequested) t.human_throw_to_first = true;
            }
            thrown_before = BallThrown;
            if (PlayCalled && Set && !Snap && Off_play != play_before && AudibleCode == Off_play) {
                std::snprintf(line, sizeof line, "%d audible: play %d type %d form %d team %d", frame, int(Off_play),
                              int(TypeofPlay), int(Off_Form), int(Offence.Team));
                t.events.push_back(line);
                if (human_offence) t.audible = true;
            }
            play_before = Off_play;
            for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
                t.hash = t.hash * 1000003u + uint32_t(FieldObjects[i].PosX);
                t.hash = t.hash * 1000003u + uint32_t(FieldObjects[i].PosY);
            }
        });
        const gmtest::MatchOutcome out = harness.run(m.encode());
        EXPECT_EQ(out.result, 1u);
        t.hash = t.hash * 31u + out.home_score * 7u + out.away_score;
        return t;
    }
    static bool kick_type() {
        return TypeofPlay == 20 || TypeofPlay == 21 || TypeofPlay == 22 || TypeofPlay == 210 || TypeofPlay == 2100;
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

// The visitors' formation whose plays 0-3 hold a pass, and the key of the audible that picks it
// (the keys A, W, Z, S are the buttons A to D, which pick plays 1, 0, 3 and 2); key 0 for none.
int32_t pass_audible_key() {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    InGameTeam& team = Teams[1];
    int32_t key = 0;
    if (playerdb_load_playbook(&team.loaded, PLAYBOOK_OWNER_TEAM, 61, nullptr) == 1) {
        const int32_t keys[4] = {'W', 'A', 'S', 'Z'};  // plays 0, 1, 2, 3
        for (int32_t f = 0; f < 6 && !key; ++f) {
            for (int32_t k = 0; k < 4 && !key; ++k) {
                const Play* p = team.loaded.offence[f][k];
                if (p && p->play_type == PLAY_PASS) {
                    key = keys[k];
                    g_pass_formation = f;
                }
            }
        }
    }
    playerdb_free_playbook(&team, 1);
    datapath_reset();
    return key;
}

TEST_F(HumanMatch, KeyboardCallsTheTossKicksSnapsCallsAnAudibleAndThrows) {
    const int32_t audible_key = pass_audible_key();
    ASSERT_NE(audible_key, 0);
    const std::vector<Key> keys = {
        {1, 'A', 6},          // the visitors' captain takes his controller
        {10, 'A'},            // and calls heads (the coin shows tails)
        {140, VK_DOWN},       // the home team chose to receive: the visitors take the home goal
        {150, 'A'},           //
        {870, 'W'},           // the kicking meter swings
        {900, 'W'},           // and kicks
        {1320, 'A'},          // the audible mode opens
        {1330, audible_key},  // and picks a pass
        {1360, 'W'},          // the snap
        {1372, VK_DOWN, 12},  // the passer drops back, towards the camera
        {1396, 'A'},          // the throw to the first receiver, before the rush arrives
    };
    const Trace first = play(keys, 1600);
    for (const std::string& e : first.events) std::printf("%s\n", e.c_str());
    EXPECT_TRUE(first.keys_reached_word);
    EXPECT_GE(first.toss_frame, 150);
    EXPECT_EQ(first.human_kicker, 1);
    EXPECT_TRUE(first.human_meter_kick);
    EXPECT_TRUE(first.audible);
    EXPECT_TRUE(first.human_snap);
    EXPECT_TRUE(first.human_throw_to_first);

    const Trace again = play(keys, 1600);
    EXPECT_EQ(again.events, first.events);
    EXPECT_EQ(again.hash, first.hash);
}

}  // namespace
