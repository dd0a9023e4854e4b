// Drawn matches in snow, sleet and storm at both screen sizes, and in a domed stadium: frames at
// the start, after 30 and after 90 seconds are written as pictures and looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Game/engine.h"
#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "platform/host/host.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

constexpr uint32_t kFrameMs = 100;
constexpr int32_t kShots[3] = {0, 30, 90};

struct Shot {
    host::headless::Frame frame;
    int32_t snow_cover = 0;
    int32_t storm_level = 0;
};

class WeatherMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        gmtest::start_like_the_program();
        // The human controller stays idle: the stand-in calls the downs and plays for him, and
        // his coin toss is settled at once.
        standin_set_source(standin_default_result);
    }
    void TearDown() override {
        standin_set_source(nullptr);
        host::headless::set_frame_ms(16);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    // Plays a drawn match in the given weather and keeps the frames shown at 0, 30 and 90 s.
    std::map<int32_t, Shot> play(int32_t code, bool low, int32_t stadium, uint32_t seed = 12345) {
        statdb_prefs.w[PREF_TEMPERATURE] = uint32_t(code);
        statdb_prefs.w[PREF_MOISTURE] = 1;
        EXPECT_TRUE(gmtest::prepare_league(root(), 15, {60, 61}));
        gmtest::MatchSettings m;
        m.sim = 0;
        m.controllers = 1;
        m.stadium = stadium;
        gmtest::MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(seed);
        EXPECT_TRUE(harness.open_display());
        host::headless::set_frame_ms(kFrameMs);
        if (low) {
            harness.script_key(2, VK_F4, true);
            harness.script_key(3, VK_F4, false);
        }
        std::map<int32_t, Shot> shots;
        const uint32_t width = low ? 320 : 640;
        uint32_t start = 0;
        int32_t frames = 0;
        uint32_t seen = host::headless::frame_count();
        harness.set_observer([&] {
            if (host::headless::frame_count() == seen) return;
            seen = host::headless::frame_count();
            const host::headless::Frame& f = host::headless::last_frame();
            if (uint32_t(f.width) != width || ScreenWidth != int32_t(width)) return;
            const uint32_t now = host::ticks_ms();
            if (!start) start = now;
            // The first frame of the match is shown before the weather starts.
            if (++frames < 2) return;
            for (int32_t t : kShots) {
                if (shots.count(t) || now - start < uint32_t(t) * 1000) continue;
                shots[t] = {f, SnowCover, StormLevel};
            }
        });
        harness.script_quit(95000 / kFrameMs);
        const gmtest::MatchOutcome out = harness.run(m.encode());
        EXPECT_EQ(out.result, 1u);
        for (auto& [t, s] : shots) {
            char name[96];
            std::snprintf(name, sizeof name, "/weather_%02d_%d_%s_%02ds.png", int(code), int(stadium),
                          low ? "320" : "640", int(t));
            EXPECT_TRUE(host::headless::write_png(s.frame, std::string(GM_BIN_DIR) + name));
        }
        EXPECT_EQ(shots.size(), 3u);
        return shots;
    }

    static int32_t count(const host::headless::Frame& f, int32_t first, int32_t last) {
        int32_t n = 0;
        for (uint8_t c : f.pixels) n += c >= first && c <= last ? 1 : 0;
        return n;
    }
    static int32_t brightness(const host::headless::Frame& f, int32_t entry) {
        const uint32_t c = f.lut[entry];
        return int32_t((c >> 16) & 255) + int32_t((c >> 8) & 255) + int32_t(c & 255);
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

TEST_F(WeatherMatch, SnowFallsAndSettles) {
    for (bool low : {false, true}) {
        // A seed under which the snow turns heavy within the first half minute.
        std::map<int32_t, Shot> s = play(20, low, 60, 4242);
        ASSERT_EQ(s.size(), 3u);
        const int32_t pixels = low ? 320 * 240 : 640 * 480;
        EXPECT_GT(count(s[30].frame, 223, 223), pixels / 2000) << low;  // flake cores
        EXPECT_LE(s[0].snow_cover, s[90].snow_cover);
        EXPECT_LE(brightness(s[0].frame, 196), brightness(s[90].frame, 196)) << low;
    }
}

TEST_F(WeatherMatch, SleetDrawsRainStreaks) {
    for (bool low : {false, true}) {
        std::map<int32_t, Shot> s = play(35, low, 60);
        ASSERT_EQ(s.size(), 3u);
        for (int32_t t : kShots) EXPECT_GT(count(s[t].frame, 0xC8, 0xDB), 50) << low << " " << t;
    }
}

TEST_F(WeatherMatch, TheStormDarkens) {
    for (bool low : {false, true}) {
        std::map<int32_t, Shot> s = play(40, low, 60);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_LE(s[0].storm_level, 37);
        EXPECT_LT(s[0].storm_level, s[30].storm_level);
        EXPECT_LT(s[30].storm_level, s[90].storm_level);
        // The sky darkens step by step, lit up by the flashes between; the grass is darker than on
        // a clear day.
        EXPECT_GT(brightness(s[0].frame, 230), brightness(s[90].frame, 230)) << low;
        EXPECT_LT(brightness(s[0].frame, 196), 3 * 150) << low;
    }
}

TEST_F(WeatherMatch, ADomedStadiumHasNoWeather) {
    std::map<int32_t, Shot> s = play(20, false, 39);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(count(s[90].frame, 223, 223), count(s[0].frame, 223, 223));
    EXPECT_EQ(brightness(s[0].frame, 196), brightness(s[90].frame, 196));
    EXPECT_EQ(SnowCover, 0);
}

}  // namespace
