/*
 * Checks the match view's arithmetic from camera space to draw order: building the perspective
 * table, projecting points to the screen, transforming points by a matrix, and sorting objects and
 * goalpost parts by depth. Projection depends on global state, so the table must be built and a
 * screen size set before points go in. The depth sort reads global view points and rewrites the
 * global draw order, which is why its test resets the match state before and after. Expected
 * values are exact integers, so a change in rounding shows up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/engine.h"
#include "Game/project.h"

namespace {

// 1.0 in the 16.16 fixed point of view coordinates and matrix coefficients; adding a bare 1 moves
// a value by one 65536th.
constexpr int32_t kOne = 65536;

struct ScreenMode {
    int32_t width, height;
};
const ScreenMode kModes[] = {{640, 480}, {320, 240}};

// The projection takes its centre and scale from these globals, so a size set here stays in force
// for later calls until it is set again.
void set_mode(ScreenMode m) {
    ScreenWidth = m.width;
    ScreenHeight = m.height;
}

// Projects one point; the screen position starts at (-7, -9).
uint8_t project(const ViewPoint& p, ScreenPos* out) {
    *out = {-7, -9};
    // Both outputs start with marker values, so a result that was never written can be told from a
    // computed one.
    uint8_t flag = 0xEE;
    view_project_points(out, &p, &flag, 1);
    return flag;
}

// An entry's index is its depth plus 100: entry 150 is depth 50 and entry 2999 is depth 2899, the
// last one projected. The dividend 41943040 is 640 x 65536.
TEST(Projection, ThePerspectiveTableIsTheSameAtEverySetUp) {
    view_build_persp_table();
    EXPECT_EQ(persp_table[150], 838860);  // 41943040 / 50
    EXPECT_EQ(persp_table[2999], 14468);  // 41943040 / 2899
    // Towards the eye the steps grow by 100 from a first step of 0.
    EXPECT_EQ(persp_table[149], 838860);
    EXPECT_EQ(persp_table[148], 838960);
    EXPECT_EQ(persp_table[147], 839160);
    // From entry 150 down to entry 0 there are 150 steps of 0, 100, ... 14900, which add up to
    // 1117500.
    EXPECT_EQ(persp_table[0], 838860 + 100 * 149 * 150 / 2);
    std::vector<int32_t> first(persp_table, persp_table + PERSP_ENTRIES);
    std::memset(persp_table, 0x5A, sizeof persp_table);  // what a last match could have left
    view_build_persp_table();
    EXPECT_EQ(std::vector<int32_t>(persp_table, persp_table + PERSP_ENTRIES), first);
}

TEST(Projection, CentreScaleAndVisibleRange) {
    view_build_persp_table();
    // The limits are inclusive: at depth 50, x = 200 is projected and one 65536th beyond -200 is
    // hidden. At 640 wide, 200 x 6553 / 512 is 2559.8, cut to 2559 and added to the centre 320,
    // giving 2879.
    const struct {
        const char* name;
        ViewPoint p;
        uint8_t flag;
        ScreenPos at640, at320;  // when projected
    } cases[] = {
        // At depth 50 the scale is 6553: x = 200 lands at 2879 (6554 would give 2880).
        {"depth 50, x at the wedge", {200 * kOne, 0, 50 * kOne}, VIS_PROJECTED, {2879, 240}, {1439, 120}},
        {"depth 50, x beyond the wedge", {201 * kOne, 0, 50 * kOne}, VIS_HIDDEN, {}, {}},
        {"depth 50, x below the wedge", {-(200 * kOne) - 1, 0, 50 * kOne}, VIS_HIDDEN, {}, {}},
        {"depth 50, y at the wedge", {0, 200 * kOne, 50 * kOne}, VIS_PROJECTED, {320, 2799}, {160, 1399}},
        {"depth 50, y just past", {0, 200 * kOne + kOne / 2, 50 * kOne}, VIS_HIDDEN, {}, {}},
        {"centre, depth 1.25", {0, 0, kOne + kOne / 4}, VIS_PROJECTED, {320, 240}, {160, 120}},
        {"centre, depth 0", {0, 0, 0}, VIS_PROJECTED, {320, 240}, {160, 120}},
        {"centre, depth -49.5", {0, 0, -49 * kOne - kOne / 2}, VIS_PROJECTED, {320, 240}, {160, 120}},
        {"centre, depth 1000", {0, 0, 1000 * kOne}, VIS_PROJECTED, {320, 240}, {160, 120}},
        {"centre, depth 2899", {0, 0, 2899 * kOne}, VIS_PROJECTED, {320, 240}, {160, 120}},
        {"depth 2899 and a 65536th", {0, 0, 2899 * kOne + 1}, VIS_HIDDEN, {}, {}},
        {"centre, depth -99.5 (wedge below 0)", {0, 0, -99 * kOne - kOne / 2}, VIS_HIDDEN, {}, {}},
        {"depth -100 (no wedge left)", {0, 0, -100 * kOne}, VIS_HIDDEN, {}, {}},
        {"depth below -100", {0, 0, -100 * kOne - 1}, VIS_HIDDEN, {}, {}},
        {"far y at the lowest int", {0, INT32_MIN, 100 * kOne}, VIS_HIDDEN, {}, {}},
    };
    for (const ScreenMode m : kModes) {
        set_mode(m);
        for (const auto& c : cases) {
            ScreenPos out;
            EXPECT_EQ(project(c.p, &out), c.flag) << c.name;
            // Visibility must not depend on the screen size, only the position does; a hidden
            // point must still hold the (-7, -9) that project() put there.
            const ScreenPos expect = c.flag == VIS_HIDDEN ? ScreenPos{-7, -9} : m.width == 640 ? c.at640 : c.at320;
            EXPECT_EQ(out.x, expect.x) << c.name << " at " << m.width;
            EXPECT_EQ(out.y, expect.y) << c.name << " at " << m.width;
        }
    }
    set_mode(kModes[0]);
}

TEST(Projection, HiddenPointsKeepTheirPositionsAndNoCountDoesNothing) {
    view_build_persp_table();
    set_mode(kModes[0]);
    const ViewPoint points[3] = {{0, 0, 100 * kOne}, {0, 0, 3000 * kOne}, {10 * kOne, -10 * kOne, 100 * kOne}};
    ScreenPos out[3] = {{1, 2}, {3, 4}, {5, 6}};
    uint8_t flags[3] = {9, 9, 9};
    view_project_points(out, points, flags, 3);
    EXPECT_EQ(flags[0], VIS_PROJECTED);
    EXPECT_EQ(flags[1], VIS_HIDDEN);
    EXPECT_EQ(flags[2], VIS_PROJECTED);
    EXPECT_EQ(out[1].x, 3);
    EXPECT_EQ(out[1].y, 4);
    // Focal length 640 at depth 100: 10 units are just under 64 pixels; camera y grows downwards.
    EXPECT_EQ(out[2].x, 383);
    // The offset of -63.98 rounds down to -64, giving 240 - 64 = 176, while +63.98 in x rounds
    // down to 63, so the two are not mirror images.
    EXPECT_EQ(out[2].y, 176);
    // The markers are put back for each count, since the call above has already overwritten them.
    // A negative count must behave like zero.
    for (const int32_t count : {0, -1}) {
        flags[0] = 9;
        out[0] = {1, 2};
        view_project_points(out, points, flags, count);
        EXPECT_EQ(flags[0], 9);
        EXPECT_EQ(out[0].x, 1);
    }
}

// Each matrix row holds three coefficients and then a move in 65536ths. In the wide case, x is 2 x
// 65535 x 1000, which equals 2000 x 65536 - 2000.
TEST(Projection, TransformSumsExactlyAndRoundsDown) {
    const struct {
        const char* name;
        ViewMatrix m;
        ViewPoint in, out;
    } cases[] = {
        {"identity and a move",
         {{{kOne, 0, 0, 5 * kOne}, {0, kOne, 0, -3 * kOne}, {0, 0, kOne, 0}}},
         {kOne, 2 * kOne, -kOne},
         {6 * kOne, -kOne, -kOne}},
        {"a half of minus three 65536ths rounds down",
         {{{kOne / 2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
         {-3, 0, 0},
         {-2, 0, 0}},
        // 1000 units through coefficients of nearly 1.0: the products need more than 32 bits.
        {"wide products",
         {{{kOne - 1, kOne - 1, 0, 0}, {0, 0, -kOne, 7}, {kOne, kOne, kOne, 0}}},
         {1000 * kOne, 1000 * kOne, 2000 * kOne},
         {2000 * kOne - 2000, -2000 * kOne + 7, 4000 * kOne}},
    };
    for (const auto& c : cases) {
        ViewPoint out{};
        view_transform_point(&out, &c.m, &c.in);
        EXPECT_EQ(out.x, c.out.x) << c.name;
        EXPECT_EQ(out.y, c.out.y) << c.name;
        EXPECT_EQ(out.z, c.out.z) << c.name;
    }
}

// Entries 0-22 of the draw order are field objects, 23-26 the parts of the first goalpost and
// 27-30 those of the second.
TEST(DepthSort, FarthestFirstBySelectionOverTheObjectAndGoalpostKeys) {
    match_state_reset();
    // No depths yet: the order stays as it is.
    view_sort_depth();
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) ASSERT_EQ(draw_order[i], i);

    ObjectViewPoints[5][2] = 1000;
    ObjectViewPoints[22][2] = 500;
    ObjectViewPoints[3][0] = 99999;  // x and y play no part
    // Of a goalpost's points, 0, 6 and 8 are keys on their own and 2 to 5 share one mean; the
    // 99999s would come out first if another point were read.
    int32_t(*goal)[3] = GoalpostViewPoints[0];
    goal[0][2] = 2000;                                                       // post top
    goal[1][2] = 99999;                                                      // feet are not keys
    goal[2][2] = 100, goal[3][2] = 200, goal[4][2] = 300, goal[5][2] = 401;  // crossbar mean 250
    goal[6][2] = 700;
    goal[7][2] = 99999;
    goal[9][2] = 99999;
    goal = GoalpostViewPoints[1];
    goal[0][2] = -5;
    goal[2][2] = goal[3][2] = goal[4][2] = -1, goal[5][2] = -2;  // sum -5, shifted: -2
    // The first five passes place 23, 5, 25, 22 and 24 by their depths 2000, 1000, 700, 500 and
    // 250. The zeros follow, then 28 at -2 and 27 at -5.
    view_sort_depth();
    // Of equal keys, the one standing first when a pass looks for the largest is taken: the
    // swaps of earlier passes move 0, 2 and 3 behind the other zeros.
    const int32_t expect[DRAW_ORDER_COUNT] = {23, 5,  25, 22, 24, 1,  6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                              16, 17, 18, 19, 20, 21, 3, 0, 4, 2, 26, 29, 30, 28, 27};
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) EXPECT_EQ(draw_order[i], expect[i]) << i;
    match_state_reset();
}

}  // namespace
