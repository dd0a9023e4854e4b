#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Game/raster.h"
#include "Game/sprite.h"

namespace {

struct Screen {
    int32_t width, height;
    std::vector<uint8_t> pixels;
    Screen(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0xEE) {
        raster_begin_frame(pixels.data(), w, h, w);
    }
    uint8_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    int32_t drawn() const {
        int32_t n = 0;
        for (uint8_t p : pixels) n += p != 0xEE;
        return n;
    }
};

// A frame whose texel is 1 + its column (row 0 of the frame: column + 100), never 0.
struct Frame {
    int32_t width, height;
    std::vector<uint8_t> texels;
    Frame(int32_t w, int32_t h) : width(w), height(h), texels(size_t(w) * size_t(h)) {
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) texels[size_t(r * w + c)] = uint8_t(1 + c + (r == 0 ? 100 : 0));
    }
};

RasterPoint g_corners[2];

void set_sprite(const Frame& f, RasterPoint top_left, RasterPoint bottom_right, uint8_t offset = 0,
                uint8_t mirror = 0) {
    g_corners[0] = top_left;
    g_corners[1] = bottom_right;
    raster_input.screen_vertices = g_corners;
    raster_input.texture = f.texels.data();
    raster_input.texture_width = uint32_t(f.width);
    raster_input.texture_height = uint16_t(f.height);
    raster_input.colour_offset = offset;
    raster_input.mirror = mirror;
}

// How many screen columns of row y show each source column (by its texel value 1 + column).
std::vector<int32_t> column_widths(const Screen& s, int32_t y, int32_t columns) {
    std::vector<int32_t> widths(size_t(columns), 0);
    for (int32_t x = 0; x < s.width; ++x) {
        const int32_t c = s.at(x, y) - 1;
        if (c >= 0 && c < columns) ++widths[size_t(c)];
    }
    return widths;
}

TEST(Sprites, FourTimesTheAreaIsSampledMoreIsFilledInBlocks) {
    const Frame f(16, 32);
    // 32 x 64: four times the area, sampled: every source column twice.
    Screen sampled(640, 480);
    set_sprite(f, {100, 100}, {132, 164});
    raster_draw_scaled_sprite();
    EXPECT_EQ(column_widths(sampled, 120, 16), std::vector<int32_t>(16, 2));
    EXPECT_EQ(sampled.drawn(), 32 * 64);
    // 33 x 64: blocks between the edges floor(k x 33 / 16): the last column gets the extra pixel
    // (sampling per pixel would give it to the first).
    Screen blocks(640, 480);
    set_sprite(f, {100, 100}, {133, 164});
    raster_draw_scaled_sprite();
    std::vector<int32_t> expect(16, 2);
    expect[15] = 3;
    EXPECT_EQ(column_widths(blocks, 120, 16), expect);
    EXPECT_EQ(blocks.drawn(), 33 * 64);
    EXPECT_EQ(blocks.at(100, 100), 101);  // row 0 of the frame on the first two rows
    EXPECT_EQ(blocks.at(100, 101), 101);
    EXPECT_EQ(blocks.at(100, 102), 1);
}

TEST(Sprites, OnlyMirrorValue0x10MirrorsAndTheOffsetIsAdded) {
    const Frame f(8, 8);
    const struct {
        uint8_t mirror;
        bool mirrored;
    } cases[] = {{0x00, false}, {0x10, true}, {0x20, false}, {0x30, false}};
    for (const auto& c : cases) {
        for (const int32_t size : {16, 40}) {  // sampled, then blocks
            Screen s(320, 240);
            set_sprite(f, {10, 10}, {10 + size, 10 + size}, 0, c.mirror);
            raster_draw_scaled_sprite();
            const int32_t y = 10 + size / 2;
            EXPECT_EQ(s.at(10, y), c.mirrored ? 8 : 1) << int(c.mirror) << " at size " << size;
            EXPECT_EQ(s.at(10 + size - 1, y), c.mirrored ? 1 : 8) << int(c.mirror) << " at size " << size;
        }
    }
    // Texel 0x30 in bank 0x40 shows 0x70; 0xE0 in bank 0x40 wraps to 0x20; texel 0 is never drawn.
    Frame banked(8, 8);
    banked.texels.assign(64, 0x30);
    banked.texels[9] = 0;
    banked.texels[10] = 0xE0;
    for (const int32_t size : {16, 40}) {
        Screen s(320, 240);
        set_sprite(banked, {0, 0}, {size, size}, 0x40, 0);
        raster_draw_scaled_sprite();
        EXPECT_EQ(s.at(0, 0), 0x70);
        EXPECT_EQ(s.at(size * 1 / 8, size * 1 / 8), 0xEE) << size;  // texel (1, 1) is 0
        EXPECT_EQ(s.at(size * 2 / 8, size * 1 / 8), 0x20) << size;
    }
}

TEST(Sprites, RectangleLimitsAndClipping) {
    const Frame f(8, 255);
    const struct {
        const char* name;
        RasterPoint a, b;
        int32_t drawn;  // -1: every row of the screen has a drawn pixel
    } cases[] = {
        {"1280 wide", {-320, 100}, {960, 110}, 640 * 10},
        {"1281 wide", {-320, 100}, {961, 110}, 0},
        {"961 high", {100, -200}, {110, 761}, 0},
        {"empty", {100, 100}, {100, 150}, 0},
        {"over top and bottom, sampled", {300, -100}, {302, 600}, -1},
        {"over top and bottom, blocks", {300, -100}, {340, 600}, -1},
        {"over left and right, blocks", {-300, 10}, {900, 200}, 640 * 190},
    };
    for (const auto& c : cases) {
        Screen s(640, 480);
        set_sprite(f, c.a, c.b);
        raster_draw_scaled_sprite();
        if (c.drawn >= 0) {
            EXPECT_EQ(s.drawn(), c.drawn) << c.name;
            continue;
        }
        for (int32_t y = 0; y < 480; ++y) {
            int32_t row = 0;
            for (int32_t x = 0; x < 640; ++x) row += s.at(x, y) != 0xEE;
            ASSERT_EQ(row, c.b.x - c.a.x) << c.name << " row " << y;
        }
    }
}

TEST(Sprites, UnscaledFramesAreCutAtTheRightAndBottom) {
    Frame f(16, 16);
    f.texels[0] = 0;
    const struct {
        RasterPoint at;
        int32_t columns, rows;
    } cases[] = {{{636, 100}, 4, 16}, {{10, 470}, 16, 10}, {{639, 479}, 1, 1}, {{-1, 10}, 0, 0}, {{640, 10}, 0, 0}};
    for (const auto& c : cases) {
        Screen s(640, 480);
        set_sprite(f, c.at, c.at);
        raster_draw_sprite();
        const int32_t expect = c.columns * c.rows - (c.columns > 0 ? 1 : 0);  // texel 0 at the corner
        EXPECT_EQ(s.drawn(), expect) << c.at.x << "," << c.at.y;
        if (c.columns > 1) {
            EXPECT_EQ(s.at(c.at.x, c.at.y), 0xEE);
            EXPECT_EQ(s.at(c.at.x + c.columns - 1, c.at.y + c.rows - 1), c.columns);
        }
    }
}

}  // namespace
