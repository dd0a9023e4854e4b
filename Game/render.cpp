// The draw list and the render pass: the fixed layout of the list, the per-frame entries of the
// stadium and the field, the walk that hands every live entry to the rasterizer, the frame clear
// and the present.
#include <cstring>

#include "Game/raster.h"
#include "Game/scene.h"
#include "Game/sprite.h"
#include "platform/display.h"
#include "platform/heap.h"
#include "platform/winmain.h"

// Each entry keeps the position render_build_static_list gave it, and the per-frame functions find
// it by that position. Textures, modes and colours are set at build time; types, corners and clip
// bits are rewritten as the view changes.
DrawListEntry DrawList[DRAW_LIST_ENTRIES] = {};
// All zero until render_build_static_list has run, so running render_list_field before it would
// write over the stadium's entries.
DrawListStarts DrawListStart = {};

namespace {

constexpr const char* SUB_SOURCE = "Game\\Sub";
uint8_t* g_mirror = nullptr;

// Entries hold texture positions in units of 8 bytes, and set_texture multiplies back. An offset
// must be a multiple of 8 or its low bits are lost: 4096 is stored as 512.
uint32_t texture_word(uint32_t offset) { return offset / 8; }
// High byte is the width in units of 8 texels, low byte the rows: 64 by 32 becomes 0x0820.
uint16_t size_word(const TextureEntry& t) { return uint16_t((t.width / 8) << 8 | (t.height & 255)); }

// Bits 1 and 2 mean left and right of the screen, 8 and 4 above and below, and 0 means on it. On a
// 640 by 480 screen, (-5, 500) gives 1 | 4 = 5.
int32_t outcode(int32_t x, int32_t y) {
    int32_t code = 0;
    if (x < 0) code |= 1;
    if (x > ScreenWidth - 1) code |= 2;
    if (y < 0) code |= 8;
    if (y > ScreenHeight - 1) code |= 4;
    return code;
}

// Twice the signed area of triangle a-b-c: its sign tells on which side of line a-b the point c
// lies, and 0 means on the line. It needs 64 bits because differences of 16-bit corners reach
// 65535 and their products overflow 32.
int64_t cross(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int32_t sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Whether segments p-q and r-s share a point (exact integer test).
bool segments_meet(int64_t px, int64_t py, int64_t qx, int64_t qy, int64_t rx, int64_t ry, int64_t sx, int64_t sy) {
    const int32_t d1 = sign(cross(rx, ry, sx, sy, px, py)), d2 = sign(cross(rx, ry, sx, sy, qx, qy));
    const int32_t d3 = sign(cross(px, py, qx, qy, rx, ry)), d4 = sign(cross(px, py, qx, qy, sx, sy));
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other. Touching
    // ends and overlapping collinear segments give a zero sign and are left to the test below.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    // A zero cross product only puts c on the infinite line, so the bounding box must hold it too:
    // (6, 0) is in line with (0, 0)-(4, 0) but not on that segment.
    auto on = [](int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy) {
        return cross(ax, ay, bx, by, cx, cy) == 0 && (cx >= (ax < bx ? ax : bx)) && (cx <= (ax < bx ? bx : ax)) &&
               (cy >= (ay < by ? ay : by)) && (cy <= (ay < by ? by : ay));
    };
    return (d1 == 0 && on(rx, ry, sx, sy, px, py)) || (d2 == 0 && on(rx, ry, sx, sy, qx, qy)) ||
           (d3 == 0 && on(px, py, qx, qy, rx, ry)) || (d4 == 0 && on(px, py, qx, qy, sx, sy));
}

bool corner_on(const DrawListEntry& e, int32_t k) { return render_point_on_screen(e.corner[k][0], e.corner[k][1]); }

// One textured triangle of corners a, b, c of the entry.
void draw_triangle(const DrawListEntry& e, int32_t a, int32_t b, int32_t c, const RasterTexel (&t)[3], bool shadow) {
    // Static because raster_input keeps pointers to these arrays after the function returns. The
    // next triangle overwrites them.
    static RasterPoint v[3];
    static RasterTexel tex[3];
    const int32_t k[3] = {a, b, c};
    int32_t on = 0;
    for (int32_t i = 0; i < 3; ++i) {
        v[i] = {e.corner[k[i]][0], e.corner[k[i]][1]};
        tex[i] = t[i];
        // A corner counts as on the screen when its clip bit says so and it really lies there:
        // the unclipped fillers must never be handed a point off the screen.
        if ((e.clip >> (3 - k[i]) & 1) && corner_on(e, k[i])) ++on;
    }
    raster_input.screen_vertices = v;
    raster_input.texel_coords = tex;
    if (shadow) {
        // Shadows skip the overlap test below: unless all three corners count as on the screen,
        // the clipped filler gets the triangle, even one wholly outside.
        if (on == 3)
            raster_tri_shadow();
        else
            raster_tri_shadow_clip();
        return;
    }
    const bool masked = (e.mode & 0xC0) == 0x40;
    if (on == 3) {
        masked ? raster_tri_masked() : raster_tri_opaque();
    } else if (on > 0 || render_triangle_overlaps_screen(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y)) {
        masked ? raster_tri_masked_clip() : raster_tri_opaque_clip();
    }
}

void draw_quad(const DrawListEntry& e, bool shadow) {
    const int32_t w = (e.size >> 8) * 8, h = e.size & 255;
    // Texel corners run from 1 to the last column and row, so a 64 by 32 texture is sampled from
    // (1, 1) to (63, 31). Both triangles give the shared diagonal 0-2 the same texels, which keeps
    // the texture continuous across it.
    const RasterTexel first[3] = {{1, 1}, {w - 1, 1}, {w - 1, h - 1}};
    const RasterTexel second[3] = {{1, 1}, {w - 1, h - 1}, {1, h - 1}};
    draw_triangle(e, 0, 1, 2, first, shadow);
    draw_triangle(e, 0, 2, 3, second, shadow);
}

// The entry must have passed render_texture_in_block first, as nothing is checked here.
void set_texture(const DrawListEntry& e) {
    raster_input.texture = TextureBlock + size_t(e.texture) * 8;
    raster_input.texture_width = uint32_t((e.size >> 8) * 8);
    raster_input.texture_height = uint16_t(e.size & 255);
}

// Corners 0 and 2 are the rectangle's opposite ends; corners 1 and 3 are not read.
void draw_scaled(const DrawListEntry& e) {
    const int32_t x0 = e.corner[0][0], y0 = e.corner[0][1], x1 = e.corner[2][0], y1 = e.corner[2][1];
    bool draw = render_point_on_screen(x0, y0) || render_point_on_screen(x1, y0) || render_point_on_screen(x1, y1) ||
                render_point_on_screen(x0, y1);
    if (!draw) {
        // Catches a sprite taller than the screen, with no corner on it. On a 640 by 480 screen, x
        // 100 to 140 and y -50 to 600 is still drawn because a side edge lies within the columns.
        const bool edge_in = (x0 >= 0 && x0 < ScreenWidth) || (x1 >= 0 && x1 < ScreenWidth);
        draw = edge_in && y0 < 1 && y1 >= ScreenHeight;
    }
    if (!draw) return;
    static RasterPoint v[2];
    v[0] = {x0, y0};
    v[1] = {x1, y1};
    raster_input.screen_vertices = v;
    // Only bits 6 and 7 select the palette bank, so the colour 256 given to the ball's entry means
    // bank 0.
    raster_input.colour_offset = uint8_t(e.colour & 0xC0);
    raster_input.mirror = uint8_t(e.type & 0x30);
    raster_draw_scaled_sprite();
}

void draw_entry(const DrawListEntry& e) {
    const int32_t type = e.type & 15;
    // Lines are handled before the texture check because they use no texture, and an entry of size
    // 0 would be rejected there.
    if (type == 5 || type == 6) {
        const int32_t colour = e.colour & 255;
        const int32_t last = type == 5 ? 4 : 1;
        for (int32_t k = 0; k < last; ++k) {
            const int32_t n = (k + 1) % 4;
            raster_draw_line(e.corner[k][0], e.corner[k][1], e.corner[n][0], e.corner[n][1], colour);
        }
        return;
    }
    if (type != 0 && type != 1 && type != 2 && type != 7) return;
    // Also rejects entries whose size is still 0, as the shadow and sprite entries are when the
    // list is built.
    if (!render_texture_in_block(e.texture, e.size)) return;
    set_texture(e);
    switch (type) {
        case 0:
            // An unscaled sprite is dropped whole when its corner 0 is off the screen.
            if (corner_on(e, 0)) {
                static RasterPoint v[1];
                v[0] = {e.corner[0][0], e.corner[0][1]};
                raster_input.screen_vertices = v;
                raster_draw_sprite();
            }
            break;
        case 1: draw_scaled(e); break;
        case 2: draw_quad(e, false); break;
        default: {
            if (e.type & 0x30) {
                // A mirrored shadow is drawn from a copy with its rows reversed.
                const uint32_t w = raster_input.texture_width, h = raster_input.texture_height;
                // Without the buffer, or with an image too large for it, the mirrored shadow is
                // left out.
                if (!g_mirror || w * h > MIRROR_BUFFER_BYTES) return;
                for (uint32_t y = 0; y < h; ++y) {
                    const uint8_t* from = raster_input.texture + y * w;
                    uint8_t* to = g_mirror + y * w;
                    // Each row is reversed left to right while the row order stays: texels a b c d
                    // become d c b a.
                    for (uint32_t x = 0; x < w; ++x) to[x] = from[w - 1 - x];
                }
                // Redirects only this entry's drawing, since set_texture sets the pointer again
                // for the next textured entry.
                raster_input.texture = g_mirror;
            }
            draw_quad(e, true);
            break;
        }
    }
}

void screen_corner(DrawListEntry& e, int32_t k, const ScreenPos& p) {
    // Corners are 16-bit. A plain cast would wrap a far point back into view, turning x = 65636
    // into 100; clamping keeps it far outside.
    auto clamp = [](int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    e.corner[k][0] = clamp(p.x);
    e.corner[k][1] = clamp(p.y);
}

void mark_on_screen(const ScreenPos* points, const uint8_t* failed, uint8_t* on, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        on[i] = failed[i] ? 0 : uint8_t(render_point_on_screen(points[i].x, points[i].y));
}

// An entry of four projected vertices: corners and clip bits, or skipped when one failed.
void set_polygon(DrawListEntry& e, const uint16_t* vertex, const ScreenPos* points, const uint8_t* failed,
                 const uint8_t* on) {
    // Corner 0 goes to bit 3 and corner 3 to bit 0, the order draw_triangle reads. With corners 0
    // and 2 on the screen the value is binary 1010.
    uint32_t clip = 0;
    for (int32_t k = 0; k < 4; ++k) {
        // One unprojected vertex drops the whole polygon. Corners already written stay in the
        // entry.
        if (failed[vertex[k]]) {
            e.type = 0x4002;
            return;
        }
        screen_corner(e, k, points[vertex[k]]);
        clip |= uint32_t(on[vertex[k]]) << (3 - k);
    }
    // Rewriting the type every time also lifts a skip left by an earlier frame.
    e.type = uint16_t(DrawListSetting);
    e.clip = clip;
}

}  // namespace

int32_t render_texture_in_block(uint32_t texture, uint16_t size) {
    // 64-bit because texture * 8 can overflow 32 bits. The high byte of size could describe widths
    // up to 2040, hence the limit of 504 below. An image ending exactly at the block's end is
    // accepted.
    const uint64_t w = uint64_t(size >> 8) * 8, h = size & 255;
    if (!TextureBlock || w == 0 || h == 0 || w > 504) return 0;
    return uint64_t(texture) * 8 + w * h <= TEXTURE_BLOCK_BYTES;
}

void render_clear_list() {
    std::memset(DrawList, 0, sizeof DrawList);
    // Every entry ends the walk until it is filled, so a partly built list stops at its first
    // unset entry.
    for (DrawListEntry& e : DrawList) e.type = DL_END;
}

void render_set_entry(const DrawListEntry* image, int32_t index) {
    if (index < 0 || index >= DRAW_LIST_ENTRIES) return;
    DrawListEntry& e = DrawList[index];
    e = *image;
    // Clear clip bits send polygons to the clipped fillers until a per-frame function sets them.
    e.clip = 0;
}

// The order of the sections is also the paint order, so later entries cover earlier ones. Texture
// offsets, sizes and transparency are copied here, so the textures and the stadium must be loaded
// first and the list rebuilt when they change.
void render_build_static_list() {
    render_clear_list();
    int32_t n = 0;
    auto add = [&](uint16_t type, uint16_t mode, uint16_t colour, uint32_t texture, uint16_t size) {
        DrawListEntry e = {};
        e.type = type;
        e.mode = mode;
        e.colour = colour;
        e.texture = texture;
        e.size = size;
        render_set_entry(&e, n++);
    };
    const StadiumModel& s = StadiumScene;
    // render_list_stadium limits the count the same way. The count must not change between the
    // two, or its entries would run into the field's.
    const int32_t polygons = s.polygon_count < MAX_STADIUM_POLYGONS ? s.polygon_count : MAX_STADIUM_POLYGONS;
    for (int32_t p = 0; p < polygons; ++p) {
        const StadiumPolygon& poly = s.polygons[p];
        // The first RING_POLYGONS polygons take their textures from the field's set and are opaque
        // whatever the texture says; the rest use the stadium's own set.
        if (p < RING_POLYGONS) {
            const int32_t t = poly.texture < FIELD_TEXTURES ? poly.texture : 0;
            add(2, MODE_OPAQUE, 128, texture_word(FieldTextureOffset[t]), size_word(FieldTextures[t]));
        } else {
            // An index beyond the stadium's own highest texture, or beyond the table, falls back
            // to texture 0.
            int32_t t = poly.texture > s.highest_texture ? 0 : poly.texture;
            if (t >= STADIUM_TEXTURES) t = 0;
            const TextureEntry& tex = StadiumTextures[t];
            add(2, tex.transparent ? MODE_TRANSPARENT : MODE_OPAQUE, 128, texture_word(StadiumTextureOffset[t]),
                size_word(tex));
        }
    }
    DrawListStart.field = n;
    for (const FieldQuad& q : Field.quads) {
        const int32_t t = q.texture < FIELD_TEXTURES ? q.texture : 0;
        const TextureEntry& tex = FieldTextures[t];
        add(2, tex.transparent ? MODE_TRANSPARENT : MODE_OPAQUE, 192, texture_word(FieldTextureOffset[t]),
            size_word(tex));
    }
    DrawListStart.lines = n;
    for (int32_t i = 0; i < FIELD_LINES; ++i) {
        if (i < FL_PYLONS) {
            add(6, MODE_OPAQUE, LINE_COLOUR, 0, 0);
        } else {
            // Pylon entries start as lines but carry a texture, because render_list_field turns
            // them into scaled sprites.
            const int32_t t = i < FL_GOALPOSTS ? FTEX_PYLON : FTEX_GOALPOST;
            add(6, MODE_OPAQUE, 0, texture_word(FieldTextureOffset[t]), size_word(FieldTextures[t]));
        }
    }
    DrawListStart.shadows = n;
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) add(0x4007, MODE_SHADOW, 0, 0, 0);
    DrawListStart.marks = n;
    // 0x0420 means 4 * 8 = 32 texels wide and 32 rows.
    for (int32_t i = 0; i < GROUND_BOXES; ++i) add(5, MODE_TRANSPARENT, 0, texture_word(MARKER_IMAGES_OFFSET), 0x0420);
    DrawListStart.closing = n;
    add(0x4002, 0, 0, 0, 0);
    DrawListStart.sprites = n;
    for (int32_t i = 0; i < OBJECT_COUNT; ++i)
        add(1, MODE_SPRITE, i == BALL_OBJECT ? 256 : i < SIDE_PLAYERS ? 0 : 64, 0, 0);
    DrawListStart.goalposts = n;
    for (int32_t end = 0; end < 2; ++end) {
        for (uint16_t type : {uint16_t(0x4001), uint16_t(0x4002), uint16_t(0x4001), uint16_t(0x4001)})
            add(type, MODE_OPAQUE, 0, texture_word(FieldTextureOffset[FTEX_GOALPOST]),
                size_word(FieldTextures[FTEX_GOALPOST]));
    }
    DrawListStart.labels = n;
    // Label k has its own image, LABEL_IMAGE_BYTES after the previous one. The size word means 32
    // * 8 = 256 texels by 20 rows.
    for (int32_t k = 0; k < OBJECT_COUNT; ++k)
        add(0x4001, MODE_TRANSPARENT, 0, texture_word(LABEL_IMAGES_OFFSET + LABEL_IMAGE_BYTES * uint32_t(k)),
            uint16_t(32 << 8 | 20));
    DrawListStart.end = n;
    // Written directly, without render_set_entry's bounds check, so the sections together must
    // leave at least one entry free.
    DrawList[n].type = DL_END;
}

int32_t render_point_on_screen(int32_t x, int32_t y) {
    return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight ? 1 : 0;
}

int32_t render_edge_crosses_screen(int32_t code_a, int32_t code_b, int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
    const int32_t both = code_a | code_b;
    // 3 means one end left and the other right with both inside the rows; 12 is the same for above
    // and below. Such an edge must cross the screen.
    if (both == 3 || both == 12) return 1;
    // Both ends beyond the same side cannot reach the screen. What remains, such as an edge
    // passing a corner diagonally, is tested against the four border lines. An edge wholly inside
    // touches none of them and gives 0.
    if (code_a & code_b) return 0;
    const int64_t r = ScreenWidth - 1, b = ScreenHeight - 1;
    const int64_t box[4][2] = {{0, 0}, {r, 0}, {r, b}, {0, b}};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t n = (k + 1) % 4;
        if (segments_meet(xa, ya, xb, yb, box[k][0], box[k][1], box[n][0], box[n][1])) return 1;
    }
    return 0;
}

int32_t render_triangle_overlaps_screen(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t c0 = outcode(x0, y0), c1 = outcode(x1, y1), c2 = outcode(x2, y2);
    if (c0 & c1 & c2) return 0;
    if (render_edge_crosses_screen(c0, c1, x0, y0, x1, y1) || render_edge_crosses_screen(c1, c2, x1, y1, x2, y2) ||
        render_edge_crosses_screen(c2, c0, x2, y2, x0, y0))
        return 1;
    // No edge meets the screen: the triangle lies around all of it or beside it. A screen corner
    // inside the triangle tells which.
    const int64_t d0 = cross(x0, y0, x1, y1, 0, 0), d1 = cross(x1, y1, x2, y2, 0, 0), d2 = cross(x2, y2, x0, y0, 0, 0);
    // Testing (0, 0) alone is enough, since no edge cuts the border. Either winding is accepted:
    // (-1000, -1000), (3000, -1000), (-1000, 3000) gives 4, 8 and 4 million, all positive, so it
    // surrounds a 640 by 480 screen.
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0) ? 1 : 0;
}

void render_alloc_mirror_buffer() {
    if (!g_mirror) g_mirror = static_cast<uint8_t*>(heap_alloc(MIRROR_BUFFER_BYTES, SUB_SOURCE, __LINE__));
}

void render_free_mirror_buffer() {
    if (g_mirror) heap_free(g_mirror, SUB_SOURCE, __LINE__);
    // Clearing the pointer makes draw_entry leave out mirrored shadows and lets a later allocation
    // start afresh.
    g_mirror = nullptr;
}

// Polygon p is entry p, as the stadium opens the list. The vertices must already be projected for
// this frame.
void render_list_stadium() {
    StadiumModel& s = StadiumScene;
    const int32_t polygons = s.polygon_count < MAX_STADIUM_POLYGONS ? s.polygon_count : MAX_STADIUM_POLYGONS;
    if (!s.vertices) return;
    if (!StadiumShown) {
        for (int32_t p = 0; p < polygons; ++p) DrawList[p].type = uint16_t(DrawListSetting | DL_SKIP);
        return;
    }
    // Must come before set_polygon, which turns these flags into clip bits.
    mark_on_screen(s.projected, s.failed, s.on_screen, s.vertex_count);
    for (int32_t p = 0; p < polygons; ++p)
        set_polygon(DrawList[p], s.polygons[p].vertex, s.projected, s.failed, s.on_screen);
}

void render_list_field() {
    FieldMesh& f = Field;
    mark_on_screen(f.projected, f.failed, f.on_screen, FIELD_VERTICES);
    for (int32_t q = 0; q < FIELD_QUADS; ++q) {
        DrawListEntry& e = DrawList[DrawListStart.field + q];
        // In era 0, field quads whose mode has bit 0x40 are hidden.
        if (Era == 0 && (e.mode & 0x40)) {
            e.type = 0x4002;
            continue;
        }
        set_polygon(e, f.quads[q].corner, f.projected, f.failed, f.on_screen);
    }
    for (int32_t i = 0; i < FIELD_LINES; ++i) {
        DrawListEntry& e = DrawList[DrawListStart.lines + i];
        const FieldLine& l = f.lines[i];
        const bool both = !f.failed[l.a] && !f.failed[l.b];
        if (i < FL_PYLONS) {
            // Era 0 shows only the lines before FL_TICKS; other eras show all up to the pylons.
            if (both && (Era != 0 || i < FL_TICKS)) {
                e.type = 6;
                screen_corner(e, 0, f.projected[l.a]);
                screen_corner(e, 1, f.projected[l.b]);
            } else {
                e.type = 0x4006;
            }
        } else if (i < FL_GOALPOSTS) {
            if (!both) {
                e.type = 0x4001;
                continue;
            }
            const ScreenPos foot = f.projected[l.a], top = f.projected[l.b];
            const int32_t dy = foot.y - top.y;
            // The pylon is a quarter as wide as it is tall, centred on its foot. With the foot at
            // y 240 and the top at 200, dy is 40, so it runs from foot.x - 5 to foot.x + 5.
            const int32_t left = foot.x - (dy >> 3);
            e.type = 1;
            screen_corner(e, 0, {left, top.y});
            screen_corner(e, 2, {left + (dy >> 2), foot.y});
        } else {
            e.type = 0x4006;
        }
    }
}

void render_frame() {
    winddraw_clear(StadiumScene.background);
    if (HudFontReload) {
        hud_load_fonts();
        if (WeatherOn) weather_restart();
        HudFontReload = 0;
    }
    // Without a work buffer the list is not walked, but the overlays and the present still run.
    if (display_state.work_buffer) {
        raster_begin_frame(display_state.work_buffer, ScreenWidth, ScreenHeight, display_state.pitch);
        // The walk: entries in list order, or where a link sends it. A damaged chain cannot hold
        // the walk for more than a few passes over the list.
        uint16_t i = 0;
        for (int32_t steps = 0; steps < 4 * DRAW_LIST_ENTRIES && i < DRAW_LIST_ENTRIES; ++steps) {
            const DrawListEntry& e = DrawList[i];
            if (e.type & DL_END) break;
            if (!(e.type & DL_SKIP)) draw_entry(e);
            // Links count in fours, so 40 leads to entry 10. A skipped entry's link is still
            // followed.
            i = (e.type & DL_LINK) ? uint16_t(e.link / 4) : uint16_t(i + 1);
        }
    }
    // Weather and overlays come after the walk and before the present.
    if (!StadiumScene.domed) weather_update();
    hud_dispatch_overlays();
    winddraw_present();
}
