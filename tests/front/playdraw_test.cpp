/*
 * Draws hand-built plays into small off-screen diagrams and checks single pixels, so no play files
 * or display are needed. A test fills a FixturePlay, hands it to playdraw_draw_play with a slot
 * and a template number, then reads the slot's buffer through the fixture's helpers. Expected
 * positions come from playdraw_map_point, which works with the breakpoints set by the last draw,
 * so a test has to draw before it maps. The last test calls the line routine directly on a buffer
 * of its own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "front/playdraw.h"
#include "leaguedb/playdb.h"

namespace {

constexpr uint8_t BOARD = 20;  // the template's one colour

// A play built by hand: per player a route of (x, y, action) points.
struct FixturePlay {
    // The play holds raw pointers into the routes vectors below, so a copied FixturePlay would
    // still point at the original's points. The fixture has to outlive every draw that uses it.
    Play play{};
    std::vector<RoutePoint> routes[11];

    FixturePlay(int16_t type) { play.play_type = type; }
    void player(int32_t p, uint8_t ptype, uint8_t receiver, std::vector<RoutePoint> points) {
        // The vector is stored before its size and data pointer are taken. Changing routes[p]
        // afterwards would leave the count or the pointer stale.
        routes[p] = std::move(points);
        play.file.players[p] = {ptype, 0, receiver};
        play.file.counts[p] = int16_t(routes[p].size());
        play.routes[p] = routes[p].data();
    }
};

// In an offence play x runs along the depth and y across, mirrored: across is 300 - y and depth is
// 600 + x. So pt(-100, 0, ...) lands at across 300, depth 500.
RoutePoint pt(int16_t x, int16_t y, int16_t action) { return {x, y, 0, action, 0, 0}; }

struct PlaydrawTest : ::testing::Test {
    std::vector<uint8_t> templates = std::vector<uint8_t>(3 * PLAYDRAW_BYTES, BOARD);
    std::vector<uint8_t> buffers = std::vector<uint8_t>(2 * PLAYDRAW_BYTES, 0);
    void SetUp() override {
        // The second template gets a colour of its own, so a pixel tells which template a draw
        // started from.
        for (int32_t i = PLAYDRAW_BYTES; i < 2 * PLAYDRAW_BYTES; ++i) templates[size_t(i)] = BOARD + 1;
        // Entry 0 is the block of templates; the two entries after it are the buffers of slots 0
        // and 1, which the count of 2 stands for.
        uint8_t* pointers[3] = {templates.data(), buffers.data(), buffers.data() + PLAYDRAW_BYTES};
        playdraw_init(pointers, 2);
    }
    // Reads slot 0 only; tests that draw into slot 1 add PLAYDRAW_BYTES to the index themselves.
    uint8_t at(int32_t x, int32_t y) const { return buffers[size_t(y * PLAYDRAW_W + x)]; }
    // Meaningful only after a draw from template 0: the buffer starts as zeros, which would all
    // count as changed.
    int32_t changed() const {
        int32_t n = 0;
        for (int32_t i = 0; i < PLAYDRAW_BYTES; ++i) n += buffers[size_t(i)] != BOARD;
        return n;
    }
    // The colours drawn in a rectangle (template pixels left out).
    std::set<int> colours_in(int32_t x, int32_t y, int32_t w, int32_t h) const {
        std::set<int> c;
        for (int32_t j = y; j < y + h; ++j)
            for (int32_t i = x; i < x + w; ++i)
                if (at(i, j) != BOARD) c.insert(at(i, j));
        return c;
    }
};

// The scale is uneven: across 0 to 200 covers 12 pixels (x 8 to 20), while 200 to 300 covers 39
// (20 to 59). Depth 400 to 500 likewise takes 20 pixels, from y 19 to 39.
TEST_F(PlaydrawTest, MapPointSpreadsTheMiddleAndClampsValuesBeyondTheBreakpoints) {
    FixturePlay fp(PLAY_RUN);
    playdraw_draw_play(0, &fp.play, 0);  // sets the offence breakpoints
    struct Case {
        int32_t across, depth, x, y;
    } cases[] = {
        {0, 0, 8, 10},      {600, 1200, 111, 69},  {300, 500, 59, 39},
        {-400, -90, 8, 10}, {9000, 9000, 111, 69}, {200, 400, 20, 19},
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        playdraw_map_point(c.across, c.depth, &x, &y);
        EXPECT_EQ(x, c.x) << c.across;
        EXPECT_EQ(y, c.y) << c.depth;
    }
    int32_t y = 7;
    playdraw_map_point(0, 0, nullptr, &y);  // a null output is allowed
    EXPECT_EQ(y, 10);
}

TEST_F(PlaydrawTest, StartOnlyRouteDrawsJustTheMark) {
    FixturePlay fp(PLAY_RUN);
    fp.player(0, PTYPE_QB, 255, {pt(-100, 0, ACT_START)});
    playdraw_draw_play(0, &fp.play, 0);
    int32_t x = 0, y = 0;
    playdraw_map_point(300, 500, &x, &y);
    EXPECT_EQ(changed(), 32);  // the player pattern's 32 visible pixels
    // Colours come in families of three, base + 2 to base + 4. A player who is no receiver has
    // base 9, so the mark's middle is 13 and its edge 11.
    EXPECT_EQ(at(x + 2, y + 2), 9 + 3 + 1);
    EXPECT_EQ(at(x, y), BOARD);  // transparent corner
    EXPECT_EQ(at(x + 1, y), 9 + 1 + 1);
}

TEST_F(PlaydrawTest, ShortZonesEndInOrderedLanes) {
    FixturePlay fp(PLAY_DEFENSE);
    // Starts across 400, 200 and 300: player 1 takes the first lane, player 2 the second.
    fp.player(0, PTYPE_S, 255, {pt(0, -100, ACT_START), pt(50, -100, ACT_ZONE_SHORT)});
    fp.player(1, PTYPE_CB, 255, {pt(0, 100, ACT_START), pt(50, 100, ACT_ZONE_SHORT)});
    fp.player(2, PTYPE_S, 255, {pt(0, 0, ACT_START), pt(50, 0, ACT_ZONE_SHORT)});
    playdraw_draw_play(0, &fp.play, 0);
    int32_t y400 = 0, y380 = 0, y500 = 0;
    playdraw_map_point(0, 400, nullptr, &y400);
    playdraw_map_point(0, 380, nullptr, &y380);
    playdraw_map_point(0, 500, nullptr, &y500);
    // Each lane ends midway between two lane lines: 8 + 17 = 25, 42 + 17 = 59 and 76 + 17 = 93.
    for (int32_t x : {25, 59, 93}) EXPECT_EQ(at(x, y400), 13) << x;
    // Player 1 starts at the left: his line climbs almost straight to x 25.
    EXPECT_TRUE(colours_in(20, y400 + 8, 8, 1).count(13));
    // Four dashed lane lines from y500 up to the dashed line across at y380, in colour 0.
    for (int32_t x : {8, 42, 76, 110}) {
        EXPECT_EQ(at(x, y500), 0) << x;
        // The dash pattern starts at the upper end, y380, so three pixels are drawn and the
        // fourth, y380 + 3, stays bare.
        EXPECT_EQ(at(x, y380 + 3), BOARD) << x;  // the dash gap
        EXPECT_EQ(at(x, y380), 0) << x;
    }
    EXPECT_EQ(at(60, y380 - 1), BOARD);
}

TEST_F(PlaydrawTest, PassReceiversTakeTheirColourFamilies) {
    FixturePlay fp(PLAY_PASS);
    const int16_t ys[4] = {-200, -60, 60, 200};
    for (int32_t p = 0; p < 4; ++p)
        fp.player(p, PTYPE_WR, p < 3 ? uint8_t(p) : 255,
                  {pt(-20, ys[p], ACT_START), pt(-300, ys[p], ACT_LOOK_FOR_BALL)});
    playdraw_draw_play(0, &fp.play, 0);
    for (int32_t p = 0; p < 4; ++p) {
        // Receivers 0, 1 and 2 get bases 0, 3 and 6; the fourth player's 255 means no receiver and
        // gives base 9.
        const int base = p < 3 ? 3 * p : 9;
        int32_t x = 0, y = 0;
        playdraw_map_point(300 - ys[p], -20 + 600, &x, &y);
        EXPECT_EQ(colours_in(x, y, 6, 6), (std::set<int>{base + 2, base + 3, base + 4})) << p;
        int32_t ex = 0, ey = 0;
        playdraw_map_point(300 - ys[p], -300 + 600, &ex, &ey);
        EXPECT_EQ(at(ex, ey), base + 4) << p;
    }
    // In a run play nobody is a receiver.
    FixturePlay run(PLAY_RUN);
    run.player(0, PTYPE_WR, 0, {pt(-20, 0, ACT_START)});
    playdraw_draw_play(1, &run.play, 0);
    int32_t rx = 0, ry = 0;
    playdraw_map_point(300, 580, &rx, &ry);
    EXPECT_EQ(buffers[size_t(PLAYDRAW_BYTES + (ry + 2) * PLAYDRAW_W + rx + 2)], 13);
}

TEST_F(PlaydrawTest, CachedSlotReturnsWithoutDrawing) {
    FixturePlay fp(PLAY_RUN);
    fp.player(0, PTYPE_QB, 255, {pt(-100, 0, ACT_START)});
    uint8_t* b = playdraw_draw_play(0, &fp.play, 0);
    ASSERT_EQ(b, buffers.data());
    // Filling the buffer with 7, which neither template holds, shows whether a later call drew
    // again: a surviving 7 means the cached diagram was returned untouched.
    std::memset(b, 7, PLAYDRAW_BYTES);
    EXPECT_EQ(playdraw_draw_play(0, &fp.play, 0), b);
    EXPECT_EQ(b[0], 7);
    playdraw_draw_play(0, &fp.play, 1);  // another template draws anew
    EXPECT_EQ(b[0], BOARD + 1);
    std::memset(b, 7, PLAYDRAW_BYTES);
    playdraw_reset_cache();
    playdraw_draw_play(0, &fp.play, 1);
    EXPECT_EQ(b[0], BOARD + 1);
}

TEST_F(PlaydrawTest, PointsBeyondTheFieldAreClampedAndOnlyTenPointsAreDrawn) {
    FixturePlay fp(PLAY_RUN);
    std::vector<RoutePoint> route = {pt(-20, 0, ACT_START), pt(5000, -5000, ACT_MOVE_TO_POINT)};
    fp.player(0, PTYPE_HB, 255, route);
    playdraw_draw_play(0, &fp.play, 0);
    // Across 300 + 5000 and depth 600 + 5000 are both past the last breakpoint, so the route ends
    // at the corner pixel instead of outside the diagram.
    EXPECT_EQ(at(111, 69), 13);  // the far corner of the mapped field
    // Eleven points: the segment to the eleventh is not drawn.
    FixturePlay far(PLAY_RUN);
    std::vector<RoutePoint> long_route;
    // The first ten points share one spot, so only a segment to the eleventh could reach the far
    // corner checked below.
    for (int16_t k = 0; k < 10; ++k) long_route.push_back(pt(-20, 0, k ? ACT_MOVE_TO_POINT : ACT_START));
    long_route.push_back(pt(5000, -5000, ACT_MOVE_TO_POINT));
    far.player(0, PTYPE_HB, 255, long_route);
    playdraw_draw_play(1, &far.play, 0);
    EXPECT_EQ(buffers[size_t(PLAYDRAW_BYTES + 69 * PLAYDRAW_W + 111)], BOARD);
}

TEST_F(PlaydrawTest, LinesAreClippedToTheDiagram) {
    // One spare row lies before and one after the diagram, all filled with 1, so a line that runs
    // over the top or bottom edge shows up there.
    std::vector<uint8_t> guard(PLAYDRAW_BYTES + 2 * PLAYDRAW_W, 1);
    uint8_t* b = guard.data() + PLAYDRAW_W;
    playdraw_line(b, PLAYDRAW_W, -50, -50, 200, 200, 9, 0);
    playdraw_line(b, PLAYDRAW_W, 10, -5, 10, 500, 9, 1);
    for (int32_t i = 0; i < PLAYDRAW_W; ++i) {
        EXPECT_EQ(guard[size_t(i)], 1);
        EXPECT_EQ(guard[size_t(PLAYDRAW_BYTES + PLAYDRAW_W + i)], 1);
    }
    EXPECT_EQ(b[10 * PLAYDRAW_W + 10], 9);
    // Dashes: three on, one off, counted from the upper end.
    playdraw_line(b, PLAYDRAW_W, 40, 10, 40, 0, 5, 1);
    std::vector<int> column;
    for (int32_t y = 0; y <= 10; ++y) column.push_back(b[y * PLAYDRAW_W + 40]);
    EXPECT_EQ(column, (std::vector<int>{5, 5, 5, 1, 5, 5, 5, 1, 5, 5, 5}));
}

}  // namespace
