// A whole match between two computer sides, drawn headless at 640 x 480 with the sound machine
// running on the dummy audio driver: frames at the first snap, in the middle of a play, on the
// situation panel of the last play call of the fourth quarter and at the end are written beside
// the test program for a person to look at; the match returns the score that it shows. The
// pictures of a seeded match are the same in a fresh process of their own and after the tests'
// reset of the globals.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Game/engine.h"
#include "Game/sndlib/snddriv.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "platform/host/audio.h"
#include "platform/host/headless.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/globals.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

constexpr const char* CHILD_ENV = "GM_DRAWN_MATCH_HASHES";
constexpr uint32_t SEED_MS = 424242;
constexpr uint32_t FRAME_MS = 50;

// The pictures of one match: the frame shown at its first snap, at the middle of a play in the
// second half, and its last frame; and where they came.
struct MatchRun {
    uint64_t hash[3] = {};
    uint32_t frame[3] = {};
    gmtest::MatchOutcome out;
    int32_t shown_home = -1, shown_away = -1;  // the score the last frame was drawn with
    int32_t sound_on = 0;
    int32_t end_of_period = 0;  // 3 when the match ran to the end of its clock
    hl::Frame last_call;        // the play-calling frame of the last down of the fourth quarter
    int32_t last_call_quarter = 0;
    bool operator==(const MatchRun& o) const {
        for (int i = 0; i < 3; ++i)
            if (hash[i] != o.hash[i] || frame[i] != o.frame[i]) return false;
        return true;
    }
};

std::string root() { return std::string(GM_DATA_DIR) + "/"; }

// Plays the seeded match from the start the program gives it; PNG frames when a prefix is given.
MatchRun play(const std::filesystem::path& work, const std::string& png_prefix) {
    MatchRun run;
    std::filesystem::current_path(work);
    gmtest::start_like_the_program();
    statdb_prefs.w[PREF_CAMERA_MODE] = 0;
    statdb_prefs.w[PREF_CAMERA] = 1;
    statdb_prefs.w[PREF_CAMERA2] = 1;
    statdb_prefs.w[PREF_PLAY_BY_PLAY] = 1;
    EXPECT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
    // A match starts as the program's first: the frame timer has no previous frame and no
    // penalty notice has been shown yet.
    TimerHasPrevious = 0;
    PenaltyNoticeStarted = 0;
    host::audio_set_offline(false);
    EXPECT_EQ(SND_init(), 1) << "the dummy audio driver";
    menu_no_sound = 0;

    gmtest::MatchSettings m;
    m.sim = 0;
    m.controllers = 0;
    gmtest::MatchHarness harness(work, root());
    EXPECT_TRUE(harness.open_display());
    harness.set_seed_clock(SEED_MS);
    // Twenty frames a second of the virtual clock: the match is played in fewer frames.
    hl::set_frame_ms(FRAME_MS);
    int32_t snap_before = 0;
    uint32_t snapped_at = 0;
    uint32_t seen = 0;
    bool before_snap_shot = false;
    int32_t before_snap = 0;  // frames since the call, the snap still to come
    harness.set_observer([&] {
        const uint32_t frames = hl::frame_count();
        if (frames == seen || frames == 0) return;
        seen = frames;
        run.sound_on |= !SoundOff;
        const uint64_t h = hl::frame_hash(hl::last_frame());
        if (Snap && !snap_before) snapped_at = frames;
        snap_before = Snap;
        auto shot = [&](int which, const char* name) {
            run.hash[which] = h;
            run.frame[which] = frames;
            if (!png_prefix.empty()) {
                EXPECT_TRUE(hl::write_png(hl::last_frame(), png_prefix + name + ".png")) << name;
            }
        };
        if (run.frame[0] == 0 && Snap) shot(0, "_kickoff");
        // The play clock and the game clock ten frames after a call of the second quarter, before
        // the snap (a picture only).
        before_snap = GameUnderway && PlayCalled && !Snap && !PlayIsOver && !Reset ? before_snap + 1 : 0;
        if (!before_snap_shot && !png_prefix.empty() && Quarter == 2 && before_snap == 10) {
            before_snap_shot = true;
            EXPECT_TRUE(hl::write_png(hl::last_frame(), png_prefix + "_before_snap.png"));
        }
        // The situation panel shows while a down is being called; the last such frame of the
        // fourth quarter is the score screen.
        if (Quarter == 4 && GameUnderway && !PlayCalled && !MenuOpen && !PauseRequest && !TimeoutTaken &&
            !TimeoutScreen && !Reset && EndOfPeriod != 3) {
            run.last_call = hl::last_frame();
            run.last_call_quarter = Quarter;
        }
        // Forty frames into a snapped play of the second half.
        if (run.frame[1] == 0 && Quarter >= 3 && Snap && !PlayIsOver && !Reset && frames == snapped_at + 40)
            shot(1, "_mid_play");
        run.hash[2] = h;
        run.frame[2] = frames;
        run.shown_home = Home_Score;
        run.shown_away = Visitor_Score;
    });
    run.out = harness.run(m.encode());
    run.end_of_period = EndOfPeriod;
    if (!png_prefix.empty()) {
        EXPECT_TRUE(hl::write_png(hl::last_frame(), png_prefix + "_end.png"));
        if (!run.last_call.pixels.empty()) {
            EXPECT_TRUE(hl::write_png(run.last_call, png_prefix + "_score.png"));
        }
    }
    SND_shutdown();
    host::audio_set_offline(true);
    return run;
}

std::string hashes_text(const MatchRun& r) {
    char text[256];
    std::snprintf(text, sizeof text, "%llx %u %llx %u %llx %u", (unsigned long long)r.hash[0], r.frame[0],
                  (unsigned long long)r.hash[1], r.frame[1], (unsigned long long)r.hash[2], r.frame[2]);
    return text;
}

TEST(DrawnMatch, AWholeMatchIsDrawnWithSoundAndPlaysTheSameEveryTime) {
    gmtest::TempDir dir;
    const std::filesystem::path start = std::filesystem::current_path();
    if (const char* out = std::getenv(CHILD_ENV)) {
        // The run of the fresh process: its pictures go to the parent.
        const MatchRun r = play(dir.path(), "");
        std::filesystem::current_path(start);
        std::ofstream(out) << hashes_text(r);
        return;
    }
    // The same match in a fresh process, played while this one plays it.
    const std::filesystem::path hashes = dir.path() / "child_hashes.txt";
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string(CHILD_ENV) + "=" + hashes.string() + " " + exe +
                                " --gtest_filter=DrawnMatch.AWholeMatchIsDrawnWithSoundAndPlaysTheSameEveryTime" +
                                " > " + (dir.path() / "child.log").string() + " 2>&1";
    int child_status = -1;
    std::thread child([&] { child_status = std::system(command.c_str()); });

    const MatchRun first = play(dir.path(), std::string(GM_BIN_DIR) + "/drawn_match");
    std::filesystem::current_path(start);
    // The same match after the tests' reset of the globals.
    gmtest::reset_globals();
    const MatchRun again = play(dir.path(), "");
    std::filesystem::current_path(start);
    child.join();

    ASSERT_EQ(first.out.result, 1u);
    EXPECT_EQ(first.end_of_period, 3) << "the match ran to the end of its clock";
    EXPECT_EQ(first.sound_on, 1) << "the match was played with its sound";
    EXPECT_GT(first.frame[0], 0u);
    EXPECT_GT(first.frame[1], first.frame[0]);
    EXPECT_GT(first.frame[2], first.frame[1]);
    EXPECT_EQ(int32_t(first.out.home_score), first.shown_home);
    EXPECT_EQ(int32_t(first.out.away_score), first.shown_away);
    EXPECT_EQ(first.last_call_quarter, 4) << "a down of the fourth quarter was called on the screen";
    std::printf("drawn match: %d-%d, frames %u %u %u\n", first.shown_home, first.shown_away, first.frame[0],
                first.frame[1], first.frame[2]);

    EXPECT_EQ(hashes_text(again), hashes_text(first)) << "after the reset";
    EXPECT_EQ(again.out.home_score, first.out.home_score);
    EXPECT_EQ(again.out.away_score, first.out.away_score);
    ASSERT_EQ(child_status, 0);
    std::string child_hashes;
    std::getline(std::ifstream(hashes), child_hashes);
    EXPECT_EQ(child_hashes, hashes_text(first)) << "a fresh process";
}

}  // namespace
