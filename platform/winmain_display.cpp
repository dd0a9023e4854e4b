// The display: the window's picture at 640x480 (or 320x240) in 8 bits, the palette the game
// reads and writes, and present, which turns the work buffer's indices into the window's pixels
// through a lookup table built from the palette.
#include <cstring>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/winmain.h"

namespace {

uint32_t g_lut[256];

uint32_t pack(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

}  // namespace

const uint32_t* winmain_palette_lut() { return g_lut; }

void winmain_print_ddraw_error(int32_t result, const char* text) {
    winmain_debug_printf("Error %x - %s\n", uint32_t(result), text);
}

int32_t winmain_init_directdraw() {
    if (display_state.video_open) return 1;
    if (!host::video_set_mode(SCREEN_WIDTH, SCREEN_HEIGHT)) {
        display_state.last_result = -1;
        winmain_print_ddraw_error(display_state.last_result, "change video mode\n");
        return 0;
    }
    display_state.video_open = 1;
    display_state.width = SCREEN_WIDTH;
    display_state.height = SCREEN_HEIGHT;
    display_state.pitch = SCREEN_WIDTH;
    // The palette starts as a grey ramp; the game's copy stays as it is until it sets one.
    for (int i = 0; i < 256; ++i) g_lut[i] = pack(uint8_t(i), uint8_t(i), uint8_t(i));
    display_state.palette_open = 1;
    display_state.last_result = 0;
    return 1;
}

int32_t winmain_start_display() {
    if (!winmain_create_window()) return 0;
    if (!winmain_init_directdraw()) {
        winmain_destroy_window();
        return 0;
    }
    display_state.work_buffer = static_cast<uint8_t*>(GM_ALLOC(WORK_BUFFER_BYTES));
    std::memset(display_state.work_buffer, 0, WORK_BUFFER_BYTES);
    font_load("front\\font\\FONT16.FNT", 0);
    font_load("front\\font\\FONT16B.FNT", 1);
    font_load("front\\font\\FONT18.FNT", 2);
    font_load("front\\font\\FONT12B.FNT", 3);
    for (int32_t slot = 4; slot < 8; ++slot) font_load("front\\font\\FONT12.FNT", slot);
    return 1;
}

void winmain_release_directdraw() {
    if (!display_state.video_open) return;
    host::video_release();
    display_state.video_open = 0;
    display_state.palette_open = 0;
    display_state.last_result = 0;
}

int32_t winmain_set_display_mode(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || uint32_t(width) * uint32_t(height) > WORK_BUFFER_BYTES) return 0;
    if (display_state.video_open && !host::video_set_mode(width, height)) {
        display_state.last_result = -1;  // the caller reports it with its own text
        return 0;
    }
    display_state.last_result = 0;
    display_state.width = width;
    display_state.height = height;
    display_state.pitch = width;
    winmain_apply_palette();
    return 1;
}

void winmain_present() {
    // While the window is away the game waits here, pumping messages.
    while (display_state.window_open && host::window_is_hidden()) winmain_pump_messages();
    if (!display_state.video_open || !display_state.work_buffer) return;
    host::video_present(display_state.work_buffer, display_state.width, display_state.height, display_state.pitch,
                        g_lut);
}

int32_t winmain_apply_palette() {
    if (!display_state.palette_open) return 0;
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& p = display_state.palette[i];
        g_lut[i] = pack(p.red, p.green, p.blue);
    }
    // A palette change shows at once, on the picture last presented.
    host::video_repaint(g_lut);
    return 0;
}

int32_t winmain_set_palette(const uint8_t* rgb768) {
    for (int i = 0; i < 256; ++i) {
        display_state.palette[i] = PaletteEntry{rgb768[3 * i], rgb768[3 * i + 1], rgb768[3 * i + 2], 0};
    }
    winmain_apply_palette();
    return 1;
}

void winmain_set_palette_range(int32_t first, int32_t count, const uint8_t* bgrx) {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first > 256) first = 256;
    if (count > 256 - first) count = 256 - first;
    for (int32_t i = 0; i < count; ++i) {
        PaletteEntry& p = display_state.palette[first + i];
        p.blue = bgrx[4 * i];
        p.green = bgrx[4 * i + 1];
        p.red = bgrx[4 * i + 2];
    }
    winmain_apply_palette();
}

void winmain_get_palette(uint8_t* rgb768) {
    for (int i = 0; i < 256; ++i) {
        rgb768[3 * i] = display_state.palette[i].red;
        rgb768[3 * i + 1] = display_state.palette[i].green;
        rgb768[3 * i + 2] = display_state.palette[i].blue;
    }
}
