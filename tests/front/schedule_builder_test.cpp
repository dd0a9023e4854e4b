#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "front/schedule_builder.h"
#include "tests/front/league_state.h"

namespace {

using gmtest::fresh_league;
using gmtest::game_at;

std::vector<ScheduleGame> schedule_rows(int32_t rows, int32_t games) {
    std::vector<ScheduleGame> out;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t g = 0; g < games; ++g) out.push_back(game_at(r, g));
    }
    return out;
}

bool same(const ScheduleGame& a, const ScheduleGame& b) {
    return a.home == b.home && a.away == b.away && a.home_score == b.home_score && a.away_score == b.away_score &&
           a.state == b.state;
}

void build(uint16_t shuffle) {
    sched_build_schedule(league_format.w[FMT_TEAMS_PER_DIVISION], league_format.w[FMT_DIVISIONS],
                         league_format.w[FMT_REGULAR_WEEKS], 0, shuffle);
}

// Every template names each list position of the default league at most once a week, and every
// position that holds a team in the default league once a week in the eras without byes of
// whole weeks.
TEST(ScheduleTemplates, EachWeekNamesAPositionAtMostOnce) {
    const int32_t expected[ERA_COUNT][2] = {{14, 4}, {13, 7}, {15, 13}, {17, 15}};
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        const TemplateGame* plan = nullptr;
        int32_t weeks = 0, games = 0;
        ASSERT_TRUE(sched_template(era, &plan, &weeks, &games)) << era;
        EXPECT_EQ(weeks, expected[era][0]);
        EXPECT_EQ(games, expected[era][1]);
        for (int32_t w = 0; w < weeks; ++w) {
            std::set<int32_t> seen;
            for (int32_t g = 0; g < games; ++g) {
                const TemplateGame& t = plan[w * games + g];
                for (auto [list, pos] : {std::pair{t.home_list, t.home_pos}, std::pair{t.away_list, t.away_pos}}) {
                    if (list < 0) {
                        EXPECT_EQ(pos, PLACEHOLDER_BYE) << era << " week " << w;
                        continue;
                    }
                    EXPECT_TRUE(seen.insert(list * 8 + pos).second) << era << " week " << w + 1 << " game " << g;
                }
            }
            if (era == 3) {
                EXPECT_EQ(seen.size(), 30u) << "week " << w + 1;
            }
        }
    }
    const TemplateGame* plan = nullptr;
    int32_t weeks = 0, games = 0;
    EXPECT_FALSE(sched_template(4, &plan, &weeks, &games));
}

// The default league of every era builds its preset, and the set-up copies that preset.
TEST(ScheduleBuilder, EachDefaultLeagueGivesItsPreset) {
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        fresh_league(era);
        const PresetSchedule& p = era_preset_schedules[era];
        const int32_t regular = league_format.w[FMT_REGULAR_WEEKS], games = league_format.w[FMT_GAMES_PER_WEEK];
        ASSERT_EQ(p.games_per_week, games);
        ASSERT_EQ(p.rows, regular + (era == 3 ? 5 : era == 2 ? 3 : era == 1 ? 1 : 2));
        for (int32_t i = 0; i < p.rows * games; ++i) {
            EXPECT_TRUE(same(p.games[i], game_at(i / games, i % games))) << era << " entry " << i;
        }
        for (ScheduleGame& g : season_schedule) g = ScheduleGame{1, 2, 0, 0, 7};
        build(0);
        const std::vector<ScheduleGame> built = schedule_rows(regular, games);
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_TRUE(same(built[i], p.games[i])) << era << " entry " << i;
        }
        // The post-season rows: no teams yet, to be played (1997's last row all zero).
        for (int32_t r = regular; r < p.rows; ++r) {
            const ScheduleGame& g = p.games[r * games];
            if (era == 3 && r == 21) {
                EXPECT_TRUE(same(g, ScheduleGame{0, 0, 0, 0, 0}));
            } else {
                EXPECT_TRUE(same(g, ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_TO_PLAY})) << era << " row " << r;
            }
        }
        // The weeks after the template's and the games past the era's width are not touched.
        EXPECT_EQ(game_at(regular, 0).state, 7);
        if (games < SCHEDULE_ROW) {
            EXPECT_EQ(game_at(0, games).state, 7);
        }
    }
}

// 1950: each week's seventh game is one team's bye against 80; over the thirteen weeks every
// team rests exactly once and otherwise plays once a week.
TEST(ScheduleBuilder, In1950EveryWeekOneTeamRestsAgainst80) {
    fresh_league(1);
    build(0);
    std::set<int32_t> resting;
    for (int32_t w = 0; w < 13; ++w) {
        const ScheduleGame& bye = game_at(w, 6);
        EXPECT_EQ(bye.away, PLACEHOLDER_BYE);
        EXPECT_EQ(bye.state, GAME_STATE_NONE);
        resting.insert(bye.home);
        std::set<int32_t> week_teams{bye.home};
        for (int32_t g = 0; g < 6; ++g) {
            EXPECT_EQ(game_at(w, g).state, GAME_STATE_TO_PLAY) << w << " " << g;
            week_teams.insert(game_at(w, g).home);
            week_teams.insert(game_at(w, g).away);
        }
        EXPECT_EQ(week_teams.size(), 13u) << "week " << w + 1;
        EXPECT_EQ(*week_teams.begin(), 8);
        EXPECT_EQ(*week_teams.rbegin(), 20);
    }
    EXPECT_EQ(resting.size(), 13u);
}

TEST(ScheduleBuilder, In1968GamesOfTheMissingFifthPositionsAreByes) {
    fresh_league(2);
    build(0);
    for (int32_t w = 0; w < 15; ++w) {
        int32_t played = 0;
        for (int32_t g = 0; g < 13; ++g) {
            const ScheduleGame& game = game_at(w, g);
            const bool missing = game.home == PLACEHOLDER_FILL || game.away == PLACEHOLDER_FILL;
            if (missing) {
                EXPECT_EQ(game.state, GAME_STATE_NONE) << w << " " << g;
            }
            played += game.state == GAME_STATE_TO_PLAY;
        }
        if (w == 14) {
            EXPECT_EQ(played, 4);
            for (int32_t g = 0; g < 4; ++g) {
                const int32_t home = game_at(w, g).home;
                EXPECT_TRUE(team_catalog[home].division == 2) << home;
            }
        }
    }
}

// A division short of teams: its missing position plays as 79 and every game naming it is a bye.
TEST(ScheduleBuilder, MissingTeamsPlayAs79AndRest) {
    fresh_league(3);
    const int32_t gone = league_slots[4].team;  // the last of conference 0's first division
    league_slots[4].team = 77;
    build(0);
    int32_t byes = 0;
    for (int32_t w = 0; w < 17; ++w) {
        for (int32_t g = 0; g < 15; ++g) {
            const ScheduleGame& game = game_at(w, g);
            EXPECT_NE(game.home, gone);
            EXPECT_NE(game.away, gone);
            if (game.home == PLACEHOLDER_FILL || game.away == PLACEHOLDER_FILL) {
                EXPECT_EQ(game.state, GAME_STATE_NONE);
                ++byes;
            }
        }
    }
    EXPECT_GT(byes, 10);
    EXPECT_EQ(league_slots[4].team, 77);
}

TEST(ScheduleBuilder, TwoShufflesDifferAndTheTeamsStayInTheirDivisions) {
    fresh_league(3);
    random_seed(12345);
    build(1);
    const std::vector<ScheduleGame> first = schedule_rows(17, 15);
    build(1);
    const std::vector<ScheduleGame> second = schedule_rows(17, 15);
    int32_t differ = 0;
    for (size_t i = 0; i < first.size(); ++i) differ += !same(first[i], second[i]);
    EXPECT_GT(differ, 50);
    // Division games stay inside the division whatever the shuffle.
    for (int32_t g = 0; g < 15; ++g) {
        const ScheduleGame& game = game_at(0, g);
        const TemplateGame* plan = nullptr;
        int32_t weeks = 0, games = 0;
        ASSERT_TRUE(sched_template(3, &plan, &weeks, &games));
        const TemplateGame& t = plan[g];
        EXPECT_EQ(team_catalog[game.home].conference * 3 + team_catalog[game.home].division, t.home_list);
        EXPECT_EQ(team_catalog[game.away].conference * 3 + team_catalog[game.away].division, t.away_list);
    }
}

// Without shuffle, each division list follows the standings of the season just played.
TEST(ScheduleBuilder, WithoutShuffleTheListsFollowTheStandings) {
    fresh_league(0);
    // Team 3 wins all, team 0 loses all of its games: in list order a = slot 0.
    for (int32_t w = 0; w < 14; ++w) {
        for (int32_t g = 0; g < 4; ++g) {
            ScheduleGame& game = game_at(w, g);
            if (game.state != GAME_STATE_TO_PLAY) continue;
            const bool home_wins = game.home == 3 || game.away == 0;
            gmtest::book(w, g, home_wins ? 10 : 0, home_wins ? 0 : 10);
        }
    }
    league_format.w[FMT_WEEK] = 14;
    season_tally_standings(14, 0);
    build(0);
    EXPECT_EQ(league_slots[0].team, 3);  // conference 0 leads with its unbeaten team
    EXPECT_EQ(league_slots[3].team, 0);
    EXPECT_EQ(game_at(0, 0).home, league_slots[4].team);  // the first game: e v d
    EXPECT_EQ(game_at(0, 0).away, 0);
}

TEST(ScheduleBuilder, SeasonLengthClosesTheLaterWeeksAndOpensThePostSeason) {
    struct Case {
        int32_t era;
        std::vector<std::pair<int32_t, int32_t>> opened;  // (week after the season, game)
    };
    const Case cases[] = {
        {0, {}},
        {1, {{0, 0}, {0, 1}, {1, 0}}},
        {2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        fresh_league(c.era);
        for (ScheduleGame& g : season_schedule) g = ScheduleGame{5, 6, 3, 4, GAME_STATE_PLAYED};
        const int32_t w = 10, regular = league_format.w[FMT_REGULAR_WEEKS], games = league_format.w[FMT_GAMES_PER_WEEK];
        sched_set_season_length(int16_t(w));
        for (int32_t week = 0; week < SCHEDULE_ROWS; ++week) {
            for (int32_t g = 0; g < SCHEDULE_ROW; ++g) {
                const ScheduleGame& game = game_at(week, g);
                bool opened = false;
                for (auto [dw, dg] : c.opened) opened |= week == w + dw && g == dg;
                const bool closed = week >= w && week < regular && g < games;
                const uint16_t state = opened ? GAME_STATE_TO_PLAY : closed ? GAME_STATE_NONE : GAME_STATE_PLAYED;
                EXPECT_EQ(game.state, state) << c.era << " " << week << " " << g;
                EXPECT_EQ(game.home, closed ? NO_TEAM : 5);
                EXPECT_EQ(game.home_score, 3);  // scores are kept
            }
        }
    }
}

}  // namespace
