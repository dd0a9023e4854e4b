/*
 * Checks how a player is rated for a position, how a team's depth chart stays in order as players
 * join, move and leave, and how full names are split and joined. The rating tests pin the packed
 * weights and divisors first, then the integer formula built on them, then the position chosen
 * from the results. The roster tests share a fixture around one heap-allocated team: fill() writes
 * slots and counters directly, the statdb_ calls change them, and depths() reads the outcome back
 * slot by slot. Since fill() adds to the counters, reset() has to run before a second fill() on
 * the same team.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "leaguedb/ratings.h"
#include "platform/heap.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

using gmtest::make_player;

// The rating is a weighted sum over a stored divisor, so it is a true mean only while each row
// adds up to that divisor. Changing one weight means changing rating_divisors as well.
TEST(Ratings, WeightRowsAddUpToTheirDivisors) {
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        int32_t sum = 0;
        for (int32_t t = 0; t < RATING_TERMS; ++t) sum += rating_weight(pos, t);
        EXPECT_EQ(sum, rating_divisors[pos]) << position_names[pos];
    }
}

TEST(Ratings, WeightsAreStoredFourBitsAPositionAndKrSharesPr) {
    // The weight term of QB HB FB TE WR C OG OT is 1 0 6 8 0 10 10 10, top nibble first.
    EXPECT_EQ(rating_weight_words[0][0], 0x10680AAAu);
    // Its second word: DT CB S DE LB P K PR, and KR reads PR's nibble.
    EXPECT_EQ(rating_weight_words[0][1], 0xA00A7420u);
    // Sixteen positions fill the two words of a term at four bits each, which leaves no nibble for
    // KR, the seventeenth. The lookup has to map KR onto PR for every term, not just the first.
    for (int32_t t = 0; t < RATING_TERMS; ++t) EXPECT_EQ(rating_weight(POS_KR, t), rating_weight(POS_PR, t));
    // Term 0 is the player's weight, so attribute a sits at term 1 + a.
    EXPECT_EQ(rating_weight(POS_QB, 1 + ATT_PSA), 10);
    EXPECT_EQ(rating_weight(POS_K, 1 + ATT_KST), 10);
    EXPECT_EQ(rating_weight(POS_K, 1 + ATT_PUA), 8);
}

TEST(Ratings, FormulaTruncatesTowardZero) {
    // The results fit (36 * weight - 2800) / 100 cut toward zero: 250 gives 6200 / 100 = 62, and
    // 180 gives 3680 / 100 = 36.8, so 36.
    EXPECT_EQ(rating_weight_term(250), 62);
    EXPECT_EQ(rating_weight_term(180), 36);
    PlayerRecord p = make_player(1, "A", "B", 50, 180);
    // QB counts the weight term once and the attributes 90 times in total: (36 + 4500) / 91 =
    // 49.8, which is cut to 49.
    EXPECT_EQ(statdb_rate_player(&p, POS_QB), (36 + 50 * 90) / 91);
    PlayerRecord zero = make_player(2, "A", "B", 0, 0);
    EXPECT_EQ(statdb_rate_player(&zero, POS_C), -3);  // -280 / 93, not -4
    // Codes outside 0 to 16 and a null player rate 0 instead of reading past the weight table.
    EXPECT_EQ(statdb_rate_player(&p, 17), 0);
    EXPECT_EQ(statdb_rate_player(&p, -1), 0);
    EXPECT_EQ(statdb_rate_player(nullptr, 0), 0);
}

// Weights and attributes as a damaged team file may hold them: the formula gives the weighted
// mean of its terms without overflowing on the way.
TEST(Ratings, AbsurdStoredValuesDoNotOverflow) {
    // For QB with both values at MAX the sum is 773094084 + 90 * 2147483647 = 194046622314, far
    // beyond 32 bits, although the mean after dividing by 91 fits again. The sum therefore needs a
    // wider type than the result.
    constexpr int32_t MAX = INT32_MAX, MIN = INT32_MIN;
    EXPECT_EQ(rating_weight_term(MAX), 773094084);
    EXPECT_EQ(rating_weight_term(MIN), -773094141);
    struct Case {
        int32_t position, weight, attr, rating;
    } const cases[] = {
        {POS_QB, MAX, MAX, 2132380464}, {POS_C, MAX, MAX, 1999699823},  {POS_QB, MIN, MIN, -2132380466},
        {POS_C, MIN, MIN, -1999699830}, {POS_C, MAX, MIN, -1833443031}, {POS_QB, 200, MAX, 2123884926},
    };
    for (const Case& c : cases) {
        PlayerRecord p = make_player(1, "A", "B", c.attr, c.weight);
        EXPECT_EQ(statdb_rate_player(&p, c.position), c.rating) << position_names[c.position] << " " << c.weight;
        // With positive attributes some position must be found. With negative ones -1, meaning no
        // position, is accepted too.
        EXPECT_GE(statdb_best_position(&p), c.attr > 0 ? 0 : -1);
    }
}

TEST(Ratings, BestPositionTakesTheLowerCodeOnTiesAndNoneWithoutRatings) {
    PlayerRecord zero = make_player(1, "A", "B", 0, 0);
    // Ratings of zero or less do not count as a position, so an all-zero player gets -1 and not
    // the lowest code.
    EXPECT_EQ(statdb_best_position(&zero), -1);
    // A fast receiver: WR, PR and KR share one row of weights, so WR wins.
    PlayerRecord fast = make_player(2, "A", "B", 30, 180);
    // WR gives the weight term no share, so the 180 passed above does not affect this rating; the
    // six raised attributes decide it.
    fast.attr[ATT_SPD] = fast.attr[ATT_ACL] = fast.attr[ATT_AGI] = fast.attr[ATT_END] = fast.attr[ATT_HND] =
        fast.attr[ATT_KST] = 100;
    EXPECT_EQ(statdb_best_position(&fast), POS_WR);
}

TEST(Ratings, PrimaryPositionAndDepthAtPosition) {
    PlayerRecord p = make_player(1, "A", "B");
    EXPECT_EQ(statdb_primary_position(&p), -1);
    // Entry 0 of pos holds the offence position, entry 1 defence and entry 2 special teams, so one
    // player can hold up to three positions, one per unit.
    p.pos[0] = {POS_TE, 2};
    p.pos[1] = {POS_LB, 2};
    p.pos[2] = {POS_KR, 1};
    // The smallest depth wins, whatever the unit: KR at 1 beats TE and LB at 2.
    EXPECT_EQ(statdb_primary_position(&p), POS_KR);
    p.pos[2].depth = 2;
    EXPECT_EQ(statdb_primary_position(&p), POS_TE);  // equal depths: offence first
    EXPECT_EQ(statdb_depth_at_position(POS_LB, &p), 2);
    // Depth 0 is the answer for a position he does not hold, and also for a code out of range.
    EXPECT_EQ(statdb_depth_at_position(POS_DE, &p), 0);
    EXPECT_EQ(statdb_depth_at_position(-1, &p), 0);
    EXPECT_EQ(statdb_depth_at_position(17, &p), 0);
    // Setting S replaces LB, because both belong to the defence entry, and the depth restarts at
    // 10 instead of keeping the old 2.
    EXPECT_EQ(statdb_set_position(&p, POS_S), 1);
    EXPECT_EQ(p.pos[1].position, POS_S);
    EXPECT_EQ(p.pos[1].depth, 10);
    EXPECT_EQ(statdb_set_position(&p, 17), 0);
}

// A team whose slots hold WR at the given depths (id = slot + 1, jersey = 80 + slot).
class DepthChart : public ::testing::Test {
protected:
    void SetUp() override {
        team = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        reset();
    }
    // An empty team 40.
    void reset() {
        // Zeroing gives every slot id 0, which marks it as empty, but it also leaves position 0, a
        // valid code. The loop below therefore has to write -1, or empty slots would seem to hold
        // that position.
        std::memset(team, 0, sizeof *team);
        team->id = 40;
        for (PlayerRecord& p : team->slot) {
            for (PositionDepth& pd : p.pos) pd.position = -1;
        }
    }
    void TearDown() override { GM_FREE(team); }
    // Packs players into the slots from 0 upward and raises both counters by hand, without going
    // through statdb_add_player. A test can thus start from depths that the normal calls would not
    // produce, such as gaps, repeats or negative values.
    void fill(const std::vector<int32_t>& depths, int32_t pos = POS_WR) {
        for (size_t i = 0; i < depths.size(); ++i) {
            PlayerRecord& p = team->slot[i];
            p = make_player(uint32_t(i + 1), "P", "Q");
            p.team = 40;
            p.jersey = int32_t(80 + i);
            p.pos[position_unit(pos)] = {pos, depths[i]};
            team->position_count[pos] += 1;
            team->player_count += 1;
        }
    }
    // Gives one entry per slot: the depth, 0 for a player without the position, or -9 for an empty
    // slot. Trailing -9 entries are dropped, so a gap left by a removal stays visible while unused
    // slots at the end do not.
    std::vector<int32_t> depths(int32_t pos = POS_WR) {
        std::vector<int32_t> d;
        for (const PlayerRecord& p : team->slot) d.push_back(p.id ? statdb_depth_at_position(pos, &p) : -9);
        while (!d.empty() && d.back() == -9) d.pop_back();
        return d;
    }
    TeamRecord* team = nullptr;
};

TEST_F(DepthChart, AddingMovingAndRemovingKeepDepthsWithoutGaps) {
    struct Case {
        const char* what;
        std::vector<int32_t> before;
        int op;  // 0 add a new player, 1 move slot 'who', 2 remove slot 'who', 3 clear slot 'who'
        int who;
        // A depth of -2 asks for the place behind the last holder. The field is unused when
        // removing or clearing.
        int32_t depth;
        std::vector<int32_t> after;  // depths by slot, the new player last
    } cases[] = {
        {"new behind the last", {1, 2, 3}, 0, 0, -2, {1, 2, 3, 4}},
        {"new at depth 2", {1, 2, 3}, 0, 0, 2, {1, 3, 4, 2}},
        {"new into an empty chart", {}, 0, 0, -2, {1}},
        {"starter moved to third", {1, 2, 3}, 1, 0, 3, {3, 1, 2}},
        {"third moved to starter", {1, 2, 3}, 1, 2, 1, {2, 3, 1}},
        {"second moved behind the last", {1, 2, 3}, 1, 1, -2, {1, 3, 2}},
        {"starter removed", {1, 2, 3}, 2, 0, 0, {-9, 1, 2}},
        {"middle cleared", {1, 2, 3}, 3, 1, 0, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        reset();
        fill(c.before);
        PlayerRecord out;
        if (c.op == 0) {
            PlayerRecord rookie = make_player(500, "New", "Guy");
            rookie.jersey = 7;
            // Adding at depth 2 pushes the holders from 2 down by one, so {1, 2, 3} becomes {1, 3,
            // 4} and the new player takes 2.
            ASSERT_EQ(statdb_add_player(team, &rookie, POS_WR, c.depth), 1) << c.what;
            EXPECT_EQ(team->player_count, int32_t(c.before.size() + 1)) << c.what;
            EXPECT_EQ(team->slot[c.before.size()].team, 40);
            EXPECT_EQ(team->slot[c.before.size()].slot_index, int32_t(c.before.size()));
        } else if (c.op == 1) {
            // Passing a record that already sits in the team moves him instead of adding a copy.
            // Moving the starter to third closes the gap at 1 first, so 2 and 3 become 1 and 2.
            ASSERT_EQ(statdb_add_player(team, &team->slot[c.who], POS_WR, c.depth), 1) << c.what;
        } else if (c.op == 2) {
            // The return value is the caller's out record, filled before the slot is blanked; that
            // is why his position survives in out but reads -1 in the slot.
            ASSERT_EQ(statdb_remove_player(&team->slot[c.who], team, &out), &out);
            EXPECT_EQ(out.id, uint32_t(c.who + 1));
            EXPECT_EQ(out.pos[0].position, POS_WR);  // the out record keeps his fields
            EXPECT_EQ(team->slot[c.who].pos[0].position, -1);
        } else {
            // Clearing takes away the position but leaves the player in his slot, so he shows as 0
            // in depths() where a removed one shows as -9.
            ASSERT_EQ(statdb_clear_position(&team->slot[c.who], POS_WR, team), 1);
        }
        EXPECT_EQ(depths(), c.after) << c.what;
        // The stored count must match the number of players with a real depth, so 0 and -9 entries
        // are left out.
        int32_t holders = 0;
        for (int32_t d : c.after) holders += d > 0;
        EXPECT_EQ(team->position_count[POS_WR], holders) << c.what;
    }
}

TEST_F(DepthChart, AddingRefusesAFullTeamAndGivesTheBestPositionWhenAskedForNone) {
    std::vector<int32_t> ninety(90, 1);
    for (int i = 0; i < 90; ++i) ninety[size_t(i)] = i + 1;
    fill(ninety);
    PlayerRecord extra = make_player(999, "X", "Y");
    // With 90 players there is no free slot: the call returns 0 and must leave the player count
    // alone.
    EXPECT_EQ(statdb_add_player(team, &extra, POS_QB, 1), 0);
    EXPECT_EQ(team->player_count, 90);

    reset();
    fill({1, 2});
    PlayerRecord fast = make_player(600, "F", "G", 30, 180);
    fast.attr[ATT_SPD] = fast.attr[ATT_ACL] = fast.attr[ATT_AGI] = fast.attr[ATT_END] = fast.attr[ATT_HND] =
        fast.attr[ATT_KST] = 100;
    fast.jersey = 81;  // worn by slot 1
    // Position -1 asks for the best rated one, WR here, and the requested depth 1 is then ignored.
    ASSERT_EQ(statdb_add_player(team, &fast, -1, 1), 1);
    EXPECT_EQ(team->slot[2].pos[0].position, POS_WR);
    EXPECT_EQ(team->slot[2].pos[0].depth, 3);  // best position goes behind the last
    // 81 is taken by slot 1 and 80 by slot 0, so the search downward ends at 79.
    EXPECT_EQ(team->slot[2].jersey, 79);
    // A player of the team taking a position he does not hold.
    ASSERT_EQ(statdb_add_player(team, &team->slot[0], POS_KR, 1), 1);
    // KR goes into the special teams entry, so it does not compete with the WR he holds in the
    // offence entry.
    EXPECT_EQ(team->slot[0].pos[2].position, POS_KR);
    EXPECT_EQ(team->position_count[POS_KR], 1);
    EXPECT_EQ(statdb_add_player(team, &team->slot[0], 17, 1), 0);
}

TEST_F(DepthChart, JerseyNumbersAvoidEveryTeamMate) {
    struct Case {
        int32_t own;
        std::vector<int32_t> worn;
        int32_t expected;
    } cases[] = {
        {0, {0}, 1},    {10, {9, 10}, 8},  // one walk would stop at 9, worn by the first team-mate
        {1, {1, 0}, 2}, {5, {6, 7}, 5},   {2, {2, 1, 3, 0}, 4},
    };
    for (const Case& c : cases) {
        reset();
        for (size_t i = 0; i < c.worn.size(); ++i) {
            team->slot[i] = make_player(uint32_t(i + 1), "T", "M");
            team->slot[i].jersey = c.worn[i];
        }
        PlayerRecord me = make_player(700, "Me", "Self");
        me.jersey = c.own;
        EXPECT_EQ(statdb_unique_jersey(&me, team), c.expected) << c.own;
    }
}

TEST_F(DepthChart, ListsHoldersInDepthOrderAndMendsTheCount) {
    fill({3, 1, 2, 0});
    team->slot[5] = make_player(6, "No", "Pos");  // holds nothing
    PlayerRecord* out[TEAM_SLOTS];
    team->position_count[POS_WR] = 2;
    // The out array starts uninitialised, so a wrong count has to stop the test before its entries
    // are read.
    ASSERT_EQ(statdb_players_at_position(team, POS_WR, out), 4);
    EXPECT_EQ(out[0], &team->slot[1]);
    EXPECT_EQ(out[1], &team->slot[2]);
    EXPECT_EQ(out[2], &team->slot[0]);
    EXPECT_EQ(out[3], &team->slot[3]);  // depth 0 ends the list instead of stalling it
    // The listing raises a stored count that is below the number of holders found, here from 2 to
    // 4.
    EXPECT_EQ(team->position_count[POS_WR], 4);
    // Position -1 lists players who hold nothing. Empty slots carry -1 as well but are skipped, so
    // only slot 5 is returned.
    ASSERT_EQ(statdb_players_at_position(team, -1, out), 1);
    EXPECT_EQ(out[0], &team->slot[5]);

    team->position_count[POS_QB] = 2;
    EXPECT_EQ(statdb_players_at_position(team, POS_QB, out), 0);
    // A count that is too high stays as it is; only one below the number found, such as the -1
    // that follows, is corrected.
    EXPECT_EQ(team->position_count[POS_QB], 2);
    team->position_count[POS_QB] = -1;
    EXPECT_EQ(statdb_players_at_position(team, POS_QB, out), 0);
    EXPECT_EQ(team->position_count[POS_QB], 0);
    EXPECT_EQ(statdb_players_at_position(team, 17, out), 0);

    PlayerRecord* list[] = {&team->slot[0], &team->slot[5], &team->slot[2]};
    EXPECT_EQ(statdb_filter_by_position(list, 3, POS_WR, out), 2);
    // The filter keeps the order of the input list: slot 2 comes second although its depth 2 is
    // ahead of slot 0's depth 3.
    EXPECT_EQ(out[1], &team->slot[2]);
    // Unlike the listing, the filter does not take -1 as a request for players without a position.
    EXPECT_EQ(statdb_filter_by_position(list, 3, -1, out), 0);
    EXPECT_EQ(statdb_filter_by_position(list, 0, POS_WR, out), 0);
}

// Depths as a damaged team file may hold them: far apart, at the ends of the range and repeated.
// The listing keeps depth order (team order on equal depths, depths below 1 last) and takes as
// many rounds as there are holders, not as the largest depth; adding behind the last or in front
// of such depths stops at the end of the range.
TEST_F(DepthChart, HugeStoredDepthsListInBoundedTime) {
    constexpr int32_t MAX = INT32_MAX, MIN = INT32_MIN;
    fill({MAX, 1, 1000000000, MIN, MAX, 2});
    team->position_count[POS_WR] = MAX;
    PlayerRecord* out[TEAM_SLOTS];
    ASSERT_EQ(statdb_players_at_position(team, POS_WR, out), 6);
    // Slots by depth: 1, 2, 1000000000, then the two at MAX in team order, and MIN last because it
    // is below 1.
    const int order[] = {1, 5, 2, 0, 4, 3};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], &team->slot[order[i]]) << i;
    EXPECT_EQ(team->position_count[POS_WR], MAX);

    PlayerRecord extra = make_player(50, "New", "Man");
    ASSERT_EQ(statdb_add_player(team, &extra, POS_WR, -2), 1);
    // One behind MAX would overflow, so the new player shares MAX. The position count, also at its
    // limit, stays there too.
    EXPECT_EQ(team->slot[6].pos[UNIT_OFFENCE].depth, MAX);
    EXPECT_EQ(team->position_count[POS_WR], MAX);
    PlayerRecord first = make_player(51, "Top", "Man");
    ASSERT_EQ(statdb_add_player(team, &first, POS_WR, 1), 1);
    // Inserting at 1 shifts 1, 2 and 1000000000 up by one, while the MAX entries cannot rise and
    // MIN, being below 1, is not touched.
    EXPECT_EQ(depths(), (std::vector<int32_t>{MAX, 2, 1000000001, MIN, MAX, 3, MAX, 1}));
    ASSERT_EQ(statdb_players_at_position(team, POS_WR, out), 8);
    EXPECT_EQ(out[0], &team->slot[7]);
    EXPECT_EQ(out[7], &team->slot[3]);
}

TEST_F(DepthChart, RemovingAndSwapping) {
    fill({1, 2});
    // Written straight into the slot, so player_count remains 2 for the checks below.
    team->slot[2] = make_player(3, "Cb", "One");
    team->slot[2].team = 40;
    team->slot[2].pos[1] = {POS_CB, 1};
    PlayerRecord out;
    EXPECT_EQ(statdb_remove_player_by_id(77, team, &out), nullptr);
    PlayerRecord stranger = make_player(90, "Out", "Side");
    stranger.team = 12;
    // Removing a player of another team still returns out, but as a blank record with id 0 and no
    // positions, and the team keeps its count. An unknown id, in contrast, gives nullptr.
    EXPECT_EQ(statdb_remove_player(&stranger, team, &out), &out);
    EXPECT_EQ(out.id, 0u);
    EXPECT_EQ(out.pos[1].position, -1);
    EXPECT_EQ(team->player_count, 2);

    // Swaps within a unit exchange positions and depths; across units or without the named
    // position nothing changes.
    EXPECT_EQ(statdb_swap_positions(&team->slot[0], POS_WR, &team->slot[1], POS_WR), 1);
    EXPECT_EQ(team->slot[0].pos[0].depth, 2);
    EXPECT_EQ(team->slot[1].pos[0].depth, 1);
    // WR and CB belong to different units, so the swap is refused. The next two calls fail because
    // one side does not hold the position named.
    EXPECT_EQ(statdb_swap_positions(&team->slot[0], POS_WR, &team->slot[2], POS_CB), 0);
    EXPECT_EQ(statdb_swap_positions(&team->slot[0], POS_TE, &team->slot[1], POS_WR), 0);
    EXPECT_EQ(statdb_swap_positions(&team->slot[0], POS_WR, &stranger, POS_WR), 0);

    // Without an out record the result is nullptr even though the removal happens, so success has
    // to be read from the slot and the count. After the swap this player stood at depth 2, which
    // leaves the other at 1.
    ASSERT_EQ(statdb_remove_player_by_id(1, team, nullptr), nullptr);
    EXPECT_EQ(team->slot[0].id, 0u);
    EXPECT_EQ(team->slot[1].pos[0].depth, 1);
    EXPECT_EQ(team->player_count, 1);
}

TEST(Names, SplitAtTheFirstBlankAndJoin) {
    struct Case {
        const char* full;
        int32_t result;
        const char* first;
        const char* last;
    } cases[] = {
        {"Joe Montgomery", 1, "Joe", "Montgomery"},
        {"Mary Ann Smith", 1, "Mary", "Ann Smith"},
        {"Cher", 1, "Cher", ""},
        {"Bartholomewington Maximiliansson", 1, "Bartholomewingt", "Maximiliansson"},
        {"Al Abcdefghijklmnopq", 1, "Al", "Abcdefghijklmno"},
        {"", 0, "Old", "Name"},
    };
    for (const Case& c : cases) {
        PlayerRecord p = make_player(1, "Old", "Name");
        EXPECT_EQ(statdb_set_name(&p, c.full), c.result) << c.full;
        EXPECT_STREQ(statdb_first_name(&p), c.first) << c.full;
        EXPECT_STREQ(statdb_last_name(&p), c.last) << c.full;
    }
    PlayerRecord p = make_player(1, "Ann", "Lee");
    char text[FULL_NAME_MAX];
    statdb_format_full_name(&p, text);
    EXPECT_STREQ(text, "Ann Lee");
    statdb_format_list_name(&p, text);
    EXPECT_STREQ(text, "Lee, Ann");
    EXPECT_EQ(statdb_set_name(nullptr, "A B"), 0);
}

}  // namespace
