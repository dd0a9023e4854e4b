#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "datakit/team_roster.h"
#include "front/team_catalog.h"
#include "leaguedb/ratings.h"

namespace {

TEST(KitTeams, RostersAreRepeatableFromTheSeed) {
    auto a = kit::team_source_bytes(kit::team_roster(1998, 50));
    auto b = kit::team_source_bytes(kit::team_roster(1998, 50));
    auto c = kit::team_source_bytes(kit::team_roster(1999, 50));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    ASSERT_GE(a.size(), 4u);
    uint32_t n = 0;
    std::memcpy(&n, a.data(), 4);
    EXPECT_EQ(a.size(), 4 + n * 404u);
}

TEST(KitTeams, PlayersAreWholeAndFitTheirEra) {
    std::set<uint32_t> ids;
    for (int32_t id = 0; id < CATALOG_REAL_TEAMS; ++id) {
        auto roster = kit::team_roster(1998, id);
        ASSERT_LE(roster.size(), 90u);
        std::set<int32_t> jerseys;
        for (const PlayerRecord& p : roster) {
            EXPECT_NE(p.id, 0u);
            EXPECT_TRUE(ids.insert(p.id).second) << p.id;
            EXPECT_TRUE(jerseys.insert(p.jersey).second) << "team " << id << " jersey " << p.jersey;
            EXPECT_GT(std::strlen(p.first_name), 0u);
            EXPECT_GT(std::strlen(p.last_name), 0u);
            EXPECT_EQ(p.team, id);
            for (int32_t a : p.attr) EXPECT_TRUE(a >= 25 && a <= 100) << a;
            EXPECT_TRUE(p.age >= 21 && p.age <= 34);
            EXPECT_TRUE(p.height >= 64 && p.height <= 80);
            EXPECT_TRUE(p.weight >= 150 && p.weight <= 330) << p.weight;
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
        int lo = 1000, hi = 0;
        for (int32_t id = team_catalog_era_bounds[era]; id < team_catalog_era_bounds[era + 1]; ++id) {
            int sum = 0, n = 0;
            for (const PlayerRecord& p : kit::team_roster(1998, id)) {
                for (const PositionDepth& pd : p.pos) {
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

}  // namespace
