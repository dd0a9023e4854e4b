/*
 * Checks the static team catalogue: the names, art codes and ids of its real teams, how they fill
 * the divisions of their eras, and two orderings derived from their names. The catalogue is
 * indexed by team id, and EraTeamBounds cuts the real ids into consecutive blocks, one per era.
 * Placeholder entries follow the real teams and belong to era 2, so a test that goes by the era
 * field sees them and one that goes by the id bounds does not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "front/team_catalog.h"
#include "leaguedb/ingame.h"

namespace {

TEST(TeamCatalog, RealTeamsHaveDistinctNamesAndArtCodesWithinTheirEra) {
    std::set<std::string> full_names, nicknames;
    // The era is part of the key, so two teams of different eras may share an art code but two of
    // one era may not.
    std::set<std::pair<int, std::string>> art_codes;
    for (int32_t id = 0; id < CATALOG_REAL_TEAMS; ++id) {
        const TeamCatalogEntry& e = team_catalog[id];
        EXPECT_EQ(e.team_id, id);
        EXPECT_LE(std::strlen(e.full_name), 24u) << e.full_name;
        EXPECT_LE(std::strlen(e.nickname), 10u) << e.nickname;
        EXPECT_GE(std::strlen(e.nickname), 4u) << e.nickname;
        EXPECT_NE(std::string(e.full_name).find(e.nickname), std::string::npos) << e.full_name;
        EXPECT_TRUE(full_names.insert(e.full_name).second) << e.full_name;
        EXPECT_TRUE(nicknames.insert(e.nickname).second) << e.nickname;
        // Four characters and the terminating zero.
        char code[5];
        team_catalog_art_code(id, code);
        EXPECT_EQ(std::strlen(code), 4u);
        EXPECT_TRUE(art_codes.insert({e.era, code}).second) << code;
        // Recomputes the era from the id. The lists further down give blocks of 8, 13, 26 and 30
        // teams, so id 20 passes the bound 8, stops before the bound 21 and lands in era 1.
        int era = 0;
        while (id >= EraTeamBounds[era + 1]) ++era;
        EXPECT_EQ(e.era, era) << id;
        EXPECT_EQ(e.reserved, 0);
    }
    // The entries after the real teams are the placeholders: the full name is one space, not an
    // empty string, and the era is 2.
    for (int32_t id = CATALOG_REAL_TEAMS; id < TEAM_CATALOG_SIZE; ++id) {
        EXPECT_STREQ(team_catalog[id].full_name, " ");
        EXPECT_STREQ(team_catalog[id].nickname, "");
        EXPECT_EQ(team_catalog[id].era, 2);
    }
}

// Each era's default league: teams per (conference, division), placeholders included.
TEST(TeamCatalog, EachEraFillsItsDefaultDivisions) {
    struct Layout {
        int era;
        int counts[2][3];
    } layouts[] = {
        {0, {{4, 0, 0}, {4, 0, 0}}},
        {1, {{6, 0, 0}, {7, 0, 0}}},
        {2, {{5, 5, 5}, {5, 5, 5}}},  // 4 + 4 + 5 real teams and one placeholder in each four
        {3, {{5, 5, 5}, {5, 5, 5}}},
    };
    for (const Layout& l : layouts) {
        int counts[2][3] = {};
        // Runs over the whole catalogue, so the placeholders count too: era 2 has 26 real teams
        // and reaches its thirty places with four placeholders.
        for (int32_t id = 0; id < TEAM_CATALOG_SIZE; ++id) {
            const TeamCatalogEntry& e = team_catalog[id];
            if (e.era != l.era) continue;
            // Conference and division index counts in the next step, so a value out of range must
            // end the test here.
            ASSERT_TRUE(e.conference >= 0 && e.conference <= 1 && e.division >= 0 && e.division <= 2);
            counts[e.conference][e.division]++;
        }
        for (int c = 0; c < 2; ++c) {
            for (int d = 0; d < 3; ++d) EXPECT_EQ(counts[c][d], l.counts[c][d]) << "era " << l.era << " " << c << d;
        }
        // A set drops repeats, so its size equals the number of real teams in the era only if no
        // two of them share an order value.
        std::set<int> orders;
        for (int32_t id = EraTeamBounds[l.era]; id < EraTeamBounds[l.era + 1]; ++id) {
            orders.insert(team_catalog[id].order);
        }
        EXPECT_EQ(int(orders.size()), EraTeamBounds[l.era + 1] - EraTeamBounds[l.era]);
    }
}

// The 1997 divisions sort by full name into the default league's slot order.
TEST(TeamCatalog, The1997DivisionsSortIntoTheDefaultSlotOrder) {
    // One row per division, numbered conference * 3 + division: row 4, for example, is conference
    // 1, division 1.
    const int order[6][5] = {{51, 47, 50, 48, 49}, {52, 53, 54, 55, 56}, {57, 58, 59, 60, 61},
                             {63, 64, 62, 65, 66}, {67, 68, 69, 70, 71}, {72, 73, 74, 75, 76}};
    for (int d = 0; d < 6; ++d) {
        for (int i = 0; i + 1 < 5; ++i) {
            const TeamCatalogEntry& a = team_catalog[order[d][i]];
            const TeamCatalogEntry& b = team_catalog[order[d][i + 1]];
            EXPECT_LT(std::strcmp(a.full_name, b.full_name), 0) << a.full_name << " / " << b.full_name;
            EXPECT_EQ(a.conference * 3 + a.division, d);
        }
    }
}

// The Edit League screen lists each era's teams in a fixed order, which is their order by
// nickname; the pre-season wheel shows the 1997 teams in the same order.
TEST(TeamCatalog, EachEraListsItsTeamsInNicknameOrder) {
    const std::vector<std::vector<int>> lists = {
        {0, 1, 2, 3, 4, 5, 6, 7},
        {20, 15, 9, 8, 14, 11, 10, 16, 17, 18, 13, 12, 19},
        {36, 29, 42, 38, 43, 25, 28, 46, 44, 34, 21, 40, 23, 33, 22, 41, 30, 39, 31, 37, 35, 45, 24, 26, 27, 32},
        {57, 55, 69, 63, 74, 54, 51, 72, 73, 64, 47, 62, 48, 59, 50,
         71, 66, 56, 68, 53, 61, 65, 75, 60, 70, 49, 58, 76, 67, 52},
    };
    // A strict rise from neighbour to neighbour also rules out a repeated team, and the size check
    // ties the length of a list to its era's block. The comparison goes by bytes, so digits sort
    // before letters.
    for (size_t era = 0; era < lists.size(); ++era) {
        const std::vector<int>& ids = lists[era];
        EXPECT_EQ(int(ids.size()), EraTeamBounds[era + 1] - EraTeamBounds[era]);
        for (size_t i = 0; i + 1 < ids.size(); ++i) {
            const char* a = team_catalog[ids[i]].nickname;
            const char* b = team_catalog[ids[i + 1]].nickname;
            EXPECT_LT(std::strcmp(a, b), 0) << "era " << era << ": " << a << " / " << b;
        }
    }
}

}  // namespace
