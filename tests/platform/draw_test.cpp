#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

namespace {

// A work buffer of exactly 640 x 480 bytes, so that AddressSanitizer catches any write past it.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        pixels_.assign(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
        display_state.work_buffer = pixels_.data();
        display_state.width = SCREEN_WIDTH;
        display_state.height = SCREEN_HEIGHT;
        display_state.pitch = SCREEN_WIDTH;
    }
    uint8_t at(int x, int y) const { return pixels_[size_t(y) * SCREEN_WIDTH + x]; }
    int count(uint8_t v) const {
        int n = 0;
        for (uint8_t p : pixels_) n += p == v;
        return n;
    }
    std::vector<uint8_t> pixels_;
};

TEST_F(Screen, FillRectLeavesLastColumnAndRow) {
    utils_fill_rect(0, 0, 640, 480, 7);
    EXPECT_EQ(count(7), 639 * 479);
    EXPECT_EQ(at(638, 478), 7);
    EXPECT_EQ(at(639, 0), 0);
    EXPECT_EQ(at(0, 479), 0);
}

TEST_F(Screen, FillRectClipsAndAddsOrigin) {
    struct Case {
        int x, y, w, h;
        int16_t ox, oy;
        int filled;
        int first_x, first_y;  // a pixel that must be filled, or -1
    } cases[] = {
        {10, 20, 5, 3, 0, 0, 15, 10, 20},
        {0, 0, 5, 3, 100, 50, 15, 100, 50},  // origin added
        {-3, -2, 5, 4, 0, 0, 4, 0, 0},       // cut at the top-left
        {630, 470, 50, 50, 0, 0, 9 * 9, 638, 478},
        {10, 10, 0, 5, 0, 0, 0, -1, -1},   // empty
        {700, 10, 5, 5, 0, 0, 0, -1, -1},  // right of the screen
        {10, 10, -4, 5, 0, 0, 0, -1, -1},  // negative width
        {2147483000, 10, 2000, 5, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        std::fill(pixels_.begin(), pixels_.end(), 0);
        menu_draw_origin_x = c.ox;
        menu_draw_origin_y = c.oy;
        utils_fill_rect(c.x, c.y, c.w, c.h, 9);
        EXPECT_EQ(count(9), c.filled) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        if (c.first_x >= 0) {
            EXPECT_EQ(at(c.first_x, c.first_y), 9);
        }
    }
}

TEST_F(Screen, LinesAreHorizontalOrVerticalWithoutTheirEndPoint) {
    struct Case {
        int x1, y1, x2, y2;
        int16_t ox, oy;
        int drawn;
        int first_x, first_y, last_x, last_y;
    } cases[] = {
        {10, 10, 10, 10, 0, 0, 0, -1, -1, -1, -1},   // a point draws nothing
        {10, 10, 20, 50, 0, 0, 10, 10, 10, 19, 10},  // horizontal on row y1; y2 plays no part
        {5, 5, 5, 9, 0, 0, 4, 5, 5, 5, 8},           // vertical
        {0, 0, 10, 0, 3, 4, 10, 3, 4, 12, 4},        // origin added to both points
        {630, 10, 700, 10, 0, 0, 9, 630, 10, 638, 10},
        {3, 470, 3, 900, 0, 0, 9, 3, 470, 3, 478},
        {-5, 7, 4, 7, 0, 0, 4, 0, 7, 3, 7},
        {20, 10, 10, 10, 0, 0, 0, -1, -1, -1, -1},    // x2 < x1
        {10, 20, 10, 10, 0, 0, 0, -1, -1, -1, -1},    // y2 < y1
        {10, 500, 20, 600, 0, 0, 0, -1, -1, -1, -1},  // below the screen
    };
    for (const Case& c : cases) {
        std::fill(pixels_.begin(), pixels_.end(), 0);
        menu_draw_origin_x = c.ox;
        menu_draw_origin_y = c.oy;
        utils_draw_line(c.x1, c.y1, c.x2, c.y2, 5);
        EXPECT_EQ(count(5), c.drawn) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        if (c.first_x >= 0) {
            EXPECT_EQ(at(c.first_x, c.first_y), 5);
            EXPECT_EQ(at(c.last_x, c.last_y), 5);
        }
    }
}

// A picture whose every pixel tells its row and column: row r, column c holds 1 + r * 16 + c.
std::vector<uint8_t> numbered(int w, int h) {
    std::vector<uint8_t> p(size_t(w) * h);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) p[size_t(r) * w + c] = uint8_t(1 + r * 16 + c);
    return p;
}

TEST_F(Screen, PictureAboveTheTopStartsAtItsHiddenRows) {
    auto pic = numbered(3, 14);
    utils_draw_picture(pic.data(), 100, -10, 3, 14, 0, 0);
    EXPECT_EQ(at(100, 0), 1 + 10 * 16);
    EXPECT_EQ(at(102, 3), 1 + 13 * 16 + 2);
    EXPECT_EQ(at(100, 4), 0);
    EXPECT_EQ(count(0), 640 * 480 - 3 * 4);
}

TEST_F(Screen, PictureIsClippedAtEveryEdge) {
    auto pic = numbered(4, 4);
    utils_draw_picture(pic.data(), 638, 478, 4, 4, 0, 0);
    EXPECT_EQ(at(638, 478), 1);
    EXPECT_EQ(at(639, 479), 1 + 16 + 1);
    utils_draw_picture(pic.data(), -2, 0, 4, 4, 0, 0);
    EXPECT_EQ(at(0, 0), 3);
    EXPECT_EQ(at(1, 3), 1 + 3 * 16 + 3);
    EXPECT_EQ(count(0), 640 * 480 - 4 - 8);
    utils_draw_picture(nullptr, 0, 0, 4, 4, 0, 0);
    utils_draw_picture(pic.data(), 2000, 0, 4, 4, 1, 0);
}

TEST_F(Screen, TransparentPictureSkipsZero) {
    std::vector<uint8_t> pic = {0, 4, 5, 0};
    std::fill(pixels_.begin(), pixels_.end(), 9);
    utils_draw_picture(pic.data(), 10, 10, 2, 2, 0, 1);
    EXPECT_EQ(at(10, 10), 9);
    EXPECT_EQ(at(11, 10), 4);
    EXPECT_EQ(at(10, 11), 5);
    EXPECT_EQ(at(11, 11), 9);
    utils_draw_picture(pic.data(), 20, 20, 2, 2, 1, 1);
    EXPECT_EQ(at(20, 20), 9);
    EXPECT_EQ(at(22, 21), 4);
    EXPECT_EQ(at(23, 20), 4);
    EXPECT_EQ(at(21, 22), 5);
    EXPECT_EQ(at(23, 23), 9);
}

TEST_F(Screen, DoubleSizeClipsEachHalfOfABlock) {
    auto pic = numbered(2, 2);
    // The right half of column 0 lands on column 639; column 1 lies past the edge.
    utils_draw_picture(pic.data(), 638, 478, 2, 2, 1, 0);
    EXPECT_EQ(at(638, 478), 1);
    EXPECT_EQ(at(639, 479), 1);
    EXPECT_EQ(count(1), 4);
    EXPECT_EQ(count(2), 0);
    // Column 0's left half at -1 is off screen, its right half at 0 is not.
    std::fill(pixels_.begin(), pixels_.end(), 0);
    utils_draw_picture(pic.data(), -1, 0, 2, 2, 1, 0);
    EXPECT_EQ(at(0, 0), 1);
    EXPECT_EQ(at(1, 0), 2);
    EXPECT_EQ(at(2, 3), 18);
    EXPECT_EQ(at(3, 0), 0);
}

TEST_F(Screen, DoubleSizeAboveTheTopSkipsHalfTheRows) {
    auto pic = numbered(1, 5);
    utils_draw_picture(pic.data(), 0, -3, 1, 5, 1, 0);  // -3 / 2 = -1: one row skipped
    EXPECT_EQ(at(0, 0), 1 + 16);
    EXPECT_EQ(at(1, 1), 1 + 16);
    EXPECT_EQ(at(0, 2), 1 + 32);
    EXPECT_EQ(at(0, 7), 1 + 64);
    EXPECT_EQ(at(0, 8), 0);
}

uint32_t g_clock_ms = 0;
uint32_t ticking_clock() { return g_clock_ms++; }

TEST_F(Screen, StripLeavesItsLastDrawnFrameAndPacesTheCaller) {
    timer_set_clock(ticking_clock);
    // Three 2 x 2 frames; frame f is all f + 1, with a hole (0) at its top-left.
    std::vector<uint8_t> frames;
    for (uint8_t f = 1; f <= 3; ++f) frames.insert(frames.end(), {0, f, f, f});
    struct Case {
        int transparent, backwards;
        uint8_t top_left, other;
        bool one_wait;
    } cases[] = {
        {0, 0, 0, 3, false},  // opaque copies whole frames: the hole shows
        {1, 0, 9, 3, false},  // transparent: the background shows through the hole
        {1, 1, 9, 1, true},   // backwards: the first frame ends on top, one wait in all
    };
    for (const Case& c : cases) {
        std::fill(pixels_.begin(), pixels_.end(), 9);
        uint32_t start = g_clock_ms;
        utils_draw_strip(frames.data(), 50, 60, 2, 2, 3, 640, c.transparent, 10, c.backwards);
        uint32_t waited = g_clock_ms - start;
        EXPECT_EQ(at(50, 60), c.top_left);
        EXPECT_EQ(at(51, 61), c.other);
        if (c.one_wait) {
            EXPECT_LT(waited, 20u);
        } else {
            EXPECT_GE(waited, 30u);
        }
    }
    // Frames hanging over the screen's edges touch nothing outside it.
    utils_draw_strip(frames.data(), 639, 479, 2, 2, 3, 640, 0, 0, 0);
    utils_draw_strip(frames.data(), -1, -1, 2, 2, 3, 640, 1, 0, 1);
    EXPECT_EQ(at(639, 479), 0);
    EXPECT_EQ(at(0, 0), 1);
    timer_set_clock(nullptr);
}

TEST_F(Screen, CopyOutSaveAndRestore) {
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = uint8_t(i * 7);
    const std::vector<uint8_t> before = pixels_;
    std::vector<uint8_t> out(6, 0xEE);
    utils_copy_from_screen(out.data(), 2, 1, 3, 2, 640);
    EXPECT_EQ(out, (std::vector<uint8_t>{at(2, 1), at(3, 1), at(4, 1), at(2, 2), at(3, 2), at(4, 2)}));
    utils_copy_from_screen(out.data(), 0, 0, 3, 0, 640);  // height 0: nothing
    utils_copy_from_screen(nullptr, 0, 0, 3, 2, 640);
    // A rectangle hanging off the bottom-right corner copies what is on screen only.
    std::vector<uint8_t> corner(4, 0xEE);
    utils_copy_from_screen(corner.data(), 639, 479, 2, 2, 640);
    EXPECT_EQ(corner, (std::vector<uint8_t>{at(639, 479), 0xEE, 0xEE, 0xEE}));

    std::vector<uint8_t> background(6);
    std::vector<uint8_t> sprite_frames = {1, 0, 1, 0, 1, 0, 0, 2, 0, 0, 0, 0};
    SpriteRecord sprite{300, 200, background.data(), sprite_frames.data(), 2, 3, 2};
    utils_save_background(&sprite);
    utils_draw_sprite_record(&sprite, 640, 0);
    EXPECT_EQ(at(300, 200), 1);
    EXPECT_EQ(at(301, 200), 2);
    EXPECT_EQ(at(300, 201), before[201 * 640 + 300]);  // 0 in both frames
    utils_draw_sprite_record(&sprite, 640, 1);
    EXPECT_EQ(pixels_, before);
}

TEST_F(Screen, OffsetPictureAndVerticalLine) {
    std::vector<uint8_t> pic = {0, 10, 250, 3};
    std::fill(pixels_.begin(), pixels_.end(), 9);
    utils_draw_picture_offset(pic.data(), 638, 0, 4, 1, 1, 10);
    EXPECT_EQ(at(638, 0), 9);  // 0 is skipped
    EXPECT_EQ(at(639, 0), 20);
    EXPECT_EQ(at(0, 1), 9);  // columns past the edge do not wrap onto the next row
    utils_draw_picture_offset(pic.data() + 2, 5, 5, 1, 1, 1, 10);
    EXPECT_EQ(at(5, 5), 4);  // 250 + 10 wraps

    std::fill(pixels_.begin(), pixels_.end(), 0);
    utils_draw_vline(4, 10, 999, 3, 6);
    EXPECT_EQ(count(6), 3);
    EXPECT_EQ(at(4, 11), 6);
    EXPECT_EQ(at(4, 13), 6);
    utils_draw_vline(639, 470, 0, 50, 6);  // clipped at the last row
    EXPECT_EQ(at(639, 479), 6);
    utils_draw_vline(640, 0, 0, 5, 6);
    EXPECT_EQ(count(6), 3 + 9);
}

}  // namespace
