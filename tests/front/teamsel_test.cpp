/*
 * Tests the arithmetic and names behind the pre-season team wheel: the order of its 77 positions,
 * how positions wrap, jumps between eras, random picks, and the names of helmet animations and
 * labels. The positions form one block per era, 0 to 7, 8 to 20, 21 to 46 and 47 to 76, and the
 * tests for order and jumps both rest on these bounds.
 */
#include "front/teamsel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "front/league_model.h"
#include "platform/random.h"

namespace {

TEST(PreSeason, WheelOrderHoldsEveryTeamOnceInItsEraBlock) {
    std::set<int32_t> seen;
    for (int32_t p = 0; p < PRESEASON_TEAMS; ++p) {
        const int32_t team = PRESEASON_TEAM_ORDER[p];
        seen.insert(team);
        const int32_t era = p < 8 ? 0 : p < 21 ? 1 : p < 47 ? 2 : 3;
        EXPECT_EQ(teamsel_team_era(team), era) << "position " << p;
    }
    // Repeats would leave the set smaller than the wheel.
    EXPECT_EQ(seen.size(), size_t(PRESEASON_TEAMS));
}

TEST(PreSeason, PositionsWrapByATrueModulo) {
    struct Case {
        int32_t in, out;
    };
    // The % operator keeps the sign of a negative dividend, so -78 % 77 is -1, where the wheel
    // needs 76. Likewise -236 has to become -236 + 4 * 77 = 72.
    for (const Case& c : {Case{-1, 76}, Case{77, 0}, Case{76, 76}, Case{0, 0}, Case{-78, 76}, Case{-154, 0},
                          Case{-77 * 3 - 5, 72}, Case{160, 6}}) {
        EXPECT_EQ(teamsel_wrap_index(c.in), c.out) << c.in;
    }
}

TEST(PreSeason, EraJumpsLandOnTheBlockEnds) {
    struct Case {
        int32_t from;
        bool up;
        int32_t to;
    };
    // Up goes to the last position of the block before and down to the first of the block after,
    // wrapping at both ends: 3 up gives 76, 50 down gives 0.
    for (const Case& c :
         {Case{3, true, 76}, Case{0, true, 76}, Case{8, true, 7}, Case{20, true, 7}, Case{21, true, 20},
          Case{46, true, 20}, Case{47, true, 46}, Case{76, true, 46}, Case{0, false, 8}, Case{7, false, 8},
          Case{8, false, 21}, Case{46, false, 47}, Case{50, false, 0}, Case{76, false, 0}}) {
        EXPECT_EQ(teamsel_era_jump(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST(PreSeason, RandomPicksDifferAndReachTheLastPosition) {
    // A fixed seed repeats the same picks on every run.
    random_seed(1998);
    bool last_seen = false;
    for (int32_t k = 0; k < 2000; ++k) {
        int32_t left = -1, right = -1;
        teamsel_random_picks(&left, &right);
        ASSERT_NE(left, right);
        ASSERT_GE(left, 0);
        ASSERT_LT(right, PRESEASON_TEAMS);
        last_seen = last_seen || left == 76 || right == 76;
    }
    EXPECT_TRUE(last_seen);
}

TEST(PreSeason, HelmetBlocksAndLabels) {
    char name[48];
    teamsel_helmet_block_name(5, true, name);
    EXPECT_STREQ(name, "front\\helm\\anim\\96L\\GN32L.blk");
    char code[5];
    team_catalog_art_code(12, code);
    teamsel_helmet_block_name(12, false, name);
    // The expected file name has the code in capitals. The terminating zero is outside a to z and
    // stays as it is.
    for (char& c : code) c = c >= 'a' && c <= 'z' ? char(c - 32) : c;
    const std::string expected = std::string("front\\helm\\anim\\50R\\") + code + "R.blk";
    EXPECT_EQ(std::string(name), expected);
    teamsel_helmet_block_name(30, true, name);
    // The first twenty characters end after the directory, so the code itself is left open here.
    EXPECT_EQ(std::string(name).substr(0, 20), "front\\helm\\anim\\68L\\");
    int32_t picture = -1, frame = -1;
    // The expected pair is 76 split by ten: 7 * 10 + 6.
    teamsel_label_of(76, &picture, &frame);
    EXPECT_EQ(picture, 7);
    EXPECT_EQ(frame, 6);
}

}  // namespace
