/*
 * Checks editing the league's teams and its schedule, first by calling the edit functions directly
 * and then by sending keys to the screens. Both kinds of edit work on shared state: league_slots,
 * league_format, season_schedule and the chosen slot. A test loads an era's league, makes an edit,
 * and then checks slots, pairings, list texts or files. Eras 0 to 3 are 1932, 1950, 1968 and 1997.
 * Edits can reorder a division, so tests often look a team up again by its id instead of trusting
 * its old slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "front/edit_league.h"
#include "front/edit_schedule.h"
#include "front/standings.h"
#include "platform/random.h"
#include "tests/front/screen_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace gmtest;

// The edits of the league and the schedule, with the lists they fill in a widget layer of their
// own.
class LeagueEdits : public ScreenRun {
protected:
    // The base set-up runs first, and the layer is initialised and activated before any widget is
    // made in it. The order of creation matters: tests read boxes by the EDIT_BOX constants and
    // the season list as text list 0, so widgets added ahead of these would shift the numbers.
    void SetUp() override {
        ScreenRun::SetUp();
        ui_init_layer(&screen_layer);
        ui_activate_layer(&screen_layer);
        for (int32_t i = 0; i < EDIT_BOXES; ++i) listbox_create(-1, 260, 124, 130, 125, 90, 144, 130, 24, 0);
        for (int32_t i = 0; i < 3; ++i) flufflis_create(120, 168, 110, 210, 50, 168, 110, 22);
    }
    static std::vector<std::string> rows(int32_t box) {
        std::vector<std::string> out;
        // A box that does not exist gives an empty result, because the loop checks the pointer
        // before each use.
        const ListBox* b = listbox_get(box);
        for (int32_t i = 0; b && i < b->list.count; ++i) out.push_back(b->list.items[i].text);
        return out;
    }
    static int32_t real_in(int32_t conference, int32_t division) {
        int32_t n = 0;
        // Free places hold placeholder teams, which are left out, so the result can be smaller
        // than the number of slots in the division.
        for (int32_t s = 0; s < league_live_slots(); ++s)
            n += league_slots[s].conference == conference && league_slots[s].division == division &&
                 league_is_real_team(league_slots[s].team);
        return n;
    }
    static bool scheduled(int32_t team) {
        // Searches the whole table and ignores the game's state, so a team whose only entry is a
        // bye also counts as scheduled.
        for (int32_t w = 0; w < SCHEDULE_ROWS; ++w)
            for (int32_t g = 0; g < SCHEDULE_ROW; ++g)
                if (game_at(w, g).home == team || game_at(w, g).away == team) return true;
        return false;
    }
    static LeaguePickState pick_at(int32_t slot) {
        LeaguePickState p{};
        p.slot = int16_t(slot);
        // The slot goes both into the returned pick and into the global edit_chosen_slot, so the
        // two agree when an edit function is called.
        edit_chosen_slot = int16_t(slot);
        return p;
    }
};

// Replacing normally puts the new team in the chosen slot. If the division has lost a team, the
// new one takes the free place and the chosen team stays. In the 1997 case with slot 1 removed,
// choosing slot 0 fills slot 4, because the remaining teams have moved up and the free place
// stands last. A placeholder alone does not make a division incomplete: 1950's conference 0 has
// six teams as loaded, and slot 0 is still replaced.
TEST_F(LeagueEdits, ReplacingFillsAFreePlaceOnlyWhenTheDivisionIsNotComplete) {
    struct Case {
        const char* what;
        int32_t era;
        int32_t removed_slot;  // -1: nothing removed first
        int32_t chosen_slot;
        int32_t new_team;
        int32_t filled_slot;  // where the new team goes (before the division is ordered)
        int16_t real_after;
    };
    const Case cases[] = {
        {"1997, complete division", 3, -1, 2, 8, 2, 30},
        {"1997, a team removed before", 3, 1, 0, 8, 4, 30},
        {"1950, six teams in conference 0", 1, -1, 0, 50, 0, 13},
        {"1950, seven teams in conference 1", 1, -1, 9, 50, 9, 13},
        {"1950, a team removed from conference 1", 1, 8, 7, 50, 13, 13},
        {"1968, a division of four", 2, -1, 1, 0, 1, 26},
        {"1932, a team removed", 0, 5, 4, 30, 7, 8},
    };
    for (const Case& c : cases) {
        league_with_files(c.era);
        if (c.removed_slot >= 0) {
            LeaguePickState r = pick_at(c.removed_slot);
            league_remove_team(&r);
        }
        // These values are read after the removal and before the replacement, because both edits
        // change which team stands in which slot.
        const int32_t conference = league_slots[c.chosen_slot].conference;
        const int32_t division = league_slots[c.chosen_slot].division;
        const int32_t before = real_in(conference, division);
        const int32_t kept = league_slots[c.chosen_slot].team;
        const int32_t displaced = league_slots[c.filled_slot].team;
        LeaguePickState p = pick_at(c.chosen_slot);
        league_replace_team(&p, c.new_team);
        // p.slot reports the place that was filled. The division is ordered afterwards, so the new
        // team itself is found by its id.
        EXPECT_EQ(p.slot, c.filled_slot) << c.what;
        const int32_t at = slot_of(c.new_team);
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(league_slots[at].conference, conference) << c.what;
        EXPECT_EQ(league_slots[at].division, division) << c.what;
        // Whoever held the filled slot must be gone from the league. When a free place was filled,
        // that is the placeholder, not the chosen team.
        EXPECT_EQ(slot_of(displaced), -1) << c.what;
        if (c.filled_slot != c.chosen_slot) {
            EXPECT_GE(slot_of(kept), 0) << c.what;
        }
        EXPECT_EQ(real_in(conference, division), before + (c.filled_slot != c.chosen_slot ? 1 : 0)) << c.what;
        EXPECT_EQ(league_format.w[FMT_REAL_TEAMS], c.real_after) << c.what;
        EXPECT_TRUE(scheduled(c.new_team)) << c.what;
        EXPECT_TRUE(fs::exists(std::to_string(c.new_team) + ".tdf")) << c.what;
    }
}

TEST_F(LeagueEdits, RemovingStopsAtTwoRealTeamsInADivision) {
    struct Case {
        int32_t era;
        int32_t slot;  // a slot of the division
        int32_t removals_allowed;
    };
    // The allowed removals are the division's size less two: 5 - 2 for 1997, 4 - 2 for 1968, 7 - 2
    // for conference 1 of 1950 and 4 - 2 for 1932.
    const Case cases[] = {{3, 0, 3}, {2, 0, 2}, {1, 7, 5}, {0, 4, 2}};
    for (const Case& c : cases) {
        league_with_files(c.era);
        const int32_t conference = league_slots[c.slot].conference;
        const int32_t division = league_slots[c.slot].division;
        int32_t removed = 0;
        for (;;) {
            // The same slot is used on each pass. It is the first of its division, and the
            // remaining teams close up after a removal, so it holds a real team again.
            LeaguePickState p = pick_at(c.slot);
            if (league_division_too_small(&p)) break;
            const int32_t team = league_slots[c.slot].team;
            league_remove_team(&p);
            ++removed;
            EXPECT_EQ(slot_of(team), -1);
            // The bye takes the team's place in its games.
            for (int32_t w = 0; w < SCHEDULE_ROWS; ++w)
                for (int32_t g = 0; g < SCHEDULE_ROW; ++g) {
                    const ScheduleGame& game = game_at(w, g);
                    if (game.home == PLACEHOLDER_FILL || game.away == PLACEHOLDER_FILL) {
                        // A game against the filler must not be left as one to play.
                        EXPECT_EQ(game.state, GAME_STATE_NONE);
                    }
                }
        }
        EXPECT_EQ(removed, c.removals_allowed) << c.era;
        EXPECT_EQ(real_in(conference, division), 2) << c.era;
        // The free places stand last in the division.
        const int32_t half = league_live_slots() / 2;
        bool free_seen = false;
        // Conference 0 has the first half of the live slots and conference 1 the second. Once a
        // free place has been seen, no real team may follow in the same division.
        for (int32_t s = conference * half; s < conference * half + half; ++s) {
            if (league_slots[s].division != division) continue;
            if (!league_is_real_team(league_slots[s].team))
                free_seen = true;
            else
                EXPECT_FALSE(free_seen) << c.era << " slot " << s;
        }
    }
}

// The two teams trade places while owner and conference stay where they were. The team from slot
// 20 ends up in conference 0 under the first owner, and the team from slot 0 in conference 1 under
// the second.
TEST_F(LeagueEdits, ExchangingTeamsKeepsEachOwnerWithItsPlace) {
    league_with_files(3);
    std::strcpy(league_slots[0].owner_name, "Pat Doe");
    league_slots[0].owner = 0;
    const int32_t mine = league_slots[0].team, other = league_slots[20].team;
    const int32_t other_owner_slot = 20;
    std::strcpy(league_slots[other_owner_slot].owner_name, "Lee Roe");
    league_slots[other_owner_slot].owner = 1;
    LeaguePickState p = pick_at(0);
    league_exchange_teams(&p, other);
    const LeagueSlot& now_other = league_slots[slot_of(other)];
    const LeagueSlot& now_mine = league_slots[slot_of(mine)];
    EXPECT_STREQ(now_other.owner_name, "Pat Doe");
    EXPECT_EQ(now_other.conference, 0);
    EXPECT_STREQ(now_mine.owner_name, "Lee Roe");
    EXPECT_EQ(now_mine.conference, 1);
}

TEST_F(LeagueEdits, ListsOfferOnlyTeamsOutsideTheLeague) {
    league_with_files(3);
    edit_chosen_slot = 0;
    const int32_t filled[4] = {league_fill_1932_list(), league_fill_1950_list(), league_fill_1968_list(),
                               league_fill_1997_list()};
    // The fill results agree with the era box below: three eras have teams to offer, while 1997
    // has none because its teams are already in the league.
    EXPECT_EQ(filled[0] + filled[1] + filled[2], 3);
    EXPECT_EQ(filled[3], 0);
    league_fill_era_list(3);
    EXPECT_EQ(rows(EDIT_BOX_ERAS), (std::vector<std::string>{"1932 Teams", "1950 Teams", "1968 Teams"}));
    EXPECT_EQ(rows(EDIT_BOX_1950).size(), 13u);

    // A 1950 team in the league leaves that era's list.
    LeaguePickState p = pick_at(0);
    league_replace_team(&p, 20);
    // The chosen slot is set again because the replacement may have moved team 20 within its
    // division.
    edit_chosen_slot = int16_t(slot_of(20));
    league_fill_1950_list();
    const std::vector<std::string> left = rows(EDIT_BOX_1950);
    EXPECT_EQ(left.size(), 12u);
    EXPECT_EQ(std::count(left.begin(), left.end(), std::string(team_catalog[20].nickname)), 0);
    // The league list: every other real team once.
    league_fill_league_list();
    // Thirty real teams less the chosen one leave 29.
    EXPECT_EQ(rows(EDIT_BOX_LEAGUE).size(), 29u);
    EXPECT_EQ(league_slots[edit_chosen_slot].team, 20);
}

TEST_F(LeagueEdits, ARandomLeagueMixesTheErasWithNewFiles) {
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        league_with_files(era);
        std::strcpy(league_slots[1].owner_name, "Pat Doe");
        league_slots[1].owner = 0;
        // A seed fixed for each era makes the draw repeatable, so a failure can be run again with
        // the same teams.
        random_seed(1234 + era);
        league_random_league(era);
        std::set<int32_t> teams, eras;
        int32_t free = 0;
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            // The owner set on slot 1 above must be gone, as a random league starts with no
            // owners.
            EXPECT_EQ(league_slots[s].owner, -1);
            const int32_t t = league_slots[s].team;
            if (!league_is_real_team(t)) {
                ++free;
                continue;
            }
            teams.insert(t);
            eras.insert(team_catalog[t].era);
            EXPECT_TRUE(fs::exists(std::to_string(t) + ".tdf")) << t;
        }
        // The set drops duplicates, so a team drawn twice would make it smaller than the real team
        // count and fail here.
        EXPECT_EQ(int32_t(teams.size()), league_format.w[FMT_REAL_TEAMS]) << era;
        EXPECT_EQ(free, league_live_slots() - league_format.w[FMT_REAL_TEAMS]) << era;
        EXPECT_GE(eras.size(), 2u) << era;
        for (int32_t t : teams) EXPECT_TRUE(scheduled(t)) << era << " team " << t;
    }
}

// --- the schedule --------------------------------------------------------------------------------

TEST_F(LeagueEdits, ReplacingAnOpponentPairsTheTwoLeftOver) {
    fresh_league(3);
    const ScheduleGame first = game_at(2, 0), second = game_at(2, 5);
    // Game 0 is a against b and game 5 is y against x. Giving a the opponent x leaves b and y
    // over, and they meet in game 5, where y keeps the home side and b takes x's place.
    const int32_t a = first.home, b = first.away, x = second.away, y = second.home;
    sched_set_opponent(2, a, x);
    EXPECT_EQ(game_at(2, 0).home, a);
    EXPECT_EQ(game_at(2, 0).away, x);
    EXPECT_EQ(game_at(2, 5).home, y);
    EXPECT_EQ(game_at(2, 5).away, b);
    EXPECT_EQ(game_at(2, 0).state, GAME_STATE_TO_PLAY);
    // The same from a week column: the home team of game 5 becomes A, whose place B takes.
    sched_set_column_team(2, 5, 0, a);
    EXPECT_EQ(game_at(2, 5).home, a);
    EXPECT_EQ(game_at(2, 0).home, y);
}

TEST_F(LeagueEdits, AByeClearsTheScoresAndListsBothTeams) {
    fresh_league(3);
    // The game gets a 21 to 14 score first, so the zeros checked below show that the bye cleared
    // it.
    book(1, 3, 21, 14);
    const int32_t home = game_at(1, 3).home, away = game_at(1, 3).away;
    sched_set_opponent(1, away, SCHED_BYE_ROW_TEAM);
    EXPECT_EQ(game_at(1, 3).state, GAME_STATE_NONE);
    EXPECT_EQ(game_at(1, 3).home_score, 0);
    EXPECT_EQ(game_at(1, 3).away_score, 0);
    sched_fill_week_columns(1);
    // Thirty teams make fifteen games, and the bye takes one away. Its two teams go into separate
    // lists according to the side they had.
    EXPECT_EQ(sched_edit.games, 14);
    ASSERT_EQ(sched_edit.away_bye_count, 1);
    ASSERT_EQ(sched_edit.home_bye_count, 1);
    EXPECT_EQ(sched_edit.away_byes[0], away);
    EXPECT_EQ(sched_edit.home_byes[0], home);
    // The rows of the columns skip the bye: row 3 is game 4.
    EXPECT_EQ(sched_edit.column_games[3], 4);
    sched_fill_team_season(away);
    // Text list 0 holds the team's season, and its item 1 is week index 1, the week of the bye.
    EXPECT_STREQ(flufflis_list(0)->items[1].text, "Bye");
}

TEST_F(LeagueEdits, ATeamsSeasonNamesItsOpponentsWeekByWeek) {
    fresh_league(3);
    const int32_t team = game_at(0, 0).home;
    sched_fill_team_season(team);
    const TextList* l = flufflis_list(0);
    ASSERT_EQ(l->count, league_format.w[FMT_SCHEDULE_WEEKS]);
    for (int32_t r = 0; r < l->count; ++r) {
        // A list row is turned into a week through season_weeks, so the check does not assume that
        // the two numbers are equal.
        const int32_t w = sched_edit.season_weeks[r];
        int32_t place = -1;
        for (int32_t g = 0; g < SCHEDULE_ROW; ++g)
            if (game_at(w, g).home == team || game_at(w, g).away == team) place = g;
        ASSERT_GE(place, 0);
        const ScheduleGame& game = game_at(w, place);
        // The text depends on the side: a home game shows the opponent in capitals, an away game
        // puts "at " before the name, and a bye hides the opponent even though the pairing is
        // still stored.
        std::string expected = team_catalog[game.home == team ? game.away : game.home].nickname;
        if (game.state == GAME_STATE_NONE)
            expected = "Bye";
        else if (game.home == team)
            std::transform(expected.begin(), expected.end(), expected.begin(), ::toupper);
        else
            expected = "at " + expected;
        EXPECT_EQ(l->items[r].text, expected) << w;
    }
}

TEST_F(LeagueEdits, OpponentsLeaveOutTheTeamAndItsOpponentAndEndWithTheBye) {
    fresh_league(0);
    // A team without a game in the week: every other team is offered.
    for (int32_t g = 0; g < SCHEDULE_ROW; ++g) {
        // Only team 1's own side is emptied. Its former opponent stays in the game and must still
        // be offered.
        if (game_at(0, g).home == 1) game_at(0, g).home = NO_TEAM;
        if (game_at(0, g).away == 1) game_at(0, g).away = NO_TEAM;
    }
    sched_fill_opponent_list(0, 1);
    // Eight teams less team 1 give seven opponents at indexes 0 to 6, and the bye row follows at
    // index 7. The search below stops before that row.
    EXPECT_EQ(sched_edit.opponent_count, 8);
    EXPECT_EQ(sched_edit.opponents[7], SCHED_BYE_ROW_TEAM);
    EXPECT_NE(std::find(sched_edit.opponents, sched_edit.opponents + 7, 0), sched_edit.opponents + 7);
    const int32_t team = game_at(1, 0).home, opponent = game_at(1, 0).away;
    sched_fill_opponent_list(1, team);
    // With a game in the week, the current opponent is left out too: 8 - 2 + 1 bye row = 7.
    EXPECT_EQ(sched_edit.opponent_count, 7);
    EXPECT_EQ(std::find(sched_edit.opponents, sched_edit.opponents + 7, opponent), sched_edit.opponents + 7);
}

TEST_F(LeagueEdits, NewScheduleChoices) {
    struct Case {
        uint16_t choice;
        int16_t weeks;
        bool keeps_first_weeks;
    };
    // Choice 0 cuts the season to four weeks and keeps their pairings. The others build new ones,
    // and choices 4 and 5 both give 17 weeks.
    const Case cases[] = {{0, 4, true}, {1, 6, false}, {2, 8, false}, {3, 10, false}, {4, 17, false}, {5, 17, false}};
    for (const Case& c : cases) {
        fresh_league(3);
        // Pairings that no builder makes: the first weeks as the user left them.
        sched_set_opponent(0, game_at(0, 0).home, game_at(0, 1).home);
        // The copy is taken after the odd pairing is made, so a rebuilt first week cannot match it
        // by chance of being the default.
        const std::vector<ScheduleGame> before(season_schedule, season_schedule + 4 * SCHEDULE_ROW);
        sched_apply_new_schedule(c.choice);
        EXPECT_EQ(league_format.w[FMT_REGULAR_WEEKS], c.weeks) << c.choice;
        EXPECT_EQ(league_format.w[FMT_SCHEDULE_WEEKS], c.weeks) << c.choice;
        const bool same = std::equal(before.begin(), before.end(), season_schedule, [](auto& l, auto& r) {
            return l.home == r.home && l.away == r.away && l.state == r.state;
        });
        EXPECT_EQ(same, c.keeps_first_weeks) << c.choice;
        // Week indexes start at 0, so index c.weeks is the first week after the season, and its
        // games must be empty.
        for (int32_t g = 0; g < SCHEDULE_ROW; ++g) EXPECT_EQ(game_at(c.weeks, g).home, NO_TEAM) << c.choice;
    }
}

TEST_F(LeagueEdits, A1968WeekCountsThirteenGamesAndOnlyRealByes) {
    fresh_league(2);
    sched_fill_week_columns(3);
    // 26 real teams make 13 games. Any placeholder pairings in the week must reach neither the
    // game count nor the bye lists.
    EXPECT_EQ(sched_edit.games, 13);
    for (int32_t i = 0; i < sched_edit.away_bye_count; ++i) EXPECT_TRUE(league_is_real_team(sched_edit.away_byes[i]));
    for (int32_t i = 0; i < sched_edit.home_bye_count; ++i) EXPECT_TRUE(league_is_real_team(sched_edit.home_byes[i]));
}

// --- the screens, driven by keys -----------------------------------------------------------------

class LeagueScreens : public ScreenRun {};

TEST_F(LeagueScreens, RemovingFromADivisionOfTwoShowsTheMessage) {
    league_with_files(0);
    // Conference 1 of 1932 has slots 4 to 7. Taking the last slot first leaves slot 6 in place for
    // the second removal, and two real teams remain.
    for (int32_t slot : {7, 6}) {
        edit_chosen_slot = int16_t(slot);
        LeaguePickState p{};
        p.slot = int16_t(slot);
        league_remove_team(&p);
    }
    const std::vector<LeagueSlot> before(league_slots, league_slots + 8);
    bool message = false;
    // The message is closed again before the run ends, so the watcher remembers having seen it. It
    // looks only at the top panel, and only when one is open.
    auto watch = [&] { message = message || (panel_depth > 0 && panel_stack[panel_depth].picture == 15); };
    // Right to Back: up to the right column's last team; remove; OK; Back.
    EXPECT_EQ(run_screen(6, {KEY_RIGHT, KEY_UP, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_QUIT}, watch),
              1);
    EXPECT_TRUE(message);
    // Eight teams less the two removed during set-up make six, so the attempt on the screen
    // removed nobody.
    EXPECT_EQ(league_format.w[FMT_REAL_TEAMS], 6);
    for (int32_t s = 0; s < 8; ++s) EXPECT_EQ(league_slots[s].team, before[s].team) << s;
}

TEST_F(LeagueScreens, LeavingEditLeagueSchedulesEveryRealTeam) {
    league_with_files(3);
    // The edits are made directly and the screen is only opened and left, so the checks below
    // concern what leaving does to the schedule.
    LeaguePickState p{};
    p.slot = 3;
    edit_chosen_slot = 3;
    league_remove_team(&p);
    p.slot = 0;
    edit_chosen_slot = 0;
    league_replace_team(&p, 12);
    EXPECT_EQ(run_screen(6, {KEY_RIGHT, KEY_ENTER, KEY_QUIT}), 1);
    const int32_t weeks = league_format.w[FMT_REGULAR_WEEKS];
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const int32_t team = league_slots[s].team;
        int32_t games = 0;
        for (int32_t w = 0; w < weeks; ++w)
            for (int32_t g = 0; g < SCHEDULE_ROW; ++g) {
                const ScheduleGame& game = game_at(w, g);
                if (game.home != team && game.away != team) continue;
                // Only games between two real teams count, and only while still to play. A game
                // with a placeholder must have no state, or it would wait to be played.
                if (league_is_real_team(game.home) && league_is_real_team(game.away))
                    games += game.state == GAME_STATE_TO_PLAY;
                else
                    EXPECT_EQ(game.state, GAME_STATE_NONE);
            }
        if (league_is_real_team(team)) {
            // Over half the weeks must be real games; with 17 weeks that means at least nine.
            EXPECT_GT(games, weeks / 2) << team;
        }
    }
    EXPECT_TRUE(fs::exists("season.dat"));
}

TEST_F(LeagueScreens, AWeekColumnEditActsOnTheGameOfItsRow) {
    fresh_league(3);
    // Week 2 opens with a bye: its first row is game 1.
    game_at(1, 0).state = GAME_STATE_NONE;
    const ScheduleGame bye = game_at(1, 0), second = game_at(1, 1);
    // Up to the teams, right to the weeks, open, down to week 2, choose it (the home column has
    // the keys), choose row 0 and the first opponent offered.
    run_screen(7, {KEY_UP, KEY_RIGHT, KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_QUIT});
    // Taking the row number as the game number would have changed game 0. The bye must stay as it
    // was, and only the home side of game 1 may differ.
    EXPECT_EQ(game_at(1, 0).home, bye.home);
    EXPECT_EQ(game_at(1, 0).away, bye.away);
    EXPECT_NE(game_at(1, 1).home, second.home);
    EXPECT_EQ(game_at(1, 1).away, second.away);
    // The week index starts at 0, so 1 is the second week, the one chosen with the keys.
    EXPECT_EQ(sched_edit.week, 1);
}

}  // namespace
