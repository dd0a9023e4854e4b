// Whole matches through the harness that stands in for the front end's game screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

std::string& debug_text() {
    static std::string text;
    return text;
}

int g_fatal_stops = 0;

class Match : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        menu_in_match = 0;
        datapath_reset();
        debug_text().clear();
        winmain_set_debug_sink([](const char* text) { debug_text() += text; });
        program_register_links();
        statdb_default_season(&statdb_season);
        statdb_default_prefs(&statdb_prefs);
        ASSERT_TRUE(gmtest::prepare_league(root(), 1, {60, 61}));
        blocks_before_ = heap_stats().allocated_blocks;
    }
    void TearDown() override {
        standin_set_source(nullptr);
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }

    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }
    TeamRecord read_team(int32_t id) const {
        TeamRecord team;
        std::memset(&team, 0, sizeof team);
        std::ifstream in(dir_.path() / (std::to_string(id) + ".tdf"), std::ios::binary);
        in.read(reinterpret_cast<char*>(&team), sizeof team);
        return team;
    }
    std::vector<char> read_file(const char* name) const {
        std::ifstream in(dir_.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<int32_t> codes(const MatchOutcome& out) {
        std::vector<int32_t> c;
        for (const auto& e : out.events) c.push_back(e.code);
        return c;
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
    uint32_t blocks_before_ = 0;
};

TEST_F(Match, SimulatedSeasonMatchQuitByCtrlQ) {
    const TeamRecord home_before = read_team(60);
    // The match writes the preferences back: their file is made an hour old first.
    const auto prefs = dir_.path() / "prefs.dat";
    const auto old_time = std::filesystem::last_write_time(prefs) - std::chrono::hours(1);
    std::filesystem::last_write_time(prefs, old_time);
    MatchSettings m;
    m.game_type = 1;
    MatchHarness harness(dir_.path(), root());
    harness.script_quit(300);
    const MatchOutcome out = harness.run(m.encode());

    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(out.counted, 1u);  // a simulated match counts
    EXPECT_EQ(out.home_score, 0);
    EXPECT_EQ(out.away_score, 0);
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(out.events[0].code, SCORE_START_OF_GAME);
    EXPECT_EQ(out.events[0].event.quarter, 1);
    EXPECT_EQ(out.events[0].event.minutes, 1);
    EXPECT_EQ(out.events[0].event.seconds, 0);
    EXPECT_EQ(FrameCount, 299);  // the frame of the Ctrl+Q runs no tick

    // Both team files are written back with the game in their statistics, and the preferences.
    const TeamRecord home_after = read_team(60);
    const TeamRecord away_after = read_team(61);
    EXPECT_EQ(home_after.last_game.w[77], 1);
    EXPECT_EQ(away_after.last_game.w[77], 1);
    EXPECT_EQ(home_after.season.w[77], home_before.season.w[77] + 1);
    EXPECT_EQ(read_file("prefs.dat").size(), size_t(PREFS_FILE_BYTES));
    EXPECT_GT(std::filesystem::last_write_time(prefs), old_time);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before_);
}

TEST_F(Match, SimulatedMatchRunsToItsEndAndReportsInOrder) {
    MatchSettings m;
    m.home_team = 12;
    m.away_team = 40;
    m.era = 1;
    MatchHarness harness(dir_.path(), root());
    const MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(out.counted, 1u);
    EXPECT_EQ(Quarter, 4);
    EXPECT_EQ(EndOfPeriod, 3);
    // Start of game, then the ends of quarters 1-3: a tied exhibition of this era ends after the
    // fourth without overtime.
    const std::vector<int32_t> c = codes(out);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], SCORE_START_OF_GAME);
    std::vector<int32_t> quarter_ends;
    for (const auto& e : out.events) {
        if (e.code == SCORE_END_OF_QUARTER) quarter_ends.push_back(e.event.quarter);
    }
    EXPECT_EQ(quarter_ends, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before_);
    // An exhibition writes no team file.
    EXPECT_EQ(read_team(12).id, 0u);
}

// The match runs on the data set's match folder: a simulated match finds there the four fonts
// that its start loads, and gives them back with everything else at its end.
TEST_F(Match, SimulatedMatchLoadsItsFontsFromTheMatchFolder) {
    struct Loaded {
        int32_t height = -1;
        int32_t width = -1;
    } loaded[GAMEFONT_SLOTS];
    int32_t looked = 0;
    MatchHarness harness(dir_.path(), root());
    harness.on_score_event([&](const gmtest::RecordedScore& score) {
        if (score.code != SCORE_START_OF_GAME) return;
        ++looked;
        for (int32_t k = 0; k < GAMEFONT_SLOTS; ++k) {
            const FontSlot* f = gamefont_slots[k];
            loaded[k] = f ? Loaded{f->height, f->width} : Loaded{0, 0};
        }
    });
    const MatchOutcome out = harness.run(MatchSettings{}.encode());
    ASSERT_EQ(out.result, 1u);
    ASSERT_EQ(looked, 1);
    // Slots 0-3: "font12", "font16", "font16b", "font18"; slot 4 stays empty in simulation.
    const int32_t heights[GAMEFONT_SLOTS] = {12, 16, 16, 18, 0};
    for (int32_t k = 0; k < GAMEFONT_SLOTS; ++k) EXPECT_EQ(loaded[k].height, heights[k]) << k;
    EXPECT_GT(loaded[2].width, loaded[1].width);  // the bold face is the wider one
    for (FontSlot* slot : gamefont_slots) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(heap_stats().allocated_blocks, 0u);
}

TEST_F(Match, SameSettingsAndSeedGiveTheSameMatch) {
    statdb_prefs.w[PREF_QUARTER_MINUTES] = 3;
    statdb_prefs.w[PREF_WIND] = 2;
    ASSERT_EQ(statdb_write_prefs(&statdb_prefs, statdb_saved_users), 1);
    MatchSettings m;
    int32_t wind[2][2];
    std::vector<int32_t> events[2];
    for (int run = 0; run < 2; ++run) {
        MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(777);
        const MatchOutcome out = harness.run(m.encode());
        wind[run][0] = WindDir;
        wind[run][1] = WindSpeed;
        events[run] = codes(out);
    }
    EXPECT_EQ(wind[0][0], wind[1][0]);
    EXPECT_EQ(wind[0][1], wind[1][1]);
    EXPECT_GE(wind[0][1], 15);  // a strong wind by the preference
    EXPECT_EQ(events[0], events[1]);
    // Four quarters and, tied, one overtime period.
    EXPECT_EQ(std::count(events[0].begin(), events[0].end(), int32_t(SCORE_END_OF_QUARTER)), 4);
    EXPECT_GE(std::count(events[0].begin(), events[0].end(), int32_t(SCORE_MINUTE)), 15);
}

TEST_F(Match, QuarterLengthOfZeroPlaysOneMinuteQuarters) {
    statdb_prefs.w[PREF_QUARTER_MINUTES] = 0;
    ASSERT_EQ(statdb_write_prefs(&statdb_prefs, statdb_saved_users), 1);
    MatchHarness harness(dir_.path(), root());
    const MatchOutcome out = harness.run(MatchSettings{}.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(QuarterMinutes, 1);
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(out.events[0].event.minutes, 1);
    EXPECT_EQ(out.events[0].event.seconds, 0);
}

TEST_F(Match, HumanSeasonMatchQuitInTheThirdQuarterDoesNotCount) {
    const TeamRecord home_before = read_team(60);
    MatchSettings m;
    m.sim = 0;
    m.game_type = 1;
    m.controllers = 2;
    match_state_reset_latches();  // the first frame of the run
    // The humans stay idle: the stand-in calls the downs and plays for them.
    standin_set_source(standin_default_result);
    MatchHarness harness(dir_.path(), root());
    // 16 ms a frame: a one-minute quarter is 3750 frames of running clock, and the second one
    // runs two minutes from its two-minute warning.
    harness.script_quit(12500);
    const MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(Quarter, 3);
    EXPECT_EQ(out.counted, 0u);
    // The team files are written, but a game that will be played again adds no statistics.
    const TeamRecord home_after = read_team(60);
    EXPECT_EQ(home_after.season.w[77], home_before.season.w[77]);
    EXPECT_EQ(home_after.last_game.w[77], 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before_);
}

TEST_F(Match, WindowQuitEndsTheMatchUncounted) {
    MatchSettings m;
    m.game_type = 2;
    MatchHarness harness(dir_.path(), root());
    harness.script_close(500);
    const MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(out.counted, 0u);  // simulated, but not finished
    EXPECT_EQ(read_team(60).last_game.w[77], 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before_);
}

TEST_F(Match, StartThatRunsOutOfMemoryIsUndone) {
    winmain_set_fatal_handler([] { ++g_fatal_stops; });
    // Leave too little room for the buffers of a displayed match: no free block of 3 MB.
    constexpr uint32_t keep = 2560u * 1024u;
    std::vector<void*> hogs;
    while (heap_stats().largest_free > keep + 4096) {
        hogs.push_back(heap_alloc(heap_stats().largest_free - keep, "test", __LINE__));
        ASSERT_NE(hogs.back(), nullptr);
    }
    const uint32_t blocks = heap_stats().allocated_blocks;
    MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    MatchHarness harness(dir_.path(), root());
    const MatchOutcome out = harness.run(m.encode());
    EXPECT_EQ(out.result, 0u);
    EXPECT_TRUE(out.events.empty());
    EXPECT_GT(g_fatal_stops, 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks);  // teams, plays and buffers released
    for (void* hog : hogs) heap_free(hog, "test", __LINE__);
    winmain_set_fatal_handler(nullptr);
}

TEST_F(Match, DisplayedMatchCapturesTheScreenAndSwitchesModes) {
    MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    MatchHarness harness(dir_.path(), root());
    ASSERT_TRUE(harness.open_display());
    harness.script_key(5, VK_F12, true);
    harness.script_key(6, VK_F12, false);
    harness.script_key(8, VK_F12, true);
    harness.script_key(10, VK_F4, true);
    harness.script_key(11, VK_F4, false);
    harness.script_key(12, VK_F12, true);
    harness.script_quit(40);
    const MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    // Three captures in the match's folder, numbered in order; the last at the low resolution.
    const auto game = dir_.path() / "game";
    const struct {
        const char* name;
        int32_t width;
    } captures[] = {{"CAP00000.PCX", 640}, {"CAP00001.PCX", 640}, {"CAP00002.PCX", 320}};
    for (const auto& c : captures) {
        std::ifstream in(game / c.name, std::ios::binary);
        ASSERT_TRUE(in.good()) << c.name;
        std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_GT(bytes.size(), 128u + 769u) << c.name;
        EXPECT_EQ(bytes[8] | bytes[9] << 8, c.width - 1) << c.name;  // Xmax
    }
    EXPECT_FALSE(std::filesystem::exists(game / "CAP00003.PCX"));
    // The match ends back at 640 x 480.
    EXPECT_EQ(ScreenWidth, 640);
    EXPECT_EQ(display_state.width, 640);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before_ + 1);  // the harness's work buffer
}

// The program's start-up registers the match state's link to the league database: a season
// game then reads its teams from their team files.
TEST_F(Match, ProgramStartUpLinksTheMatchStateToTheLeague) {
    playerdb_set_match_link(nullptr);
    program_register_links();
    TeamRecord* team = nullptr;
    ASSERT_EQ(statdb_alloc_read_team(&team, 60), 1);
    team->slot[0].age = 99;  // only the team file knows
    ASSERT_EQ(statdb_write_team(team), 1);
    statdb_free_team(&team);
    GameType = 1;
    Era = 3;
    debug_text().clear();
    datapath_push_root(root().c_str());
    playerdb_load_teams(60, 61);
    EXPECT_EQ(Teams[0].players[0].age, 99);
    EXPECT_EQ(debug_text().find("no match state linked"), std::string::npos);
    playerdb_free_playbook(&Teams[0], 0);
    playerdb_free_playbook(&Teams[1], 1);
    GameType = 0;
}

}  // namespace
