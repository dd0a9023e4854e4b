/*
 * Draws 8-bit palette pictures, animation strips, sprites, lines and rectangles into the shared
 * work buffer, and copies parts of it back out. The public functions work on a snapshot of
 * display_state taken by screen_get and do nothing when it is unusable. Unscaled pictures go
 * through blit, which asks clip_row for the visible part of a row; doubled pictures, lines and
 * fills do their own clipping. A sprite needs its calls in order: save the background, draw the
 * frames, then restore at the same place and stride.
 */
#include "platform/draw.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

namespace {

// The work buffer as the primitives see it. `size` bounds every access, whatever row stride a
// caller passes.
struct Screen {
    uint8_t* buffer;
    int64_t width;
    int64_t height;
    int64_t pitch;
    // Bytes from the first row to the end of the last, 640 * 480 = 307200 at the default size;
    // work_buffer must really be that long.
    int64_t size;
};

// Reads display_state anew for each call, so a changed size or pitch takes effect with the next
// primitive. A pitch below the width is refused because the last columns of a row would then lie
// in the next one.
bool screen_get(Screen& s) {
    s.buffer = display_state.work_buffer;
    s.width = display_state.width;
    s.height = display_state.height;
    s.pitch = display_state.pitch;
    s.size = s.pitch * s.height;
    return s.buffer && s.width > 0 && s.height > 0 && s.pitch >= s.width;
}

// The columns [c0, c1) of a w-wide row placed at column x that fall on the screen, for rows
// `pitch` apart starting at byte `row_start`. False when nothing of the row can be touched.
bool clip_row(const Screen& s, int64_t row_start, int64_t x, int64_t w, int64_t pitch, int64_t& c0, int64_t& c1) {
    c0 = std::max<int64_t>(0, -x);
    // A stride smaller than the screen width also limits the row, so that it can't run into the
    // next one.
    c1 = std::min<int64_t>(w, std::min(s.width, pitch) - x);
    if (c1 <= c0) return false;
    // A stride larger than the buffer's own can carry late rows past the end: with 307200 bytes
    // and a stride of 1000, row 307 starts at 307000 and keeps 200 columns at x = 0, while row 308
    // gets a negative c1 and is dropped.
    if (row_start + x + c1 > s.size) c1 = s.size - row_start - x;
    return c1 > c0;
}

// Copies a w x h block of packed rows to (x, y) with the given row stride, clipped to the
// screen. Transparent: zero pixels are skipped; every drawn pixel gets `add` added (mod 256).
void blit(const Screen& s, const uint8_t* src, int64_t x, int64_t y, int64_t w, int64_t h, int64_t pitch,
          bool transparent, uint8_t add) {
    if (!src || w <= 0 || h <= 0 || pitch <= 0) return;
    // Starting at -y keeps y + r at 0 or above, so the row starts given to clip_row are never
    // negative.
    int64_t r0 = std::max<int64_t>(0, -y);
    int64_t r1 = std::min<int64_t>(h, s.height - y);
    for (int64_t r = r0; r < r1; ++r) {
        int64_t row_start = (y + r) * pitch;
        int64_t c0, c1;
        if (!clip_row(s, row_start, x, w, pitch, c0, c1)) continue;
        const uint8_t* in = src + r * w;
        uint8_t* out = s.buffer + row_start + x;
        if (!transparent && add == 0) {
            std::memcpy(out + c0, in + c0, size_t(c1 - c0));
            continue;
        }
        for (int64_t c = c0; c < c1; ++c) {
            uint8_t v = in[c];
            // The test comes before the addition, so a pixel that wraps to 0 is still written: 250
            // + 6 gives 0.
            if (v == 0 && transparent) continue;
            out[c] = uint8_t(v + add);
        }
    }
}

void draw_double(const Screen& s, const uint8_t* src, int64_t x, int64_t y, int64_t w, int64_t h, bool transparent) {
    // With y = -5 this skips two picture rows, and the third lands on screen rows 0 and 1.
    int64_t first = y < 0 ? -(y / 2) : 0;
    int64_t screen_row = y < 0 ? 0 : y;
    // Picture columns whose left or right half can land on the screen.
    int64_t c0 = x < 0 ? (-x) / 2 : 0;
    // Rounded up so that a column with only its left half visible is kept: at width 640 and x = -1
    // the limit is 321, and column 320 still sets screen column 639.
    int64_t c1 = std::min<int64_t>(w, (s.width - x + 1) / 2);
    for (int64_t r = first; r < h && screen_row < s.height; ++r, screen_row += 2) {
        const uint8_t* in = src + r * w;
        for (int64_t half = 0; half < 2 && screen_row + half < s.height; ++half) {
            uint8_t* out = s.buffer + (screen_row + half) * s.pitch;
            for (int64_t c = c0; c < c1; ++c) {
                uint8_t v = in[c];
                if (v == 0 && transparent) continue;
                // Each half of the 2 x 2 block is clipped on its own.
                int64_t col = x + 2 * c;
                if (col >= 0 && col < s.width) out[col] = v;
                if (col + 1 >= 0 && col + 1 < s.width) out[col + 1] = v;
            }
        }
    }
}

}  // namespace

void utils_copy_from_screen(uint8_t* destination, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pitch) {
    Screen s;
    if (!destination || height < 1 || width < 1 || pitch <= 0 || !screen_get(s)) return;
    int64_t r0 = std::max<int64_t>(0, -int64_t(y));
    int64_t r1 = std::min<int64_t>(height, s.height - y);
    for (int64_t r = r0; r < r1; ++r) {
        int64_t row_start = (y + r) * int64_t(pitch);
        int64_t c0, c1;
        if (!clip_row(s, row_start, x, width, pitch, c0, c1)) continue;
        // The packed buffer keeps the rectangle's own layout, so with x = -10 a row is stored from
        // its byte 10 on and the ten bytes before it stay unchanged.
        std::memcpy(destination + r * width + c0, s.buffer + row_start + x + c0, size_t(c1 - c0));
    }
}

void utils_draw_picture(const uint8_t* pixels, int32_t x, int16_t y, int32_t width, int32_t height, int32_t double_size,
                        int32_t transparent) {
    Screen s;
    if (!pixels || width <= 0 || height <= 0 || !screen_get(s)) return;
    if (double_size) {
        draw_double(s, pixels, x, y, width, height, transparent != 0);
    } else {
        blit(s, pixels, x, y, width, height, s.pitch, transparent != 0, 0);
    }
}

void utils_draw_strip(const uint8_t* frames, int32_t x, int32_t y, int32_t width, int32_t height, int32_t frame_count,
                      int32_t pitch, int32_t transparent, int32_t delay, int32_t backwards) {
    Screen s;
    if (!frames || width <= 0 || height <= 0 || frame_count <= 0 || !screen_get(s)) return;
    int64_t frame_size = int64_t(width) * height;
    if (transparent && backwards) {
        for (int32_t f = frame_count - 1; f >= 0; --f) {
            blit(s, frames + f * frame_size, x, y, width, height, pitch, true, 0);
        }
        timer_wait_ms(delay);
        return;
    }
    for (int32_t f = 0; f < frame_count; ++f) {
        blit(s, frames + f * frame_size, x, y, width, height, pitch, transparent != 0, 0);
        timer_wait_ms(delay);
    }
}

void utils_draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    Screen s;
    if (!screen_get(s)) return;
    int64_t ax = std::max<int64_t>(int64_t(x1) + menu_draw_origin_x, 0);
    int64_t ay = std::max<int64_t>(int64_t(y1) + menu_draw_origin_y, 0);
    int64_t bx = std::min<int64_t>(int64_t(x2) + menu_draw_origin_x, s.width - 1);
    int64_t by = std::min<int64_t>(int64_t(y2) + menu_draw_origin_y, s.height - 1);
    // This also catches a line that starts beyond the right or bottom edge: on a 640-wide screen,
    // ax = 700 meets a bx of at most 639.
    if (bx < ax || by < ay) return;
    if (ax == bx) {
        for (int64_t row = ay; row < by; ++row) s.buffer[row * s.pitch + ax] = colour;
    } else {
        std::memset(s.buffer + ay * s.pitch + ax, colour, size_t(bx - ax));
    }
}

void utils_fill_rect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour) {
    Screen s;
    if (!screen_get(s)) return;
    int64_t ox = int64_t(x) + menu_draw_origin_x;
    int64_t oy = int64_t(y) + menu_draw_origin_y;
    int64_t left = std::max<int64_t>(ox, 0);
    int64_t top = std::max<int64_t>(oy, 0);
    int64_t right = std::min<int64_t>(ox + width, s.width - 1);
    int64_t bottom = std::min<int64_t>(oy + height, s.height - 1);
    // Also stops a zero or negative width, which would otherwise reach memset as zero or a huge
    // size_t.
    if (right <= left || bottom <= top) return;
    for (int64_t row = top; row < bottom; ++row) {
        std::memset(s.buffer + row * s.pitch + left, colour, size_t(right - left));
    }
}

// Parts off the screen are not stored; a restore at the same place and stride clips the same parts
// and never reads them.
void utils_save_background(SpriteRecord* sprite) {
    if (!sprite) return;
    utils_copy_from_screen(sprite->background, sprite->x, sprite->y, sprite->width, sprite->height,
                           display_state.pitch);
}

void utils_draw_sprite_record(const SpriteRecord* sprite, int32_t pitch, int32_t restore) {
    Screen s;
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || !screen_get(s)) return;
    if (restore) {
        blit(s, sprite->background, sprite->x, sprite->y, sprite->width, sprite->height, pitch, false, 0);
        return;
    }
    // Checked after the restore branch, so a sprite without frames can still put its background
    // back.
    if (!sprite->frames) return;
    int64_t frame_size = int64_t(sprite->width) * sprite->height;
    for (int32_t f = 0; f < sprite->frame_count; ++f) {
        blit(s, sprite->frames + f * frame_size, sprite->x, sprite->y, sprite->width, sprite->height, pitch, true, 0);
    }
}

void utils_draw_picture_offset(const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t frame_count, uint8_t offset) {
    Screen s;
    if (!pixels || width <= 0 || height <= 0 || !screen_get(s)) return;
    int64_t frame_size = int64_t(width) * height;
    for (int32_t f = 0; f < frame_count; ++f) {
        blit(s, pixels + f * frame_size, x, y, width, height, s.pitch, true, offset);
    }
}

void utils_draw_vline(int32_t x, int32_t y, int32_t, int32_t length, uint8_t colour) {
    Screen s;
    if (!screen_get(s) || x < 0 || x >= s.width) return;
    // The start row is excluded and the end row included: y = 10 with length 5 sets rows 11 to 15.
    int64_t r0 = std::max<int64_t>(int64_t(y) + 1, 0);
    int64_t r1 = std::min<int64_t>(int64_t(y) + length, s.height - 1);
    for (int64_t row = r0; row <= r1; ++row) s.buffer[row * s.pitch + x] = colour;
}
