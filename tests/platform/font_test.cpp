#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "tests/common/temp_dir.h"

namespace {

// A hand-made font three rows high:
//   'A' width 2 at column 0:  #.  /  ##  /  .#
//   'B' width 3 at column 2:  ###  /  #.#  /  ###
//   'Z' width 0 at column 5
struct FontFile {
    std::vector<uint8_t> codes{'A', 'B', 'Z'};
    std::vector<uint8_t> widths{2, 3, 0};
    std::vector<int16_t> offsets{0, 2, 5};
    uint16_t w = 5;
    uint16_t h = 3;
    std::vector<uint8_t> bitmap{1, 0, 1, 1, 1,  //
                                1, 1, 1, 0, 1,  //
                                0, 1, 1, 1, 1};

    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> out;
        auto put16 = [&out](int v) {
            out.push_back(uint8_t(v & 0xff));
            out.push_back(uint8_t((v >> 8) & 0xff));
        };
        put16(int(codes.size()));
        put16(w);
        put16(h);
        out.insert(out.end(), codes.begin(), codes.end());
        out.insert(out.end(), widths.begin(), widths.end());
        for (int16_t o : offsets) put16(o);
        out.insert(out.end(), bitmap.begin(), bitmap.end());
        return out;
    }
};

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.assign(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0xEE);
        display_state.work_buffer = screen.data();
        display_state.pitch = SCREEN_WIDTH;
    }
    void TearDown() override { font_free_all(); }

    // Loads a font image into a slot through the data files.
    void load(const std::vector<unsigned char>& bytes, int32_t slot = 0) {
        dir.write("front/font/test.fnt", bytes);
        gmtest::CurrentDir cd(dir.path());
        font_load("front\\font\\TEST.FNT", slot);
    }

    uint8_t at(int x, int y) const { return screen[size_t(y) * SCREEN_WIDTH + x]; }
    // The pixels of a row segment as text: '#' colour 9, '0' colour 0, '.' untouched.
    std::string row(int x, int y, int count) const {
        std::string s;
        for (int i = 0; i < count; ++i) {
            uint8_t v = at(x + i, y);
            s.push_back(v == 9 ? '#' : v == 0 ? '0' : v == 0xEE ? '.' : '?');
        }
        return s;
    }
    size_t touched() const {
        size_t n = 0;
        for (uint8_t v : screen) n += v != 0xEE;
        return n;
    }

    gmtest::TempDir dir;
    std::vector<uint8_t> screen;
};

TEST_F(FontTest, LoadsTheFileIntoItsSlot) {
    load(FontFile().bytes(), 3);
    const FontSlot* f = FontSlots[3];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->count, 3);
    EXPECT_EQ(f->width, 5);
    EXPECT_EQ(f->height, 3);
    EXPECT_EQ(f->codes[1], 'B');
    EXPECT_EQ(f->widths[1], 3);
    EXPECT_EQ(f->offsets[2], 5);
    EXPECT_EQ(f->bitmap[5], 1);
    font_free_all();
    for (FontSlot* slot : FontSlots) EXPECT_EQ(slot, nullptr);
}

TEST_F(FontTest, MalformedFilesLeaveTheSlotEmpty) {
    struct Case {
        const char* what;
        FontFile file;
        int size_change;
    };
    std::vector<Case> cases;
    cases.push_back({"one byte short", FontFile(), -1});
    cases.push_back({"one byte too many", FontFile(), +1});
    {
        FontFile f;
        f.offsets[1] = 3;  // 3 + 3 > 5
        cases.push_back({"glyph past the bitmap", f, 0});
    }
    {
        FontFile f;
        f.offsets[0] = -1;
        cases.push_back({"negative offset", f, 0});
    }
    {
        FontFile f;
        f.offsets[2] = 6;  // a zero-width glyph may sit at w, not past it
        cases.push_back({"empty glyph past the end", f, 0});
    }
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.file.bytes();
        if (c.size_change < 0) bytes.pop_back();
        if (c.size_change > 0) bytes.push_back(0);
        load(FontFile().bytes(), 1);  // a good font first: a bad one must not leave it behind
        load(bytes, 1);
        EXPECT_EQ(FontSlots[1], nullptr) << c.what;
    }
    for (size_t n : {0, 3, 5}) {
        load(std::vector<unsigned char>(n, 0), 2);
        EXPECT_EQ(FontSlots[2], nullptr) << n << "-byte file";
    }
    EXPECT_EQ(font_slot_from_image(FontFile().bytes().data(), 5), nullptr);
}

TEST_F(FontTest, MissingFileOrBadSlotLoadsNothing) {
    gmtest::CurrentDir cd(dir.path());
    font_load("front\\font\\NOPE.FNT", 0);
    EXPECT_EQ(FontSlots[0], nullptr);
    font_load("front\\font\\NOPE.FNT", 8);
    font_load("front\\font\\NOPE.FNT", -1);
    EXPECT_EQ(font_text_width(0, "A"), -1);
    font_draw_text(0, 0, 9, 0, 0, "AB");
    font_draw_text(0, 0, 9, 0, 8, "AB");
    font_draw_text_centered(0, 0, 100, 100, 9, 0, 0, "AB");
    EXPECT_EQ(touched(), 0u);
}

TEST_F(FontTest, MeasuresFormattedText) {
    load(FontFile().bytes());
    struct Case {
        std::string text;
        int32_t width;
    } cases[] = {
        {"", 0}, {"A", 2}, {"AB", 5}, {"ZZZ", 0}, {"AZB", 5}, {"a", 7}, {"A?B", 12}, {"\xC1", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(font_text_width(0, "%s", c.text.c_str()), c.width) << c.text;
    EXPECT_EQ(font_text_width(0, "%c%c", 'A', 'B'), 5);
    EXPECT_EQ(font_text_width(0, "%d", 12), 14);
    // Text from outside is an argument: its percent signs are characters, not conversions.
    EXPECT_EQ(font_text_width(0, "%s", "%d"), 14);
    // Formatting stops at 255 characters.
    EXPECT_EQ(font_text_width(0, "%s", std::string(400, 'A').c_str()), 255 * 2);
}

TEST_F(FontTest, DrawsGlyphsWithOrWithoutBackground) {
    load(FontFile().bytes());
    font_draw_text(10, 20, 9, 1, 0, "%s", "AB");
    EXPECT_EQ(row(9, 20, 7), ".#.###.");
    EXPECT_EQ(row(9, 21, 7), ".###.#.");
    EXPECT_EQ(row(9, 22, 7), "..####.");
    EXPECT_EQ(touched(), 12u);

    font_draw_text(10, 30, 9, 0, 0, "%s", "AB");
    EXPECT_EQ(row(9, 30, 7), ".#0###.");
    EXPECT_EQ(row(9, 31, 7), ".###0#.");
    EXPECT_EQ(row(9, 32, 7), ".0####.");
    EXPECT_EQ(row(9, 29, 7), ".......");  // the background is as high as the font, no more
    EXPECT_EQ(row(9, 33, 7), ".......");
}

TEST_F(FontTest, EmptyAndMissingGlyphsOnlyMoveThePen) {
    load(FontFile().bytes());
    // 'Z' has width 0: nothing drawn, the pen stays; '?' has no glyph: nothing drawn, 7 on.
    font_draw_text(10, 0, 9, 0, 0, "%s", "ZAZ?A");
    EXPECT_EQ(row(9, 0, 14), ".#0.......#0..");
    EXPECT_EQ(row(9, 1, 14), ".##.......##..");
    EXPECT_EQ(touched(), 12u);
}

TEST_F(FontTest, ClipsAtEveryScreenEdge) {
    load(FontFile().bytes());
    // Left edge: only the visible columns of B.
    font_draw_text(-3, 0, 9, 1, 0, "%s", "AB");
    EXPECT_EQ(row(0, 0, 3), "##.");
    EXPECT_EQ(row(0, 1, 3), ".#.");
    // Right edge: the pen runs on past 639 without wrapping onto the next row.
    font_draw_text(638, 10, 9, 0, 0, "%s", "ABAB");
    EXPECT_EQ(row(636, 10, 4), "..#0");
    EXPECT_EQ(row(0, 11, 4), "....");
    EXPECT_EQ(row(0, 12, 4), "....");
    // Top and bottom edges.
    font_draw_text(100, -2, 9, 1, 0, "%s", "A");
    EXPECT_EQ(row(100, 0, 2), ".#");
    font_draw_text(200, 478, 9, 1, 0, "%s", "A");
    EXPECT_EQ(row(200, 478, 2), "#.");
    EXPECT_EQ(row(200, 479, 2), "##");
    // Far outside: nothing.
    size_t before = touched();
    font_draw_text(-1000, 100, 9, 0, 0, "%s", "ABAB");
    font_draw_text(100, 480, 9, 0, 0, "%s", "ABAB");
    font_draw_text(100, -3, 9, 0, 0, "%s", "ABAB");
    EXPECT_EQ(touched(), before);
}

TEST_F(FontTest, CentresInTheBoxRoundingTowardZero) {
    load(FontFile().bytes());
    struct Case {
        const char* text;
        int32_t box_x, box_width;
        int32_t expect_x;
    } cases[] = {
        {"AB", 100, 11, 103},  // (11 - 5) / 2 = 3
        {"AB", 100, 10, 102},  // (10 - 5) / 2 = 2
        {"ABB", 100, 2, 97},   // (2 - 8) / 2 = -3: wider than the box, starts left of it
        {"ABB", 100, 1, 97},   // (1 - 8) / 2 = -3 toward zero, not -4
    };
    for (const Case& c : cases) {
        std::fill(screen.begin(), screen.end(), 0xEE);
        font_draw_text_centered(c.box_x, 50, c.box_width, 8, 9, 0, 0, "%s", c.text);
        // y = 50 + (8 - 3) / 2 = 52; A's top row starts "#0".
        EXPECT_EQ(row(c.expect_x - 1, 52, 3), ".#0") << c.text << " in " << c.box_width;
        EXPECT_EQ(row(c.expect_x, 51, 2), "..");
    }
    // A box lower than the font: (1 - 3) / 2 = -1.
    std::fill(screen.begin(), screen.end(), 0xEE);
    font_draw_text_centered(0, 10, 2, 1, 9, 1, 0, "%s", "A");
    EXPECT_EQ(row(0, 9, 2), "#.");
    // The formatted text is drawn as it stands: a percent sign in it is not formatted again.
    std::fill(screen.begin(), screen.end(), 0xEE);
    font_draw_text_centered(0, 0, 100, 3, 9, 1, 0, "%s%%", "A");
    EXPECT_EQ(font_text_width(0, "%s%%", "A"), 9);
    EXPECT_EQ(row(44, 0, 4), ".#..");  // x = (100 - 9) / 2 = 45, then the 7-wide gap
}

// The data set's fonts: every one loads, is as high as its name says and covers printable ASCII
// with glyphs that stay inside their cells.
TEST_F(FontTest, DataSetFontsCoverPrintableAscii) {
    // The front end's fonts are named from the data root; the match engine's are read while a
    // match runs, with the match's "game" folder as the root.
    struct Case {
        const char* root;
        const char* name;
        int height;
    } cases[] = {
        {"", "front\\font\\FONT16.FNT", 16},  {"", "front\\font\\FONT16B.FNT", 16}, {"", "front\\font\\FONT18.FNT", 18},
        {"", "front\\font\\FONT12B.FNT", 12}, {"", "front\\font\\FONT12.FNT", 12},  {"game/", "art\\font6.fnt", 6},
        {"game/", "art\\font8.fnt", 8},       {"game/", "art\\font8b.fnt", 8},      {"game/", "art\\font10.fnt", 10},
        {"game/", "art\\font12.fnt", 12},     {"game/", "art\\font16.fnt", 16},     {"game/", "art\\font16b.fnt", 16},
        {"game/", "art\\font18.fnt", 18},
    };
    datapath_reset();  // earlier tests may have remembered "front\\font" elsewhere
    for (const Case& c : cases) {
        datapath_push_root((std::string(GM_DATA_DIR "/") + c.root).c_str());
        font_load(c.name, 0);
        datapath_pop_root();
        const FontSlot* f = FontSlots[0];
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->height, c.height) << c.name;
        for (int ch = 32; ch <= 126; ++ch) {
            int32_t g = font_slot_find_glyph(f, uint8_t(ch));
            ASSERT_GE(g, 0) << c.name << " lacks " << char(ch);
            EXPECT_GT(f->widths[g], 0) << c.name << " " << char(ch);
            int set = 0;
            for (int r = 0; r < f->height; ++r) {
                for (int x = 0; x < f->widths[g]; ++x) set += f->bitmap[r * f->width + f->offsets[g] + x] != 0;
            }
            if (ch == ' ') {
                EXPECT_EQ(set, 0) << c.name;
            } else {
                EXPECT_GT(set, 0) << c.name << " draws nothing for " << char(ch);
            }
        }
        // Ink of a sample line stays in the band of the font's height.
        std::fill(screen.begin(), screen.end(), 0xEE);
        font_draw_text(4, 100, 9, 1, 0, "%s", "Touchdown! Gridmoor 98 (4th & 10) |jgqy|");
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                if (at(x, y) != 0xEE) {
                    ASSERT_TRUE(y >= 100 && y < 100 + c.height) << c.name;
                }
            }
        }
        EXPECT_GT(touched(), 50u) << c.name;
    }
}

}  // namespace
