#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/debug_capture.h"

namespace {

namespace hl = host::headless;

// The display open on the headless host, with a work buffer.
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        host::use_backend(host::Backend::headless);
        ASSERT_EQ(winmain_start_display(), 1);
    }
    void TearDown() override {
        winmain_destroy_window();
        winmain_message_loop();
        winmain_shutdown();
    }
    static void fill_pattern() {
        DisplayState& d = display_state;
        for (int32_t y = 0; y < d.height; ++y)
            for (int32_t x = 0; x < d.width; ++x) d.work_buffer[y * d.pitch + x] = uint8_t((x + 3 * y) & 0xFF);
    }
};

TEST_F(Display, StartsAt640x480WithAGreyRampAndAClearBuffer) {
    EXPECT_EQ(display_state.width, 640);
    EXPECT_EQ(display_state.height, 480);
    EXPECT_EQ(display_state.pitch, 640);
    EXPECT_EQ(hl::mode_width(), 640);
    EXPECT_EQ(hl::mode_height(), 480);
    EXPECT_EQ(heap_block_size(display_state.work_buffer) - 8, WORK_BUFFER_BYTES);
    for (uint32_t i = 0; i < WORK_BUFFER_BYTES; i += 997) ASSERT_EQ(display_state.work_buffer[i], 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(winmain_palette_lut()[i], 0xFF000000u | uint32_t(i) * 0x010101u) << i;
}

TEST_F(Display, PaletteOrderRgbAndBgrx) {
    uint8_t rgb[768];
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = uint8_t(i);
        rgb[3 * i + 1] = uint8_t(255 - i);
        rgb[3 * i + 2] = uint8_t(i / 2);
    }
    display_state.palette[9].flags = 7;
    EXPECT_EQ(winmain_set_palette(rgb), 1);
    EXPECT_EQ(display_state.palette[9].flags, 0);  // a whole palette clears the flags
    EXPECT_EQ(winmain_palette_lut()[10], 0xFF0AF505u);
    uint8_t back[768];
    winmain_get_palette(back);
    EXPECT_EQ(std::memcmp(back, rgb, sizeof rgb), 0);

    // A range comes as blue, green, red, reserved, and leaves the flags alone.
    display_state.palette[21].flags = 5;
    const uint8_t bgrx[2 * 4] = {0x11, 0x22, 0x33, 0x99, 0x44, 0x55, 0x66, 0x99};
    winmain_set_palette_range(20, 2, bgrx);
    EXPECT_EQ(display_state.palette[20].red, 0x33);
    EXPECT_EQ(display_state.palette[20].green, 0x22);
    EXPECT_EQ(display_state.palette[20].blue, 0x11);
    EXPECT_EQ(display_state.palette[21].flags, 5);
    EXPECT_EQ(winmain_palette_lut()[21], 0xFF665544u);
    EXPECT_EQ(display_state.palette[22].red, 22);  // untouched beyond the range
    // A range that would run past entry 255 stops there.
    const uint8_t four[4 * 4] = {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0};
    winmain_set_palette_range(254, 4, four);
    EXPECT_EQ(display_state.palette[255].red, 3);
}

TEST_F(Display, PaletteChangeWithoutPresentShowsTheLastFrameAgain) {
    // Before anything was presented there is nothing to show again.
    uint8_t rgb[768] = {};
    winmain_set_palette(rgb);
    EXPECT_EQ(hl::frame_count(), 0u);

    fill_pattern();
    winmain_present();
    ASSERT_EQ(hl::frame_count(), 1u);
    const uint64_t black = hl::frame_hash(hl::last_frame());
    const std::vector<uint8_t> pixels = hl::last_frame().pixels;

    // A fade: the palette changes many times, the buffer is not presented.
    std::memset(display_state.work_buffer, 0, WORK_BUFFER_BYTES);  // drawn, not presented
    for (int step = 1; step <= 4; ++step) {
        for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(step * 60);
        winmain_set_palette(rgb);
        EXPECT_EQ(hl::frame_count(), 1u + uint32_t(step));
        EXPECT_EQ(hl::last_frame().pixels, pixels);  // the presented picture, not the buffer
        EXPECT_EQ(hl::last_frame().lut[77], 0xFF000000u | uint32_t(step * 60) * 0x010101u);
    }
    EXPECT_NE(hl::frame_hash(hl::last_frame()), black);

    // A range of count 0 only applies the palette again: one more showing, same colours.
    const uint64_t before = hl::frame_hash(hl::last_frame());
    winmain_set_palette_range(0, 0, nullptr);
    EXPECT_EQ(hl::frame_count(), 6u);
    EXPECT_EQ(hl::frame_hash(hl::last_frame()), before);
}

TEST_F(Display, PresentConvertsAtBothSizes) {
    uint8_t rgb[768];
    for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(i * 7);
    winmain_set_palette(rgb);
    for (int32_t w : {640, 320}) {
        SCOPED_TRACE(w);
        ASSERT_EQ(winmain_set_display_mode(w, w * 3 / 4), 1);
        EXPECT_EQ(hl::mode_width(), w);
        EXPECT_EQ(display_state.pitch, w);
        fill_pattern();
        winmain_present();
        const hl::Frame& f = hl::last_frame();
        ASSERT_EQ(f.width, w);
        ASSERT_EQ(f.height, w * 3 / 4);
        for (int32_t y : {0, 1, f.height - 1}) {
            for (int32_t x : {0, 5, f.width - 1}) {
                uint8_t index = uint8_t((x + 3 * y) & 0xFF);
                EXPECT_EQ(f.pixels[size_t(y * f.width + x)], index);
                EXPECT_EQ(f.lut[index], 0xFF000000u | uint32_t(rgb[3 * index]) << 16 |
                                            uint32_t(rgb[3 * index + 1]) << 8 | rgb[3 * index + 2]);
            }
        }
    }
    EXPECT_EQ(winmain_set_display_mode(800, 600), 0);  // larger than the work buffer
}

TEST_F(Display, SwitchingSizeShowsNoPictureOfTheOldSize) {
    fill_pattern();
    winmain_present();
    ASSERT_EQ(hl::frame_count(), 1u);
    // The switch applies the palette again; the 640x480 picture from before is gone with the old
    // mode and must not come back, neither now nor at a later palette change.
    ASSERT_EQ(winmain_set_display_mode(320, 240), 1);
    uint8_t rgb[768] = {};
    winmain_set_palette(rgb);
    EXPECT_EQ(hl::frame_count(), 1u);
    EXPECT_EQ(hl::mode_width(), 320);
    EXPECT_EQ(hl::mode_height(), 240);
    winmain_present();
    EXPECT_EQ(hl::last_frame().width, 320);
    // Back at 640x480 the same holds for the small picture.
    ASSERT_EQ(winmain_set_display_mode(640, 480), 1);
    EXPECT_EQ(hl::frame_count(), 2u);
    EXPECT_EQ(hl::mode_width(), 640);
}

TEST_F(Display, FailedSizeSwitchKeepsTheSizeAndLeavesTheReportToTheCaller) {
    gmtest::DebugCapture capture;
    hl::fail_video_mode(true);
    EXPECT_EQ(winmain_set_display_mode(320, 240), 0);
    EXPECT_EQ(display_state.width, 640);
    EXPECT_EQ(display_state.height, 480);
    EXPECT_EQ(display_state.pitch, 640);
    EXPECT_NE(display_state.last_result, 0);  // the code the caller prints with its own text
    EXPECT_EQ(capture.text(), "");
    hl::fail_video_mode(false);
    EXPECT_EQ(winmain_set_display_mode(320, 240), 1);
    EXPECT_EQ(display_state.last_result, 0);
}

TEST(PresentConversion, RowsLandAtTheirPitch) {
    // Source rows 7 bytes apart with 5 pixels each; destination rows 6 pixels apart.
    const int32_t w = 5, h = 3, pitch = 7, out_pitch = 6;
    uint8_t src[pitch * h];
    for (int i = 0; i < pitch * h; ++i) src[i] = uint8_t(i);
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = 0xAB000000u | uint32_t(i);
    std::vector<uint32_t> out(size_t(out_pitch * h), 0xDEADBEEFu);
    host::video_convert(src, w, h, pitch, lut, out.data(), out_pitch);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < out_pitch; ++x) {
            uint32_t expect = x < w ? 0xAB000000u | uint32_t(y * pitch + x) : 0xDEADBEEFu;
            EXPECT_EQ(out[size_t(y * out_pitch + x)], expect) << x << "," << y;
        }
    }
}

TEST_F(Display, F6CapturesTheScreenOutsideAMatchOnly) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    auto captures = [&dir] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            n += e.path().filename().string().rfind("CAP", 0) == 0 && e.path().extension() == ".PCX";
        return n;
    };
    fill_pattern();
    winmain_window_proc(WINMSG_KEYDOWN, 117, 0);
    winmain_window_proc(WINMSG_KEYUP, 117, 0);
    EXPECT_EQ(captures(), 1);
    menu_in_match = 1;
    winmain_window_proc(WINMSG_KEYDOWN, 117, 0);
    EXPECT_EQ(KeyFlags[117], 1);
    winmain_window_proc(WINMSG_KEYUP, 117, 0);
    menu_in_match = 0;
    EXPECT_EQ(captures(), 1);
}

TEST_F(Display, CapturedFrameCanBeWrittenAsPng) {
    fill_pattern();
    winmain_present();
    gmtest::TempDir dir;
    std::string path = (dir.path() / "frame.png").string();
    ASSERT_TRUE(hl::write_png(hl::last_frame(), path));
    // PNG signature and the picture's size in the header.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint8_t head[24];
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(head[18] << 8 | head[19], 640);
    EXPECT_EQ(head[22] << 8 | head[23], 480);
}

// The display start-up fills the eight front-end font slots from the data set: FONT16, FONT16B,
// FONT18, FONT12B, and FONT12 in slots 4 to 7, each slot with its own copy.
TEST(DisplayFonts, StartUpLoadsTheFrontEndFonts) {
    host::use_backend(host::Backend::headless);
    datapath_push_root(GM_DATA_DIR "/");
    ASSERT_EQ(winmain_start_display(), 1);

    const int heights[FONT_SLOT_COUNT] = {16, 16, 18, 12, 12, 12, 12, 12};
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
        ASSERT_NE(FontSlots[slot], nullptr) << slot;
        EXPECT_EQ(FontSlots[slot]->height, heights[slot]) << slot;
        for (int other = 0; other < slot; ++other) EXPECT_NE(FontSlots[slot], FontSlots[other]);
    }
    // The bold faces are the wider ones of their sizes.
    const char* text = "Gridmoor Front Office";
    EXPECT_GT(font_text_width(1, "%s", text), font_text_width(0, "%s", text));
    EXPECT_GT(font_text_width(3, "%s", text), font_text_width(4, "%s", text));
    for (int slot = 5; slot < FONT_SLOT_COUNT; ++slot) {
        EXPECT_EQ(font_text_width(slot, "%s", text), font_text_width(4, "%s", text));
        EXPECT_NE(FontSlots[slot]->bitmap, FontSlots[4]->bitmap);
    }

    winmain_destroy_window();
    winmain_message_loop();
    winmain_shutdown();
    for (FontSlot* slot : FontSlots) EXPECT_EQ(slot, nullptr);
}

}  // namespace
