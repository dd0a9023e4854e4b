// The play diagrams: the zone tables' mapping, the drawing of plays with their zones, receivers
// and button letters, the slot cache, routes shorter than the diagram would read, the marks, the
// strokes and the diagram line with its dashes and clipping.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/engine.h"
#include "platform/fileio.h"
#include "playfile/playfile.h"

namespace {

RoutePoint pt(int32_t x, int32_t y, int32_t action) { return {int16_t(x), int16_t(y), 0, int16_t(action), 0, 0}; }

// A play built by hand: every route in a block of its own of exactly its records, so that a read
// beyond a route's end is caught.
class HandPlay {
public:
    explicit HandPlay(int16_t type, const char* title = "Hand") {
        std::memset(&play_, 0, sizeof play_);
        std::strncpy(play_.file.header.title, title, sizeof play_.file.header.title);
        play_.play_type = type;
        for (int32_t p = 0; p < 11; ++p) {
            play_.file.players[p] = {4, 0, uint8_t(RECV_NONE)};
            // Everybody stands far off the field unless a test places him.
            route(p, {pt(-480, int16_t(-290 + 50 * p), ACT_START)}, 0);
        }
    }
    // The player's records; count is the count word (the records less the end record for a play
    // file, all of them for a special-teams record).
    void route(int32_t p, std::vector<RoutePoint> points, int16_t count) {
        routes_[p] = std::make_unique<RoutePoint[]>(points.size());
        for (size_t k = 0; k < points.size(); ++k) routes_[p][k] = points[k];
        play_.routes[p] = routes_[p].get();
        play_.file.counts[p] = count;
    }
    // A play-file route: the points and an end record at the last one.
    void file_route(int32_t p, std::vector<RoutePoint> points) {
        RoutePoint end = points.back();
        end.action = ACT_END;
        points.push_back(end);
        route(p, points, int16_t(points.size() - 1));
    }
    void player(int32_t p, uint8_t type, uint8_t receiver) {
        play_.file.players[p].type = type;
        play_.file.players[p].receiver = receiver;
    }
    const Play* get() const { return &play_; }

private:
    Play play_;
    std::unique_ptr<RoutePoint[]> routes_[11];
};

class Diagrams : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        ScreenWidth = 640;
        ScreenHeight = 480;
        diagram_init();
        ButtonScheme = 0;
        Offence.Direction = 0;
        OpeningDirection = 0;
        JoyPadType = PAD_ORDINARY;
        keyboard_ = JoystickMap[KEYBOARD_DEVICE];
        std::snprintf(JoystickMap[KEYBOARD_DEVICE].labels[JOY_A], JOY_LABEL_SIZE, "A");
        std::snprintf(JoystickMap[KEYBOARD_DEVICE].labels[JOY_B], JOY_LABEL_SIZE, "W");
        std::snprintf(JoystickMap[KEYBOARD_DEVICE].labels[JOY_C], JOY_LABEL_SIZE, "Z");
        std::snprintf(JoystickMap[KEYBOARD_DEVICE].labels[JOY_D], JOY_LABEL_SIZE, "S");
        ControllerDevice[0] = KEYBOARD_DEVICE;
    }
    void TearDown() override {
        diagram_free();
        JoystickMap[KEYBOARD_DEVICE] = keyboard_;
        ButtonScheme = 1;
        Offence.Direction = 0;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
    }
    static uint8_t at(int32_t slot, int32_t x, int32_t y) { return DiagramSlots[slot].pixels[y * Diagram.box_w + x]; }
    static int32_t column(int32_t a) {
        int32_t c = -2;
        diagram_map_point(a, 0, &c, nullptr);
        return c;
    }
    static int32_t row(int32_t b) {
        int32_t r = -2;
        diagram_map_point(0, b, nullptr, &r);
        return r;
    }
    // Pixels of the colour in one column between two rows, both included.
    static int32_t count_column(int32_t slot, int32_t x, int32_t y0, int32_t y1, uint8_t colour) {
        int32_t n = 0;
        for (int32_t y = y0; y <= y1; ++y) n += at(slot, x, y) == colour;
        return n;
    }
    JoystickDevice keyboard_{};
};

TEST_F(Diagrams, TheZoneTablesMapTheMiddleAndTheLineOfScrimmageWide) {
    // Rows follow the type of the play drawn last.
    HandPlay offence(1), defence(10);
    const struct {
        int32_t width;
        const Play* play;
        int32_t a, b;
        int32_t column, row;
    } cases[] = {
        {640, offence.get(), 300, 500, 59, 39},  // y = 0 on the line of scrimmage
        {640, defence.get(), 300, 500, 59, 54},
        {640, offence.get(), 0, 0, 8, 10},  // the first zones' starts
        {640, offence.get(), 600, 1200, 111, 69},
        {640, offence.get(), 200, 400, 8 + 200 * 13 / 201, 10 + 400 * 10 / 401},  // in the first zone
        {640, offence.get(), -1, -1, -1, -1},                                     // in no zone
        {640, offence.get(), 601, 1201, -1, -1},
        {320, offence.get(), 300, 500, 27, 19},
        {320, defence.get(), 300, 500, 27, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " a " + std::to_string(c.a) + " b " + std::to_string(c.b));
        if (ScreenWidth != c.width) {
            ScreenWidth = c.width;
            ScreenHeight = c.width * 3 / 4;
            diagram_init();
        }
        diagram_draw_play(0, c.play, 0);
        EXPECT_EQ(column(c.a), c.column);
        EXPECT_EQ(row(c.b), c.row);
        int32_t both[2] = {-2, -2};
        EXPECT_EQ(diagram_map_point(c.a, c.b, &both[0], &both[1]), c.column >= 0 && c.row >= 0 ? 1 : 0);
    }
}

TEST_F(Diagrams, TheGeometryAndTheBitmapsFollowTheScreenSize) {
    EXPECT_EQ(Diagram.box_w, 120);
    EXPECT_EQ(Diagram.box_h, 84);
    EXPECT_EQ(Diagram.mark_w, 6);
    EXPECT_EQ(Diagram.dash_on, 3);
    HandPlay play(1);
    diagram_draw_play(3, play.get(), 0);
    EXPECT_EQ(DiagramSlots[3].play, play.get());
    // The board lies under the play: its frame's top-left pixel is the box picture's.
    const uint8_t board = at(3, 0, 0);
    EXPECT_NE(board, 0);
    ScreenWidth = 320;
    ScreenHeight = 240;
    diagram_init();
    EXPECT_EQ(Diagram.box_w, 60);
    EXPECT_EQ(Diagram.box_h, 42);
    EXPECT_EQ(Diagram.margin_x, 4);
    EXPECT_EQ(Diagram.dash_on, 1);
    for (const DiagramSlot& slot : DiagramSlots) {
        EXPECT_NE(slot.pixels, nullptr);
        EXPECT_EQ(slot.play, nullptr);  // every slot forgets its play
    }
    diagram_draw_play(3, play.get(), 0);
    EXPECT_EQ(at(3, 0, 0), board);
}

// A defence with two short-zone and one long-zone defender: three short dividers between r500
// and r380, two long ones above r380, and every defender's line ending in the middle of his zone.
TEST_F(Diagrams, ZoneDefendersShowTheirZonesAndRunToTheirMiddles) {
    HandPlay play(10);
    // Defence rows: r380 = 37, r500 = 54, r400 = 39, r280 = 27.
    play.file_route(7, {pt(-100, 100, ACT_START), pt(-100, 100, ACT_ZONE_SHORT)});
    play.file_route(8, {pt(-100, -100, ACT_START), pt(-100, -100, ACT_ZONE_SHORT)});
    play.file_route(9, {pt(-300, 0, ACT_START), pt(-300, 0, ACT_ZONE_LONG)});
    diagram_draw_play(0, play.get(), 0);
    constexpr uint8_t ZONE = 0;
    // Short zones 52 pixels wide at 8, 60 and 112; the long zone 104 wide at 8 and 112.
    for (int32_t x : {8, 60, 112}) EXPECT_GT(count_column(0, x, 38, 53, ZONE), 8) << x;
    for (int32_t x : {8, 112}) EXPECT_GT(count_column(0, x, 11, 36, ZONE), 12) << x;
    EXPECT_EQ(count_column(0, 60, 11, 30, ZONE), 0);
    EXPECT_EQ(count_column(0, 34, 38, 53, ZONE), 0);
    // The line along r380, dashed three on, one off.
    int32_t along = 0;
    for (int32_t x = 8; x <= 112; ++x) along += at(0, x, 37) == ZONE;
    EXPECT_GT(along, 70);
    EXPECT_LT(along, 90);
    // Player 7 (y = 100, a = 200) sorts first; family 3's line colour is 0x76.
    EXPECT_EQ(at(0, 8 + 26, 39), 0x76);
    EXPECT_EQ(at(0, 8 + 52 + 26, 39), 0x76);
    EXPECT_EQ(at(0, 8 + 52, 27), 0x76);
}

TEST_F(Diagrams, ZoneListsStopAtElevenEntries) {
    HandPlay play(10);
    // Eleven defenders with two short-zone points each would make 22 entries.
    for (int32_t p = 0; p < 11; ++p) {
        const int16_t y = int16_t(-250 + 50 * p);
        play.file_route(p, {pt(-300, y, ACT_START), pt(-300, y, ACT_ZONE_SHORT), pt(-320, y, ACT_ZONE_SHORT)});
    }
    diagram_draw_play(0, play.get(), 0);
    // Eleven zones of 104 / 11 = 9 pixels: twelve dividers, the last at 8 + 99.
    EXPECT_GT(count_column(0, 8 + 11 * 9, 40, 53, 0), 6);
}

TEST_F(Diagrams, PassReceiversTakeFamiliesAndButtonLetters) {
    HandPlay play(PLAY_PASS);
    // Receivers 2, 3, 4 at y 100, -150, 20: player 3 is below both others, player 2 above both.
    const int16_t ys[3] = {100, -150, 20};
    for (int32_t p = 2; p <= 4; ++p) {
        play.player(p, 4, uint8_t(p - 2));
        play.file_route(p, {pt(-40, ys[p - 2], ACT_START), pt(-200, ys[p - 2], ACT_LOOK_FOR_BALL)});
    }
    struct Mark {
        int32_t p;
        uint8_t body;  // the mark's middle: 0x70 + family + 3
        char letter;   // 0: no letter under it
    };
    const struct {
        const char* name;
        int32_t scheme, direction;
        Mark marks[3];
        const char* labels_after;  // the keyboard's stored labels stay as they were
    } cases[] = {
        {"one button: families by y", 0, 0, {{3, 0x73, 0}, {2, 0x79, 0}, {4, 0x7F, 0}}, "AWZS"},
        // Receivers by y ascending: 3, 4, 2 take A, W (B) and S (D).
        {"four buttons towards -x", 1, 0, {{3, 0x79, 'A'}, {4, 0x79, 'W'}, {2, 0x79, 'S'}}, "AWZS"},
        // Towards +x the order is 2, 4, 3 taking S, W, A; receiver 0 shows A and receiver 2 S.
        {"four buttons towards +x", 1, 4, {{2, 0x79, 'A'}, {4, 0x79, 'W'}, {3, 0x79, 'S'}}, "AWZS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScheme = c.scheme;
        Offence.Direction = c.direction;
        diagram_forget_plays();
        diagram_draw_play(1, play.get(), 0);
        for (const Mark& m : c.marks) {
            int32_t x = 0, y = 0;
            diagram_map_point(300 - ys[m.p - 2], -40 + 500, &x, &y);
            EXPECT_EQ(at(1, x + 2, y + 2), m.body) << "player " << m.p;
            // The letter's glyph, one pixel under the mark and centred on it, in 0x74.
            int32_t ink = 0;
            for (int32_t gy = y + 7; gy < y + 12; ++gy)
                for (int32_t gx = x + 2; gx < x + 5; ++gx) ink += at(1, gx, gy) == 0x74;
            if (m.letter)
                EXPECT_GT(ink, 3) << "player " << m.p;
            else
                EXPECT_EQ(ink, 0) << "player " << m.p;
        }
        std::string stored;
        for (int32_t b = 0; b < 4; ++b) stored += JoystickMap[KEYBOARD_DEVICE].labels[b];
        EXPECT_EQ(stored, c.labels_after);
    }
}

TEST_F(Diagrams, OnlyAControllerWithADeviceGivesLetters) {
    HandPlay play(PLAY_PASS);
    // The receiver lies below players 3 and 4: family 0 without a letter, 6 with one.
    play.player(2, 4, 0);
    play.file_route(2, {pt(-40, -200, ACT_START), pt(-200, -200, ACT_LOOK_FOR_BALL)});
    ButtonScheme = 1;
    ControllerDevice[1] = JOY_DEVICE_COUNT;
    const struct {
        int32_t controller;
        uint8_t body;
    } cases[] = {{0, 0x79}, {1, 0x73}, {-1, 0x73}, {MAX_CONTROLLERS, 0x73}};
    for (const auto& c : cases) {
        diagram_forget_plays();
        diagram_draw_play(0, play.get(), c.controller);
        int32_t x = 0, y = 0;
        diagram_map_point(500, 460, &x, &y);
        EXPECT_EQ(at(0, x + 2, y + 2), c.body) << c.controller;
    }
    ControllerDevice[1] = 0;
}

TEST_F(Diagrams, TheCarrierOfARunIsDrawnInFamilyTwelve) {
    HandPlay play(PLAY_RUN);
    play.player(0, 0, uint8_t(RECV_NONE));
    play.file_route(0, {pt(-20, 0, ACT_START), pt(-10, 30, ACT_FAKE_HANDOFF)});
    play.file_route(5, {pt(-60, 40, ACT_START), pt(-20, -60, ACT_GET_HANDOFF), pt(100, 20, ACT_LOOK_FOR_BALL)});
    diagram_draw_play(0, play.get(), 0);
    int32_t x = 0, y = 0;
    diagram_map_point(300 - 40, -60 + 500, &x, &y);
    EXPECT_EQ(at(0, x + 2, y + 2), 0x7F);  // the runner
    diagram_map_point(300, -20 + 500, &x, &y);
    EXPECT_EQ(at(0, x + 2, y + 2), 0x76);  // the quarterback hands off: family 3
}

TEST_F(Diagrams, TheSamePlayInTheSameSlotIsDrawnOnce) {
    HandPlay first(1), second(1);
    const uint8_t* bitmap = diagram_draw_play(2, first.get(), 0);
    ASSERT_EQ(bitmap, DiagramSlots[2].pixels);
    DiagramSlots[2].pixels[0] = 0xEE;
    EXPECT_EQ(diagram_draw_play(2, first.get(), 0), bitmap);
    EXPECT_EQ(DiagramSlots[2].pixels[0], 0xEE);  // kept
    diagram_draw_play(2, second.get(), 0);
    EXPECT_NE(DiagramSlots[2].pixels[0], 0xEE);  // drawn afresh
    EXPECT_EQ(diagram_draw_play(8, first.get(), 0), nullptr);
    EXPECT_EQ(diagram_draw_play(-1, first.get(), 0), nullptr);
}

// Special-teams records keep one or five records and count all of them; nothing beyond is read.
TEST_F(Diagrams, ShortRoutesAreReadNoFurtherThanTheirCount) {
    HandPlay play(20);
    play.route(0, {pt(-100, 0, ACT_END)}, 1);
    play.route(
        1, {pt(-60, 10, ACT_START), pt(-60, 10, ACT_BLOCK_AHEAD), pt(-60, 10, 0), pt(-60, 10, 0), pt(-60, 10, ACT_END)},
        5);
    play.route(2, {pt(-60, 60, ACT_START)}, 0);  // a play file's count of 0: the start alone
    diagram_draw_play(0, play.get(), 0);
    int32_t x = 0, y = 0;
    diagram_map_point(300, 400, &x, &y);
    EXPECT_EQ(at(0, x + 2, y + 2), 0x76);  // the one-record player's mark
    diagram_map_point(290, 440, &x, &y);
    EXPECT_EQ(at(0, x + 3, y + 3 - 6), 0x76);  // the block symbol above the mark's middle
}

TEST_F(Diagrams, MarksDrawPlainFlippedAndMirroredAndAreCutAtTheEdges) {
    const uint8_t clear = 0x42;
    std::memset(DiagramSlots[0].pixels, clear, size_t(Diagram.box_w * Diagram.box_h));
    // The block-side symbol's bottom rows: 0 0 3 3 0 0 / 3 3 0 0 0 0 and 1 1 3 3 1 1 above them.
    diagram_draw_mark(0, 6, 10, 10, DIAGRAM_BLOCK_SIDE);
    EXPECT_EQ(at(0, 10, 15), 0x79);
    EXPECT_EQ(at(0, 15, 15), clear);
    EXPECT_EQ(at(0, 10, 10), clear);  // shade 0 is skipped
    diagram_draw_mark_mirrored(0, 6, 30, 10, DIAGRAM_BLOCK_SIDE);
    EXPECT_EQ(at(0, 35, 15), 0x79);
    EXPECT_EQ(at(0, 30, 15), clear);
    diagram_draw_mark_flipped(0, 0, 50, 10, DIAGRAM_BLOCK_SIDE);
    EXPECT_EQ(at(0, 50, 10), 0x73);
    EXPECT_EQ(at(0, 50, 15), clear);
    EXPECT_EQ(at(0, 50, 12), 0x71);
    // Half outside the bitmap on every side: what is inside is drawn, nothing else is touched.
    for (const auto& [x, y] : {std::pair{-3, -3}, std::pair{117, 81}, std::pair{-100, 40}, std::pair{40, 200}})
        diagram_draw_mark(0, 3, x, y, DIAGRAM_DISC);
    EXPECT_EQ(at(0, 0, 0), 0x76);
    EXPECT_EQ(at(0, 119, 83), 0x76);
    diagram_draw_mark(9, 3, 0, 0, DIAGRAM_DISC);  // no such slot
}

TEST_F(Diagrams, StrokesHeadAcrossTowardsTheMiddleAndUpOrDownAwayFromIt) {
    const struct {
        int32_t x0, y0, length;
        int32_t ok, x, y;
    } cases[] = {
        {60, 10, 7, 1, 60, 3},                            // above the middle: straight up
        {60, 70, 7, 1, 60, 77},                           // below it: straight down
        {20, 42, 7, 1, 27, 42},                           // left of it: straight right
        {100, 42, 16, 1, 84, 42}, {30, 12, 7, 1, 34, 7},  // dx 30, dy 30: 4.95 each way, the ends cut
        {60, 42, 7, 0, 60, 42},                           // from the middle: no stroke
    };
    for (const auto& c : cases) {
        int32_t x = -1, y = -1;
        EXPECT_EQ(diagram_stroke_end(c.x0, c.y0, 60, 42, c.length, &x, &y), c.ok);
        EXPECT_EQ(x, c.x) << c.x0 << "," << c.y0;
        EXPECT_EQ(y, c.y) << c.x0 << "," << c.y0;
    }
}

TEST_F(Diagrams, TheLineDashesThreeOnOneOffAndIsCutToTheBitmap) {
    std::vector<uint8_t> bitmap(size_t(Diagram.box_w * Diagram.box_h), 0);
    auto row = [&](int32_t y, int32_t x0, int32_t x1) {
        std::string s;
        for (int32_t x = x0; x <= x1; ++x) s += bitmap[size_t(y * Diagram.box_w + x)] ? '#' : '.';
        return s;
    };
    diagram_line(bitmap.data(), Diagram.box_w, 9, 5, 0, 5, 7, 1);
    EXPECT_EQ(row(5, 0, 10), "##.###.###.");  // drawn from x0 = 9 leftwards
    diagram_line(bitmap.data(), Diagram.box_w, 0, 6, 9, 6, 7, 0);
    EXPECT_EQ(row(6, 0, 10), "##########.");
    // Ends ordered top first; a diagonal from (0, 20) to (4, 22) covers both ends.
    diagram_line(bitmap.data(), Diagram.box_w, 4, 22, 0, 20, 7, 0);
    EXPECT_NE(bitmap[size_t(20 * Diagram.box_w)], 0);
    EXPECT_NE(bitmap[size_t(22 * Diagram.box_w + 4)], 0);
    int32_t vertical = 0;
    diagram_line(bitmap.data(), Diagram.box_w, 50, 30, 50, 37, 7, 1);
    for (int32_t y = 30; y <= 37; ++y) vertical += bitmap[size_t(y * Diagram.box_w + 50)] != 0;
    EXPECT_EQ(vertical, 6);
    // Lines leaving the bitmap: the pixels inside it only (the sanitizer sees any other write).
    diagram_line(bitmap.data(), Diagram.box_w, -50, -50, 200, 150, 9, 0);
    diagram_line(bitmap.data(), Diagram.box_w, 60, 70, 60, 400, 9, 1);
    diagram_line(bitmap.data(), Diagram.box_w, -30, 83, 300, 83, 9, 0);
    EXPECT_EQ(bitmap[size_t(83 * Diagram.box_w + 119)], 9);
    EXPECT_EQ(bitmap[size_t(83 * Diagram.box_w)], 9);
}

}  // namespace
