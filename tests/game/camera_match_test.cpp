// A drawn match watched through the camera: it keeps the ball or its carrier in the middle of the
// picture as the play moves along the field. Frames from three places are written beside the
// test program for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

class CameraMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        gmtest::start_like_the_program();
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        // The human controller stays idle: the stand-in calls the downs and plays for him.
        standin_set_source(standin_default_result);
    }
    void TearDown() override {
        standin_set_source(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

struct Sample {
    int32_t followed_x = 0, target_x = 0, eye_x = 0, eye_y = 0;
};

struct View {
    uint32_t position, height, distance;
    const char* name;
};

TEST_F(CameraMatch, TheCameraFollowsThePlayAlongTheField) {
    // Behind the play, low and near; and from the side, high and far (the stands in view).
    for (const View& view : {View{0, 0, 0, "behind"}, View{2, 2, 2, "side"}}) {
        statdb_prefs.w[PREF_CAMERA_MODE] = view.position;
        statdb_prefs.w[PREF_CAMERA] = view.height;
        statdb_prefs.w[PREF_CAMERA2] = view.distance;
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        gmtest::MatchSettings m;
        m.sim = 0;
        m.controllers = 1;
        gmtest::MatchHarness harness(dir_.path(), root());
        ASSERT_TRUE(harness.open_display());
        harness.script_quit(2400);
        std::vector<Sample> samples;
        std::vector<int32_t> shot_targets;
        int32_t shots = 0;
        harness.set_observer([&] {
            if (hl::frame_count() == 0 || TimeoutHold) return;
            int32_t followed = PlayerWithBall;
            if (BallThrown && !BallCaught) followed = BALL_OBJECT;
            Sample s;
            s.followed_x = -(FieldObjects[followed].PosX >> 16);
            s.target_x = Camera.target.x >> 16;
            s.eye_x = Camera.eye.x >> 16;
            s.eye_y = Camera.eye.y >> 16;
            samples.push_back(s);
            // A frame each time the camera, on what it follows, has come 150 units along the
            // field from the places of the frames before.
            bool far = true;
            for (int32_t t : shot_targets) far = far && std::abs(t - s.target_x) > 150;
            if (far && shots < 3 && samples.size() > 30 && std::abs(s.target_x - s.followed_x) <= 1) {
                char name[64];
                std::snprintf(name, sizeof name, "/camera_match_%s_%d.png", view.name, int(shots));
                EXPECT_TRUE(hl::write_png(hl::last_frame(), std::string(GM_BIN_DIR) + name));
                std::printf("%s: target x %d, eye (%d, %d), followed object %d at x %d\n", name, s.target_x, s.eye_x,
                            s.eye_y, int(followed), s.followed_x);
                shot_targets.push_back(s.target_x);
                ++shots;
            }
        });
        const gmtest::MatchOutcome out = harness.run(m.encode());
        ASSERT_EQ(out.result, 1u);
        ASSERT_GT(samples.size(), 300u);
        // The target stays on what it follows (within a frame's 25-unit step) nearly all the time.
        size_t near = 0;
        int32_t low = 0, high = 0;
        for (const Sample& s : samples) {
            near += std::abs(s.target_x - s.followed_x) <= 26 || std::abs(s.followed_x) > 600 ? 1 : 0;
            low = std::min(low, s.target_x);
            high = std::max(high, s.target_x);
        }
        EXPECT_GE(near * 100, samples.size() * 95) << view.name;
        EXPECT_GE(high - low, 150) << view.name << ": the camera did not move along the field";
        EXPECT_GE(shots, 2) << view.name;
    }
}

}  // namespace
