/*
 * Puts the generated rosters through checks of repeatability, of each player's data and of how the
 * eras compare. kit::team_roster takes a seed and a team number, and the tests use seed 1998
 * throughout, with 1999 only to show that another seed gives another team. The era tests go
 * through the teams by EraTeamBounds, where the entry after an era's own is the first team of the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "datakit/team_roster.h"
#include "front/team_catalog.h"
#include "leaguedb/ingame.h"
#include "leaguedb/ratings.h"

namespace {

// Compares the written bytes, so a difference in any stored field would show.
TEST(KitTeams, RostersAreRepeatableFromTheSeed) {
    auto a = kit::team_source_bytes(kit::team_roster(1998, 50));
    auto b = kit::team_source_bytes(kit::team_roster(1998, 50));
    auto c = kit::team_source_bytes(kit::team_roster(1999, 50));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ASSERT_GE(a.size(), 4u);
    uint32_t n = 0;
    std::memcpy(&n, a.data(), 4);
    // The image is a count followed by records of 404 bytes: 33 players would take 4 + 33 * 404 =
    // 13336 bytes.
    EXPECT_EQ(a.size(), 4 + n * 404u);
}

TEST(KitTeams, PlayersAreWholeAndFitTheirEra) {
    // Lives outside the team loop because ids must be unique across the whole league; jerseys and
    // names only have to be unique within a team.
    std::set<uint32_t> ids;
    for (int32_t id = 0; id < CATALOG_REAL_TEAMS; ++id) {
        auto roster = kit::team_roster(1998, id);
        ASSERT_LE(roster.size(), 90u);
        std::set<int32_t> jerseys;
        std::set<std::string> names;
        for (const PlayerRecord& p : roster) {
            EXPECT_NE(p.id, 0u);
            // insert reports false in "second" when the value was already there, which makes each
            // of these lines a duplicate check.
            EXPECT_TRUE(ids.insert(p.id).second) << p.id;
            EXPECT_TRUE(jerseys.insert(p.jersey).second) << "team " << id << " jersey " << p.jersey;
            EXPECT_GT(std::strlen(p.first_name), 0u);
            EXPECT_GT(std::strlen(p.last_name), 0u);
            EXPECT_STRNE(p.first_name, p.last_name);
            EXPECT_TRUE(names.insert(std::string(p.first_name) + " " + p.last_name).second)
                << p.first_name << " " << p.last_name;
            EXPECT_EQ(p.team, id);
            for (int32_t a : p.attr) EXPECT_TRUE(a >= 25 && a <= 100) << a;
            // Kickers and punters may be up to 37 years old, other players up to 34.
            const bool kicker = p.pos[UNIT_SPECIAL].position == POS_P || p.pos[UNIT_SPECIAL].position == POS_K;
            EXPECT_TRUE(p.age >= 21 && p.age <= (kicker ? 37 : 34)) << p.age;
            EXPECT_TRUE(p.height >= 64 && p.height <= 80);
            EXPECT_TRUE(p.weight >= 150 && p.weight <= 330) << p.weight;
            // A position of -1 means the player has no job in that unit. The others must sit in
            // the slot of their own unit, and at least one has to be held.
            int32_t held = 0;
            for (int u = 0; u < 3; ++u) {
                if (p.pos[u].position == -1) continue;
                ++held;
                EXPECT_EQ(position_unit(p.pos[u].position), u);
            }
            EXPECT_GE(held, 1);
        }
    }
}

// Teams of one era differ in strength: the best starters' mean rating spreads over the era.
TEST(KitTeams, TeamsOfAnEraDifferInStrength) {
    for (int era = 0; era < 4; ++era) {
        // Starts outside the range of real ratings, so the first team sets both ends.
        int lo = 1000, hi = 0;
        for (int32_t id = EraTeamBounds[era]; id < EraTeamBounds[era + 1]; ++id) {
            int sum = 0, n = 0;
            for (const PlayerRecord& p : kit::team_roster(1998, id)) {
                for (const PositionDepth& pd : p.pos) {
                    // Depth 1 marks a starter. A man who starts in two units is counted once for
                    // each position.
                    if (pd.position >= 0 && pd.depth == 1) {
                        sum += statdb_rate_player(&p, pd.position);
                        ++n;
                    }
                }
            }
            lo = std::min(lo, sum / n);
            hi = std::max(hi, sum / n);
        }
        EXPECT_GE(hi - lo, 10) << "era " << era;
    }
}

// What a follower of the game expects of a roster: squads that fit their era's limit, two-way
// men in 1932, linemen heavier and slower than receivers and corners, heavier in later eras,
// the starting kicker and punter the team's best at it, and every other depth chart led by its
// best rated player.
TEST(KitTeams, RostersLookLikeTheirEra) {
    const int32_t limits[ERA_COUNT] = {20, 33, 40, 50};
    // Holds the sum of weights while an era's teams are read and the mean afterwards. It outlives
    // the loop because each era is compared with the one before.
    double line_weight[ERA_COUNT] = {};
    for (int era = 0; era < ERA_COUNT; ++era) {
        int line_n = 0, fast_n = 0, slow_n = 0;
        double fast_spd = 0, slow_spd = 0;
        for (int32_t id = EraTeamBounds[era]; id < EraTeamBounds[era + 1]; ++id) {
            auto roster = kit::team_roster(1998, id);
            EXPECT_LE(int32_t(roster.size()), limits[era]) << "team " << id;
            // The starters' values stay 0 when a team has no first kicker or punter, and the
            // comparison below then fails for any best value above 8.
            int best_kst = 0, best_pst = 0, k_kst = 0, p_pst = 0;
            for (const PlayerRecord& p : roster) {
                const int32_t off = p.pos[UNIT_OFFENCE].position, def = p.pos[UNIT_DEFENCE].position;
                if (era == 0) {
                    EXPECT_TRUE(off != -1 && def != -1) << "1932 players play both ways, team " << id;
                }
                // One condition covers both sides of the ball, so a two-way lineman, say guard and
                // tackle, is weighed once.
                if (off == POS_OG || off == POS_OT || def == POS_DT) {
                    line_weight[era] += p.weight;
                    ++line_n;
                    slow_spd += p.attr[ATT_SPD];
                    ++slow_n;
                }
                if (off == POS_WR || def == POS_CB) {
                    fast_spd += p.attr[ATT_SPD];
                    ++fast_n;
                }
                best_kst = std::max(best_kst, p.attr[ATT_KST]);
                best_pst = std::max(best_pst, p.attr[ATT_PST]);
                if (p.pos[UNIT_SPECIAL].position == POS_K && p.pos[UNIT_SPECIAL].depth == 1) k_kst = p.attr[ATT_KST];
                if (p.pos[UNIT_SPECIAL].position == POS_P && p.pos[UNIT_SPECIAL].depth == 1) p_pst = p.attr[ATT_PST];
            }
            // The starter may trail the team's best leg by up to 8 points: with a best of 90 he
            // needs at least 82.
            EXPECT_GE(k_kst + 8, best_kst) << "team " << id;
            EXPECT_GE(p_pst + 8, best_pst) << "team " << id;
            for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
                // These two were already judged by their kicking attributes above, with that
                // tolerance.
                if (pos == POS_P || pos == POS_K) continue;
                // A position nobody plays leaves both at -1 and passes. One that has players but
                // no starter fails, because only "top" moves.
                int top = -1, starter = -1;
                for (const PlayerRecord& p : roster) {
                    const PositionDepth& pd = p.pos[position_unit(pos)];
                    if (pd.position != pos) continue;
                    top = std::max(top, statdb_rate_player(&p, pos));
                    if (pd.depth == 1) starter = statdb_rate_player(&p, pos);
                }
                EXPECT_EQ(starter, top) << "team " << id << " position " << pos;
            }
        }
        // Must come before the comparison below, since the previous era's entry is already a mean.
        line_weight[era] /= line_n;
        EXPECT_GE(fast_spd / fast_n, slow_spd / slow_n + 20) << "era " << era;
        if (era > 0) {
            EXPECT_GT(line_weight[era], line_weight[era - 1] + 10) << "era " << era;
        }
    }
    EXPECT_LT(line_weight[0], 240);
    EXPECT_GT(line_weight[3], 285);
}

}  // namespace
