// The stadium file "teams\%02d.std": its check, the stadium model and its textures, the stadium
// and uniform palettes, and the field palette's clear-day level.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "Game/scene.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"

// Turns a stadium file into the model, textures and palette used for drawing. scene_load_stadium
// reads the file and hands it to stadium_load_bytes, which has stadium_check walk the whole layout
// before the old stadium is freed. The later copying relies on that check and tests no bounds
// again. The model's header fields must be set before render_unpack_textures, which looks up the
// scoreboard row there. Palettes come last, with the team colours laid over the stadium's own.
uint8_t* TextureBlock = nullptr;
uint8_t* FieldPaletteBlock = nullptr;
TextureEntry FieldTextures[FIELD_TEXTURES] = {};
TextureEntry StadiumTextures[STADIUM_TEXTURES] = {};
uint32_t FieldTextureOffset[FIELD_TEXTURES] = {};
uint32_t StadiumTextureOffset[STADIUM_TEXTURES] = {};
int32_t FieldTextureCount = 0;
int32_t StadiumTextureCount = 0;
uint32_t TextureMemoryEnd = TEXTURE_MEMORY_OFFSET;
StadiumModel StadiumScene = {};

namespace {

constexpr uint32_t PALETTE_OFFSET = 18;
// The palette's 256 colours of 3 bytes end here: 18 + 768 = 786.
constexpr uint32_t GROUP_MAP_OFFSET = 786;
constexpr uint32_t RECORD_HEADER = 12;
constexpr uint32_t SKIPPED_PER_RECORD = 8;

// Reads low byte first, one byte at a time, so the file's values may stand at odd addresses.
uint16_t u16_at(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32_at(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float float_at(const uint8_t* p) {
    const uint32_t bits = u32_at(p);
    float f;
    // Copies the bit pattern; converting the integer's value would give a different number.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A bounded walk over the file: every read first checks that the bytes are there.
struct Cursor {
    const uint8_t* bytes;
    uint32_t size;
    uint32_t pos;
    // The sum is made in 64 bits, so a huge length from the file cannot wrap round and pass. A
    // failed read or skip leaves pos unchanged.
    bool has(uint64_t n) const { return uint64_t(pos) + n <= size; }
    bool skip(uint64_t n) {
        if (!has(n)) return false;
        pos += uint32_t(n);
        return true;
    }
    bool u16(uint32_t* out) {
        if (!has(2)) return false;
        *out = u16_at(bytes + pos);
        pos += 2;
        return true;
    }
    bool u32(uint32_t* out) {
        if (!has(4)) return false;
        *out = u32_at(bytes + pos);
        pos += 4;
        return true;
    }
};

// A u16 table with its count, padded to an even number of words.
bool padded_table(Cursor& c, uint32_t* count, uint32_t* first) {
    if (!c.u16(count)) return false;
    *first = c.pos;
    // The count word belongs to the padded length. Three values make 2 + 6 = 8 bytes and need no
    // padding; four make 2 + 8 = 10 and get two more. The next table therefore starts a multiple
    // of 4 bytes after this one.
    return c.skip(2ull * *count + (*count % 2 == 0 ? 2 : 0));
}

// One list of texture records; each record's size is checked. `scoreboard_row` (or -1) is a
// row of this list that holds a skipped block instead.
bool texture_list(Cursor& c, int32_t scoreboard_row, int32_t scoreboard_width, int32_t scoreboard_height, bool trailing,
                  uint32_t* count, uint64_t* bytes) {
    // The count is followed by two unused bytes, which is why the unpacking steps 4 bytes over
    // each list's head. *bytes is added to and not cleared, so one total runs through all three
    // lists.
    if (!c.u16(count) || !c.skip(2)) return false;
    for (uint32_t i = 0; i < *count; ++i) {
        if (int32_t(i) == scoreboard_row) {
            // This row is a 32-bit length and that many bytes, all skipped. The total grows by the
            // scoreboard's own size instead, because that is the room the unpacking gives it.
            uint32_t skipped = 0;
            if (!c.u32(&skipped) || !c.skip(skipped)) return false;
            *bytes += uint64_t(scoreboard_width) * uint64_t(scoreboard_height);
            continue;
        }
        // The header must be wholly present before width and height are read from its bytes 4 to
        // 7.
        if (!c.has(RECORD_HEADER)) return false;
        const uint32_t w = u16_at(c.bytes + c.pos + 4);
        const uint32_t h = u16_at(c.bytes + c.pos + 6);
        if (w < 8 || w > 504 || w % 8 != 0 || h < 1 || h > 255) return false;
        if (!c.skip(RECORD_HEADER + uint64_t(w) * h)) return false;
        *bytes += uint64_t(w) * h;
    }
    // Lists with `trailing` set end in 8 more bytes for each record, stepped over here and again
    // in the unpacking.
    return !trailing || c.skip(uint64_t(*count) * SKIPPED_PER_RECORD);
}

// The texture lists: where each list starts among the words, and its length.
struct TextureLists {
    const uint8_t* words = nullptr;
    std::vector<uint32_t> start, length;
};

// Each list is a length word followed by that many texture numbers. The words 2, 5, 9, 1, 4 give
// starts 1 and 4 with lengths 2 and 1. A list that would run past the table fails the walk; an
// empty list is valid and takes one word.
bool walk_lists(const uint8_t* words, uint32_t count, TextureLists* lists) {
    lists->words = words;
    uint32_t i = 0;
    while (i < count) {
        const uint32_t n = u16_at(words + 2 * i);
        if (uint64_t(i) + 1 + n > count) return false;
        lists->start.push_back(i + 1);
        lists->length.push_back(n);
        i += 1 + n;
    }
    return true;
}

// A file polygon's group-map entry and texture number; false when its selectors point outside
// the tables.
bool polygon_remap(const uint8_t* poly, const uint8_t* group_map, uint32_t group_count, const TextureLists& lists,
                   uint32_t* group, uint32_t* texture) {
    // A polygon is 12 bytes: four vertex numbers, the selector g and the selector k. g picks both
    // the group-map entry and the texture list, and k the place in that list. With the words of
    // the example above, g = 1 and k = 0 read word 4, texture 4.
    const uint32_t g = u16_at(poly + 8);
    const uint32_t k = u16_at(poly + 10);
    if (g >= group_count || g >= lists.start.size() || k >= lists.length[g]) return false;
    *group = u16_at(group_map + 2 * g);
    *texture = u16_at(lists.words + 2 * (lists.start[g] + k));
    return true;
}

// With `lower` set, pixel values move down by 64, so 70 becomes 6, while 0 stays 0.
void copy_pixels(uint8_t* to, const uint8_t* from, uint32_t count, bool lower) {
    if (!lower) {
        std::memcpy(to, from, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) to[i] = from[i] ? uint8_t(from[i] - 64) : 0;
}

void free_array(void* p) {
    if (p) GM_FREE(p);
}

// Applies the same limits as texture_list does to a record. The sizes are written to the outputs
// even when the result is 0.
int32_t scoreboard_size(int32_t* width, int32_t* height) {
    if (!hud_scoreboard_size(width, height)) return 0;
    return *width >= 8 && *width <= 504 && *width % 8 == 0 && *height >= 1 && *height <= 255;
}

// The file must fill all 768 bytes, but only its first 32 colours are used. They go to the entries
// from `first` on.
void read_uniform(const char* name, int32_t first) {
    uint8_t rgb[768];
    if (!fileio_read_into(name, rgb, sizeof rgb)) return;  // a missing palette leaves its entries
    for (int32_t i = 0; i < 32; ++i) display_state.palette[first + i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
}

bool in_clash_set(int32_t team) { return team == 21 || team == 47 || team == 49 || team == 51 || team == 62; }

}  // namespace

// Checks everything the loader later reads and changes no global state, so a damaged file costs
// nothing. The layout is written only on success and may be null. The scoreboard's size comes from
// the caller because the file holds only a skipped block in that row.
int32_t stadium_check(const uint8_t* bytes, uint32_t size, uint32_t texture_capacity, int32_t scoreboard_width,
                      int32_t scoreboard_height, StadiumLayout* layout) {
    StadiumLayout l = {};
    if (!bytes || size < GROUP_MAP_OFFSET) return 0;
    const uint32_t scoreboard = u16_at(bytes + 2);
    const uint32_t background = u16_at(bytes + 4);
    const uint32_t highest = u16_at(bytes + 6);
    if (background > 255) return 0;
    l.groups = u16_at(bytes + 10);
    Cursor c{bytes, size, GROUP_MAP_OFFSET};
    uint32_t group_count = 0, group_first = 0, word_count = 0, word_first = 0;
    l.group_map = c.pos;
    if (!padded_table(c, &group_count, &group_first)) return 0;
    l.lists = c.pos;
    if (!padded_table(c, &word_count, &word_first)) return 0;
    TextureLists lists;
    if (!walk_lists(bytes + word_first, word_count, &lists)) return 0;
    uint32_t model_length = 0;
    if (!c.u32(&model_length) || !c.has(model_length)) return 0;
    l.model = c.pos;
    // This cursor ends where the model ends, so a wrong vertex or polygon count cannot reach into
    // the textures.
    Cursor m{bytes, c.pos + model_length, c.pos};
    uint32_t vertices = 0, polygons = 0;
    if (!m.u16(&vertices) || !m.skip(2)) return 0;
    // Polygons keep their corners as 16-bit numbers, and the ring's vertices are numbered after
    // the file's, so the sum has to fit.
    if (vertices + RING_VERTICES > 65535) return 0;
    for (uint32_t i = 0; i < vertices; ++i) {
        if (!m.has(12)) return 0;
        for (int32_t a = 0; a < 3; ++a) {
            const float f = float_at(bytes + m.pos + 4 * a);
            // The loader multiplies by 65536 and converts to a 32-bit integer. That conversion is
            // undefined for NaN and for results out of range, so such values are refused here.
            if (!std::isfinite(f) || std::fabs(f) > float(STADIUM_COORDINATE_LIMIT)) return 0;
        }
        m.pos += 12;
    }
    l.polygons = m.pos;
    if (!m.u16(&polygons) || polygons > uint32_t(MAX_FILE_POLYGONS) || !m.has(12ull * polygons)) return 0;
    // The textures start at the model's stated end, even if the polygons stop earlier.
    l.textures = c.pos + model_length;
    Cursor t{bytes, size, l.textures};
    uint32_t k1 = 0, k2 = 0, k3 = 0;
    uint64_t texture_bytes = 0;
    if (!texture_list(t, -1, 0, 0, true, &k1, &texture_bytes)) return 0;
    if (!texture_list(t, -1, 0, 0, true, &k2, &texture_bytes)) return 0;
    // Lists 1 and 2 share the field table, one behind the other, so their sum is limited.
    if (k1 + k2 > uint32_t(FIELD_TEXTURES)) return 0;
    // List 3 needs to know first how many rows it has, for the scoreboard row.
    if (!t.has(2)) return 0;
    // Reads the count without moving the cursor; texture_list reads it again. A scoreboard number
    // at or above this count means that the file has no scoreboard row, and its size is then not
    // checked.
    k3 = u16_at(bytes + t.pos);
    if (k3 > uint32_t(STADIUM_TEXTURES)) return 0;
    const bool has_scoreboard = scoreboard < k3;
    if (has_scoreboard && (scoreboard_width < 8 || scoreboard_height < 1)) return 0;
    if (!texture_list(t, has_scoreboard ? int32_t(scoreboard) : -1, scoreboard_width, scoreboard_height, false, &k3,
                      &texture_bytes))
        return 0;
    if (texture_bytes > texture_capacity) return 0;
    // Every polygon: its corners among the file's vertices, its selectors inside the tables, and
    // its texture (above the highest valid number: texture 0) a row of the stadium table.
    for (uint32_t p = 0; p < polygons; ++p) {
        const uint8_t* poly = bytes + l.polygons + 2 + 12 * p;
        for (int32_t k = 0; k < 4; ++k) {
            // Only the file's own vertices count here, so a file polygon cannot use a corner of
            // the ground ring.
            if (u16_at(poly + 2 * k) >= vertices) return 0;
        }
        uint32_t group = 0, texture = 0;
        if (!polygon_remap(poly, bytes + group_first, group_count, lists, &group, &texture)) return 0;
        // The replacement serves this check only; the model keeps the number from the file
        // together with highest_texture. Any polygon needs at least one row in list 3.
        if (texture > highest) texture = 0;
        if (texture >= k3) return 0;
    }
    l.texture_bytes = uint32_t(texture_bytes);
    l.vertices = int32_t(vertices);
    l.file_polygons = int32_t(polygons);
    l.k1 = int32_t(k1);
    l.k2 = int32_t(k2);
    l.k3 = int32_t(k3);
    if (layout) *layout = l;
    return 1;
}

// Copies the three lists one after another into TextureBlock and notes the offset of each image.
// The section must have passed stadium_check with the same scoreboard size, since nothing here
// tests for the end of the file or the block.
void render_unpack_textures(const uint8_t* section, const StadiumLayout& layout) {
    uint32_t at = TEXTURE_MEMORY_OFFSET;
    const uint8_t* p = section;
    std::memset(FieldTextures, 0, sizeof FieldTextures);
    std::memset(FieldTextureOffset, 0, sizeof FieldTextureOffset);
    std::memset(StadiumTextures, 0, sizeof StadiumTextures);
    std::memset(StadiumTextureOffset, 0, sizeof StadiumTextureOffset);
    auto record = [&](TextureEntry* entry, uint32_t* offset, bool lower, bool shifted) {
        entry->width = u16_at(p + 4);
        entry->height = u16_at(p + 6);
        entry->transparent = u16_at(p + 8);
        const uint32_t n = uint32_t(entry->width) * entry->height;
        // A shifted record starts its pixels at byte 10, so the shift word itself supplies the
        // first two. p still moves by the header and the full pixel count: 64 x 32 gives 12 + 2048
        // = 2060.
        copy_pixels(TextureBlock + at, p + (shifted ? 10 : 12), n, lower);
        *offset = at;
        at += n;
        p += RECORD_HEADER + n;
    };
    // List 1: rows 0-14 are lowered into the field palette, the shift word picks their first
    // pixel; the rows above are copied as they stand.
    const int32_t k1 = layout.k1, k2 = layout.k2, k3 = layout.k3;
    p += 4;
    for (int32_t i = 0; i < k1; ++i) {
        const bool low = i < 15;
        record(&FieldTextures[i], &FieldTextureOffset[i], low, low && u16_at(p + 10) != 0);
    }
    p += 8 * k1;
    p += 4;
    // List 2 continues the field table at row k1; all its rows are lowered and none is shifted.
    for (int32_t i = 0; i < k2; ++i) record(&FieldTextures[k1 + i], &FieldTextureOffset[k1 + i], true, false);
    p += 8 * k2;
    p += 4;
    for (int32_t i = 0; i < k3; ++i) {
        if (i == StadiumScene.scoreboard) {
            int32_t w = 0, h = 0;
            scoreboard_size(&w, &h);
            StadiumTextures[i] = {uint16_t(w), uint16_t(h), 0};
            StadiumTextureOffset[i] = at;
            // A plain board until the scoreboard routine draws into it.
            std::memset(TextureBlock + at, 205, size_t(w) * size_t(h));
            at += uint32_t(w * h);
            // Steps over the length word and the block it measures, which does not depend on w and
            // h.
            p += 4 + u32_at(p);
            continue;
        }
        record(&StadiumTextures[i], &StadiumTextureOffset[i], false, false);
    }
    FieldTextureCount = k1 + k2;
    StadiumTextureCount = k3;
    // The per-frame sprites are decoded from here on, so this must be the end of the last texture.
    TextureMemoryEnd = at;
}

// Builds the whole model from the bytes, which the caller keeps and frees. Any return of 0 up to
// the check leaves the stadium already loaded in place.
int32_t stadium_load_bytes(const uint8_t* bytes, uint32_t size) {
    if (!TextureBlock) return 0;
    int32_t sw = 0, sh = 0;
    scoreboard_size(&sw, &sh);
    StadiumLayout l;
    // Keeps SPRITE_MEMORY_RESERVE bytes at the block's end out of reach of the textures, for the
    // images decoded each frame.
    const uint32_t capacity = TEXTURE_BLOCK_BYTES - TEXTURE_MEMORY_OFFSET - SPRITE_MEMORY_RESERVE;
    if (!stadium_check(bytes, size, capacity, sw, sh, &l)) return 0;
    scene_free_stadium();
    StadiumModel& s = StadiumScene;
    const uint32_t count = uint32_t(l.vertices) + RING_VERTICES;
    const uint32_t rows = uint32_t(l.file_polygons) + RING_POLYGONS;
    s.vertices = static_cast<ViewPoint*>(GM_ALLOC(count * sizeof(ViewPoint)));
    s.transformed = static_cast<ViewPoint*>(GM_ALLOC(count * sizeof(ViewPoint)));
    s.projected = static_cast<ScreenPos*>(GM_ALLOC(count * sizeof(ScreenPos)));
    s.failed = static_cast<uint8_t*>(GM_ALLOC(count));
    s.on_screen = static_cast<uint8_t*>(GM_ALLOC(count));
    s.polygons = static_cast<StadiumPolygon*>(GM_ALLOC(rows * sizeof(StadiumPolygon)));
    // One missing array gives up the whole model; scene_free_stadium copes with the ones that are
    // still null.
    if (!s.vertices || !s.transformed || !s.projected || !s.failed || !s.on_screen || !s.polygons) {
        scene_free_stadium();
        return 0;
    }
    s.domed = u16_at(bytes);
    // Has to be set before render_unpack_textures is called at the end, and after
    // scene_free_stadium, which clears it.
    s.scoreboard = u16_at(bytes + 2);
    s.background = u16_at(bytes + 4);
    s.highest_texture = u16_at(bytes + 6);
    s.file_vertices = l.vertices;
    s.vertex_count = int32_t(count);
    std::memset(s.transformed, 0, count * sizeof(ViewPoint));
    std::memset(s.projected, 0, count * sizeof(ScreenPos));
    // Every vertex counts as failed until it has been projected, so the zeroed positions are not
    // taken for real ones.
    std::memset(s.failed, 1, count);
    std::memset(s.on_screen, 0, count);

    const uint8_t* v = bytes + l.model + 4;
    for (int32_t i = 0; i < l.vertices; ++i, v += 12) {
        // Whole units become 16.16 fixed point: 12.5 is stored as 819200.
        s.vertices[i] = {int32_t(float_at(v) * 65536.0f), int32_t(float_at(v + 4) * 65536.0f),
                         int32_t(float_at(v + 8) * 65536.0f)};
    }
    // The ground ring: eight strips of (inner, outer) vertex pairs.
    struct Strip {
        bool along_y;  // the strip runs along y (at a fixed x)
        int32_t inner, outer, from, step, pairs;
    };
    // A strip's last pair lies at from + step * (pairs - 1): -400 + 50 * 16 = 400, and -700 + 100
    // * 14 = 700. The table makes 140 pairs, so 280 vertices and 132 quads. RING_VERTICES and
    // RING_POLYGONS size the arrays and must cover these when a strip changes.
    static const Strip strips[8] = {
        {true, -620, -690, -400, 50, 17}, {true, -675, -820, -400, 100, 9},  {true, 620, 690, -400, 50, 17},
        {true, 675, 820, -400, 100, 9},   {false, -320, -390, -700, 50, 29}, {false, -375, -520, -700, 100, 15},
        {false, 320, 390, -700, 50, 29},  {false, 375, 520, -700, 100, 15},
    };
    int32_t n = l.vertices;
    int32_t strip_first[8];
    for (int32_t k = 0; k < 8; ++k) {
        const Strip& st = strips[k];
        strip_first[k] = n;
        for (int32_t p = 0; p < st.pairs; ++p) {
            const int32_t along = st.from + st.step * p;
            // Inner comes before outer, so pair p of a strip is at 2p and 2p + 1 from its first
            // vertex. The quads below count on this.
            for (int32_t across : {st.inner, st.outer}) {
                const int32_t x = st.along_y ? across : along;
                const int32_t y = st.along_y ? along : across;
                s.vertices[n++] = {x * 65536, y * 65536, 0};
            }
        }
    }
    int32_t row = 0;
    for (int32_t k = 0; k < 8; ++k) {
        const int32_t quads = strips[k].pairs - 1;
        // The step tells the two kinds of strip apart: 50 takes the grass texture, 100 the ring
        // texture.
        const uint16_t texture = strips[k].step == 50 ? FTEX_GRASS : FTEX_RING;
        for (int32_t q = 0; q < quads; ++q) {
            // b and b + 1 are this pair's inner and outer vertex, b + 2 and b + 3 those of the
            // next pair. The three corner orders differ because the strips lie on different sides
            // of the field. With them every quad runs the same way round, clockwise with x to the
            // right and y up.
            const int32_t b = strip_first[k] + 2 * q;
            int32_t c[4];
            if (k < 2) {
                c[0] = b + 1, c[1] = b + 3, c[2] = b + 2, c[3] = b;
            } else if (k < 6) {
                c[0] = b, c[1] = b + 2, c[2] = b + 3, c[3] = b + 1;
            } else {
                c[0] = b + 2, c[1] = b, c[2] = b + 1, c[3] = b + 3;
            }
            s.polygons[row++] = {{uint16_t(c[0]), uint16_t(c[1]), uint16_t(c[2]), uint16_t(c[3])}, 0, texture};
        }
    }
    // The file's polygons by group, in file order within a group; groups of G and above are
    // dropped. A stable counting pass gives the same order as placing group 0, then 1 ...
    uint32_t group_count = 0, group_first = 0, word_count = 0, word_first = 0;
    Cursor c{bytes, size, l.group_map};
    // The results are not tested again, because stadium_check has already walked these tables in
    // the same bytes.
    padded_table(c, &group_count, &group_first);
    padded_table(c, &word_count, &word_first);
    TextureLists lists;
    walk_lists(bytes + word_first, word_count, &lists);
    std::vector<uint32_t> group(size_t(l.file_polygons)), texture(size_t(l.file_polygons));
    std::vector<uint32_t> per_group;
    for (int32_t p = 0; p < l.file_polygons; ++p) {
        const uint8_t* poly = bytes + l.polygons + 2 + 12 * p;
        polygon_remap(poly, bytes + group_first, group_count, lists, &group[size_t(p)], &texture[size_t(p)]);
        // A group-map value at or above l.groups takes its polygon out of the model. Its row in
        // the array stays unused, since the array was sized for all polygons.
        if (group[size_t(p)] < uint32_t(l.groups)) {
            if (per_group.size() <= group[size_t(p)]) per_group.resize(group[size_t(p)] + 1, 0);
            ++per_group[group[size_t(p)]];
        }
    }
    std::vector<uint32_t> next(per_group.size(), 0);
    uint32_t placed = 0;
    for (size_t g = 0; g < per_group.size(); ++g) {
        // Gives each group its first row behind the ring. With 132 ring quads and counts 2, 0, 3
        // the groups start at rows 132, 134 and 134.
        next[g] = uint32_t(row) + placed;
        placed += per_group[g];
    }
    for (int32_t p = 0; p < l.file_polygons; ++p) {
        const uint32_t g = group[size_t(p)];
        if (g >= uint32_t(l.groups)) continue;
        const uint8_t* poly = bytes + l.polygons + 2 + 12 * p;
        // The post-increment places polygons of one group side by side in file order.
        StadiumPolygon& out = s.polygons[next[g]++];
        for (int32_t k = 0; k < 4; ++k) out.vertex[k] = u16_at(poly + 2 * k);
        out.group = uint16_t(g);
        out.texture = uint16_t(texture[size_t(p)]);
    }
    s.polygon_count = row + int32_t(placed);
    // Runs after the model's header has been filled, because the scoreboard row is found through
    // it.
    render_unpack_textures(bytes + l.textures, l);
    return 1;
}

// Loads the stadium and then every palette that goes with it. `bytes` belongs to this function and
// is freed on both ways out, after the palette has been copied from it.
int32_t scene_load_stadium(int32_t number) {
    if (number < 0 || number >= STADIUM_COUNT) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "teams\\%02d.std", int(number));
    uint32_t size = 0;
    uint8_t* bytes = static_cast<uint8_t*>(fileio_read_file(name, &size));
    if (!bytes) return 0;
    if (!stadium_load_bytes(bytes, size)) {
        winmain_debug_printf("Stadium file %s is damaged\n", name);
        GM_FREE(bytes);
        return 0;
    }
    // The whole palette is written first; the home and away colours then replace entries 0-31 and
    // 64-95, so the order cannot be turned round.
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* rgb = bytes + PALETTE_OFFSET + 3 * i;
        display_state.palette[i] = {rgb[0], rgb[1], rgb[2], 0};
    }
    display_state.palette[255] = {255, 255, 255, 0};
    fieldpal_load();
    fieldpal_init();
    fieldpal_set_level(0);
    scene_load_home_palette(HomeTeamId);
    scene_load_away_palette(AwayTeamId);
    // The unpacking left a plain board in this texture, so its memory must exist before anything
    // is drawn into it.
    hud_draw_scoreboard();
    hud_load_fonts();
    engine_apply_palette();
    winddraw_restore_art_palette();
    GM_FREE(bytes);
    return 1;
}

// Resetting the structure leaves null pointers and zero counts, so calling this twice, or after a
// partly failed load, frees nothing a second time.
void scene_free_stadium() {
    StadiumModel& s = StadiumScene;
    free_array(s.vertices);
    free_array(s.transformed);
    free_array(s.projected);
    free_array(s.failed);
    free_array(s.on_screen);
    free_array(s.polygons);
    s = StadiumModel{};
}

// Home colours start at entry 0. If the file cannot be read, the stadium's colours stay there.
void scene_load_home_palette(int32_t team) {
    char name[32];
    std::snprintf(name, sizeof name, "palettes\\h_%02d.pal", int(team));
    read_uniform(name, 0);
}

// HomeTeamId must be set first, because it decides the file. The usual one is v_; a home team in
// the clash set changes it to s_ when the away team is in the set too, otherwise to h_. Home 21
// with away 47 reads s_47, and home 21 with away 5 reads h_05.
void scene_load_away_palette(int32_t team) {
    const char* form = "palettes\\v_%02d.pal";
    if (in_clash_set(HomeTeamId)) form = in_clash_set(team) ? "palettes\\s_%02d.pal" : "palettes\\h_%02d.pal";
    char name[32];
    std::snprintf(name, sizeof name, form, int(team));
    read_uniform(name, 64);
}
