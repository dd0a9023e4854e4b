// A drawn match on the headless host with one human controller on the keyboard, whose keys the
// test presses frame by frame as a player would, answering what the match shows: the human calls
// the coin toss and his side's plays (the computer coaches the players on the field), and at his
// first down with the ball he presses Esc and goes through the pause menu: one swap of
// quarterbacks on the substitution screen, the team and the player statistics, the camera one
// position on in the options, and back to the match. In the following play the debug pages are
// looked at. The new quarterback takes the snap, the camera stands where the options put it, and
// the match goes on to a further snap. Every screen is written as a PNG picture beside the test
// program, at 640 x 480 and (after F4) at 320 x 240, for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/ingame.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

constexpr uint32_t SEED_MS = 424242;
constexpr uint32_t FRAME_MS = 50;  // twenty frames a second of the virtual clock
constexpr int32_t HUMAN = 0;       // the human plays the home side
constexpr uint32_t PUMP_LIMIT = 9000;

// The menu's items.
constexpr int32_t ITEM_SUBSTITUTION = 1;
constexpr int32_t ITEM_OPTIONS = 3;
constexpr int32_t ITEM_TEAM_STATS = 4;
constexpr int32_t ITEM_PLAYER_STATS = 5;
constexpr int32_t ITEM_RETURN = 7;
constexpr int32_t SPECIAL_TEAMS_FORMATION = 6;

std::string root() { return std::string(GM_DATA_DIR) + "/"; }

// The keyboard as the human's pad: a key goes down at the next message pump and comes up `held`
// pumps later; the pad waits two more frames for the screens to answer before the next key.
class Pad {
public:
    void tap(int32_t vk, uint32_t held = 1) {
        const uint32_t now = hl::pump_count();
        hl::script_key(now + 1, vk, true);
        hl::script_key(now + 1 + held, vk, false);
        free_at_ = now + held + 3;
    }
    bool free() const { return hl::pump_count() >= free_at_; }

private:
    uint32_t free_at_ = 0;
};

bool live_play() { return Snap && !PlayIsOver && !Reset; }

// The play-calling screen waits for the human's side.
bool human_to_call() {
    if (PlayCalled || Reset || MenuOpen || PauseRequest || TimeoutTaken || TimeoutScreen || CoinTossPending ||
        DebugPage || EndOfPeriod)
        return false;
    return Teams[HUMAN].Off ? !PlaychosenOff : !PlaychosenDef;
}

// A down of the human's offence from scrimmage, its play still to call.
bool human_scrimmage_call() {
    return human_to_call() && Teams[HUMAN].Off && GameUnderway && !KickoffPending && !TryPlay && SpecialRowsMode == 0;
}

// Where the human's side's players stand on the field: the object of a player, or -1.
int32_t object_of(uint32_t id) {
    for (int32_t i = HUMAN * SIDE_PLAYERS; i < (HUMAN + 1) * SIDE_PLAYERS; ++i)
        if (FieldPlayers[i].id == id) return i;
    return -1;
}

struct Trace {
    std::vector<std::string> shots;  // the pictures written
    std::vector<std::string> log;
    bool menu_done = false;
    bool swapped = false;
    uint32_t old_qb = 0, new_qb = 0;
    int32_t old_camera = -1, new_camera = -1;
    int32_t snaps_after_menu = 0;
    bool new_qb_on_field = false, old_qb_on_field = true;
    bool new_qb_had_ball = false;  // in the play after the menu
    int32_t camera_at_snap = -1;
    uint32_t camera_pref_at_snap = 99;
    int32_t debug_pages_seen = 0;  // bits: player, globals, settings
    bool debug_on_new_qb = false;
    bool stood_still = false;  // the match did not move while a debug page was up
    bool quit = false;
    bool width_switch_due = false;
    gmtest::MatchOutcome out;
};

class PauseMenuInADrawnMatch : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        gmtest::start_like_the_program();
        winmain_set_debug_sink([](const char*) {});
        joy_init();  // the keyboard device, as the program's start-up sets it up
        // The human's side is coached: he calls its plays, the computer plays them. No fatigue,
        // injuries or automatic substitution changes a depth chart behind the menu's back.
        for (const int32_t first : {PREF_HOME_COACH, PREF_AWAY_COACH})
            for (int32_t k = 0; k < 5; ++k) statdb_prefs.w[first + k] = 0;
        statdb_prefs.w[PREF_HOME_COACH] = 1;
        statdb_prefs.w[PREF_CAMERA_MODE] = 0;
        statdb_prefs.w[PREF_CAMERA] = 1;
        statdb_prefs.w[PREF_CAMERA2] = 1;
        ASSERT_TRUE(gmtest::prepare_league(root(), 5, {60, 61}));
    }
    void TearDown() override {
        hud_unload_fonts();
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }

    Trace play(int32_t width);

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

Trace PauseMenuInADrawnMatch::play(int32_t width) {
    Trace run;
    gmtest::MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    m.device[0] = KEYBOARD_CONTROLLER_DEVICE;
    m.team[0] = HUMAN;
    gmtest::MatchHarness harness(dir_.path(), root());
    EXPECT_TRUE(harness.open_display());
    harness.set_seed_clock(SEED_MS);
    hl::set_frame_ms(FRAME_MS);
    match_state_reset_latches();  // the first match of the program
    run.width_switch_due = width == 320;

    Pad pad;
    auto note = [&run](const std::string& s) { run.log.push_back(std::to_string(hl::pump_count()) + " " + s); };
    auto shot = [&run, width](const std::string& stem) {
        const std::string path =
            std::string(GM_BIN_DIR) + "/pause_match_" + stem + "_" + std::to_string(width) + ".png";
        EXPECT_EQ(hl::last_frame().width, width) << stem;
        EXPECT_TRUE(hl::write_png(hl::last_frame(), path)) << path;
        run.shots.push_back(path);
    };

    // The menu's walk, a step at a time once the pad is free; a step is done when it says so.
    using Step = std::function<bool()>;
    std::vector<Step> steps;
    size_t step = 0;
    auto tap = [&pad](int32_t vk) -> Step {
        return [&pad, vk] {
            pad.tap(vk);
            return true;
        };
    };
    auto wait_for = [](std::function<bool()> ready) -> Step { return ready; };
    auto picture = [&shot](const char* stem) -> Step {
        return [&shot, stem] {
            shot(stem);
            return true;
        };
    };
    auto check = [](std::function<void()> what) -> Step {
        return [what] {
            what();
            return true;
        };
    };
    // Down to a menu item, then A.
    auto choose = [&pad](int32_t item) -> Step {
        return [&pad, item] {
            pad.tap(PauseItem == item ? int32_t('A') : int32_t(VK_DOWN));
            return PauseItem == item;
        };
    };
    int32_t starter = -1, second = -1;
    InGameTeam& team = Teams[HUMAN];

    // The pause menu, taken by the human's pad (any button).
    steps.push_back(tap(VK_ESCAPE));
    steps.push_back(wait_for([] { return MenuOpen && MenuState == 1; }));
    steps.push_back(tap('Z'));
    steps.push_back(check([] {
        EXPECT_EQ(MenuController, 0);
        EXPECT_EQ(PauseItem, 0);
    }));
    steps.push_back(tap(VK_DOWN));
    steps.push_back(picture("pause_menu"));
    // Substitution: the quarterbacks; the second one takes the first one's place.
    steps.push_back(choose(ITEM_SUBSTITUTION));
    steps.push_back(wait_for([] { return MenuState == 4; }));
    steps.push_back(check([&] {
        InGamePlayer* list[TEAM_SLOTS];
        ASSERT_GE(playerdb_players_at_position(&team, POS_QB, list), 2);
        starter = list[0]->index;
        second = list[1]->index;
        run.old_qb = team.players[starter].id;
        run.new_qb = team.players[second].id;
        EXPECT_EQ(SubPosition, POS_QB);
    }));
    steps.push_back(picture("subst_positions"));
    steps.push_back(tap('A'));  // the depth list of the quarterbacks
    steps.push_back(tap('A'));  // the starter is to be replaced
    steps.push_back([&] {       // down the replacements to the second quarterback
        if (subst_candidate(&team, SubCandidateRow, 0) == second) return true;
        EXPECT_LT(int32_t(SubCandidateRow) + 1, int32_t(SubCandidateCount));
        pad.tap(VK_DOWN);
        return false;
    });
    steps.push_back(picture("subst_replacement"));
    steps.push_back(tap('A'));
    steps.push_back(check([&] {
        EXPECT_EQ(SubMode, 0);
        EXPECT_EQ(team.players[second].pos[0], POS_QB);
        EXPECT_EQ(team.players[second].depth[0], 1);
        EXPECT_EQ(team.players[starter].depth[0], 2);
        InGamePlayer* list[TEAM_SLOTS];
        const int32_t holders = playerdb_players_at_position(&team, POS_QB, list);
        EXPECT_EQ(team.position_count[POS_QB], holders);
        run.swapped = holders > 0 && list[0]->id == run.new_qb;
    }));
    steps.push_back(picture("subst_swapped"));
    steps.push_back(tap('W'));  // B leaves
    steps.push_back(wait_for([] { return MenuState == 1; }));
    // Team statistics: the categories, then the rows of the first.
    steps.push_back(choose(ITEM_TEAM_STATS));
    steps.push_back(wait_for([] { return MenuState == 5; }));
    steps.push_back(picture("team_stats_menu"));
    steps.push_back(tap('A'));
    steps.push_back(check([] { EXPECT_EQ(TeamStatsRowMode, 1); }));
    steps.push_back(picture("team_stats"));
    steps.push_back(tap('W'));
    steps.push_back(wait_for([] { return MenuState == 1; }));
    // Player statistics: the categories, then the rushing columns.
    steps.push_back(choose(ITEM_PLAYER_STATS));
    steps.push_back(wait_for([] { return MenuState == 6; }));
    steps.push_back(tap(VK_DOWN));
    steps.push_back(picture("player_stats_menu"));
    steps.push_back(tap('A'));
    steps.push_back(tap(VK_RIGHT));
    steps.push_back(picture("player_stats"));
    steps.push_back(tap('W'));
    steps.push_back(wait_for([] { return MenuState == 1; }));
    // Options: the camera one position on, and OK.
    steps.push_back(choose(ITEM_OPTIONS));
    steps.push_back(wait_for([] { return MenuState == 7; }));
    steps.push_back(check([&run] { run.old_camera = CameraDirection; }));
    steps.push_back(picture("options"));
    steps.push_back(tap(VK_RIGHT));  // camera position
    steps.push_back(tap('A'));
    steps.push_back(tap(VK_DOWN));  // one on
    steps.push_back(picture("options_edit"));
    steps.push_back(tap('A'));
    steps.push_back([&pad] {  // down to cancel, left to OK
        if (OptionsValues[OPT_CURSOR] == 13) return true;
        pad.tap(VK_DOWN);
        return false;
    });
    steps.push_back(tap(VK_LEFT));
    steps.push_back(picture("options_ok"));
    steps.push_back(tap('A'));
    steps.push_back(wait_for([] { return MenuState == 1; }));
    steps.push_back(check([&run] {
        EXPECT_EQ(statdb_prefs.w[PREF_CAMERA_MODE], 1u);
        EXPECT_EQ(CameraMode, 1);
        run.new_camera = CameraDirection;
        EXPECT_NE(run.new_camera, run.old_camera);
    }));
    // Back to the match.
    steps.push_back([&pad] {
        pad.tap(PauseItem == ITEM_RETURN ? int32_t('A') : int32_t(VK_UP));
        return PauseItem == ITEM_RETURN;
    });
    steps.push_back(wait_for([] { return !MenuOpen && MenuState == 0; }));
    steps.push_back(check([&run, &note] {
        run.menu_done = true;
        note("menu left");
    }));

    // The debug pages, looked at in the play that follows: the match stands still meanwhile.
    // They have no key in a displayed match: the switch is set as a developer sets it, and the
    // pages are turned with the arrow keys.
    std::vector<Step> debug;
    size_t debug_step = 0;
    int32_t qb_object = -1;
    int32_t still_x = 0;
    debug.push_back(check([&] {
        DebugPage = 1;
        qb_object = object_of(run.new_qb);
    }));
    debug.push_back(wait_for([] { return DebugPageShown != 0; }));
    debug.push_back(check([&] { still_x = FieldObjects[BALL_OBJECT].PosX; }));
    debug.push_back([&] {  // the up-arrow held steps one object a frame, to the new quarterback
        if (qb_object < 0) return true;
        const uint32_t steps_to = uint32_t((qb_object - DebugObjectIndex + PLAYER_OBJECTS) % PLAYER_OBJECTS);
        if (steps_to > 0) pad.tap(VK_UP, steps_to);
        return true;
    });
    debug.push_back(check([&] {
        run.debug_on_new_qb = qb_object >= 0 && DebugObjectIndex == qb_object;
        run.debug_pages_seen |= DebugGlobalsPage == 0 && DebugSettingsPage == 0 ? 1 : 0;
    }));
    debug.push_back(picture("debug_player"));
    debug.push_back(tap(VK_LEFT));
    debug.push_back(check([&run] { run.debug_pages_seen |= DebugGlobalsPage ? 2 : 0; }));
    debug.push_back(picture("debug_globals"));
    debug.push_back(tap(VK_RIGHT));
    debug.push_back(check([&run] { run.debug_pages_seen |= DebugSettingsPage && !DebugGlobalsPage ? 4 : 0; }));
    debug.push_back(picture("debug_settings"));
    debug.push_back(tap(VK_RIGHT));  // off again: the player page
    debug.push_back(check([&] {
        EXPECT_EQ(DebugSettingsPage, 0);
        run.stood_still = FieldObjects[BALL_OBJECT].PosX == still_x;
        DebugPage = 0;
    }));

    uint32_t seen_pump = 0;
    int32_t snap_before = 0;
    int32_t calm = 0;          // frames the human's scrimmage call has waited
    int32_t play_frames = 0;   // frames of the live play since its snap
    int32_t after_frames = 0;  // frames of the play after the debug pages
    bool kickoff_shot = false, after_shot = false;
    harness.set_observer([&] {
        const uint32_t pump = hl::pump_count();
        if (pump == seen_pump || hl::frame_count() == 0) return;
        seen_pump = pump;
        auto quit = [&] {
            run.quit = true;
            hl::script_key(pump + 1, VK_CONTROL, true);
            hl::script_key(pump + 1, 'Q', true);
        };
        if (!run.quit && pump > PUMP_LIMIT) {
            ADD_FAILURE() << "the match did not get there";
            quit();
        }
        if (run.quit) return;
        const bool snapped = Snap && !snap_before;
        snap_before = Snap;
        play_frames = snapped ? 0 : play_frames + (live_play() && !DebugPageShown);
        if (snapped) {
            note("snap type " + std::to_string(TypeofPlay) + " offence " + std::to_string(Offence.Team));
            if (run.menu_done && ++run.snaps_after_menu == 1) {
                run.new_qb_on_field = object_of(run.new_qb) >= 0;
                run.old_qb_on_field = object_of(run.old_qb) >= 0;
                run.camera_at_snap = CameraDirection;
                run.camera_pref_at_snap = statdb_prefs.w[PREF_CAMERA_MODE];
            }
        }
        if (run.snaps_after_menu == 1 && live_play() && PlayerWithBall >= 0 && PlayerWithBall == object_of(run.new_qb))
            run.new_qb_had_ball = true;
        // The opening kickoff as the first camera shows it.
        if (!kickoff_shot && (TypeofPlay == 21 || TypeofPlay == 210 || TypeofPlay == 2100) && live_play() &&
            play_frames == 30) {
            shot("kickoff");
            kickoff_shot = true;
        }
        if (run.width_switch_due) {
            run.width_switch_due = false;
            pad.tap(VK_F4);  // the low resolution, before the coin toss
            return;
        }
        if (!pad.free()) return;
        // The pause menu at the human's first scrimmage down with the ball, once its play-calling
        // screen is up.
        if (!run.menu_done) {
            if (step == 0) {
                calm = human_scrimmage_call() ? calm + 1 : 0;
                if (calm == 6) {
                    note("to the menu");
                    shot("play_calling");
                }
            }
            if (step > 0 || calm >= 6) {
                if (step < steps.size() && steps[step]()) ++step;
                return;
            }
        }
        // The debug pages, a few frames into the play after the menu.
        if (run.snaps_after_menu == 1 && debug_step < debug.size() &&
            (DebugPage || (live_play() && play_frames >= 8))) {
            if (debug[debug_step]()) ++debug_step;
            return;
        }
        if (debug_step == debug.size() && !after_shot && live_play() && ++after_frames == 12) {
            shot("play_after");
            after_shot = true;
        }
        // A later snap: the match has gone on; the human leaves it.
        if (run.snaps_after_menu >= 2) {
            note("quit");
            quit();
            return;
        }
        // Otherwise the human answers what the match asks of him.
        if (MenuOpen && EndOfPeriod) {
            if (MenuController < 0)
                pad.tap('Z');
            else
                pad.tap(PauseItem == ITEM_RETURN ? int32_t('A') : int32_t(VK_UP));
        } else if (CoinTossPending && !EndOfPeriod) {
            pad.tap('A');
        } else if (human_to_call() && (run.menu_done || !human_scrimmage_call())) {
            const int32_t form = Teams[HUMAN].Off ? PlayCallOffForm : PlayCallDefForm;
            pad.tap(SpecialRowsMode == 0 && form == SPECIAL_TEAMS_FORMATION ? int32_t(VK_LEFT) : int32_t('A'));
        }
    });
    run.out = harness.run(m.encode());
    return run;
}

TEST_P(PauseMenuInADrawnMatch, ThePadVisitsEveryScreenAndTheMatchGoesOnWithTheChanges) {
    const int32_t width = GetParam();
    const Trace run = play(width);
    for (const std::string& line : run.log) std::printf("%s\n", line.c_str());
    EXPECT_EQ(run.out.result, 1u);
    ASSERT_TRUE(run.menu_done);
    EXPECT_TRUE(run.swapped);
    EXPECT_NE(run.old_qb, run.new_qb);
    // The new depth chart on the field: the new starter takes the snap, the old one watches.
    EXPECT_TRUE(run.new_qb_on_field);
    EXPECT_TRUE(run.new_qb_had_ball);
    EXPECT_FALSE(run.old_qb_on_field);
    // The new camera position is in effect.
    EXPECT_EQ(run.camera_pref_at_snap, 1u);
    EXPECT_EQ(run.camera_at_snap, run.new_camera);
    EXPECT_NE(run.camera_at_snap, run.old_camera);
    // The three debug pages, the player page on the new quarterback, and the match stood still.
    EXPECT_EQ(run.debug_pages_seen, 7);
    EXPECT_TRUE(run.debug_on_new_qb);
    EXPECT_TRUE(run.stood_still);
    // And it went on.
    EXPECT_GE(run.snaps_after_menu, 2);
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.shots.size(), 17u);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, PauseMenuInADrawnMatch, ::testing::Values(640, 320));

}  // namespace
