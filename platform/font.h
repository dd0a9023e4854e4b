// Bitmap fonts: proportional fonts stored in ".FNT" files, one strip bitmap holding every glyph
// side by side. The front end keeps eight slots; the match engine reuses the same record and the
// slot-level routines below for its own slots.
//
// ".FNT" layout, little-endian: u16 glyph count n, u16 bitmap width w (the row stride), u16
// height h, n character codes (bytes), n widths (bytes), n column offsets (i16), then the w x h
// bitmap row by row (a non-zero byte is a set pixel). The file is exactly 6 + 4n + w*h bytes.
#pragma once
#include <cstdint>

constexpr int32_t FONT_SLOT_COUNT = 8;
constexpr int32_t FONT_MISSING_GLYPH_WIDTH = 7;  // a character without a glyph advances this far
constexpr uint32_t FONT_FORMAT_BUFFER = 256;     // formatted texts are cut to 255 characters
constexpr uint32_t FONT_DRAW_BUFFER = 512;

struct FontSlot {
    uint16_t count;    // glyphs
    uint16_t width;    // bitmap width in bytes, the row stride
    uint16_t height;   // rows of every glyph and of the bitmap
    uint8_t* codes;    // count character codes
    int16_t* offsets;  // count column offsets of the glyphs' left edges
    uint8_t* widths;   // count glyph widths in pixels
    uint8_t* bitmap;   // width x height bytes
};

// The front end's slots; each is null or owns its font.
extern FontSlot* FontSlots[FONT_SLOT_COUNT];

// --- slot-level routines (shared with the match engine's fonts) -----------------------------
// Builds a font from a whole ".FNT" file image. Null when the image is malformed (size not
// 6 + 4n + w*h, a glyph that leaves the bitmap) or memory runs out.
FontSlot* font_slot_from_image(const void* image, uint32_t size);
void font_slot_release(FontSlot* font);
// The index of the first glyph whose code equals the character, or -1.
int32_t font_slot_find_glyph(const FontSlot* font, uint8_t ch);
// Width in pixels of a plain text.
int32_t font_slot_text_width(const FontSlot* font, const char* text);
// Draws a plain text with its top-left corner at (x, y) into an 8-bit buffer, clipped to
// width x height. With transparent 0 the glyph cells' clear pixels are painted with colour 0.
void font_slot_draw(const FontSlot* font, uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int32_t x,
                    int32_t y, uint8_t colour, int32_t transparent, const char* text);

// --- the front end's fonts ------------------------------------------------------------------
void font_load(const char* name, int32_t slot);  // loads a ".FNT" data file into slot 0-7
void font_free_all();                            // frees and empties every slot

// Width in pixels of the formatted text; -1 when the slot is empty.
int32_t font_text_width(int32_t slot, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Draws the formatted text into the work buffer with its top-left corner at (x, y).
void font_draw_text(int32_t x, int32_t y, int32_t colour, int32_t transparent, int32_t slot, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// Draws the formatted text centred in the box (divisions round toward zero, so a text wider
// than its box starts left of it).
void font_draw_text_centered(int32_t box_x, int32_t box_y, int32_t box_width, int32_t box_height, int32_t colour,
                             int32_t transparent, int32_t slot, const char* format, ...)
    __attribute__((format(printf, 8, 9)));
