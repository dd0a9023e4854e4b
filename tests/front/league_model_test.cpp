/*
 * Checks that setting up a league for each of four eras gives the right slots, format words,
 * divisions, schedule and season year, and that the helpers for initials, shuffling and rebuilding
 * the season's files do their part. The league lives in globals, so the first test fills them with
 * leftovers before each set-up and then checks what was cleared, replaced or kept. Expected counts
 * stand in a table, while labels and format words are compared with the program's own templates.
 * The last test runs in a temporary directory, because season_reset works on files in the current
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "front/league_model.h"
#include "leaguedb/season.h"
#include "platform/fileio.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

using gmtest::fresh_league;
using gmtest::game_at;

TEST(EraSetUp, FillsTheSlotsFormatLabelsAndPreset) {
    // Expected results for one era. The slots are the real teams plus the placeholders: era 2 has
    // 26 + 4 = 30. preset_rows and games bound the part of the schedule that the preset fills.
    struct Era {
        int32_t era;
        int32_t slots, real_teams, first_team;
        int16_t blocks, gap, year;
        std::vector<std::pair<int32_t, int32_t>> placeholders;  // (slot, team)
        int32_t conference0_slots;                              // slots of conference 0
        int32_t preset_rows, games;
    };
    // Real team ids run on from era to era: 0 to 7, 8 to 20, 21 to 46 and 47 to 76. The
    // placeholders take 77 to 80.
    const Era eras[] = {
        {0, 8, 8, 0, 1, 0, 0, {}, 4, 16, 4},
        {1, 14, 13, 8, 1, 0, 18, {{6, 78}}, 7, 14, 7},
        {2, 30, 26, 21, 3, 2, 36, {{4, 77}, {9, 80}, {19, 78}, {24, 79}}, 15, 18, 13},
        {3, 30, 30, 47, 3, 0, 65, {}, 15, 22, 15},
    };
    for (const Era& e : eras) {
        // Leftovers of an earlier league: owners, records, a week under way, marked schedule rows.
        for (LeagueSlot& s : league_slots) {
            s.wins = 3;
            s.losses = 2;
            s.ties = 1;
            s.owner = 2;
            std::strcpy(s.owner_name, "Pat Doe");
            std::strcpy(s.initials, "PD");
        }
        // The last value is the state, so a 5 found later marks an entry that the set-up left
        // alone.
        for (ScheduleGame& g : season_schedule) g = ScheduleGame{1, 2, 3, 4, 5};
        league_format.w[FMT_WEEK] = 6;
        season_game_index = 4;
        league_owner_count = 2;
        league_era = int16_t(e.era);
        menu_era = e.era;
        // No era expects the year -1, so a year that was not written shows up.
        season_year_offset = -1;
        season_init_era(e.era);

        EXPECT_EQ(league_format.w[FMT_SLOTS], e.slots);
        EXPECT_EQ(league_team_count, e.slots);
        EXPECT_EQ(league_format.w[FMT_REAL_TEAMS], e.real_teams);
        EXPECT_EQ(std::memcmp(league_format.w, era_templates[e.era].w, 21 * sizeof(int16_t)), 0);
        EXPECT_EQ(league_format.w[FMT_SCHEDULE_WEEKS], league_format.w[FMT_REGULAR_WEEKS]);
        EXPECT_EQ(league_format.w[FMT_WEEK], 0);
        EXPECT_EQ(season_game_index, 0);
        EXPECT_EQ(league_owner_count, 0);
        EXPECT_EQ(league_table_blocks, e.blocks);
        EXPECT_EQ(league_third_division_gap, e.gap);
        EXPECT_EQ(season_year_offset, e.year);
        std::vector<int32_t> real;
        for (int32_t s = 0; s < LEAGUE_SLOT_COUNT; ++s) {
            const LeagueSlot& slot = league_slots[s];
            if (s >= e.slots) {
                EXPECT_EQ(slot.team, -1) << e.era << " " << s;
                continue;
            }
            EXPECT_EQ(slot.wins + slot.losses + slot.ties, 0);
            EXPECT_EQ(slot.owner, -1);
            EXPECT_STREQ(slot.owner_name, "");
            EXPECT_STREQ(slot.initials, "");
            EXPECT_EQ(slot.conference, s < e.conference0_slots ? 0 : 1) << e.era << " " << s;
            bool placeholder = false;
            for (auto [ps, pt] : e.placeholders) {
                if (ps == s) {
                    EXPECT_EQ(slot.team, pt) << e.era << " " << s;
                    placeholder = true;
                }
            }
            if (!placeholder) {
                // ASSERT, because the team becomes the index into team_catalog on the next lines.
                ASSERT_TRUE(league_is_real_team(slot.team)) << e.era << " " << s;
                EXPECT_EQ(team_catalog[slot.team].conference, slot.conference);
                EXPECT_EQ(team_catalog[slot.team].division, slot.division);
                real.push_back(slot.team);
            }
        }
        std::sort(real.begin(), real.end());
        // Checked before front() and back(), which need a non-empty list. Era 1 must give 13 ids
        // from 8 to 20.
        ASSERT_EQ(int32_t(real.size()), e.real_teams);
        EXPECT_EQ(real.front(), e.first_team);
        EXPECT_EQ(real.back(), e.first_team + e.real_teams - 1);
        for (int32_t d = 0; d < 6; ++d) {
            // Compares the pointers, not the letters: the division must use the label table's own
            // string.
            EXPECT_EQ(league_divisions[d].name, era_division_labels[e.era][d].name);
        }
        // The preset's rows and games are copied; the rest of the schedule is kept.
        for (int32_t w = 0; w < SCHEDULE_ROWS; ++w) {
            for (int32_t g = 0; g < SCHEDULE_ROW; ++g) {
                const bool copied = w < e.preset_rows && g < e.games;
                if (!copied) {
                    EXPECT_EQ(game_at(w, g).state, 5) << e.era << " " << w << " " << g;
                }
            }
        }
        EXPECT_EQ(game_at(0, 0).home, era_preset_schedules[e.era].games[0].home);
    }
    EXPECT_STREQ(league_divisions[1].name, "Central Division");

    // The season's year is set only for the front end's own era.
    league_era = 3;
    menu_era = 1;
    season_year_offset = 70;
    season_init_era(3);
    EXPECT_EQ(season_year_offset, 70);
}

TEST(EraSetUp, OwnerInitials) {
    struct Case {
        const char* name;
        const char* initials;
    } cases[] = {{"Pat Doe", "PD"}, {"Pat", "P"}, {"Ann Marie Lee", "AM"}, {"", ""}, {"Kim ", "K"}};
    for (const Case& c : cases) {
        // Old initials longer than any expected result, so an empty name has to clear them and a
        // single letter has to end the string.
        std::strcpy(league_slots[5].initials, "XYZ");
        league_set_owner_initials(c.name, 5);
        EXPECT_STREQ(league_slots[5].initials, c.initials) << c.name;
    }
    league_set_owner_initials("Pat Doe", 30);  // no slot: nothing happens
}

TEST(EraSetUp, ShuffleSwapsEachPlaceWithADrawnOne) {
    uint16_t ids[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    random_seed(7);
    league_shuffle_teams(8, ids);
    // The same draws by hand.
    uint16_t expected[8] = {10, 11, 12, 13, 14, 15, 16, 17};
    random_seed(7);
    // Each place draws from all eight, not just from those still ahead, and may draw itself. The
    // seed is the same as above, so an extra, missing or reordered draw would change the result.
    for (int32_t i = 0; i < 8; ++i) std::swap(expected[i], expected[random_int(8)]);
    EXPECT_TRUE(std::equal(ids, ids + 8, expected));
    std::vector<uint16_t> sorted(ids, ids + 8);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<uint16_t>{10, 11, 12, 13, 14, 15, 16, 17}));
    league_shuffle_teams(0, ids);  // nothing drawn for an empty list
}

TEST(EraSetUp, ResetBuildsTheErasTeamFilesAfresh) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    datapath_push_root(GM_DATA_DIR "/");
    // Team 60 belongs to era 3, so its file has to go when era 1 is built. The three-byte
    // season.dat has to give way to a full one.
    dir.write("60.tdf", std::string("old"));
    dir.write("season.dat", std::string("old"));
    league_era = 1;
    statdb_default_prefs(&statdb_prefs);
    statdb_default_season(&statdb_season);
    season_reset();
    for (int32_t id = 0; id < 81; ++id) {
        const bool expected = id >= 8 && id <= 20;
        EXPECT_EQ(std::filesystem::exists(dir.path() / (std::to_string(id) + ".tdf")), expected) << id;
    }
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "season.dat"), SEASON_FILE_BYTES);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "prefs.dat"), PREFS_FILE_BYTES);
    EXPECT_EQ(statdb_season.built_teams, 13);
    // The era is a global; later tests would otherwise start with era 1.
    league_era = 3;
}

}  // namespace
