/*
 * Books made-up but repeatable scores into a league's schedule, then runs the tally, the division
 * grouping, the sort and the draft order on the result. All these steps work on the global
 * league_slots, so they must run in that sequence, and the draft order overwrites the standings.
 * One test compares a 1997 league row by row with stored tables; the other checks for every era
 * only the rules the order must keep. Team files matter because equal records are broken by season
 * points.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "front/standings.h"
#include "leaguedb/teamfile.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

struct Row {
    int32_t team;
    int32_t wins, losses, ties;
};

// Copies the slots in their present order. The standings must be copied before pofflog_order_draft
// rearranges the same slots.
std::vector<Row> table() {
    std::vector<Row> out;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const LeagueSlot& slot = league_slots[s];
        out.push_back({slot.team, slot.wins, slot.losses, slot.ties});
    }
    return out;
}

// Comparing text makes a mismatch print whole rows in the same form as the expected lists.
std::string text(const std::vector<Row>& rows) {
    std::string out;
    char line[48];
    for (const Row& r : rows) {
        std::snprintf(line, sizeof line, "{%d, %d, %d, %d},", r.team, r.wins, r.losses, r.ties);
        out += line;
    }
    return out;
}

// Five weeks of a 1997 league with fixed results and fixed team files: the standings after
// them and the draft order they give.
TEST(StandingsGolden, FiveWeeksOf1997) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    gmtest::fresh_league(3);
    // A tie-break that finds everything equal draws a random number, so the stored tables hold
    // only for a fixed seed.
    random_seed(98);
    for (int32_t id = 47; id < 77; ++id) {
        auto team = std::make_unique<TeamRecord>();
        // Statistics not set below count as zero. Team 47, for example, gets 329 % 5 = 4
        // touchdowns, 4 extra points and 47 % 3 = 2 field goals.
        std::memset(team.get(), 0, sizeof *team);
        team->id = uint32_t(id);
        team->season.w[10] = (id * 7) % 5;  // rushing touchdowns
        team->season.w[57] = id % 3;        // short field goals
        team->season.w[68] = (id * 7) % 5;  // extra points
        ASSERT_EQ(statdb_write_team(team.get()), 1);
    }
    for (int32_t w = 0; w < 5; ++w) {
        for (int32_t g = 0; g < 15; ++g) {
            const ScheduleGame& game = gmtest::game_at(w, g);
            if (game.state != GAME_STATE_TO_PLAY) continue;
            // Scores stay between 0 and 27. Home 51 against away 47 in week 0 would give 200 % 28
            // = 4 to 337 % 28 = 1.
            gmtest::book(w, g, int16_t((game.home * 3 + game.away + 5 * w) % 28),
                         int16_t((game.away * 5 + game.home * 2 + 3 * w) % 28));
        }
    }
    league_format.w[FMT_WEEK] = 5;
    season_game_index = 0;
    season_tally_standings(5, 0);
    season_group_standings();
    season_sort_standings();
    const std::vector<Row> standings = table();
    // clang-format off
    const std::vector<Row> expected_standings = {
        // one division a line
        {51, 2, 3, 0}, {47, 2, 3, 0}, {48, 2, 3, 0}, {50, 1, 3, 1}, {49, 1, 4, 0},
        {54, 3, 2, 0}, {56, 3, 2, 0}, {53, 2, 3, 0}, {52, 2, 3, 0}, {55, 1, 3, 1},
        {60, 4, 0, 0}, {58, 4, 1, 0}, {57, 2, 2, 0}, {59, 1, 3, 0}, {61, 0, 4, 0},
        {62, 4, 0, 0}, {64, 3, 1, 0}, {66, 2, 3, 0}, {65, 1, 3, 0}, {63, 1, 3, 0},
        {67, 3, 1, 0}, {69, 3, 1, 0}, {68, 2, 1, 1}, {71, 2, 3, 0}, {70, 1, 3, 0},
        {76, 4, 1, 0}, {75, 4, 1, 0}, {74, 3, 2, 0}, {73, 2, 2, 1}, {72, 2, 3, 0},
    };
    EXPECT_EQ(text(standings), text(expected_standings));

    pofflog_order_draft();
    const std::vector<Row> draft = table();
    // Divisions no longer matter here: the percentage rises over the whole league, from 0 for team
    // 61 through 62 for team 68 at 2-1-1 to 100 for the last two.
    const std::vector<Row> expected_draft = {
        // first pick first
        {61, 0, 4, 0}, {49, 1, 4, 0}, {59, 1, 3, 0}, {65, 1, 3, 0}, {63, 1, 3, 0},
        {70, 1, 3, 0}, {55, 1, 3, 1}, {50, 1, 3, 1}, {51, 2, 3, 0}, {47, 2, 3, 0},
        {66, 2, 3, 0}, {53, 2, 3, 0}, {52, 2, 3, 0}, {71, 2, 3, 0}, {48, 2, 3, 0},
        {72, 2, 3, 0}, {73, 2, 2, 1}, {57, 2, 2, 0}, {74, 3, 2, 0}, {56, 3, 2, 0},
        {54, 3, 2, 0}, {68, 2, 1, 1}, {64, 3, 1, 0}, {67, 3, 1, 0}, {69, 3, 1, 0},
        {58, 4, 1, 0}, {76, 4, 1, 0}, {75, 4, 1, 0}, {60, 4, 0, 0}, {62, 4, 0, 0},
    };
    // clang-format on
    EXPECT_EQ(text(draft), text(expected_draft));
}

// Every era: the default league, its schedule from the builder, five weeks of fixed results; the
// divisions read best first and the draft order runs from the lowest percentage up, with the
// placeholders behind the real teams.
TEST(StandingsGolden, EveryEraBuildsBooksAndOrders) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        gmtest::fresh_league(era);
        random_seed(uint32_t(era + 1));
        sched_build_schedule(league_format.w[FMT_TEAMS_PER_DIVISION], league_format.w[FMT_DIVISIONS],
                             league_format.w[FMT_REGULAR_WEEKS], 0, 0);
        int32_t booked = 0;
        for (int32_t w = 0; w < 5; ++w) {
            for (int32_t g = 0; g < league_format.w[FMT_GAMES_PER_WEEK]; ++g) {
                const ScheduleGame& game = gmtest::game_at(w, g);
                if (game.state != GAME_STATE_TO_PLAY) continue;
                gmtest::book(w, g, int16_t((game.home * 3 + game.away + 5 * w) % 28),
                             int16_t((game.away * 5 + game.home * 2 + 3 * w) % 28));
                ++booked;
            }
        }
        // Guards against a nearly empty schedule passing the checks below. With 30 real teams a
        // full five weeks hold 75 games, and more than 65 must be booked, which leaves room for
        // idle teams.
        EXPECT_GT(booked, 5 * league_format.w[FMT_REAL_TEAMS] / 2 - 10) << era;
        league_format.w[FMT_WEEK] = 5;
        season_tally_standings(5, 0);
        int32_t games = 0;
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            games += league_slots[s].wins + league_slots[s].losses + league_slots[s].ties;
        }
        // A game adds one result to each of its two teams, so a lost or doubly counted game breaks
        // this sum.
        EXPECT_EQ(games, 2 * booked) << era;
        season_group_standings();
        season_sort_standings();
        const int32_t size = league_format.w[FMT_TEAMS_PER_DIVISION];
        auto pct = [](int32_t s) {
            return standings_percentage(league_slots[s].wins, league_slots[s].losses, league_slots[s].ties);
        };
        for (int32_t s = 0; s + 1 < league_live_slots(); ++s) {
            // Skips pairs that straddle two divisions, such as slots 4 and 5 with five teams each,
            // and pairs whose second slot is a placeholder.
            if ((s + 1) % size == 0 || !league_is_real_team(league_slots[s + 1].team)) continue;
            EXPECT_GE(pct(s), pct(s + 1)) << era << " slot " << s;
        }
        pofflog_order_draft();
        const int32_t n = league_format.w[FMT_REAL_TEAMS];
        for (int32_t s = 0; s + 1 < n; ++s) EXPECT_LE(pct(s), pct(s + 1)) << era << " pick " << s;
        for (int32_t s = n; s < league_live_slots(); ++s) EXPECT_GE(league_slots[s].team, 77) << era;
    }
}

}  // namespace
