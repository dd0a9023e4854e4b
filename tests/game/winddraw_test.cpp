// The engine's 2D drawing: clipped copies, fills, art slots with their palette range, the clear
// with its background picture, and the selection palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/pcx.h"
#include "tests/common/temp_dir.h"

namespace {

constexpr uint8_t BACK = 7;

class WinddrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        screen.assign(640 * 480, BACK);
        display_state.work_buffer = screen.data();
        display_state.pitch = 640;
        display_state.height = 480;
        ScreenWidth = 640;
        ScreenHeight = 480;
        for (int32_t i = 0; i < 256; ++i) display_state.palette[i] = {1, 2, 3, 0};
    }
    void TearDown() override {
        winddraw_free_art();
        winddraw_free_background();
        WinddrawBackgroundOn = 0;
        WinddrawCloud = nullptr;
        display_state.work_buffer = nullptr;
        datapath_reset();
    }
    uint8_t at(int32_t x, int32_t y) const { return screen[size_t(y) * 640 + size_t(x)]; }
    std::vector<uint8_t> screen;
};

// A w x h image whose pixel is 10 + its column (row 0) or 100 + its column (other rows).
std::vector<uint8_t> columns(int32_t w, int32_t h) {
    std::vector<uint8_t> image(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) image[size_t(y) * size_t(w) + size_t(x)] = uint8_t((y ? 100 : 10) + x);
    return image;
}

TEST_F(WinddrawTest, ANegativeDestinationCutsTheImagesRightColumnsAndBottomRows) {
    const std::vector<uint8_t> image = columns(30, 4);
    winddraw_blit(image.data(), -10, 5, 4, 30, 0);
    for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(at(x, 5), 10 + x) << x;  // columns 0-19 of the image
    EXPECT_EQ(at(20, 5), BACK);
    EXPECT_EQ(at(0, 9), BACK);
    // Above the screen: the first rows are drawn from the top.
    winddraw_blit(image.data(), 100, -2, 4, 30, 0);
    EXPECT_EQ(at(100, 0), 10);
    EXPECT_EQ(at(100, 1), 100);
    EXPECT_EQ(at(100, 2), BACK);
    // Past the right and bottom edges: cut there.
    winddraw_blit(image.data(), 630, 478, 4, 30, 0);
    EXPECT_EQ(at(639, 478), 19);
    EXPECT_EQ(at(639, 479), 109);
    // Wholly outside: nothing.
    const std::vector<uint8_t> before = screen;
    winddraw_blit(image.data(), -30, 0, 4, 30, 0);
    winddraw_blit(image.data(), 640, 0, 4, 30, 0);
    winddraw_blit(image.data(), 0, 480, 4, 30, 0);
    EXPECT_EQ(screen, before);
}

TEST_F(WinddrawTest, ClippedBlitsBetweenImagesAndTransparency) {
    std::vector<uint8_t> source = columns(16, 8);
    source[1] = 0;  // row 0, column 1 clear
    std::vector<uint8_t> target(10 * 6, 5);
    // A negative source corner shortens the block without moving it.
    winddraw_blit_clipped(source.data(), 16, 8, target.data(), 10, 6, -2, 0, 6, 2, 1, 1, 1);
    EXPECT_EQ(target[1 * 10 + 1], 10);
    EXPECT_EQ(target[1 * 10 + 2], 5);  // transparent pixel skipped
    EXPECT_EQ(target[1 * 10 + 3], 12);
    EXPECT_EQ(target[1 * 10 + 5], 5);  // four columns only
    EXPECT_EQ(target[2 * 10 + 4], 103);
    // Opaque: the clear pixel is copied too; a block past the source's edge is cut there.
    winddraw_blit_clipped(source.data(), 16, 8, target.data(), 10, 6, 14, 0, 6, 1, 0, 0, 0);
    EXPECT_EQ(target[0], 24);
    EXPECT_EQ(target[1], 25);
    EXPECT_EQ(target[2], 5);
    winddraw_blit_clipped(source.data(), 16, 8, target.data(), 10, 6, 0, 0, 3, 1, 0, 5, 0);
    EXPECT_EQ(target[5 * 10 + 1], 0);
    // Empty blocks and missing images draw nothing.
    const std::vector<uint8_t> before = target;
    winddraw_blit_clipped(source.data(), 16, 8, target.data(), 10, 6, 0, 0, 0, 3, 0, 0, 0);
    winddraw_blit_clipped(source.data(), 16, 8, target.data(), 10, 6, 0, 8, 3, 3, 0, 0, 0);
    winddraw_blit_clipped(nullptr, 16, 8, target.data(), 10, 6, 0, 0, 3, 3, 0, 0, 0);
    EXPECT_EQ(target, before);
}

TEST_F(WinddrawTest, FillsAreCutToTheScreenAtBothSizes) {
    winddraw_fill_rect(-5, -5, 10, 10, 40);
    EXPECT_EQ(at(0, 0), 40);
    EXPECT_EQ(at(4, 4), 40);
    EXPECT_EQ(at(5, 0), BACK);
    winddraw_fill_rect(630, 470, 100, 100, 41);
    EXPECT_EQ(at(639, 479), 41);
    EXPECT_EQ(at(629, 479), BACK);
    const std::vector<uint8_t> before = screen;
    winddraw_fill_rect(700, 0, 10, 10, 42);
    winddraw_fill_rect(0, -20, 10, 10, 42);
    winddraw_fill_rect(10, 10, -4, 3, 42);
    winddraw_fill_rect(2147483600, 10, 100, 3, 42);
    EXPECT_EQ(screen, before);
    // At 320 x 240 the rows are 320 bytes apart and nothing below row 240 is touched.
    ScreenWidth = 320;
    ScreenHeight = 240;
    display_state.pitch = 320;
    display_state.height = 240;
    winddraw_fill_rect(310, 230, 50, 50, 43);
    EXPECT_EQ(screen[239 * 320 + 319], 43);
    EXPECT_EQ(screen[240 * 320], BACK);
    winddraw_clear(44);
    EXPECT_EQ(screen[239 * 320 + 319], 44);
    EXPECT_EQ(screen[240 * 320], BACK);
}

TEST_F(WinddrawTest, ArtSlotsTakeTheirPaletteRangeFromTheFirstPicture) {
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    ASSERT_EQ(winddraw_load_art(3, 48, "art\\kickh.pcx", "art\\no_such.pcx", "art\\kickvh.pcx"), 3);
    EXPECT_EQ(winddraw_art_count(), 3);
    const Picture* first = winddraw_art(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->pixels, nullptr);
    // The missing picture is an empty slot that draws nothing.
    ASSERT_NE(winddraw_art(1), nullptr);
    EXPECT_EQ(winddraw_art(1)->pixels, nullptr);
    EXPECT_NE(winddraw_art(2)->pixels, nullptr);
    EXPECT_EQ(winddraw_art(3), nullptr);
    const std::vector<uint8_t> before = screen;
    winddraw_blit_art(1, 0, 0, 0);
    EXPECT_EQ(screen, before);
    for (int32_t i = 0; i < 256; ++i) {
        const PaletteEntry& p = display_state.palette[i];
        if (i >= 96 && i < 144) {
            EXPECT_EQ(p.red, first->palette[3 * i]) << i;
            EXPECT_EQ(p.blue, first->palette[3 * i + 2]) << i;
        } else {
            EXPECT_TRUE(p.red == 1 && p.green == 2 && p.blue == 3) << i;
        }
    }
    // The stadium's palette over it: the art's first 32 entries come back.
    for (int32_t i = 96; i < 144; ++i) display_state.palette[i] = {9, 9, 9, 0};
    winddraw_restore_art_palette();
    EXPECT_EQ(display_state.palette[127].red, first->palette[3 * 127]);
    EXPECT_EQ(display_state.palette[128].red, 9);
    winddraw_free_art();
    EXPECT_EQ(winddraw_art_count(), 0);
    EXPECT_EQ(winddraw_art(0), nullptr);
    // A first picture that does not load leaves the palette alone.
    display_state.palette[100] = {9, 9, 9, 0};
    winddraw_load_art(1, 16, "art\\no_such.pcx");
    EXPECT_EQ(display_state.palette[100].red, 9);
}

TEST_F(WinddrawTest, TheBackgroundModeCopiesTheCloudPictureInTheClearColour) {
    winddraw_clear(33);
    EXPECT_EQ(at(0, 0), 33);
    EXPECT_EQ(at(639, 479), 33);
    // A 320 x 240 cloud: colour 0 except a mark at (3, 2).
    Picture cloud{};
    std::vector<uint8_t> pixels(320 * 240, 0);
    pixels[2 * 320 + 3] = 150;
    cloud.pixels = pixels.data();
    cloud.header[8] = 319 & 255;  // Xmax
    cloud.header[9] = 319 >> 8;
    cloud.header[10] = 239;  // Ymax
    ASSERT_EQ(pcx_width(&cloud), 320);
    ASSERT_EQ(pcx_height(&cloud), 240);
    WinddrawCloud = &cloud;
    WinddrawBackgroundOn = 1;
    winddraw_clear(33);
    for (const auto& [x, y] : {std::pair{3, 2}, std::pair{323, 2}, std::pair{3, 242}, std::pair{323, 242}})
        EXPECT_EQ(at(x, y), 150) << x << "," << y;
    EXPECT_EQ(at(0, 0), 33);
    EXPECT_EQ(at(639, 479), 33);
    // Another colour rebuilds it.
    winddraw_clear(34);
    EXPECT_EQ(at(0, 0), 34);
    EXPECT_EQ(at(3, 2), 150);
    winddraw_free_background();
    WinddrawCloud = nullptr;
    // Without the picture the clear fills.
    winddraw_clear(35);
    EXPECT_EQ(at(3, 2), 35);
}

TEST_F(WinddrawTest, TheSelectionPaletteSetsEntries192To239) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    datapath_reset();
    std::string pal(768, '\0');
    for (size_t i = 0; i < pal.size(); ++i) pal[i] = char(i % 64);
    dir.write("palettes/ps_0012.pal", pal);
    dir.write("palettes/ps_0013.pal", std::string(100, 'x'));
    EXPECT_EQ(render_load_select_palette(12), 1);
    for (int32_t i = 0; i < 256; ++i) {
        const PaletteEntry& p = display_state.palette[i];
        if (i >= 192 && i < 240)
            EXPECT_EQ(p.red, (3 * (i - 192)) % 64) << i;
        else
            EXPECT_EQ(p.red, 1) << i;
    }
    EXPECT_EQ(render_load_select_palette(13), 0);  // short
    EXPECT_EQ(render_load_select_palette(14), 0);  // missing
    EXPECT_EQ(display_state.palette[192].red, 0);
}

}  // namespace
