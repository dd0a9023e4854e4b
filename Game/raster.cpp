// The triangle fillers, their edge and span steps, and the clipped line.
#include "Game/raster.h"

#include <utility>

RasterInput raster_input = {};
RasterScreen raster_screen = {};
int32_t recip_table[RECIP_ENTRIES] = {};
RasterEdges raster_textured_edges = {};
RasterEdges raster_shadow_edges = {};

namespace {

constexpr int32_t TALL_EDGE_ROWS = RECIP_ENTRIES - 1;  // 1280: r = 0 from here on

enum class Mode { opaque, masked, shadow };

// The vertices of the current triangle.
const RasterPoint& vertex(int32_t i) { return raster_input.screen_vertices[i]; }
const RasterTexel& texel(int32_t i) { return raster_input.texel_coords[i]; }

int32_t previous_vertex(int32_t i) { return i == 0 ? 2 : i - 1; }
int32_t next_vertex(int32_t i) { return i == 2 ? 0 : i + 1; }

// Sets up the edge from vertex a towards its neighbour on one side (the previous vertex for the
// left side, the next for the right), passing over horizontal edges. False when a reaches the
// bottom vertex. `rows` gets the edge's height.
bool setup_edge(EdgeWalker& edge, int32_t a, int32_t bottom, bool left_side, int32_t* rows) {
    for (;;) {
        if (a == bottom) return false;
        const int32_t b = left_side ? previous_vertex(a) : next_vertex(a);
        const int32_t dy = vertex(b).y - vertex(a).y;
        if (dy == 0) {
            a = b;
            continue;
        }
        // Corners reach +-32767, so the differences need 17 bits and their products with r more
        // than 32: the products are exact in 64 bits. A one-row edge's slope is never stepped;
        // every longer one fits 32 bits.
        const int64_t r = recip_table[dy < TALL_EDGE_ROWS ? dy : TALL_EDGE_ROWS];
        edge.rows_left = dy;
        edge.end_vertex = b;
        edge.x = int32_t(int64_t(vertex(a).x) * 65536);
        edge.u = int32_t(int64_t(texel(a).u) * 65536);
        edge.v = int32_t(int64_t(texel(a).v) * 65536);
        edge.dx = int32_t((int64_t(vertex(b).x) - vertex(a).x) * r);
        edge.du = int32_t((int64_t(texel(b).u) - texel(a).u) * r);
        edge.dv = int32_t((int64_t(texel(b).v) - texel(a).v) * r);
        *rows = dy;
        return true;
    }
}

bool step_edge(RasterEdges& edges, EdgeWalker& edge, bool left_side) {
    if (--edge.rows_left == 0) {
        return left_side ? raster_next_left_edge(edges, edge.end_vertex)
                         : raster_next_right_edge(edges, edge.end_vertex);
    }
    edge.x += edge.dx;
    edge.u += edge.du;
    edge.v += edge.dv;
    return true;
}

inline void put(uint8_t* d, uint8_t t, Mode mode) {
    if (mode == Mode::opaque) {
        *d = t;
    } else if (mode == Mode::masked) {
        if (t != 0) *d = t;
    } else if (t != 0 && *d >= 0xC0) {
        *d = uint8_t(0x90 + ((*d - 0xC0) >> 1));
    }
}

template <Mode mode, bool clip>
void draw_span(const RasterEdges& edges, int32_t row) {
    const RasterScreen& s = raster_screen;
    const SpanGradient& g = edges.gradient;
    int32_t xl = edges.left.x >> 16;
    int32_t xr = edges.right.x >> 16;
    int64_t u = edges.left.u;
    int64_t v = edges.left.v;
    if (clip) {
        if (xl < s.clip_left) {
            // Far outside the screen the clipped width times the gradient passes 32 bits.
            const int64_t skipped = int64_t(s.clip_left) - xl;
            u += skipped * g.du_dx;
            v += skipped * g.dv_dx;
            xl = s.clip_left;
        }
        if (xr > s.clip_right + 1) xr = s.clip_right + 1;
    }
    const int32_t count = xr - xl;
    if (count <= 0) return;
    uint8_t* d = s.pixels + int64_t(row) * s.pitch + xl;
    const uint8_t* tex = raster_input.texture;
    const int64_t tw = raster_input.texture_width;
    const int64_t th = raster_input.texture_height;

    // The walk carries each coordinate with a 15-bit fraction, so the texel of pixel k is exactly
    // that of (u0 + k du_dx, v0 + k dv_dx) with bit 0 of u0 and v0 cleared; both run in one
    // direction, so the span's two ends bound every texel it reads.
    const int64_t u0 = u & ~int64_t(1);
    const int64_t v0 = v & ~int64_t(1);
    const int64_t u1 = u0 + int64_t(count - 1) * g.du_dx;
    const int64_t v1 = v0 + int64_t(count - 1) * g.dv_dx;
    const bool inside = (u0 < u1 ? u0 : u1) >= 0 && ((u0 > u1 ? u0 : u1) >> 16) < tw && (v0 < v1 ? v0 : v1) >= 0 &&
                        ((v0 > v1 ? v0 : v1) >> 16) < th;
    if (inside) {
        int64_t index = (v0 >> 16) * tw + (u0 >> 16);
        uint32_t acc = (uint32_t(u & 0xFFFE) << 16) | (uint32_t(v & 0xFFFF) >> 1);
        const int64_t whole = g.whole_step;
        const uint32_t frac = g.frac_step;
        for (int32_t k = 0; k < count; ++k) {
            const uint8_t t = tex[index];
            index += whole;
            put(d + k, t, mode);
            const uint32_t before = acc;
            acc += frac;
            if (acc < before) index += 1;  // carry of the u fraction: one texel right
            if (acc & 0x8000u) {           // carry of the v fraction: one texel down
                index += tw;
                acc &= ~0x8000u;
            }
        }
        return;
    }
    // The walk would leave the texture (rounding of a huge triangle's gradient far from the span
    // it was taken on): every pixel takes the nearest texel inside instead.
    if (tw <= 0 || th <= 0) return;
    for (int32_t k = 0; k < count; ++k) {
        int64_t tu = (u0 + int64_t(k) * g.du_dx) >> 16;
        int64_t tv = (v0 + int64_t(k) * g.dv_dx) >> 16;
        tu = tu < 0 ? 0 : tu >= tw ? tw - 1 : tu;
        tv = tv < 0 ? 0 : tv >= th ? th - 1 : tv;
        put(d + k, tex[tv * tw + tu], mode);
    }
}

using SpanFn = void (*)(const RasterEdges&, int32_t);

// One triangle: the set-up, then phase 1 until the first span is drawn (which fixes the gradient)
// and phase 2 for the rest.
template <bool clip>
void fill_triangle(RasterEdges& edges, TallFirstEdge tall, SpanFn span) {
    const RasterScreen& s = raster_screen;
    int32_t row = 0;
    if (!raster_setup_edges(edges, tall, &row)) return;
    for (;;) {
        if (clip && row > s.clip_bottom) return;
        const int64_t width = int64_t(edges.right.x) - edges.left.x;
        const bool off_screen = clip && (edges.right.x <= s.clip_left_fx || edges.left.x > s.clip_right_fx);
        if (!off_screen && width < 0) return;  // faces away
        const bool draw = !off_screen && (width >> 16) != 0 && !(clip && row < s.clip_top);
        if (draw) {
            raster_span_gradients(edges);
            span(edges, row);
            break;
        }
        if (!raster_step_left_edge(edges) || !raster_step_right_edge(edges)) return;
        ++row;
    }
    for (;;) {
        if (!raster_step_left_edge(edges) || !raster_step_right_edge(edges)) return;
        ++row;
        if (clip && row > s.clip_bottom) return;
        const int64_t width = int64_t(edges.right.x) - edges.left.x;
        if (width <= 0) continue;
        if (clip && (edges.right.x <= s.clip_left_fx || edges.left.x > s.clip_right_fx || row < s.clip_top)) continue;
        span(edges, row);
    }
}

void plot(int32_t x, int32_t y, uint8_t colour) { raster_screen.pixels[int64_t(y) * raster_screen.pitch + x] = colour; }

// Moves end p of a line onto the screen's column range (x) or row range (y), along the line to
// the other end o. The moved coordinate lands on the bound; divisions truncate toward zero.
void clip_end(int64_t& p_major, int64_t& p_minor, int64_t o_major, int64_t o_minor, int64_t last) {
    if (p_major < 0) {
        p_minor = (p_minor - o_minor) * p_major / (o_major - p_major) + p_minor;
        p_major = 0;
    } else if (p_major > last) {
        p_minor = (last - p_major) * (o_minor - p_minor) / (o_major - p_major) + p_minor;
        p_major = last;
    }
}

}  // namespace

void raster_begin_frame(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch) {
    raster_screen.pixels = pixels;
    raster_screen.width = width;
    raster_screen.height = height;
    raster_screen.pitch = pitch;
    raster_screen.clip_left = 0;
    raster_screen.clip_top = 0;
    raster_screen.clip_right = width - 1;
    raster_screen.clip_bottom = height - 1;
    raster_screen.clip_left_fx = 0;
    raster_screen.clip_right_fx = (width - 1) * 65536;
}

void hud_build_reciprocals() {
    recip_table[0] = 0;
    recip_table[1] = 65536;
    for (int32_t n = 2; n < TALL_EDGE_ROWS; ++n) recip_table[n] = 65536 / n;
    recip_table[TALL_EDGE_ROWS] = 0;
}

// --- edges ---------------------------------------------------------------------------------------

bool raster_setup_edges(RasterEdges& edges, TallFirstEdge tall, int32_t* top_row) {
    int32_t top = 0;
    int32_t bottom = 0;
    for (int32_t i = 1; i < 3; ++i) {
        if (vertex(i).y < vertex(top).y) top = i;
        if (vertex(i).y > vertex(bottom).y) bottom = i;
    }
    if (vertex(top).y >= vertex(bottom).y) return false;  // one row
    edges.bottom_vertex = bottom;
    int32_t left_rows = 0;
    int32_t right_rows = 0;
    if (!setup_edge(edges.left, top, bottom, true, &left_rows)) return false;
    if (!setup_edge(edges.right, top, bottom, false, &right_rows)) return false;
    if (tall == TallFirstEdge::no_triangle && (left_rows >= TALL_EDGE_ROWS || right_rows >= TALL_EDGE_ROWS)) {
        return false;
    }
    *top_row = vertex(top).y;
    return true;
}

bool raster_next_left_edge(RasterEdges& edges, int32_t from_vertex) {
    int32_t rows = 0;
    return setup_edge(edges.left, from_vertex, edges.bottom_vertex, true, &rows);
}

bool raster_next_right_edge(RasterEdges& edges, int32_t from_vertex) {
    int32_t rows = 0;
    return setup_edge(edges.right, from_vertex, edges.bottom_vertex, false, &rows);
}

bool raster_step_left_edge(RasterEdges& edges) { return step_edge(edges, edges.left, true); }
bool raster_step_right_edge(RasterEdges& edges) { return step_edge(edges, edges.right, false); }

void raster_span_gradients(RasterEdges& edges) {
    SpanGradient& g = edges.gradient;
    // The span's width in 1/256 pixel; at least 256 on the row the gradient is taken from.
    const int64_t w = (int64_t(edges.right.x) - edges.left.x) >> 8;
    g.dv_dx = int32_t(((int64_t(edges.right.v) - edges.left.v) / w) * 256);
    g.du_dx = int32_t(((int64_t(edges.right.u) - edges.left.u) / w) * 256);
    g.whole_step = int32_t((g.dv_dx >> 16) * int64_t(raster_input.texture_width) + (g.du_dx >> 16));
    g.frac_step = (uint32_t(g.du_dx & 0xFFFE) << 16) | (uint32_t(g.dv_dx & 0xFFFF) >> 1);
}

// --- spans and triangles -------------------------------------------------------------------------

void raster_span_opaque(const RasterEdges& edges, int32_t row) { draw_span<Mode::opaque, false>(edges, row); }
void raster_span_opaque_clip(const RasterEdges& edges, int32_t row) { draw_span<Mode::opaque, true>(edges, row); }
void raster_span_masked(const RasterEdges& edges, int32_t row) { draw_span<Mode::masked, false>(edges, row); }
void raster_span_masked_clip(const RasterEdges& edges, int32_t row) { draw_span<Mode::masked, true>(edges, row); }
void raster_span_shadow(const RasterEdges& edges, int32_t row) { draw_span<Mode::shadow, false>(edges, row); }
void raster_span_shadow_clip(const RasterEdges& edges, int32_t row) { draw_span<Mode::shadow, true>(edges, row); }

void raster_tri_opaque() {
    fill_triangle<false>(raster_textured_edges, TallFirstEdge::no_triangle, raster_span_opaque);
}
void raster_tri_opaque_clip() {
    fill_triangle<true>(raster_textured_edges, TallFirstEdge::no_triangle, raster_span_opaque_clip);
}
void raster_tri_masked() {
    fill_triangle<false>(raster_textured_edges, TallFirstEdge::no_triangle, raster_span_masked);
}
void raster_tri_masked_clip() {
    fill_triangle<true>(raster_textured_edges, TallFirstEdge::no_triangle, raster_span_masked_clip);
}
void raster_tri_shadow() { fill_triangle<false>(raster_shadow_edges, TallFirstEdge::vertical, raster_span_shadow); }
void raster_tri_shadow_clip() {
    fill_triangle<true>(raster_shadow_edges, TallFirstEdge::vertical, raster_span_shadow_clip);
}

// --- lines ---------------------------------------------------------------------------------------

void raster_draw_line(int32_t x0_in, int32_t y0_in, int32_t x1_in, int32_t y1_in, int32_t colour) {
    const int64_t right = raster_screen.width - 1;
    const int64_t bottom = raster_screen.height - 1;
    const auto outcode = [&](int64_t x, int64_t y) {
        return (x < 0 ? 1 : 0) | (x > right ? 2 : 0) | (y < 0 ? 8 : 0) | (y > bottom ? 4 : 0);
    };
    int64_t x0 = x0_in, y0 = y0_in, x1 = x1_in, y1 = y1_in;
    const int32_t code0 = outcode(x0, y0);
    const int32_t code1 = outcode(x1, y1);
    if (code0 & code1) return;
    if (code0 | code1) {
        if (x0 != x1) {
            clip_end(x0, y0, x1, y1, right);
            if (x0 != x1) clip_end(x1, y1, x0, y0, right);
        }
        if (y0 != y1) {
            clip_end(y0, x0, y1, x1, bottom);
            if (y0 != y1) clip_end(y1, x1, y0, x0, bottom);
        }
        if (outcode(x0, y0) | outcode(x1, y1)) return;
    }
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const uint8_t c = uint8_t(colour);
    int32_t x = int32_t(x0);
    int32_t y = int32_t(y0);
    const int32_t adx = int32_t(x1 > x0 ? x1 - x0 : x0 - x1);
    const int32_t dy = int32_t(y1 - y0);
    const int32_t step_x = x1 > x0 ? 1 : -1;
    if (adx == 0) {
        for (int32_t k = 0; k <= dy; ++k) plot(x, y + k, c);
        return;
    }
    if (dy == 0) {
        const int32_t left = int32_t(x0 < x1 ? x0 : x1);
        for (int32_t k = 0; k <= adx; ++k) plot(left + k, y, c);
        return;
    }
    const bool y_major = dy > adx;
    const int32_t major = y_major ? dy : adx;
    const int32_t minor = y_major ? adx : dy;
    int32_t error = 2 * minor - major;
    for (int32_t k = 0; k < major; ++k) {
        plot(x, y, c);
        if (error < 0) {
            error += 2 * minor;
        } else {
            error += 2 * minor - 2 * major;
            if (y_major) {
                x += step_x;
            } else {
                ++y;
            }
        }
        if (y_major) {
            ++y;
        } else {
            x += step_x;
        }
    }
    plot(x, y, c);
}
