// The bitmap fonts of the front end and of the match engine, rendered from the DejaVu typefaces
// with FreeType into ".FNT" strip fonts: printable ASCII, one glyph cell per character, every
// cell exactly as high as the size in the font's name.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit/kit.h"

namespace {

constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";
constexpr int FIRST_CODE = 32;
constexpr int LAST_CODE = 126;

struct FontSpec {
    const char* game_name;
    const char* face;  // file in FONT_DIR
    int height;        // cell height in pixels
};

const FontSpec kFonts[] = {
    {"front\\font\\FONT16.FNT", "DejaVuSans.ttf", 16},
    {"front\\font\\FONT16B.FNT", "DejaVuSans-Bold.ttf", 16},
    {"front\\font\\FONT18.FNT", "DejaVuSans.ttf", 18},
    {"front\\font\\FONT12B.FNT", "DejaVuSans-Bold.ttf", 12},
    {"front\\font\\FONT12.FNT", "DejaVuSans.ttf", 12},
    {"art\\font6.fnt", "DejaVuSans.ttf", 6},
    {"art\\font8.fnt", "DejaVuSans.ttf", 8},
    {"art\\font8b.fnt", "DejaVuSans-Bold.ttf", 8},
    {"art\\font10.fnt", "DejaVuSans.ttf", 10},
    {"art\\font12.fnt", "DejaVuSans.ttf", 12},
    {"art\\font16.fnt", "DejaVuSans.ttf", 16},
    {"art\\font16b.fnt", "DejaVuSans-Bold.ttf", 16},
    {"art\\font18.fnt", "DejaVuSans.ttf", 18},
};

// One rendered glyph: a cell of `width` x font height, 0/1 bytes.
struct Glyph {
    uint8_t code;
    int width;
    std::vector<uint8_t> cell;
};

struct Rendered {
    int top;     // highest row above the baseline
    int bottom;  // lowest row below it (negative)
};

bool load_glyph(FT_Face face, int code) {
    return FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0 &&
           face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

// The vertical extent of the printable characters at the face's current size.
bool measure(FT_Face face, Rendered* out) {
    int top = 0, bottom = 0;
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        if (!load_glyph(face, code)) return false;
        const FT_GlyphSlot g = face->glyph;
        if (g->bitmap.rows == 0) continue;
        top = std::max(top, g->bitmap_top);
        bottom = std::min(bottom, g->bitmap_top - int(g->bitmap.rows));
    }
    out->top = top;
    out->bottom = bottom;
    return true;
}

bool render_font(FT_Library lib, const FontSpec& spec, std::vector<uint8_t>* file) {
    std::string path = std::string(FONT_DIR) + spec.face;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fonts: cannot open %s\n", path.c_str());
        return false;
    }
    // The largest size whose printable characters fit the cell.
    Rendered extent{};
    int size = spec.height + 4;
    for (; size > 2; --size) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0 || !measure(face, &extent)) {
            FT_Done_Face(face);
            return false;
        }
        if (extent.top - extent.bottom <= spec.height) break;
    }
    const int h = spec.height;
    const int baseline = extent.top + (h - (extent.top - extent.bottom)) / 2;  // row of the baseline

    std::vector<Glyph> glyphs;
    for (int code = FIRST_CODE; code <= LAST_CODE; ++code) {
        if (!load_glyph(face, code)) {
            FT_Done_Face(face);
            return false;
        }
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        int advance = int((g->advance.x + 32) >> 6);
        int left = std::min(0, g->bitmap_left);
        int right = std::max(advance, g->bitmap_left + int(bm.width));
        Glyph glyph;
        glyph.code = uint8_t(code);
        glyph.width = right - left;
        glyph.cell.assign(size_t(glyph.width) * h, 0);
        for (unsigned r = 0; r < bm.rows; ++r) {
            int y = baseline - g->bitmap_top + int(r);
            if (y < 0 || y >= h) continue;
            const uint8_t* row = bm.buffer + ptrdiff_t(r) * bm.pitch;
            for (unsigned c = 0; c < bm.width; ++c) {
                if (row[c >> 3] & (0x80 >> (c & 7))) {
                    int x = g->bitmap_left - left + int(c);
                    glyph.cell[size_t(y) * glyph.width + x] = 1;
                }
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);

    // The strip: every glyph side by side, in code order.
    int n = int(glyphs.size());
    int w = 0;
    for (const Glyph& g : glyphs) w += g.width;
    if (w > 32767) return false;
    file->clear();
    auto put16 = [file](int v) {
        file->push_back(uint8_t(v & 0xff));
        file->push_back(uint8_t((v >> 8) & 0xff));
    };
    put16(n);
    put16(w);
    put16(h);
    for (const Glyph& g : glyphs) file->push_back(g.code);
    for (const Glyph& g : glyphs) file->push_back(uint8_t(g.width));
    int offset = 0;
    for (const Glyph& g : glyphs) {
        put16(offset);
        offset += g.width;
    }
    size_t bitmap_start = file->size();
    file->resize(bitmap_start + size_t(w) * h, 0);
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

bool write_fonts(const kit::Context& ctx) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    bool ok = true;
    for (const FontSpec& spec : kFonts) {
        std::vector<uint8_t> file;
        if (!render_font(lib, spec, &file) || !ctx.write(spec.game_name, file)) {
            std::fprintf(stderr, "fonts: cannot write %s\n", spec.game_name);
            ok = false;
            break;
        }
    }
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace

KIT_STEP("fonts", write_fonts);
