// Bitmap fonts: loading ".FNT" files into slots, measuring and drawing formatted text.
#include "platform/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/message.h"

FontSlot* FontSlots[FONT_SLOT_COUNT];

namespace {

// A slot number out of range gives null just like an empty slot, so callers need one test for
// both.
FontSlot* slot_font(int32_t slot) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT) return nullptr;
    return FontSlots[slot];
}

}  // namespace

// Checks the whole image before allocating, so a malformed one leaves nothing to free. The font
// gets copies of its data and keeps no pointer into the image, which the caller may release
// afterwards.
FontSlot* font_slot_from_image(const void* image, uint32_t size) {
    // Counts, then codes, widths, offsets and the bitmap, which must end the file exactly.
    ByteCursor c(static_cast<const uint8_t*>(image), size);
    const uint32_t n = c.u16();
    const uint32_t w = c.u16();
    const uint32_t h = c.u16();
    const uint8_t* codes = c.take(n);
    const uint8_t* widths = c.take(n);
    const ByteCursor offsets = c.sub(2 * size_t(n));
    const uint8_t* bitmap = c.take(size_t(w) * h);
    // The pointers taken above may be used only after this test. With n = 2, w = 10 and h = 8 the
    // image must be 6 + 8 + 80 = 94 bytes.
    if (!c.ok() || c.remaining() != 0) return nullptr;
    ByteCursor check = offsets;
    for (uint32_t i = 0; i < n; ++i) {
        int32_t offset = check.i16();
        // font_slot_draw relies on this and doesn't check bitmap columns itself: in a bitmap 100
        // wide, a glyph at offset 95 may be 5 wide but not 6.
        if (offset < 0 || uint32_t(offset) + widths[i] > w) return nullptr;
    }

    auto* font = static_cast<FontSlot*>(GM_ALLOC(sizeof(FontSlot)));
    if (!font) return nullptr;
    font->count = uint16_t(n);
    font->width = uint16_t(w);
    font->height = uint16_t(h);
    // Empty arrays still get a block of their own, so every loaded font owns four blocks.
    font->codes = static_cast<uint8_t*>(GM_ALLOC(n ? n : 1));
    font->widths = static_cast<uint8_t*>(GM_ALLOC(n ? n : 1));
    font->offsets = static_cast<int16_t*>(GM_ALLOC(n ? 2 * n : 2));
    font->bitmap = static_cast<uint8_t*>(GM_ALLOC(w * h != 0 ? w * h : 1));
    // All four pointers are assigned before this test, because font_slot_release looks at each of
    // them and nothing here clears the new record first.
    if (!font->codes || !font->widths || !font->offsets || !font->bitmap) {
        font_slot_release(font);
        return nullptr;
    }
    std::memcpy(font->codes, codes, n);
    std::memcpy(font->widths, widths, n);
    ByteCursor read = offsets;
    for (uint32_t i = 0; i < n; ++i) font->offsets[i] = read.i16();
    std::memcpy(font->bitmap, bitmap, size_t(w) * h);
    return font;
}

void font_slot_release(FontSlot* font) {
    if (!font) return;
    if (font->codes) GM_FREE(font->codes);
    if (font->offsets) GM_FREE(font->offsets);
    if (font->widths) GM_FREE(font->widths);
    if (font->bitmap) GM_FREE(font->bitmap);
    GM_FREE(font);
}

int32_t font_slot_find_glyph(const FontSlot* font, uint8_t ch) {
    for (int32_t i = 0; i < font->count; ++i) {
        if (font->codes[i] == ch) return i;
    }
    return -1;
}

// Adds up the same advances as font_slot_draw, so measured and drawn widths agree: glyphs of 5 and
// 6 pixels around a missing one give 5 + 7 + 6 = 18. The font must not be null.
int32_t font_slot_text_width(const FontSlot* font, const char* text) {
    int32_t total = 0;
    for (const char* p = text; *p; ++p) {
        int32_t g = font_slot_find_glyph(font, uint8_t(*p));
        total += g < 0 ? FONT_MISSING_GLYPH_WIDTH : font->widths[g];
    }
    return total;
}

void font_slot_draw(const FontSlot* font, uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int32_t x,
                    int32_t y, uint8_t colour, int32_t transparent, const char* text) {
    if (!font || !pixels) return;
    int32_t pen = x;
    for (const char* p = text; *p; ++p) {
        int32_t g = font_slot_find_glyph(font, uint8_t(*p));
        // A missing glyph only moves the pen; its gap isn't painted even in opaque mode.
        if (g < 0) {
            pen += FONT_MISSING_GLYPH_WIDTH;
            continue;
        }
        int32_t glyph_width = font->widths[g];
        const uint8_t* column0 = font->bitmap + font->offsets[g];
        for (int32_t r = 0; r < font->height; ++r) {
            int32_t ty = y + r;
            if (ty < 0 || ty >= height) continue;
            const uint8_t* src = column0 + size_t(r) * font->width;
            uint8_t* row = pixels + int64_t(ty) * pitch;
            for (int32_t c = 0; c < glyph_width; ++c) {
                int32_t tx = pen + c;
                // Clipping goes pixel by pixel, so a glyph across the edge shows in part, and the
                // pen still advances by the full glyph width afterwards.
                if (tx < 0 || tx >= width) continue;
                if (src[c]) {
                    row[tx] = colour;
                } else if (!transparent) {
                    row[tx] = 0;
                }
            }
        }
        pen += glyph_width;
    }
}

void font_load(const char* name, int32_t slot) {
    if (slot < 0 || slot >= FONT_SLOT_COUNT) return;
    // A slot that is loaded again gives up its old font rather than losing it.
    font_slot_release(FontSlots[slot]);
    // Emptied before the file is read, so a failed load leaves null rather than a pointer to the
    // freed font.
    FontSlots[slot] = nullptr;
    uint32_t size = 0;
    void* image = fileio_load_file(name, &size);
    if (!image) return;
    FontSlots[slot] = font_slot_from_image(image, size);
    GM_FREE(image);
    if (!FontSlots[slot]) winmain_debug_printf("font_load: %s is not a usable font\n", name);
}

void font_free_all() {
    // Taken by reference so that the slot itself becomes null; a second call then finds nothing to
    // free.
    for (FontSlot*& font : FontSlots) {
        font_slot_release(font);
        font = nullptr;
    }
}

int32_t font_text_width(int32_t slot, const char* format, ...) {
    char text[FONT_FORMAT_BUFFER];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    const FontSlot* font = slot_font(slot);
    if (!font) {
        debug_message("Font File was not Loaded", "DirectError");
        return -1;
    }
    return font_slot_text_width(font, text);
}

void font_draw_text(int32_t x, int32_t y, int32_t colour, int32_t transparent, int32_t slot, const char* format, ...) {
    char text[FONT_DRAW_BUFFER];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // An empty slot or a missing work buffer needs no test here, since font_slot_draw returns on
    // either null.
    font_slot_draw(slot_font(slot), display_state.work_buffer, SCREEN_WIDTH, SCREEN_HEIGHT, display_state.pitch, x, y,
                   uint8_t(colour), transparent, text);
}

void font_draw_text_centered(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                             int32_t transparent, int32_t slot, const char* format, ...) {
    char text[FONT_FORMAT_BUFFER];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    const FontSlot* font = slot_font(slot);
    if (!font) return;
    // A 12-row font in a box 20 high starts 4 rows down; a text 130 wide in a box of 100 starts 15
    // columns left of it.
    int32_t y = box_y + (box_height - int32_t(font->height)) / 2;
    int32_t x = box_x + (box_width - font_slot_text_width(font, text)) / 2;
    // Passed through "%s" so that a percent sign in the finished text isn't read as a format
    // again.
    font_draw_text(x, y, colour, transparent, slot, "%s", text);
}
