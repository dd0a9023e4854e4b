/*
 * Takes a team through a match and back: a scratch TeamRecord is written as a team file, built
 * into one of the global Teams, changed as play would change it, written back and read again.
 * Along the way it tests the position lookups, the rating of a tired player and the choice of
 * playbook. The fixture gives its tests a temporary working folder and match values reached
 * through one static link. Those values, Teams and the menu flag are global, so a change to them
 * outlives the test unless it is put back.
 */
#include <gtest/gtest.h>

#include "leaguedb/ingame.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::make_player;

// The match values a test plays with.
int32_t g_game_type = 0, g_era = 3, g_home_owner = 6, g_away_owner = 6, g_reset = 0, g_skip = 0, g_rows = 0;
// Filled by position, so the entries must follow the order of the struct's members. The link and
// its targets are static because they have to outlive SetUp.
const PlayerdbMatchLink kLink = {&g_game_type, &g_era,  &g_home_owner, &g_away_owner,
                                 &g_reset,     &g_skip, &g_rows,       nullptr};

class InGameTeams : public gmtest::LeagueTest {
protected:
    void SetUp() override {
        LeagueTest::SetUp();
        playerdb_set_match_link(&kLink);
        record = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        std::memset(record, 0, sizeof *record);
        // Zero is itself a position number, so a zeroed slot would look like a holder of position
        // 0; -1 marks an entry without a position.
        for (PlayerRecord& p : record->slot) {
            for (PositionDepth& pd : p.pos) pd.position = -1;
        }
        std::filesystem::create_directories(path("game"));
    }
    void TearDown() override {
        GM_FREE(record);
        LeagueTest::TearDown();
    }
    // Puts a player into a slot of the scratch record.
    PlayerRecord& put(int slot, uint32_t id, const char* first, const char* last, int32_t pos, int32_t depth) {
        // Replaces the whole slot, so other changes to the player must follow the call. The team
        // comes from record->id, which has to be set first. The position lands in the entry of its
        // own unit; a player can hold one in each of three.
        PlayerRecord& p = record->slot[slot];
        p = make_player(id, first, last);
        p.team = int32_t(record->id);
        p.pos[position_unit(pos)] = {pos, depth};
        return p;
    }
    TeamRecord* record = nullptr;
};

// Players in slots 3, 10 and 50 become indices 0, 1 and 2: the gaps vanish but the order stays.
// The depth rows hold these packed indices, not the record's slots.
TEST_F(InGameTeams, BuildingPacksPlayersAndOrdersTheDepthRows) {
    record->id = 12;
    put(3, 31, "Al", "Arm", POS_QB, 2).season.w[0] = 40;
    put(10, 32, "Bo", "Back", POS_QB, 1).pos[2] = {POS_KR, 1};
    put(50, 33, "Cy", "Cover", POS_CB, 1).injury = 7;
    record->slot[50].weeks_out = 2;
    record->slot[50].career.w[17] = 12;
    record->season.w[76] = 5;
    ASSERT_EQ(statdb_write_team(record), 1);

    InGameTeam& t = Teams[0];
    // The pattern acts as leftovers of an earlier match; zeros found afterwards, as in fatigue or
    // this_game, must have been written by the build.
    std::memset(&t, 0x33, sizeof t);
    playerdb_build_team(&t, 12, 1);
    EXPECT_EQ(t.id, 12u);
    ASSERT_EQ(t.player_count, 3);
    EXPECT_STREQ(t.players[0].name, "Al Arm");
    EXPECT_STREQ(t.players[2].name, "Cy Cover");
    EXPECT_EQ(t.players[1].id, 32u);
    EXPECT_EQ(t.players[1].index, 1);
    EXPECT_EQ(t.players[0].season.w[0], 40);
    EXPECT_EQ(t.players[2].career.w[17], 12);
    EXPECT_EQ(t.players[2].injury[0], 7);
    EXPECT_EQ(t.players[2].injury[1], 0);
    EXPECT_EQ(t.players[2].weeks_out, 2);
    EXPECT_EQ(t.players[2].fatigue, 0);
    EXPECT_EQ(t.players[1].built_pos[2], POS_KR);
    EXPECT_EQ(t.players[0].this_game.w[0], 0);
    EXPECT_EQ(t.season.w[76], 5);
    EXPECT_EQ(t.this_game.w[76], 0);
    EXPECT_EQ(t.position_count[POS_QB], 2);
    EXPECT_EQ(t.position_count[POS_KR], 1);
    EXPECT_EQ(t.position_count[POS_WR], 0);
    EXPECT_EQ(t.depth_rows[POS_QB][0], 1);  // Bo starts
    EXPECT_EQ(t.depth_rows[POS_QB][1], 0);
    EXPECT_EQ(t.depth_rows[POS_CB][0], 2);
    for (int32_t s : t.on_field) EXPECT_EQ(s, -1);
    EXPECT_EQ(playerdb_depth_in_unit(POS_HB, &t.players[0]), 2);  // his offence depth, whatever he plays
    EXPECT_EQ(playerdb_depth_in_unit(-1, &t.players[0]), 0);
    EXPECT_EQ(playerdb_depth_in_unit(POS_QB, nullptr), 0);
}

TEST_F(InGameTeams, DepthRowsKeepTheFirstTenHolders) {
    record->id = 20;
    // Depth runs against the slot order: slot 0 gets 12, slot 11 gets 1. Sorted, the row must read
    // 11, 10, ... 2, and the two deepest players, indices 1 and 0, find no room in it although
    // they are still counted.
    for (int i = 0; i < 12; ++i) put(i, uint32_t(100 + i), "W", "R", POS_WR, 12 - i);
    ASSERT_EQ(statdb_write_team(record), 1);
    playerdb_build_team(&Teams[1], 20, 1);
    EXPECT_EQ(Teams[1].position_count[POS_WR], 12);
    for (int i = 0; i < DEPTH_ROW; ++i) EXPECT_EQ(Teams[1].depth_rows[POS_WR][i], 11 - i);
    EXPECT_EQ(Teams[1].depth_rows[POS_WR + 1][0], 0);  // the next row is untouched
    InGamePlayer* out[TEAM_SLOTS];
    EXPECT_EQ(playerdb_players_at_position(&Teams[1], POS_WR, out), 12);
}

TEST_F(InGameTeams, HoldersOfAPositionAndTheirCount) {
    InGameTeam& t = Teams[0];
    std::memset(&t, 0, sizeof t);
    t.player_count = 3;
    for (int i = 0; i < 3; ++i) {
        for (int u = 0; u < 3; ++u) t.players[i].pos[u] = -1;
    }
    t.players[0].pos[1] = POS_LB;
    t.players[0].depth[1] = 0;  // no depth: listed last instead of stalling the scan
    t.players[2].pos[1] = POS_LB;
    t.players[2].depth[1] = 1;
    InGamePlayer* out[TEAM_SLOTS];
    // position_count was zeroed above, so the scan finds two holders where the count says 0; it
    // logs the mismatch and corrects the count to 2.
    ASSERT_EQ(playerdb_players_at_position(&t, POS_LB, out), 2);
    EXPECT_EQ(out[0], &t.players[2]);
    EXPECT_EQ(out[1], &t.players[0]);
    EXPECT_EQ(t.position_count[POS_LB], 2);
    EXPECT_NE(gmtest::debug_log().find("Position Count wrong."), std::string::npos);

    gmtest::debug_log().clear();
    // With no holder at all, a count of 2 is left alone and nothing is logged. The negative count
    // below is reported and reset to 0.
    t.position_count[POS_QB] = 2;
    EXPECT_EQ(playerdb_players_at_position(&t, POS_QB, out), 0);
    EXPECT_EQ(t.position_count[POS_QB], 2);
    EXPECT_TRUE(gmtest::debug_log().empty());
    t.position_count[POS_QB] = -1;
    EXPECT_EQ(playerdb_players_at_position(&t, POS_QB, out), 0);
    EXPECT_EQ(t.position_count[POS_QB], 0);
    EXPECT_NE(gmtest::debug_log().find("Position Count wrong."), std::string::npos);
    EXPECT_EQ(playerdb_players_at_position(&t, -1, out), 0);
    EXPECT_EQ(playerdb_players_at_position(&t, 17, out), 0);
}

// The expected rating comes from a copy whose five leg attributes are cut by hand and which is
// then rated as a rested player. A match shows that fatigue acts on the halfback's rating through
// those five alone.
TEST_F(InGameTeams, TiredRatingCutsTheLegsByFatigue) {
    InGamePlayer p;
    std::memset(&p, 0, sizeof p);
    p.weight = 200;
    for (int32_t& a : p.attr) a = 80;
    for (int32_t& k : p.kick) k = 60;
    // From 80, fatigue 50 halves the legs to 40 and 100 leaves nothing. Fatigue 30 gives 55, not
    // the 56 of an exact 70 percent, so the table pins the rounding too.
    struct Case {
        int32_t fatigue;
        int32_t legs;  // SPD ACL AGI STR REA after the cut
    } cases[] = {{0, 80}, {30, 55}, {50, 40}, {100, 0}};
    for (const Case& c : cases) {
        p.fatigue = c.fatigue;
        InGamePlayer cut = p;
        for (int a : {ATT_SPD, ATT_ACL, ATT_AGI, ATT_STR, ATT_REA}) cut.attr[a] = c.legs;
        EXPECT_EQ(playerdb_rate_tired_player(&p, POS_HB), playerdb_rate_player(&cut, POS_HB)) << c.fatigue;
    }
    EXPECT_EQ(playerdb_rate_player(&p, 17), 0);
    EXPECT_EQ(playerdb_rate_player(nullptr, 0), 0);
    // The in-game rating uses the same weights as the team record's.
    PlayerRecord r = make_player(1, "A", "B", 80, 200);
    // The in-game player keeps the kicking ratings apart in kick, at 60, while make_player set
    // them to 80 with the rest; both must hold the same values before the ratings can agree.
    for (int a = ATT_KIA; a <= ATT_PST; ++a) r.attr[a] = 60;
    p.fatigue = 0;
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos)
        EXPECT_EQ(playerdb_rate_player(&p, pos), statdb_rate_player(&r, pos));
}

TEST_F(InGameTeams, WriteBackSplitsNamesAndCarriesInjuriesForward) {
    record->id = 33;
    record->slot[5].id = 0;
    put(2, 71, "Mary", "Smith", POS_WR, 1);
    put(7, 72, "Hal", "Hurt", POS_S, 1);
    put(8, 73, "Ike", "Ill", POS_S, 2);
    put(9, 74, "Jo", "Gone", POS_S, 3);
    put(11, 75, "Kai", "Sore", POS_LB, 1);
    record->slot[2].overall = 77;
    ASSERT_EQ(statdb_write_team(record), 1);
    InGameTeam& t = Teams[1];
    playerdb_build_team(&t, 33, 1);
    ASSERT_EQ(t.player_count, 5);
    // A match keeps one name field. The write-back splits it at the first space, so a middle name
    // joins the last name.
    std::strcpy(t.players[0].name, "Mary Ann Smith");
    // The write-back lets a week pass: 3 weeks become 2. When none remain the kind is dropped too,
    // and 0 weeks do not turn negative. Of the three slots, the first non-zero kind is stored.
    struct Injury {
        int32_t weeks, kinds[3];
        int32_t weeks_after, kind_after;
    } injuries[] = {
        {3, {5, 0, 0}, 2, 5},  // one week fewer to sit out
        {1, {5, 0, 0}, 0, 0},  // healthy next week
        {2, {0, 0, 4}, 1, 4},  // the first slot with a kind
        {0, {6, 0, 0}, 0, 0},
    };
    for (int i = 0; i < 4; ++i) {
        t.players[1 + i].weeks_out = injuries[i].weeks;
        for (int k = 0; k < 3; ++k) t.players[1 + i].injury[k] = injuries[i].kinds[k];
    }
    t.players[0].this_game.w[14] = 88;
    t.this_game.w[13] = 88;
    t.players[0].pos[0] = POS_TE;  // moved during the match: the current position is kept

    {
        // The write-back puts the file one folder above the working folder. Leaving the block ends
        // the stay in "game", so the read below runs where the file now is.
        gmtest::CurrentDir in_game(path("game"));
        ASSERT_EQ(playerdb_write_team_file(&t), 1);  // always one folder up
    }
    ASSERT_EQ(statdb_read_team(33, record), 1);
    EXPECT_EQ(record->player_count, 5);
    const PlayerRecord& mary = record->slot[0];
    EXPECT_EQ(mary.id, 71u);
    EXPECT_STREQ(mary.first_name, "Mary");
    EXPECT_STREQ(mary.last_name, "Ann Smith");
    EXPECT_EQ(mary.overall, 0);
    EXPECT_EQ(mary.slot_index, 0);
    EXPECT_EQ(mary.pos[0].position, POS_TE);
    EXPECT_EQ(mary.last_game.w[14], 88);
    EXPECT_EQ(mary.team, 33);
    EXPECT_EQ(record->last_game.w[13], 88);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(record->slot[1 + i].weeks_out, injuries[i].weeks_after) << i;
        EXPECT_EQ(record->slot[1 + i].injury, injuries[i].kind_after) << i;
    }
    EXPECT_EQ(record->slot[5].id, 0u);
    EXPECT_EQ(record->slot[5].pos[0].position, -1);
}

TEST_F(InGameTeams, AFailedWriteBackIsReported) {
    record->id = 34;
    put(0, 1, "A", "B", POS_QB, 1);
    ASSERT_EQ(statdb_write_team(record), 1);
    playerdb_build_team(&Teams[0], 34, 1);
    playerdb_build_team(&Teams[1], 34, 1);
    // A folder with something in it occupies the name of the temporary file, so the write cannot
    // create it.
    std::filesystem::create_directories(path("34.tdf.tmp/blocked"));
    gmtest::CurrentDir in_game(path("game"));
    EXPECT_EQ(playerdb_write_team_file(&Teams[0]), 0);
    EXPECT_EQ(playerdb_write_team_file(nullptr), 0);
    // An id of -1 means no team on that side. With one real team the failed write comes back as
    // -1; with none there is nothing to write and the result is 0.
    EXPECT_EQ(playerdb_save_teams(34, -1), -1);
    EXPECT_EQ(playerdb_save_teams(-1, -1), 0);
}

// A side keeps its owner and team only while the team belongs to the match era. Era 0 ends at team
// 7, era 1 starts at 8 and still holds 20, era 3 starts at 47. Outside the era a user's book is
// dropped as well: team 21 with owner 1 in era 1 gets owner 6 and team 8.
TEST(PlaybookSource, TeamsOutsideTheMatchEraPlayTheEraFirstTeamsBook) {
    struct Case {
        int32_t team, owner, era;
        int32_t want_owner, want_team;
    } cases[] = {
        {50, 2, 3, 2, 50}, {47, 6, 3, 6, 47}, {76, 0, 3, 0, 76}, {46, 2, 3, 6, 47},  // a 1968 team in a 1997 match
        {8, 4, 0, 6, 0},   {7, 4, 0, 4, 7},   {20, 1, 1, 1, 20}, {21, 1, 1, 6, 8},
    };
    for (const Case& c : cases) {
        int32_t owner = -9, team = -9;
        playerdb_playbook_source(c.team, c.owner, c.era, &owner, &team);
        EXPECT_EQ(owner, c.want_owner) << c.team << " era " << c.era;
        EXPECT_EQ(team, c.want_team) << c.team << " era " << c.era;
    }
}

// Two teams of the data set play a season game: built from their team files, statistics
// changed, written back, read again.
TEST_F(InGameTeams, KitTeamsGoBackIntoTheirFilesIntact) {
    use_data_set();
    for (int32_t id : {50, 66}) ASSERT_EQ(statdb_rebuild_team_file(id), 1);
    TeamRecord* before[2] = {nullptr, nullptr};
    ASSERT_EQ(statdb_alloc_read_team(&before[0], 50), 1);
    ASSERT_EQ(statdb_alloc_read_team(&before[1], 66), 1);

    // Held by pointer because it has to end halfway through: the save runs in the subfolder, the
    // final reads in the folder above.
    auto in_game = std::make_unique<gmtest::CurrentDir>(path("game"));
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());  // as a match runs
    menu_in_match = 1;
    g_game_type = 1;
    g_era = 3;
    g_home_owner = 6;
    g_away_owner = 6;
    ASSERT_EQ(playerdb_load_teams(50, 66), 0);
    for (const InGameTeam& t : Teams) {
        for (int row = 0; row < 6; ++row) {
            EXPECT_NE(t.loaded.offence[row][0], nullptr) << row;
            EXPECT_NE(t.loaded.defence[row][0], nullptr) << row;
            EXPECT_NE(t.loaded.offence_names[row][0], 0) << row;
        }
    }
    playerdb_free_playbook(&Teams[0], 0);
    EXPECT_EQ(Teams[0].loaded.offence[0][0], nullptr);
    // At the end of a match the working table points at the loaded plays; freeing the called
    // plays releases each once and forgets them in both tables.
    InGameTeam& away = Teams[1];
    for (int row = 0; row < 6; ++row) {
        for (int k = 0; k < PLAYS_PER_ROW; ++k) {
            // Both tables now hold the same pointers, so freeing each table on its own would
            // release a play twice. The defence starts at row 7, not 6.
            away.play_table[row][k] = away.loaded.offence[row][k];
            away.play_table[7 + row][k] = away.loaded.defence[row][k];
        }
    }
    playerdb_free_called_plays(&away);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(away.play_table[row][0], nullptr);
        EXPECT_EQ(away.loaded.defence[row][0], nullptr);
    }
    playerdb_free_playbook(&away, 1);  // nothing left to free twice
    EXPECT_EQ(HomeTeamId, 50);
    EXPECT_EQ(AwayTeamId, 66);
    EXPECT_EQ(Teams[0].player_count, statdb_count_players(before[0]));
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < Teams[side].player_count; ++i) {
            // Each player of a team gets a different value, so statistics written to the wrong
            // player show up.
            Teams[side].players[i].this_game.w[9] = i + 1;
            Teams[side].players[i].season.w[9] += i + 1;
        }
        Teams[side].this_game.w[8] = 30;
        Teams[side].season.w[76] += 1;
    }
    ASSERT_EQ(playerdb_save_teams(50, 66), 0);
    menu_in_match = 0;
    g_game_type = 0;
    in_game.reset();

    for (int side = 0; side < 2; ++side) {
        TeamRecord* after = nullptr;
        ASSERT_EQ(statdb_alloc_read_team(&after, side ? 66 : 50), 1);
        EXPECT_EQ(after->season.w[76], 1);
        EXPECT_EQ(after->last_game.w[8], 30);
        // The loop walks the old, possibly scattered slots while n follows the packed ones. It
        // advances only past a real player, which keeps old and now on the same one.
        int n = 0;
        for (const PlayerRecord& old : before[side]->slot) {
            if (!old.id) continue;
            const PlayerRecord& now = after->slot[n];
            EXPECT_EQ(now.id, old.id);
            EXPECT_STREQ(now.first_name, old.first_name);
            EXPECT_STREQ(now.last_name, old.last_name);
            for (int u = 0; u < 3; ++u) {
                EXPECT_EQ(now.pos[u].position, old.pos[u].position);
                EXPECT_EQ(now.pos[u].depth, old.pos[u].depth);
            }
            EXPECT_EQ(std::memcmp(now.attr, old.attr, sizeof old.attr), 0);
            EXPECT_EQ(now.jersey, old.jersey);
            EXPECT_EQ(now.age, old.age);
            EXPECT_EQ(now.weight, old.weight);
            // The career totals must come back unchanged: the write-back does not add this game to
            // them.
            EXPECT_EQ(std::memcmp(&now.career, &old.career, sizeof old.career), 0);
            EXPECT_EQ(now.season.w[9], n + 1);
            EXPECT_EQ(now.last_game.w[9], n + 1);
            ++n;
        }
        EXPECT_EQ(std::memcmp(after->position_count, before[side]->position_count, sizeof after->position_count), 0);
        statdb_free_team(&after);
    }
    statdb_free_team(&before[0]);
    statdb_free_team(&before[1]);
}

}  // namespace
