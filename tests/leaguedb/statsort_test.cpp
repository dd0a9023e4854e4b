/*
 * Tests the sorting of statistics tables: the comparison of two rows by column, the quicksort over
 * an array of row pointers, the sort by youth, and the loading of a whole league into such an
 * array. The column number picks the figure to compare; two variables reached through the front
 * link decide whether rows are players or teams and which statistics block counts. For figures the
 * comparison gives 1 for greater and -1 for a tie, so the order of tied rows depends on the exact
 * steps of the sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "leaguedb/league_link.h"
#include "leaguedb/ratings.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "platform/menu_flags.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::make_player;

int16_t g_team_mode = 0, g_block = 1, g_none = 0;
int32_t no_slot(int32_t) { return -1; }
// The link holds the addresses of g_team_mode and g_block, so a test assigns to the variables and
// the sorting code sees the new value without another call to statdb_set_front_link.
const StatdbFrontLink kFront = {no_slot, &g_none, nullptr, &g_none, 0, &g_team_mode, &g_block};

class Sorting : public gmtest::LeagueTest {
protected:
    void SetUp() override {
        LeagueTest::SetUp();
        statdb_set_front_link(&kFront);
        g_team_mode = 0;
        g_block = 1;
    }
};

PlayerRecord stat_player(uint32_t id, std::initializer_list<std::pair<int, int32_t>> words) {
    PlayerRecord p = make_player(id, "A", "B");
    for (auto [w, v] : words) p.season.w[w] = v;
    return p;
}

TEST_F(Sorting, PlayerRatiosAndTheirZeroDivisors) {
    struct Case {
        const char* what;
        int32_t column;
        PlayerRecord a, b;
        int32_t expected;
    } cases[] = {
        {"no attempts sorts below any completions", 60, stat_player(1, {{0, 0}, {1, 9}}),
         stat_player(2, {{0, 10}, {1, 1}}), -1},
        {"against no attempts", 60, stat_player(1, {{0, 10}, {1, 1}}), stat_player(2, {{0, 0}}), 1},
        {"whole-number percentages: 66 and 66", 60, stat_player(1, {{0, 3}, {1, 2}}),
         stat_player(2, {{0, 300}, {1, 199}}), -1},
        {"a tie is not greater", 61, stat_player(1, {{0, 2}, {2, 10}}), stat_player(2, {{0, 4}, {2, 20}}), -1},
        {"field goal pct with no tries ranks first", 85, stat_player(1, {}), stat_player(2, {{34, 1}, {39, 1}}), 1},
        {"against no tries", 85, stat_player(1, {{34, 1}, {39, 1}}), stat_player(2, {}), -1},
        {"net punting", 76, stat_player(1, {{24, 2}, {25, 90}, {31, 10}}), stat_player(2, {{24, 1}, {25, 41}}), -1},
        {"points", 80, stat_player(1, {{49, 1}}), stat_player(2, {{32, 5}}), 1},
        {"stored word", 2, stat_player(1, {{0, 5}}), stat_player(2, {{0, 4}}), 1},
        {"last stored word", 59, stat_player(1, {{57, 5}, {56, 1}}), stat_player(2, {{57, 4}, {56, 9}}), 1},
        {"last stored word, not greater", 59, stat_player(1, {{57, 4}, {56, 9}}), stat_player(2, {{57, 5}}), -1},
        {"last derived column", 85, stat_player(1, {{34, 2}, {39, 1}}), stat_player(2, {{34, 4}, {39, 1}}), 1},
        {"no comparison", 81, stat_player(1, {{0, 5}}), stat_player(2, {}), -1},
    };
    // Stored word k is column k + 2, so column 2 reads word 0 and column 59 word 57. Percentages
    // are cut to whole numbers: 2 of 3 and 199 of 300 both give 66, a tie. In column 76, (90 - 10)
    // / 2 = 40 loses to 41; without the deduction 45 would win. Column 85 divides by word 34, so 1
    // of 2 beats 1 of 4. A zero divisor wins there, even against 1 of 1, but loses in column 60.
    for (const Case& c : cases) {
        EXPECT_EQ(statsort_compare_column(&c.a, &c.b, c.column), c.expected) << c.what;
    }
    // The block shown decides which statistics count.
    PlayerRecord a = stat_player(1, {{0, 5}}), b = stat_player(2, {{0, 4}});
    a.career.w[0] = 1;
    b.career.w[0] = 2;
    g_block = 2;
    EXPECT_EQ(statsort_compare_column(&a, &b, 2), -1);
    g_block = 0;
    EXPECT_EQ(statsort_compare_column(&a, &b, 2), -1);  // both last games are empty
}

// Makes a zeroed team with the given season words. The memory comes from GM_ALLOC, and the caller
// must release it with GM_FREE.
TeamRecord* stat_team(std::initializer_list<std::pair<int, int32_t>> words) {
    auto* t = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    std::memset(t, 0, sizeof *t);
    for (auto [w, v] : words) t->season.w[w] = v;
    return t;
}

TEST_F(Sorting, TeamRatiosPerGameValuesAndZeroDivisors) {
    g_team_mode = 1;
    struct Case {
        const char* what;
        int32_t column;
        std::initializer_list<std::pair<int, int32_t>> a, b;
        int32_t expected;
    } cases[] = {
        {"third downs: 3 of 10 is 0", 256, {{19, 10}, {20, 3}}, {{19, 10}, {20, 0}}, -1},
        {"both without attempts", 256, {}, {}, 1},
        {"a without attempts", 256, {}, {{19, 1}}, -1},
        {"b without attempts", 256, {{19, 5}}, {}, 1},
        {"244 uses the player rule", 244, {}, {}, -1},
        {"282 ranks no tries first", 282, {}, {{56, 2}, {57, 1}}, 1},
        {"per game", 248, {{2, 300}, {76, 2}}, {{2, 200}, {76, 1}}, -1},
        {"no games: plain totals", 248, {{2, 300}}, {{2, 200}}, 1},
        {"stored word", 167 + 25, {{25, 9}}, {{25, 8}}, 1},
        {"first stored word", 167, {{0, 9}, {1, 1}}, {{0, 8}, {1, 5}}, 1},
        {"last stored word", 242, {{75, 1}, {74, 9}}, {{75, 2}}, -1},
        {"last stored word, greater", 242, {{75, 3}}, {{75, 2}, {74, 9}}, 1},
        {"no comparison", 243, {{0, 9}}, {}, -1},
    };
    // Stored team word k is column k + 167, up to word 75 in column 242. Column 256 divides
    // without a factor of 100, so 3 / 10 is 0 and ties with 0 / 10. Column 248 divides word 2 by
    // the games in word 76: 300 / 2 = 150 loses to 200 / 1, but with no games the plain 300 beats
    // 200. Empty divisors differ by column: two empty teams give 1 in column 256 and -1 in column
    // 244.
    for (const Case& c : cases) {
        TeamRecord* a = stat_team(c.a);
        TeamRecord* b = stat_team(c.b);
        EXPECT_EQ(statsort_compare_column(a, b, c.column), c.expected) << c.what;
        GM_FREE(a);
        GM_FREE(b);
    }
}

// Rows whose column-2 values are distinct, so that every correct order is the same.
struct Rows {
    std::vector<PlayerRecord> players;
    std::vector<void*> rows;
    explicit Rows(const std::vector<int32_t>& keys) {
        players.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) players.push_back(stat_player(uint32_t(i + 1), {{0, keys[i]}}));
        // The pointers are taken once players is complete, since push_back may move the records. A
        // copy of a Rows object would still point at the records of the first one.
        for (PlayerRecord& p : players) rows.push_back(&p);
    }
    std::vector<int32_t> keys() const {
        std::vector<int32_t> k;
        for (void* r : rows) k.push_back(static_cast<PlayerRecord*>(r)->season.w[0]);
        return k;
    }
};

TEST_F(Sorting, QuicksortMatchesAReferenceOrderInBothDirections) {
    std::mt19937 gen(7);
    for (int n : {1, 2, 4, 5, 6, 7, 12, 33, 100}) {
        std::vector<int32_t> keys(static_cast<size_t>(n));
        std::iota(keys.begin(), keys.end(), 1);
        std::vector<std::vector<int32_t>> inputs = {keys, std::vector<int32_t>(keys.rbegin(), keys.rend())};
        // The shuffled order may differ between standard libraries. That does no harm here: the
        // keys are distinct, so one result is right for any input order.
        std::shuffle(keys.begin(), keys.end(), gen);
        inputs.push_back(keys);
        for (const auto& input : inputs) {
            for (int32_t direction : {1, -1}) {
                Rows r(input);
                statsort_quicksort(r.rows.data(), 0, n - 1, 2, direction);
                std::vector<int32_t> want = input;
                std::sort(want.begin(), want.end());
                if (direction < 0) std::reverse(want.begin(), want.end());
                EXPECT_EQ(r.keys(), want) << "n " << n << " direction " << direction;
            }
        }
    }
}

// Many equal keys: the order of tied rows shows the exact sequence of comparisons and swaps,
// which the leaders tables have always shown. The expected orders are pinned.
TEST_F(Sorting, TiedRowsKeepTheirPinnedOrderInEveryModeAndBlock) {
    std::mt19937 gen(1998);
    // A plain remainder of gen() is used because the C++ standard fixes the output of mt19937 but
    // not that of its distributions. The pinned ids depend on these values.
    auto small = [&] { return int32_t(gen() % 4); };
    const char* last_names[] = {"Ash", "bell", "Cole"};
    const char* first_names[] = {"Al", "bo"};
    std::vector<PlayerRecord> players;
    // The order of the draws is part of the pinned result: last name, first name, overall, then
    // four words in each of three blocks, which makes 15 draws a player. The teams start after
    // draw 600. Adding, dropping or moving a draw changes the values that follow.
    for (uint32_t i = 0; i < 40; ++i) {
        const char* last = last_names[gen() % 3];
        const char* first = first_names[gen() % 2];
        PlayerRecord p = make_player(i, first, last);
        p.overall = small();
        for (PlayerStats* b : {&p.last_game, &p.season, &p.career}) {
            for (int w : {0, 1, 34, 39}) b->w[w] = small();
        }
        players.push_back(p);
    }
    std::vector<TeamRecord*> teams;
    for (int i = 0; i < 24; ++i) {
        TeamRecord* t = stat_team({});
        t->id = uint32_t(i);
        for (TeamStats* b : {&t->last_game, &t->season}) {
            for (int w : {19, 20, 25}) b->w[w] = small();
        }
        teams.push_back(t);
    }
    struct Case {
        int16_t team_mode, block;
        int32_t column, direction;
        std::vector<uint32_t> ids;  // the rows' ids in sorted order
    } cases[] = {
        {0, 1, 2, 1, {13, 38, 25, 14, 24, 8, 6,  34, 29, 35, 10, 18, 33, 7,  3, 16, 28, 22, 11, 19,
                      20, 21, 4,  36, 26, 2, 12, 27, 0,  15, 30, 31, 32, 17, 5, 9,  1,  37, 23, 39}},
        {0, 2, 2, -1, {19, 32, 3,  28, 5, 16, 12, 25, 13, 14, 26, 36, 20, 7,  8,  29, 18, 34, 27, 33,
                       21, 30, 15, 22, 9, 35, 1,  2,  38, 6,  31, 0,  23, 24, 11, 17, 39, 4,  37, 10}},
        {0, 0, 60, 1, {4,  1,  2,  39, 18, 31, 12, 7,  0,  22, 5,  9,  37, 19, 14, 15, 36, 26, 21, 38,
                       13, 28, 10, 20, 30, 6,  3,  32, 35, 25, 24, 17, 16, 8,  11, 33, 29, 27, 23, 34}},
        {0, 1, 85, -1, {4,  1,  39, 36, 34, 5,  27, 7,  24, 23, 16, 11, 25, 0,  28, 37, 32, 18, 17, 31,
                        30, 10, 20, 13, 3,  29, 19, 38, 22, 15, 8,  14, 33, 26, 35, 6,  2,  21, 12, 9}},
        {0, 1, 0, 1, {32, 29, 16, 19, 39, 5,  28, 24, 9, 38, 3,  1, 26, 14, 34, 18, 11, 17, 20, 8,
                      21, 22, 37, 13, 25, 12, 27, 36, 6, 2,  23, 7, 33, 0,  31, 30, 15, 4,  10, 35}},
        // The overall rating belongs to player rows in team mode too.
        {1, 1, 1, -1, {16, 11, 39, 2, 36, 37, 30, 29, 27, 34, 6,  12, 17, 1,  20, 33, 9, 18, 0,  15,
                       10, 35, 24, 4, 22, 21, 14, 19, 13, 28, 31, 26, 8,  32, 25, 7,  3, 38, 23, 5}},
        {1, 1, 167 + 25, -1, {19, 7, 13, 11, 21, 12, 3, 4, 23, 22, 15, 16, 0, 1, 20, 6, 18, 5, 8, 9, 17, 10, 14, 2}},
        {1, 0, 256, 1, {21, 15, 20, 9, 6, 5, 4, 19, 17, 11, 10, 13, 12, 2, 16, 1, 14, 8, 18, 7, 3, 22, 0, 23}},
    };
    for (const Case& c : cases) {
        g_team_mode = c.team_mode;
        g_block = c.block;
        // The rows are listed afresh for each case, because the order of ties also depends on the
        // order they start in.
        std::vector<void*> rows;
        // Columns 0 and 1, the name and the overall rating, take player rows even in team mode;
        // higher columns take team rows there. The rows are void pointers, so a wrong choice here
        // would make the comparison read one structure as the other.
        const bool team_rows = c.team_mode == 1 && c.column > 1;
        if (team_rows) {
            for (TeamRecord* t : teams) rows.push_back(t);
        } else {
            for (PlayerRecord& p : players) rows.push_back(&p);
        }
        ASSERT_EQ(statsort_sort_players(rows.data(), int32_t(rows.size()), c.column, c.direction), 1);
        std::vector<uint32_t> ids;
        for (void* r : rows)
            ids.push_back(team_rows ? static_cast<TeamRecord*>(r)->id : static_cast<PlayerRecord*>(r)->id);
        EXPECT_EQ(ids, c.ids) << "column " << c.column << " block " << c.block << " direction " << c.direction;
    }
    for (TeamRecord* t : teams) GM_FREE(t);
}

TEST_F(Sorting, FourEntriesAreSortedByExchangeAlone) {
    // With equal keys the comparator says "not greater" both ways: the exchange step leaves them
    // in place, which shows that no partition ran.
    Rows r({5, 5, 3, 5});
    statsort_quicksort(r.rows.data(), 0, 3, 2, 1);
    EXPECT_EQ(r.keys(), (std::vector<int32_t>{3, 5, 5, 5}));
    EXPECT_EQ(static_cast<PlayerRecord*>(r.rows[1])->id, 2u);  // the exchange of 0 and 2 moved the first 5
    EXPECT_EQ(static_cast<PlayerRecord*>(r.rows[2])->id, 1u);
}

TEST_F(Sorting, ALongReversedListSortsWithoutDeepRecursion) {
    // 2700 entries are 30 teams of 90 slots. On a reversed list a quicksort that takes its pivot
    // from one end recurses once per entry, which at this length could exhaust the stack.
    std::vector<int32_t> keys(2700);
    for (int i = 0; i < 2700; ++i) keys[size_t(i)] = 2700 - i;
    Rows r(keys);
    ASSERT_EQ(statsort_sort_players(r.rows.data(), 2700, 2, 1), 1);
    const std::vector<int32_t> sorted = r.keys();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
}

TEST_F(Sorting, SortingPlayersByColumnTwoPutsTheFewestAttemptsFirst) {
    Rows r({7, 0, 12, 3});
    for (auto& p : r.players) p.overall = 55;
    ASSERT_EQ(statsort_sort_players(r.rows.data(), 4, 2, 1), 1);
    EXPECT_EQ(r.keys(), (std::vector<int32_t>{0, 3, 7, 12}));
    // A team column leaves the players' ratings alone.
    ASSERT_EQ(statsort_sort_players(r.rows.data(), 4, 200, -1), 1);
    for (auto& p : r.players) EXPECT_EQ(p.overall, 55);
}

TEST_F(Sorting, NamesCompareWithoutCaseLastNameFirst) {
    PlayerRecord a = make_player(1, "zed", "adams"), b = make_player(2, "Amy", "Baker"),
                 c = make_player(3, "amy", "BAKER");
    // By plain character codes Baker would come before adams, as capitals precede small letters in
    // ASCII. Names that differ only in case give 0.
    EXPECT_EQ(statsort_compare_names(&a, &b), -1);
    EXPECT_EQ(statsort_compare_names(&b, &c), 0);
    EXPECT_EQ(statsort_compare_column(&b, &a, 0), 1);
}

TEST_F(Sorting, YouthSortAndStrengthScore) {
    auto* team = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    std::memset(team, 0, sizeof *team);
    menu_era = 0;
    int32_t score[POSITION_COUNT];
    statsort_position_strengths(team, score);
    EXPECT_EQ(score[POS_C], 11);    // two centres needed, none held
    EXPECT_EQ(score[POS_QB], 125);  // none needed, none held
    PlayerRecord& qb = team->slot[7] = make_player(1, "Q", "B", 25, 200);
    qb.pos[0] = {POS_QB, 1};
    qb.overall = 50;  // higher than his rating at QB, so it stays
    qb.age = 28;
    // Scoring also writes to the team: a player's overall is raised to his rating at the position
    // when that is higher, and is left alone when it is not.
    statsort_position_strengths(team, score);
    EXPECT_EQ(score[POS_QB], (880 + 25) / 11);
    EXPECT_EQ(qb.overall, 50);
    qb.overall = 10;  // now his rating at QB is higher and replaces it
    statsort_position_strengths(team, score);
    EXPECT_EQ(qb.overall, statdb_rate_player(&qb, POS_QB));
    GM_FREE(team);

    PlayerRecord old = make_player(1, "O", "L"), young = make_player(2, "Y", "G"), mid = make_player(3, "M", "D");
    old.overall = 90, old.age = 35;      // 250
    young.overall = 60, young.age = 21;  // 272
    mid.overall = 70, mid.age = 26;      // 259
    PlayerRecord* list[] = {&old, &young, &mid};
    // The scores sort from high to low, 272, 259, 250, so the player of 21 rated 60 comes before
    // the player of 35 rated 90.
    statsort_sort_by_youth(list, 3);
    EXPECT_EQ(list[0], &young);
    EXPECT_EQ(list[1], &mid);
    EXPECT_EQ(list[2], &old);
    menu_era = 0;
}

TEST_F(Sorting, TheLeagueOfTheDataSetLoadsSortsAndIsFreed) {
    use_data_set();
    for (int32_t i = 0; i < 30; ++i) ASSERT_EQ(statdb_rebuild_team_file(statdb_season.slots[i].team), 1);
    SeasonRecord season = statdb_season;
    PlayerRecord** list = nullptr;
    const int32_t n = statdb_load_league_players(&list, &season);
    ASSERT_GT(n, 30 * 40);
    int32_t expected = 0;
    for (int32_t i = 0; i < 30; ++i) expected += statdb_count_players(statdb_league_teams[i]);
    EXPECT_EQ(n, expected);
    // The list points into the loaded team records and holds no copies. Sorting moves the pointers
    // alone, and freeing the list releases the teams as well, so no entry may be used afterwards.
    EXPECT_EQ(list[0], &statdb_league_teams[0]->slot[0]);
    for (int32_t i = 0; i < n; ++i) {
        // Loading stores the rating at POS_QB in word 6 of both blocks, which is where column 8
        // looks (8 - 2 = 6).
        ASSERT_EQ(list[i]->season.w[6], statdb_rate_player(list[i], POS_QB));
        ASSERT_EQ(list[i]->career.w[6], list[i]->season.w[6]);
    }
    ASSERT_EQ(statsort_sort_players(list, n, 8, -1), 1);  // column 8: "Rate"
    for (int32_t i = 1; i < n; ++i) ASSERT_GE(list[i - 1]->season.w[6], list[i]->season.w[6]);
    statdb_free_league_players(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(statdb_league_teams[0], nullptr);

    season.team_count = 45;  // a count beyond the table loads the thirty teams it holds
    EXPECT_EQ(statdb_load_league_players(&list, &season), n);
    statdb_free_league_players(&list);

    season.team_count = 0;
    // An empty league is not an error: the count is 0 and the list stays null, so there is nothing
    // to free.
    EXPECT_EQ(statdb_load_league_players(&list, &season), 0);
    EXPECT_EQ(list, nullptr);
}

}  // namespace
