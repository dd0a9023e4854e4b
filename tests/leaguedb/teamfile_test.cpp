/*
 * Tests the life of a team file: a team is built from its source under teamdat, written as a
 * numbered .tdf file, read back, and deleted when a new league starts. Player lists are stored in
 * similar files, with a count in front. Reading a team file of the wrong size builds and writes it
 * again, while reading a missing one fails. The global statdb_season.built_teams counts the teams
 * made by statdb_rebuild_team_file, and menu_in_match moves the team files, but not the list
 * 102.fpf, to the parent folder.
 */
#include <gtest/gtest.h>

#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::make_player;
using gmtest::source_file;

class TeamFiles : public gmtest::LeagueTest {
protected:
    // Gives the test's one team record, allocated on the first call. The fill of 0x5A makes a
    // field that a build leaves unset stand out. Later calls return the same block with its
    // contents, so a second build in a test starts on top of the first team.
    TeamRecord* team() {
        if (!team_) {
            team_ = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
            std::memset(team_, 0x5A, sizeof *team_);
        }
        return team_;
    }
    void TearDown() override {
        if (team_) GM_FREE(team_);
        LeagueTest::TearDown();
    }
    TeamRecord* team_ = nullptr;
};

TEST_F(TeamFiles, ASourceWithoutPlayersGivesNinetyEmptySlots) {
    write_bytes("teamdat/12.dat", source_file({}));
    ASSERT_EQ(statdb_build_team(12, team()), 1);
    EXPECT_EQ(team()->id, 12u);
    EXPECT_EQ(team()->player_count, 0);
    for (const PlayerRecord& p : team()->slot) {
        ASSERT_EQ(p.id, 0u);
        ASSERT_EQ(p.pos[0].position, -1);
        ASSERT_EQ(p.pos[1].position, -1);
        ASSERT_EQ(p.pos[2].position, -1);
    }
    for (int i = 0; i < POSITION_COUNT; ++i) EXPECT_EQ(team()->position_count[i], 0);
    for (int i = 0; i < TEAM_STAT_WORDS; ++i) ASSERT_EQ(team()->season.w[i] | team()->last_game.w[i], 0);
}

TEST_F(TeamFiles, BuildingCopiesPlayersAndGivesTheUnplacedTheirBestPosition) {
    PlayerRecord qb = make_player(101, "Al", "Held", 60);
    qb.pos[0] = {POS_QB, 1};
    qb.pos[2] = {POS_PR, 2};
    qb.career.w[0] = 321;
    qb.season.w[0] = 99;  // not in a source record: the season starts empty
    PlayerRecord kicker = make_player(102, "Bo", "Kick", 30, 200);
    kicker.attr[ATT_KIA] = kicker.attr[ATT_KST] = kicker.attr[ATT_PUA] = kicker.attr[ATT_PST] = 100;
    kicker.attr[ATT_END] = 95;
    PlayerRecord nobody = make_player(103, "Cy", "Zero", 0, 0);
    std::memset(nobody.first_name, 'Q', sizeof nobody.first_name);  // no terminator in the file
    write_bytes("teamdat/5.dat", source_file({qb, kicker, nobody}));
    ASSERT_EQ(statdb_build_team(5, team()), 1);

    const TeamRecord& t = *team();
    EXPECT_EQ(t.player_count, 3);
    EXPECT_EQ(t.slot[0].id, 101u);
    EXPECT_EQ(t.slot[0].career.w[0], 321);
    EXPECT_EQ(t.slot[0].season.w[0], 0);
    EXPECT_EQ(t.slot[1].slot_index, 1);
    int32_t best = statdb_best_position(&kicker);
    // The test stops here unless the best position belongs to the special unit, since the next
    // checks look for it there. A player without a position is put at depth 15 by the build.
    ASSERT_GE(best, POS_P);
    EXPECT_EQ(t.slot[1].pos[UNIT_SPECIAL].position, best);
    EXPECT_EQ(t.slot[1].pos[UNIT_SPECIAL].depth, 15);
    EXPECT_EQ(t.slot[1].pos[UNIT_OFFENCE].position, -1);
    EXPECT_EQ(t.slot[2].pos[0].position, -1);
    EXPECT_EQ(t.slot[2].pos[1].position, -1);
    EXPECT_EQ(t.slot[2].pos[2].position, -1);
    EXPECT_EQ(std::strlen(t.slot[2].first_name), 15u);
    EXPECT_EQ(t.position_count[POS_QB], 1);
    EXPECT_EQ(t.position_count[POS_PR], 1);
    EXPECT_EQ(t.position_count[best], best == POS_PR ? 2 : 1);
    EXPECT_EQ(t.source_tally[POS_QB], -1);
    EXPECT_EQ(t.slot[3].id, 0u);
    EXPECT_EQ(t.slot[3].pos[1].position, -1);
}

TEST_F(TeamFiles, SourceCountsAreBoundedByNinetyAndByTheRecordsHeld) {
    std::vector<PlayerRecord> many;
    for (uint32_t i = 0; i < 95; ++i) many.push_back(make_player(i + 1, "A", "B"));
    write_bytes("teamdat/1.dat", source_file(many));
    ASSERT_EQ(statdb_build_team(1, team()), 1);
    EXPECT_EQ(team()->player_count, 90);
    EXPECT_EQ(team()->slot[89].id, 90u);

    write_bytes("teamdat/2.dat", source_file({make_player(7, "A", "B"), make_player(8, "C", "D")}, 40));
    // The file states 40 players but holds two. The record still has the 90 players of the build
    // before, so id 0 in slot 2 also shows that old slots are cleared.
    ASSERT_EQ(statdb_build_team(2, team()), 1);
    EXPECT_EQ(team()->player_count, 2);
    EXPECT_EQ(team()->slot[2].id, 0u);
}

TEST_F(TeamFiles, AMissingSourceLeavesAnEmptyTeam) {
    // The build fails but does not leave the record as it was: it receives the id and empty slots.
    // That is how a rebuild without a source can still write a team file.
    EXPECT_EQ(statdb_build_team(9, team()), 0);
    EXPECT_NE(gmtest::debug_log().find("File 'teamdat\\9.dat' not found."), std::string::npos);
    EXPECT_EQ(team()->id, 9u);
    EXPECT_EQ(team()->player_count, 0);
    EXPECT_EQ(team()->slot[0].id, 0u);
    EXPECT_EQ(statdb_build_team(9, nullptr), 0);
}

TEST_F(TeamFiles, WriteAndReadGiveBackTheSameRecord) {
    write_bytes("teamdat/30.dat", source_file({make_player(1, "Ann", "Bee"), make_player(2, "Cal", "Dee")}));
    ASSERT_EQ(statdb_build_team(30, team()), 1);
    team()->season.w[76] = 3;
    team()->slot[1].injury = 4;
    ASSERT_EQ(statdb_write_team(team()), 1);
    EXPECT_EQ(file_size("30.tdf"), 79976u);
    EXPECT_FALSE(exists("30.tdf.tmp"));
    TeamRecord* back = nullptr;
    ASSERT_EQ(statdb_alloc_read_team(&back, 30), 1);
    EXPECT_EQ(std::memcmp(back, team(), sizeof(TeamRecord)), 0);
    statdb_free_team(&back);
    EXPECT_EQ(back, nullptr);
    statdb_free_team(&back);  // nothing for null

    EXPECT_EQ(statdb_read_team(-1, team()), 0);
    EXPECT_EQ(statdb_read_team(31, team()), 0);
    EXPECT_NE(gmtest::debug_log().find("File '31.tdf' not found."), std::string::npos);
    EXPECT_EQ(statdb_alloc_read_team(nullptr, 30), 0);
    // The two failures leave different states. A negative id is refused before an allocation, so
    // the pointer stays null; a missing file is noticed after it, so the caller has a block to
    // free.
    EXPECT_EQ(statdb_alloc_read_team(&back, -2), 0);
    EXPECT_EQ(back, nullptr);
    ASSERT_EQ(statdb_alloc_read_team(&back, 31), 0);  // the block stays with the caller
    statdb_free_team(&back);
}

TEST_F(TeamFiles, AFileOfTheWrongSizeIsRebuiltFromItsSource) {
    write_bytes("teamdat/12.dat", source_file({make_player(55, "Ed", "Fox")}));
    write_bytes("12.tdf", std::vector<unsigned char>(79975, 0x11));
    statdb_season.built_teams = 4;
    ASSERT_EQ(statdb_read_team(12, team()), 1);
    EXPECT_NE(gmtest::debug_log().find("Overwriting old or corrupted 12.tdf\n"), std::string::npos);
    EXPECT_EQ(statdb_season.built_teams, 4);
    EXPECT_EQ(team()->id, 12u);
    EXPECT_EQ(team()->slot[0].id, 55u);
    EXPECT_EQ(file_size("12.tdf"), 79976u);
}

TEST_F(TeamFiles, ARebuildThatCannotBeWrittenEndsTheRead) {
    write_bytes("12.tdf", std::vector<unsigned char>(100, 0));
    // A folder with the name of the temporary file makes the write fail. The absent source is not
    // what ends the read, since a rebuild without one still gives an empty team. The old file
    // stays in place.
    std::filesystem::create_directories(path("12.tdf.tmp/blocked"));
    EXPECT_EQ(statdb_read_team(12, team()), 0);
    EXPECT_EQ(file_size("12.tdf"), 100u);
}

TEST_F(TeamFiles, RebuildingCountsTheTeam) {
    write_bytes("teamdat/3.dat", source_file({make_player(1, "A", "B")}));
    statdb_season.built_teams = 0;
    EXPECT_EQ(statdb_rebuild_team_file(3), 1);
    EXPECT_EQ(statdb_season.built_teams, 1);
    EXPECT_EQ(file_size("3.tdf"), 79976u);
    EXPECT_EQ(statdb_rebuild_team_file(4), 1);  // no source: an empty team file
    EXPECT_EQ(file_size("4.tdf"), 79976u);
}

TEST_F(TeamFiles, UncountingLowersTheCounterPerMatchingSlot) {
    struct Case {
        int32_t counter;
        int32_t result;
        int32_t after;
    } cases[] = {{3, 0, 1}, {1, 0, 0}, {0, 0, 0}, {-2, 1, -2}, {200, 0, 197}};
    // The team sits in slots 0, 2 and 29, and the counter also limits how many slots are searched.
    // From 3, the first three slots are searched, slots 0 and 2 match, and 1 is left. From 1, only
    // slot 0 is reached. From 200, the search covers all 30 slots and takes off three. A counter
    // of 0 stays 0, and a negative one is left alone with the result 1.
    for (const Case& c : cases) {
        statdb_default_season(&statdb_season);
        statdb_season.slots[0].team = 5;
        statdb_season.slots[2].team = 5;
        statdb_season.slots[29].team = 5;
        statdb_season.built_teams = c.counter;
        EXPECT_EQ(statdb_uncount_team_file(5), c.result) << c.counter;
        EXPECT_EQ(statdb_season.built_teams, c.after) << c.counter;
    }
}

TEST_F(TeamFiles, ANewLeagueDeletesOnlyTheLeaguesFiles) {
    for (const char* name : {"season.dat", "102.fpf", "0.tdf", "47.tdf", "76.tdf", "78.tdf", "12.TDF", "77.tdf",
                             "103.tdf", "07.tdf", "notes.tdf", "prefs.dat", "sub/5.tdf"}) {
        write_bytes(name, {1});
    }
    std::filesystem::create_directories(path("up"));
    {
        gmtest::CurrentDir inner(path("up"));
        write_bytes("up/6.tdf", {1});
        // The result tells whether a season file was deleted, not whether anything was: 6.tdf goes
        // and the counter is cleared although the call returns 0. The league files in the folder
        // above are not touched.
        statdb_season.built_teams = 30;
        EXPECT_EQ(statdb_delete_league_files(), 0);  // no season file in this folder
        EXPECT_FALSE(exists("up/6.tdf"));
    }
    EXPECT_EQ(statdb_season.built_teams, 0);
    EXPECT_TRUE(exists("0.tdf"));
    EXPECT_EQ(statdb_delete_league_files(), 1);
    // The whole name decides. 12.TDF goes because the case of the ending is ignored, while 07.tdf
    // stays for its leading zero and 77.tdf and 103.tdf for their numbers. Subfolders are not
    // searched, so sub/5.tdf stays.
    for (const char* gone : {"season.dat", "102.fpf", "0.tdf", "47.tdf", "76.tdf", "78.tdf", "12.TDF"}) {
        EXPECT_FALSE(exists(gone)) << gone;
    }
    for (const char* kept : {"77.tdf", "103.tdf", "07.tdf", "notes.tdf", "prefs.dat", "sub/5.tdf"}) {
        EXPECT_TRUE(exists(kept)) << kept;
    }
}

TEST_F(TeamFiles, CountsOfPlayersAndInjuries) {
    std::memset(team(), 0, sizeof(TeamRecord));
    team()->slot[3].id = 9;
    team()->slot[40].id = 10;
    team()->player_count = 0;
    // A player_count of 0 means not counted yet. The ids of the slots are then counted, gaps
    // included, and the result is stored. Code that fills or empties a slot must therefore keep
    // player_count right itself.
    EXPECT_EQ(statdb_count_players(team()), 2);
    EXPECT_EQ(team()->player_count, 2);
    team()->player_count = 7;  // a cached count is trusted
    EXPECT_EQ(statdb_count_players(team()), 7);
    EXPECT_EQ(statdb_count_players(nullptr), 0);

    struct Case {
        int32_t injury, weeks;
    } slots[] = {{3, 1}, {3, 0}, {0, 2}, {5, 4}};
    for (int i = 0; i < 4; ++i) {
        team()->slot[i].injury = slots[i].injury;
        team()->slot[i].weeks_out = slots[i].weeks;
    }
    EXPECT_EQ(statdb_count_injured(team()), 2);
}

TEST_F(TeamFiles, PlayerListsRoundTripAndRefuseWhatDoesNotFit) {
    PlayerRecord a = make_player(1, "Ann", "Able"), b = make_player(2, "Ben", "Baker"),
                 c = make_player(3, "Cid", "Cole");
    PlayerRecord* list[] = {&a, &b, &c};
    ASSERT_EQ(statdb_write_player_list(list, 3, 102), 1);
    // The count takes four bytes and the records follow: 4 + 3 * 876 = 2632. An empty list is thus
    // a file of 4 bytes. The number also picks the ending, .fpf for 102 and .tdf for 78.
    EXPECT_EQ(file_size("102.fpf"), 4u + 3 * 876u);
    ASSERT_EQ(statdb_write_player_list(list, 0, 78), 1);
    EXPECT_EQ(file_size("78.tdf"), 4u);
    EXPECT_EQ(statdb_write_player_list(nullptr, 1, 78), 0);

    PlayerRecord out[3];
    std::memset(out, 0, sizeof out);
    PlayerRecord* into[] = {&out[0], &out[1], &out[2]};
    EXPECT_EQ(statdb_read_player_list(78, into, 3), 0);
    EXPECT_EQ(out[0].id, 0u);
    EXPECT_EQ(statdb_read_player_list(102, into, 2), -1);  // more players than the caller holds
    EXPECT_EQ(out[0].id, 0u);
    ASSERT_EQ(statdb_read_player_list(102, into, 3), 3);
    EXPECT_EQ(std::memcmp(&out[1], &b, sizeof b), 0);

    // Bytes after the last whole record stated by the count are left unread: a shorter count, or
    // a few stray bytes at the end.
    auto bytes = read_bytes("102.fpf");
    bytes[0] = 2;
    write_bytes("102.fpf", bytes);
    std::memset(out, 0, sizeof out);
    EXPECT_EQ(statdb_read_player_list(102, into, 2), 2);
    EXPECT_EQ(std::memcmp(&out[1], &b, sizeof b), 0);
    EXPECT_EQ(out[2].id, 0u);
    bytes[0] = 3;
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
    write_bytes("102.fpf", bytes);
    ASSERT_EQ(statdb_read_player_list(102, into, 3), 3);
    EXPECT_EQ(std::memcmp(&out[2], &c, sizeof c), 0);

    // A count that the file does not hold.
    bytes[0] = 4;
    write_bytes("102.fpf", bytes);
    EXPECT_EQ(statdb_read_player_list(102, into, 3), -1);
    // Two bytes are too few even for the count.
    write_bytes("102.fpf", {1, 0});
    EXPECT_EQ(statdb_read_player_list(102, into, 3), -1);
}

// A team file with absurd stored values, as a damaged or crafted file holds them: rating its
// players and listing a position's holders stay defined and end at once.
TEST_F(TeamFiles, AbsurdValuesInATeamFileAreRatedAndListedSafely) {
    TeamRecord* t = team();
    std::memset(t, 0, sizeof *t);
    t->id = 9;
    for (int32_t i = 0; i < 3; ++i) {
        PlayerRecord& p = t->slot[i];
        p = make_player(uint32_t(i + 1), "Big", "Num", i == 2 ? INT32_MIN : INT32_MAX, i == 1 ? INT32_MIN : INT32_MAX);
        // The depths are INT32_MAX, 1 and INT32_MAX - 1, so the holders in order are slots 1, 2
        // and 0. A search that tried each depth in turn would take about two thousand million
        // steps.
        p.pos[UNIT_DEFENCE] = {POS_LB, i == 0 ? INT32_MAX : i == 1 ? 1 : INT32_MAX - 1};
    }
    t->position_count[POS_LB] = INT32_MIN;
    std::vector<unsigned char> bytes(sizeof *t);
    std::memcpy(bytes.data(), t, sizeof *t);
    write_bytes("9.tdf", bytes);
    std::memset(t, 0, sizeof *t);
    // The size is right, so the read accepts the record and does not rebuild it.
    ASSERT_EQ(statdb_read_team(9, t), 1);

    EXPECT_EQ(statdb_rate_player(&t->slot[0], POS_QB), 2132380464);
    EXPECT_EQ(statdb_best_position(&t->slot[2]), -1);
    PlayerRecord* out[TEAM_SLOTS];
    ASSERT_EQ(statdb_players_at_position(t, POS_LB, out), 3);
    EXPECT_EQ(out[0], &t->slot[1]);
    EXPECT_EQ(out[1], &t->slot[2]);
    EXPECT_EQ(out[2], &t->slot[0]);
    EXPECT_EQ(t->position_count[POS_LB], 3);
    EXPECT_EQ(statdb_clear_position(&t->slot[1], POS_LB, t), 1);
    // Removing the player at depth 1 moves the others up by one, so slot 0 goes from INT32_MAX to
    // INT32_MAX - 1.
    EXPECT_EQ(t->slot[0].pos[UNIT_DEFENCE].depth, INT32_MAX - 1);
}

TEST_F(TeamFiles, OnlyAMissingFreeAgentListIsCreated) {
    PlayerRecord out;
    PlayerRecord* into[] = {&out};
    EXPECT_EQ(statdb_read_player_list(78, into, 1), 0);
    EXPECT_FALSE(exists("78.tdf"));
    EXPECT_FALSE(exists("102.fpf"));
    EXPECT_EQ(statdb_read_player_list(102, into, 1), 0);
    EXPECT_EQ(file_size("102.fpf"), 4u);
}

TEST_F(TeamFiles, DuringAMatchOnlyTeamFilesLiveOneFolderUp) {
    write_bytes("teamdat/12.dat", source_file({make_player(77, "Gus", "Hale")}));
    std::filesystem::create_directories(path("game"));
    gmtest::CurrentDir in_game(path("game"));
    menu_in_match = 1;
    ASSERT_EQ(statdb_rebuild_team_file(12), 1);
    EXPECT_TRUE(exists("12.tdf"));
    EXPECT_FALSE(exists("game/12.tdf"));
    ASSERT_EQ(statdb_read_team(12, team()), 1);
    // The source was found one folder up as well. Had it been missed, the rebuild would have
    // written an empty team without id 77.
    EXPECT_EQ(team()->slot[0].id, 77u);
    PlayerRecord* list[] = {&team()->slot[0]};
    ASSERT_EQ(statdb_write_player_list(list, 1, 102), 1);
    EXPECT_TRUE(exists("game/102.fpf"));
    EXPECT_FALSE(exists("102.fpf"));
}

TEST_F(TeamFiles, EveryKitTeamBuildsAndFieldsEveryPosition) {
    use_data_set();
    for (int32_t id = 0; id < REAL_TEAM_COUNT; ++id) {
        ASSERT_EQ(statdb_build_team(id, team()), 1) << id;
        const TeamRecord& t = *team();
        // Within the era's roster limit (20, 33, 40, 50 players), so that no team starts a season
        // over it.
        const int32_t limits[ERA_COUNT] = {20, 33, 40, 50};
        // Ids are grouped by era: 0 to 7, 8 to 20, 21 to 46, and 47 upwards. In the first era the
        // limit equals the lower bound checked next, so those teams must have exactly 20 players.
        const int32_t era = id < 8 ? 0 : id < 21 ? 1 : id < 47 ? 2 : 3;
        ASSERT_GE(t.player_count, 20) << id;
        ASSERT_LE(t.player_count, limits[era]) << id;
        for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
            // Depths 1..n without gaps or repeats, at least two deep.
            std::vector<int> depths;
            for (const PlayerRecord& p : t.slot) {
                if (p.id && p.pos[position_unit(pos)].position == pos)
                    depths.push_back(p.pos[position_unit(pos)].depth);
            }
            std::sort(depths.begin(), depths.end());
            ASSERT_GE(depths.size(), 2u) << "team " << id << " position " << pos;
            // Depths 2, 1, 3 sort to 1, 2, 3 and pass. A repeat such as 1, 1, 3 and a gap such as
            // 1, 3 both fail at the second entry, where 2 is expected.
            for (size_t i = 0; i < depths.size(); ++i) ASSERT_EQ(depths[i], int(i + 1)) << id << " " << pos;
            ASSERT_EQ(t.position_count[pos], int32_t(depths.size()));
        }
    }
}

}  // namespace
