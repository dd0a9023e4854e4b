/*
 * Checks the standings code step by step on small schedules written by hand: percentages, the
 * tally, sorting, the tie-break, the draft order, regrouping and the name orderings. A typical
 * test builds a fresh league, empties its regular weeks, puts in a few games or team files, sets
 * the current week and tallies before it sorts or breaks ties. The league, its schedule and the
 * era settings are globals shared by the tests, so each case has to rebuild what it relies on.
 * Team files go to a temporary directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "front/standings.h"
#include "leaguedb/teamfile.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

using gmtest::book;
using gmtest::fresh_league;
using gmtest::game_at;
using gmtest::slot_of;
using gmtest::slot_teams;

// A team file whose season holds the given touchdowns (rushing), field goals (from 20-29
// yards), safeties and extra points.
void write_team_file(int32_t id, int32_t touchdowns, int32_t field_goals = 0, int32_t safeties = 0,
                     int32_t extra_points = 0) {
    // The record is zeroed, so whatever is not passed in counts as nothing. A failed write ends
    // only this helper, not the test that called it.
    auto team = std::make_unique<TeamRecord>();
    std::memset(team.get(), 0, sizeof *team);
    team->id = uint32_t(id);
    team->season.w[10] = touchdowns;
    team->season.w[59] = field_goals;
    team->season.w[71] = safeties;
    team->season.w[68] = extra_points;
    ASSERT_EQ(statdb_write_team(team.get()), 1);
}

// Empties both the teams and the state of every place, so that only games a test puts in
// afterwards can count. Rows after the regular weeks are left alone.
void clear_regular_weeks() {
    for (int32_t w = 0; w < league_format.w[FMT_REGULAR_WEEKS]; ++w) {
        for (int32_t g = 0; g < SCHEDULE_ROW; ++g)
            game_at(w, g) = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
    }
}

// Puts a played game into week w, place g.
void played(int32_t w, int32_t g, int32_t home, int32_t away, int16_t home_score, int16_t away_score) {
    // Only the schedule changes here; the teams' records follow at the next
    // season_tally_standings.
    game_at(w, g) = ScheduleGame{uint16_t(home), uint16_t(away), home_score, away_score, GAME_STATE_PLAYED};
}

class Standings : public ::testing::Test {
protected:
    // Ties that nothing else decides fall to the random numbers, so a fixed seed keeps the runs
    // alike.
    void SetUp() override { random_seed(1234); }
    void TearDown() override { menu_era = 0; }
    // dir must be declared before cwd, which is built from its path and is destroyed first.
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd{dir.path()};
};

TEST(StandingsPercentage, FollowsTheEraRule) {
    struct Case {
        int16_t era;
        int32_t w, l, t;
        int16_t pct;
    };
    // Eras 0 to 2 leave ties out: 3-0-5 is 3 of 3, so 100, and four ties alone give 0. Era 3
    // counts a tie as half a win in all games: 5.5 of 8 is 68.75, cut to 68. No games at all give
    // 0 under either rule.
    const Case cases[] = {
        {0, 3, 0, 5, 100}, {1, 3, 0, 5, 100}, {2, 3, 0, 5, 100}, {0, 0, 0, 4, 0}, {2, 0, 0, 4, 0},
        {3, 0, 0, 4, 50},  {3, 3, 0, 5, 68},  {3, 0, 0, 0, 0},   {1, 0, 0, 0, 0}, {2, 2, 1, 0, 66},
        {3, 2, 1, 0, 66},  {1, 1, 3, 9, 25},  {3, 1, 3, 9, 42},
    };
    for (const Case& c : cases) {
        league_era = c.era;
        EXPECT_EQ(standings_percentage(c.w, c.l, c.t), c.pct) << c.era << " " << c.w << "-" << c.l << "-" << c.t;
    }
    // league_era is global and this test has no fixture to put it back.
    league_era = 3;
}

TEST_F(Standings, TallyCountsOnlyPlayedGamesUpToTheCurrentGame) {
    fresh_league(3);
    clear_regular_weeks();
    game_at(0, 0) = ScheduleGame{51, 47, 0, 0, GAME_STATE_TO_PLAY};
    played(0, 1, 50, 48, 7, 3);

    // Not started: the first game still to be played counts nothing, not even the played one.
    season_tally_standings(0, 0);
    for (int32_t s = 0; s < 30; ++s) {
        EXPECT_EQ(league_slots[s].wins + league_slots[s].losses + league_slots[s].ties, 0);
    }

    played(0, 0, 51, 47, 0, 0);                                       // a tie at 0-0
    game_at(0, 2) = ScheduleGame{52, 53, 30, 0, GAME_STATE_TO_PLAY};  // never counted
    game_at(0, 3) = ScheduleGame{54, 55, 30, 0, GAME_STATE_NONE};     // never counted
    played(0, 4, 56, 57, 3, 10);
    played(1, 0, 50, 49, 14, 7);
    played(1, 1, 48, 47, 21, 24);
    played(1, 2, 56, 58, 1, 0);
    // The current week is row 1 from here on: row 0 lies wholly in the past, and season_game_index
    // tells how far row 1 has got.
    league_format.w[FMT_WEEK] = 1;
    struct Case {
        int16_t game_index, weeks, include_next;
        int32_t team;
        int32_t w, l, t;
    };
    // Row 0 counts in full, and of row 1 the places below game_index. Team 47 wins at place 1, so
    // index 1 still leaves it 0-0-1 and index 2 makes it 1-0-1. With include_next set the whole of
    // row 1 counts, which gives team 56 its win at place 2 even at index 0.
    const Case cases[] = {
        {0, 1, 0, 51, 0, 0, 1}, {0, 1, 0, 47, 0, 0, 1}, {0, 1, 0, 52, 0, 0, 0}, {0, 1, 0, 55, 0, 0, 0},
        {0, 1, 0, 57, 1, 0, 0}, {0, 1, 0, 56, 0, 1, 0}, {0, 1, 0, 50, 1, 0, 0}, {1, 1, 0, 50, 2, 0, 0},
        {1, 1, 0, 47, 0, 0, 1}, {2, 1, 0, 47, 1, 0, 1}, {2, 1, 0, 56, 0, 1, 0}, {0, 1, 1, 56, 1, 1, 0},
        {0, 1, 1, 48, 0, 2, 0}, {3, 1, 0, 56, 1, 1, 0},
    };
    for (const Case& c : cases) {
        season_game_index = c.game_index;
        // Each tally must start from zero. Team 50 is expected at one win and then at two,
        // although the same games are tallied again for every case.
        season_tally_standings(c.weeks, c.include_next);
        const LeagueSlot& s = league_slots[slot_of(c.team)];
        EXPECT_EQ(s.wins, c.w) << c.team << " index " << c.game_index << " next " << c.include_next;
        EXPECT_EQ(s.losses, c.l) << c.team << " index " << c.game_index;
        EXPECT_EQ(s.ties, c.t) << c.team << " index " << c.game_index;
    }

    // After a 1997 post-season the week stands past the last row: the tally stops at row 21.
    played(21, 0, 50, 49, 3, 0);
    league_format.w[FMT_WEEK] = 22;
    season_game_index = 0;
    season_tally_standings(22, 1);
    // Team 50 won in rows 0, 1 and 21, so its third win shows that the last row is still included.
    EXPECT_EQ(league_slots[slot_of(50)].wins, 3);
}

TEST_F(Standings, EqualPercentagesStayUntilWeek3AndPlaceholdersGoLast) {
    fresh_league(3);
    clear_regular_weeks();
    // Two touchdowns are the only difference between the teams, since no games are played. Only a
    // points tie-break can therefore move this team up from the fourth slot.
    write_team_file(league_slots[3].team, 2);
    for (int16_t week : {0, 1, 2, 3}) {
        fresh_league(3);
        clear_regular_weeks();
        const std::vector<int32_t> before = slot_teams();
        league_format.w[FMT_WEEK] = week;
        season_tally_standings(week, 0);
        season_sort_standings();
        // With every percentage at 0 the sort must leave the slots alone before week 3. From then
        // on the tie-break applies, and teams equal in everything may land in any order, so beyond
        // the leader only the division is checked. Slot 17, for instance, is in block 17 / 5 = 3,
        // conference 1 and division 0.
        if (week < 3) {
            EXPECT_EQ(slot_teams(), before) << week;
        } else {
            EXPECT_EQ(league_slots[0].team, before[3]);  // the team with points leads its division
            for (int32_t s = 0; s < 30; ++s) {
                const TeamCatalogEntry& e = team_catalog[league_slots[s].team];
                EXPECT_EQ(e.conference * 3 + e.division, s / 5) << s;
            }
        }
    }

    // 1968: a placeholder ends below every real team of its block, whatever the records.
    fresh_league(2);
    clear_regular_weeks();
    const int32_t placeholder = league_slots[4].team;
    ASSERT_GE(placeholder, 77);
    // The placeholder starts at the head of its division. The four real teams behind it all lose,
    // so every percentage is 0 and only the placeholder rule can send it back to slot 4.
    std::swap(league_slots[0], league_slots[4]);
    for (int32_t s = 1; s < 5; ++s) played(s, 0, league_slots[s].team, 40, 0, 7);  // all lose
    league_format.w[FMT_WEEK] = 5;
    season_tally_standings(5, 0);
    season_sort_standings();
    EXPECT_EQ(league_slots[4].team, placeholder);
    for (int32_t b = 0; b < 6; ++b) {
        for (int32_t s = b * 5; s < b * 5 + 4; ++s) {
            EXPECT_GE(
                standings_percentage(league_slots[s].wins, league_slots[s].losses, league_slots[s].ties),
                standings_percentage(league_slots[s + 1].wins, league_slots[s + 1].losses, league_slots[s + 1].ties));
            // Within a division, once a placeholder appears only placeholders may follow.
            if (league_slots[s].team >= 77) {
                EXPECT_GE(league_slots[s + 1].team, 77);
            }
        }
    }
}

// Each step of the tie-break decides in a small league of two 1997 teams of one division, A
// (51) and B (47), with their opponents.
TEST_F(Standings, EachTieBreakStepDecides) {
    // A to D share a division, E and F are in another division of the same conference, and X to Z
    // belong to the other conference. The choice of opponent thus decides which records a game
    // touches.
    constexpr int32_t A = 51, B = 47, C = 50, D = 48, E = 52, F = 53, X = 62, Y = 63, Z = 64;
    struct Case {
        const char* step;
        int32_t front_era;
        void (*setup)();
        int16_t a_first;  // the result of (A, B); (B, A) gives the other answer
    };
    // Each setup leaves the earlier steps level, so the named one has to decide. The steps run
    // from head to head through division, conference, points and strength of schedule to
    // touchdowns. 5462 touchdowns make 32772 points, which become -32764 in 16 bits and lose to
    // zero.
    const Case cases[] = {
        {"head to head", 3, [] { played(0, 0, A, B, 10, 3); }, 1},
        {"head to head away", 3, [] { played(0, 0, B, A, 10, 3); }, 0},
        {"division record", 3,
         [] {
             played(0, 0, A, B, 10, 3);
             played(1, 0, B, A, 10, 3);  // one each: passes on
             played(2, 0, A, C, 7, 0);
             played(2, 1, B, D, 0, 7);
         },
         1},
        // Before 1997 the division and conference steps are skipped: the strength of schedule
        // (C lost, D won) decides the other way.
        {"division skipped", 0,
         [] {
             played(2, 0, A, C, 7, 0);
             played(2, 1, B, D, 0, 7);
         },
         0},
        {"conference record", 3,
         [] {
             played(2, 0, A, E, 7, 0);
             played(2, 1, F, B, 7, 0);
             // E ends with a loss and a tie, F with a win and a tie. The strength of schedule
             // would therefore favour B, and the expected 1 can come only from the conference
             // step.
             played(3, 0, E, F, 0, 0);
         },
         1},
        {"points", 3, [] { write_team_file(B, 1, 1, 0, 1); }, 0},       // 10 points against nothing
        {"points in 16 bits", 3, [] { write_team_file(A, 5462); }, 0},  // 32772 points wrap negative
        {"strength of schedule", 3,
         [] {
             // Games against the other conference leave the conference records level. X then has a
             // win and a tie, 75 percent, while Y has one tie, 50 percent, so A played the
             // stronger schedule.
             played(2, 0, A, X, 3, 3);
             played(2, 1, B, Y, 3, 3);
             played(3, 0, X, Z, 9, 0);
         },
         1},
        {"touchdowns", 3,
         [] {
             // One touchdown and two field goals are six points each, so the points step passes
             // on.
             write_team_file(A, 1);
             write_team_file(B, 0, 2);
         },
         1},
        // A game still to be played decides nothing, whatever scores it carries.
        {"unplayed head to head", 3,
         [] {
             game_at(0, 0) = ScheduleGame{A, B, 21, 0, GAME_STATE_TO_PLAY};
             write_team_file(B, 1);
         },
         0},
    };
    for (const Case& c : cases) {
        fresh_league(3);
        clear_regular_weeks();
        // Files from the case before would still give A or B points, so the directory is emptied
        // before each setup.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
        c.setup();
        // The league stays a 1997 one in every case; whether the division and conference steps
        // apply follows menu_era.
        menu_era = c.front_era;
        league_format.w[FMT_WEEK] = 17;
        // The strength of schedule needs the opponents' records, so the games are tallied before
        // the tie is broken.
        season_tally_standings(17, 0);
        EXPECT_EQ(pofflog_break_tie(A, B), c.a_first) << c.step;
        EXPECT_EQ(pofflog_break_tie(B, A), 1 - c.a_first) << c.step;
    }

    // All equal: the coin of the game's random numbers.
    fresh_league(3);
    clear_regular_weeks();
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
    menu_era = 3;
    int16_t outcomes[2] = {};
    for (uint32_t seed = 1; seed < 40; ++seed) {
        random_seed(seed);
        const int16_t expected = int16_t(random_int(2));
        // Seeding again replays the number just drawn. The tie-break must use the first draw as
        // its answer, and any draw made earlier on the way would shift the result.
        random_seed(seed);
        const int16_t got = pofflog_break_tie(A, B);
        EXPECT_EQ(got, expected) << seed;
        ++outcomes[got & 1];
    }
    // Both answers must turn up among the 39 seeds, so a constant result cannot pass.
    EXPECT_GT(outcomes[0], 0);
    EXPECT_GT(outcomes[1], 0);
}

TEST_F(Standings, DraftOrderPutsTheFinalistsLastWhereverTheyStood) {
    struct Case {
        int32_t era;
        int32_t final_row;
        int16_t home_score, away_score;
        bool home_wins;
    };
    // A final level at 10-10 goes to the visitor, because the home team wins only with the higher
    // score. Era 1 appears with its final in two different rows, and both must be found.
    const Case cases[] = {
        {3, 17 + 3, 24, 10, true}, {3, 17 + 3, 10, 10, false}, {2, 15 + 2, 3, 7, false},
        {1, 13 + 0, 14, 7, true},  {1, 13 + 1, 14, 7, true},   {0, 14, 9, 0, true},
    };
    for (const Case& c : cases) {
        fresh_league(c.era);
        clear_regular_weeks();
        const int32_t n = league_format.w[FMT_REAL_TEAMS];
        std::vector<int32_t> real;
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            if (league_is_real_team(league_slots[s].team)) real.push_back(league_slots[s].team);
        }
        ASSERT_EQ(int32_t(real.size()), n);
        // The best team wins its one game, the worst loses its one; the rest have not played.
        played(0, 0, real[0], real[1], 7, 0);
        played(0, 1, real[2], real.back(), 7, 0);
        // The worst team hosts the best in the final.
        const int32_t host = real.back(), visitor = real.front();
        played(c.final_row, 0, host, visitor, c.home_score, c.away_score);
        league_format.w[FMT_WEEK] = int16_t(c.final_row + 2);
        // Only the regular weeks are passed to the tally, while the current week set above lies
        // beyond the final.
        season_tally_standings(league_format.w[FMT_REGULAR_WEEKS], 0);
        pofflog_order_draft();
        const std::vector<int32_t> order = slot_teams();
        const int32_t winner = c.home_wins ? host : visitor, loser = c.home_wins ? visitor : host;
        EXPECT_EQ(order[size_t(n - 1)], winner) << c.era;
        EXPECT_EQ(order[size_t(n - 2)], loser) << c.era;
        for (int32_t s = n; s < league_live_slots(); ++s) EXPECT_GE(order[size_t(s)], 77) << c.era;
        // The teams between are compared as sorted sets, since many have equal records and their
        // order is not what this test settles.
        std::vector<int32_t> got(order.begin(), order.begin() + (n - 2)), rest;
        for (int32_t team : real) {
            if (team != host && team != visitor) rest.push_back(team);
        }
        std::sort(got.begin(), got.end());
        std::sort(rest.begin(), rest.end());
        EXPECT_EQ(got, rest) << c.era;
    }
}

TEST_F(Standings, RegroupingDropsSlotsOutsideTheConferencesInUse) {
    fresh_league(3);
    // The 1997 league uses conferences 0 and 1 with divisions 0 to 2, so neither of these slots
    // fits a block any more.
    league_slots[2].conference = 2;
    league_slots[7].division = 5;
    const int32_t gone_a = league_slots[2].team, gone_b = league_slots[7].team;
    const std::vector<int32_t> before = slot_teams();
    season_group_standings();
    // league_team_order keeps the order from before the regrouping, including the two teams that
    // are dropped.
    for (int32_t s = 0; s < 30; ++s) EXPECT_EQ(league_team_order[s], before[size_t(s)]);
    EXPECT_EQ(slot_of(gone_a), -1);
    EXPECT_EQ(slot_of(gone_b), -1);
    // The 28 remaining slots close up, and the two places left at the end are marked with -1.
    EXPECT_EQ(league_slots[28].team, -1);
    EXPECT_EQ(league_slots[29].team, -1);
    EXPECT_EQ(league_slots[29].owner, -1);
    EXPECT_EQ(league_slots[0].team, before[0]);
}

TEST_F(Standings, NameOrderings) {
    fresh_league(2);
    season_sort_league_by_nickname();
    // Equal nicknames are allowed here, since placeholders may share one.
    for (int32_t s = 0; s + 1 < 30; ++s) {
        EXPECT_LE(
            std::strcmp(team_catalog[league_slots[s].team].nickname, team_catalog[league_slots[s + 1].team].nickname),
            0);
    }
    // The placeholders' blank sorts first by full name over the whole league.
    season_sort_league_by_name();
    for (int32_t s = 0; s < 4; ++s) EXPECT_GE(league_slots[s].team, 77);
    for (int32_t s = 4; s + 1 < 30; ++s) {
        EXPECT_LT(
            std::strcmp(team_catalog[league_slots[s].team].full_name, team_catalog[league_slots[s + 1].team].full_name),
            0);
    }
    // By division: names in order, placeholders at the end of their division; by nickname a
    // placeholder never moves up.
    season_group_standings();
    season_sort_divisions_by_name();
    // These are the fifth places of the four divisions that hold a placeholder.
    for (int32_t s : {4, 9, 19, 24}) EXPECT_GE(league_slots[s].team, 77) << s;
    season_sort_divisions_by_nickname();
    for (int32_t s : {4, 9, 19, 24}) EXPECT_GE(league_slots[s].team, 77) << s;
    // Only the four real teams of the first division are compared; its placeholder in slot 4 stays
    // out of the alphabetical order.
    for (int32_t s = 0; s + 1 < 4; ++s) {
        EXPECT_LT(
            std::strcmp(team_catalog[league_slots[s].team].nickname, team_catalog[league_slots[s + 1].team].nickname),
            0);
    }

    // The saved slot copy: real teams to the front in their order.
    for (int32_t s = 0; s < 30; ++s) statdb_season.slots[s].team = s % 3 == 0 ? 77 + s % 4 : s;
    season_move_placeholders_last();
    std::vector<int32_t> saved;
    for (const LeagueSlot& slot : statdb_season.slots) saved.push_back(slot.team);
    // The real teams left are 1, 2, 4, 5, 7 and so on. Place 4 must hold 4 + 1 + 2 = 7 and place
    // 19 must hold 19 + 1 + 9 = 29, so their order is kept.
    for (int32_t s = 0; s < 20; ++s) EXPECT_EQ(saved[size_t(s)], s + 1 + s / 2) << s;
    for (int32_t s = 20; s < 30; ++s) EXPECT_GE(saved[size_t(s)], 77);
}

}  // namespace
