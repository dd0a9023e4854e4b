// The roster rules: the computer trim per era, signing and releasing through the free-agent
// pool, the pool file as outside input, the texts of the list and detail views, name edits and
// the question asked when a roster is left above its limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "front/rostlog.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

// Team id shared by the hand-built rosters. The trim test writes, trims and reads back the team
// under this id, so the three steps meet on the same team file.
constexpr int32_t TEAM = 50;

// Builds a player from zeroed bytes, with `attr` in all his attributes so that a case can order
// players by rating with one number. `held` lists position and depth pairs.
PlayerRecord player(uint32_t id, int32_t attr, std::vector<std::pair<int32_t, int32_t>> held) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.id = id;
    std::snprintf(p.last_name, sizeof p.last_name, "Last%u", unsigned(id));
    std::snprintf(p.first_name, sizeof p.first_name, "First%u", unsigned(id));
    p.team = TEAM;
    // A zeroed entry would read as position 0, which is a real position, so every unit is first
    // marked as holding none.
    for (PositionDepth& pd : p.pos) pd = {-1, 0};
    // Each unit has one entry, so a quarterback who also returns kicks fills two of them, while a
    // second position in the same unit would replace the first.
    for (const auto& [position, depth] : held) p.pos[position_unit(position)] = {position, depth};
    p.weight = 220;
    p.age = 25;
    p.jersey = int32_t(id % 100);
    for (int32_t& a : p.attr) a = attr;
    p.agr = 50;
    p.face = -1;
    return p;
}

// A team held only in memory, in which id 0 marks a free slot. Tests that need it on disk write
// `team` themselves.
struct Roster {
    std::unique_ptr<TeamRecord> team = std::make_unique<TeamRecord>();
    Roster() {
        std::memset(team.get(), 0, sizeof *team);
        team->id = TEAM;
        for (PlayerRecord& p : team->slot)
            for (PositionDepth& pd : p.pos) pd = {-1, 0};
    }
    // Stores a copy in the first free slot. When no slot is free the player is dropped without a
    // word, so a test that fills the roster checks `count()` as well.
    void add(const PlayerRecord& p) {
        for (PlayerRecord& s : team->slot)
            if (s.id == 0) {
                s = p;
                // The copy brought the source's `slot_index` along, so it is set again to the
                // place the player really has in the array.
                s.slot_index = int32_t(&s - team->slot);
                return;
            }
    }
    int32_t count() {
        // Clearing the stored count first keeps a number from before the last change out of the
        // result.
        team->player_count = 0;
        return statdb_count_players(team.get());
    }
    const PlayerRecord* find(uint32_t id) const {
        for (const PlayerRecord& p : team->slot)
            if (p.id == id) return &p;
        return nullptr;
    }
};

// The pool file as a player list of `n` players with ids from 5000.
void write_pool(int32_t n) {
    std::vector<PlayerRecord> players;
    std::vector<PlayerRecord*> pointers;
    // The pointers are taken only once `players` is complete, since growing the vector could move
    // the records they point to.
    players.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) players.push_back(player(5000u + uint32_t(i), 50, {{POS_QB, 1}}));
    for (PlayerRecord& p : players) pointers.push_back(&p);
    PlayerRecord* none = nullptr;
    // An empty vector's `data()` may be null, so a pool of none passes the address of one null
    // pointer instead. A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_EQ(statdb_write_player_list(n > 0 ? pointers.data() : &none, n, FREE_AGENT_LIST), 1);
}

// Gives each test an era 3 league, the game data as a data root and a temporary current directory,
// where the team and pool files land. `here_` is built from `dir_`, so their order of declaration
// matters.
class RosterRules : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        gmtest::fresh_league(3);
    }
    void TearDown() override {
        // This also runs after a failed ASSERT, so a test may leave its pool in the global. The
        // list source and the era are put back because tests here change them, and a later test
        // would otherwise start from them.
        rostlog_free_pool(&free_agent_pool);
        rostlog_list_source = LIST_FROM_TEAM;
        datapath_reset();
        menu_era = 3;
    }
    gmtest::TempDir dir_;
    gmtest::CurrentDir here_{dir_.path()};
};

// --- the trim --------------------------------------------------------------------------------------

struct TrimCase {
    const char* name;
    int32_t era;
    std::vector<PlayerRecord> players;
    int32_t pool_before;
    std::vector<uint32_t> released;  // ids that leave for the pool
    int32_t count_after;
};

// Pads the roster to `total` with players of ids from 900 who hold no position. Their attributes
// of 99 are high, but it is the missing position that keeps them from being candidates. Three
// quarterbacks and a total of 22 add 19 of them.
std::vector<PlayerRecord> with_unplaced(std::vector<PlayerRecord> v, int32_t total) {
    for (uint32_t id = 900; int32_t(v.size()) < total; ++id) v.push_back(player(id, 99, {}));
    return v;
}

TEST_F(RosterRules, TheTrimReleasesTheLowestRatedCandidatesAndNoMore) {
    const std::vector<TrimCase> cases = {
        // 1932 keeps no quarterback beyond depth 0: even the starter is a candidate; the lowest
        // rated two of three go, players holding no position never do.
        {"1932 depth 0",
         0,
         with_unplaced({player(1, 80, {{POS_QB, 1}}), player(2, 40, {{POS_QB, 2}}), player(3, 60, {{POS_QB, 3}})}, 22),
         0,
         {2, 3},
         20},
        // 1997 keeps the starting quarterback; candidates by rating, not by depth.
        {"1997 by rating",
         3,
         with_unplaced({player(1, 30, {{POS_QB, 1}}), player(2, 90, {{POS_QB, 2}}), player(3, 45, {{POS_QB, 3}}),
                        player(4, 70, {{POS_QB, 4}})},
                       52),
         0,
         {3, 4},
         50},
        // Three over the limit with two candidates: both go, the team stays one over.
        {"fewer candidates",
         3,
         with_unplaced({player(1, 50, {{POS_QB, 1}}), player(2, 50, {{POS_QB, 2}}), player(3, 60, {{POS_QB, 3}})}, 53),
         0,
         {2, 3},
         51},
        // A full pool takes nobody: the candidates stay on their team.
        {"full pool",
         3,
         with_unplaced({player(1, 50, {{POS_QB, 1}}), player(2, 40, {{POS_QB, 2}})}, 51),
         FREE_AGENT_CAPACITY,
         {},
         51},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        menu_era = c.era;
        Roster r;
        for (const PlayerRecord& p : c.players) r.add(p);
        ASSERT_EQ(statdb_write_team(r.team.get()), 1);
        write_pool(c.pool_before);
        // The result is the excess over the era's limit, not the number released: "fewer
        // candidates" has 53 players against 50 and returns 3 though two leave, and "full pool"
        // returns 1 though nobody does.
        EXPECT_EQ(rostlog_trim_roster(TEAM, 0), int32_t(c.players.size()) - ROSTER_LIMITS[c.era]);
        // With -1 the result is 0 even in the cases that stay at 51, so it does not show that a
        // team is within its limit.
        EXPECT_EQ(rostlog_trim_roster(TEAM, -1), 0);

        Roster after;
        ASSERT_EQ(statdb_read_team(TEAM, after.team.get()), 1);
        EXPECT_EQ(after.count(), c.count_after);
        FreeAgentPool* pool = rostlog_load_pool();
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->count, c.pool_before + int32_t(c.released.size()));
        for (size_t k = 0; k < c.released.size(); ++k) {
            EXPECT_EQ(after.find(c.released[k]), nullptr) << c.released[k];
            bool in_pool = false;
            // Released players are added behind those already in the pool, so the search starts at
            // the old count. Their order among themselves is left open.
            for (int32_t i = c.pool_before; i < pool->count; ++i)
                in_pool = in_pool || pool->players[i]->id == c.released[k];
            EXPECT_TRUE(in_pool) << c.released[k];
        }
        rostlog_free_pool(&pool);
    }
}

TEST_F(RosterRules, TheTrimCountsNothingForTeamsOutsideTheLeagueRange) {
    // No slot of this league holds 77, and 102 is the number in the pool's own file name, so
    // neither may be taken for a team with players to trim.
    for (int32_t id : {-1, 77, 102}) {
        EXPECT_EQ(rostlog_trim_roster(id, 0), 0) << id;
        EXPECT_EQ(rostlog_trim_roster(id, -1), 0) << id;
    }
}

// --- the pool as outside input -----------------------------------------------------------------

TEST_F(RosterRules, APoolFileTheReaderRefusesGivesAnEmptyPool) {
    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The count is stored in four bytes, lowest first: 1601 becomes 41 06 00 00 in hexadecimal.
    // All 1601 records follow it, so the file is refused for its count and not for being short.
    std::vector<uint8_t> past_capacity(4, 0);
    const uint32_t n = FREE_AGENT_CAPACITY + 1;
    for (int i = 0; i < 4; ++i) past_capacity[size_t(i)] = uint8_t(n >> (8 * i));
    past_capacity.resize(4 + size_t(n) * sizeof(PlayerRecord), 0);
    const std::vector<Bad> cases = {
        {"count past 1600 with its records", past_capacity},
        {"count with no records", {3, 0, 0, 0}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"too short for a count", {1, 0}},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.name);
        dir_.write("102.fpf", b.bytes);
        FreeAgentPool* pool = rostlog_load_pool();
        // A refused file still yields a pool object with no players, which the caller has to free
        // like any other.
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->count, 0);
        rostlog_free_pool(&pool);
    }
    // A missing file is no error either: loading gives an empty pool and creates the file.
    std::filesystem::remove(dir_.path() / "102.fpf");
    FreeAgentPool* pool = rostlog_load_pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->count, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "102.fpf"));
    rostlog_free_pool(&pool);
}

// --- signing and releasing -------------------------------------------------------------------------

TEST_F(RosterRules, AReleasedPlayerComesLastInThePoolListsAndASignedOneAfterEachLastDepth) {
    write_pool(2);
    // The pool goes into the global because the group lists read it from there when the list
    // source is the pool; the team argument is then null.
    free_agent_pool = rostlog_load_pool();
    ASSERT_NE(free_agent_pool, nullptr);
    Roster r;
    r.add(player(1, 50, {{POS_QB, 1}, {POS_KR, 1}}));
    r.add(player(2, 50, {{POS_QB, 2}}));
    r.add(player(3, 50, {{POS_WR, 1}, {POS_PR, 1}}));

    // Success is 1 for a release but 0 for a signing, so the two results must not be tested the
    // same way.
    ASSERT_EQ(rostlog_release_to_pool(r.team.get(), &r.team->slot[0], free_agent_pool), 1);
    EXPECT_EQ(r.find(1), nullptr);
    EXPECT_EQ(r.find(2)->pos[UNIT_OFFENCE].depth, 1) << "the depth chart closes up";
    rostlog_list_source = LIST_FROM_POOL;
    PlayerRecord* list[FREE_AGENT_CAPACITY];
    // Group 0 also holds the two quarterbacks written first, so being last there shows the order.
    // In group 8 the released player is the only returner.
    for (int32_t group : {0, 8}) {
        const int32_t n = rostlog_group_players(nullptr, group, list);
        ASSERT_GT(n, 0);
        EXPECT_EQ(list[n - 1]->id, 1u) << "group " << group;
    }
    ASSERT_EQ(rostlog_save_pool(free_agent_pool), 1);
    FreeAgentPool* reread = rostlog_load_pool();
    ASSERT_EQ(reread->count, 3);
    EXPECT_EQ(reread->players[2]->id, 1u);
    rostlog_free_pool(&reread);

    // Signed back: behind the last quarterback and the last kick returner.
    r.add(player(4, 50, {{POS_KR, 1}}));
    // Index 2 is the released player, behind the two from the file. He left with depth 1 at both
    // positions, but player 2 has moved up to first quarterback and player 4 is now first kick
    // returner, so he comes back as second at each.
    ASSERT_EQ(rostlog_sign_from_pool(r.team.get(), free_agent_pool, 2), 0);
    const PlayerRecord* back = r.find(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pos[UNIT_OFFENCE].position, POS_QB);
    EXPECT_EQ(back->pos[UNIT_OFFENCE].depth, 2);
    EXPECT_EQ(back->pos[UNIT_SPECIAL].position, POS_KR);
    EXPECT_EQ(back->pos[UNIT_SPECIAL].depth, 2);
    EXPECT_EQ(free_agent_pool->count, 2);
    for (int32_t i = 0; i < free_agent_pool->count; ++i) EXPECT_NE(free_agent_pool->players[i]->id, 1u);
}

TEST_F(RosterRules, AFullRosterRefusesASigningAndAFullPoolARelease) {
    write_pool(1);
    FreeAgentPool* pool = rostlog_load_pool();
    Roster r;
    for (uint32_t id = 1; id <= uint32_t(ROSTER_CAPACITY); ++id) r.add(player(id, 50, {{POS_LB, int32_t(id)}}));
    EXPECT_EQ(rostlog_sign_from_pool(r.team.get(), pool, 0), 1);
    EXPECT_EQ(pool->count, 1);
    EXPECT_EQ(r.count(), ROSTER_CAPACITY);

    // Only the count is raised, with no players behind it, so the refusal has to come from the
    // count alone.
    pool->count = FREE_AGENT_CAPACITY;
    // Players were added in id order from 1, so slot 5 holds id 6. Here 0 means refused, while the
    // refused signing above returned 1.
    EXPECT_EQ(rostlog_release_to_pool(r.team.get(), &r.team->slot[5], pool), 0);
    EXPECT_NE(r.find(6), nullptr);
    EXPECT_EQ(r.count(), ROSTER_CAPACITY);
    rostlog_free_pool(&pool);
}

// --- texts -------------------------------------------------------------------------------------------

TEST(RosterTexts, TheOutForTextByWeeks) {
    // The wording changes at two edges: the singular for exactly 1, and "Season" from 19 weeks on.
    const struct {
        int32_t weeks;
        const char* text;
    } cases[] = {{1, "1 week"}, {2, "2 weeks"}, {18, "18 weeks"}, {19, "Season"}, {40, "Season"}};
    for (const auto& c : cases) {
        char text[16];
        rostlog_out_for_text(c.weeks, text, int32_t(sizeof text));
        EXPECT_STREQ(text, c.text) << c.weeks;
    }
}

TEST(RosterTexts, CellsShowNumbersPositionsAndHandedness) {
    // The three positions lie in different units, so the group decides which one the position cell
    // shows: 0 gives QB, 4 and 6 both give LB, and 8 gives PR.
    PlayerRecord p = player(7, 61, {{POS_QB, 1}, {POS_LB, 2}, {POS_PR, 1}});
    char text[16];
    // `code` picks the column: 0 the jersey, 1 the position, 5 the weight, 7 the rating of 61 and
    // 23 the throwing hand. A jersey of 0 is shown, but 100 leaves the cell empty.
    const struct {
        int32_t jersey, handed, code, group;
        const char* text;
    } cases[] = {
        {99, 0, 0, 0, "99"}, {100, 0, 0, 0, ""},  {0, 0, 0, 0, "0"},    {12, 1, 23, 0, "L"},
        {12, 0, 23, 0, "R"}, {12, 0, 1, 0, "QB"}, {12, 0, 1, 6, "LB"},  {12, 0, 1, 8, "PR"},
        {12, 0, 1, 4, "LB"}, {12, 0, 7, 0, "61"}, {12, 0, 5, 0, "220"},
    };
    for (const auto& c : cases) {
        p.jersey = c.jersey;
        p.handedness = c.handed;
        rostlog_cell_text(&p, c.code, c.group, text, int32_t(sizeof text));
        EXPECT_STREQ(text, c.text) << "code " << c.code << " group " << c.group << " jersey " << c.jersey;
    }
}

TEST(RosterTexts, AnEditedNameGoesIntoItsFields) {
    // With a comma the last name comes first, without one the first name does. The long name is
    // cut to 15 characters. The player starts as "First1 Last1", so the empty first name for
    // "SMITH," shows that the old one is cleared.
    const struct {
        const char* typed;
        const char* first;
        const char* last;
    } cases[] = {
        {"SMITH, JOE", "JOE", "SMITH"},
        {"JOE SMITH", "JOE", "SMITH"},
        {"SMITH,", "", "SMITH"},
        {"VAN DYKE, DICK", "DICK", "VAN DYKE"},
        {"AVERYLONGLASTNAMEOVER, X", "X", "AVERYLONGLASTNA"},
    };
    for (const auto& c : cases) {
        PlayerRecord p = player(1, 50, {});
        rostlog_store_edited_name(&p, c.typed);
        EXPECT_STREQ(p.first_name, c.first) << c.typed;
        EXPECT_STREQ(p.last_name, c.last) << c.typed;
    }
}

TEST(RosterTexts, LeavingAboveTheLimitAsksWithTheExcess) {
    struct Case {
        int32_t players;
        int32_t excess;
        const char* word;
    };
    for (const Case& c : {Case{50, 0, ""}, Case{49, 0, ""}, Case{51, 1, "1 player."}, Case{53, 3, "3 players."}}) {
        Roster r;
        for (uint32_t id = 1; id <= uint32_t(c.players); ++id) r.add(player(id, 50, {}));
        char text[160] = "";
        EXPECT_EQ(rostlog_leave_question(r.team.get(), 3, text, int32_t(sizeof text)), c.excess) << c.players;
        if (c.excess > 0) {
            // The full stop is part of the match, so "1 players." would fail the singular case.
            EXPECT_NE(std::strstr(text, c.word), nullptr) << text;
        }
    }
}

// --- groups --------------------------------------------------------------------------------------------

TEST(RosterGroups, PositionsGroupsAndWeights) {
    // Indexed by position, giving the group; several positions can share one, as 5, 6 and 7 share
    // group 3.
    const uint16_t groups[POSITION_COUNT] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 5, 5, 4, 6, 7, 7, 8, 8};
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) EXPECT_EQ(rostlog_group_of_position(uint16_t(pos)), groups[pos]);
    // 65535 stands for no position and passes through unchanged, while any other number past the
    // table, such as 40, falls back to group 0.
    EXPECT_EQ(rostlog_group_of_position(65535), 65535);
    EXPECT_EQ(rostlog_group_of_position(40), 0);

    PlayerRecord p = player(3, 50, {{POS_TE, 1}, {POS_DE, 2}});
    EXPECT_EQ(rostlog_position_for_group(&p, 2), POS_TE);
    EXPECT_EQ(rostlog_position_for_group(&p, 4), POS_DE);
    EXPECT_EQ(rostlog_position_for_group(&p, 7), 65535);
    EXPECT_EQ(rostlog_position_for_group(&p, NO_GROUP), 65535);
    EXPECT_EQ(rostlog_position_for_group(nullptr, 0), 65535);
    // A record with id 0 is a free slot, so it has no position for a group even though its entries
    // are still filled in.
    PlayerRecord empty = p;
    empty.id = 0;
    EXPECT_EQ(rostlog_position_for_group(&empty, 2), 65535);
    // Two held positions weigh 2 and none still weighs 1, not 0. The id plays no part, so the free
    // slot weighs the same as the player it was copied from.
    EXPECT_EQ(rostlog_player_weight(&p), 2);
    EXPECT_EQ(rostlog_player_weight(&empty), 2);
    PlayerRecord none = player(4, 50, {});
    EXPECT_EQ(rostlog_player_weight(&none), 1);
    EXPECT_EQ(rostlog_best_held_rating(&none), 0);
    EXPECT_EQ(rostlog_best_held_rating(&p), std::max(statdb_rate_player(&p, POS_TE), statdb_rate_player(&p, POS_DE)));
}

TEST_F(RosterRules, ATeamsGroupListsDepthOrderAndLeavesOutPlayersWithoutAPosition) {
    // The players are added in the reverse of the expected order, so slot order cannot pass.
    // Position comes before depth: both halfbacks precede the fullback, although he is first at
    // his own position.
    Roster r;
    r.add(player(1, 50, {{POS_FB, 1}}));
    r.add(player(2, 50, {{POS_HB, 2}}));
    r.add(player(3, 50, {{POS_HB, 1}}));
    r.add(player(4, 50, {}));
    PlayerRecord* list[TEAM_SLOTS];
    ASSERT_EQ(rostlog_group_players(r.team.get(), 1, list), 3);
    EXPECT_EQ(list[0]->id, 3u);
    EXPECT_EQ(list[1]->id, 2u);
    EXPECT_EQ(list[2]->id, 1u);
    for (int32_t g = 0; g < POSITION_GROUP_COUNT; ++g) {
        const int32_t n = rostlog_group_players(r.team.get(), g, list);
        for (int32_t i = 0; i < n; ++i) EXPECT_NE(list[i]->id, 4u);
    }
    EXPECT_EQ(rostlog_slot_of_team(league_slots[0].team), 0);
    EXPECT_EQ(rostlog_slot_of_team(77), -1);
    EXPECT_EQ(rostlog_slot_of_team(-1), -1);
}

}  // namespace
