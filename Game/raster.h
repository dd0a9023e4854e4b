// The match's software rasterizer: affine texture-mapped triangles in three pixel modes (opaque,
// texel 0 transparent, shadow), each clipped and unclipped, and the clipped one-pixel line.
//
// Everything is integer arithmetic in 16.16 fixed point. Texel coordinates are interpolated
// linearly in screen space (no perspective correction) and sampled with truncation. The render
// pass fills `raster_input` before every call and sets the screen with raster_begin_frame at the
// start of every frame.
//
// A triangle's pixels are its rows from the top vertex's y down to, but not including, the bottom
// vertex's y, and on each row the columns from the left edge's whole x up to, but not including,
// the right edge's: two triangles that share an edge draw no pixel twice. Vertices that run
// anticlockwise on screen (with y growing downwards) face away and draw nothing.
#pragma once
#include <cstdint>

struct RasterPoint {
    int32_t x, y;  // whole pixels
};
struct RasterTexel {
    int32_t u, v;  // whole texels
};

// What the render pass hands to the fillers and the sprite drawers.
struct RasterInput {
    const RasterPoint* screen_vertices;  // up to 4; triangles use the first three
    const RasterTexel* texel_coords;     // one per triangle vertex
    const uint8_t* texture;              // first texel; rows of texture_width texels
    uint32_t texture_width;              // texels a row and the row pitch: 8 to 504, a multiple of 8
    uint16_t texture_height;             // rows, 1 to 255
    // Scaled sprites only: a palette bank added to every drawn texel (0x00, 0x40, 0x80, 0xC0),
    // and the entry's mirror bits (0x00, 0x10, 0x20, 0x30; only 0x10 mirrors).
    uint8_t colour_offset;
    uint8_t mirror;
};
extern RasterInput raster_input;

// The target of one frame: the engine's back buffer and its clip rectangle (the whole screen).
struct RasterScreen {
    uint8_t* pixels;
    int32_t width, height, pitch;
    int32_t clip_left, clip_top, clip_right, clip_bottom;  // inclusive, whole pixels
    int32_t clip_left_fx, clip_right_fx;                   // the same left and right in 16.16
};
extern RasterScreen raster_screen;

// Sets the target and the clip rectangle (0, 0) to (width - 1, height - 1). The render pass calls
// it at the start of every frame.
void raster_begin_frame(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch);

// 0, 65536, then 65536 / n for n = 2 to 1279, then 0: edge slopes are products with these, so
// that an edge of 1280 rows or more is stepped as a vertical one.
constexpr int32_t RECIP_ENTRIES = 1281;
extern int32_t recip_table[RECIP_ENTRIES];
void hud_build_reciprocals();

// One side of a triangle while it is walked row by row. 16.16 but for the first two.
struct EdgeWalker {
    int32_t rows_left;   // rows still to step on this edge
    int32_t end_vertex;  // vertex 0-2 at the lower end
    int32_t u, v;        // texel position at the current row
    int32_t du, dv;      // its change per row
    int32_t x;           // screen x at the current row
    int32_t dx;          // its change per row
};

// The texel step per pixel, once per triangle. du_dx and dv_dx are 16.16 with their low 8 bits 0;
// whole_step is the whole-texel offset per pixel into the texture; frac_step packs both fractions
// (u's bits 1-15 in bits 17-31, v's bits 1-15 in bits 0-14, bit 15 v's carry).
struct SpanGradient {
    int32_t du_dx;
    int32_t dv_dx;
    int32_t whole_step;  // held in 32 bits: a 504-wide texture squeezed hard steps beyond 16
    uint32_t frac_step;
};

// The walking state of one filler family. The textured fillers and the shadow filler each keep
// their own; nothing is allocated.
struct RasterEdges {
    EdgeWalker left, right;
    SpanGradient gradient;
    int32_t bottom_vertex;
};
extern RasterEdges raster_textured_edges;
extern RasterEdges raster_shadow_edges;

// What an edge of 1280 rows or more does when it is one of the two first edges from the top
// vertex: the textured fillers draw nothing, the shadow filler steps it as vertical. Later edges
// are always vertical.
enum class TallFirstEdge { no_triangle, vertical };

// The shared steps of the fillers. Each returns false when the triangle is finished (or, for the
// set-up, when there is nothing to draw). The set-up also gives the top row.
bool raster_setup_edges(RasterEdges& edges, TallFirstEdge tall, int32_t* top_row);
bool raster_next_left_edge(RasterEdges& edges, int32_t from_vertex);
bool raster_next_right_edge(RasterEdges& edges, int32_t from_vertex);
bool raster_step_left_edge(RasterEdges& edges);
bool raster_step_right_edge(RasterEdges& edges);
void raster_span_gradients(RasterEdges& edges);

// One row of one triangle, from the left side's whole x to the right side's (exclusive). The
// clipped forms clip to the clip rectangle's columns (the row is the caller's). No span reads
// outside its texture: a span whose walk would leave it takes the nearest texel instead.
void raster_span_opaque(const RasterEdges& edges, int32_t row);
void raster_span_opaque_clip(const RasterEdges& edges, int32_t row);
void raster_span_masked(const RasterEdges& edges, int32_t row);
void raster_span_masked_clip(const RasterEdges& edges, int32_t row);
void raster_span_shadow(const RasterEdges& edges, int32_t row);
void raster_span_shadow_clip(const RasterEdges& edges, int32_t row);

// One triangle of raster_input's first three vertices and texel corners. The unclipped forms
// require all three vertices inside the clip rectangle. Opaque writes every texel; masked leaves
// the pixel under texel 0; shadow darkens a field colour (0xC0-0xFF) under a non-zero texel to its
// twin 0x90 + (d - 0xC0) / 2 and leaves every other pixel.
void raster_tri_opaque();
void raster_tri_opaque_clip();
void raster_tri_masked();
void raster_tri_masked_clip();
void raster_tri_shadow();
void raster_tri_shadow_clip();

// A one-pixel line in a colour (its low 8 bits), both ends drawn, clipped to the screen.
void raster_draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour);
