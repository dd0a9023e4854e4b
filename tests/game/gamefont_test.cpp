// The in-game fonts' measuring and drawing, on a small hand-made font: every printable character
// but '~' is a solid 3 x 5 block, the space a clear one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "platform/display.h"
#include "platform/font.h"

namespace {

constexpr int32_t GLYPH_W = 3;
constexpr int32_t GLYPH_H = 5;
constexpr uint8_t PAPER = 5;
constexpr uint8_t INK = 200;

std::vector<uint8_t> block_font_image() {
    std::vector<uint8_t> codes;
    for (int c = 32; c < 126; ++c) codes.push_back(uint8_t(c));  // no '~'
    const uint16_t n = uint16_t(codes.size());
    const uint16_t w = uint16_t(n * GLYPH_W);
    std::vector<uint8_t> image;
    auto u16 = [&](uint16_t v) {
        image.push_back(uint8_t(v));
        image.push_back(uint8_t(v >> 8));
    };
    u16(n);
    u16(w);
    u16(GLYPH_H);
    image.insert(image.end(), codes.begin(), codes.end());
    image.insert(image.end(), n, uint8_t(GLYPH_W));
    for (uint16_t i = 0; i < n; ++i) u16(uint16_t(i * GLYPH_W));
    for (int r = 0; r < GLYPH_H; ++r)
        for (uint16_t i = 0; i < n; ++i)
            for (int c = 0; c < GLYPH_W; ++c) image.push_back(codes[i] == ' ' ? 0 : 1);
    return image;
}

class GameFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<uint8_t> image = block_font_image();
        gamefont_slots[0] = font_slot_from_image(image.data(), uint32_t(image.size()));
        ASSERT_NE(gamefont_slots[0], nullptr);
        screen.assign(640 * 480, PAPER);
        display_state.work_buffer = screen.data();
        ScreenWidth = 640;
        ScreenHeight = 480;
    }
    void TearDown() override {
        gamefont_free_all();
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
    }
    uint8_t at(int32_t x, int32_t y) const { return screen[size_t(y) * size_t(ScreenWidth) + size_t(x)]; }
    // Inked pixels in rows y0 .. y1 - 1, and the leftmost and rightmost inked column there.
    int32_t ink_in_rows(int32_t y0, int32_t y1, int32_t* left = nullptr, int32_t* right = nullptr) const {
        int32_t n = 0, l = ScreenWidth, r = -1;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = 0; x < ScreenWidth; ++x)
                if (at(x, y) == INK) ++n, l = std::min(l, x), r = std::max(r, x);
        if (left) *left = l;
        if (right) *right = r;
        return n;
    }
    std::vector<uint8_t> screen;
};

TEST_F(GameFontTest, WidthsOfTextsMissingGlyphsAndEmptySlots) {
    const struct {
        int32_t slot;
        const char* text;
        int32_t width;
    } cases[] = {
        {0, "abc", 9}, {0, "", 0}, {0, "~~", 14}, {0, "a~", 10}, {0, "100%", 12}, {1, "abc", -1}, {7, "abc", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(gamefont_text_width(c.slot, "%s", c.text), c.width) << c.slot << c.text;
    EXPECT_EQ(gamefont_text_width(0, "%d%%", 100), 12);  // formatted once: "100%"
}

TEST_F(GameFontTest, MissingGlyphsAdvanceSevenAndDrawNothing) {
    gamefont_draw_text(10, 10, INK, 0, 0, "~a");
    EXPECT_EQ(ink_in_rows(10, 15), 15);
    EXPECT_EQ(at(16, 10), PAPER);  // nothing drawn for '~', not even background
    EXPECT_EQ(at(17, 10), INK);    // the pen moved 7
    EXPECT_EQ(at(20, 10), PAPER);
}

TEST_F(GameFontTest, KeepBackgroundZeroErasesUnderTheText) {
    gamefont_draw_text(10, 10, INK, 0, 0, "a b");
    EXPECT_EQ(at(13, 12), 0);  // the space's cell is cleared
    EXPECT_EQ(at(12, 12), INK);
    EXPECT_EQ(at(19, 12), PAPER);  // beyond the text
    gamefont_draw_text(10, 30, INK, 1, 0, "a b");
    EXPECT_EQ(at(13, 32), PAPER);
    EXPECT_EQ(ink_in_rows(30, 35), 30);
}

TEST_F(GameFontTest, ClippingIsPerPixelAndNeverWraps) {
    ScreenWidth = 320;  // the back buffer is the screen's size, rows 320 apart
    ScreenHeight = 240;
    gamefont_draw_text(318, 10, INK, 0, 0, "aa");  // two columns on screen
    EXPECT_EQ(at(318, 10), INK);
    EXPECT_EQ(at(319, 14), INK);
    for (int32_t y = 10; y < 16; ++y) EXPECT_EQ(at(0, y), PAPER) << y;  // nothing spilt onto the next row
    gamefont_draw_text(-2, 237, INK, 0, 0, "ab");                       // left and bottom edges
    EXPECT_EQ(at(0, 237), INK);
    EXPECT_EQ(at(3, 239), INK);
    EXPECT_EQ(at(4, 239), PAPER);
    EXPECT_EQ(ink_in_rows(237, 240), 3 * 4);  // 4 columns of 3 rows
    std::vector<uint8_t> small(8 * 4, PAPER);
    gamefont_draw_into(small.data(), 8, 4, 6, -2, INK, 0, 0, "a");
    EXPECT_EQ(small[0 * 8 + 6], INK);
    EXPECT_EQ(small[2 * 8 + 7], INK);
    EXPECT_EQ(small[3 * 8 + 6], PAPER);  // glyph rows end above it
    EXPECT_EQ(small[1 * 8 + 0], PAPER);
}

TEST_F(GameFontTest, CentringTruncatesAndWideTextsStartLeftOfTheBox) {
    gamefont_draw_centred(100, 100, 10, 10, INK, 1, 0, "%s", "ab");  // x 100 + 4 / 2, y 100 + 5 / 2
    int32_t left = 0, right = 0;
    EXPECT_EQ(ink_in_rows(102, 107, &left, &right), 30);
    EXPECT_EQ(left, 102);
    EXPECT_EQ(right, 107);
    EXPECT_EQ(at(102, 101), PAPER);
    gamefont_draw_centred(100, 200, 3, 5, INK, 1, 0, "%s", "abc");  // 100 + (3 - 9) / 2
    EXPECT_EQ(ink_in_rows(200, 205, &left, &right), 45);
    EXPECT_EQ(left, 97);
    std::vector<uint8_t> label(256 * 20, 0);
    gamefont_draw_centred_into(label.data(), 256, 20, 0, 0, 256, 20, 255, 0, 0, "%s", "abcd");
    EXPECT_EQ(label[7 * 256 + 122], 255);
    EXPECT_EQ(label[7 * 256 + 121], 0);
}

TEST_F(GameFontTest, APercentSignInTheFormattedTextIsDrawnAsItIs) {
    gamefont_draw_text(0, 0, INK, 1, 0, "%d%%", 100);
    gamefont_draw_centred(0, 20, 100, 5, INK, 1, 0, "%s", "100%");
    gamefont_draw_wrapped(0, 40, 100, 5, INK, 1, 0, "%s", "50% d");
    EXPECT_EQ(ink_in_rows(0, 5), 4 * 15);
    EXPECT_EQ(ink_in_rows(20, 25), 4 * 15);
    EXPECT_EQ(ink_in_rows(40, 45), 4 * 15);
}

TEST_F(GameFontTest, WrappingFillsLinesToTheAverageWidth) {
    // 42 pixels in a 30-wide box: two lines of at most 21; the first word (30) stands alone.
    gamefont_draw_wrapped(100, 100, 30, 20, INK, 1, 0, "%s", "aaaaaaaaaa b c");
    int32_t left = 0, right = 0;
    EXPECT_EQ(ink_in_rows(105, 110, &left, &right), 10 * 15);  // y = 100 + (20 - 10) / 2
    EXPECT_EQ(left, 100);
    EXPECT_EQ(ink_in_rows(110, 115, &left, &right), 2 * 15);  // "b c", centred: 100 + (30 - 9) / 2
    EXPECT_EQ(left, 110);
    EXPECT_EQ(right, 118);
    EXPECT_EQ(ink_in_rows(0, 105) + ink_in_rows(115, 480), 0);

    // Lines break at the last space that keeps them within the average width.
    screen.assign(screen.size(), PAPER);
    gamefont_draw_wrapped(0, 0, 40, 30, INK, 1, 0, "%s", "ab cd ef gh ij");  // 42: two lines, limit 21
    EXPECT_EQ(ink_in_rows(10, 15), 4 * 15);  // "ab cd ef" is 24 > 21: the line ends at "cd"
    EXPECT_EQ(ink_in_rows(15, 20), 6 * 15);  // the rest, whatever its width
    EXPECT_EQ(ink_in_rows(10, 15) + ink_in_rows(15, 20) + ink_in_rows(20, 25), 10 * 15);

    // A box without width takes the text as one line.
    screen.assign(screen.size(), PAPER);
    gamefont_draw_wrapped(50, 50, 0, 5, INK, 1, 0, "%s", "ab cd");
    EXPECT_EQ(ink_in_rows(50, 55), 4 * 15);
    EXPECT_EQ(ink_in_rows(55, 480), 0);
}

TEST_F(GameFontTest, EmptySlotsDrawNothing) {
    gamefont_draw_text(0, 0, INK, 0, 3, "abc");
    gamefont_draw_centred(0, 0, 50, 50, INK, 0, 3, "abc");
    gamefont_draw_wrapped(0, 0, 50, 50, INK, 0, 3, "abc");
    display_state.work_buffer = nullptr;
    gamefont_draw_text(0, 0, INK, 0, 0, "abc");  // no back buffer
    gamefont_draw_number(0, 0, -12, INK, 0);
    display_state.work_buffer = screen.data();
    EXPECT_EQ(ink_in_rows(0, 480), 0);
    gamefont_draw_number(0, 0, -12, INK, 1);
    EXPECT_EQ(ink_in_rows(0, 5), 3 * 15);
}

}  // namespace
