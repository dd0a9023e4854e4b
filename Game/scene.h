// The 3D scene of a drawn match: the field mesh, the stadium model read from "teams\%02d.std"
// with its palette and textures, the texture tables, the view matrix and projection window, the
// ground boxes and sprite anchors, and the draw list that the render pass paints.
//
// Scene coordinates: X is the negated field x of a FieldObject, Y the field y, Z points up; all
// 16.16 units of a tenth of a yard. The field mesh, the stadium and the camera work in them.
#pragma once
#include <cstdint>

#include "Game/engine.h"
#include "Game/project.h"

// --- texture memory in the match's 3 MB work block --------------------------------------------
// The 22 name labels (256 x 20 each), then eight 32 x 32 ground markers, then the textures of
// the field and the stadium back to back, then the sprite images of one frame.
constexpr uint32_t TEXTURE_BLOCK_BYTES = 3145728;
constexpr uint32_t LABEL_IMAGES_OFFSET = 32000;
constexpr uint32_t LABEL_IMAGE_BYTES = 5120;
constexpr uint32_t MARKER_IMAGES_OFFSET = LABEL_IMAGES_OFFSET + 22 * LABEL_IMAGE_BYTES;
constexpr uint32_t MARKER_IMAGE_BYTES = 1024;
constexpr uint32_t MARKER_IMAGES = 8;
constexpr uint32_t TEXTURE_MEMORY_OFFSET = MARKER_IMAGES_OFFSET + MARKER_IMAGES * MARKER_IMAGE_BYTES;
// What a stadium's textures leave free at the end of the block for one frame's 46 sprite and
// shadow images.
constexpr uint32_t SPRITE_MEMORY_RESERVE = 393216;
static_assert(TEXTURE_MEMORY_OFFSET % 8 == 0 && MARKER_IMAGES_OFFSET % 8 == 0);

// The block (null before a drawn match starts); the match start sets it, tests may set their own.
extern uint8_t* TextureBlock;
// The field palette file's buffer (10,240 bytes) of the match.
extern uint8_t* FieldPaletteBlock;
constexpr uint32_t FIELD_PALETTE_BLOCK_BYTES = 10240;

// --- textures ---------------------------------------------------------------------------------
struct TextureEntry {
    uint16_t width;        // pixels, a multiple of 8 (8 to 504)
    uint16_t height;       // 1 to 255
    uint16_t transparent;  // non-zero: colour 0 is transparent
};
constexpr int32_t FIELD_TEXTURES = 50;
constexpr int32_t STADIUM_TEXTURES = 100;
// Fixed roles of field texture rows.
constexpr int32_t FTEX_ZERO = 0;  // 1-5 the digits one to five
constexpr int32_t FTEX_ARROW = 6;
constexpr int32_t FTEX_GRASS = 7;
constexpr int32_t FTEX_STRIP = 8;
constexpr int32_t FTEX_CORNER = 9;
constexpr int32_t FTEX_RING = 10;
constexpr int32_t FTEX_PYLON = 15;
constexpr int32_t FTEX_GOALPOST = 16;
constexpr int32_t FTEX_END_ZONE = 26;  // 26-49
extern TextureEntry FieldTextures[FIELD_TEXTURES];
extern TextureEntry StadiumTextures[STADIUM_TEXTURES];
// Byte offsets of each row's pixels in TextureBlock (0 for a row that holds no texture).
extern uint32_t FieldTextureOffset[FIELD_TEXTURES];
extern uint32_t StadiumTextureOffset[STADIUM_TEXTURES];
extern int32_t FieldTextureCount;    // rows filled by the stadium file
extern int32_t StadiumTextureCount;  // rows of the stadium table
extern uint32_t TextureMemoryEnd;    // offset of the first byte after the last texture

// --- the field mesh -----------------------------------------------------------------------------
constexpr int32_t FIELD_VERTICES = 1281;
constexpr int32_t FIELD_QUADS = 416;
constexpr int32_t FIELD_LINES = 590;
constexpr int32_t FV_GLYPHS = 405;
constexpr int32_t FV_TICKS = 613;
constexpr int32_t FV_PYLONS = 1253;
constexpr int32_t FV_GOALPOSTS = 1261;  // ten at -post line, then ten at +post line
constexpr int32_t FQ_GLYPHS = 364;
constexpr int32_t FL_TICKS = 252;
constexpr int32_t FL_PYLONS = 572;
constexpr int32_t FL_GOALPOSTS = 580;

struct FieldQuad {
    uint16_t corner[4];
    uint16_t texture;
    uint8_t orientation;  // 0-3: the corners start at corner n
};
struct FieldLine {
    uint16_t a, b;
};
struct FieldMesh {
    ViewPoint vertices[FIELD_VERTICES];
    ViewPoint transformed[FIELD_VERTICES];
    ScreenPos projected[FIELD_VERTICES];
    uint8_t failed[FIELD_VERTICES];     // the projection failed
    uint8_t on_screen[FIELD_VERTICES];  // the screen point lies on the screen
    FieldQuad quads[FIELD_QUADS];
    FieldLine lines[FIELD_LINES];
};
extern FieldMesh Field;

// The goalposts of an era, in whole units.
struct GoalpostShape {
    int32_t post_line, post_top, crossbar, half_width, upright_top, upright_bottom;
};
const GoalpostShape& scene_goalpost_shape(int32_t era);

// --- the stadium model ----------------------------------------------------------------------------
constexpr int32_t RING_VERTICES = 280;
constexpr int32_t RING_POLYGONS = 132;
constexpr int32_t MAX_STADIUM_POLYGONS = 1891;  // what the draw list leaves for a stadium
constexpr int32_t MAX_FILE_POLYGONS = MAX_STADIUM_POLYGONS - RING_POLYGONS;
constexpr int32_t STADIUM_COORDINATE_LIMIT = 30000;  // |x|, |y|, |z| of a file vertex, whole units
constexpr int32_t STADIUM_COUNT = 77;

struct StadiumPolygon {
    uint16_t vertex[4];
    uint16_t group;
    uint16_t texture;
};
struct StadiumModel {
    uint16_t domed;            // non-zero: no weather is drawn
    uint16_t scoreboard;       // stadium texture row of the scoreboard
    uint16_t background;       // the palette index a frame is cleared to
    uint16_t highest_texture;  // a polygon texture above it draws with texture 0
    ViewPoint* vertices;       // file vertices, then the ring's
    ViewPoint* transformed;    // same count
    ScreenPos* projected;      // same count
    uint8_t* failed;           // the projection failed
    uint8_t* on_screen;        // the screen point lies on the screen
    StadiumPolygon* polygons;  // the ring's 132, then the file's by group
    int32_t file_vertices;     // V
    int32_t vertex_count;      // V + 280
    int32_t polygon_count;     // placed rows
};
extern StadiumModel StadiumScene;

// What a check of a stadium file finds: where its parts lie. `stadium_check` fills it.
struct StadiumLayout {
    uint32_t group_map;      // offset of the group map's count
    uint32_t lists;          // offset of the texture lists' count
    uint32_t model;          // offset of the model block (after its length)
    uint32_t polygons;       // offset of the polygon count
    uint32_t textures;       // offset of the texture section
    uint32_t texture_bytes;  // pixels the three lists place in texture memory
    int32_t groups;          // G
    int32_t vertices;        // V
    int32_t file_polygons;   // P
    int32_t k1, k2, k3;
};
// 1 when the bytes are a stadium file that loads safely: every count, offset, index and texture
// size inside its limits, every vertex finite and within the coordinate limit, the textures
// within the texture memory of `texture_capacity` bytes. `scoreboard_width` and
// `scoreboard_height` are the scoreboard texture's size.
int32_t stadium_check(const uint8_t* bytes, uint32_t size, uint32_t texture_capacity, int32_t scoreboard_width,
                      int32_t scoreboard_height, StadiumLayout* layout);
// Loads checked bytes into StadiumScene and texture memory (TextureBlock must be set): 1, or 0
// with nothing changed when the check fails. The palettes are not touched.
int32_t stadium_load_bytes(const uint8_t* bytes, uint32_t size);
// The three texture lists of a checked file into the texture tables and texture memory.
void render_unpack_textures(const uint8_t* section, const StadiumLayout& layout);

// --- view ------------------------------------------------------------------------------------------
struct ViewWindow {
    int32_t left, top, right, bottom;  // the view plane: -16384, -12288, 16384, 12288
    int32_t focal;                     // 32767
    int32_t screen_left, screen_top, screen_right, screen_bottom;
};
extern ViewWindow SceneWindow;
extern ViewMatrix SceneMatrix;

// The eye and the target of the camera, 16.16 scene coordinates.
struct CameraState {
    ViewPoint eye;
    ViewPoint target;
};
extern CameraState Camera;
extern int32_t CameraOctant;  // 0-7; the view entries of the sprites turn with it

constexpr int32_t GROUND_BOXES = 24;
struct GroundBox {
    ViewPoint corner[4];
    ViewPoint transformed[4];
    ScreenPos projected[4];
    uint8_t failed[4];
};
extern GroundBox GroundBoxes[GROUND_BOXES];

// Per object: the sprite's bottom and top anchors and the four shadow corners.
struct ObjectAnchors {
    ViewPoint bottom, top;
    ViewPoint bottom_view, top_view;
    ScreenPos bottom_screen, top_screen;
    uint8_t bottom_failed, top_failed;
    ViewPoint shadow[4];
    ViewPoint shadow_view[4];
    ScreenPos shadow_screen[4];
    uint8_t shadow_failed[4];
    uint8_t mirror;  // 0 or 16
};
extern ObjectAnchors Anchors[OBJECT_COUNT];
constexpr int32_t ANIMATIONS = 96;
extern const int32_t ShadowFlag[ANIMATIONS];

// --- the draw list -----------------------------------------------------------------------------------
constexpr int32_t DRAW_LIST_ENTRIES = 3000;
constexpr uint16_t DL_END = 0x8000;
constexpr uint16_t DL_SKIP = 0x4000;
constexpr uint16_t DL_LINK = 0x1000;
constexpr uint16_t DL_MIRROR = 16;
constexpr uint16_t MODE_TRANSPARENT = 104;
constexpr uint16_t MODE_OPAQUE = 168;
constexpr uint16_t MODE_SPRITE = 144;
constexpr uint16_t MODE_SHADOW = 80;
constexpr uint8_t LINE_COLOUR = 215;

struct DrawListEntry {
    uint16_t type;     // bits 0-3 draw type, 4-5 mirror, 12 link, 14 skip; 0x8000 the end
    uint16_t link;     // 4 x the next entry's index
    uint16_t mode;     // bits 6-7: 0x40 colour 0 transparent
    uint16_t colour;   // line colour, or a sprite's palette bank (0, 64)
    uint32_t texture;  // byte offset of the pixels in TextureBlock / 8
    uint16_t size;     // (width / 8) x 256 + height
    int16_t corner[4][2];
    uint32_t clip;  // bit 3 corner 0 ... bit 0 corner 3: on the screen
};
extern DrawListEntry DrawList[DRAW_LIST_ENTRIES];
struct DrawListStarts {
    int32_t field, lines, shadows, marks, closing, sprites, goalposts, labels, end;
};
extern DrawListStarts DrawListStart;
constexpr uint32_t MIRROR_BUFFER_BYTES = 40000;

// Whether a render pass image (texture word, size word) lies inside TextureBlock.
int32_t render_texture_in_block(uint32_t texture, uint16_t size);
