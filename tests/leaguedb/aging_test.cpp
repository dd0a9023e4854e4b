/*
 * Ages saved players, makes rookies and builds a draft pool, and checks the results against values
 * worked out by hand. The code under test looks up teams through a front-end link, which here
 * points at plain globals that a test fills in. Random draws go through statdb_random; a test may
 * swap in scripted, which logs each request in g_asked and takes the answer from g_answer, so both
 * the order of the draws and their outcome can be fixed. Teardown puts random_int back and frees
 * the teams left in g_draft.
 */
#include <gtest/gtest.h>

#include <vector>

#include "leaguedb/aging.h"
#include "leaguedb/league_link.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "platform/random.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::make_player;

// The front end's tables as a test sets them.
int32_t g_slot_teams[30];
int16_t g_slot_count = 0;
TeamRecord* g_draft[30];
int16_t g_draft_count = 0;
int16_t g_team_mode = 0, g_block = 1;
int32_t slot_team(int32_t slot) { return g_slot_teams[slot]; }
// The link holds the addresses of the globals, so a test changes a count or a table by plain
// assignment. 30 is the length of g_draft.
const StatdbFrontLink kFront = {slot_team, &g_slot_count, g_draft, &g_draft_count, 30, &g_team_mode, &g_block};

// A scripted random source that records what was asked of it.
std::vector<int32_t> g_asked;
int32_t (*g_answer)(int32_t n) = nullptr;
// Logs the request even when n is zero or less, but then answers 0 without calling g_answer, whose
// usual n - 1 would be negative.
int32_t scripted(int32_t n) {
    g_asked.push_back(n);
    return n <= 0 ? 0 : g_answer(n);
}

class Aging : public gmtest::LeagueTest {
protected:
    void SetUp() override {
        LeagueTest::SetUp();
        statdb_set_front_link(&kFront);
        g_slot_count = 0;
        g_draft_count = 0;
        for (TeamRecord*& t : g_draft) t = nullptr;
        g_asked.clear();
        statdb_default_prefs(&statdb_prefs);
    }
    void TearDown() override {
        statdb_random = random_int;
        for (TeamRecord*& t : g_draft) statdb_free_team(&t);
        LeagueTest::TearDown();
    }
    // The caller owns the zeroed record. One put in g_draft is freed by TearDown; the others need
    // GM_FREE.
    TeamRecord* new_team(uint32_t id) {
        auto* t = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        std::memset(t, 0, sizeof *t);
        t->id = id;
        return t;
    }
};

TEST_F(Aging, PlayersGrowAYearOlderAndDrift) {
    // Results are cut to whole numbers: the square root of 75 x 70 is 72.46 and gives 72, that of
    // 30 x 25 is 27.39 and gives 27.
    struct Case {
        int32_t age, acl, pss;
        int32_t age_after, acl_after, pss_after;
    } cases[] = {
        {25, 70, 80, 26, 70, 80},                            // 26: ACL kept
        {24, 70, 80, 25, 72, 80},                            // square root of 75 x 70
        {26, 60, 80, 27, 59, 80}, {28, 60, 80, 29, 59, 80},  // 29 keeps his arm
        {29, 60, 80, 30, 59, 78},                            // 30 loses it
        {34, 80, 80, 35, 72, 78},                            // 35: ACL x 0.9
        {20, 25, 80, 21, 27, 80},                            // square root of 30 x 25
    };
    TeamRecord* team = new_team(5);
    int n = 0;
    for (const Case& c : cases) {
        // Filling every second slot leaves empty ones between the players, and those must come
        // back untouched.
        PlayerRecord& p = team->slot[2 * n] = make_player(uint32_t(n + 1), "A", "B", 80);
        p.age = c.age;
        p.attr[ATT_ACL] = c.acl;
        p.attr[ATT_PSS] = c.pss;
        p.attr[ATT_STR] = 50;
        p.attr[ATT_INT] = 50;
        ++n;
    }
    ASSERT_EQ(statdb_write_team(team), 1);
    TeamRecord* other = new_team(80);  // a placeholder id is never aged
    // Three kinds of slot: a saved team, an id with no file, and a negative id. The second must
    // not cause a file to be made.
    g_slot_teams[0] = 5;
    g_slot_teams[1] = 77;
    g_slot_teams[2] = -1;
    g_slot_count = 3;
    statdb_age_players();
    // The ageing works on the saved file, so the record is read back before checking.
    ASSERT_EQ(statdb_read_team(5, team), 1);
    n = 0;
    for (const Case& c : cases) {
        const PlayerRecord& p = team->slot[2 * n++];
        EXPECT_EQ(p.age, c.age_after) << c.age;
        EXPECT_EQ(p.attr[ATT_ACL], c.acl_after) << c.age;
        EXPECT_EQ(p.attr[ATT_PSS], c.pss_after) << c.age;
        EXPECT_EQ(p.attr[ATT_PST], c.pss_after) << c.age;
        EXPECT_EQ(p.attr[ATT_KST], c.pss_after) << c.age;
        EXPECT_EQ(p.attr[ATT_SPD], 79) << c.age;
        EXPECT_EQ(p.attr[ATT_END], 77) << c.age;
        EXPECT_EQ(p.attr[ATT_STR], 50) << c.age;
        EXPECT_EQ(p.attr[ATT_INT], 50) << c.age;
    }
    EXPECT_EQ(team->slot[1].id, 0u);
    EXPECT_EQ(team->slot[1].age, 0);
    EXPECT_FALSE(exists("77.tdf"));
    GM_FREE(team);
    GM_FREE(other);
}

TEST_F(Aging, RookieValuesStayInRange) {
    statdb_random = scripted;
    // Each value asks for a draw within its range and then one of 100 that picks the direction: 0
    // lowers the base, 99 raises it. STR 22 - 5 = 17 is lifted to 25, and END 95 + 9 = 104 is cut
    // to 100.
    g_answer = [](int32_t n) { return n == 100 ? 0 : n - 1; };   // the whole range, downwards
    EXPECT_EQ(statdb_rookie_attribute(POS_K, 3), 25);            // STR 22 - 5
    g_answer = [](int32_t n) { return n == 100 ? 99 : n - 1; };  // upwards
    EXPECT_EQ(statdb_rookie_attribute(POS_QB, 22), 100);         // END 95 + 9
    EXPECT_EQ(statdb_rookie_attribute(POS_OT, 5), 329);          // weight has no ceiling
    EXPECT_EQ(rookie_base[POS_OT][5], 302);
    EXPECT_EQ(rookie_range[POS_K][13], 23);  // KIA
    EXPECT_EQ(rookie_range[POS_K][14], 15);  // KST
    EXPECT_EQ(rookie_base[POS_KR][21], rookie_base[POS_PR][21]);
    EXPECT_EQ(rookie_base[POS_QB][0] + rookie_range[POS_QB][24], 0);  // unused columns
}

TEST_F(Aging, RookiesDrawInAFixedOrder) {
    TeamRecord* t = new_team(3);
    t->slot[0] = make_player(9, "Sam", "Kerr");
    g_draft[0] = t;
    g_draft_count = 1;
    statdb_random = scripted;
    g_answer = [](int32_t) { return 0; };
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    const int32_t rating = statdb_make_rookie(&p, 17 + POS_TE);
    const auto& R = rookie_range[POS_TE];
    // The order matters because one seed must yield the same pool again; a moved or added draw
    // would shift the values after it. An R entry followed by 100 is one value's amount and
    // direction.
    const std::vector<int32_t> expected = {
        1,     90,  1,     90,  // last name, first name
        4,                      // age
        R[3],  100, R[9],  100, R[14], 100, R[15], 100, R[16], 100, R[4],  100, R[21], 100,
        10,  // height
        R[5],  100, R[7],  100, R[8],  100, R[13], 100, R[10], 100, R[22], 100, R[12], 100, R[11], 100,
        75,                                             // aggression
        R[18], 100, R[20], 100, R[19], 100, 5,     20,  // hand, jersey
    };
    EXPECT_EQ(g_asked, expected);
    EXPECT_STREQ(p.last_name, "Kerr");
    EXPECT_STREQ(p.first_name, "Sam");
    // The index passed in fills the high half of the id, and the index modulo 17 gives the
    // position.
    EXPECT_EQ(p.id, (uint32_t(17 + POS_TE) << 16) + 65u + 20000u);
    EXPECT_EQ(p.team, 78);
    EXPECT_EQ(p.age, 21);
    EXPECT_EQ(p.height, 68);
    EXPECT_EQ(p.weight, 245);
    EXPECT_EQ(p.attr[ATT_KST], 47);  // the base: r = 0
    EXPECT_EQ(p.agr, 25);
    EXPECT_EQ(p.handedness, 1);  // random_int(5) gave 0
    EXPECT_EQ(p.jersey, 5 * POS_TE);
    EXPECT_EQ(p.pos[0].position, POS_TE);
    EXPECT_EQ(p.pos[0].depth, 10);
    EXPECT_EQ(p.pos[1].position, -1);
    EXPECT_EQ(p.pos[1].depth, 15);
    EXPECT_EQ(rating, statdb_rate_player(&p, POS_TE));
    EXPECT_EQ(p.overall, rating);
}

TEST_F(Aging, NamesFallBackAfterFiftyDraws) {
    TeamRecord* t = new_team(3);
    t->slot[4] = make_player(9, "QB", "#Retired");
    g_draft[2] = t;  // entries 0 and 1 stay empty
    g_draft_count = 3;
    statdb_random = scripted;
    struct Case {
        int32_t coin;
        const char* first;
    } cases[] = {{0, "Mike"}, {1, "John"}};
    for (const Case& c : cases) {
        // g_answer is a plain function pointer, so the lambda cannot capture; the coin has to be
        // static.
        static int32_t coin;
        coin = c.coin;
        // The count of 3 gives team 2 and 90 gives slot 4, so each try meets the same unusable
        // name.
        g_answer = [](int32_t n) { return n == 2 ? coin : n == 90 ? 4 : n - 1; };
        g_asked.clear();
        PlayerRecord p;
        std::memset(&p, 0, sizeof p);
        statdb_random_name(&p);
        EXPECT_STREQ(p.last_name, "Jones");
        EXPECT_STREQ(p.first_name, c.first);
        EXPECT_EQ(g_asked.size(), 2u * 50 * 2 + 1);  // team and slot, 50 times each, then the coin
    }

    // Nothing to borrow from: the fallbacks come without endless drawing.
    t->slot[4].id = 0;
    g_answer = [](int32_t) { return 1; };
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    statdb_random_name(&p);
    EXPECT_STREQ(p.last_name, "Jones");
    EXPECT_STREQ(p.first_name, "John");
    g_draft_count = 0;
    statdb_random_name(&p);
    EXPECT_STREQ(p.last_name, "Jones");
}

TEST_F(Aging, ADraftPoolIsRepeatableAndWritten) {
    use_data_set();
    ASSERT_EQ(statdb_alloc_read_team(&g_draft[0], -1), 0);
    ASSERT_EQ(statdb_rebuild_team_file(50), 1);
    ASSERT_EQ(statdb_alloc_read_team(&g_draft[0], 50), 1);
    g_draft_count = 1;
    const int32_t n = 40;
    std::vector<PlayerRecord> a(n), b(n);
    std::vector<PlayerRecord*> pa, pb;
    for (int i = 0; i < n; ++i) {
        pa.push_back(&a[size_t(i)]);
        pb.push_back(&b[size_t(i)]);
    }
    random_seed(4242);
    ASSERT_EQ(statdb_make_draft_pool(pb.data(), n), 1);
    // The same seed again must give the same bytes. The vectors start out zeroed, so memcmp can
    // compare whole records.
    random_seed(4242);
    ASSERT_EQ(statdb_make_draft_pool(pa.data(), n), 1);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), sizeof(PlayerRecord) * n), 0);
    EXPECT_EQ(file_size("78.tdf"), 4u + 876u * n);
    for (int i = 0; i < n; ++i) {
        const PlayerRecord& p = a[size_t(i)];
        EXPECT_EQ(p.team, 78);
        // Each record holds the size of the pool here, not its own place in it.
        EXPECT_EQ(p.slot_index, n);
        EXPECT_EQ(statdb_primary_position(&p), i % 17);
        EXPECT_NE(p.last_name[0], 0);
        for (int32_t v : p.attr) EXPECT_TRUE(v >= 25 && v <= 100);
    }
    EXPECT_EQ(a[17].id - a[0].id, 17u * 65536u);
    std::vector<PlayerRecord> back(n);
    std::vector<PlayerRecord*> pback;
    for (auto& r : back) pback.push_back(&r);
    ASSERT_EQ(statdb_read_player_list(78, pback.data(), n), n);
    EXPECT_EQ(std::memcmp(back.data(), a.data(), sizeof(PlayerRecord) * n), 0);
}

}  // namespace
