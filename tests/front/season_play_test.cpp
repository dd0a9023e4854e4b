/*
 * Checks the season play screen: when its handler leaves at once with a result, and what its keys
 * do to the league, the pick and the team files. Tests that expect an immediate exit call the
 * handler directly, while the others go through run_screen, which presses one key word whenever
 * the screen is at rest. The state under test lives in globals such as league_slots, league_format
 * and season_game_index, so a test builds its league first and edits it afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "front/pofflog.h"
#include "front/season_play.h"
#include "leaguedb/teamfile.h"
#include "tests/front/league_state.h"
#include "tests/front/screen_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace gmtest;

class SeasonPlay : public ScreenRun {};

// The handler is called without the key driver, so each case has to return by itself. In week 0 a
// non-zero game index or the off-season flag is enough for a result of 0.
TEST_F(SeasonPlay, PassesStraightOnOnceTheSeasonHasBegun) {
    struct Case {
        const char* what;
        int32_t era;
        int16_t week;  // -1: the era's regular weeks
        int16_t game_index;
        uint32_t off_season;
        bool leader_ahead;  // 1932: one conference's leader has the better record (else they are level)
        int16_t expected;
    };
    const Case cases[] = {
        {"week 3 of the regular season", 3, 3, 0, 0, false, 0},
        {"week 0 after its first game", 3, 0, 1, 0, false, 0},
        {"the off-season", 3, 0, 0, 1, false, 0},
        {"after the last regular week", 3, -1, 0, 0, false, -28},
        {"1950 after the last regular week", 1, -1, 0, 0, false, -28},
        {"1932 without a play-off game", 0, -1, 0, 0, true, -3},
        {"1932 with a play-off game", 0, -1, 0, 0, false, -28},
    };
    for (const Case& c : cases) {
        fresh_league(c.era);
        // Resolved only after fresh_league, because the regular weeks depend on the era: 17 for
        // 1997, 13 for 1950 and 14 for 1932.
        league_format.w[FMT_WEEK] = c.week < 0 ? league_format.w[FMT_REGULAR_WEEKS] : c.week;
        season_game_index = c.game_index;
        statdb_prefs.w[PREF_SEASON_PROGRESS] = c.off_season;
        playoff_state = 0;
        playoff_seeding_done = 0;
        // The whole schedule is emptied so that no other result counts. With no game at all both
        // 1932 leaders are level, which is the case that expects -28.
        if (c.era == 0) {
            // Nothing played but one game, which a conference-0 team won: its leader is ahead.
            for (int32_t w = 0; w < SCHEDULE_ROWS; ++w)
                for (int32_t p = 0; p < SCHEDULE_ROW; ++p)
                    gmtest::game_at(w, p) = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
            if (c.leader_ahead) {
                uint16_t winner = NO_TEAM, loser = NO_TEAM;
                for (int32_t slot = 0; slot < league_live_slots(); ++slot) {
                    const LeagueSlot& l = league_slots[slot];
                    if (!league_is_real_team(l.team)) continue;
                    // NO_TEAM marks a side as still open, so only the first real team of each
                    // conference is kept. Conference 0 supplies the winner and the other
                    // conference the loser.
                    uint16_t& pick = l.conference == 0 ? winner : loser;
                    if (pick == NO_TEAM) pick = uint16_t(l.team);
                }
                gmtest::game_at(0, 0) = ScheduleGame{winner, loser, 21, 7, GAME_STATE_PLAYED};
            }
        }
        EXPECT_EQ(season_season_play_screen(&screen_table[2]), c.expected) << c.what;
        EXPECT_EQ(league_pick, nullptr) << c.what;
    }
    // The fixture's TearDown does not reset this global, so it is cleared here for the tests that
    // follow.
    playoff_state = 0;
}

TEST_F(SeasonPlay, BackFromALookAtAnotherEraKeepsTheLeague) {
    league_with_files(3);
    // An edited league: an owner and a team of another era.
    std::strcpy(league_slots[3].owner_name, "Pat Doe");
    league_slots[3].owner = 0;
    league_set_owner_initials("Pat Doe", 3);
    league_slots[0].team = 8;
    statdb_rebuild_team_file(8);
    // The copy is taken after the edits. The memcmp below then fails if the screen rebuilds the
    // default league or loses the owner or the swapped team.
    const std::vector<LeagueSlot> before(league_slots, league_slots + LEAGUE_SLOT_COUNT);
    // The main screen left 1950 on view; one game of week 0 has been played.
    menu_era = 1;
    art_era = 1;
    flufflog_set_era_art(1);
    statdb_prefs.w[PREF_SEASON_ERA] = 3;
    statdb_prefs.w[PREF_SHOWN_ERA] = 1;
    // One played game in week 0 makes the handler return 0 without waiting for keys, so the checks
    // below see just what it restored on the way.
    season_game_index = 1;

    EXPECT_EQ(season_season_play_screen(&screen_table[2]), 0);
    EXPECT_EQ(menu_era, 3);
    // Art era 2 is the one that goes with menu era 3, as in the fixture's SetUp.
    EXPECT_EQ(art_era, 2);
    EXPECT_STREQ(screen_table[2].block_file, "scn0297.blk");
    // Both remembered eras are used up by the return. If they stayed set, a later visit would find
    // them again.
    EXPECT_EQ(statdb_prefs.w[PREF_SEASON_ERA], uint32_t(ERA_NONE));
    EXPECT_EQ(statdb_prefs.w[PREF_SHOWN_ERA], uint32_t(ERA_NONE));
    EXPECT_EQ(league_era, 3);
    EXPECT_EQ(std::memcmp(before.data(), league_slots, sizeof league_slots), 0);
    // 8 is the team put in from another era and 47 one of the league's own, so neither kind of
    // team file may be deleted on the way back.
    EXPECT_TRUE(fs::exists("8.tdf"));
    EXPECT_TRUE(fs::exists("47.tdf"));
}

TEST_F(SeasonPlay, NewLeagueInTheSameEraRebuildsTheFiles) {
    league_with_files(3);
    std::strcpy(league_slots[5].owner_name, "Pat Doe");
    league_slots[5].owner = 0;
    // Two planted files: team 3 is not in the new league, so its file has to go, while 47 is, so
    // its file has to be written anew.
    dir_.write("3.tdf", "a team file of an older league");
    dir_.write("47.tdf", "a damaged team file");
    // To New League, then 1997 again (the pop-up starts on the league's own era).
    run_screen(2, {KEY_RIGHT, KEY_ENTER, KEY_ENTER, KEY_QUIT});
    EXPECT_EQ(league_era, 3);
    EXPECT_FALSE(fs::exists("3.tdf"));
    ASSERT_TRUE(fs::exists("47.tdf"));
    // The planted text would satisfy the existence check alone; the size shows that a full record
    // replaced it.
    EXPECT_EQ(fs::file_size("47.tdf"), sizeof(TeamRecord));
    for (int32_t s = 0; s < league_live_slots(); ++s) EXPECT_EQ(league_slots[s].owner, -1) << s;
    EXPECT_EQ(statdb_prefs.w[PREF_SEASON_ERA], uint32_t(ERA_NONE));
}

TEST_F(SeasonPlay, NewLeagueInAnotherEraSlidesTheTablesAndSaves) {
    league_with_files(3);
    // The old table slides out, the season is saved meanwhile, and the new one slides in.
    bool out = false, saved_while_out = false, in_again = false;
    // Filled in at the first frame with a negative slide, to show that the new format is already
    // in place when the table starts to come in.
    int16_t slots_in_again = 0;
    auto watch = [&] {
        // A positive slide means the old table is leaving, a negative one that the new table is
        // arriving. The flags latch, because the watch runs after every present and the slide is
        // back at 0 by the end.
        if (season_slide_x > 0) {
            out = true;
            saved_while_out = saved_while_out || fs::exists("season.dat");
        }
        if (out && season_slide_x < 0 && !in_again) {
            in_again = true;
            slots_in_again = league_format.w[FMT_SLOTS];
        }
    };
    // To New League, up twice from 1997 to 1950.
    run_screen(2, {KEY_RIGHT, KEY_ENTER, KEY_UP, KEY_UP, KEY_ENTER, KEY_WAIT, KEY_WAIT, KEY_WAIT, KEY_QUIT}, watch);
    EXPECT_EQ(league_era, 1);
    EXPECT_TRUE(out);
    EXPECT_TRUE(saved_while_out);
    EXPECT_TRUE(in_again);
    // Thirteen teams and one free place make the 14 slots of 1950.
    EXPECT_EQ(slots_in_again, 14);
    EXPECT_EQ(season_slide_x, 0);
    EXPECT_EQ(season_year_display_era, 1);
    // Years count from 1932, so 1932 + 18 gives 1950.
    EXPECT_EQ(season_year_offset, 18);  // the new league starts in its era's first year
    EXPECT_TRUE(fs::exists("8.tdf"));
    EXPECT_FALSE(fs::exists("47.tdf"));
}

TEST_F(SeasonPlay, UpFromTheBarPicksTheNearerColumnAndDownAtItsEndGivesTheBarBack) {
    struct Case {
        int32_t era;
        std::vector<uint32_t> to_button;
        int16_t first_slot;  // the pick's slot once the table has the keys
        int16_t right;
    };
    const Case cases[] = {
        {3, {}, 14, 0},
        {3, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, 29, 1},
        // 1950: the left column ends on the free place, the pick on the last real team above it.
        {1, {}, 5, 0},
    };
    for (const Case& c : cases) {
        league_with_files(c.era);
        struct Seen {
            int16_t slot, active, bar;
        };
        std::vector<Seen> seen;
        auto before_key = [&] {
            // Noted just before a key goes down, so entry i shows the state left by the first i
            // keys.
            if (league_pick)
                seen.push_back({league_pick->slot, league_pick->active, int16_t(screen_layer.buttons.active)});
        };
        std::vector<uint32_t> keys = c.to_button;
        keys.insert(keys.end(), {KEY_UP, KEY_DOWN, KEY_QUIT});
        ui_reset_runtime();
        run_screen(2, keys, nullptr, before_key);
        ASSERT_EQ(seen.size(), keys.size()) << c.era;
        // With three KEY_RIGHT first, entry 3 is the state before KEY_UP and entry 4 the state
        // after it, hence size + 1. The last entry precedes KEY_QUIT and so shows what KEY_DOWN
        // did.
        const Seen& after_up = seen[c.to_button.size() + 1];
        EXPECT_EQ(after_up.slot, c.first_slot) << c.era;
        EXPECT_EQ(after_up.active, 1) << c.era;
        EXPECT_EQ(after_up.bar, 0) << c.era;
        EXPECT_EQ(league_pick_right, c.right) << c.era;
        const Seen& after_down = seen.back();
        EXPECT_EQ(after_down.active, 0) << c.era;
        EXPECT_EQ(after_down.bar, 1) << c.era;
        // TearDown runs once per test, but this loop opens the screen three times, so lists and
        // pictures are released after each run.
        ui_free_layer_lists(&screen_layer);
        pcfluff_free_all_pictures();
    }
}

TEST_F(SeasonPlay, ChoosingATeamOpensItsTeamScreenWithItsFile) {
    league_with_files(3);
    // No KEY_QUIT is needed, since the choice itself ends the screen. The first KEY_UP enters the
    // table at slot 14, the second moves to 13 and KEY_ENTER takes it.
    const int16_t r = run_screen(2, {KEY_UP, KEY_UP, KEY_ENTER});
    EXPECT_EQ(r, -8);
    EXPECT_EQ(league_selected_slot, 13);
    EXPECT_EQ(league_selected_team, league_slots[13].team);
    ASSERT_NE(selected_team_record, nullptr);
    // The loaded record outlives the screen, so the test has to free it.
    statdb_free_team(&selected_team_record);
    EXPECT_EQ(league_pick, nullptr);
}

}  // namespace
