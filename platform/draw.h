// Drawing primitives of the front end: pictures, strips of animation frames, lines and filled
// rectangles, drawn straight into the work buffer (display_state in platform/display.h).
//
// The screen is the work buffer's width x height (640 x 480 in the front end), rows `pitch`
// bytes apart. Every primitive keeps its writes and reads inside the work buffer; beyond that,
// each clips as described with it. Lines and rectangles are offset by the front end's drawing
// origin (menu_draw_origin_x/y in platform/menu_flags.h).
#pragma once
#include <cstdint>

// A saved sprite: its place, the buffer that keeps the screen under it, its frames (frame_count
// frames of width x height bytes, one after another) and their size.
struct SpriteRecord {
    int16_t x;
    int16_t y;
    uint8_t* background;  // width x height bytes
    const uint8_t* frames;
    int32_t height;
    int32_t width;
    int32_t frame_count;
};

// Copies a rectangle of the work buffer (rows `pitch` apart) into a packed buffer of width-wide
// rows. Nothing for a null destination or a height below 1; parts of the rectangle outside the
// buffer leave the destination as it was.
void utils_copy_from_screen(uint8_t* destination, int32_t x, int32_t y, int32_t width, int32_t height, int32_t pitch);

// Draws a packed picture with its top-left corner at (x, y), clipped to the screen. At double
// size every picture pixel becomes a 2 x 2 block; a negative y then skips -(y / 2) picture rows
// (division toward zero) and starts at screen row 0. With the transparent flag, pixels of value
// 0 are not drawn. Nothing for a null picture.
void utils_draw_picture(const uint8_t* pixels, int32_t x, int16_t y, int32_t width, int32_t height, int32_t double_size,
                        int32_t transparent);

// Draws the frames of a strip one after another at the same place (rows `pitch` apart in the
// work buffer), leaving the last one on screen. Opaque: frames in order, each copied whole, the
// delay (ms, timer_wait_ms) after each. Transparent: non-zero pixels only, frames in order with
// the delay after each, or (backwards) from the last frame to the first with one delay at the
// end. Rows and columns outside the screen are skipped.
void utils_draw_strip(const uint8_t* frames, int32_t x, int32_t y, int32_t width, int32_t height, int32_t frame_count,
                      int32_t pitch, int32_t transparent, int32_t delay, int32_t backwards);

// A horizontal or vertical line. After adding the origin, x1 and y1 are clipped to at least 0,
// x2 to at most the last column and y2 to at most the last row; nothing when x2 < x1 or
// y2 < y1. With x1 = x2 the pixels (x1, y1) to (x1, y2 - 1) are set; otherwise (x1, y1) to
// (x2 - 1, y1), whatever y2 is. The end point is never drawn.
void utils_draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);

// A filled rectangle, offset by the origin: columns max(x, 0) to min(x + width, last column) - 1
// and rows max(y, 0) to min(y + height, last row) - 1. The last column and the last row of the
// screen are therefore never filled.
void utils_fill_rect(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour);

// Copies the work-buffer area under the sprite into its background buffer.
void utils_save_background(SpriteRecord* sprite);
// Draws the sprite's background back (restore flag) or its frames (non-zero pixels, each frame
// at the same place); `pitch` is the work buffer's row stride.
void utils_draw_sprite_record(const SpriteRecord* sprite, int32_t pitch, int32_t restore);
// Draws frame after frame at (x, y), each non-zero pixel p as p + offset (mod 256).
void utils_draw_picture_offset(const uint8_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t frame_count, uint8_t offset);
// Sets (x, y + 1) to (x, y + length) to the colour, without origin; the third argument is not
// used.
void utils_draw_vline(int32_t x, int32_t y, int32_t unused, int32_t length, uint8_t colour);
