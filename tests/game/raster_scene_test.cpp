// A fixture scene drawn with every drawing operation of the match renderer, at both screen sizes:
// a field of green stripes; a textured checkerboard quad; a masked quad with a ring; a shadow quad
// that darkens the field (and not the checkerboard) under it; outlined and single lines; players
// scaled small (sampled), large (blocks), mirrored and in the other team's colours; and an
// unscaled player cut by the right edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Game/raster.h"
#include "Game/sprite.h"
#include "platform/host/headless.h"

namespace {

namespace hl = host::headless;

constexpr uint8_t kWhite = 0x0F;

// The scene's palette: field greens at 0xC0-0xFF with their darker twins at 0x90-0xAF, the home
// colours at 0x00-0x3F and the away colours (bank 0x40) at 0x40-0x7F.
void fill_palette(uint32_t lut[256]) {
    for (int32_t i = 0; i < 256; ++i) {
        uint32_t r = 128, g = 128, b = 128;
        if (i >= 0xC0) {
            const uint32_t k = uint32_t(i - 0xC0);
            r = 30 + k, g = 110 + 2 * k, b = 30 + k;
        } else if (i >= 0x90 && i <= 0xAF) {
            const uint32_t k = uint32_t(i - 0x90) * 2;
            r = (30 + k) / 2, g = (110 + 2 * k) / 2, b = (30 + k) / 2;
        } else if (i < 0x80) {
            const uint32_t hue = uint32_t(i & 7), level = 80 + uint32_t((i & 0x3F) >> 3) * 22;
            const uint32_t table[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                          {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
            r = table[hue][0] * level, g = table[hue][1] * level, b = table[hue][2] * level;
            if (i >= 0x40) std::swap(r, b);  // the away bank: red and blue swapped
        }
        lut[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    lut[kWhite] = 0xFFFFFFFFu;
}

struct Scene {
    int32_t width, height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> checker, ring, blob, player;
};

// A 16 x 32 player facing right: head, jersey, legs, and an arm on his right only.
std::vector<uint8_t> player_frame() {
    std::vector<uint8_t> f(16 * 32, 0);
    auto box = [&](int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint8_t colour) {
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) f[size_t(r * 16 + c)] = colour;
    };
    box(5, 1, 10, 7, 0x3C);    // head (light yellow)
    box(3, 8, 12, 19, 0x39);   // jersey (light red; blue in the away bank)
    box(4, 20, 6, 30, 0x0A);   // legs
    box(9, 20, 11, 30, 0x0A);  //
    box(13, 9, 15, 16, 0x3C);  // arm
    return f;
}

void draw_scene(Scene& s) {
    const int32_t w = s.width, h = s.height;
    auto sx = [&](int32_t x) { return x * w / 640; };
    auto sy = [&](int32_t y) { return y * h / 480; };
    s.pixels.assign(size_t(w) * size_t(h), 0);
    hud_build_reciprocals();
    raster_begin_frame(s.pixels.data(), w, h, w);
    // The field: stripes of two greens every 40 (640 scale) columns, a lighter band at the top.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            s.pixels[size_t(y * w + x)] = y < sy(60) ? 0xF0 : ((x / sx(40)) % 2 ? 0xD0 : 0xC8);

    static RasterPoint v[4];
    static RasterTexel t[3];
    raster_input.screen_vertices = v;
    raster_input.texel_coords = t;
    auto quad = [&](const std::vector<uint8_t>& tex, int32_t tw, int32_t th, const RasterPoint(&q)[4], void (*fill)()) {
        raster_input.texture = tex.data();
        raster_input.texture_width = uint32_t(tw);
        raster_input.texture_height = uint16_t(th);
        for (int32_t i = 0; i < 4; ++i) v[i] = {sx(q[i].x), sy(q[i].y)};
        t[0] = {1, 1}, t[1] = {tw - 1, 1}, t[2] = {tw - 1, th - 1};
        fill();
        const RasterPoint a = v[1], b = v[2], c = v[3];
        v[1] = b, v[2] = c, v[3] = a;  // the second half: vertices 0, 2, 3
        t[1] = {tw - 1, th - 1}, t[2] = {1, th - 1};
        fill();
    };
    // A tilted checkerboard, half off the left edge (clipped).
    const RasterPoint board[4] = {{-60, 120}, {220, 80}, {260, 330}, {-20, 380}};
    quad(s.checker, 32, 32, board, raster_tri_opaque_clip);
    // A masked quad with a ring: the field shows through its middle and corners.
    const RasterPoint ring_at[4] = {{300, 100}, {460, 110}, {450, 260}, {310, 250}};
    quad(s.ring, 32, 32, ring_at, raster_tri_masked);
    // A shadow over the field and the board's corner: only the field darkens.
    const RasterPoint shadow_at[4] = {{180, 280}, {400, 300}, {380, 420}, {160, 400}};
    quad(s.blob, 32, 32, shadow_at, raster_tri_shadow_clip);
    // Lines: the ring quad's outline, a diagonal off the screen, a short vertical.
    raster_draw_line(sx(300), sy(100), sx(460), sy(110), kWhite);
    raster_draw_line(sx(460), sy(110), sx(450), sy(260), kWhite);
    raster_draw_line(sx(450), sy(260), sx(310), sy(250), kWhite);
    raster_draw_line(sx(310), sy(250), sx(300), sy(100), kWhite);
    raster_draw_line(sx(-40), sy(470), sx(700), sy(20), 0x01);
    raster_draw_line(sx(620), sy(300), sx(620), sy(300), kWhite);

    // Players.
    raster_input.texture = s.player.data();
    raster_input.texture_width = 16;
    raster_input.texture_height = 32;
    auto sprite = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t offset, uint8_t mirror) {
        v[0] = {sx(x0), sy(y0)};
        v[1] = {sx(x1), sy(y1)};
        raster_input.colour_offset = offset;
        raster_input.mirror = mirror;
        raster_draw_scaled_sprite();
    };
    sprite(480, 300, 496, 332, 0x00, 0x00);  // small, home
    sprite(510, 300, 526, 332, 0x40, 0x10);  // small, away, mirrored
    sprite(540, 300, 556, 332, 0x40, 0x30);  // 0x30: not mirrored
    sprite(470, 340, 550, 500, 0x00, 0x00);  // large: blocks, over the bottom edge
    sprite(560, 120, 624, 248, 0x40, 0x10);  // large, away, mirrored
    v[0] = {w - 6, sy(40)};
    raster_draw_sprite();  // unscaled, its 6 left columns on the screen
}

Scene make_scene(int32_t width) {
    Scene s;
    s.width = width;
    s.height = width * 3 / 4;
    s.checker.assign(32 * 32, 0);
    s.ring.assign(32 * 32, 0);
    s.blob.assign(32 * 32, 0);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            const size_t i = size_t(y * 32 + x);
            s.checker[i] = ((x / 4 + y / 4) % 2) ? 0x21 : 0x3F;  // dark red and white
            const int32_t d2 = (x - 16) * (x - 16) + (y - 16) * (y - 16);
            s.ring[i] = (d2 >= 64 && d2 <= 196) ? 0x33 : 0;  // blue ring
            s.blob[i] = d2 <= 225 ? 1 : 0;
        }
    }
    s.player = player_frame();
    draw_scene(s);
    return s;
}

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

TEST(RasterScene, FixtureSceneAtBothSizes) {
    const struct {
        int32_t width;
        uint64_t golden;
    } cases[] = {{640, 0x58dbdabf3a5cf9daull}, {320, 0x6a663c234c5b5e9aull}};
    for (const auto& c : cases) {
        const Scene s = make_scene(c.width);
        hl::Frame frame;
        frame.width = s.width;
        frame.height = s.height;
        frame.pixels = s.pixels;
        fill_palette(frame.lut);
        const std::string path = std::string(GM_BIN_DIR) + "/raster_scene_" + std::to_string(c.width) + ".png";
        EXPECT_TRUE(hl::write_png(frame, path)) << path;
        char hash[32];
        std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(fnv1a(s.pixels)));
        EXPECT_EQ(fnv1a(s.pixels), c.golden) << c.width << ": " << hash;

        // What the fixture promises, independent of the hash.
        auto at = [&](int32_t x, int32_t y) { return s.pixels[size_t(y * s.width + x)]; };
        const int32_t k = 640 / c.width;
        EXPECT_TRUE(at(0, 250 / k) == 0x21 || at(0, 250 / k) == 0x3F);         // the board reaches column 0
        EXPECT_EQ(at(380 / k, 180 / k), 0xC8 + (380 / k / (40 / k)) % 2 * 8);  // the ring's middle shows the field
        EXPECT_EQ(at(380 / k, 130 / k), 0x33);                                 // the ring
        EXPECT_LT(at(300 / k, 350 / k), 0xB0);                                 // shadow on the field
        EXPECT_GE(at(300 / k, 350 / k), 0x90);
        const uint8_t board_under_shadow = at(230 / k, 320 / k);  // the shadow leaves the board
        EXPECT_TRUE(board_under_shadow == 0x21 || board_under_shadow == 0x3F) << int(board_under_shadow);
        EXPECT_EQ(at(620 / k, 300 / k), kWhite);        // the one-pixel line
        EXPECT_EQ(at(488 / k, 318 / k), 0x39);          // the home jersey
        EXPECT_EQ(at(518 / k, 318 / k), 0x79);          // the away jersey
        EXPECT_EQ(at(s.width - 1, 40 / k + 10), 0x39);  // the unscaled player's 6th column
    }
}

}  // namespace
