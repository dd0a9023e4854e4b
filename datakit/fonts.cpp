// The bitmap fonts of the front end and of the match engine as ".FNT" strip fonts: printable
// ASCII, one glyph cell per character, every cell exactly as high as the size in the font's name.
// Sizes from 10 pixels up are rendered from the DejaVu typefaces with FreeType; below that no
// outline survives the pixel grid, so the 6- and 8-pixel fonts are drawn by hand here.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "datakit/kit.h"

namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";
// The range runs from space to tilde, so an outline font carries 95 glyphs (126 - 32 + 1). Both
// the measuring loop and the rendering loop use these bounds; if they differed, a glyph that was
// never measured could fall outside the cell.
constexpr int FIRST_CODE = 32;
constexpr int LAST_CODE = 126;

// One hand-drawn character. The strings are checked only when build_pixel_font unpacks them: the
// number of rows must equal the font's height and all rows of a glyph must be equally wide, though
// widths may differ between glyphs. "#|#|#|#|.|#|.|." is a glyph one column wide and eight rows
// high.
struct PixelGlyph {
    char code;
    const char* rows;  // one string per row, '|' between rows, '#' a set pixel
};

// kPixel8
const PixelGlyph kPixel8[] = {
    {' ', "...|...|...|...|...|...|...|..."},
    {'!', "#|#|#|#|.|#|.|."},
    {'"', "#.#|#.#|...|...|...|...|...|..."},
    {'#', ".#.#.|#####|.#.#.|.#.#.|#####|.#.#.|.....|....."},
    {'$', "..#..|.####|#.#..|.###.|..#.#|####.|..#..|....."},
    {'%', "##..#|##.#.|..#..|.#...|#.##.|..##.|.....|....."},
    {'&', ".#...|#.#..|.#...|#.#.#|#..#.|.##.#|.....|....."},
    {'\'', "#|#|.|.|.|.|.|."},
    {'(', ".#|#.|#.|#.|#.|#.|.#|.."},
    {')', "#.|.#|.#|.#|.#|.#|#.|.."},
    {'*', "...|#.#|.#.|#.#|...|...|...|..."},
    {'+', "...|...|.#.|###|.#.|...|...|..."},
    {',', "..|..|..|..|..|.#|#.|.."},
    {'-', "...|...|...|###|...|...|...|..."},
    {'.', ".|.|.|.|.|#|.|."},
    {'/', "..#|..#|.#.|.#.|#..|#..|...|..."},
    {'0', ".##.|#..#|#.##|##.#|#..#|.##.|....|...."},
    {'1', ".#.|##.|.#.|.#.|.#.|###|...|..."},
    {'2', ".##.|#..#|...#|..#.|.#..|####|....|...."},
    {'3', "###.|...#|.##.|...#|...#|###.|....|...."},
    {'4', "#..#|#..#|#..#|####|...#|...#|....|...."},
    {'5', "####|#...|###.|...#|...#|###.|....|...."},
    {'6', ".##.|#...|###.|#..#|#..#|.##.|....|...."},
    {'7', "####|...#|..#.|..#.|.#..|.#..|....|...."},
    {'8', ".##.|#..#|.##.|#..#|#..#|.##.|....|...."},
    {'9', ".##.|#..#|#..#|.###|...#|.##.|....|...."},
    {':', ".|.|#|.|.|#|.|."},
    {';', "..|..|.#|..|..|.#|#.|.."},
    {'<', "...|..#|.#.|#..|.#.|..#|...|..."},
    {'=', "...|...|###|...|###|...|...|..."},
    {'>', "...|#..|.#.|..#|.#.|#..|...|..."},
    {'?', ".##.|#..#|..#.|.#..|....|.#..|....|...."},
    {'@', ".###.|#...#|#.###|#.#.#|#.##.|#....|.###.|....."},
    {'A', ".##.|#..#|#..#|####|#..#|#..#|....|...."},
    {'B', "###.|#..#|###.|#..#|#..#|###.|....|...."},
    {'C', ".##.|#..#|#...|#...|#..#|.##.|....|...."},
    {'D', "###.|#..#|#..#|#..#|#..#|###.|....|...."},
    {'E', "####|#...|###.|#...|#...|####|....|...."},
    {'F', "####|#...|###.|#...|#...|#...|....|...."},
    {'G', ".##.|#...|#...|#.##|#..#|.###|....|...."},
    {'H', "#..#|#..#|####|#..#|#..#|#..#|....|...."},
    {'I', "###|.#.|.#.|.#.|.#.|###|...|..."},
    {'J', "...#|...#|...#|...#|#..#|.##.|....|...."},
    {'K', "#..#|#.#.|##..|#.#.|#..#|#..#|....|...."},
    {'L', "#...|#...|#...|#...|#...|####|....|...."},
    {'M', "#...#|##.##|#.#.#|#...#|#...#|#...#|.....|....."},
    {'N', "#..#|##.#|#.##|#..#|#..#|#..#|....|...."},
    {'O', ".##.|#..#|#..#|#..#|#..#|.##.|....|...."},
    {'P', "###.|#..#|#..#|###.|#...|#...|....|...."},
    {'Q', ".##.|#..#|#..#|#..#|#.#.|.#.#|....|...."},
    {'R', "###.|#..#|#..#|###.|#.#.|#..#|....|...."},
    {'S', ".###|#...|.##.|...#|...#|###.|....|...."},
    {'T', "#####|..#..|..#..|..#..|..#..|..#..|.....|....."},
    {'U', "#..#|#..#|#..#|#..#|#..#|.##.|....|...."},
    {'V', "#...#|#...#|#...#|.#.#.|.#.#.|..#..|.....|....."},
    {'W', "#...#|#...#|#...#|#.#.#|##.##|#...#|.....|....."},
    {'X', "#..#|#..#|.##.|.##.|#..#|#..#|....|...."},
    {'Y', "#...#|#...#|.#.#.|..#..|..#..|..#..|.....|....."},
    {'Z', "####|...#|..#.|.#..|#...|####|....|...."},
    {'[', "##|#.|#.|#.|#.|#.|##|.."},
    {'\\', "#..|#..|.#.|.#.|..#|..#|...|..."},
    {']', "##|.#|.#|.#|.#|.#|##|.."},
    {'^', ".#.|#.#|...|...|...|...|...|..."},
    {'_', "....|....|....|....|....|....|....|####"},
    {'`', "#.|.#|..|..|..|..|..|.."},
    {'a', "....|....|.###|#..#|#..#|.###|....|...."},
    {'b', "#...|#...|###.|#..#|#..#|###.|....|...."},
    {'c', "...|...|.##|#..|#..|.##|...|..."},
    {'d', "...#|...#|.###|#..#|#..#|.###|....|...."},
    {'e', "....|....|.##.|####|#...|.###|....|...."},
    {'f', ".##|#..|###|#..|#..|#..|...|..."},
    {'g', "....|....|.###|#..#|#..#|.###|...#|.##."},
    {'h', "#...|#...|###.|#..#|#..#|#..#|....|...."},
    {'i', "#|.|#|#|#|#|.|."},
    {'j', ".#|..|.#|.#|.#|.#|.#|#."},
    {'k', "#...|#...|#..#|#.#.|###.|#..#|....|...."},
    {'l', "#|#|#|#|#|#|.|."},
    {'m', ".....|.....|####.|#.#.#|#.#.#|#.#.#|.....|....."},
    {'n', "....|....|###.|#..#|#..#|#..#|....|...."},
    {'o', "....|....|.##.|#..#|#..#|.##.|....|...."},
    {'p', "....|....|###.|#..#|#..#|###.|#...|#..."},
    {'q', "....|....|.###|#..#|#..#|.###|...#|...#"},
    {'r', "...|...|#.#|##.|#..|#..|...|..."},
    {'s', "....|....|.###|##..|..##|###.|....|...."},
    {'t', ".#.|.#.|###|.#.|.#.|..#|...|..."},
    {'u', "....|....|#..#|#..#|#..#|.###|....|...."},
    {'v', "...|...|#.#|#.#|#.#|.#.|...|..."},
    {'w', ".....|.....|#...#|#.#.#|#.#.#|.#.#.|.....|....."},
    {'x', "....|....|#..#|.##.|.##.|#..#|....|...."},
    {'y', "....|....|#..#|#..#|#..#|.###|...#|.##."},
    {'z', "....|....|####|..#.|.#..|####|....|...."},
    {'{', "..#|.#.|.#.|#..|.#.|.#.|..#|..."},
    {'|', "#|#|#|#|#|#|#|."},
    {'}', "#..|.#.|.#.|..#|.#.|.#.|#..|..."},
    {'~', "....|....|.#.#|#.#.|....|....|....|...."},
};

// kPixel6
const PixelGlyph kPixel6[] = {
    {' ', "..|..|..|..|..|.."},
    {'!', "#|#|#|.|#|."},
    {'"', "#.#|#.#|...|...|...|..."},
    {'#', ".#.#.|#####|.#.#.|#####|.#.#.|....."},
    {'$', ".##|##.|.#.|.##|##.|..."},
    {'%', "#.#|..#|.#.|#..|#.#|..."},
    {'&', ".#..|#.#.|.#.#|#.#.|.#.#|...."},
    {'\'', "#|#|.|.|.|."},
    {'(', ".#|#.|#.|#.|.#|.."},
    {')', "#.|.#|.#|.#|#.|.."},
    {'*', "...|#.#|.#.|#.#|...|..."},
    {'+', "...|.#.|###|.#.|...|..."},
    {',', "..|..|..|..|.#|#."},
    {'-', "...|...|###|...|...|..."},
    {'.', ".|.|.|.|#|."},
    {'/', "..#|..#|.#.|#..|#..|..."},
    {'0', "###|#.#|#.#|#.#|###|..."},
    {'1', ".#.|##.|.#.|.#.|###|..."},
    {'2', "##.|..#|.#.|#..|###|..."},
    {'3', "##.|..#|.#.|..#|##.|..."},
    {'4', "#.#|#.#|###|..#|..#|..."},
    {'5', "###|#..|##.|..#|##.|..."},
    {'6', ".##|#..|###|#.#|###|..."},
    {'7', "###|..#|.#.|.#.|.#.|..."},
    {'8', "###|#.#|###|#.#|###|..."},
    {'9', "###|#.#|###|..#|##.|..."},
    {':', ".|#|.|#|.|."},
    {';', "..|.#|..|.#|#.|.."},
    {'<', "..#|.#.|#..|.#.|..#|..."},
    {'=', "...|###|...|###|...|..."},
    {'>', "#..|.#.|..#|.#.|#..|..."},
    {'?', "##.|..#|.#.|...|.#.|..."},
    {'@', ".##.|#.##|#.##|#...|.##.|...."},
    {'A', ".#.|#.#|###|#.#|#.#|..."},
    {'B', "##.|#.#|##.|#.#|##.|..."},
    {'C', ".##|#..|#..|#..|.##|..."},
    {'D', "##.|#.#|#.#|#.#|##.|..."},
    {'E', "###|#..|##.|#..|###|..."},
    {'F', "###|#..|##.|#..|#..|..."},
    {'G', ".##|#..|#.#|#.#|.##|..."},
    {'H', "#.#|#.#|###|#.#|#.#|..."},
    {'I', "###|.#.|.#.|.#.|###|..."},
    {'J', "..#|..#|..#|#.#|.#.|..."},
    {'K', "#.#|#.#|##.|#.#|#.#|..."},
    {'L', "#..|#..|#..|#..|###|..."},
    {'M', "#...#|##.##|#.#.#|#...#|#...#|....."},
    {'N', "#..#|##.#|#.##|#..#|#..#|...."},
    {'O', ".#.|#.#|#.#|#.#|.#.|..."},
    {'P', "##.|#.#|##.|#..|#..|..."},
    {'Q', ".#.|#.#|#.#|##.|.##|..."},
    {'R', "##.|#.#|##.|#.#|#.#|..."},
    {'S', ".##|#..|.#.|..#|##.|..."},
    {'T', "###|.#.|.#.|.#.|.#.|..."},
    {'U', "#.#|#.#|#.#|#.#|###|..."},
    {'V', "#.#|#.#|#.#|#.#|.#.|..."},
    {'W', "#...#|#...#|#.#.#|##.##|#...#|....."},
    {'X', "#.#|#.#|.#.|#.#|#.#|..."},
    {'Y', "#.#|#.#|.#.|.#.|.#.|..."},
    {'Z', "###|..#|.#.|#..|###|..."},
    {'[', "##|#.|#.|#.|##|.."},
    {'\\', "#..|#..|.#.|..#|..#|..."},
    {']', "##|.#|.#|.#|##|.."},
    {'^', ".#.|#.#|...|...|...|..."},
    {'_', "...|...|...|...|...|###"},
    {'`', "#.|.#|..|..|..|.."},
    {'a', "...|...|.##|#.#|.##|..."},
    {'b', "#..|#..|##.|#.#|##.|..."},
    {'c', "...|...|.##|#..|.##|..."},
    {'d', "..#|..#|.##|#.#|.##|..."},
    {'e', "...|...|.##|##.|.##|..."},
    {'f', ".##|#..|##.|#..|#..|..."},
    {'g', "...|...|.##|#.#|.##|##."},
    {'h', "#..|#..|##.|#.#|#.#|..."},
    {'i', "#|.|#|#|#|."},
    {'j', ".#|..|.#|.#|.#|#."},
    {'k', "#..|#..|#.#|##.|#.#|..."},
    {'l', "#|#|#|#|#|."},
    {'m', ".....|.....|####.|#.#.#|#.#.#|....."},
    {'n', "...|...|##.|#.#|#.#|..."},
    {'o', "...|...|.#.|#.#|.#.|..."},
    {'p', "...|...|##.|#.#|##.|#.."},
    {'q', "...|...|.##|#.#|.##|..#"},
    {'r', "...|...|#.#|##.|#..|..."},
    {'s', "...|...|.##|.#.|##.|..."},
    {'t', "...|.#.|###|.#.|.##|..."},
    {'u', "...|...|#.#|#.#|.##|..."},
    {'v', "...|...|#.#|#.#|.#.|..."},
    {'w', ".....|.....|#...#|#.#.#|.#.#.|....."},
    {'x', "...|...|#.#|.#.|#.#|..."},
    {'y', "...|...|#.#|#.#|.##|##."},
    {'z', "...|...|##.|.#.|.##|..."},
    {'{', ".##|.#.|#..|.#.|.##|..."},
    {'|', "#|#|#|#|#|."},
    {'}', "##.|.#.|..#|.#.|##.|..."},
    {'~', "....|.#.#|#.#.|....|....|...."},
};

// The recipe for one font file. A null face sends it to build_pixel_font, which reads the pixel
// table and the embolden flag; otherwise render_outline_font opens the face and ignores those last
// three fields.
struct FontDesc {
    const char* game_name;
    const char* face;  // file in FONT_DIR, or null for a hand-drawn font
    // For an outline font this is a limit that the rendering size is searched against, not the
    // size passed to FreeType. For a hand-drawn font it must match the number of rows in each
    // glyph string.
    int height;        // cell height in pixels
    const PixelGlyph* pixels = nullptr;
    size_t pixel_count = 0;
    bool embolden = false;  // hand-drawn fonts: each stroke doubled one column to the right
};

// The front end's fonts, named from the data root.
const FontDesc kFrontFonts[] = {
    {"front\\font\\FONT16.FNT", "DejaVuSans.ttf", 16}, {"front\\font\\FONT16B.FNT", "DejaVuSans-Bold.ttf", 16},
    {"front\\font\\FONT18.FNT", "DejaVuSans.ttf", 18}, {"front\\font\\FONT12B.FNT", "DejaVuSans-Bold.ttf", 12},
    {"front\\font\\FONT12.FNT", "DejaVuSans.ttf", 12},
};

// The match engine's fonts, named as the engine opens them during a match.
const FontDesc kMatchFonts[] = {
    {"art\\font6.fnt", nullptr, 6, kPixel6, std::size(kPixel6)},
    {"art\\font8.fnt", nullptr, 8, kPixel8, std::size(kPixel8)},
    {"art\\font8b.fnt", nullptr, 8, kPixel8, std::size(kPixel8), true},
    {"art\\font10.fnt", "DejaVuSans.ttf", 10},
    {"art\\font12.fnt", "DejaVuSans.ttf", 12},
    {"art\\font16.fnt", "DejaVuSans.ttf", 16},
    {"art\\font16b.fnt", "DejaVuSans-Bold.ttf", 16},
    {"art\\font18.fnt", "DejaVuSans.ttf", 18},
};

// One glyph: a cell of `width` x font height, 0/1 bytes.
struct Glyph {
    uint8_t code;
    int width;
    // Stored row by row without padding, so pixel (x, y) is at y * width + x.
    std::vector<uint8_t> cell;
};

// Renders one character into the face's single glyph slot at the size last set. The next call
// overwrites that slot, so callers must finish with the bitmap before loading another character.
// The pixel mode is checked because the copying loop reads one bit per pixel and would misread a
// grey bitmap.
bool load_glyph(FT_Face face, int code) {
    return FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0 &&
           face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

// The rows above (top) and below (bottom, negative) the baseline that the printable characters
// reach at the face's current size.
bool measure(FT_Face face, int* top, int* bottom) {
    *top = 0;
    *bottom = 0;
    // Both extents start at 0, so the baseline itself is always inside the measured range. A glyph
    // whose bitmap_top is 7 and which has 9 rows reaches 7 - 9 = -2, two rows below the baseline.
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        if (!load_glyph(face, code)) return false;
        const FT_GlyphSlot g = face->glyph;
        // A glyph with no ink, such as the space, has no rows to measure and must not influence
        // the extents.
        if (g->bitmap.rows == 0) continue;
        *top = std::max(*top, g->bitmap_top);
        *bottom = std::min(*bottom, g->bitmap_top - int(g->bitmap.rows));
    }
    return true;
}

// Finds a size that suits the cell, then turns each character's one-bit bitmap into a cell with
// one byte per pixel. All characters share one baseline, so they line up when the cells are set
// side by side. Glyphs already appended stay in the list on failure, and render_font then discards
// them.
bool render_outline_font(FT_Library lib, const FontDesc& desc, std::vector<Glyph>* glyphs) {
    std::string path = std::string(FONT_DIR) + desc.face;
    FT_Face face = nullptr;
    // From here on the face is open, and every return below has to release it with FT_Done_Face.
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fonts: cannot open %s\n", path.c_str());
        return false;
    }
    // The largest size whose printable characters fit the cell.
    const int h = desc.height;
    int top = 0, bottom = 0;
    // A pixel size describes the em square, not the ink, so the search begins a little above the
    // cell height and steps down until the real extents fit. A 16-pixel cell is tried at 20, 19,
    // 18 and so on.
    int size = h + 4;
    for (; size > 2; --size) {
        // The size must be set before measuring, because measure loads glyphs at whatever size the
        // face currently has.
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0 || !measure(face, &top, &bottom)) {
            FT_Done_Face(face);
            return false;
        }
        // Leaving here keeps the face at the accepted size, with top and bottom describing that
        // same size. The baseline and the glyph loop below depend on the three agreeing.
        if (top - bottom <= h) break;
    }
    // Spare rows are split above and below, with an odd one going below. With h = 16, top = 10 and
    // bottom = -3 the ink spans 13 rows and 3 are spare: the baseline becomes 10 + 1 = 11, the
    // highest ink falls in row 1 and the lowest in row 13.
    const int baseline = top + (h - (top - bottom)) / 2;  // the baseline's row in the cell

    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        if (!load_glyph(face, code)) {
            FT_Done_Face(face);
            return false;
        }
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        // FreeType gives the advance in 64ths of a pixel, and adding 32 before the shift rounds to
        // the nearest whole pixel. An advance of 500 gives 532 >> 6 = 8.
        int advance = int((g->advance.x + 32) >> 6);
        // The cell covers the advance and also any ink that sticks out on either side, since a
        // strip font has no way to let glyphs overlap. With bitmap_left = -1, a bitmap 6 wide and
        // an advance of 5, left is -1 and right is 5, so the cell is 6 wide. A positive
        // bitmap_left leaves left at 0 and keeps its clear columns.
        int left = std::min(0, g->bitmap_left);
        int right = std::max(advance, g->bitmap_left + int(bm.width));
        Glyph glyph;
        glyph.code = uint8_t(code);
        glyph.width = right - left;
        glyph.cell.assign(size_t(glyph.width) * h, 0);
        for (unsigned r = 0; r < bm.rows; ++r) {
            // bitmap_top counts upwards from the baseline while cell rows count downwards, hence
            // the subtraction. Rows that fall outside the cell are dropped, because writing them
            // would land beyond the vector.
            int y = baseline - g->bitmap_top + int(r);
            if (y < 0 || y >= h) continue;
            // The pitch is the distance in bytes between rows, including padding, and it is
            // signed. The row number is therefore cast to a signed type before multiplying.
            const uint8_t* row = bm.buffer + ptrdiff_t(r) * bm.pitch;
            for (unsigned c = 0; c < bm.width; ++c) {
                // Bits are packed with the leftmost pixel in the highest bit. Column 10 is in byte
                // 1 under the mask 0x80 >> 2 = 0x20.
                if (row[c >> 3] & (0x80 >> (c & 7))) {
                    // Subtracting left moves the leftmost column of the cell to 0. In the case of
                    // bitmap_left = -1 and left = -1, the first bitmap column lands in x = 0.
                    int x = g->bitmap_left - left + int(c);
                    glyph.cell[size_t(y) * glyph.width + x] = 1;
                }
            }
        }
        glyphs->push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    return true;
}

// A hand-drawn font: each glyph's rows as drawn, then one clear column of spacing.
bool build_pixel_font(const FontDesc& desc, std::vector<Glyph>* glyphs) {
    const int h = desc.height;
    for (size_t i = 0; i < desc.pixel_count; ++i) {
        const PixelGlyph& pg = desc.pixels[i];
        std::vector<std::string> rows;
        std::string row;
        // The loop has no condition of its own because the terminating zero also has to close a
        // row: the last row has no '|' after it. "#|." thus gives two rows, and even an empty
        // string gives one, so rows[0] below exists.
        for (const char* p = pg.rows;; ++p) {
            if (*p == '|' || *p == 0) {
                rows.push_back(row);
                row.clear();
                if (*p == 0) break;
            } else {
                row.push_back(*p);
            }
        }
        int drawn = int(rows[0].size());
        // A drawing with a missing row or a row of the wrong width fails the whole font. This
        // check also keeps the indexing below within each row string.
        if (int(rows.size()) != h) return false;
        for (const std::string& r : rows) {
            if (int(r.size()) != drawn) return false;
        }
        Glyph glyph;
        glyph.code = uint8_t(pg.code);
        // The extra column is the gap to the next character. An emboldened glyph needs two: a
        // stroke in the last drawn column spills into the first, and the second stays clear. A
        // glyph drawn 3 wide takes 4 columns normally and 5 when bold.
        glyph.width = drawn + (desc.embolden ? 2 : 1);
        glyph.cell.assign(size_t(glyph.width) * h, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < drawn; ++x) {
                if (rows[size_t(y)][size_t(x)] != '#') continue;
                glyph.cell[size_t(y) * glyph.width + x] = 1;
                // The doubled pixel may be one the drawing leaves clear. Since clear pixels are
                // skipped rather than written as 0, the next pass of the loop does not erase it.
                if (desc.embolden) glyph.cell[size_t(y) * glyph.width + x + 1] = 1;
            }
        }
        glyphs->push_back(std::move(glyph));
    }
    return true;
}

// The ".FNT" image: the glyphs side by side in one strip, in the order given.
bool encode_font(const std::vector<Glyph>& glyphs, int h, std::vector<uint8_t>* file) {
    // The file is laid out as three 16-bit numbers (glyph count, strip width, height), then a
    // table of codes, a table of widths, a table of 16-bit offsets, and finally the pixels. The
    // tables are parallel: entry i in each belongs to glyph i.
    int n = int(glyphs.size());
    int w = 0;
    for (const Glyph& g : glyphs) w += g.width;
    // The width limit keeps the strip width, and every offset within it, in the positive range of
    // a signed 16-bit number. The check comes before the output is touched, so a rejected font
    // leaves the buffer as it was.
    if (w > 32767 || n > 255) return false;
    file->clear();
    // Writes the low byte first whatever the host's byte order: 300 becomes 0x2c, 0x01.
    auto put16 = [file](int v) {
        file->push_back(uint8_t(v & 0xff));
        file->push_back(uint8_t((v >> 8) & 0xff));
    };
    put16(n);
    put16(w);
    put16(h);
    for (const Glyph& g : glyphs) file->push_back(g.code);
    for (const Glyph& g : glyphs) file->push_back(uint8_t(g.width));
    // Each offset is the sum of the widths before it. Widths of 4, 2 and 5 give offsets 0, 4 and 6
    // in a strip 11 wide.
    int offset = 0;
    for (const Glyph& g : glyphs) {
        put16(offset);
        offset += g.width;
    }
    // The pixels start after 6 + 4 * n bytes, which is 386 for a font of 95 glyphs.
    size_t bitmap_start = file->size();
    file->resize(bitmap_start + size_t(w) * h, 0);
    // The running offset starts again so that the pixels are placed exactly where the offset table
    // says. Strip rows are w bytes long, not g.width: in the 11-wide strip, pixel (1, 2) of the
    // glyph at offset 6 goes to 2 * 11 + 6 + 1 = 29.
    offset = 0;
    for (const Glyph& g : glyphs) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < g.width; ++x) {
                (*file)[bitmap_start + size_t(y) * w + offset + x] = g.cell[size_t(y) * g.width + x];
            }
        }
        offset += g.width;
    }
    return true;
}

// Both builders deliver the same Glyph list, so the encoder does not know how a font was made. A
// failed build is never encoded.
bool render_font(FT_Library lib, const FontDesc& desc, std::vector<uint8_t>* file) {
    std::vector<Glyph> glyphs;
    bool ok = desc.face ? render_outline_font(lib, desc, &glyphs) : build_pixel_font(desc, &glyphs);
    return ok && encode_font(glyphs, desc.height, file);
}

// One FreeType library serves all the fonts and must outlive every face opened from it;
// render_outline_font closes its face before returning, so releasing the library last is in order.
bool write_fonts(const kit::Context& ctx) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    auto write = [&](const FontDesc& desc, const std::string& name) {
        std::vector<uint8_t> file;
        // Rendering and writing failures end in the same message. For a typeface that cannot be
        // opened, render_outline_font has already printed the path.
        if (render_font(lib, desc, &file) && ctx.write(name, file)) return true;
        std::fprintf(stderr, "fonts: cannot write %s\n", name.c_str());
        return false;
    };
    bool ok = true;
    // Once ok is false the && skips the remaining fonts in both loops, so nothing more is written,
    // yet control still reaches FT_Done_FreeType. Fonts written before the failure are left in
    // place.
    for (const FontDesc& desc : kFrontFonts) ok = ok && write(desc, desc.game_name);
    // The engine's names are relative to the match's folder and pass through kit::match_file to
    // reach it; the front end's names are used as they stand.
    for (const FontDesc& desc : kMatchFonts) ok = ok && write(desc, kit::match_file(desc.game_name));
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace

KIT_STEP("fonts", write_fonts);
