// What the play diagrams of the play-calling screen and of the Play Book draw alike: the player
// mark patterns and their putting into a diagram's pixels, clipped plotting, and the place of a
// value on an axis of breakpoints that share the diagram's room evenly.
#pragma once
#include <cstdint>

// A mark pattern in rows, the 6 x 6 form and the small 3 x 3 form: 0 clear, 1-3 a shade.
struct MarkPatternRows {
    uint8_t big[6][6];
    uint8_t small[3][3];
};
constexpr int32_t DIAGRAM_MARK_PATTERNS = 5;  // player, lineman, linebacker, block ahead, block side
// clang-format off
inline constexpr MarkPatternRows DIAGRAM_MARKS[DIAGRAM_MARK_PATTERNS] = {
    {{{0, 1, 2, 2, 1, 0}, {1, 3, 3, 3, 3, 1}, {2, 3, 3, 3, 3, 2}, {2, 3, 3, 3, 3, 2}, {1, 3, 3, 3, 3, 1}, {0, 1, 2, 2, 1, 0}},
     {{1, 2, 1}, {2, 3, 2}, {1, 2, 1}}},
    {{{2, 2, 2, 2, 2, 2}, {2, 3, 3, 3, 3, 1}, {2, 3, 3, 3, 3, 1}, {2, 3, 3, 3, 3, 1}, {2, 3, 3, 3, 3, 1}, {2, 1, 1, 1, 1, 1}},
     {{3, 3, 1}, {3, 3, 2}, {1, 2, 2}}},
    {{{0, 0, 1, 1, 0, 0}, {0, 0, 2, 2, 0, 0}, {0, 1, 3, 3, 1, 0}, {0, 2, 3, 3, 2, 0}, {1, 3, 3, 3, 3, 1}, {2, 3, 3, 3, 3, 2}},
     {{0, 2, 0}, {1, 3, 1}, {2, 3, 2}}},
    {{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, {1, 1, 3, 3, 1, 1}, {0, 0, 3, 3, 0, 0}, {0, 0, 3, 3, 0, 0}},
     {{2, 2, 2}, {1, 3, 1}, {0, 3, 0}}},
    {{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {3, 3, 3, 3, 3, 3}, {1, 1, 3, 3, 1, 1}, {0, 3, 3, 0, 0, 0}, {3, 3, 0, 0, 0, 0}},
     {{2, 2, 2}, {1, 3, 1}, {3, 0, 0}}},
};
// clang-format on

// One pixel of a picture `width` x `height` whose rows are `pitch` bytes apart; a pixel off the
// picture is left out.
inline void diagram_plot(uint8_t* pixels, int32_t pitch, int32_t width, int32_t height, int32_t x, int32_t y,
                         int32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[y * pitch + x] = uint8_t(colour);
}

// Puts a mark of mark_w x mark_h cells (at most 6 x 6; a width of 3 takes the small form) with its
// top-left at (x, y) into a picture as wide as its rows and `height` high: shade v becomes colour
// + v, clear cells and cells outside the pattern are skipped. Flipped reads the rows from the
// bottom, mirrored the columns from the right.
void diagram_put_mark(uint8_t* pixels, int32_t pitch, int32_t height, int32_t x, int32_t y, int32_t pattern,
                      int32_t mark_w, int32_t mark_h, int32_t colour, bool flipped, bool mirrored);

// The place of `value` on an axis of `zones` intervals between bounds[0] ... bounds[zones], each
// `unit` pixels after the margin, the first interval holding the value deciding. False (and *at
// untouched) when no interval holds it.
bool diagram_axis_place(int32_t value, const int32_t* bounds, int32_t zones, int32_t margin, int32_t unit, int32_t* at);
