// A drawn match whose stadiums cannot be read does not start; one whose stadium can shows it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

std::string& debug_text() {
    static std::string text;
    return text;
}

class SceneMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        datapath_reset();
        debug_text().clear();
        winmain_set_debug_sink([](const char* text) { debug_text() += text; });
        program_register_links();
        statdb_default_season(&statdb_season);
        statdb_default_prefs(&statdb_prefs);
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        // The human controller stays idle: the stand-in calls the downs and plays for him, and
        // his coin toss is settled at once.
        standin_set_source(standin_default_result);
    }
    void TearDown() override {
        standin_set_source(nullptr);
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

TEST_F(SceneMatch, NoStadiumThatLoadsFailsTheDrawnMatchStart) {
    // Damaged copies in the match folder stand in front of the data set's stadiums.
    for (int32_t n = 0; n < STADIUM_COUNT; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "game/teams/%02d.std", int(n));
        dir_.write(name, std::string("not a stadium"));
    }
    const uint32_t blocks = heap_stats().allocated_blocks;
    gmtest::MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    gmtest::MatchHarness harness(dir_.path(), root());
    const gmtest::MatchOutcome out = harness.run(m.encode());
    EXPECT_EQ(out.result, 0u);
    EXPECT_TRUE(out.events.empty());
    EXPECT_EQ(heap_stats().allocated_blocks, blocks);
    EXPECT_EQ(TextureBlock, nullptr);
    // Every stadium was tried once, from the chosen one on.
    for (const char* name : {"teams\\60.std", "teams\\76.std", "teams\\00.std", "teams\\59.std"})
        EXPECT_NE(debug_text().find(std::string("Stadium file ") + name + " is damaged"), std::string::npos) << name;
}

TEST_F(SceneMatch, ADrawnMatchShowsItsStadium) {
    gmtest::MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    gmtest::MatchHarness harness(dir_.path(), root());
    ASSERT_TRUE(harness.open_display());
    harness.script_quit(40);
    const gmtest::MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    const host::headless::Frame& f = host::headless::last_frame();
    ASSERT_EQ(f.width, 640);
    EXPECT_TRUE(host::headless::write_png(f, std::string(GM_BIN_DIR) + "/scene_match_60.png"));
    int32_t grass = 0, stands = 0;
    for (uint8_t c : f.pixels) {
        grass += c >= 193 && c <= 199 ? 1 : 0;
        stands += (c >= 32 && c < 64) || (c >= 176 && c < 192) || c >= 240 ? 1 : 0;
    }
    EXPECT_GT(grass, 640 * 480 / 4);
    EXPECT_GT(stands, 640 * 480 / 20);
    // The HUD's colours (96-127) are those of its own pictures, so the scoreboard shows in them.
    datapath_push_root((root() + "game/").c_str());
    Picture board{};
    ASSERT_EQ(pcx_load("art\\scrbrd.pcx", &board), 1);
    for (int32_t i = 96; i < 128; ++i) {
        const uint8_t* rgb = board.palette + 3 * i;
        EXPECT_EQ(f.lut[i] & 0xFFFFFFu, uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]) << "entry " << i;
    }
    pcx_free(&board);
}

}  // namespace
