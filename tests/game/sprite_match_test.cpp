// Drawn matches between computer sides of each era, watched frame by frame: the players are drawn
// in their team's colours with their shadows and the ball, and a running player's frame faces the
// way he runs on the screen. Frames at the kick-off and in the middle of a play from scrimmage are
// written beside the test program for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

class SpriteMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        gmtest::start_like_the_program();
        // The stand-in calls the downs at once and settles the coin toss, so that the kick-off
        // and a play from scrimmage fall within the frames the test watches.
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

bool kick_play() { return TypeofPlay == 21 || TypeofPlay == 210 || TypeofPlay == 2100 || TypeofPlay == 20; }

struct Colours {
    int32_t home = 0, away = 0;
};

// Pixels of the home uniform colours (1-31) and of the away ones (65-95) in a frame.
Colours uniform_pixels(const hl::Frame& f) {
    Colours c;
    for (uint8_t p : f.pixels) {
        if (p >= 1 && p <= 31) ++c.home;
        if (p >= 65 && p <= 95) ++c.away;
    }
    return c;
}

// Whether a running player's frame faces the way he runs across the screen: seen in view 2 the
// point ahead of him lies to the right of his foot on the screen, in view 6 to the left. 0 when
// the view is neither or the points do not project.
int32_t facing_agrees(int32_t n) {
    static constexpr int32_t kStep[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    const int32_t facing = ViewPositions.player_facing[n] & 7;
    const int32_t view = (facing + CameraOctant) & 7;
    if (view != 2 && view != 6) return 0;
    const int32_t x = ViewPositions.player_x[n], y = ViewPositions.player_y[n];
    ViewPoint foot{-x * 65536, y * 65536, 0},
        ahead{-(x + 20 * kStep[facing][0]) * 65536, (y + 20 * kStep[facing][1]) * 65536, 0};
    ViewPoint foot_view, ahead_view;
    view_transform_point(&foot_view, &SceneMatrix, &foot);
    view_transform_point(&ahead_view, &SceneMatrix, &ahead);
    ScreenPos a, b;
    if (scene_project_point(&a, &foot_view, &SceneWindow) || scene_project_point(&b, &ahead_view, &SceneWindow))
        return 0;
    if (a.x == b.x) return 0;
    return (b.x > a.x) == (view == 2) ? 1 : -1;
}

struct EraMatch {
    int32_t era, home, away;
};

TEST_F(SpriteMatch, PlayersOfEveryEraAreDrawnInTheirColoursWithShadowsAndTheBall) {
    for (const EraMatch& e : {EraMatch{0, 2, 3}, EraMatch{1, 9, 10}, EraMatch{2, 22, 23}, EraMatch{3, 60, 61}}) {
        statdb_default_prefs(&statdb_prefs);
        statdb_prefs.w[PREF_CAMERA_MODE] = 2;  // from the side
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {e.home, e.away}));
        gmtest::MatchSettings m;
        m.sim = 0;
        m.controllers = 0;
        m.era = e.era;
        m.home_team = e.home;
        m.away_team = e.away;
        m.stadium = e.home;
        gmtest::MatchHarness harness(dir_.path(), root());
        ASSERT_TRUE(harness.open_display());
        harness.script_quit(1500);
        int32_t snap_frame = -1, play_number = 0, shots = 0, agree = 0, disagree = 0;
        int32_t last_snap = 0, frames = 0, shadows_drawn = 0, balls_drawn = 0;
        harness.set_observer([&] {
            if (hl::frame_count() == 0 || DrawListStart.end == 0) return;
            ++frames;
            if (Snap && !last_snap) {
                snap_frame = frames;
                ++play_number;
            }
            last_snap = Snap;
            for (int32_t n = 0; n < PLAYER_OBJECTS; ++n) {
                if (!(DrawList[DrawListStart.shadows + n].type & DL_SKIP)) ++shadows_drawn;
                const int32_t a = AnimNumber[n];
                if ((a == 24 || a == 25 || a == 33) && (FieldObjects[n].VelX || FieldObjects[n].VelY)) {
                    const int32_t v = facing_agrees(n);
                    agree += v > 0;
                    disagree += v < 0;
                }
            }
            const DrawListEntry& ball = DrawList[DrawListStart.sprites + BALL_OBJECT];
            if (DrawBall && !(ball.type & DL_SKIP) && ball.size) ++balls_drawn;
            // A frame just after the kick-off, and one in the middle of a play from scrimmage.
            const bool kickoff = shots == 0 && kick_play() && Snap && frames == snap_frame + 20;
            const bool scrimmage = shots == 1 && !kick_play() && Snap && !PlayIsOver && frames == snap_frame + 45;
            if (!kickoff && !scrimmage) return;
            const hl::Frame& f = hl::last_frame();
            const Colours c = uniform_pixels(f);
            EXPECT_GT(c.home, 400) << "era " << e.era << (kickoff ? " kick-off" : " scrimmage");
            EXPECT_GT(c.away, 400) << "era " << e.era << (kickoff ? " kick-off" : " scrimmage");
            char name[64];
            std::snprintf(name, sizeof name, "/sprite_match_era%d_%s.png", int(e.era), kickoff ? "kickoff" : "play");
            EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + name));
            ++shots;
        });
        const gmtest::MatchOutcome out = harness.run(m.encode());
        ASSERT_EQ(out.result, 1u) << "era " << e.era;
        EXPECT_EQ(shots, 2) << "era " << e.era << ": plays " << play_number;
        EXPECT_GT(shadows_drawn, frames * 10) << "era " << e.era;
        EXPECT_GT(balls_drawn, frames / 4) << "era " << e.era;
        EXPECT_GT(agree, 50) << "era " << e.era;
        EXPECT_EQ(disagree, 0) << "era " << e.era;
    }
}

}  // namespace
