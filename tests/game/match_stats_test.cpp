// The statistics of whole simulated matches whose downs are drawn from the game's own random
// numbers and played by the stand-in for the plays: runs, passes, sacks, punts, field goals,
// kick returns, safeties and tries. What the team files hold after a counted and an uncounted
// match, and a sweep over seeds, team pairs and eras in which every match ends and its numbers
// make football sense.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchOutcome;
using gmtest::MatchSettings;

constexpr int32_t DOWN_TICKS = 24;

int32_t g_downs = 0;                // downs called in the match
std::vector<std::string> g_broken;  // invariants found broken during the match

void check(bool ok, const std::string& what) {
    if (!ok && g_broken.size() < 20) g_broken.push_back(what + " (quarter " + std::to_string(Quarter) + ")");
}

// What must hold whenever a down is called or a score is reported.
void check_state() {
    check(Home_Score >= 0 && Visitor_Score >= 0, "negative score");
    check(Down >= 1 && Down <= 5, "down " + std::to_string(Down));
    check(Quarter >= 1, "quarter");
    check(BallX >= -FIELD_GOAL_LINE && BallX <= FIELD_GOAL_LINE, "ball spot " + std::to_string(BallX));
    check(Offence.Team != Defence.Team, "one team on both sides");
    check((Offence.Direction == 4) != (Defence.Direction == 4), "both sides attack the same way");
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        check(std::abs(fixed_whole(FieldObjects[i].PosX)) <= PLAYER_CLAMP_X, "player beyond the end lines");
        check(std::abs(fixed_whole(FieldObjects[i].PosY)) <= PLAYER_CLAMP_Y, "player beyond the sidelines");
    }
    for (const InGameTeam& t : Teams) {
        // Counts never fall below zero (yards may).
        for (int32_t w : {0, 1, 3, 5, 6, 8, 10, 12, 15, 23, 26, 27, 31, 34, 45, 47, 51, 67, 68, 71})
            check(t.this_game.w[w] >= 0, "team word " + std::to_string(w) + " negative");
        check(t.this_game.w[12] <= t.this_game.w[0], "more completions than attempts");
        check(t.this_game.w[68] <= t.this_game.w[67], "more conversions than tries");
        for (int32_t i = 0; i < t.player_count; ++i) {
            const PlayerStats& p = t.players[i].this_game;
            for (int32_t w : {0, 1, 3, 4, 7, 9, 11, 13, 15, 17, 24, 32, 33, 45, 50})
                check(p.w[w] >= 0, "player word " + std::to_string(w) + " negative");
            check(p.w[1] <= p.w[0], "player completions above attempts");
            check(p.w[32] <= p.w[33], "player kicks made above attempts");
        }
    }
}

// A down: gains and kinds drawn with random_int. A pass leaves the ball's flags at the end of the
// down thrown and caught, or thrown and still in the air (an incompletion). No down gives the
// ball to the defence.
void random_down(StandInResult* r) {
    check_state();
    // The statistics take the team whose offence flag is set for the side with the ball.
    check(Teams[Offence.Team].Off == 1 && Teams[Defence.Team].Off == 0, "offence flags");
    ++g_downs;
    standin_default_result(r);
    r->ticks = DOWN_TICKS;
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    const int32_t own_x = BallX * s;  // the ball spot towards the goal the offence attacks
    if (KickoffPending || FreeKickPlay) {
        // Caught deep, returned, brought down by a cover man; now and then all the way back.
        CarrierStartX = 450 * s;
        Tackler = Offence.StartIndex + 1 + random_int(10);
        const bool score = random_int(25) == 0;
        *r = {21, score ? 4 : 3, random_int(2), 1, score ? -505 : 450 - random_int(400), 0, 0, DOWN_TICKS, 0};
        return;
    }
    if (TryPlay) {
        switch (random_int(3)) {
            case 0: *r = {22, random_int(6) ? 5 : 50, -1, 0, 0, 1, 0, DOWN_TICKS, 0}; break;
            case 1: *r = {1, 3, 1, 0, random_int(2) ? 30 : 10, 1, 0, DOWN_TICKS, 0}; break;
            default:
                PasserSlot = 0;
                Ptarget = 4;
                CarrierStartX = BallX + s * 25;
                *r = {2, 3, 4, 0, random_int(2) ? 30 : 5, 1, 0, DOWN_TICKS, 0, 1};
                break;
        }
        return;
    }
    Tackler = Defence.StartIndex + random_int(11);
    if (Down == 4) {
        if (own_x >= 150) {
            *r = {22, random_int(4) ? 5 : 50, -1, 0, 0, 1, 0, DOWN_TICKS, 0};
        } else {
            // Fielded 35-50 yards away, returned 0-15 yards, brought down by a cover man.
            const int32_t catch_x = std::min(own_x + 350 + random_int(150), 480);
            CarrierStartX = catch_x * s;
            Tackler = Offence.StartIndex + 1 + random_int(10);
            *r = {20, 3, 10, 1, catch_x - random_int(150), 0, 0, DOWN_TICKS, 0};
        }
        return;
    }
    const int32_t kind = random_int(100);
    if (kind < 40) {
        *r = {1, 3, 1 + random_int(2), 0, random_int(120) - 20, 1, random_int(200) - 100, DOWN_TICKS, 0};
    } else if (kind < 45) {
        *r = {1, 3, 1, 0, 505, 0, 0, DOWN_TICKS, 0};  // a long run into the end zone
    } else if (kind < 50) {
        *r = {1, 3, 0, 0, random_int(80) - 40, 1, 0, DOWN_TICKS, 0};  // the quarterback keeps it
    } else if (kind < 52 && own_x < -400) {
        *r = {1, 3, 1, 0, -520, 0, 0, DOWN_TICKS, 0};  // tackled in his own end zone: a safety
    } else if (kind < 57) {
        *r = {2, 3, 0, 0, -(10 + random_int(80)), 1, 0, DOWN_TICKS, 0};  // a sack
    } else if (kind < 72) {
        PasserSlot = 0;
        Ptarget = 3 + random_int(5);
        *r = {2, 1, -1, 0, 0, 1, 0, DOWN_TICKS, 0, 2};
    } else {
        const int32_t air = random_int(300) - 30;
        const bool score = random_int(12) == 0;
        PasserSlot = 0;
        Ptarget = 3 + random_int(5);
        CarrierStartX = BallX + s * air;
        *r = {2, 3, Ptarget, 0, score ? 505 : air + random_int(100) - 20, score ? 0 : 1, 0, DOWN_TICKS, 0, 1};
    }
}

// Sum of one word over a team's players.
int32_t player_sum(const InGameTeam& t, int32_t word) {
    int32_t n = 0;
    for (int32_t i = 0; i < t.player_count; ++i) n += t.players[i].this_game.w[word];
    return n;
}

int32_t points_from_statistics(const InGameTeam& t, int32_t era) {
    const int32_t touchdowns =
        player_sum(t, 11) + player_sum(t, 15) + player_sum(t, 20) + player_sum(t, 49) + player_sum(t, 53);
    const TeamStats& s = t.this_game;
    const int32_t field_goals = s.w[57] + s.w[59] + s.w[61] + s.w[63] + s.w[65];
    const int32_t kicked_tries = player_sum(t, 32);
    const int32_t other_tries = s.w[68] - kicked_tries;
    return 6 * touchdowns + 3 * field_goals + kicked_tries + other_tries * (era == 3 ? 2 : 1) + 2 * s.w[71];
}

// Team words and the player words that book the same plays: (team word, player word). Sacks are
// not among them: a quarterback who keeps the ball on a run and is stopped short is booked as
// sacked, and his team is not.
constexpr int32_t SAME_BOOKING[][2] = {
    {0, 0},   {12, 1},  {2, 2},   {3, 3},   {5, 4},   {8, 9},   {9, 10},  {10, 11}, {12, 13}, {13, 14},
    {15, 15}, {45, 24}, {41, 25}, {47, 50}, {48, 51}, {50, 53}, {51, 45}, {53, 46}, {55, 49}, {56, 34},
    {58, 35}, {60, 36}, {62, 37}, {64, 38}, {57, 39}, {59, 40}, {61, 41}, {63, 42}, {65, 43},
};

class MatchStats : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        menu_in_match = 0;
        gmtest::start_like_the_program();
    }
    void TearDown() override {
        standin_set_source(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    MatchOutcome play(const MatchSettings& m, uint32_t seed) {
        standin_set_source(random_down);
        g_downs = 0;
        g_broken.clear();
        MatchHarness harness(dir_.path(), root());
        harness.set_seed_clock(seed);
        harness.script_quit(400000);  // a safety net: a match that never ends fails below
        harness.on_score_event([](const gmtest::RecordedScore&) { check_state(); });
        return harness.run(m.encode());
    }

    static std::unique_ptr<TeamRecord> read_team(int32_t id) {
        auto record = std::make_unique<TeamRecord>();
        EXPECT_EQ(statdb_read_team(id, record.get()), 1) << id;
        return record;
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

// The numbers of one finished match: every team's points follow from its statistics, the
// players' lines add up to the team's, and nothing broke while it ran.
void expect_football_sense(const MatchOutcome& out, int32_t era, const std::string& what) {
    ASSERT_EQ(out.result, 1u) << what;
    EXPECT_EQ(EndOfPeriod, 3) << what << ": the match did not reach its end";
    EXPECT_EQ(out.counted, 1u) << what;
    for (const std::string& b : g_broken) ADD_FAILURE() << what << ": " << b;
    EXPECT_EQ(points_from_statistics(Teams[0], era), out.home_score) << what;
    EXPECT_EQ(points_from_statistics(Teams[1], era), out.away_score) << what;
    for (const InGameTeam& t : Teams) {
        for (const auto& pair : SAME_BOOKING)
            EXPECT_EQ(t.this_game.w[pair[0]], player_sum(t, pair[1]))
                << what << ": team word " << pair[0] << ", player word " << pair[1];
        EXPECT_EQ(t.this_game.w[77], 1) << what;
    }
}

TEST_F(MatchStats, CountedSeasonMatchBooksIntoBothTeamFiles) {
    ASSERT_TRUE(gmtest::prepare_league(root(), 5, {60, 61}));
    const std::unique_ptr<TeamRecord> before[2] = {read_team(60), read_team(61)};
    MatchSettings m;
    m.game_type = 1;
    m.home_team = 60;
    m.away_team = 61;
    const MatchOutcome out = play(m, 777);
    expect_football_sense(out, 3, "season match");
    EXPECT_GT(g_downs, 20);

    const std::unique_ptr<TeamRecord> after[2] = {read_team(60), read_team(61)};
    for (int32_t t = 0; t < 2; ++t) {
        const TeamRecord& b = *before[t];
        const TeamRecord& a = *after[t];
        const TeamStats& game = Teams[t].this_game;
        EXPECT_EQ(std::memcmp(&a.last_game, &game, sizeof game), 0) << t;
        EXPECT_GT(game.w[23], 10) << t;  // offensive plays
        EXPECT_GT(game.w[25], 0) << t;   // time of possession
        for (int32_t w = 0; w < TEAM_STAT_WORDS; ++w) {
            const bool longest = w == 4 || w == 11 || w == 14 || w == 29 || w == 39 || w == 49 || w == 54 || w == 66;
            const int32_t expected = longest ? std::max(b.season.w[w], game.w[w]) : b.season.w[w] + game.w[w];
            EXPECT_EQ(a.season.w[w], expected) << "team " << t << " word " << w;
        }
        // The players' season lines grew by their game, and add up to the team's.
        for (const auto& pair : SAME_BOOKING) {
            int32_t grown = 0;
            for (int32_t i = 0; i < TEAM_SLOTS; ++i) {
                if (a.slot[i].id == 0) continue;
                EXPECT_EQ(a.slot[i].id, b.slot[i].id);
                grown += a.slot[i].season.w[pair[1]] - b.slot[i].season.w[pair[1]];
                if (pair[1] == 0 || pair[1] == 9) {
                    EXPECT_EQ(a.slot[i].career.w[pair[1]] - b.slot[i].career.w[pair[1]],
                              a.slot[i].last_game.w[pair[1]]);
                }
            }
            EXPECT_EQ(grown, a.season.w[pair[0]] - b.season.w[pair[0]]) << "team " << t << " word " << pair[0];
        }
    }
}

TEST_F(MatchStats, ExhibitionAndUnfinishedMatchesLeaveTheSeasonAlone) {
    ASSERT_TRUE(gmtest::prepare_league(root(), 5, {60, 61}));
    const std::unique_ptr<TeamRecord> before[2] = {read_team(60), read_team(61)};

    MatchSettings exhibition;
    exhibition.game_type = 0;
    expect_football_sense(play(exhibition, 4242), 3, "exhibition");

    // A season match that the window system ends in the first quarter does not count, though
    // downs were played and booked.
    MatchSettings left;
    left.game_type = 1;
    standin_set_source(random_down);
    g_downs = 0;
    MatchHarness harness(dir_.path(), root());
    harness.script_close(800);
    const MatchOutcome out = harness.run(left.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_EQ(out.counted, 0u);
    EXPECT_GT(g_downs, 3);
    EXPECT_GT(Teams[0].this_game.w[23] + Teams[1].this_game.w[23], 0);

    for (int32_t t = 0; t < 2; ++t) {
        const std::unique_ptr<TeamRecord> after = read_team(t == 0 ? 60 : 61);
        EXPECT_EQ(std::memcmp(&after->season, &before[t]->season, sizeof(TeamStats)), 0) << t;
        for (int32_t i = 0; i < TEAM_SLOTS; ++i) {
            EXPECT_EQ(std::memcmp(&after->slot[i].season, &before[t]->slot[i].season, sizeof(PlayerStats)), 0);
            EXPECT_EQ(std::memcmp(&after->slot[i].career, &before[t]->slot[i].career, sizeof(PlayerStats)), 0);
        }
    }
}

// Many seeds and team pairs, every era, with two-minute quarters: each match ends, and its
// statistics make sense.
TEST_F(MatchStats, SweepOverSeedsTeamsAndEras) {
    struct Pair {
        int32_t era, home, away;
    };
    // Teams of each era's range of the catalogue.
    const Pair pairs[] = {{0, 0, 1},   {0, 2, 7},   {1, 8, 9},   {1, 14, 20},
                          {2, 21, 22}, {2, 30, 46}, {3, 47, 48}, {3, 60, 76}};
    for (const Pair& p : pairs) ASSERT_TRUE(gmtest::prepare_league(root(), 2, {p.home, p.away}));
    int32_t matches = 0, points = 0;
    for (const Pair& p : pairs) {
        for (uint32_t seed : {11u, 2024u, 90001u}) {
            MatchSettings m;
            m.era = p.era;
            m.home_team = p.home;
            m.away_team = p.away;
            m.stadium = p.home;
            m.game_type = 1;
            const MatchOutcome out = play(m, seed);
            const std::string what = "era " + std::to_string(p.era) + ", " + std::to_string(p.home) + "-" +
                                     std::to_string(p.away) + ", seed " + std::to_string(seed);
            expect_football_sense(out, p.era, what);
            ++matches;
            points += out.home_score + out.away_score;
        }
    }
    EXPECT_EQ(matches, 24);
    EXPECT_GT(points, matches * 10);  // the downs do score
}

}  // namespace
