// The standings report on fixture leagues of the first and the last era, against golden copies
// of "record.txt" in tests/front/golden/ (written again with GM_UPDATE_GOLDEN=1 set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "front/pofflog.h"
#include "front/schedule_builder.h"
#include "leaguedb/teamfile.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The era's default league with its built schedule and team files; the first three weeks booked
// with fixed scores, one of their games a played 0-0, the rest of the season still to play.
void fixture_league(int32_t era) {
    gmtest::fresh_league(era);
    random_seed(uint32_t(era + 7));
    sched_build_schedule(league_format.w[FMT_TEAMS_PER_DIVISION], league_format.w[FMT_DIVISIONS],
                         league_format.w[FMT_REGULAR_WEEKS], 0, 0);
    auto team = std::make_unique<TeamRecord>();
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        if (!league_is_real_team(league_slots[s].team)) continue;
        std::memset(team.get(), 0, sizeof *team);
        team->id = uint32_t(league_slots[s].team);
        team->season.w[10] = league_slots[s].team % 4;
        ASSERT_EQ(statdb_write_team(team.get()), 1);
    }
    bool tie_booked = false;
    for (int32_t w = 0; w < 3; ++w)
        for (int32_t g = 0; g < league_format.w[FMT_GAMES_PER_WEEK]; ++g) {
            const ScheduleGame& game = gmtest::game_at(w, g);
            if (game.state != GAME_STATE_TO_PLAY) continue;
            const TeamCatalogEntry* home = league_catalog_entry(game.home);
            const TeamCatalogEntry* away = league_catalog_entry(game.away);
            const bool same_division = home && away && league_is_real_team(game.home) &&
                                       league_is_real_team(game.away) && home->conference == away->conference &&
                                       home->division == away->division;
            if (!tie_booked && same_division) {
                gmtest::book(w, g, 0, 0);
                tie_booked = true;
                continue;
            }
            gmtest::book(w, g, int16_t((game.home * 3 + game.away + 5 * w) % 28),
                         int16_t((game.away * 5 + game.home * 2 + 3 * w) % 29));
        }
    league_format.w[FMT_WEEK] = 3;
    season_game_index = 0;
}

class RecordReport : public ::testing::TestWithParam<int32_t> {};

TEST_P(RecordReport, MatchesItsGoldenCopyAndLeavesTheSlotsInStandingsOrder) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    const int32_t era = GetParam();
    fixture_league(era);
    pofflog_write_record_report();
    const std::string text = read_text("record.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\0'), std::string::npos);

    const std::string path =
        std::string(GM_SOURCE_DIR "/tests/front/golden/record_") + (era == 0 ? "1932" : "1997") + ".txt";
    if (std::getenv("GM_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::string expected = read_text(path);
    ASSERT_FALSE(expected.empty()) << "no golden file " << path << "; run with GM_UPDATE_GOLDEN=1 to write it";
    EXPECT_EQ(text, expected);

    // Both results of a tied score, two-digit percentages, and the seed lists only after 1932.
    EXPECT_NE(text.find("\t\t T\r\n"), std::string::npos);
    EXPECT_NE(text.find("\t\t N\r\n"), std::string::npos);
    EXPECT_EQ(text.find("percenage = .0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("\t KOR \r\n") != std::string::npos, era > 0);

    // The slots are left as the standings order them.
    const std::vector<int32_t> left = gmtest::slot_teams();
    season_group_standings();
    season_sort_standings();
    EXPECT_EQ(left, gmtest::slot_teams());
}

INSTANTIATE_TEST_SUITE_P(Eras, RecordReport, ::testing::Values(0, 3),
                         [](const auto& p) { return "Era" + std::to_string(p.param); });

// One win in thirteen games is seven per cent: it reads ".07", not ".7".
TEST(RecordReportPercentages, PrintTwoDigits) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    fixture_league(3);
    const int32_t loser = league_slots[0].team;
    for (int32_t w = 0; w < 14; ++w)
        for (int32_t g = 0; g < league_format.w[FMT_GAMES_PER_WEEK]; ++g) {
            ScheduleGame& game = gmtest::game_at(w, g);
            if (game.state == GAME_STATE_NONE) continue;
            const bool home_loser = game.home == loser, away_loser = game.away == loser;
            if (!home_loser && !away_loser) {
                gmtest::book(w, g, 21, 3);
                continue;
            }
            const bool loser_wins = w == 0;
            gmtest::book(w, g, int16_t(home_loser == loser_wins ? 10 : 0), int16_t(home_loser == loser_wins ? 0 : 10));
        }
    league_format.w[FMT_WEEK] = 14;
    pofflog_write_record_report();
    const std::string text = read_text("record.txt");
    // One win in thirteen or fourteen games (the schedule may give a bye).
    const size_t at = text.find("\t " + std::to_string(loser) + ". ");
    ASSERT_NE(at, std::string::npos);
    const size_t pct = text.find("Winning percenage = ", at);
    ASSERT_NE(pct, std::string::npos);
    EXPECT_EQ(text.substr(pct + 20, 5), ".07\r\n");
    EXPECT_EQ(text.find("= .7"), std::string::npos);
}

}  // namespace
