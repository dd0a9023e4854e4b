// The name labels, the ground markers and the scoreboard texture, drawn into a texture block of
// the match's size with the data set's fonts and pictures; a sheet of the images is written as a
// PNG picture beside the test program for a person to look at. And a drawn match whose stadium's
// scoreboard shows the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/raster.h"
#include "Game/scene.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

// Size of one label image in pixels. The tests reach a pixel as row * LW + column, so LW is also
// the row step: byte 517 is row 2, column 5.
constexpr int32_t LW = 256, LH = 20;
// The camera's eye and target on the ground for the stadium frame, in whole units; the test
// multiplies them by 65536 to get 16.16 fixed point.
constexpr int32_t EYE_X = 500, EYE_Z = 260, TARGET_X = 1100, TARGET_Z = 290;

// Holds a picture for the length of a scope: loaded in the constructor, freed in the destructor.
// Copying is deleted because two copies would free the same pixels. The result of the load is not
// kept, so tests that depend on a picture assert on its width or its pixel pointer first.
struct Loaded {
    Picture picture{};
    explicit Loaded(const char* name) { pcx_load(name, &picture); }
    ~Loaded() { pcx_free(&picture); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    int32_t w() const { return pcx_width(&picture); }
    int32_t h() const { return pcx_height(&picture); }
    // Row by row from the top left corner, without a bounds check; the caller keeps x and y inside
    // the picture.
    uint8_t at(int32_t x, int32_t y) const { return picture.pixels[size_t(y) * size_t(w()) + size_t(x)]; }
};

// The slash at the end matters, because relative names are appended to this text as they are.
std::string data_root() { return std::string(GM_DATA_DIR) + "/game/"; }

class HudLabelTest : public ::testing::Test {
protected:
    // The block is filled with 0xAB so that a byte nobody wrote can be told from a drawn one.
    // TextureBlock points into the vector, so the vector must keep its storage during a test. The
    // teams, stadium and screen size are set after match_state_reset, so the reset cannot undo
    // them.
    void SetUp() override {
        datapath_reset();
        datapath_push_root(data_root().c_str());
        match_state_reset();
        block.assign(TEXTURE_BLOCK_BYTES, 0xAB);
        TextureBlock = block.data();
        SimMode = 0;
        ScreenWidth = 640;
        ScreenHeight = 480;
        HomeTeamId = 47;
        AwayTeamId = 60;
        Stadium = 47;
    }
    // These are globals that would carry over into the next test. TextureBlock is cleared here
    // because the vector it points into dies with the fixture, and the screen size is put back
    // because some tests switch to 320 x 240.
    void TearDown() override {
        hud_free_art();
        gamefont_free_all();
        TextureBlock = nullptr;
        StadiumTextureCount = 0;
        StadiumScene.scoreboard = 0;
        StadiumTextureOffset[0] = 0;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
    }
    const uint8_t* label(int32_t k) const { return block.data() + LABEL_IMAGES_OFFSET + k * LABEL_IMAGE_BYTES; }
    const uint8_t* marker(int32_t k) const { return block.data() + MARKER_IMAGES_OFFSET + k * MARKER_IMAGE_BYTES; }
    // Looks at LABEL_IMAGE_BYTES bytes from the given address, so it fits label images and not the
    // markers.
    int32_t count(const uint8_t* image, uint8_t colour) const {
        return int32_t(std::count(image, image + LABEL_IMAGE_BYTES, colour));
    }

    std::vector<uint8_t> block;
};

// A PNG of an 8-bit image in the data set's art palette.
void write_sheet(const std::vector<uint8_t>& pixels, int32_t width, int32_t height, const std::string& stem) {
    Loaded art("art\\scrbrd.pcx");
    hl::Frame frame;
    frame.width = width;
    frame.height = height;
    frame.pixels = pixels;
    for (int i = 0; i < 256; ++i) {
        // The palette has three bytes per entry, red, green and blue, so entry 2 lies in bytes 6
        // to 8. Each is packed into an opaque word with alpha in the top byte.
        const uint8_t* p = art.picture.palette + 3 * i;
        frame.lut[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // These three entries are set after the loop, which would otherwise replace them with the
    // picture's own colours.
    frame.lut[180] = 0xFFE04020u;  // the fatigue bar
    frame.lut[255] = 0xFFFFFFFFu;
    frame.lut[0] = 0xFF205030u;  // clear pixels shown as grass
    EXPECT_TRUE(hl::write_png(frame, std::string(GM_BIN_DIR) + "/" + stem + ".png"));
}

TEST_F(HudLabelTest, LabelsStartUninitializedAndTakeTheirOwnTexts) {
    hud_load_fonts();
    hud_init_labels();
    // Every label shows the same text, in colour 255 on clear pixels, centred in its box.
    const std::vector<uint8_t> first(label(0), label(0) + LABEL_IMAGE_BYTES);
    const int32_t lit = count(label(0), 255);
    ASSERT_GT(lit, 100);
    // Colours 0 and 255 together make up the whole image, so there is no third colour and no 0xAB
    // filler left: the clear pixels were really written.
    EXPECT_EQ(count(label(0), 0) + lit, int32_t(LABEL_IMAGE_BYTES));
    // Both bounds start outside the image on the wrong side, so the first lit pixel replaces them
    // both.
    int32_t left = LW, right = -1;
    for (int32_t i = 0; i < int32_t(LABEL_IMAGE_BYTES); ++i) {
        if (first[size_t(i)] != 255) continue;
        left = std::min(left, i % LW);
        right = std::max(right, i % LW);
    }
    EXPECT_NEAR((left + right) / 2, LW / 2, 3);
    for (int32_t k = 1; k < PLAYER_OBJECTS; ++k)
        EXPECT_EQ(std::memcmp(label(k), first.data(), LABEL_IMAGE_BYTES), 0) << k;
    // Nothing before the labels or after them (the markers' place) is written.
    EXPECT_EQ(block[LABEL_IMAGES_OFFSET - 1], 0xAB);
    EXPECT_EQ(block[MARKER_IMAGES_OFFSET], 0xAB);

    // A new text clears the old one; a percent sign is drawn as it stands; labels out of range
    // write nothing.
    hud_label_text(3, "Lee");
    EXPECT_GT(count(label(3), 255), 0);
    // If the longer first text were still there under the new one, the count could not fall below
    // half of the first.
    EXPECT_LT(count(label(3), 255), lit / 2);
    EXPECT_EQ(std::memcmp(label(2), first.data(), LABEL_IMAGE_BYTES), 0);
    EXPECT_EQ(std::memcmp(label(4), first.data(), LABEL_IMAGE_BYTES), 0);
    hud_label_text(5, "100");
    // The same digits are counted without the percent sign first, so a sign that was swallowed as
    // part of a format would leave the count unchanged and fail.
    const int32_t plain = count(label(5), 255);
    hud_label_text(5, "100%");
    EXPECT_GT(count(label(5), 255), plain);
    // A copy of the whole block is compared, not just one label, because a wrong index would write
    // into whatever lies before the first label or after the last.
    const std::vector<uint8_t> before = block;
    hud_label_text(-1, "x");
    hud_label_text(PLAYER_OBJECTS, "x");
    hud_label_fatigue(PLAYER_OBJECTS, 10);
    EXPECT_TRUE(block == before);
}

TEST_F(HudLabelTest, FatigueMeterBarsAtBothScreenSizes) {
    struct Case {
        int32_t width, fatigue, rows;
    } cases[] = {{640, 100, 4}, {640, 0, 4}, {640, 60, 4}, {320, 100, 2}, {320, 0, 2}, {320, 37, 2}};
    for (const Case& c : cases) {
        ScreenWidth = c.width;
        ScreenHeight = c.width * 3 / 4;
        // The bar shrinks as fatigue grows, half a pixel per point and rounded down: fatigue 0
        // gives 50, 60 gives 20, 100 gives no bar, and 37 gives 63 / 2 = 31.
        const int32_t length = (100 - c.fatigue) / 2;
        hud_label_fatigue(7, length);
        Loaded meter(c.width == 320 ? "art\\fatmetel.pcx" : "art\\fatmeteh.pcx");
        ASSERT_EQ(meter.w(), LW);
        const uint8_t* image = label(7);
        for (int32_t y = 0; y < LH; ++y) {
            for (int32_t x = 0; x < LW; ++x) {
                // The bar starts at column 101, row 8. It is four rows high at width 640 and two
                // at 320; all other pixels must come from the meter picture of that size.
                const bool bar = y >= 8 && y < 8 + c.rows && x >= 101 && x < 101 + length;
                const uint8_t want = bar ? 180 : meter.at(x, y);
                ASSERT_EQ(image[y * LW + x], want) << c.width << " " << c.fatigue << " at " << x << "," << y;
            }
        }
        // The exact count also shows that the picture itself has no pixels in the bar's colour.
        // Fatigue 37 at width 320 gives 2 * 31 = 62.
        EXPECT_EQ(count(image, 180), c.rows * length) << c.width << " " << c.fatigue;
    }
    EXPECT_EQ(block[LABEL_IMAGES_OFFSET + 8 * LABEL_IMAGE_BYTES], 0xAB);  // the next label is untouched
}

TEST_F(HudLabelTest, FatigueMeterPictureStaysLoadedForItsScreenSize) {
    gmtest::TempDir dir;
    // Copies are used so that one of them can be deleted during the test without touching the data
    // set.
    for (const char* stem : {"fatmeteh", "fatmetel"}) {
        const std::string rel = std::string("art/") + stem + ".pcx";
        std::filesystem::create_directories(dir.path() / "art");
        std::filesystem::copy_file(data_root() + rel, dir.path() / rel);
    }
    // The data set's root is dropped, so the deleted picture cannot be found there instead.
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    hud_label_fatigue(0, 0);
    const std::vector<uint8_t> drawn(label(0), label(0) + LABEL_IMAGE_BYTES);
    ASSERT_GT(count(label(0), 0), 0);
    // The bar has length 0 here, so the pixels that are not clear come from the picture.
    ASSERT_LT(count(label(0), 0), int32_t(LABEL_IMAGE_BYTES) - 200);  // the meter's frame is there
    // With the file gone the next refresh still shows the meter of this size.
    std::filesystem::remove(dir.path() / "art/fatmeteh.pcx");
    hud_label_fatigue(1, 0);
    EXPECT_EQ(std::memcmp(label(1), drawn.data(), LABEL_IMAGE_BYTES), 0);
    // Another screen size loads its own picture; back at 640 x 480 the picture is gone.
    ScreenWidth = 320;
    ScreenHeight = 240;
    hud_label_fatigue(2, 50);
    Loaded low("art\\fatmetel.pcx");
    ASSERT_NE(low.picture.pixels, nullptr);
    // Row 12 lies below the bar, which takes rows 8 and 9 at this size, so the picture must show
    // through there.
    EXPECT_EQ(label(2)[LW * 12 + 101], low.at(101, 12));
    EXPECT_EQ(count(label(2), 180), 2 * 50);
    ScreenWidth = 640;
    ScreenHeight = 480;
    hud_label_fatigue(3, 50);
    // Loading the small picture displaced the large one, whose file is gone. The label is then
    // clear except for the bar of 4 * 50 = 200 pixels, so a missing picture does not stop the bar.
    EXPECT_EQ(count(label(3), 0), int32_t(LABEL_IMAGE_BYTES) - 4 * 50);
}

TEST_F(HudLabelTest, MarkersAreCutFromTheHighlightPicture) {
    // An arbitrary value, so that the check after the call proves hud_load_markers set it.
    TextureMemoryEnd = 12345;
    hud_load_markers();
    EXPECT_EQ(TextureMemoryEnd, TEXTURE_MEMORY_OFFSET);
    Loaded hilight("art\\hilight.pcx");
    ASSERT_EQ(hilight.w(), 256);
    for (int32_t k = 0; k < int32_t(MARKER_IMAGES); ++k)
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) ASSERT_EQ(marker(k)[y * 32 + x], hilight.at(32 * k + x, y)) << k;
    // Guards the comparison above against a picture whose blocks are all alike.
    EXPECT_NE(std::memcmp(marker(0), marker(1), MARKER_IMAGE_BYTES), 0);
    EXPECT_EQ(block[TEXTURE_MEMORY_OFFSET], 0xAB);
    // Marker number m shows image m - 1.
    EXPECT_EQ(hud_marker_image_offset(1), MARKER_IMAGES_OFFSET);
    EXPECT_EQ(hud_marker_image_offset(6), MARKER_IMAGES_OFFSET + 5 * MARKER_IMAGE_BYTES);
    EXPECT_EQ(hud_marker_image_offset(8), MARKER_IMAGES_OFFSET + 7 * MARKER_IMAGE_BYTES);

    // A narrower picture of four blocks: its blocks repeat, so image 5 is block 1.
    gmtest::TempDir dir;
    std::vector<uint8_t> narrow(128 * 32);
    // Each 32-pixel block gets its own colour, 96 to 99 from left to right. Pixel 130 is column 2
    // of the second row, so it belongs to block 0 and gets 96.
    for (size_t i = 0; i < narrow.size(); ++i) narrow[i] = uint8_t(96 + (i % 128) / 32);
    uint32_t size = 0;
    uint8_t* pcx = pcxwrite_encode(narrow.data(), 128, 32, &size);
    ASSERT_NE(pcx, nullptr);
    // The bytes are copied before the encoder's buffer is freed. The palette added at the end can
    // be all zero because the test compares colour numbers, not colours.
    std::vector<unsigned char> file(pcx, pcx + size);
    GM_FREE(pcx);
    file.resize(file.size() + PCX_PALETTE_SIZE, 0);
    dir.write("art/hilight.pcx", file);
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    hud_load_markers();
    for (int32_t k = 0; k < int32_t(MARKER_IMAGES); ++k) EXPECT_EQ(marker(k)[0], 96 + k % 4) << k;
    // The far corner of image 5 is checked too, since the loop looks at the first pixel of each
    // image alone.
    EXPECT_EQ(marker(5)[31 * 32 + 31], 97);
}

// The scoreboard texture of a stadium: row 2 of the stadium table, the background's size.
class ScoreboardTest : public HudLabelTest {
protected:
    // Builds a stadium table by hand, with the board in row 2 of three rows. The base set-up runs
    // first because it resets the match state that is filled in here. The board is placed 4096
    // bytes into texture memory, and the clock holds minutes and seconds in 16.16 fixed point.
    void SetUp() override {
        HudLabelTest::SetUp();
        hud_load_art();
        ASSERT_EQ(hud_scoreboard_size(&w, &h), 1);
        ASSERT_EQ(w, bg().w());
        StadiumScene.scoreboard = 2;
        StadiumTextureCount = 3;
        StadiumTextures[2] = {uint16_t(w), uint16_t(h), 0};
        StadiumTextureOffset[2] = TEXTURE_MEMORY_OFFSET + 4096;
        Quarter = 2;
        Down = 3;
        BallX = 400;
        FirstDownMarkerX = 470;
        BallYrdLine = 35;
        GameClock = {12 << 16, (7 << 16) + 30000};
    }
    // The base class clears the offset of row 0, so row 2 is cleared here.
    void TearDown() override {
        StadiumTextureOffset[2] = 0;
        background.reset();
        HudLabelTest::TearDown();
    }
    uint8_t* board() { return block.data() + StadiumTextureOffset[2]; }
    const Loaded& bg() {
        if (!background) background = std::make_unique<Loaded>("art\\scrbrd.pcx");
        return *background;
    }
    // Whether the board shows glyph d of the font at (x, y).
    bool shows(const Picture* font, int32_t d, int32_t x, int32_t y) {
        // A font picture holds its ten digits side by side, so a cell is a tenth of its width and
        // digit d begins at column d * cell. Every pixel of the cell must match, including those
        // around the digit's shape.
        const int32_t fw = pcx_width(font), fh = pcx_height(font), cell = fw / 10;
        for (int32_t r = 0; r < fh; ++r)
            for (int32_t c = 0; c < cell; ++c)
                if (board()[(y + r) * w + x + c] != font->pixels[r * fw + d * cell + c]) return false;
        return true;
    }
    // Whether the board keeps the background in a place of the large digits.
    bool background_at(int32_t x, int32_t y) {
        const Picture* font = hud_art_picture(HUD_ART_LARGE_DIGITS);
        for (int32_t r = 0; r < pcx_height(font); ++r)
            for (int32_t c = 0; c < pcx_width(font) / 10; ++c)
                if (board()[(y + r) * w + x + c] != bg().at(x + c, y + r)) return false;
        return true;
    }
    int32_t w = 0, h = 0;
    std::unique_ptr<Loaded> background;
};

TEST_F(ScoreboardTest, ShowsScoreQuarterDownDistanceBallAndClock) {
    const Picture* large = hud_art_picture(HUD_ART_LARGE_DIGITS);
    const Picture* small = hud_art_picture(HUD_ART_SMALL_DIGITS);
    ASSERT_NE(large->pixels, nullptr);
    ASSERT_NE(small->pixels, nullptr);
    // The distance to go is counted in tens of field units, in either direction, and is at least
    // 1: from 400 to 470 gives 7, from 620 back to 400 gives 22, and both 0 and 5 units give 1.
    struct Case {
        int32_t home, away, minutes, seconds, ball, marker;
        int32_t home_tens, away_tens, minute_tens, to_go;  // -1: the background stays
    } cases[] = {
        {7, 21, 12, 7, 400, 470, 0, 2, 1, 7},
        {35, 0, 9, 59, 400, 400, 3, 0, -1, 1},      // ball on the marker: 1 to go
        {0, 14, 0, 0, 300, 305, 0, 1, -1, 1},       // half a yard: 1
        {100, 99, 10, 30, 620, 400, -1, 9, 1, 22},  // a tens of 10 draws nothing
    };
    for (const Case& c : cases) {
        // Each case starts from filler, so digits left by the case before cannot pass for new
        // ones, and the count at the end of the loop proves the whole board was painted.
        std::memset(board(), 0xAB, size_t(w * h));
        Home_Score = c.home;
        Visitor_Score = c.away;
        GameClock = {c.minutes << 16, c.seconds << 16};
        BallX = c.ball;
        FirstDownMarkerX = c.marker;
        hud_draw_scoreboard();
        SCOPED_TRACE(testing::Message() << c.home << "-" << c.away << " " << c.minutes << ":" << c.seconds);
        // A score of 100 has a tens value of 10, for which there is no digit, so the background
        // stays; the ones place still shows 0.
        if (c.home_tens < 0)
            EXPECT_TRUE(background_at(11, 18));
        else
            EXPECT_TRUE(shows(large, c.home_tens, 11, 18));
        EXPECT_TRUE(shows(large, c.home % 10, 21, 18));
        EXPECT_TRUE(shows(large, c.away_tens, 135, 18));
        EXPECT_TRUE(shows(large, c.away % 10, 145, 18));
        // Minutes below ten leave the tens place empty, unlike the scores, where a leading 0 is
        // drawn.
        if (c.minute_tens < 0)
            EXPECT_TRUE(background_at(57, 24));
        else
            EXPECT_TRUE(shows(large, c.minute_tens, 57, 24));
        EXPECT_TRUE(shows(large, c.minutes % 10, 67, 24));
        EXPECT_TRUE(shows(large, c.seconds / 10, 83, 24));
        EXPECT_TRUE(shows(large, c.seconds % 10, 93, 24));
        EXPECT_TRUE(shows(small, 2, 43, 40));
        EXPECT_TRUE(shows(small, 3, 43, 53));
        EXPECT_TRUE(shows(small, c.to_go / 10, 149, 41));
        EXPECT_TRUE(shows(small, c.to_go % 10, 155, 41));
        EXPECT_TRUE(shows(small, 3, 149, 53));
        EXPECT_TRUE(shows(small, 5, 155, 53));
        // The tiles in the top corners, the ball beside the home score.
        Loaded home("art\\sb47.pcx"), away("art\\sb60.pcx"), ball("art\\ball.pcx");
        EXPECT_EQ(board()[0], home.at(0, 0));
        EXPECT_EQ(board()[(home.h() - 1) * w + home.w() - 1], home.at(home.w() - 1, home.h() - 1));
        // The away tile is aligned to the right edge, so its left column is w - away.w(). The
        // pixel compared is column 3, row 5 of the tile.
        EXPECT_EQ(board()[w - away.w() + 5 * w + 3], away.at(3, 5));
        EXPECT_EQ(board()[(20 + 5) * w + 36 + 9], ball.at(9, 5));
        EXPECT_EQ(std::count(board(), board() + w * h, uint8_t(0xAB)), 0);
    }
    // The first byte after the board must still be filler, so the drawing does not run past its
    // last row.
    EXPECT_EQ(block[StadiumTextureOffset[2] + uint32_t(w * h)], 0xAB);
    std::vector<uint8_t> picture(board(), board() + w * h);
    write_sheet(picture, w, h, "hud_scoreboard");
}

TEST_F(ScoreboardTest, NothingIsDrawnInSimulationOrWithoutAScoreboard) {
    std::memset(board(), 0xAB, size_t(w * h));
    SimMode = 1;
    hud_draw_scoreboard();
    SimMode = 0;
    StadiumScene.scoreboard = 3;  // beyond the table: the stadium has none
    hud_draw_scoreboard();
    // The scoreboard row is made valid again, so the null texture block is the one thing that can
    // stop this call.
    TextureBlock = nullptr;
    StadiumScene.scoreboard = 2;
    hud_draw_scoreboard();
    EXPECT_EQ(std::count(block.begin(), block.end(), uint8_t(0xAB)), int64_t(block.size()));
}

TEST_F(HudLabelTest, SheetOfLabelsAndMarkers) {
    hud_load_fonts();
    hud_init_labels();
    hud_label_text(1, "J. Okafor");
    hud_label_text(2, "100%");
    hud_label_fatigue(3, 0);
    hud_label_fatigue(4, 20);
    // The second argument is the bar's length, not the fatigue, so this is an empty bar like that
    // of label 3.
    hud_label_fatigue(5, 50 - 50);
    ScreenWidth = 320;
    ScreenHeight = 240;
    hud_label_fatigue(6, 35);
    hud_load_markers();
    // Seven labels under each other, then the eight markers in a row.
    constexpr int32_t GAP = 4;
    // 7 * (20 + 4) + 32 = 200 rows; the eight markers of 32 pixels fill the sheet's width of 256.
    const int32_t height = 7 * (LH + GAP) + 32;
    std::vector<uint8_t> sheet(size_t(LW * height), 0);
    for (int32_t k = 0; k < 7; ++k)
        for (int32_t y = 0; y < LH; ++y) std::memcpy(&sheet[size_t((k * (LH + GAP) + y) * LW)], label(k) + y * LW, LW);
    for (int32_t m = 0; m < int32_t(MARKER_IMAGES); ++m)
        for (int32_t y = 0; y < 32; ++y)
            std::memcpy(&sheet[size_t((7 * (LH + GAP) + y) * LW + 32 * m)], marker(m) + y * 32, 32);
    write_sheet(sheet, LW, height, "hud_labels_markers");
    EXPECT_GT(count(label(1), 255), 0);
}

// The stadium's scoreboard in a frame of the scene, looked at from the field: the board shows
// the score that was drawn into its texture.
TEST_F(HudLabelTest, TheScoreboardShowsInTheStadium) {
    // The display draws into this local buffer, so the pointer in display_state is cleared at the
    // end of the test, before the buffer goes.
    std::vector<uint8_t> work(640 * 480, 0);
    display_state.work_buffer = work.data();
    display_state.width = 640;
    display_state.height = 480;
    display_state.pitch = 640;
    render_alloc_mirror_buffer();
    Stadium = 60;
    HomeTeamId = 60;
    AwayTeamId = 61;
    Era = 3;
    HashMarkDistance = 35;
    DrawListSetting = 2;
    hud_load_art();
    Home_Score = 7;
    Visitor_Score = 24;
    Quarter = 3;
    Down = 2;
    BallX = 300;
    FirstDownMarkerX = 380;
    BallYrdLine = 30;
    GameClock = {11 << 16, 42 << 16};
    // The score, clock, teams and HUD art are set before this call because it also draws the
    // board: the digits are checked right after it, with no call to hud_draw_scoreboard in
    // between.
    ASSERT_EQ(scene_init(), 1);
    const int32_t row = StadiumScene.scoreboard;
    ASSERT_LT(row, StadiumTextureCount);
    const Loaded large("art\\lgfont.pcx");
    const int32_t bw = StadiumTextures[row].width, cell = large.w() / 10;
    const uint8_t* board = block.data() + StadiumTextureOffset[row];
    // The ones place of the home score is at column 21, row 18, and must show the 7.
    for (int32_t r = 0; r < large.h(); ++r)
        for (int32_t c = 0; c < cell; ++c) ASSERT_EQ(board[(18 + r) * bw + 21 + c], large.at(7 * cell + c, r));
    // The art palette's HUD colours, as the match start sets them.
    const Loaded art("art\\scrbrd.pcx");
    for (int32_t i = 96; i < 128; ++i)
        display_state.palette[i] = {art.picture.palette[3 * i], art.picture.palette[3 * i + 1],
                                    art.picture.palette[3 * i + 2], 0};
    Camera.eye = {EYE_X * 65536, 0, EYE_Z * 65536};
    Camera.target = {TARGET_X * 65536, 0, TARGET_Z * 65536};
    scene_transform();
    view_sort_depth();
    render_list_stadium();
    render_list_field();
    render_decode_sprites();
    render_frame();
    hl::Frame f;
    f.width = 640;
    f.height = 480;
    f.pixels = work;
    for (int32_t i = 0; i < 256; ++i) {
        const PaletteEntry& p = display_state.palette[i];
        f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
    }
    EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/hud_scoreboard_stadium.png"));
    // The board's digits reach the screen.
    EXPECT_GT(std::count_if(work.begin(), work.end(), [](uint8_t c) { return c >= 96 && c < 128; }), 400);
    scene_free_stadium();
    render_free_mirror_buffer();
    display_state.work_buffer = nullptr;
}

// A drawn match: from its first frame the stadium's scoreboard shows the score, the quarter and
// the clock; the frame and the board are written as PNG pictures.
TEST(HudLabelMatch, TheStadiumScoreboardShowsTheMatch) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    gmtest::start_like_the_program();
    const std::string root = std::string(GM_DATA_DIR) + "/";
    ASSERT_TRUE(gmtest::prepare_league(root, 1, {60, 61}));
    gmtest::MatchSettings m;
    m.sim = 0;
    m.controllers = 1;
    gmtest::MatchHarness harness(dir.path(), root);
    ASSERT_TRUE(harness.open_display());
    harness.script_quit(40);
    std::vector<uint8_t> board;
    int32_t bw = 0, bh = 0;
    bool home_zero = false;
    // The observer writes to locals of the test by reference, so they are declared before the run
    // and outlive it. It returns early while there is no texture block or no scoreboard to read.
    harness.set_observer([&] {
        if (!TextureBlock || SimMode) return;
        const int32_t row = StadiumScene.scoreboard;
        if (row >= StadiumTextureCount) return;
        bw = StadiumTextures[row].width;
        bh = StadiumTextures[row].height;
        const uint8_t* p = TextureBlock + StadiumTextureOffset[row];
        // The board's pixels are copied out, so the checks after the run do not depend on the
        // texture block still being there.
        board.assign(p, p + bw * bh);
        const Picture* large = hud_art_picture(HUD_ART_LARGE_DIGITS);
        if (!large || !large->pixels) return;
        const int32_t fw = pcx_width(large), cell = fw / 10;
        // Starts afresh at each call, so after the run it tells about the last board that was
        // examined. Digit 0 is the first cell of the font, so its columns need no offset; the four
        // places are the tens and ones of both scores.
        home_zero = true;
        for (int32_t r = 0; r < pcx_height(large); ++r)
            for (int32_t c = 0; c < cell; ++c)
                for (int32_t x : {11, 21, 135, 145})
                    home_zero = home_zero && p[(18 + r) * bw + x + c] == large->pixels[r * fw + c];
    });
    const gmtest::MatchOutcome out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    // An empty copy would mean that the observer did not once get as far as a board.
    ASSERT_FALSE(board.empty());
    EXPECT_TRUE(home_zero);  // 0 0 and 0 0
    const hl::Frame& f = hl::last_frame();
    EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/hud_labels_match.png"));
    hl::Frame b;
    b.width = bw;
    b.height = bh;
    b.pixels = board;
    // The board is a bare block of colour numbers, so it borrows the colours of the last frame
    // shown.
    std::copy(std::begin(f.lut), std::end(f.lut), b.lut);
    EXPECT_TRUE(hl::write_png(b, std::string(GM_BIN_DIR) + "/hud_labels_match_board.png"));
    // This test has no fixture to tear down, so it drops the data roots itself.
    datapath_reset();
}

}  // namespace
