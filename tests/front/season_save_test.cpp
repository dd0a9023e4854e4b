/*
 * Checks that a season and its users survive being saved and resumed, and that a season record
 * with impossible values is replaced by a new league. league_save_season gathers the live globals
 * into statdb_season and statdb_saved_users, and league_resume_season goes the other way, so the
 * records must be read from disk before resuming. Between the two steps the tests put other values
 * in the globals, so that leftovers cannot pass for restored data.
 */
#include "front/season_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "front/userset.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

class SeasonSave : public ::testing::Test {
protected:
    void SetUp() override {
        userset_reset();
        gmtest::fresh_league(3);
        statdb_default_prefs(&statdb_prefs);
        statdb_default_season(&statdb_season);
        std::memset(statdb_saved_users, 0, sizeof statdb_saved_users);
    }
    // Saves, reads both files back as a new run would, and resumes into an emptied league.
    void save_and_resume() {
        // This also writes the season file, whereas the preferences, which carry the saved users,
        // need the separate write below.
        league_save_season();
        ASSERT_EQ(statdb_write_prefs(&statdb_prefs, statdb_saved_users), 1);
        statdb_default_season(&statdb_season);
        std::memset(statdb_saved_users, 0, sizeof statdb_saved_users);
        userset_reset();
        // Another era than the saved one, so that league_era can only be 3 again if the resume
        // sets it.
        gmtest::fresh_league(0);
        statdb_read_prefs(&statdb_prefs, statdb_saved_users);
        ASSERT_EQ(statdb_read_season(&statdb_season, statdb_playbooks), 1);
        league_resume_season();
    }
    // Members are built in this order and destroyed in reverse: the folder must exist before here_
    // enters it, and here_ must leave before it is removed.
    gmtest::TempDir dir_;
    gmtest::CurrentDir here_{dir_.path()};
};

TEST_F(SeasonSave, AShortSeasonInWeekFiveComesBackWhole) {
    league_format.w[FMT_REGULAR_WEEKS] = 6;
    league_format.w[FMT_SCHEDULE_WEEKS] = 6;
    league_format.w[FMT_WEEK] = 5;
    season_game_index = 3;
    season_year_offset = 66;
    const int32_t games = league_format.w[FMT_GAMES_PER_WEEK];
    // Home scores encode the week and away scores the game, so a shifted row or column shows up.
    // Game 2 of week 4 has 10 + 4 = 14 for the home side.
    for (int32_t w = 0; w < 5; ++w)
        for (int32_t g = 0; g < games; ++g) gmtest::book(w, g, int16_t(10 + w), int16_t(g));
    // Row 5 is the week in progress and the last of the six saved rows.
    gmtest::book(5, 0, 3, 9);
    // A row past the saved ones is not restored.
    ScheduleGame& far = gmtest::game_at(12, 0);
    far.home_score = 99;
    league_slots[2].owner = 1;
    std::snprintf(league_slots[2].owner_name, sizeof league_slots[2].owner_name, "LEE");
    league_slots[7].owner = 0;
    const int32_t team2 = league_slots[2].team;
    // A saved record that disagrees with the schedule: the recount wins.
    league_slots[4].wins = 77;
    std::snprintf(user_table[0].name, sizeof user_table[0].name, "LEE");
    user_table[0].wins = 300;
    user_table[0].losses = 2;
    user_table[0].percentage = 99;
    user_table[0].number = 4;
    save_and_resume();
    EXPECT_EQ(league_era, 3);
    EXPECT_EQ(league_format.w[FMT_REGULAR_WEEKS], 6);
    EXPECT_EQ(league_format.w[FMT_SCHEDULE_WEEKS], 6);
    EXPECT_EQ(league_format.w[FMT_WEEK], 5);
    EXPECT_EQ(season_game_index, 3);
    EXPECT_EQ(season_year_offset, 66);
    EXPECT_EQ(gmtest::game_at(4, 2).home_score, 14);
    EXPECT_EQ(gmtest::game_at(5, 0).away_score, 9);
    EXPECT_EQ(gmtest::game_at(5, 0).state, GAME_STATE_PLAYED);
    EXPECT_NE(gmtest::game_at(12, 0).home_score, 99);
    // Slots 2 and 7 were given owners 1 and 0, which makes two.
    EXPECT_EQ(league_owner_count, 2);
    EXPECT_EQ(league_slots[2].team, team2);
    EXPECT_STREQ(league_slots[2].owner_name, "LEE");
    // A six-week season cannot give 77 wins, so any recount from the schedule falls below it.
    EXPECT_LT(league_slots[4].wins, 77);
    EXPECT_STREQ(user_table[0].name, "LEE");
    EXPECT_EQ(user_table[0].wins, 300);
    EXPECT_EQ(user_table[0].losses, 2);
    EXPECT_EQ(user_table[0].number, 4);
    // The side is not restored: its place in the saved user holds the number instead.
    EXPECT_EQ(user_table[0].side, SIDE_NONE);
}

TEST_F(SeasonSave, SavedNumberIsTheFifthWordAndLongNamesAreCut) {
    user_table[3].number = 5;
    league_save_season();
    EXPECT_EQ(statdb_saved_users[3].side, 5);
    // The 24 bytes are 23 letters and the terminator. The resumed name keeps 19 letters, A to S.
    std::memcpy(statdb_saved_users[1].name, "ABCDEFGHIJKLMNOPQRSTUVW", 24);
    league_resume_season();
    EXPECT_EQ(std::string(user_table[1].name), "ABCDEFGHIJKLMNOPQRS");
}

TEST_F(SeasonSave, DamagedSeasonsAreSetAsideForANewLeague) {
    struct Case {
        const char* what;
        std::function<void(SeasonRecord&)> damage;
    };
    // Each case breaks one rule of an otherwise good record. Six teams in three divisions of two
    // conferences would need 36 slots; conferences run from 0 to 1 and divisions from 0 to 2; the
    // last case puts the week at 17 + 4 = 21.
    const Case cases[] = {
        {"nine teams a division", [](SeasonRecord& s) { s.teams_per_division = 9; }},
        {"more slots than the table",
         [](SeasonRecord& s) { s.teams_per_division = 6, s.divisions_per_conference = 3; }},
        {"a conference of 2", [](SeasonRecord& s) { s.slots[3].conference = 2; }},
        {"a division of 3", [](SeasonRecord& s) { s.slots[0].division = 3; }},
        {"a negative division", [](SeasonRecord& s) { s.slots[5].division = -1; }},
        {"a week past the post-season", [](SeasonRecord& s) { s.week = s.regular_weeks + 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A week other than 0, so that the reset to week 0 below can be seen.
        league_format.w[FMT_WEEK] = 3;
        league_save_season();
        c.damage(statdb_season);
        ASSERT_EQ(statdb_write_season(&statdb_season, statdb_playbooks), 1);
        // The read still succeeds, so it is league_season_fits and not the file layer that has to
        // turn the record down.
        ASSERT_EQ(statdb_read_season(&statdb_season, statdb_playbooks), 1);
        EXPECT_EQ(league_season_fits(), 0);
        gmtest::fresh_league(1);
        league_resume_season();
        EXPECT_EQ(league_era, 3);
        EXPECT_EQ(league_format.w[FMT_WEEK], 0);
        EXPECT_EQ(league_format.w[FMT_SCHEDULE_WEEKS], 0);
        EXPECT_EQ(season_game_index, 0);
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "season.bad"));
        // Removed so that the next case has to produce its own season.bad.
        std::filesystem::remove(dir_.path() / "season.bad");
    }
}

// The counterpart to the damaged cases: the same week 3 season without damage must pass, or a
// check that refuses everything would go unnoticed.
TEST_F(SeasonSave, ASoundSeasonFits) {
    league_format.w[FMT_WEEK] = 3;
    league_save_season();
    EXPECT_EQ(league_season_fits(), 1);
}

}  // namespace
