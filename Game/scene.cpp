// The scene of a drawn match: the field mesh, the start of the scene, the debug steps through
// stadiums and teams, and once a frame the transform of everything into screen points.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Game/scene.h"
#include "platform/fileio.h"

FieldMesh Field = {};
// The view window is 32768 by 24576, a ratio of 4 to 3. The 640 and 480 are starting values:
// scene_init() and scene_transform() replace them with the real screen size.
ViewWindow SceneWindow = {-16384, -12288, 16384, 12288, 32767, 0, 0, 640, 480};
ViewMatrix SceneMatrix = {};
CameraState Camera = {};
int32_t CameraOctant = 0;
GroundBox GroundBoxes[GROUND_BOXES] = {};
ObjectAnchors Anchors[OBJECT_COUNT] = {};

// Animations whose shadow is cast from the other side of the light.
const int32_t ShadowFlag[ANIMATIONS] = {
    0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1,
    0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace {

// Counts of vertices, not cells: 27 by 15 points bound 26 by 14 quads. Vertices are numbered
// column by column, GRID_ROWS * column + row, and the quads, yard lines and pylon feet all rely on
// that numbering.
constexpr int32_t GRID_COLUMNS = 27;
constexpr int32_t GRID_ROWS = 15;
constexpr int32_t ONE = 65536;

// One row per era. The leading 600, 500, 500, 600 match GOALPOST_X in the rules, by which kicks
// are judged, so the two tables must change together.
const GoalpostShape kGoalposts[4] = {
    {600, 0, 30, 36, 120, 0},
    {500, 0, 30, 36, 100, 0},
    {500, 30, 30, 36, 120, 30},
    {600, 30, 30, 36, 120, 30},
};

// The centre emblem: texture and orientation of rows 3-10 of columns 5-20.
struct Cell {
    uint8_t texture, orientation;
};
// Indexed by column less 5, then row less 3. Texture 7 with orientation 0 is the plain cell that
// grid_cell() returns elsewhere, so the emblem blends into its surroundings.
const Cell kEmblem[16][8] = {
    {{7, 0}, {7, 0}, {11, 3}, {13, 3}, {11, 0}, {7, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {13, 2}, {14, 1}, {12, 2}, {11, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {13, 2}, {18, 0}, {19, 0}, {13, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {13, 2}, {20, 0}, {21, 0}, {13, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {13, 2}, {14, 0}, {14, 0}, {12, 2}, {11, 0}, {7, 0}},
    {{7, 0}, {11, 3}, {12, 1}, {14, 0}, {14, 0}, {14, 0}, {13, 0}, {7, 0}},
    {{11, 3}, {12, 1}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {12, 2}, {11, 0}},
    {{13, 2}, {14, 0}, {14, 0}, {22, 0}, {23, 0}, {14, 0}, {14, 0}, {13, 0}},
    {{13, 2}, {14, 0}, {14, 0}, {24, 0}, {25, 0}, {14, 0}, {14, 0}, {13, 0}},
    {{13, 2}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {12, 3}, {11, 1}},
    {{11, 2}, {12, 0}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {13, 0}, {7, 0}},
    {{7, 0}, {13, 2}, {14, 0}, {14, 0}, {14, 0}, {14, 0}, {13, 0}, {7, 0}},
    {{7, 0}, {13, 2}, {14, 0}, {21, 2}, {20, 2}, {12, 3}, {11, 1}, {7, 0}},
    {{7, 0}, {11, 2}, {12, 0}, {19, 2}, {18, 2}, {13, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {13, 2}, {14, 0}, {14, 0}, {13, 0}, {7, 0}, {7, 0}},
    {{7, 0}, {7, 0}, {11, 2}, {13, 1}, {13, 1}, {11, 1}, {7, 0}, {7, 0}},
};

// The glyph rows' textures, for the near side and again for the far side.
const uint8_t kGlyphTextures[26] = {6, 1, 0, 6, 2, 0, 6, 3, 0, 6, 4, 0, 5, 0, 4, 0, 6, 3, 0, 6, 2, 0, 6, 1, 0, 6};

int32_t grid_coordinate(int32_t i, int32_t last, int32_t inner) {
    // The outermost points lie 30 units beyond the field and the rest are 50 apart. For columns,
    // with last 26 and inner 600, i of 0, 1, 25 and 26 gives -630, -600, 600 and 630. The two
    // arguments must fit together: last is 2 * inner / 50 + 2.
    if (i == 0) return -inner - 30;
    if (i == last) return inner + 30;
    return -inner + 50 * (i - 1);
}

Cell grid_cell(int32_t c, int32_t r) {
    const bool outer_row = r == 0 || r == 13;
    // The order of the tests matters: corners and borders are taken out first, so the texture sums
    // below see only rows 1 to 12.
    if (c == 0 || c == 25) return outer_row ? Cell{9, 0} : Cell{8, 3};
    if (outer_row) return {8, 0};
    if (c == 1) return {uint8_t(25 + r), 0};
    if (c == 2) return {uint8_t(37 + r), 0};
    // The same textures as column 2 in reverse order and turned by half: column 2 uses 38 to 49
    // for rows 1 to 12, this one 49 to 38. Columns 1 and 24 pair up likewise with 26 to 37.
    if (c == 23) return {uint8_t(50 - r), 2};
    if (c == 24) return {uint8_t(38 - r), 2};
    if (c >= 5 && c <= 20 && r >= 3 && r <= 10) return kEmblem[c - 5][r - 3];
    return {7, 0};
}

// The built-in glyph sizes the mesh is laid out with: the digits 24 x 29, the one 16 x 29, the
// arrow 8 x 13.
int32_t glyph_width(int32_t texture) { return texture == 6 ? 8 : texture == 1 ? 16 : 24; }
int32_t glyph_height(int32_t texture) { return texture == 6 ? 13 : 29; }

void set_quad(int32_t row, int32_t first, int32_t texture) {
    FieldQuad& q = Field.quads[row];
    // A glyph owns four vertices in a row, so its first index is enough to find its corners.
    for (int32_t k = 0; k < 4; ++k) q.corner[k] = uint16_t(first + k);
    q.texture = uint16_t(texture);
    q.orientation = 0;
}

// Whether the eye and target are usable by the view; the stadium search below.
int32_t load_from(int32_t first) {
    // Tries each stadium once, going round past the last one. Stadium changes only on success, and
    // first must not be negative, which wrap_stadium() sees to.
    for (int32_t i = 0; i < STADIUM_COUNT; ++i) {
        const int32_t n = (first + i) % STADIUM_COUNT;
        if (scene_load_stadium(n)) {
            Stadium = int16_t(n);
            return 1;
        }
    }
    return 0;
}

// The remainder of a negative number is negative in C++, so the count is added and the remainder
// taken again: -1 gives the last stadium.
int32_t wrap_stadium(int32_t n) { return ((n % STADIUM_COUNT) + STADIUM_COUNT) % STADIUM_COUNT; }

// Whole units to 16.16. The product has to fit 32 bits, so coordinates must stay within -32768 to
// 32767.
ViewPoint units(int32_t x, int32_t y, int32_t z) { return {x * ONE, y * ONE, z * ONE}; }

// The current frame of an object's animation as this view sees it.
struct ViewFrame {
    int32_t width, height, x_offset, y_offset, mirror;
};

ViewFrame view_frame(int32_t object, int32_t view) {
    AnimFrame frame = {};
    int32_t mirror = 0;
    // An object without a usable frame gets a plain 32 by 48 one. The size must never be zero,
    // because write_sprite_entries() divides by both width and height.
    if (!anim_view_frame(object, view, &frame, &mirror) || frame.width == 0 || frame.height == 0) {
        frame.width = 32;
        frame.height = 48;
        frame.placement = 0;
        frame.y_offset = 0;
        mirror = 0;
    }
    // The placement byte is read as signed: 246 means an offset of -10.
    return {frame.width, frame.height, int8_t(frame.placement), frame.y_offset, mirror ? 1 : 0};
}

void place_shadow(int32_t n, int32_t x, int32_t y, int32_t facing) {
    // An animation number outside the table uses the flag of entry 0 instead of reading past the
    // end.
    const int32_t flag = ShadowFlag[AnimNumber[n] >= 0 && AnimNumber[n] < ANIMATIONS ? AnimNumber[n] : 0];
    // The shadow shows the figure as the light sees it, not the camera. Adding 16 keeps the sum
    // positive: facing 7 with no flag gives 12, which is view 4.
    const int32_t view = ((flag ? 4 : 3) - facing + 16) % 8;
    const ViewFrame f = view_frame(n, view);
    const int32_t W = f.width >> 1, H = f.height >> 1, qW = W >> 1, qH = H >> 1;
    // A mirrored frame has its sideways offset on the other side, so the sign turns with it.
    const int32_t e = f.mirror ? f.x_offset : -f.x_offset;
    int32_t a[4][2];
    const bool odd = facing % 2 != 0;
    // Facings 0 and 4 stretch the shadow's width along x when the flag is clear, and facings 2 and
    // 6 when it is set. The remaining even facings use the layout with x and y exchanged, and odd
    // ones the slanted layout.
    const bool along = !odd && ((flag == 0) == (facing == 0 || facing == 4));
    if (odd) {
        const int32_t d[4][2] = {
            {e + W - qW - H, -(H + qH)}, {-(H + qW), e + W - qH - H}, {-qW, e + W - qH}, {e + W - qW, -qH}};
        std::memcpy(a, d, sizeof a);
    } else if (along) {
        const int32_t d[4][2] = {{e + W - H, -H}, {e - W - H, -H}, {e - W, 0}, {e + W, 0}};
        std::memcpy(a, d, sizeof a);
    } else {
        const int32_t d[4][2] = {{-H, e - W - H}, {-H, e + W - H}, {0, e + W}, {0, e - W}};
        std::memcpy(a, d, sizeof a);
    }
    for (int32_t k = 0; k < 4; ++k) {
        // Scene x runs opposite to field x, hence the minus. For a 32 by 48 frame with no offset
        // in the along layout, corner 0 is (-8, -24), halved to (-4, -12). An object at x 100, y
        // 20 then has that corner at (-104, 8).
        const int32_t wx = int32_t(std::trunc(0.5 * a[k][0])) - x;
        const int32_t wy = int32_t(std::trunc(0.5 * a[k][1])) + y;
        Anchors[n].shadow[k] = units(wx, wy, 0);
    }
}

// The draw list holds 16-bit corners. A bare cast would wrap 40000 to -25536 and throw the corner
// to the opposite side of the screen.
int16_t clamp16(int64_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// The sprite's screen rectangle and the shadow's corners into the draw list.
void write_sprite_entries(int32_t n, const ViewFrame& f) {
    const ObjectAnchors& a = Anchors[n];
    DrawListEntry& sprite = DrawList[DrawListStart.sprites + n];
    // Screen y grows downwards, so bottom less top is the height in pixels. The width follows from
    // the frame's proportions and is not projected itself.
    const int64_t hs = int64_t(a.bottom_screen.y) - a.top_screen.y;
    const double ws = double(f.width) * double(hs) / double(f.height);
    const int64_t shift = int64_t(std::trunc(ws / f.width * f.x_offset));
    const int64_t half = int64_t(std::trunc(ws)) >> 1;
    // A 32 by 48 frame 96 pixels high is 64 wide, so half is 32, and an x_offset of 5 shifts it by
    // 10. Around a bottom x of 300 it spans 278 to 342, or 258 to 322 when mirrored.
    const int64_t left = a.mirror ? a.bottom_screen.x - half - shift : a.bottom_screen.x - half + shift;
    const int64_t right = a.mirror ? a.bottom_screen.x + half - shift : a.bottom_screen.x + half + shift;
    sprite.corner[0][0] = clamp16(left);
    sprite.corner[0][1] = clamp16(a.top_screen.y);
    sprite.corner[2][0] = clamp16(right);
    sprite.corner[2][1] = clamp16(a.bottom_screen.y);
    // Corners go round from top left: the top right takes its x from corner 2 and its y from
    // corner 0, and the bottom left the reverse.
    sprite.corner[1][0] = sprite.corner[2][0];
    sprite.corner[1][1] = sprite.corner[0][1];
    sprite.corner[3][0] = sprite.corner[0][0];
    sprite.corner[3][1] = sprite.corner[2][1];
    // The two bits are cleared first, so a mirror set on the last frame does not stay on one that
    // has none.
    sprite.type = uint16_t((sprite.type & ~0x30) | a.mirror);
    DrawListEntry& shadow = DrawList[DrawListStart.shadows + n];
    for (int32_t k = 0; k < 4; ++k) {
        shadow.corner[k][0] = clamp16(a.shadow_screen[k].x);
        shadow.corner[k][1] = clamp16(a.shadow_screen[k].y);
    }
}

}  // namespace

const GoalpostShape& scene_goalpost_shape(int32_t era) { return kGoalposts[era >= 0 && era <= 3 ? era : 3]; }

void scene_set_field_vertex(int32_t x, int32_t y, int32_t z, int32_t index) {
    // An index out of range is ignored. The transformed copy is cleared because it belongs to the
    // old position until the next scene_transform().
    if (index < 0 || index >= FIELD_VERTICES) return;
    Field.vertices[index] = units(x, y, z);
    Field.transformed[index] = {};
}

void scene_set_stadium_vertex(int32_t x, int32_t y, int32_t z, int32_t index) {
    // The bound is the loaded model's own count, so nothing is written while that count is zero.
    if (index < 0 || index >= StadiumScene.vertex_count) return;
    StadiumScene.vertices[index] = units(x, y, z);
    StadiumScene.transformed[index] = {};
}

void scene_build_field_mesh() {
    // The grid.
    for (int32_t c = 0; c < GRID_COLUMNS; ++c) {
        for (int32_t r = 0; r < GRID_ROWS; ++r)
            scene_set_field_vertex(grid_coordinate(c, 26, 600), grid_coordinate(r, 14, 300), 0, GRID_ROWS * c + r);
    }
    // The yard numbers: the near side with x rising, then the far side with x falling.
    int32_t v = FV_GLYPHS;
    // v and row advance together in the lambda below, four vertices and one quad per glyph. The
    // order of the glyph calls therefore decides which vertices each quad uses.
    int32_t row = FQ_GLYPHS;
    const int32_t w0 = glyph_width(0), h0 = glyph_height(0), wa = glyph_width(6), ha = glyph_height(6);
    auto glyph = [&](int32_t texture, const int32_t(&p)[4][2]) {
        for (int32_t k = 0; k < 4; ++k) scene_set_field_vertex(p[k][0], p[k][1], 0, v + k);
        set_quad(row++, v, texture);
        v += 4;
    };
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < 9; ++i) {
            const int32_t x = side == 0 ? -400 + 100 * i : 400 - 100 * i;
            // The tens digit of the yard number: x of -400 gives 1, -100 gives 4, and midfield
            // gives 5.
            const int32_t d = x == 0 ? 5 : 5 - std::abs(x) / 100;
            const int32_t wd = glyph_width(d), hd = glyph_height(d);
            if (side == 0) {
                // The arrow stands on the goal line's side of the number, so it comes before the
                // digits here and after them for positive x; midfield has none. Each side thus
                // makes 26 glyphs, in the order that kGlyphTextures lists them.
                if (x < 0) {
                    const int32_t yb = -145 - hd / 2 - ha / 2, yt = ha / 2 - hd / 2 - 145;
                    glyph(6, {{x - wd - 4, yb}, {x - wd - wa - 4, yb}, {x - wd - wa - 4, yt}, {x - wd - 4, yt}});
                }
                glyph(d, {{x - wd - 3, -145}, {x - 3, -145}, {x - 3, -175}, {x - wd - 3, -175}});
                glyph(0, {{x + 3, -145}, {x + w0 + 3, -145}, {x + w0 + 3, -175}, {x + 3, -175}});
                if (x > 0) {
                    const int32_t yb = ha / 2 - h0 / 2 - 145, yt = -145 - h0 / 2 - ha / 2;
                    glyph(6, {{x + w0 + 4, yb}, {x + w0 + wa + 4, yb}, {x + w0 + wa + 4, yt}, {x + w0 + 4, yt}});
                }
            } else {
                // The far side is laid out from high x to low x with y mirrored, so the numbers
                // read upright from the opposite sideline and the glyph order stays the same as on
                // the near side.
                if (x > 0) {
                    const int32_t ya = 145 + hd / 2 + ha / 2, yb = 145 + hd / 2 - ha / 2;
                    glyph(6, {{x + wd + 4, ya}, {x + wd + wa + 4, ya}, {x + wd + wa + 4, yb}, {x + wd + 4, yb}});
                }
                glyph(d, {{x + wd + 3, 145}, {x + 3, 145}, {x + 3, 175}, {x + wd + 3, 175}});
                glyph(0, {{x - 3, 145}, {x - w0 - 3, 145}, {x - w0 - 3, 175}, {x - 3, 175}});
                if (x < 0) {
                    const int32_t ya = 145 + h0 / 2 - ha / 2, yb = 145 + h0 / 2 + ha / 2;
                    glyph(6, {{x - w0 - 4, ya}, {x - w0 - wa - 4, ya}, {x - w0 - wa - 4, yb}, {x - w0 - 4, yb}});
                }
            }
        }
    }
    // The one-yard ticks at the sidelines and the hash marks.
    const int32_t hash = HashMarkDistance;
    // Neighbouring values are the two ends of one tick, and the line list below joins vertices 2t
    // and 2t + 1, so the pairs must stay together. Twenty sections of four yards with eight values
    // make 640 vertices, or 320 ticks.
    const int32_t tick_y[8] = {-295, -279, -16 - hash, -hash, hash, hash + 16, 279, 295};
    v = FV_TICKS;
    for (int32_t x0 = -500; x0 <= 450; x0 += 50) {
        for (int32_t k = 1; k <= 4; ++k) {
            for (int32_t y : tick_y) scene_set_field_vertex(x0 + 10 * k, y, 0, v++);
        }
    }
    // Pylons, then the goalposts of the era at both ends.
    v = FV_PYLONS;
    // These are the tops, 10 units up. Their order, x first and then y, is what the pylon lines
    // below count on when they look for each foot in the grid.
    for (int32_t x : {-600, -500, 500, 600}) {
        for (int32_t y : {-300, 300}) scene_set_field_vertex(x, y, 10, v++);
    }
    // The era is read when the mesh is built, so a change of Era shows in the goalposts only after
    // another build.
    const GoalpostShape& g = scene_goalpost_shape(Era);
    for (int32_t end = 0; end < 2; ++end) {
        const int32_t x = end == 0 ? -g.post_line : g.post_line;
        // Also listed in pairs for the line list: the post, the two ends of the crossbar, then the
        // two uprights. Vertices 2 to 5 run round the crossbar's outline.
        const int32_t p[10][3] = {{x, 0, g.post_top},
                                  {x, 0, 0},
                                  {x, -g.half_width, g.crossbar},
                                  {x, -g.half_width, g.crossbar + 4},
                                  {x, g.half_width, g.crossbar + 4},
                                  {x, g.half_width, g.crossbar},
                                  {x, -g.half_width, g.upright_top},
                                  {x, -g.half_width, g.upright_bottom},
                                  {x, g.half_width, g.upright_top},
                                  {x, g.half_width, g.upright_bottom}};
        for (int32_t k = 0; k < 10; ++k) scene_set_field_vertex(p[k][0], p[k][1], p[k][2], v++);
    }
    // The grid quads with their fixed textures and turns.
    for (int32_t c = 0; c < 26; ++c) {
        for (int32_t r = 0; r < 14; ++r) {
            const int32_t base = GRID_ROWS * c;
            // Goes round the cell: this point, the next row, the next row of the next column, the
            // next column. The first cell has corners 0, 1, 16 and 15.
            const int32_t corners[4] = {base + r, base + 1 + r, base + 16 + r, base + 15 + r};
            const Cell cell = grid_cell(c, r);
            FieldQuad& q = Field.quads[14 * c + r];
            const int32_t turn = cell.orientation > 3 ? 0 : cell.orientation;
            // Starting further round the ring turns the texture without moving the quad: a turn of
            // 2 makes 0, 1, 16, 15 into 16, 15, 0, 1.
            for (int32_t k = 0; k < 4; ++k) q.corner[k] = uint16_t(corners[(k + turn) % 4]);
            q.texture = cell.texture;
            q.orientation = cell.orientation;
        }
    }
    // Glyph textures: the same list for both sides.
    for (int32_t i = 0; i < 52; ++i) Field.quads[FQ_GLYPHS + i].texture = kGlyphTextures[i % 26];
    // Lines: the five-yard lines, the ticks, the pylons, the goalposts.
    int32_t line = 0;
    for (int32_t x = -500; x <= 500; x += 50) {
        // Finds the grid column of a yard line: x of -500 is column 3, so base is 45. Rows 1 to 13
        // are y of -300 to 300, and the twelve pieces between them leave out the border.
        const int32_t base = GRID_ROWS * ((x + 600) / 50 + 1);
        for (int32_t r = 1; r <= 12; ++r) Field.lines[line++] = {uint16_t(base + r), uint16_t(base + r + 1)};
    }
    for (int32_t t = 0; t < 320; ++t)
        Field.lines[line++] = {uint16_t(FV_TICKS + 2 * t), uint16_t(FV_TICKS + 2 * t + 1)};
    for (int32_t p = 0; p < 8; ++p) {
        // The grid columns at x of -600, -500, 500 and 600, in the order the pylon tops were made;
        // rows 1 and 13 are the two sidelines.
        const int32_t column = (p / 2 == 0 ? 1 : p / 2 == 1 ? 3 : p / 2 == 2 ? 23 : 25);
        const int32_t foot = GRID_ROWS * column + (p % 2 == 0 ? 1 : 13);
        Field.lines[line++] = {uint16_t(foot), uint16_t(FV_PYLONS + p)};
    }
    for (int32_t k = 0; k < 10; ++k)
        Field.lines[line++] = {uint16_t(FV_GOALPOSTS + 2 * k), uint16_t(FV_GOALPOSTS + 2 * k + 1)};
}

int32_t scene_init() {
    Camera.target = {0, 0, 0};
    // The eye must not stand straight above the target, or scene_look_at() would leave SceneMatrix
    // without a view.
    Camera.eye = units(0, -256, 96);
    SceneWindow.screen_right = ScreenWidth;
    SceneWindow.screen_bottom = ScreenHeight;
    scene_look_at(&SceneMatrix, &Camera.eye, &Camera.target);
    scene_build_field_mesh();
    // Every stadium is tried once, from the chosen one on; none that loads ends the match start.
    if (!load_from(wrap_stadium(Stadium))) return 0;
    // Built after the stadium has loaded and before scene_transform(), which writes sprite corners
    // into the draw list.
    render_build_static_list();
    for (GroundBox& box : GroundBoxes) {
        for (ViewPoint& c : box.corner) c.z = 0;
    }
    view_build_persp_table();
    scene_transform();
    return 1;
}

void scene_next_stadium() {
    // The old model is released before the search. If no other stadium loads, the search comes
    // round to the current one last and loads it again.
    scene_free_stadium();
    // With none that loads the list is built without a stadium, so that nothing stale is drawn.
    load_from(wrap_stadium(Stadium + 1));
    render_build_static_list();
    hud_load_art();
}

void scene_next_home_team() {
    // Ids run from 0 to 76, and 76 is followed by 0. The setting is kept in step with the id.
    HomeTeamId = int8_t((HomeTeamId + 1) % 77);
    HomeTeamSetting = HomeTeamId;
    scene_load_home_palette(HomeTeamId);
    engine_apply_palette();
    hud_load_fonts();
}

void scene_next_away_team() {
    AwayTeamId = int8_t((AwayTeamId + 1) % 77);
    AwayTeamSetting = AwayTeamId;
    scene_load_away_palette(AwayTeamId);
    engine_apply_palette();
    hud_load_fonts();
}

// --- transform and projection ------------------------------------------------------------------

void scene_look_at(ViewMatrix* out, const ViewPoint* eye, const ViewPoint* target) {
    const double ex = eye->x / 65536.0, ey = eye->y / 65536.0, ez = eye->z / 65536.0;
    const double dx = target->x / 65536.0 - ex, dy = target->y / 65536.0 - ey, dz = target->z / 65536.0 - ez;
    // h is the distance over the ground and L the distance in space; the rows below are divided by
    // both.
    const double h = std::sqrt(dx * dx + dy * dy);
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(h > 0.0) || !(L > 0.0)) return;  // straight above or on the target: the last view stays
    // The view's axes: right, down and forward. From (0, -256, 96) to the origin they are (1, 0,
    // 0), about (0, -0.351, -0.936) and (0, 0.936, -0.351). A higher point thus gets a smaller y,
    // as on the screen, and the third row gives the depth.
    const double rows[3][3] = {
        {dy / h, -dx / h, 0.0}, {dx * dz / (h * L), dy * dz / (h * L), -h / L}, {dx / L, dy / L, dz / L}};
    double m[3][4];
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c) m[r][c] = rows[r][c];
        // Moves the eye to the origin of the view, so a transformed point is measured from it.
        m[r][3] = -(rows[r][0] * ex + rows[r][1] * ey + rows[r][2] * ez);
    }
    int32_t fixed[3][4];
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            const double v = std::trunc(m[r][c] * 65536.0);
            // Converting a double that does not fit an int32_t is undefined, so it is tested
            // first. The values gather in a local array, so on failure the caller keeps the whole
            // last matrix and not a mixture.
            if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return;
            fixed[r][c] = int32_t(v);
        }
    }
    std::memcpy(out->m, fixed, sizeof fixed);
}

int32_t scene_project_point(ScreenPos* out, const ViewPoint* p, const ViewWindow* w) {
    const int64_t x = p->x, y = p->y, z = p->z;
    // A depth below one whole unit is refused, which also keeps z >> 8 at 256 or more for the
    // division. A return of 1 leaves *out as it was.
    if ((z >> 16) <= 0) return 1;
    if ((x < 0 ? -x : x) > 2 * z) return 1;
    if (y < -z) return 1;
    // The scale is focal over depth, shifted in steps to keep precision. At depth 256 and focal
    // 32767, k is 2047; a point 128 to the right gives xs 16376, which lands on pixel 639 of a 640
    // wide screen.
    const int64_t k = ((((int64_t(w->focal) << 16) / (z >> 8)) << 8) >> 12);
    const int64_t xs = ((x >> 12) * k) >> 8;
    const int64_t ys = ((y >> 12) * k) >> 8;
    const int64_t dx = int64_t(w->right) - w->left, dy = int64_t(w->bottom) - w->top;
    if (dx == 0 || dy == 0) return 1;
    const int64_t sx = ((xs - w->left) * w->screen_right + (w->right - xs) * w->screen_left) / dx;
    const int64_t sy = ((ys - w->top) * w->screen_bottom + (w->bottom - ys) * w->screen_top) / dy;
    out->x = int32_t(sx < INT32_MIN ? INT32_MIN : sx > INT32_MAX ? INT32_MAX : sx);
    out->y = int32_t(sy < INT32_MIN ? INT32_MIN : sy > INT32_MAX ? INT32_MAX : sy);
    return 0;
}

void scene_transform() {
    // Read again on each call, so a changed screen size takes effect on the next transform.
    SceneWindow.screen_right = ScreenWidth;
    SceneWindow.screen_bottom = ScreenHeight;
    // The ground boxes: the players, the ball, the ball's target.
    for (int32_t n = 0; n < GROUND_BOXES; ++n) {
        int32_t x = 0, y = 0, half = 10;
        if (n < BALL_OBJECT) {
            x = fixed_whole(FieldObjects[n].PosX), y = fixed_whole(FieldObjects[n].PosY);
        } else if (n == BALL_OBJECT) {
            // The ball's box is half as wide as those of the players and of the target.
            x = fixed_whole(FieldObjects[n].PosX), y = fixed_whole(FieldObjects[n].PosY), half = 5;
        } else {
            x = fixed_whole(BallTargetX), y = fixed_whole(BallTargetY);
        }
        GroundBox& b = GroundBoxes[n];
        // x is negated here as for the sprites, so that boxes and figures share the scene's
        // reversed x.
        b.corner[0] = units(-half - x, y + half, 0);
        b.corner[1] = units(half - x, y + half, 0);
        b.corner[2] = units(half - x, y - half, 0);
        b.corner[3] = units(-half - x, y - half, 0);
    }
    scene_look_at(&SceneMatrix, &Camera.eye, &Camera.target);
    StadiumModel& s = StadiumScene;
    // While the stadium is hidden or has no vertices, its earlier projected points simply stay.
    if (StadiumShown && s.vertices) {
        for (int32_t i = 0; i < s.vertex_count; ++i)
            view_transform_point(&s.transformed[i], &SceneMatrix, &s.vertices[i]);
        view_project_points(s.projected, s.transformed, s.failed, s.vertex_count);
    }
    for (int32_t i = 0; i < FIELD_VERTICES; ++i)
        view_transform_point(&Field.transformed[i], &SceneMatrix, &Field.vertices[i]);
    view_project_points(Field.projected, Field.transformed, Field.failed, FIELD_VERTICES);
    for (GroundBox& b : GroundBoxes) {
        for (int32_t k = 0; k < 4; ++k) {
            view_transform_point(&b.transformed[k], &SceneMatrix, &b.corner[k]);
            b.failed[k] = uint8_t(scene_project_point(&b.projected[k], &b.transformed[k], &SceneWindow));
        }
    }
    // The sprites' anchors and their shadows.
    ViewFrame frames[OBJECT_COUNT];
    // This pass sets the anchors in the scene from ViewPositions; the next one transforms and
    // projects them. The frames are kept so that both passes use the same one.
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        const bool ball = n == BALL_OBJECT;
        const int32_t x = ball ? ViewPositions.ball_x : ViewPositions.player_x[n];
        const int32_t y = ball ? ViewPositions.ball_y : ViewPositions.player_y[n];
        const int32_t facing = ball ? 0 : ViewPositions.player_facing[n] & 7;
        // What the camera sees is the player's facing turned by the camera's own octant, wrapped
        // to 0 to 7.
        const ViewFrame f = view_frame(n, (facing + CameraOctant) & 7);
        frames[n] = f;
        ObjectAnchors& a = Anchors[n];
        a.mirror = uint8_t(f.mirror ? DL_MIRROR : 0);
        // The feet rise or sink with the frame's offset, and half the frame's height gives the
        // head: an offset of 10 and a height of 48 make zb 20 and zt 44.
        int32_t zb = int32_t(std::trunc(24 - 0.4 * f.y_offset));
        int32_t zt = zb + int32_t(std::trunc(0.5 * f.height));
        // The ball takes its real height instead and is 4 units tall whatever its frame; its width
        // then follows from the frame's proportions.
        if (ball) zb = ViewPositions.ball_z, zt = ViewPositions.ball_z + 4;
        a.bottom = units(-x, y, zb);
        a.top = units(-x, y, zt);
        place_shadow(n, x, y, facing);
    }
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        ObjectAnchors& a = Anchors[n];
        view_transform_point(&a.bottom_view, &SceneMatrix, &a.bottom);
        view_transform_point(&a.top_view, &SceneMatrix, &a.top);
        for (int32_t k = 0; k < 4; ++k) view_transform_point(&a.shadow_view[k], &SceneMatrix, &a.shadow[k]);
        a.bottom_failed = uint8_t(scene_project_point(&a.bottom_screen, &a.bottom_view, &SceneWindow));
        a.top_failed = uint8_t(scene_project_point(&a.top_screen, &a.top_view, &SceneWindow));
        for (int32_t k = 0; k < 4; ++k) {
            ScreenPos ignored;
            // Only the failure flag is wanted from this call. The shadow's screen corners come
            // from view_project_points() below, whose own flags are dropped.
            a.shadow_failed[k] = uint8_t(scene_project_point(&ignored, &a.shadow_view[k], &SceneWindow));
        }
        uint8_t flags[4];
        view_project_points(a.shadow_screen, a.shadow_view, flags, 4);
        ObjectViewPoints[n][0] = a.bottom_view.x;
        ObjectViewPoints[n][1] = a.bottom_view.y;
        ObjectViewPoints[n][2] = a.bottom_view.z;
        // Until the draw list has been built there are no entries to fill in.
        if (DrawListStart.end > 0) write_sprite_entries(n, frames[n]);
    }
    for (int32_t end = 0; end < 2; ++end) {
        for (int32_t k = 0; k < GOALPOST_VERTICES; ++k) {
            // The transformed field vertices hold one end's goalpost after the other, so end 1
            // starts GOALPOST_VERTICES further on. They must have been transformed above before
            // being copied here.
            const ViewPoint& t = Field.transformed[FV_GOALPOSTS + GOALPOST_VERTICES * end + k];
            GoalpostViewPoints[end][k][0] = t.x;
            GoalpostViewPoints[end][k][1] = t.y;
            GoalpostViewPoints[end][k][2] = t.z;
        }
    }
}
