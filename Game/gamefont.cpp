// The engine's five font slots: loaded at match start, freed at match end; measuring and drawing
// formatted texts at a position, centred in a box or word-wrapped in a box, into the back buffer
// or any 8-bit buffer. Every call formats its text once; what the format produced is then drawn
// as plain text, so a percent sign in it stays a percent sign.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "platform/message.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"

FontSlot* gamefont_slots[GAMEFONT_SLOTS] = {};

namespace {

constexpr size_t DRAW_TEXT_BYTES = 512;   // plain drawing
constexpr size_t SHORT_TEXT_BYTES = 256;  // measuring, centred and wrapped drawing

const FontSlot* slot_font(int32_t slot) { return slot >= 0 && slot < GAMEFONT_SLOTS ? gamefont_slots[slot] : nullptr; }

// Width of the first `length` characters of a text.
int32_t span_width(const FontSlot* font, const char* text, size_t length) {
    int32_t total = 0;
    for (size_t i = 0; i < length && text[i]; ++i) {
        const int32_t g = font_slot_find_glyph(font, uint8_t(text[i]));
        total += g < 0 ? FONT_MISSING_GLYPH_WIDTH : font->widths[g];
    }
    return total;
}

// The back buffer at the engine's screen size, with its rows ScreenWidth apart; false when there
// is none to draw into.
bool back_buffer(uint8_t** pixels, int32_t* width, int32_t* height) {
    if (!display_state.work_buffer || ScreenWidth <= 0 || ScreenHeight <= 0) return false;
    if (int64_t(ScreenWidth) * ScreenHeight > int64_t(WORK_BUFFER_BYTES)) return false;
    *pixels = display_state.work_buffer;
    *width = ScreenWidth;
    *height = ScreenHeight;
    return true;
}

void draw_plain_into(uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, int32_t colour,
                     int32_t keep_background, int32_t slot, const char* text) {
    const FontSlot* font = slot_font(slot);
    if (!font || !buffer || width <= 0 || height <= 0) return;
    font_slot_draw(font, buffer, width, height, width, x, y, uint8_t(colour), keep_background, text);
}

void draw_centred_plain_into(uint8_t* buffer, int32_t width, int32_t height, int32_t box_x, int32_t box_y,
                             int32_t box_width, int32_t box_height, int32_t colour, int32_t keep_background,
                             int32_t slot, const char* text) {
    const FontSlot* font = slot_font(slot);
    if (!font) return;
    const int32_t x = box_x + (box_width - font_slot_text_width(font, text)) / 2;
    const int32_t y = box_y + (box_height - int32_t(font->height)) / 2;
    draw_plain_into(buffer, width, height, x, y, colour, keep_background, slot, text);
}

void draw_centred_plain(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                        int32_t keep_background, int32_t slot, const char* text) {
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (!back_buffer(&pixels, &width, &height)) return;
    draw_centred_plain_into(pixels, width, height, box_x, box_y, box_width, box_height, colour, keep_background, slot,
                            text);
}

}  // namespace

void gamefont_load(const char* name, int32_t slot) {
    if (slot < 0 || slot >= GAMEFONT_SLOTS || !name) return;
    // A font already in the slot is released first, so that loading over it does not leak it.
    if (gamefont_slots[slot]) {
        font_slot_release(gamefont_slots[slot]);
        gamefont_slots[slot] = nullptr;
    }
    uint32_t size = 0;
    void* image = fileio_read_file(name, &size);
    if (!image) return;
    gamefont_slots[slot] = font_slot_from_image(image, size);
    heap_free(image, "Game\\Font", __LINE__);
}

void gamefont_free_all() {
    for (FontSlot*& slot : gamefont_slots) {
        if (slot) font_slot_release(slot);
        slot = nullptr;
    }
}

int32_t gamefont_text_width(int32_t slot, const char* format, ...) {
    char text[SHORT_TEXT_BYTES];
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

void gamefont_draw_into(uint8_t* buffer, int32_t width, int32_t height, int32_t x, int32_t y, int32_t colour,
                        int32_t keep_background, int32_t slot, const char* format, ...) {
    char text[DRAW_TEXT_BYTES];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    draw_plain_into(buffer, width, height, x, y, colour, keep_background, slot, text);
}

void gamefont_draw_text(int32_t x, int32_t y, int32_t colour, int32_t keep_background, int32_t slot, const char* format,
                        ...) {
    char text[DRAW_TEXT_BYTES];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    if (!back_buffer(&pixels, &width, &height)) return;
    draw_plain_into(pixels, width, height, x, y, colour, keep_background, slot, text);
}

void gamefont_draw_centred_into(uint8_t* buffer, int32_t width, int32_t height, int32_t box_x, int32_t box_y,
                                int32_t box_width, int32_t box_height, int32_t colour, int32_t keep_background,
                                int32_t slot, const char* format, ...) {
    char text[SHORT_TEXT_BYTES];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    draw_centred_plain_into(buffer, width, height, box_x, box_y, box_width, box_height, colour, keep_background, slot,
                            text);
}

void gamefont_draw_centred(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                           int32_t keep_background, int32_t slot, const char* format, ...) {
    char text[SHORT_TEXT_BYTES];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    draw_centred_plain(box_x, box_y, box_width, box_height, colour, keep_background, slot, text);
}

void gamefont_draw_wrapped(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                           int32_t keep_background, int32_t slot, const char* format, ...) {
    char text[SHORT_TEXT_BYTES];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    const FontSlot* font = slot_font(slot);
    if (!font) return;
    const int32_t h = font->height;
    const size_t end = std::strlen(text);
    const int32_t total = span_width(font, text, end);
    // Lines of about the average width; a box without width takes the text as one line.
    const int32_t lines = box_width > 0 ? total / box_width + 1 : 1;
    const int32_t limit = total / lines;
    int32_t y = box_y + (box_height - lines * h) / 2;

    char line[SHORT_TEXT_BYTES];
    auto draw_line = [&](size_t from, size_t to) {  // characters from .. to - 1
        const size_t n = to > from ? to - from : 0;
        std::memcpy(line, text + from, n);
        line[n] = 0;
        draw_centred_plain(box_x, y, box_width, h, colour, keep_background, slot, line);
        y += h;
    };
    size_t s = 0, p = 0;
    for (;;) {
        while (p < end && text[p] != ' ') ++p;
        if (p >= end) {
            draw_line(s, end);
            return;
        }
        if (span_width(font, text + s, p - s) <= limit) {
            ++p;
            continue;
        }
        // Too long: break at the last space before this one, or after this word when the line is
        // one long word.
        size_t q = p;
        for (size_t k = p; k > s + 1;) {
            --k;
            if (text[k] == ' ') {
                q = k;
                break;
            }
        }
        draw_line(s, q);
        s = p = q + 1;
    }
}

void gamefont_draw_number(int32_t x, int32_t y, long value, int32_t colour, int32_t keep_background) {
    gamefont_draw_text(x, y, colour, keep_background, 0, "%li", value);
}
