// Sprite drawing: the players, the ball and the goalposts as upright bitmaps, scaled to their
// projected rectangle or drawn at their natural size, into the rasterizer's screen
// (raster_screen). The frame is raster_input's texture (texture_width x texture_height bytes, row
// by row); texel 0 is transparent.
#pragma once
#include <cstdint>

// Capacities of the work tables, and so the largest rectangle that is drawn.
constexpr int32_t SPRITE_MAX_WIDTH = 1280;
constexpr int32_t SPRITE_MAX_HEIGHT = 960;
constexpr int32_t SPRITE_MAX_TEXTURE_WIDTH = 504;
constexpr int32_t SPRITE_MAX_TEXTURE_HEIGHT = 255;

// Sampled method: the source column of each destination column, and the offset (source row x
// texture width) of each destination row.
extern int32_t sprite_src_col[SPRITE_MAX_WIDTH];
extern int32_t sprite_src_row[SPRITE_MAX_HEIGHT];
// Block method: the first entry the left x (or top y) on the screen, then the screen-clipped
// width (height) of each source column's (row's) block.
extern int32_t sprite_block_w[SPRITE_MAX_TEXTURE_WIDTH + 1];
extern int32_t sprite_block_h[SPRITE_MAX_TEXTURE_HEIGHT + 1];

// Draws the frame into the rectangle from the first screen vertex (top-left) to the second
// (bottom-right), clipped to the screen, every drawn texel plus raster_input.colour_offset
// (modulo 256), mirrored left to right when raster_input.mirror is exactly 0x10. Nothing for an
// empty rectangle or one wider than 1280 or taller than 960 pixels. A rectangle of at most four
// times the frame's area is sampled per pixel; a larger one is filled in blocks per texel.
void raster_draw_scaled_sprite();
// Draws the frame unscaled with its top-left corner at the first screen vertex, no offset and no
// mirroring; columns and rows beyond the right and bottom edges are left out. The corner must be
// on the screen (nothing is drawn otherwise).
void raster_draw_sprite();

// The two methods' steps (the rectangle's width and height in pixels).
void sprite_build_sample_tables(int32_t width, int32_t height);
void sprite_draw_sampled();
void sprite_build_block_tables(int32_t width, int32_t height);
void sprite_draw_blocks();
