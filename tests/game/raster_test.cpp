#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/raster.h"

namespace {

// A screen of its own for each test: width x height palette indices, filled with one colour.
struct Canvas {
    int32_t width, height;
    std::vector<uint8_t> pixels;
    Canvas(int32_t w, int32_t h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {
        hud_build_reciprocals();
        raster_begin_frame(pixels.data(), w, h, w);
    }
    uint8_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A texture of exactly width x height texels (AddressSanitizer sees any read outside it).
struct Texture {
    int32_t width, height;
    std::vector<uint8_t> texels;
    Texture(int32_t w, int32_t h, uint8_t fill) : width(w), height(h), texels(size_t(w) * size_t(h), fill) {}
    uint8_t& at(int32_t u, int32_t v) { return texels[size_t(v) * size_t(width) + size_t(u)]; }
};

using Filler = void (*)();
struct NamedFiller {
    const char* name;
    Filler fill;
};
const NamedFiller kAllFillers[] = {
    {"opaque", raster_tri_opaque}, {"opaque_clip", raster_tri_opaque_clip},
    {"masked", raster_tri_masked}, {"masked_clip", raster_tri_masked_clip},
    {"shadow", raster_tri_shadow}, {"shadow_clip", raster_tri_shadow_clip},
};

// Draws the triangle of vertices (a, b, c) with texel corners (ta, tb, tc).
void triangle(const Texture& tex, RasterPoint a, RasterPoint b, RasterPoint c, RasterTexel ta, RasterTexel tb,
              RasterTexel tc) {
    static RasterPoint v[3];
    static RasterTexel t[3];
    v[0] = a, v[1] = b, v[2] = c;
    t[0] = ta, t[1] = tb, t[2] = tc;
    raster_input.screen_vertices = v;
    raster_input.texel_coords = t;
    raster_input.texture = tex.texels.data();
    raster_input.texture_width = uint32_t(tex.width);
    raster_input.texture_height = uint16_t(tex.height);
}

// The two triangles of a textured quad (corners clockwise from the top left), textured as the
// render pass does: the one-texel border is never sampled.
void quad_half(int32_t half, Filler fill, const Texture& tex, const RasterPoint q[4]) {
    const int32_t w = tex.width, h = tex.height;
    if (half == 0) {
        triangle(tex, q[0], q[1], q[2], {1, 1}, {w - 1, 1}, {w - 1, h - 1});
    } else {
        triangle(tex, q[0], q[2], q[3], {1, 1}, {w - 1, h - 1}, {1, h - 1});
    }
    fill();
}

void quad(Filler fill, const Texture& tex, const RasterPoint q[4]) {
    quad_half(0, fill, tex, q);
    quad_half(1, fill, tex, q);
}

TEST(RasterTriangles, ReciprocalsEndInZeroForTallEdges) {
    hud_build_reciprocals();
    const struct { int32_t n, value; } cases[] = {{0, 0}, {1, 65536}, {2, 32768}, {3, 21845}, {1279, 51}, {1280, 0}};
    for (const auto& c : cases) EXPECT_EQ(recip_table[c.n], c.value) << c.n;
}

TEST(RasterTriangles, OneRowOrAnticlockwiseDrawsNothing) {
    const struct {
        const char* name;
        RasterPoint a, b, c;
    } cases[] = {
        {"all on one row", {10, 40}, {200, 40}, {90, 40}},
        {"anticlockwise", {10, 10}, {10, 200}, {200, 100}},
        {"anticlockwise, flat top", {200, 10}, {10, 10}, {100, 200}},
        {"a point", {50, 50}, {50, 50}, {50, 50}},
    };
    const Texture tex(16, 16, 7);
    for (const auto& c : cases) {
        for (const NamedFiller& f : kAllFillers) {
            Canvas canvas(640, 480, 0xC4);
            triangle(tex, c.a, c.b, c.c, {1, 1}, {15, 1}, {15, 15});
            f.fill();
            EXPECT_EQ(canvas.pixels, std::vector<uint8_t>(640 * 480, 0xC4)) << c.name << ", " << f.name;
        }
    }
}

// Both halves of a quad drawn into separate screens: every pixel is drawn by at most one of them,
// and together they fill each row without a gap.
TEST(RasterTriangles, QuadHalvesWriteEveryPixelOnceWithoutGaps) {
    const struct {
        const char* name;
        RasterPoint q[4];
        bool clipped;
        int32_t expect_pixels;  // -1: not checked
    } cases[] = {
        {"square", {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, false, 100 * 100},
        {"rotated", {{300, 50}, {420, 170}, {300, 290}, {180, 170}}, false, -1},
        {"sheared", {{40, 300}, {260, 310}, {300, 470}, {10, 420}}, false, -1},
        {"thin", {{5, 5}, {600, 7}, {600, 9}, {5, 8}}, false, -1},
        {"off the top left", {{-50, -80}, {150, -60}, {170, 90}, {-70, 60}}, true, -1},
        {"over the whole screen", {{-10, -10}, {650, -10}, {650, 490}, {-10, 490}}, true, 640 * 480},
    };
    const Texture tex(64, 32, 1);
    for (const auto& c : cases) {
        Canvas first(640, 480, 0);
        quad_half(0, c.clipped ? raster_tri_opaque_clip : raster_tri_opaque, tex, c.q);
        Canvas second(640, 480, 0);
        quad_half(1, c.clipped ? raster_tri_opaque_clip : raster_tri_opaque, tex, c.q);
        int32_t total = 0;
        for (int32_t y = 0; y < 480; ++y) {
            int32_t runs = 0;
            bool inside = false;
            for (int32_t x = 0; x < 640; ++x) {
                const int32_t n = first.at(x, y) + second.at(x, y);
                ASSERT_LE(n, 1) << c.name << " at " << x << "," << y;
                if (n == 1 && !inside) ++runs;
                inside = n == 1;
                total += n;
            }
            EXPECT_LE(runs, 1) << c.name << ": gap in row " << y;
        }
        EXPECT_GT(total, 0) << c.name;
        if (c.expect_pixels >= 0) {
            EXPECT_EQ(total, c.expect_pixels) << c.name;
        }
    }
    // The square's pixels are exactly its columns 100-199 of rows 100-199.
    Canvas square(640, 480, 0);
    const RasterPoint q[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    quad(raster_tri_opaque, tex, q);
    EXPECT_EQ(square.at(100, 100), 1);
    EXPECT_EQ(square.at(199, 199), 1);
    EXPECT_EQ(square.at(200, 150), 0);
    EXPECT_EQ(square.at(150, 200), 0);
    EXPECT_EQ(square.at(99, 150), 0);
    EXPECT_EQ(square.at(150, 99), 0);
}

// A texture whose texel is its column number, so that the drawn value shows where the walk was.
Texture column_texture() {
    Texture tex(256, 16, 0);
    for (int32_t v = 0; v < 16; ++v)
        for (int32_t u = 0; u < 256; ++u) tex.at(u, v) = uint8_t(u);
    return tex;
}

TEST(RasterTriangles, SpansClipToTheFirstAndLastColumn) {
    const Texture tex = column_texture();
    for (const int32_t width : {640, 320}) {
        const int32_t height = width * 3 / 4;
        // The same quad 40 columns further right, unclipped, is what the clipped one must show.
        Canvas reference(width, height, 0xC0);
        const RasterPoint shifted[4] = {{20, 10}, {140, 10}, {140, 60}, {20, 60}};
        quad(raster_tri_opaque, tex, shifted);
        Canvas clipped(width, height, 0xC0);
        const RasterPoint q[4] = {{-20, 10}, {100, 10}, {100, 60}, {-20, 60}};
        quad(raster_tri_opaque_clip, tex, q);
        for (int32_t y = 10; y < 60; ++y) {
            // The clipped half skips the rows whose span is wholly off the screen, so its gradient
            // comes from a later row than the reference's: the two agree to a texel.
            for (int32_t x = 0; x < 100; ++x)
                ASSERT_NEAR(clipped.at(x, y), reference.at(x + 40, y), 1) << x << "," << y;
        }
        // The first column shows about texel 1 + 20 x 254 / 120.
        EXPECT_NEAR(clipped.at(0, 30), 43, 1);

        // Past the right edge: the last column is drawn, the next row's first is not touched.
        Canvas right(width, height, 0xC0);
        const RasterPoint r[4] = {{width - 50, 10}, {width + 70, 10}, {width + 70, 60}, {width - 50, 60}};
        quad(raster_tri_masked_clip, tex, r);
        for (int32_t y = 10; y < 60; ++y) {
            EXPECT_NE(right.at(width - 1, y), 0xC0) << width << " row " << y;
            EXPECT_EQ(right.at(0, y + 1), 0xC0) << width << " row " << y + 1;
        }
    }
}

TEST(RasterTriangles, PixelModes) {
    // Masked and opaque over a texture of alternating 0 and 5.
    Texture stripes(16, 16, 0);
    for (int32_t v = 0; v < 16; ++v)
        for (int32_t u = 0; u < 16; u += 2) stripes.at(u, v) = 5;
    const RasterPoint q[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    for (const bool masked : {false, true}) {
        Canvas c(64, 64, 0xC8);
        quad(masked ? raster_tri_masked : raster_tri_opaque, stripes, q);
        int32_t fives = 0, kept = 0, zeros = 0;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const uint8_t p = c.at(x, y);
                fives += p == 5;
                kept += p == 0xC8;
                zeros += p == 0;
            }
        EXPECT_GT(fives, 0);
        EXPECT_EQ(fives + (masked ? kept : zeros), 32 * 32) << (masked ? "masked" : "opaque");
    }
    // Shadows darken field colours only, under non-zero texels only.
    const struct {
        uint8_t under, texel, expect;
    } shadows[] = {
        {0xC0, 3, 0x90}, {0xC1, 3, 0x90}, {0xFF, 3, 0xAF}, {0xE4, 3, 0xA2},
        {0xBF, 3, 0xBF}, {0x10, 3, 0x10}, {0xC0, 0, 0xC0},
    };
    for (const auto& s : shadows) {
        for (const Filler f : {raster_tri_shadow, raster_tri_shadow_clip}) {
            Canvas c(64, 64, s.under);
            quad(f, Texture(16, 16, s.texel), q);
            EXPECT_EQ(c.at(10, 10), s.expect) << int(s.under) << " under texel " << int(s.texel);
            EXPECT_EQ(c.at(40, 40), s.under);
        }
    }
}

// The left edge from the top vertex spans `rows` rows; the right side reaches its long vertical
// edge after ten rows.
TEST(RasterTriangles, AFirstEdgeOf1280RowsDrawsNoTexturedTriangleAndAVerticalShadowEdge) {
    const struct {
        int32_t rows;
        bool textured_drawn;
    } cases[] = {{1279, true}, {1280, false}, {4000, false}};
    const Texture tex(16, 16, 9);
    for (const auto& c : cases) {
        const RasterPoint top{100, 480 - c.rows}, right{400, 490 - c.rows}, low{400, 480};
        for (const Filler f : {raster_tri_opaque_clip, raster_tri_masked_clip}) {
            Canvas canvas(640, 480, 0xC0);
            triangle(tex, top, right, low, {1, 1}, {15, 1}, {15, 15});
            f();
            EXPECT_EQ(canvas.at(399, 478) == 9, c.textured_drawn) << c.rows;
        }
        Canvas canvas(640, 480, 0xC0);
        triangle(tex, top, right, low, {1, 1}, {15, 1}, {15, 15});
        raster_tri_shadow_clip();
        if (c.rows >= 1280) {
            // Both long edges are vertical: every row shows exactly columns 100-399.
            for (int32_t y = 0; y < 480; ++y) {
                int32_t dark = 0;
                for (int32_t x = 0; x < 640; ++x) dark += canvas.at(x, y) == 0x90;
                ASSERT_EQ(dark, 300) << c.rows << " row " << y;
                ASSERT_EQ(canvas.at(100, y), 0x90);
                ASSERT_EQ(canvas.at(399, y), 0x90);
            }
        } else {
            EXPECT_EQ(canvas.at(399, 478), 0x90);
            EXPECT_EQ(canvas.at(101, 478), 0xC0);  // the sloping edge is near 400 there
        }
    }
}

// A 504-wide texture squeezed so that one pixel steps 84 rows: each drawn texel is the one that
// exact per-pixel division gives (within the walk's rounding of one row).
TEST(RasterTriangles, SqueezedWideTextureMatchesPerPixelDivision) {
    Texture tex(504, 255, 0);
    for (int32_t v = 0; v < 255; ++v)
        for (int32_t u = 0; u < 504; ++u) tex.at(u, v) = uint8_t(v);
    // Vertex 0 and 2 share a vertical left edge at x = 20 with texel (1, 1); vertex 1 is (500, 254).
    const RasterPoint a{20, 10}, b{23, 10}, c{20, 200};
    for (const Filler f : {raster_tri_opaque, raster_tri_opaque_clip}) {
        Canvas canvas(640, 480, 0xFF);
        triangle(tex, a, b, c, {1, 1}, {500, 254}, {1, 1});
        f();
        int32_t checked = 0;
        for (int32_t y = 10; y < 200; ++y) {
            // Exact affine texel row at pixel x of row y: v = 1 + (x - 20) x 253 / 3.
            const double right = 23.0 - 3.0 * (y - 10) / 190.0;
            for (int32_t x = 20; x < 24; ++x) {
                const uint8_t p = canvas.at(x, y);
                if (p == 0xFF) {  // not drawn: only at and beyond the right edge
                    EXPECT_GT(x, right - 1.1) << x << "," << y;
                    continue;
                }
                EXPECT_LT(x, right + 0.1) << x << "," << y;
                const double v = 1.0 + (x - 20) * 253.0 / 3.0;
                EXPECT_NEAR(p, std::floor(v), 1.0) << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 150);
    }
}

// Corners far outside the screen: products that need more than 32 bits, and gradients taken on
// one row and applied 30000 pixels away. Nothing outside the texture may be read (the texture is
// exactly its size, so AddressSanitizer sees any such read), and the screen is covered.
TEST(RasterTriangles, CornersFarOutsideReadOnlyInsideTheTexture) {
    const struct {
        const char* name;
        RasterPoint q[4];
        bool textured;   // the textured halves draw (no first edge of 1280 rows or more)
        int32_t height;  // of the screen
    } cases[] = {
        {"30000 square", {{-30000, -30000}, {30000, -30000}, {30000, 30000}, {-30000, 30000}}, false, 480},
        {"wide band", {{-30000, 100}, {30000, 101}, {30000, 300}, {-30000, 300}}, true, 480},
        {"wide band, low", {{-30000, 100}, {30000, 101}, {30000, 300}, {-30000, 300}}, true, 240},
        {"slanted", {{-30000, -600}, {29000, -500}, {30000, 600}, {-29000, 500}}, true, 480},
        {"needle", {{-30000, 240}, {32767, 241}, {32767, 243}, {-32767, 242}}, true, 480},
    };
    Texture tex(504, 255, 0);
    for (int32_t v = 0; v < 255; ++v)
        for (int32_t u = 0; u < 504; ++u) tex.at(u, v) = uint8_t(1 + (u + v) % 60);
    for (const auto& c : cases) {
        const int32_t width = c.height * 4 / 3;
        for (const Filler f : {raster_tri_opaque_clip, raster_tri_masked_clip}) {
            Canvas canvas(width, c.height, 0xC0);
            quad(f, tex, c.q);
            int32_t drawn = 0;
            for (uint8_t p : canvas.pixels) drawn += p != 0xC0;
            EXPECT_EQ(drawn > 0, c.textured) << c.name;
        }
        Canvas canvas(width, c.height, 0xC0);
        quad(raster_tri_shadow_clip, tex, c.q);
        int32_t dark = 0;
        for (uint8_t p : canvas.pixels) dark += p == 0x90;
        EXPECT_GT(dark, 0) << c.name;
    }
}

// Triangles whose walk, from a gradient taken on their first span, runs a texel or more past the
// texture's last row or column on later spans: the texture is exactly 64 x 64 texels, so
// AddressSanitizer sees a read beyond it, and every pixel shows a texel of the texture.
TEST(RasterTriangles, WalksThatOvershootTheTextureReadOnlyInsideIt) {
    const struct {
        RasterPoint a, b, c;
        RasterTexel tc;
    } cases[] = {
        {{267, 431}, {-1158, -311}, {321, 358}, {63, 63}},    {{42, 258}, {169, 3}, {12, 398}, {63, 63}},
        {{628, 552}, {-263, 394}, {-389, 370}, {1, 63}},      {{844, -217}, {596, 537}, {684, 219}, {1, 63}},
        {{-1549, -594}, {-171, 241}, {1564, 1000}, {63, 63}}, {{-1057, 95}, {2144, 813}, {-1025, 136}, {1, 63}},
        {{480, 81}, {17, 311}, {431, 94}, {1, 63}},           {{-751, 184}, {2562, 879}, {-1419, -574}, {63, 63}},
        {{1548, 932}, {-616, -460}, {-761, -11}, {63, 63}},
    };
    Texture tex(64, 64, 0);
    for (int32_t v = 0; v < 64; ++v)
        for (int32_t u = 0; u < 64; ++u) tex.at(u, v) = uint8_t(1 + (u + v) % 90);
    for (const auto& c : cases) {
        for (const Filler f : {raster_tri_opaque_clip, raster_tri_masked_clip, raster_tri_shadow_clip}) {
            Canvas canvas(640, 480, 0xC0);
            triangle(tex, c.a, c.b, c.c, {1, 1}, {63, 1}, c.tc);
            f();
            int32_t drawn = 0;
            for (uint8_t p : canvas.pixels) {
                drawn += p != 0xC0;
                ASSERT_TRUE(p == 0xC0 || p == 0x90 || (p >= 1 && p <= 90)) << int(p);
            }
            // Some reach 1280 rows from top to bottom: only their shadow is drawn.
            const int32_t top = std::min({c.a.y, c.b.y, c.c.y}), bottom = std::max({c.a.y, c.b.y, c.c.y});
            const bool drawable = f == raster_tri_shadow_clip || bottom - top < 1280;
            EXPECT_EQ(drawn > 0, drawable) << c.a.x << "," << c.a.y;
        }
    }
}

TEST(RasterLines, EndsRunsAndClipping) {
    const struct {
        const char* name;
        int32_t width;
        int32_t x0, y0, x1, y1;
        std::vector<RasterPoint> expect;  // every pixel drawn (empty: the count alone)
        int32_t count;
    } cases[] = {
        {"zero length", 640, 7, 9, 7, 9, {{7, 9}}, 1},
        {"shallow", 640, 10, 10, 14, 12, {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}}, 5},
        {"steep, drawn upwards", 640, 20, 30, 18, 20, {{20, 30}, {18, 20}}, 11},
        {"vertical", 640, 3, 470, 3, 479, {{3, 470}, {3, 479}}, 10},
        {"across the screen", 640, -10, 5, 700, 5, {}, 640},
        {"across the low screen", 320, -10, 5, 700, 5, {}, 320},
        {"into the corner", 640, -100, -100, 10, 10, {{0, 0}, {10, 10}}, 11},
        {"wholly outside", 640, -10, -5, 700, -1, {}, 0},
        {"beside the screen", 640, 700, 10, 900, 400, {}, 0},
    };
    for (const auto& c : cases) {
        const int32_t height = c.width * 3 / 4;
        Canvas canvas(c.width, height, 0);
        raster_draw_line(c.x0, c.y0, c.x1, c.y1, 0x1D7);
        int32_t count = 0;
        for (uint8_t p : canvas.pixels) {
            count += p != 0;
            if (p != 0) {
                ASSERT_EQ(p, 0xD7) << c.name;
            }
        }
        EXPECT_EQ(count, c.count) << c.name;
        for (const RasterPoint& p : c.expect)
            EXPECT_EQ(canvas.at(p.x, p.y), 0xD7) << c.name << " " << p.x << "," << p.y;
        if (std::string(c.name).starts_with("across")) {
            for (int32_t x = 0; x < c.width; ++x) ASSERT_EQ(canvas.at(x, 5), 0xD7) << c.name << " " << x;
        }
    }
}

}  // namespace
