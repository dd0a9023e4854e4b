/*
 * Tests how prefs.dat and season.dat are read, written and repaired. A read that finds no file, or
 * one of the wrong size, returns 1 with the defaults and leaves a new file of the right size
 * behind; a file of the right size is loaded and its out-of-range values are replaced. The tests
 * for that repair pass bad values through a write and look at what the next read returns. While
 * the global menu_in_match is set, both files are looked for in the parent folder.
 */
#include <gtest/gtest.h>

#include <set>

#include "leaguedb/season.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::LeagueTest;

// Raw storage for the playbooks of all saved users. Tests fill and compare it byte by byte, while
// get() hands the same memory on as Playbook. The alignment serves that cast, since a plain char
// array may start at any address.
struct PlaybookBytes {
    alignas(4) unsigned char b[SAVED_USERS * PLAYBOOK_BYTES];
    Playbook* get() { return reinterpret_cast<Playbook*>(b); }
};

class SeasonFiles : public LeagueTest {};

TEST_F(SeasonFiles, MissingPrefsGiveTheDefaultsAndAreWritten) {
    Preferences p;
    SavedUser users[SAVED_USERS];
    // Both blocks start with junk, so a field that the defaults leave unset cannot pass as zero by
    // luck.
    std::memset(&p, 0xAB, sizeof p);
    std::memset(users, 0xCD, sizeof users);
    EXPECT_EQ(statdb_read_prefs(&p, users), 1);
    const uint32_t expected[PREF_WORDS] = {0,  0, 0, 1, 1,  1, 1, 0, 1,  1,  1, 1,  1, 12, 12, 0, 0,
                                           12, 1, 0, 1, 18, 0, 0, 3, 68, 66, 0, 0,  0, 0,  0,  0, 0,
                                           0,  0, 0, 0, 0,  0, 0, 0, 0,  0,  0, 65, 5, 5,  5};
    for (int i = 0; i < PREF_WORDS; ++i) EXPECT_EQ(p.w[i], expected[i]) << "word " << i;
    for (const SavedUser& u : users) {
        EXPECT_EQ(u.name[0], 0);
        EXPECT_EQ(u.wins + u.losses + u.ties, 0u);
    }
    EXPECT_EQ(file_size("prefs.dat"), 460u);
}

TEST_F(SeasonFiles, MissingSeasonGivesTheBuiltInLeague) {
    SeasonRecord s;
    PlaybookBytes pb;
    std::memset(pb.b, 0x77, sizeof pb.b);
    EXPECT_EQ(statdb_read_season(&s, pb.get()), 1);
    EXPECT_EQ(file_size("season.dat"), 10320u);
    EXPECT_EQ(s.games_per_week, 15);
    EXPECT_EQ(s.divisions_per_conference, 3);
    EXPECT_EQ(s.teams_per_division, 5);
    EXPECT_EQ(s.regular_weeks, 17);
    EXPECT_EQ(s.era, 3);
    EXPECT_EQ(s.built_teams, 0);
    EXPECT_EQ(s.team_count, 30);
    for (unsigned char c : pb.b) ASSERT_EQ(c, 0);

    const int32_t week1[15][2] = {{69, 51}, {56, 59}, {67, 47}, {62, 64}, {63, 52}, {60, 58}, {68, 75}, {50, 48},
                                  {65, 72}, {70, 71}, {74, 73}, {76, 66}, {54, 57}, {61, 49}, {53, 55}};
    for (int g = 0; g < 15; ++g) {
        EXPECT_EQ(s.schedule[g].home, week1[g][0]) << g;
        EXPECT_EQ(s.schedule[g].away, week1[g][1]) << g;
        EXPECT_EQ(s.schedule[g].state, GAME_TO_PLAY);
    }
    // Every regular week seats each 1997 team once, and no pairing repeats.
    std::set<std::pair<int, int>> pairs;
    for (int w = 0; w < 17; ++w) {
        std::set<int> seen;
        for (int g = 0; g < 15; ++g) {
            const SeasonGame& game = s.schedule[w * 15 + g];
            EXPECT_TRUE(seen.insert(game.home).second && seen.insert(game.away).second) << "week " << w;
            // The smaller id goes first, so 69 against 51 and 51 against 69 count as one pairing.
            // The set outlives the week loop and ends with 17 * 15 = 255 pairs.
            EXPECT_TRUE(pairs.insert({std::min(game.home, game.away), std::max(game.home, game.away)}).second);
        }
        // The week has put 30 different ids into the set. From 47 to 76 there are just 30 ids, so
        // these two checks prove that every team plays.
        EXPECT_EQ(*seen.begin(), 47);
        EXPECT_EQ(*seen.rbegin(), 76);
    }
    // Weeks 17 to 20, counted from zero, have no opponents yet. They hold -1 for no team, since 0
    // is a valid team id, and their state is already GAME_PLAYED.
    for (int w = 17; w < 21; ++w) {
        for (int g = 0; g < 15; ++g) {
            const SeasonGame& game = s.schedule[w * 15 + g];
            EXPECT_TRUE(game.home == -1 && game.away == -1 && game.state == GAME_PLAYED);
        }
    }
    for (int g = 0; g < 15; ++g) EXPECT_TRUE(s.schedule[21 * 15 + g].home == 0 && s.schedule[21 * 15 + g].state == 0);

    const int32_t slot_teams[30] = {51, 47, 50, 48, 49, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                                    63, 64, 62, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};
    for (int i = 0; i < 30; ++i) {
        const LeagueSlot& slot = s.slots[i];
        EXPECT_EQ(slot.team, slot_teams[i]);
        EXPECT_EQ(slot.conference, i / 15);
        EXPECT_EQ(slot.division, (i % 15) / 5);
        EXPECT_EQ(slot.owner, -1);
        EXPECT_EQ(slot.owner_name[0], 0);
        EXPECT_EQ(slot.wins + slot.losses + slot.ties, 0);
    }
}

TEST_F(SeasonFiles, RoundTripKeepsEveryByte) {
    Preferences p;
    SavedUser users[SAVED_USERS];
    statdb_default_prefs(&p);
    std::memset(users, 0, sizeof users);
    p.w[PREF_QUARTER_MINUTES] = 15;
    p.w[PREF_ERA] = 1;
    std::strcpy(users[2].name, "Kim Lee");
    users[2].wins = 7;
    users[2].percentage = 583;
    ASSERT_EQ(statdb_write_prefs(&p, users), 1);
    Preferences p2;
    SavedUser users2[SAVED_USERS];
    ASSERT_EQ(statdb_read_prefs(&p2, users2), 1);
    EXPECT_EQ(std::memcmp(&p, &p2, sizeof p), 0);
    EXPECT_EQ(std::memcmp(users, users2, sizeof users), 0);

    SeasonRecord s;
    statdb_default_season(&s);
    s.week = 4;
    s.built_teams = 30;
    s.schedule[3].home_score = 21;
    s.schedule[3].state = GAME_PLAYED;
    std::strcpy(s.slots[5].owner_name, "Kim Lee");
    s.slots[5].owner = 2;
    PlaybookBytes pb;
    // The pattern repeats only after 256 bytes, as 7 and 256 share no factor, so playbook data
    // moved by a few bytes would show.
    for (size_t i = 0; i < sizeof pb.b; ++i) pb.b[i] = static_cast<unsigned char>(i * 7);
    ASSERT_EQ(statdb_write_season(&s, pb.get()), 1);
    EXPECT_FALSE(exists("season.dat.tmp"));
    SeasonRecord s2;
    PlaybookBytes pb2;
    ASSERT_EQ(statdb_read_season(&s2, pb2.get()), 1);
    EXPECT_EQ(std::memcmp(&s, &s2, sizeof s), 0);
    EXPECT_EQ(std::memcmp(pb.b, pb2.b, sizeof pb.b), 0);
    // The file is the record followed by the playbooks, little-endian.
    auto bytes = read_bytes("season.dat");
    ASSERT_EQ(bytes.size(), 10320u);
    // Counted in words of four bytes, the week is word 5 and the number of built teams word 7. The
    // schedule starts at word 9 with five words a game and the home score third, so the score of
    // game 3 is word 9 + 15 + 2 = 26.
    EXPECT_EQ(bytes[5 * 4], 4);
    EXPECT_EQ(bytes[7 * 4], 30);
    EXPECT_EQ(bytes[(9 + 3 * 5 + 2) * 4], 21);
    EXPECT_EQ(bytes[8436 + 1], 7);
}

TEST_F(SeasonFiles, FilesOfTheWrongSizeAreReplacedByTheDefaults) {
    write_bytes("prefs.dat", std::vector<unsigned char>(459, 0xFF));
    write_bytes("season.dat", std::vector<unsigned char>(10321, 0xFF));
    Preferences p;
    SavedUser users[SAVED_USERS];
    EXPECT_EQ(statdb_read_prefs(&p, users), 1);
    EXPECT_EQ(p.w[PREF_EXHIBITION_HOME], 68u);
    EXPECT_EQ(file_size("prefs.dat"), 460u);
    SeasonRecord s;
    PlaybookBytes pb;
    EXPECT_EQ(statdb_read_season(&s, pb.get()), 1);
    EXPECT_EQ(s.team_count, 30);
    EXPECT_EQ(file_size("season.dat"), 10320u);
}

TEST_F(SeasonFiles, ValuesThatIndexTablesAreBroughtIntoRange) {
    SeasonRecord s;
    statdb_default_season(&s);
    s.games_per_week = 40;
    s.regular_weeks = 30;
    s.week = -3;
    s.era = 9;
    s.team_count = 31;
    // 16 would fit the 40 games a week stored above, but not the 15 they are corrected to. It
    // comes back as 0, so the index is judged against the corrected count.
    s.game_index = 16;
    s.slots[2].team = 500;
    s.slots[3].owner = 6;
    std::memset(s.slots[4].owner_name, 'x', sizeof s.slots[4].owner_name);
    PlaybookBytes pb{};
    ASSERT_EQ(statdb_write_season(&s, pb.get()), 1);
    SeasonRecord r;
    ASSERT_EQ(statdb_read_season(&r, pb.get()), 1);
    EXPECT_EQ(r.games_per_week, 15);
    EXPECT_EQ(r.regular_weeks, 17);
    EXPECT_EQ(r.week, 0);
    EXPECT_EQ(r.era, 3);
    EXPECT_EQ(r.team_count, 30);
    EXPECT_EQ(r.game_index, 0);
    EXPECT_EQ(r.slots[2].team, -1);
    EXPECT_EQ(r.slots[3].owner, -1);
    EXPECT_EQ(r.slots[4].owner_name[23], 0);

    // The ends of the ranges are states the season screens save: a week whose last game has been
    // booked (game index = games per week), and the week after the last post-season round.
    struct Edge {
        int32_t games_per_week, game_index, week;
        int32_t kept_index, kept_week;
    } edges[] = {
        {15, 15, 22, 15, 22},
        {13, 13, 21, 13, 21},
        {13, 14, 23, 0, 0},
        {4, 0, 0, 0, 0},
    };
    // With 13 games a week an index of 13 stays and 14 becomes 0, although 14 would fit a week of
    // 15 games. Week 22 stays and week 23 becomes 0.
    for (const Edge& e : edges) {
        statdb_default_season(&s);
        s.games_per_week = e.games_per_week;
        s.game_index = e.game_index;
        s.week = e.week;
        ASSERT_EQ(statdb_write_season(&s, pb.get()), 1);
        ASSERT_EQ(statdb_read_season(&r, pb.get()), 1);
        EXPECT_EQ(r.game_index, e.kept_index) << e.games_per_week << " " << e.game_index;
        EXPECT_EQ(r.week, e.kept_week) << e.week;
    }

    Preferences p;
    SavedUser users[SAVED_USERS];
    statdb_default_prefs(&p);
    std::memset(users, 'y', sizeof users);
    p.w[PREF_ERA] = 4;
    p.w[PREF_SEASON_ERA] = 2;
    p.w[PREF_SHOWN_ERA] = 7;
    p.w[PREF_EXHIBITION_AWAY] = 77;
    p.w[PREF_CAMERA_MODE] = 8;
    ASSERT_EQ(statdb_write_prefs(&p, users), 1);
    Preferences q;
    ASSERT_EQ(statdb_read_prefs(&q, users), 1);
    // The repairs differ by word: era 4 becomes 3, shown era 7 becomes 5, away team 77 goes back
    // to its default 66, and camera mode 8 becomes 0. The season era 2 is in range and stays.
    EXPECT_EQ(q.w[PREF_ERA], 3u);
    EXPECT_EQ(q.w[PREF_SEASON_ERA], 2u);
    EXPECT_EQ(q.w[PREF_SHOWN_ERA], 5u);
    EXPECT_EQ(q.w[PREF_EXHIBITION_AWAY], 66u);
    EXPECT_EQ(q.w[PREF_CAMERA_MODE], 0u);
    EXPECT_EQ(users[0].name[23], 0);
}

TEST_F(SeasonFiles, DuringAMatchBothFilesLiveOneFolderUp) {
    std::filesystem::create_directories(path("game"));
    // The code under test now works in the game folder, while path(), exists() and file_size()
    // still count from the test's own folder. Below, prefs.dat therefore means the file in the
    // parent.
    gmtest::CurrentDir in_game(path("game"));
    menu_in_match = 1;
    Preferences p;
    SavedUser users[SAVED_USERS];
    SeasonRecord s;
    PlaybookBytes pb;
    EXPECT_EQ(statdb_read_prefs(&p, users), 1);
    EXPECT_EQ(statdb_read_season(&s, pb.get()), 1);
    EXPECT_EQ(file_size("prefs.dat"), 460u);
    EXPECT_EQ(file_size("season.dat"), 10320u);
    EXPECT_FALSE(exists("game/prefs.dat"));
    EXPECT_FALSE(exists("game/season.dat"));
}

TEST_F(SeasonFiles, AFailedWriteIsReportedWithTheBareName) {
    std::filesystem::create_directories(path("game"));
    std::filesystem::create_directories(path("prefs.dat/blocked"));  // a folder where the file goes
    gmtest::CurrentDir in_game(path("game"));
    menu_in_match = 1;
    Preferences p;
    SavedUser users[SAVED_USERS] = {};
    statdb_default_prefs(&p);
    EXPECT_EQ(statdb_write_prefs(&p, users), 0);
    // The message leaves out the parent folder although the write went there, and the temporary
    // file is gone after the failure.
    EXPECT_NE(gmtest::debug_log().find("Unable to write file 'prefs.dat'"), std::string::npos) << gmtest::debug_log();
    EXPECT_FALSE(exists("prefs.dat.tmp"));
}

}  // namespace
