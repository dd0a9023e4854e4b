#include <gtest/gtest.h>

#include <cstring>

#include "front/league_tables.h"
#include "leaguedb/statsort.h"

namespace {

// The league database reads the League Leaders mode from the front end's own tables.
TEST(LeagueTables, TheComparatorFollowsTheLeadersMode) {
    league_tables_link();
    static TeamRecord a, b;
    static PlayerRecord pa, pb;
    std::memset(&a, 0, sizeof a);
    std::memset(&b, 0, sizeof b);
    a.season.w[0] = 9;
    a.last_game.w[0] = 1;
    b.season.w[0] = 5;
    b.last_game.w[0] = 2;
    leaders_team_mode = 1;
    leaders_block = 1;
    EXPECT_EQ(statsort_compare_column(&a, &b, 167), 1);
    leaders_block = 0;
    EXPECT_EQ(statsort_compare_column(&a, &b, 167), -1);
    std::memset(&pa, 0, sizeof pa);
    std::memset(&pb, 0, sizeof pb);
    pa.overall = 70;
    pb.overall = 60;
    leaders_team_mode = 0;
    EXPECT_EQ(statsort_compare_column(&pa, &pb, 1), 1);
    // Names and overall ratings are player columns even while the leaders show teams: the
    // roster trim sorts by them after the League Leaders screen has been left in team mode.
    std::strcpy(pa.last_name, "Baker");
    std::strcpy(pb.last_name, "Adams");
    leaders_team_mode = 1;
    EXPECT_EQ(statsort_compare_column(&pa, &pb, 1), 1);
    EXPECT_EQ(statsort_compare_column(&pb, &pa, 1), -1);
    EXPECT_EQ(statsort_compare_column(&pa, &pb, 0), 1);
    leaders_team_mode = 0;
    leaders_block = 1;
}

}  // namespace
