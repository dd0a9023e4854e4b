// The Play Book's play diagrams: a 120 x 84 picture of a play per diagram slot, each player a
// mark at his start point and his route drawn as lines over a chalkboard template, with the lanes
// of the zone defenders; a slot remembers what it holds so an unchanged diagram is not redrawn.
#pragma once
#include <cstdint>

#include "Game/diagram_core.h"

struct Play;

constexpr int32_t PLAYDRAW_W = 120;
constexpr int32_t PLAYDRAW_H = 84;
constexpr int32_t PLAYDRAW_BYTES = PLAYDRAW_W * PLAYDRAW_H;  // a diagram buffer, a template
constexpr int32_t PLAYDRAW_SLOTS = 10;
constexpr int32_t PLAYDRAW_MAX_POINTS = 10;  // route points mapped per player

// The mark patterns, 6 x 6 and the small 3 x 3 form; 0 transparent, v draws colour base + v + 1.
enum MarkPattern : int32_t {
    MARK_PLAYER,
    MARK_LINEMAN,
    MARK_LINEBACKER,
    MARK_BLOCK_AHEAD,
    MARK_BLOCK_SIDE,
    MARK_COUNT
};
static_assert(MARK_COUNT == DIAGRAM_MARK_PATTERNS);
// The same marks as the play-calling screen's diagrams.
inline constexpr const MarkPatternRows (&MARK_PATTERNS)[MARK_COUNT] = DIAGRAM_MARKS;

struct PlaydrawState {
    int32_t mark_w, mark_h;  // 6 x 6; 3 selects the small patterns
    int32_t top, left;
    const uint8_t* template_base;
    uint8_t* buffers[PLAYDRAW_SLOTS];
    const Play* cached_play[PLAYDRAW_SLOTS];
    uint8_t cached_template[PLAYDRAW_SLOTS];
    int32_t across[9];
    int32_t depth[7];
};
extern PlaydrawState playdraw_state;

// pointers[0]: the template picture's pixels; pointers[1..n]: the buffers of slots 0 to n - 1.
void playdraw_init(uint8_t* const* pointers, int32_t n);
void playdraw_reset_cache();
// Draws play into the slot's buffer over template t unless the slot holds them already; returns
// the buffer (null for a slot without one).
uint8_t* playdraw_draw_play(int32_t slot, const Play* play, int32_t template_index);
// Maps an across and a depth value to diagram pixels; values beyond the outer breakpoints count as
// the outer breakpoints. Either output may be null.
void playdraw_map_point(int32_t across_value, int32_t depth_value, int32_t* x, int32_t* y);
void playdraw_put_mark(int32_t slot, int32_t colour_base, int32_t x, int32_t y, int32_t pattern);
void playdraw_put_mark_flipped(int32_t slot, int32_t colour_base, int32_t x, int32_t y, int32_t pattern);
void playdraw_put_mark_mirrored(int32_t slot, int32_t colour_base, int32_t x, int32_t y, int32_t pattern);
void playdraw_step_towards(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* ex, int32_t* ey, int32_t length);
// A line into a buffer of `stride` bytes a row and PLAYDRAW_H rows; pixels off the diagram are
// not plotted. Dashed: 3 plotted, 1 left, counted along the line.
void playdraw_line(uint8_t* buffer, int32_t stride, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                   int32_t dashed);
