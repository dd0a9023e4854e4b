// The draft's rules on small fixture leagues: the order, retirement, the computer's picks and
// turns, and the end of the draft with its team files and free agents.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "front/contseas.h"
#include "front/draftlog.h"
#include "leaguedb/aging.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

// A player holding one position at a depth, with every attribute at `level`.
PlayerRecord player(uint32_t id, int32_t position, int32_t level, int32_t age = 25) {
    PlayerRecord p{};
    p.id = id;
    // Position -1 with depth 15 marks an entry as unused. Zero would not do, because 0 is a
    // position number.
    for (PositionDepth& pd : p.pos) pd = {-1, 15};
    // The entry is chosen by the position's unit, and depth 1 puts the player first there. A
    // negative position skips this and leaves a player who plays nowhere.
    if (position >= 0) p.pos[position_unit(position)] = {position, 1};
    for (int32_t& a : p.attr) a = level;
    p.weight = 220;
    p.age = age;
    p.jersey = int32_t(id % 100);
    return p;
}

// Builds a fresh league in a temporary directory, where the tests write real team files and then
// call the draft's rules without the screen.
class Draft : public ::testing::Test {
protected:
    void SetUp() override {
        gmtest::fresh_league(3);
        menu_era = 3;
        // The pool globals may still point at records of an earlier test, which are gone by now.
        // They are cleared here and again in TearDown.
        draft_pool = nullptr;
        draft_pool_count = 0;
        draft_turn_state = DRAFT_TURN_PICK;
        draft_turn_timer = 0;
        // The frame step is fixed, so the pauses of a computer turn last a known number of frames.
        // The turn test divides by this same number.
        DT = 1092;
    }
    void TearDown() override {
        draftlog_free_teams();
        draft_pool = nullptr;
        draft_pool_count = 0;
    }
    // Writes a team file for each real team of the league: `players` players each.
    void write_teams(int32_t players) {
        auto t = std::make_unique<TeamRecord>();
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            const int32_t id = league_slots[s].team;
            if (!league_is_real_team(id)) continue;
            std::memset(t.get(), 0, sizeof *t);
            t->id = uint32_t(id);
            // The zeroed record would otherwise show each empty slot as holding position 0.
            for (PlayerRecord& p : t->slot)
                for (PositionDepth& pd : p.pos) pd.position = -1;
            for (int32_t k = 0; k < players; ++k) {
                // Ids start at 1 because id 0 means an empty slot. Team 50 gets 50001, 50002 and
                // so on, which stays unique between teams below 1000 players each.
                PlayerRecord p = player(uint32_t(id * 1000 + k + 1), k % 17, 60);
                ASSERT_EQ(statdb_add_player(t.get(), &p, k % 17, -2), 1);
            }
            // The 77 here and the 9 given to each player are marks: after the draft's end both
            // must read 0 again.
            t->season.w[3] = 77;
            for (PlayerRecord& p : t->slot)
                if (p.id) p.season.w[5] = 9;
            ASSERT_EQ(statdb_write_team(t.get()), 1);
        }
    }
    // Points draft_pool at the records.
    void use_pool(std::vector<PlayerRecord>& records) {
        // The pointer array is a member because draft_pool goes on pointing into it after this
        // returns. The caller's vector must not grow afterwards, or the stored addresses would no
        // longer hold.
        pool_pointers.clear();
        for (PlayerRecord& p : records) pool_pointers.push_back(&p);
        draft_pool = pool_pointers.data();
        draft_pool_count = int32_t(pool_pointers.size());
    }
    gmtest::TempDir dir;
    // Comes after dir so that it is destroyed first and the directory is left before it is
    // removed.
    gmtest::CurrentDir cwd{dir.path()};
    std::vector<PlayerRecord*> pool_pointers;
};

TEST_F(Draft, OrderPutsFewestWinsFirstEqualWinsInSlotOrderAndTheChampionLast) {
    write_teams(0);
    const int32_t live = league_live_slots();
    ASSERT_GE(live, 6);
    // Every team 5 wins, but: slots 4 and 1 none, slot 2 with the champion's 20 (above the 17
    // regular weeks), slots 3 and 0 share 9.
    for (int32_t s = 0; s < live; ++s) league_slots[s].wins = 5;
    // Slot 4 is set before slot 1, yet slot 1 is expected first: ties are settled by slot number.
    league_slots[4].wins = 0;
    league_slots[1].wins = 0;
    league_slots[2].wins = 20;
    league_slots[3].wins = 9;
    league_slots[0].wins = 9;
    uint16_t order[LEAGUE_SLOT_COUNT] = {};
    int16_t count = 0;
    draftlog_build_order(order, &count);
    ASSERT_EQ(count, live);
    EXPECT_EQ(draft_team_count, live);
    // The order comes out as 1 and 4 with no wins, then the slots from 5 up with five wins, then 0
    // and 3 with nine, and slot 2 with twenty at the end.
    std::vector<uint16_t> expected = {1, 4};
    for (int32_t s = 5; s < live; ++s) expected.push_back(uint16_t(s));
    expected.insert(expected.end(), {0, 3, 2});
    EXPECT_EQ(std::vector<uint16_t>(order, order + count), expected);
    // Every slot has its team read.
    for (int32_t s = 0; s < live; ++s) {
        // Building the order also loads the teams, which the picks and the end of the draft rely
        // on.
        ASSERT_NE(draftlog_team_of_slot(s), nullptr);
        EXPECT_EQ(int32_t(draftlog_team_of_slot(s)->id), league_slots[s].team);
    }
}

TEST_F(Draft, RetirementTakesPlayersAboveTheThresholdAndThoseWithoutAPosition) {
    PlayerRecord p = player(1, POS_QB, 50);
    const int32_t rating = statdb_rate_player(&p, POS_QB);
    ASSERT_GT(rating, 0);
    // The ages around the threshold for this rating.
    int32_t stays = -1, goes = -1;
    // The ages are searched for instead of written down, because they depend on the rating. With a
    // rating of 50, age 35 gives exactly 70 and stays, while 36 gives 72 and goes.
    for (int32_t age = 1; age < 300; ++age) {
        const int32_t index = age * 100 / rating;
        if (index == RETIRE_THRESHOLD) stays = age;
        if (index > RETIRE_THRESHOLD && goes < 0) goes = age;
    }
    // Whole-number division can step over the threshold for some ratings. This stops the test if
    // no age lands on it.
    ASSERT_GT(stays, 0);
    p.age = stays;
    EXPECT_EQ(draftlog_retire_index(&p), 70);
    p.age = goes;
    EXPECT_GT(draftlog_retire_index(&p), 70);

    // The arithmetic itself: 30 x 100 / 42 is 71.
    struct Case {
        int32_t age, best, index;
    } cases[] = {{30, 42, 71}, {35, 50, 70}, {1, 0, 100}, {0, 60, 0}};
    // A best rating of 0 is replaced by 1 before the division, so a player of age 1 without a
    // position reaches 100 and is above the threshold.
    for (const Case& c : cases) EXPECT_EQ(c.age * 100 / (c.best == 0 ? 1 : c.best), c.index);

    auto team = std::make_unique<TeamRecord>();
    std::memset(team.get(), 0, sizeof *team);
    team->id = 50;
    PlayerRecord keep = player(11, POS_QB, 50, stays), old = player(12, POS_HB, 50, 99), none = player(13, -1, 50, 1);
    ASSERT_EQ(statdb_add_player(team.get(), &keep, POS_QB, -2), 1);
    ASSERT_EQ(statdb_add_player(team.get(), &old, POS_HB, -2), 1);
    // This player has no position to be added under, so he is put straight into the slot, and his
    // team number and the player count are set by hand.
    team->slot[2] = none;
    team->slot[2].team = 50;
    team->player_count = 3;
    EXPECT_EQ(draftlog_retire_index(&team->slot[2]), 100);
    TeamRecord* teams[1] = {team.get()};
    draftlog_retire_players(TEAM_SLOTS, RETIRE_THRESHOLD, teams, 1);
    std::vector<uint32_t> left;
    for (const PlayerRecord& s : team->slot)
        if (s.id) left.push_back(s.id);
    // Only the quarterback exactly at the threshold is left. The halfback goes for his age, the
    // third man for having no position at the age of 1.
    EXPECT_EQ(left, std::vector<uint32_t>{11});
    // Retiring has to lower the count of the position too, not just empty the slot.
    EXPECT_EQ(team->position_count[POS_HB], 0);
}

TEST_F(Draft, ComputerPickTakesTheBestScoreFirstPlayerOnTiesAndPassesWhenTheRosterIsFull) {
    auto team = std::make_unique<TeamRecord>();
    std::memset(team.get(), 0, sizeof *team);
    team->id = 60;
    for (PlayerRecord& s : team->slot)
        for (PositionDepth& pd : s.pos) pd.position = -1;
    // Pass 1: two quarterbacks of equal rating, then a better one.
    std::vector<PlayerRecord> pool = {player(1, POS_QB, 50), player(2, POS_QB, 50), player(3, POS_QB, 70)};
    for (PlayerRecord& p : pool) {
        // The team field doubles as the draft mark: it holds the pool's list number while a player
        // is free and the team's id once he is picked.
        p.team = DRAFT_POOL_LIST;
        p.overall = statdb_rate_player(&p, POS_QB);
    }
    use_pool(pool);
    PlayerRecord* picked = nullptr;
    int32_t position = -1, spare = -1;
    ASSERT_EQ(draftlog_computer_pick(team.get(), &picked, &position, &spare), 1);
    // The third record wins by rating although it comes last, so list order matters only between
    // equals.
    EXPECT_EQ(picked, &pool[2]);
    EXPECT_EQ(position, POS_QB);
    EXPECT_EQ(pool[2].team, 60);
    ASSERT_EQ(draftlog_computer_pick(team.get(), &picked, &position, &spare), 1);
    EXPECT_EQ(picked, &pool[0]);  // equal scores: the earlier player

    // Pass 2: nobody plays a position; the player is given the position that scores best.
    std::vector<PlayerRecord> bare = {player(4, -1, 60), player(5, -1, 80)};
    for (PlayerRecord& p : bare) p.team = DRAFT_POOL_LIST;
    use_pool(bare);
    ASSERT_EQ(draftlog_computer_pick(team.get(), &picked, &position, &spare), 1);
    EXPECT_EQ(picked, &bare[1]);
    ASSERT_GE(position, 0);
    // The chosen position is written into the pool's own record, so the pool and the team agree
    // about the player.
    EXPECT_EQ(bare[1].pos[position_unit(position)].position, position);
    int32_t in_team = 0;
    for (const PlayerRecord& s : team->slot) in_team += s.id == 5 ? 1 : 0;
    EXPECT_EQ(in_team, 1);

    // A full roster: the pick fails and the pool player is as he was.
    for (int32_t k = 0; k < TEAM_SLOTS; ++k)
        if (team->slot[k].id == 0) team->slot[k] = player(uint32_t(1000 + k), POS_LB, 40);
    // Copied before the failing call, since a pick changes the player's team and can change his
    // positions. A failed one must leave none of that behind.
    const PlayerRecord before = bare[0];
    EXPECT_EQ(draftlog_computer_pick(team.get(), &picked, &position, &spare), 0);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(std::memcmp(&before, &bare[0], sizeof before), 0);
}

TEST_F(Draft, ComputerTurnShowsThePickThenTheTeamAndALostPickStillEndsTheTurn) {
    write_teams(3);
    uint16_t order[LEAGUE_SLOT_COUNT] = {};
    int16_t count = 0;
    draftlog_build_order(order, &count);
    // A single player makes the first turn succeed and leaves nothing for the second.
    std::vector<PlayerRecord> pool = {player(1, POS_K, 60)};
    pool[0].team = DRAFT_POOL_LIST;
    pool[0].overall = 60;
    use_pool(pool);
    PlayerRecord* shown[DRAFT_LIST_MAX];
    int32_t shown_count = 0;
    const uint16_t slot = order[0];
    const int32_t team_id = league_slots[slot].team;

    // The first call chooses and shows the player without drafting him. Later calls take the
    // returned pick number back in, and the turn is over when that number goes up.
    int16_t pick = draftlog_computer_turn(0, slot, shown, &shown_count);
    EXPECT_EQ(pick, 0);
    EXPECT_EQ(draft_turn_state, DRAFT_TURN_SHOW_PLAYER);
    EXPECT_EQ(pool[0].team, DRAFT_POOL_LIST);  // shown undrafted for now
    ASSERT_EQ(shown_count, 1);
    EXPECT_EQ(shown[0], &pool[0]);
    EXPECT_EQ(draft_group, 7);  // the kickers
    int32_t frames = 0;
    // The frame limits here and below keep a turn that never advances from hanging the test.
    while (draft_turn_state == DRAFT_TURN_SHOW_PLAYER && frames < 100) {
        pick = draftlog_computer_turn(pick, slot, shown, &shown_count);
        ++frames;
    }
    // The divisor is the DT given in SetUp, and the two have to change together.
    EXPECT_EQ(frames, DRAFT_PAUSE / 1092);  // half a second
    EXPECT_EQ(pool[0].team, team_id);
    while (pick == 0 && frames < 200) {
        pick = draftlog_computer_turn(pick, slot, shown, &shown_count);
        ++frames;
    }
    EXPECT_EQ(pick, 1);
    EXPECT_EQ(draft_turn_state, DRAFT_TURN_PICK);

    // The pool is empty now: the next team's turn passes, shown as no pick.
    pick = draftlog_computer_turn(1, order[1], shown, &shown_count);
    // No player was found, yet the turn still runs its course and returns 2. A team without a pick
    // must not hold up the draft.
    EXPECT_EQ(draft_turn_player, nullptr);
    for (frames = 0; pick == 1 && frames < 200; ++frames)
        pick = draftlog_computer_turn(pick, order[1], shown, &shown_count);
    EXPECT_EQ(pick, 2);
}

TEST_F(Draft, SixRoundsLeaveFiftyFreeAgentsAndTheTeamsWrittenWithoutSeasonStatistics) {
    write_teams(20);
    uint16_t order[LEAGUE_SLOT_COUNT] = {};
    int16_t count = 0;
    draftlog_build_order(order, &count);
    ASSERT_GT(count, 0);
    // Six picks for each team and fifty more, so every pick finds a player and fifty are left at
    // the end.
    const int32_t size = DRAFT_ROUNDS * count + DRAFT_EXTRA_PLAYERS;
    std::vector<PlayerRecord> pool(size_t(size), PlayerRecord{});
    use_pool(pool);
    ASSERT_EQ(statdb_make_draft_pool(draft_pool, size), 1);
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t k = 0; k < count; ++k) {
            PlayerRecord* p = nullptr;
            int32_t position = -1, spare = -1;
            // The picks go straight into the loaded teams. Nothing is on disk until
            // draftlog_finish_draft writes it.
            ASSERT_EQ(draftlog_computer_pick(draftlog_team_of_slot(order[k]), &p, &position, &spare), 1);
        }
    int32_t undrafted = 0;
    for (const PlayerRecord& p : pool) undrafted += p.team == DRAFT_POOL_LIST ? 1 : 0;
    EXPECT_EQ(undrafted, 50);

    // The pool here is the test's own: the screen's pool is the one the end frees.
    draft_pool = nullptr;
    draft_pool_count = 0;
    // The pool is passed in as an argument, so the finish can work while draft_pool itself is
    // null.
    draftlog_finish_draft(pool_pointers.data(), int32_t(pool_pointers.size()));
    EXPECT_EQ(draft_team_count, 0);
    std::vector<PlayerRecord> agents(FREE_AGENT_CAPACITY);
    std::vector<PlayerRecord*> pointers;
    for (PlayerRecord& p : agents) pointers.push_back(&p);
    ASSERT_EQ(statdb_read_player_list(FREE_AGENT_LIST, pointers.data(), FREE_AGENT_CAPACITY), 50);
    // The undrafted players change from the pool's list number to that of the free agents when
    // they are moved.
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(agents[size_t(i)].team, FREE_AGENT_LIST);

    auto t = std::make_unique<TeamRecord>();
    for (int32_t k = 0; k < count; ++k) {
        const int32_t id = league_slots[order[k]].team;
        ASSERT_EQ(statdb_read_team(id, t.get()), 1);
        // The mark of 77 from write_teams is gone, so the file was written again with its season
        // numbers cleared.
        EXPECT_EQ(t->season.w[3], 0);
        int32_t players = 0;
        for (const PlayerRecord& p : t->slot) {
            if (!p.id) continue;
            ++players;
            EXPECT_EQ(p.season.w[5], 0);
        }
        // Twenty written players and six picks make 26, so nobody was lost or added twice.
        EXPECT_EQ(players, 20 + DRAFT_ROUNDS) << "team " << id;
    }
}

TEST_F(Draft, FreeAgentsStopAtTheirCapacity) {
    // The free agents hold 1590: of 30 undrafted players only 10 find a place.
    std::vector<PlayerRecord> agents(FREE_AGENT_CAPACITY);
    std::vector<PlayerRecord*> pointers;
    for (PlayerRecord& p : agents) pointers.push_back(&p);
    // Ids 1 to 1590 stay clear of the pool's, which start at 50000, so the two groups can be told
    // apart after the merge.
    for (int32_t i = 0; i < 1590; ++i) agents[size_t(i)] = player(uint32_t(i + 1), POS_LB, 40);
    ASSERT_EQ(statdb_write_player_list(pointers.data(), 1590, FREE_AGENT_LIST), 1);
    std::vector<PlayerRecord> pool;
    for (int32_t i = 0; i < 30; ++i) {
        pool.push_back(player(uint32_t(50000 + i), POS_QB, 40));
        pool.back().team = DRAFT_POOL_LIST;
    }
    std::vector<PlayerRecord*> pool_list;
    for (PlayerRecord& p : pool) pool_list.push_back(&p);
    draftlog_finish_draft(pool_list.data(), int32_t(pool_list.size()));
    EXPECT_EQ(statdb_read_player_list(FREE_AGENT_LIST, pointers.data(), FREE_AGENT_CAPACITY), FREE_AGENT_CAPACITY);
    // The last place holds the tenth pool player, 50000 + 9. Players are therefore taken in list
    // order, and the twenty after him are dropped.
    EXPECT_EQ(agents[FREE_AGENT_CAPACITY - 1].id, 50009u);
}

TEST_F(Draft, OwnersAndInitials) {
    struct Case {
        const char* owner;
        const char* initials;
        int32_t owned;
    } cases[] = {
        {"Ada Lovelace", "AL", 1}, {"Grace", "G", 1}, {"", "", 0}, {"Jo ", "J", 1}, {"Ann Marie Smith", "AM", 1}};
    for (const Case& c : cases) {
        std::snprintf(league_slots[5].owner_name, sizeof league_slots[5].owner_name, "%s", c.owner);
        // A slot counts as owned when its name is not empty; the owner number is not set here.
        EXPECT_EQ(draftlog_slot_owned(5), c.owned) << c.owner;
        // Filled beforehand so that an empty name has to write its own end mark. Left alone, the
        // text would still read "xx".
        char out[4] = "xx";
        draftlog_initials(c.owner, out);
        EXPECT_STREQ(out, c.initials) << c.owner;
    }
    // The slots just outside both ends of the table must answer 0, so callers may pass -1 for no
    // slot.
    EXPECT_EQ(draftlog_slot_owned(-1), 0);
    EXPECT_EQ(draftlog_slot_owned(LEAGUE_SLOT_COUNT), 0);
}

TEST_F(Draft, GroupsListTheirPositionsFromThePool) {
    std::vector<PlayerRecord> pool;
    // One player for each of the 17 positions makes a group's list as long as its number of
    // positions. The sizes below add up to 17, so no position is left out or listed twice.
    for (int32_t k = 0; k < 17; ++k) {
        pool.push_back(player(uint32_t(k + 1), k, 50));
        pool.back().team = DRAFT_POOL_LIST;
    }
    use_pool(pool);
    const int32_t sizes[DRAFT_GROUPS] = {1, 2, 2, 3, 2, 2, 1, 2, 2};
    PlayerRecord* out[DRAFT_LIST_MAX];
    for (int32_t g = 0; g < DRAFT_GROUPS; ++g) {
        // Starts at -1 so that a count the call never wrote cannot pass for a real one.
        int32_t n = -1;
        draftlog_show_group(g, out, &n);
        EXPECT_EQ(n, sizes[g]) << "group " << g;
        // Goes there and back: the position found for a listed player within the group must lead
        // to that same group again.
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(draftlog_group_of_position(draftlog_position_for_group(out[i], g)), g);
    }
    int32_t n = -1;
    // Group 9 lies just past the nine in the table and must give an empty list, with the count
    // still written.
    draftlog_show_group(9, out, &n);
    EXPECT_EQ(n, 0);
}

}  // namespace
