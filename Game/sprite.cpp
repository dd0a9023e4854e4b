// Scaled and unscaled sprites.
#include "Game/sprite.h"

#include <cstring>

#include "Game/raster.h"

// Draws paletted frames into raster_screen, stretched to a rectangle or at natural size, skipping
// zero texels. The scaled path checks the frame and rectangle, then compares their areas to choose
// per-pixel sampling or filling one block per texel. Either way a build step fills two of these
// shared tables and the matching draw step reads them, so the build must come first, with the same
// corners and frame. The unscaled path uses no tables.
int32_t sprite_src_col[SPRITE_MAX_WIDTH] = {};
int32_t sprite_src_row[SPRITE_MAX_HEIGHT] = {};
int32_t sprite_block_w[SPRITE_MAX_TEXTURE_WIDTH + 1] = {};
int32_t sprite_block_h[SPRITE_MAX_TEXTURE_HEIGHT + 1] = {};

namespace {

bool mirrored() { return raster_input.mirror == 0x10; }

// The frame fits the work tables (the render pass's size word cannot say more than 504 x 255).
bool frame_fits() {
    const uint32_t tw = raster_input.texture_width;
    const uint32_t th = raster_input.texture_height;
    return raster_input.texture != nullptr && tw >= 1 && tw <= uint32_t(SPRITE_MAX_TEXTURE_WIDTH) && th >= 1 &&
           th <= uint32_t(SPRITE_MAX_TEXTURE_HEIGHT);
}

// Fills `out` with floor(k x source / dest) for k = 0 to dest - 1, stepping with the quotient
// and a running remainder; `scale` multiplies every entry.
void build_steps(int32_t* out, int32_t dest, int32_t source, int32_t scale, bool reverse) {
    // Needs dest above zero. With source 3 and dest 5 the entries are 0, 0, 1, 1, 2, or 2, 2, 1,
    // 1, 0 when reversed.
    const int32_t whole = source / dest;
    const int32_t rest = source % dest;
    int32_t at = 0;
    int32_t remainder = 0;
    for (int32_t k = 0; k < dest; ++k) {
        out[k] = (reverse ? source - 1 - at : at) * scale;
        at += whole;
        remainder += rest;
        if (remainder >= dest) {
            remainder -= dest;
            ++at;
        }
    }
}

// Fills out[1..source] with the screen-clipped sizes of the blocks between the edges
// start + floor(k x dest / source), k = 0 to source, and out[0] with the first visible position.
void build_blocks(int32_t* out, int32_t start, int32_t dest, int32_t source, int32_t limit) {
    const int32_t whole = dest / source;
    const int32_t rest = dest % source;
    int32_t edge = start;
    int32_t remainder = 0;
    // With start -2, dest 7, source 3 and limit 4 the edges are -2, 0, 2, 5, so out becomes 0, 0,
    // 2, 2: the first block lies off screen and the last loses one pixel.
    out[0] = start > 0 ? start : 0;
    for (int32_t c = 0; c < source; ++c) {
        int32_t next = edge + whole;
        remainder += rest;
        if (remainder >= source) {
            remainder -= source;
            ++next;
        }
        const int32_t a = edge > 0 ? edge : 0;
        const int32_t b = next < limit ? next : limit;
        out[c + 1] = b > a ? b - a : 0;
        edge = next;
    }
}

const RasterPoint& corner(int32_t i) { return raster_input.screen_vertices[i]; }

}  // namespace

void sprite_build_sample_tables(int32_t width, int32_t height) {
    const int32_t tw = int32_t(raster_input.texture_width);
    build_steps(sprite_src_col, width, tw, 1, mirrored());
    // Scaling by the texture width turns each row number into a byte offset, which saves a
    // multiplication per row when drawing.
    build_steps(sprite_src_row, height, raster_input.texture_height, tw, false);
}

void sprite_draw_sampled() {
    const RasterScreen& s = raster_screen;
    const int32_t x0 = corner(0).x, y0 = corner(0).y;
    const int32_t x1 = corner(1).x, y1 = corner(1).y;
    const int32_t top = y0 > 0 ? y0 : 0;
    const int32_t end_y = y1 < s.height ? y1 : s.height;
    const int32_t left = x0 > 0 ? x0 : 0;
    const int32_t end_x = x1 < s.width ? x1 : s.width;
    const uint8_t offset = raster_input.colour_offset;
    for (int32_t y = top; y < end_y; ++y) {
        // The tables cover the unclipped rectangle, so with y0 at -3 drawing starts at entry 3.
        const uint8_t* src = raster_input.texture + sprite_src_row[y - y0];
        uint8_t* d = s.pixels + int64_t(y) * s.pitch;
        for (int32_t x = left; x < end_x; ++x) {
            const uint8_t t = src[sprite_src_col[x - x0]];
            // Transparency is tested before the offset is added, so a sum that wraps to 0 is still
            // written.
            if (t != 0) d[x] = uint8_t(t + offset);
        }
    }
}

void sprite_build_block_tables(int32_t width, int32_t height) {
    build_blocks(sprite_block_w, corner(0).x, width, int32_t(raster_input.texture_width), raster_screen.width);
    build_blocks(sprite_block_h, corner(0).y, height, raster_input.texture_height, raster_screen.height);
}

void sprite_draw_blocks() {
    const RasterScreen& s = raster_screen;
    const int32_t tw = int32_t(raster_input.texture_width);
    const int32_t th = raster_input.texture_height;
    const uint8_t offset = raster_input.colour_offset;
    const bool mirror = mirrored();
    int32_t y = sprite_block_h[0];
    for (int32_t r = 0; r < th; ++r) {
        const int32_t h = sprite_block_h[r + 1];
        const uint8_t* src = raster_input.texture + r * tw;
        int32_t x = sprite_block_w[0];
        // A row clipped to zero height skips its columns.
        for (int32_t c = 0; h > 0 && c < tw; ++c) {
            const int32_t w = sprite_block_w[c + 1];
            const uint8_t t = src[mirror ? tw - 1 - c : c];
            if (t != 0 && w > 0) {
                uint8_t* d = s.pixels + int64_t(y) * s.pitch + x;
                for (int32_t k = 0; k < h; ++k) std::memset(d + int64_t(k) * s.pitch, uint8_t(t + offset), size_t(w));
            }
            // Transparent blocks advance x too, or later columns would shift left.
            x += w;
        }
        y += h;
    }
}

void raster_draw_scaled_sprite() {
    if (!frame_fits()) return;
    // 64-bit differences cannot overflow for corners far apart.
    const int64_t dx = int64_t(corner(1).x) - corner(0).x;
    const int64_t dy = int64_t(corner(1).y) - corner(0).y;
    const int64_t w = dx < 0 ? -dx : dx;
    const int64_t h = dy < 0 ? -dy : dy;
    // Keeps the table indexes in range and the divisors in build_steps above zero.
    if (w > SPRITE_MAX_WIDTH || h > SPRITE_MAX_HEIGHT || w == 0 || h == 0) return;
    const int64_t area = int64_t(raster_input.texture_width) * raster_input.texture_height;
    // A 10 x 10 frame is sampled at 20 x 20 (400 pixels) but drawn in blocks at 21 x 20 (420).
    if (4 * area >= w * h) {
        sprite_build_sample_tables(int32_t(w), int32_t(h));
        sprite_draw_sampled();
    } else {
        sprite_build_block_tables(int32_t(w), int32_t(h));
        sprite_draw_blocks();
    }
}

void raster_draw_sprite() {
    if (!frame_fits()) return;
    const RasterScreen& s = raster_screen;
    const int32_t x0 = corner(0).x, y0 = corner(0).y;
    if (x0 < 0 || y0 < 0 || x0 >= s.width || y0 >= s.height) return;
    const int32_t tw = int32_t(raster_input.texture_width);
    const int32_t th = raster_input.texture_height;
    // The corner check above keeps this at least 1: on a screen 320 wide, a 32-wide frame at x0
    // 300 draws 20 columns.
    const int32_t cols = tw < s.width - x0 ? tw : s.width - x0;
    const int32_t rows = th < s.height - y0 ? th : s.height - y0;
    for (int32_t r = 0; r < rows; ++r) {
        const uint8_t* src = raster_input.texture + r * tw;
        uint8_t* d = s.pixels + int64_t(y0 + r) * s.pitch + x0;
        for (int32_t c = 0; c < cols; ++c) {
            if (src[c] != 0) d[c] = src[c];
        }
    }
}
