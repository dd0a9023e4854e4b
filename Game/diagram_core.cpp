// What the two kinds of play diagram draw alike.
#include "Game/diagram_core.h"

void diagram_put_mark(uint8_t* pixels, int32_t pitch, int32_t height, int32_t x, int32_t y, int32_t pattern,
                      int32_t mark_w, int32_t mark_h, int32_t colour, bool flipped, bool mirrored) {
    if (!pixels || pattern < 0 || pattern >= DIAGRAM_MARK_PATTERNS) return;
    const MarkPatternRows& rows = DIAGRAM_MARKS[pattern];
    const bool small = mark_w == 3;
    const int32_t n = small ? 3 : 6;
    for (int32_t j = 0; j < mark_h && j < 6; ++j)
        for (int32_t i = 0; i < mark_w && i < 6; ++i) {
            // Flipping counts from the requested height, not the pattern's: a flipped mark 4 high
            // starts at row 3 and leaves out rows 4 and 5.
            const int32_t row = flipped ? mark_h - 1 - j : j;
            const int32_t col = mirrored ? mark_w - 1 - i : i;
            if (row < 0 || col < 0 || row >= n || col >= n) continue;
            const uint8_t v = small ? rows.small[row][col] : rows.big[row][col];
            // The pitch doubles as the width, so a mark past the right edge is cut instead of
            // wrapping into the next row.
            if (v != 0) diagram_plot(pixels, pitch, pitch, height, x + i, y + j, colour + v);
        }
}

bool diagram_axis_place(int32_t value, const int32_t* bounds, int32_t zones, int32_t margin, int32_t unit,
                        int32_t* at) {
    for (int32_t k = 0; k < zones; ++k) {
        const int32_t lo = bounds[k], hi = bounds[k + 1];
        // A shared bound falls to the earlier interval: with bounds 0, 9, 19, margin 5 and unit
        // 20, value 9 gives 5 + 9 * 20 / 10 = 23. The + 1 keeps the divisor above zero for equal
        // bounds.
        if (lo <= value && value <= hi) {
            *at = margin + (value - lo) * unit / (hi - lo + 1) + k * unit;
            return true;
        }
    }
    return false;
}
