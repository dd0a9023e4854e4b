// Golden matches: a few whole simulated matches, teams of different eras with fixed seeds, played
// by the computer's own play calling from the coin toss to the final whistle. Each match's final
// score, its score events and both teams' statistics words are kept as text in
// tests/game/golden/<name>.txt; any change that alters a simulated match shows up there as a
// readable diff.
//
// To write the expected files anew after an intended change, run the test with
// GM_UPDATE_GOLDEN=1 set, e.g.
//   GM_UPDATE_GOLDEN=1 build-tests/bin/test_game --gtest_filter='GoldenMatch.*'
// and look at the diff of tests/game/golden/ before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"
#include "tests/game/computer_match_fixture.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

constexpr uint32_t FRAME_CAP = 150000;  // pumps; a match that has not ended by then fails
constexpr int32_t QUARTER_MINUTES = 5;

const char* const EVENT_NAMES[] = {"safety",    "try kick",      "two-point try", "field goal",
                                   "touchdown", "end of period", "start of game", "minute"};

std::string golden_path(const std::string& name) {
    return std::string(GM_SOURCE_DIR) + "/tests/game/golden/" + name + ".txt";
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that differ, as "line N: expected ... / now ...", the first twenty of them.
std::string line_diff(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> e = lines_of(expected), a = lines_of(actual);
    std::ostringstream s;
    int32_t shown = 0;
    for (size_t i = 0; i < std::max(e.size(), a.size()) && shown < 20; ++i) {
        const std::string was = i < e.size() ? e[i] : "(none)";
        const std::string now = i < a.size() ? a[i] : "(none)";
        if (was == now) continue;
        s << "line " << i + 1 << ": expected \"" << was << "\" / now \"" << now << "\"\n";
        ++shown;
    }
    return s.str();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The match as text: one line per score event and per statistics word, so that a diff names
// exactly what moved.
std::string describe(const MatchSettings& m, uint32_t seed, const MatchOutcome& out) {
    std::ostringstream s;
    s << "# era " << m.era << ", home team " << m.home_team << ", away team " << m.away_team << ", game type "
      << m.game_type << ", seed " << seed << ", " << QUARTER_MINUTES << "-minute quarters\n";
    s << "final " << out.home_score << "-" << out.away_score << "\n";
    s << "ticks " << FrameCount << "\n";
    for (const auto& e : out.events) {
        const bool named = e.code >= 0 && e.code < int32_t(std::size(EVENT_NAMES));
        s << "event q" << e.event.quarter << " " << e.event.minutes << ":" << (e.event.seconds < 10 ? "0" : "")
          << e.event.seconds << " " << e.event.home_score << "-" << e.event.away_score << " "
          << (named ? EVENT_NAMES[e.code] : "code " + std::to_string(e.code)) << "\n";
    }
    const char* const sides[] = {"home", "away"};
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t w = 0; w < TEAM_STAT_WORDS; ++w)
            s << sides[t] << " word " << w << " " << Teams[t].this_game.w[w] << "\n";
    }
    return s.str();
}

class GoldenMatch : public gmtest::ComputerMatchFixture {};

TEST_F(GoldenMatch, SimulatedMatchesPlayAsRecorded) {
    const struct {
        const char* name;
        int32_t era, home, away, game_type;
        uint32_t seed;
    } matches[] = {
        {"era0_exhibition_0v1_seed31", 0, 0, 1, 0, 31},
        {"era2_season_21v22_seed808", 2, 21, 22, 1, 808},
        {"era3_playoff_76v52_seed4242", 3, 76, 52, 2, 4242},
    };
    const bool update = std::getenv("GM_UPDATE_GOLDEN") != nullptr;
    for (const auto& g : matches) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(gmtest::prepare_league(root(), QUARTER_MINUTES, {g.home, g.away}));
        MatchSettings m;
        m.era = g.era;
        m.home_team = g.home;
        m.away_team = g.away;
        m.game_type = g.game_type;
        MatchOutcome out;
        {
            MatchHarness harness(dir_.path(), root());
            harness.set_seed_clock(g.seed);
            harness.script_quit(FRAME_CAP);
            out = harness.run(m.encode());
        }
        ASSERT_EQ(out.result, 1u);
        EXPECT_LT(FrameCount, int32_t(FRAME_CAP) - 1) << "the match ended by its clock, not by the frame cap";
        const std::string actual = describe(m, g.seed, out);
        const std::string path = golden_path(g.name);
        if (update) {
            std::ofstream(path, std::ios::binary) << actual;
            continue;
        }
        const std::string expected = read_file(path);
        ASSERT_FALSE(expected.empty()) << "no golden file " << path << "; run with GM_UPDATE_GOLDEN=1 to write it";
        EXPECT_TRUE(actual == expected) << "the match no longer plays as recorded in " << path << "\n"
                                        << line_diff(expected, actual);
    }
}

}  // namespace
