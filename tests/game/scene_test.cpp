// The scene: the field mesh, the stadium file's loader and its refusals, the stadium search,
// the uniform palettes, the projection and the view matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Game/scene.h"
#include "datakit/stadium.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_file(const std::filesystem::path& path) {
    Bytes out;
    FILE* f = std::fopen(path.string().c_str(), "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
    return out;
}

const std::string kGameData = std::string(GM_DATA_DIR) + "/game/";

class Scene : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root(kGameData.c_str());
        match_state_reset();
        block_.assign(TEXTURE_BLOCK_BYTES, 0);
        TextureBlock = block_.data();
    }
    void TearDown() override {
        scene_free_stadium();
        // A stadium load also loads the HUD's fonts and pictures: they go with the test's heap.
        hud_unload_fonts();
        hud_free_art();
        TextureBlock = nullptr;
        datapath_reset();
    }
    Bytes block_;
};

// --- the field mesh ------------------------------------------------------------------------------

ViewPoint whole(int32_t x, int32_t y, int32_t z) { return {x * 65536, y * 65536, z * 65536}; }

void expect_quad(int32_t row, int32_t texture, const int32_t (&corners)[4][2]) {
    const FieldQuad& q = Field.quads[row];
    EXPECT_EQ(q.texture, texture) << row;
    for (int32_t k = 0; k < 4; ++k) {
        const ViewPoint& v = Field.vertices[q.corner[k]];
        EXPECT_EQ(v.x, corners[k][0] * 65536) << row << " corner " << k;
        EXPECT_EQ(v.y, corners[k][1] * 65536) << row << " corner " << k;
    }
}

TEST_F(Scene, YardNumbersStandAtTheTenYardLinesOnBothSides) {
    Era = 3;
    scene_build_field_mesh();
    // The near side's first line (x = -400, a one): arrow, digit, zero.
    expect_quad(364, 6, {{-420, -165}, {-428, -165}, {-428, -153}, {-420, -153}});
    expect_quad(365, 1, {{-419, -145}, {-403, -145}, {-403, -175}, {-419, -175}});
    expect_quad(366, 0, {{-397, -145}, {-373, -145}, {-373, -175}, {-397, -175}});
    // The fifty has no arrow; the near side's last line has its arrow after the zero.
    expect_quad(376, 5, {{-27, -145}, {-3, -145}, {-3, -175}, {-27, -175}});
    expect_quad(389, 6, {{428, -153}, {436, -153}, {436, -165}, {428, -165}});
    // The far side starts at x = 400, read from across the field.
    expect_quad(390, 6, {{420, 165}, {428, 165}, {428, 153}, {420, 153}});
    expect_quad(391, 1, {{419, 145}, {403, 145}, {403, 175}, {419, 175}});
    expect_quad(392, 0, {{397, 145}, {373, 145}, {373, 175}, {397, 175}});
    expect_quad(415, 6, {{-428, 153}, {-436, 153}, {-436, 165}, {-428, 165}});
}

TEST_F(Scene, GridQuadsTurnByTheirOrientationAndCarryTheirTextures) {
    Era = 3;
    scene_build_field_mesh();
    const struct {
        int32_t column, row, texture, orientation;
    } cases[] = {
        {0, 0, 9, 0},   {0, 1, 8, 3},    {25, 13, 9, 0}, {1, 0, 8, 0},   {1, 1, 26, 0},   {2, 12, 49, 0},
        {23, 1, 49, 2}, {24, 12, 26, 2}, {3, 1, 7, 0},   {5, 5, 11, 3},  {6, 6, 14, 1},   {12, 6, 22, 0},
        {13, 7, 25, 0}, {17, 6, 21, 2},  {18, 7, 18, 2}, {20, 6, 13, 1}, {14, 10, 11, 1}, {22, 12, 7, 0},
    };
    for (const auto& c : cases) {
        const FieldQuad& q = Field.quads[14 * c.column + c.row];
        EXPECT_EQ(q.texture, c.texture) << c.column << "," << c.row;
        EXPECT_EQ(q.orientation, c.orientation) << c.column << "," << c.row;
        const int32_t base = 15 * c.column;
        const int32_t unturned[4] = {base + c.row, base + 1 + c.row, base + 16 + c.row, base + 15 + c.row};
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(q.corner[k], unturned[(k + c.orientation) % 4]) << c.column << "," << c.row << " corner " << k;
    }
    // The grid's outer vertices and the line segments' order.
    EXPECT_EQ(Field.vertices[0].x, -630 * 65536);
    EXPECT_EQ(Field.vertices[14].y, 330 * 65536);
    EXPECT_EQ(Field.vertices[15 * 26 + 13].x, 630 * 65536);
    EXPECT_EQ(Field.lines[0].a, 15 * 3 + 1);  // the goal line at x = -500
    EXPECT_EQ(Field.lines[FL_TICKS].a, FV_TICKS);
    EXPECT_EQ(Field.lines[FL_PYLONS].a, 16);  // the pylon at (-600, -300) stands on grid vertex 16
    EXPECT_EQ(Field.lines[FL_PYLONS].b, FV_PYLONS);
    EXPECT_EQ(Field.vertices[FV_PYLONS].z, 10 * 65536);
}

TEST_F(Scene, GoalpostsAndHashMarksFollowTheEra) {
    const struct {
        int32_t era, hash, post_line, post_top, upright_top, upright_bottom;
    } cases[] = {
        {0, 99, 600, 0, 120, 0}, {1, 56, 500, 0, 100, 0}, {2, 56, 500, 30, 120, 30}, {3, 35, 600, 30, 120, 30}};
    for (const auto& c : cases) {
        Era = c.era;
        HashMarkDistance = c.hash;
        scene_build_field_mesh();
        for (int32_t end = 0; end < 2; ++end) {
            const ViewPoint* v = &Field.vertices[FV_GOALPOSTS + 10 * end];
            const int32_t x = (end == 0 ? -c.post_line : c.post_line) * 65536;
            for (int32_t k = 0; k < 10; ++k) EXPECT_EQ(v[k].x, x) << c.era;
            EXPECT_EQ(v[0].z, c.post_top * 65536) << c.era;  // 0: the post has no length
            EXPECT_EQ(v[1].z, 0);
            EXPECT_EQ(v[3].z, 34 * 65536);
            EXPECT_EQ(v[4].y, 36 * 65536);
            EXPECT_EQ(v[6].z, c.upright_top * 65536) << c.era;
            EXPECT_EQ(v[9].z, c.upright_bottom * 65536) << c.era;
        }
        // The ticks of the first one-yard line: sidelines and hash marks.
        EXPECT_EQ(Field.vertices[FV_TICKS].x, -490 * 65536);
        EXPECT_EQ(Field.vertices[FV_TICKS + 2].y, (-16 - c.hash) * 65536);
        EXPECT_EQ(Field.vertices[FV_TICKS + 5].y, (c.hash + 16) * 65536);
    }
}

// --- the stadium file --------------------------------------------------------------------------------

kit::StadiumTexture tex(int w, int h, uint8_t first, uint16_t transparent = 0, uint16_t shift = 0) {
    kit::StadiumTexture t;
    t.width = w;
    t.height = h;
    t.transparent = transparent;
    t.shift = shift;
    for (int i = 0; i < w * h; ++i) t.pixels.push_back(uint8_t(first + i));
    return t;
}

// Two groups, four file groups (the fourth maps to group 7 and is dropped), a texture number above
// the highest valid one, sixteen field rows in the first list and two in the second, and a
// scoreboard in the third.
kit::StadiumFile two_group_stadium() {
    kit::StadiumFile f;
    f.scoreboard = 1;
    f.background = 77;
    f.highest_texture = 2;
    f.groups = 2;
    f.group_map = {1, 0, 0, 7};
    f.texture_lists = {{0}, {2, 1}, {3}, {0}};
    f.vertices = {1.5f, -2.75f, 3.0f, 100, 0, 0, 100, 100, 0, 0, 100, 50.25f, -29999.5f, 0, 0};
    f.polygons = {
        {{0, 1, 2, 3}, 0, 0},  // texture 0, group 1
        {{1, 2, 3, 4}, 1, 0},  // texture 2, group 0
        {{2, 3, 4, 0}, 1, 1},  // texture 1 (the scoreboard), group 0
        {{3, 4, 0, 1}, 2, 0},  // texture 3: above the highest, group 0
        {{4, 0, 1, 2}, 3, 0},  // group 7: dropped
        {{0, 2, 4, 1}, 0, 0},  // texture 0, group 1
    };
    for (int i = 0; i < 16; ++i) f.list1.push_back(tex(8, 1, uint8_t(i == 5 ? 0 : 70 + i), 0, i == 3 ? 0x2211 : 0));
    f.list1[5].pixels[1] = 0;  // a 0 stays 0
    f.list2 = {tex(16, 2, 100), tex(8, 3, 0, 1)};
    f.list3 = {tex(8, 2, 200, 1), kit::StadiumTexture{}, tex(8, 1, 240)};
    return f;
}

TEST_F(Scene, AHandMadeStadiumLoadsExactly) {
    const Bytes bytes = kit::stadium_file_bytes(two_group_stadium());
    ASSERT_EQ(stadium_load_bytes(bytes.data(), uint32_t(bytes.size())), 1);
    const StadiumModel& s = StadiumScene;
    EXPECT_EQ(s.background, 77);
    EXPECT_EQ(s.scoreboard, 1);
    EXPECT_EQ(s.file_vertices, 5);
    EXPECT_EQ(s.vertex_count, 5 + RING_VERTICES);
    EXPECT_EQ(s.vertices[0].x, 98304);
    EXPECT_EQ(s.vertices[0].y, -180224);
    EXPECT_EQ(s.vertices[3].z, int32_t(50.25 * 65536));
    EXPECT_EQ(s.vertices[4].x, int32_t(-29999.5 * 65536));
    // The ring: its first strip's first pair, the last strip's last pair.
    EXPECT_EQ(s.vertices[5].x, -620 * 65536);
    EXPECT_EQ(s.vertices[5].y, -400 * 65536);
    EXPECT_EQ(s.vertices[6].x, -690 * 65536);
    EXPECT_EQ(s.vertices[5 + RING_VERTICES - 1].x, 700 * 65536);
    EXPECT_EQ(s.vertices[5 + RING_VERTICES - 1].y, 520 * 65536);
    EXPECT_EQ(s.polygons[0].texture, FTEX_GRASS);
    EXPECT_EQ(s.polygons[0].vertex[0], 5 + 1);  // b + 1, b + 3, b + 2, b
    EXPECT_EQ(s.polygons[16].texture, FTEX_RING);
    // The file's polygons by group, in file order within a group; group 7 is dropped.
    ASSERT_EQ(s.polygon_count, RING_POLYGONS + 5);
    const struct {
        int32_t first_vertex, group, texture;
    } placed[] = {{1, 0, 2}, {2, 0, 1}, {3, 0, 3}, {0, 1, 0}, {0, 1, 0}};
    for (int32_t i = 0; i < 5; ++i) {
        const StadiumPolygon& p = s.polygons[RING_POLYGONS + i];
        EXPECT_EQ(p.vertex[0], placed[i].first_vertex) << i;
        EXPECT_EQ(p.group, placed[i].group) << i;
        EXPECT_EQ(p.texture, placed[i].texture) << i;
    }
    EXPECT_EQ(s.polygons[RING_POLYGONS + 4].vertex[1], 2);
    // Textures: back to back from the start of texture memory.
    ASSERT_EQ(FieldTextureCount, 18);
    ASSERT_EQ(StadiumTextureCount, 3);
    EXPECT_EQ(FieldTextureOffset[0], TEXTURE_MEMORY_OFFSET);
    EXPECT_EQ(FieldTextureOffset[16], TEXTURE_MEMORY_OFFSET + 16 * 8);
    EXPECT_EQ(StadiumTextureOffset[0], TEXTURE_MEMORY_OFFSET + 16 * 8 + 32 + 24);
    auto field = [&](int32_t row, int32_t i) { return TextureBlock[FieldTextureOffset[row] + uint32_t(i)]; };
    EXPECT_EQ(field(0, 0), uint8_t(70 - 64));    // rows 0-14 lowered
    EXPECT_EQ(field(14, 7), uint8_t(91 - 64));   //
    EXPECT_EQ(field(5, 1), 0);                   // 0 stays
    EXPECT_EQ(field(3, 0), uint8_t(0x11 - 64));  // the shift word's row starts at byte 10
    EXPECT_EQ(field(3, 1), uint8_t(0x22 - 64));
    EXPECT_EQ(field(3, 2), uint8_t(73 - 64));
    EXPECT_EQ(field(15, 0), 85);                  // row 15 as stored
    EXPECT_EQ(field(16, 31), uint8_t(131 - 64));  // the second list lowered
    EXPECT_EQ(FieldTextures[17].transparent, 1);
    EXPECT_EQ(TextureBlock[StadiumTextureOffset[0] + 15], 215);  // the third list as stored
    EXPECT_EQ(TextureBlock[StadiumTextureOffset[2]], 240);
    // The scoreboard row: the scoreboard picture's own size, opaque.
    int32_t w = 0, h = 0;
    ASSERT_EQ(hud_scoreboard_size(&w, &h), 1);
    EXPECT_EQ(StadiumTextures[1].width, w);
    EXPECT_EQ(StadiumTextures[1].height, h);
    EXPECT_EQ(StadiumTextures[1].transparent, 0);
    EXPECT_EQ(StadiumTextureOffset[2], StadiumTextureOffset[1] + uint32_t(w * h));
    // The draw list: a texture above the highest draws with texture 0; the ring from the field
    // table; transparent stadium textures in mode 104.
    scene_build_field_mesh();
    render_build_static_list();
    const DrawListEntry& above = DrawList[RING_POLYGONS + 2];
    EXPECT_EQ(above.texture, StadiumTextureOffset[0] / 8);
    EXPECT_EQ(above.size, 0x0102);
    EXPECT_EQ(above.mode, MODE_TRANSPARENT);
    EXPECT_EQ(DrawList[0].texture, FieldTextureOffset[FTEX_GRASS] / 8);
    EXPECT_EQ(DrawList[0].mode, MODE_OPAQUE);
    EXPECT_EQ(DrawList[RING_POLYGONS + 1].size, (w / 8) << 8 | h);
    EXPECT_EQ(DrawListStart.field, RING_POLYGONS + 5);
    EXPECT_EQ(DrawListStart.end, RING_POLYGONS + 5 + 1109 - 1);
    EXPECT_EQ(DrawList[DrawListStart.end].type, DL_END);
}

TEST_F(Scene, DamagedStadiumFilesAreRefusedAndChangeNothing) {
    const kit::StadiumFile good = two_group_stadium();
    const Bytes good_bytes = kit::stadium_file_bytes(good);
    ASSERT_EQ(stadium_load_bytes(good_bytes.data(), uint32_t(good_bytes.size())), 1);
    const StadiumPolygon* before = StadiumScene.polygons;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::function<void(kit::StadiumFile&)> edit;
    } edits[] = {
        {"a corner past the vertices", [](kit::StadiumFile& f) { f.polygons[1].vertex[2] = 5; }},
        {"a file group past the group map", [](kit::StadiumFile& f) { f.polygons[0].group = 4; }},
        {"a selector past its list", [](kit::StadiumFile& f) { f.polygons[1].selector = 2; }},
        {"a texture past the stadium table", [](kit::StadiumFile& f) { f.highest_texture = 3; }},
        {"a vertex not a number", [nan](kit::StadiumFile& f) { f.vertices[4] = nan; }},
        {"a vertex beyond the limit", [](kit::StadiumFile& f) { f.vertices[7] = 30000.5f; }},
        {"a width not a multiple of 8", [](kit::StadiumFile& f) { f.list1[2] = tex(12, 2, 1); }},
        {"a width above 504", [](kit::StadiumFile& f) { f.list3[2] = tex(512, 1, 1); }},
        {"a height of 0", [](kit::StadiumFile& f) { f.list2[0] = tex(8, 0, 1); }},
        {"a height above 255", [](kit::StadiumFile& f) { f.list3[0] = tex(8, 256, 1); }},
        {"more than 50 field textures", [](kit::StadiumFile& f) { f.list2.insert(f.list2.end(), 33, tex(8, 1, 1)); }},
        {"more than 100 stadium textures",
         [](kit::StadiumFile& f) { f.list3.insert(f.list3.end(), 98, tex(8, 1, 1)); }},
        {"a background beyond the palette", [](kit::StadiumFile& f) { f.background = 256; }},
        {"more polygons than the draw list holds",
         [](kit::StadiumFile& f) { f.polygons.resize(MAX_FILE_POLYGONS + 1, f.polygons[0]); }},
        {"textures beyond texture memory",
         [](kit::StadiumFile& f) { f.list3.insert(f.list3.end(), 45, tex(504, 255, 1)); }},
    };
    for (const auto& e : edits) {
        kit::StadiumFile f = good;
        e.edit(f);
        const Bytes bytes = kit::stadium_file_bytes(f);
        EXPECT_EQ(stadium_load_bytes(bytes.data(), uint32_t(bytes.size())), 0) << e.what;
        EXPECT_EQ(StadiumScene.polygons, before) << e.what;
    }
    // Raw edits: every cut short, a list length that runs past its words, a model length past
    // the file, a vertex count past the model.
    for (size_t cut = 0; cut < good_bytes.size(); cut += 1 + cut / 16) {
        EXPECT_EQ(stadium_load_bytes(good_bytes.data(), uint32_t(cut)), 0) << "cut at " << cut;
    }
    const uint32_t lists = 786 + 2 + 2 * 4 + 2;  // after the group map (count 4, padded)
    const struct {
        uint32_t at;
        uint16_t value;
    } raw[] = {{lists + 2, 9}, {lists + 2 + 2 * 8 + 4, 0xFFFF}, {lists + 2 + 2 * 8 + 2 + 4, 0xFFFF}};
    for (const auto& r : raw) {
        Bytes bytes = good_bytes;
        bytes[r.at] = uint8_t(r.value);
        bytes[r.at + 1] = uint8_t(r.value >> 8);
        EXPECT_EQ(stadium_load_bytes(bytes.data(), uint32_t(bytes.size())), 0) << "edit at " << r.at;
    }
    EXPECT_EQ(StadiumScene.polygons, before);
    EXPECT_EQ(stadium_load_bytes(nullptr, 0), 0);
}

// --- the stadium search and the palettes -------------------------------------------------------------

TEST_F(Scene, TheSearchWrapsFromTheLastStadiumAndFailsWhenNoneLoads) {
    gmtest::TempDir dir;
    const std::filesystem::path teams = dir.path() / "teams";
    std::filesystem::create_directories(teams);
    std::filesystem::copy_file(std::filesystem::path(kGameData) / "teams" / "02.std", teams / "02.std");
    Bytes damaged = read_file(std::filesystem::path(kGameData) / "teams" / "75.std");
    damaged.resize(damaged.size() / 2);
    FILE* f = std::fopen((teams / "75.std").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(damaged.data(), 1, damaged.size(), f);
    std::fclose(f);
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    ScreenWidth = 640;
    ScreenHeight = 480;
    Stadium = 74;  // 74 missing, 75 damaged, 76 missing, 0 and 1 missing, 2 loads
    EXPECT_EQ(scene_init(), 1);
    EXPECT_EQ(Stadium, 2);
    EXPECT_GT(StadiumScene.polygon_count, RING_POLYGONS);
    std::filesystem::remove(teams / "02.std");
    scene_free_stadium();
    Stadium = 2;
    EXPECT_EQ(scene_init(), 0);
    EXPECT_EQ(StadiumScene.polygons, nullptr);
}

TEST_F(Scene, UniformPalettesOfClashingTeamsAndTheFieldPalette) {
    auto palette_file = [](const char* kind, int32_t team) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%02d.pal", kind, int(team));
        return read_file(std::filesystem::path(kGameData) / "palettes" / name);
    };
    auto entries_are = [](int32_t first, const Bytes& rgb) {
        for (int32_t i = 0; i < 32; ++i) {
            const PaletteEntry& p = display_state.palette[first + i];
            if (p.red != rgb[size_t(3 * i)] || p.green != rgb[size_t(3 * i + 1)] || p.blue != rgb[size_t(3 * i + 2)])
                return false;
        }
        return true;
    };
    const struct {
        int32_t home, away;
        const char* kind;
    } cases[] = {{5, 47, "v"}, {21, 5, "h"}, {47, 62, "s"}, {49, 21, "s"}, {62, 30, "h"}, {30, 51, "v"}};
    for (const auto& c : cases) {
        HomeTeamId = int8_t(c.home);
        scene_load_home_palette(c.home);
        scene_load_away_palette(c.away);
        EXPECT_TRUE(entries_are(0, palette_file("h", c.home))) << c.home;
        EXPECT_TRUE(entries_are(64, palette_file(c.kind, c.away))) << c.home << " " << c.away;
    }
    // A missing palette leaves its entries.
    const PaletteEntry kept = display_state.palette[70];
    HomeTeamId = 5;
    scene_load_away_palette(90);
    EXPECT_EQ(std::memcmp(&display_state.palette[70], &kept, sizeof kept), 0);

    // A stadium's load: its palette, the field's clear day in 192-239, white at 255, the uniforms.
    HomeTeamId = 12;
    AwayTeamId = 13;
    ASSERT_EQ(scene_load_stadium(12), 1);
    const Bytes field = read_file(std::filesystem::path(kGameData) / "palettes" / "field.pal");
    const Bytes stadium = read_file(std::filesystem::path(kGameData) / "teams" / "12.std");
    for (int32_t i = 0; i < 48; ++i) EXPECT_EQ(display_state.palette[192 + i].green, field[size_t(3 * i + 1)]) << i;
    EXPECT_EQ(display_state.palette[40].red, stadium[18 + 3 * 40]);
    EXPECT_EQ(display_state.palette[255].blue, 255);
    EXPECT_TRUE(entries_are(0, palette_file("h", 12)));
    EXPECT_TRUE(entries_are(64, palette_file("v", 13)));
}

// --- the kit's stadiums -------------------------------------------------------------------------------

TEST_F(Scene, EveryKitStadiumLoadsWithinTheDrawListAndTextureMemory) {
    int32_t heaviest = 0;
    int32_t domed = 0;
    for (int32_t n = 0; n < STADIUM_COUNT; ++n) {
        HomeTeamId = int8_t(n);
        AwayTeamId = int8_t((n + 1) % STADIUM_COUNT);
        ASSERT_EQ(scene_load_stadium(n), 1) << n;
        const StadiumModel& s = StadiumScene;
        EXPECT_LE(s.polygon_count, MAX_STADIUM_POLYGONS) << n;
        heaviest = std::max(heaviest, s.polygon_count - RING_POLYGONS);
        domed += s.domed ? 1 : 0;
        EXPECT_EQ(FieldTextureCount, FIELD_TEXTURES) << n;
        EXPECT_LT(s.scoreboard, StadiumTextureCount) << n;
        EXPECT_LE(TextureMemoryEnd + SPRITE_MEMORY_RESERVE, TEXTURE_BLOCK_BYTES) << n;
        // The glyph textures have the sizes the mesh is laid out with.
        EXPECT_EQ(FieldTextures[0].width, 24);
        EXPECT_EQ(FieldTextures[1].width, 16);
        EXPECT_EQ(FieldTextures[0].height, 29);
        EXPECT_EQ(FieldTextures[6].width, 8);
        EXPECT_EQ(FieldTextures[6].height, 13);
        // Every file vertex lies beyond the eye's limits, or high above them under a dome.
        for (int32_t v = 0; v < s.file_vertices; ++v) {
            const int32_t x = std::abs(s.vertices[v].x >> 16), y = std::abs(s.vertices[v].y >> 16);
            EXPECT_TRUE(x >= 690 || y >= 375 || (s.domed && s.vertices[v].z >= 250 * 65536)) << n << " vertex " << v;
        }
        // Stadium colours stay out of the uniforms' and the art's entries.
        for (int32_t t = 0; t < StadiumTextureCount; ++t) {
            if (t == s.scoreboard) continue;
            const uint32_t size = uint32_t(StadiumTextures[t].width) * StadiumTextures[t].height;
            for (uint32_t i = 0; i < size; ++i) {
                const uint8_t c = TextureBlock[StadiumTextureOffset[t] + i];
                ASSERT_TRUE((c >= 32 && c < 64) || (c >= 176 && c <= 255)) << n << " texture " << t << ": " << int(c);
            }
        }
    }
    EXPECT_GT(heaviest, 1600);
    EXPECT_LE(heaviest, MAX_FILE_POLYGONS);
    EXPECT_GT(domed, 0);
}

// --- the transform: ground boxes, anchors, shadows; the field's draw list in 1932 ------------------

TEST_F(Scene, TransformPlacesBoxesAnchorsAndShadows) {
    ScreenWidth = 640;
    ScreenHeight = 480;
    Era = 3;
    DrawListSetting = 2;
    Stadium = 60;
    ASSERT_EQ(scene_init(), 1);
    FieldObjects[3].PosX = 100 << 16;
    FieldObjects[3].PosY = -50 << 16;
    ViewPositions.player_x[3] = 100;
    ViewPositions.player_y[3] = -50;
    ViewPositions.player_facing[3] = 0;
    ViewPositions.ball_x = 20;
    ViewPositions.ball_y = 10;
    ViewPositions.ball_z = 12;
    AnimNumber[3] = 0;
    scene_transform();
    const ViewPoint box = GroundBoxes[3].corner[0];
    EXPECT_EQ(box.x, -110 * 65536);  // scene X is the negated field x
    EXPECT_EQ(box.y, -40 * 65536);
    EXPECT_EQ(GroundBoxes[3].corner[2].x, -90 * 65536);
    EXPECT_EQ(Anchors[22].bottom.z, 12 * 65536);  // the ball: from its height, 4 units tall
    EXPECT_EQ(Anchors[22].top.z, 16 * 65536);
    EXPECT_EQ(Anchors[22].bottom.x, -20 * 65536);
    // Without an animation frame the sprite is 32 x 48 with no offsets: along the light, facing 0,
    // the shadow's far corner is (W - H, -H) half-units from the foot.
    EXPECT_EQ(Anchors[3].bottom.z, 24 * 65536);
    EXPECT_EQ(Anchors[3].top.z, 48 * 65536);
    EXPECT_EQ(Anchors[3].shadow[0].x, (-4 - 100) * 65536);
    EXPECT_EQ(Anchors[3].shadow[0].y, (-12 - 50) * 65536);
    EXPECT_EQ(Anchors[3].shadow[3].x, (8 - 100) * 65536);
    EXPECT_EQ(ObjectViewPoints[3][2], Anchors[3].bottom_view.z);
    EXPECT_EQ(GoalpostViewPoints[1][0][2], Field.transformed[FV_GOALPOSTS + 10].z);
    EXPECT_EQ(ShadowFlag[1], 1);
    EXPECT_EQ(ShadowFlag[3], 0);
    EXPECT_EQ(ShadowFlag[48], 1);
    EXPECT_EQ(ShadowFlag[47], 0);

    // 1932: no yard numbers (transparent glyphs) and no one-yard ticks; pylons as pictures.
    Era = 0;
    render_list_field();
    EXPECT_EQ(DrawList[DrawListStart.field + FQ_GLYPHS + 12].type, 0x4002);
    EXPECT_EQ(DrawList[DrawListStart.lines + FL_TICKS].type, 0x4006);
    EXPECT_EQ(DrawList[DrawListStart.lines + FL_GOALPOSTS].type, 0x4006);
    EXPECT_EQ(DrawList[DrawListStart.lines + 130].type, 6);
    Era = 3;
    render_list_field();
    EXPECT_EQ(DrawList[DrawListStart.field + FQ_GLYPHS + 12].type, 2);
    const DrawListEntry& pylon = DrawList[DrawListStart.lines + FL_PYLONS];
    if (pylon.type == 1) {
        EXPECT_LT(pylon.corner[0][1], pylon.corner[2][1]);
    }
    StadiumShown = 0;
    render_list_stadium();
    EXPECT_EQ(DrawList[0].type, 2 | DL_SKIP);
    StadiumShown = 1;

    // The debug steps: the next stadium, and the next team's colours (76 wraps to 0).
    scene_next_stadium();
    EXPECT_EQ(Stadium, 61);
    EXPECT_EQ(DrawListStart.field, StadiumScene.polygon_count);
    HomeTeamId = 76;
    scene_next_home_team();
    EXPECT_EQ(HomeTeamId, 0);
    EXPECT_EQ(HomeTeamSetting, 0);
}

// --- projection and the view matrix -------------------------------------------------------------------

TEST(SceneProjection, DepthOfOneIsDrawableAboveTheViewIsNotAndFarBelowIs) {
    const ViewWindow w = {-16384, -12288, 16384, 12288, 32767, 0, 0, 640, 480};
    const int32_t one = 65536;
    const struct {
        int32_t x, y, z, result;
    } cases[] = {
        {0, 0, one, 0},            // exactly 1.0 deep
        {0, 0, one - 1, 1},        // nearer
        {0, 0, 0, 1},              //
        {2 * one, 0, one, 0},      // |x| = 2z
        {2 * one + 1, 0, one, 1},  // |x| > 2z
        {0, -one, one, 0},         // y = -z
        {0, -one - 1, one, 1},     // y < -z
        {0, 30000 * one, one, 0},  // far below: no test against the lower edge
        {-2 * one, 20000 * one, 2 * one, 0},
    };
    for (const auto& c : cases) {
        ScreenPos s = {-7, -7};
        const ViewPoint p = {c.x, c.y, c.z};
        EXPECT_EQ(scene_project_point(&s, &p, &w), c.result) << c.x << " " << c.y << " " << c.z;
        if (c.result == 0) {
            // focal x / z, as 64-bit arithmetic gives it, onto the screen.
            const int64_t k = ((((int64_t(32767) << 16) / (c.z >> 8)) << 8) >> 12);
            const int64_t xs = ((int64_t(c.x) >> 12) * k) >> 8, ys = ((int64_t(c.y) >> 12) * k) >> 8;
            EXPECT_EQ(s.x, (xs + 16384) * 640 / 32768);
            EXPECT_EQ(s.y, (ys + 12288) * 480 / 24576);
        } else {
            EXPECT_EQ(s.x, -7);
        }
    }
    ScreenPos centre;
    const ViewPoint ahead = {0, 0, 100 * one};
    ASSERT_EQ(scene_project_point(&centre, &ahead, &w), 0);
    EXPECT_EQ(centre.x, 320);
    EXPECT_EQ(centre.y, 240);
}

TEST(SceneProjection, LookAtBuildsTheViewAndKeepsItWhenTheEyeIsAboveTheTarget) {
    ViewMatrix m = {};
    const ViewPoint eye = whole(0, -256, 96), target = whole(0, 0, 0);
    scene_look_at(&m, &eye, &target);
    EXPECT_EQ(m.m[0][0], 65536);  // right: +X
    EXPECT_EQ(m.m[0][1], 0);
    const double L = std::sqrt(256.0 * 256 + 96 * 96);
    EXPECT_EQ(m.m[2][1], int32_t(256 / L * 65536));   // forward
    EXPECT_EQ(m.m[1][2], int32_t(-256 / L * 65536));  // down
    ViewPoint out;
    view_transform_point(&out, &m, &target);
    EXPECT_NEAR(out.z / 65536.0, L, 0.01);  // the target lies straight ahead
    EXPECT_NEAR(out.x / 65536.0, 0, 0.01);
    const ViewMatrix kept = m;
    const ViewPoint above = whole(0, 0, 300), far_eye = whole(30000, 30000, 30000), far_target = whole(-30000, 0, 0);
    scene_look_at(&m, &above, &target);  // h = 0
    EXPECT_EQ(std::memcmp(&m, &kept, sizeof m), 0);
    scene_look_at(&m, &target, &target);  // L = 0
    EXPECT_EQ(std::memcmp(&m, &kept, sizeof m), 0);
    scene_look_at(&m, &far_eye, &far_target);  // a translation beyond 32 bits
    EXPECT_EQ(std::memcmp(&m, &kept, sizeof m), 0);
}

}  // namespace
