// The engine's own 2D drawing: clipped copies between 8-bit images, copies and fills into the
// work buffer, the art slots of the present overlay with their palette range, the frame clear
// (with its background-picture mode) and the present. All work at the engine's screen size.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/pcx.h"
#include "platform/winmain.h"

int32_t WinddrawBackgroundOn = 0;
const Picture* WinddrawCloud = nullptr;

namespace {

Picture g_art_slots[ART_SLOT_COUNT] = {};
int32_t g_art_count = 0;

uint8_t* g_background = nullptr;
int32_t g_background_colour = -1;
int32_t g_background_width = 0;
int32_t g_background_height = 0;

bool work_buffer_ready() {
    return display_state.work_buffer && ScreenWidth > 0 && ScreenHeight > 0 &&
           int64_t(ScreenWidth) * ScreenHeight <= int64_t(WORK_BUFFER_BYTES);
}

// The background picture at the present screen size from the 320 x 240 cloud picture, once at
// 320 x 240 or into the four quarters at 640 x 480, its colour 0 replaced by the clear colour.
bool rebuild_background(int32_t colour) {
    const Picture* cloud = WinddrawCloud;
    if (!cloud || !cloud->pixels) return false;
    const int32_t cw = pcx_width(cloud), ch = pcx_height(cloud);
    if (cw < 1 || ch < 1) return false;
    if (g_background && (g_background_width != ScreenWidth || g_background_height != ScreenHeight))
        winddraw_free_background();
    if (!g_background) {
        g_background = static_cast<uint8_t*>(GM_ALLOC(uint32_t(ScreenWidth) * uint32_t(ScreenHeight)));
        if (!g_background) return false;
        g_background_width = ScreenWidth;
        g_background_height = ScreenHeight;
    }
    std::memset(g_background, colour & 255, size_t(ScreenWidth) * size_t(ScreenHeight));
    const int32_t copies = ScreenWidth > 320 ? 2 : 1;
    for (int32_t qy = 0; qy < copies; ++qy)
        for (int32_t qx = 0; qx < copies; ++qx)
            winddraw_blit_clipped(cloud->pixels, cw, ch, g_background, ScreenWidth, ScreenHeight, 0, 0, 320, 240,
                                  qx * 320, qy * 240, 1);
    g_background_colour = colour;
    return true;
}

}  // namespace

// --- art slots ----------------------------------------------------------------------------------

int32_t winddraw_load_art(int32_t count, int32_t palette_count, ...) {
    if (count < 0) count = 0;
    if (count > ART_SLOT_COUNT) count = ART_SLOT_COUNT;
    va_list ap;
    va_start(ap, palette_count);
    for (int32_t k = 0; k < count; ++k) {
        const char* name = va_arg(ap, const char*);
        pcx_free(&g_art_slots[k]);
        // A picture that does not load leaves its slot empty; the blits skip empty slots.
        if (name) pcx_load(name, &g_art_slots[k]);
    }
    va_end(ap);
    g_art_count = count;
    // The art's palette range comes from the first picture's own palette.
    if (count > 0 && g_art_slots[0].pixels && palette_count > 0) {
        const int32_t n = palette_count > 256 - ART_PALETTE_FIRST ? 256 - ART_PALETTE_FIRST : palette_count;
        engine_set_palette_rgb(ART_PALETTE_FIRST, n, g_art_slots[0].palette + 3 * ART_PALETTE_FIRST);
    }
    return count;
}

void winddraw_free_art() {
    for (Picture& picture : g_art_slots) pcx_free(&picture);
    g_art_count = 0;
}

int32_t winddraw_art_count() { return g_art_count; }

Picture* winddraw_art(int32_t slot) {
    if (slot < 0 || slot >= g_art_count) return nullptr;
    return &g_art_slots[slot];
}

void winddraw_restore_art_palette() {
    if (g_art_count < 1 || !g_art_slots[0].pixels) return;
    engine_set_palette_rgb(ART_PALETTE_FIRST, 32, g_art_slots[0].palette + 3 * ART_PALETTE_FIRST);
}

// --- copies and fills ----------------------------------------------------------------------------

void winddraw_blit_clipped(const uint8_t* source, int32_t source_width, int32_t source_height, uint8_t* destination,
                           int32_t destination_width, int32_t destination_height, int32_t source_x, int32_t source_y,
                           int32_t width, int32_t height, int32_t destination_x, int32_t destination_y,
                           int32_t transparent) {
    if (!source || !destination) return;
    if (source_x < 0) {
        width += source_x;
        source_x = 0;
    }
    if (source_y < 0) {
        height += source_y;
        source_y = 0;
    }
    if (source_x + width > source_width) width = source_width - source_x;
    if (source_y + height > source_height) height = source_height - source_y;
    // A destination left of or above the image shortens the block but keeps the source corner:
    // the block loses its right-hand columns and bottom rows (the replay bar slides in this way).
    if (destination_x < 0) {
        width += destination_x;
        destination_x = 0;
    }
    if (destination_y < 0) {
        height += destination_y;
        destination_y = 0;
    }
    if (destination_x + width > destination_width) width = destination_width - destination_x;
    if (destination_y + height > destination_height) height = destination_height - destination_y;
    if (width <= 0 || height < 1) return;
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* from = source + int64_t(source_y + r) * source_width + source_x;
        uint8_t* to = destination + int64_t(destination_y + r) * destination_width + destination_x;
        if (!transparent) {
            std::memcpy(to, from, size_t(width));
            continue;
        }
        for (int32_t c = 0; c < width; ++c) {
            if (from[c]) to[c] = from[c];
        }
    }
}

void winddraw_blit(const uint8_t* pixels, int32_t x, int32_t y, int32_t height, int32_t width, int32_t transparent) {
    if (!work_buffer_ready()) return;
    winddraw_blit_clipped(pixels, width, height, display_state.work_buffer, ScreenWidth, ScreenHeight, 0, 0, width,
                          height, x, y, transparent);
}

void winddraw_blit_art(int32_t slot, int32_t x, int32_t y, int32_t transparent) {
    const Picture* picture = winddraw_art(slot);
    if (!picture || !picture->pixels) return;
    winddraw_blit(picture->pixels, x, y, pcx_height(picture), pcx_width(picture), transparent);
}

void winddraw_blit_art_frame(int32_t slot, int32_t frame, int32_t frames, int32_t x, int32_t y, int32_t transparent) {
    const Picture* picture = winddraw_art(slot);
    if (!picture || !picture->pixels || frames < 1 || !work_buffer_ready()) return;
    const int32_t w = pcx_width(picture);
    const int32_t h = pcx_height(picture);
    const int32_t frame_height = h / frames;
    winddraw_blit_clipped(picture->pixels, w, h, display_state.work_buffer, ScreenWidth, ScreenHeight, 0,
                          frame * frame_height, w, frame_height, x, y, transparent);
}

void winddraw_fill_rect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour) {
    if (!work_buffer_ready()) return;
    int64_t x0 = x, y0 = y, x1 = int64_t(x) + width, y1 = int64_t(y) + height;
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > ScreenWidth) x1 = ScreenWidth;
    if (y1 > ScreenHeight) y1 = ScreenHeight;
    if (x0 >= x1 || y0 >= y1) return;
    for (int64_t row = y0; row < y1; ++row)
        std::memset(display_state.work_buffer + row * ScreenWidth + x0, colour & 255, size_t(x1 - x0));
}

// --- frame clear and present ------------------------------------------------------------------------

void winddraw_clear(int32_t colour) {
    DisplayState& d = display_state;
    if (!d.work_buffer) return;
    if (ScreenWidth > d.pitch) return;
    if (WinddrawBackgroundOn) {
        const bool fresh = g_background && g_background_colour == colour && g_background_width == ScreenWidth &&
                           g_background_height == ScreenHeight;
        if (fresh || rebuild_background(colour)) {
            for (int32_t y = 0; y < ScreenHeight && y < d.height; ++y)
                std::memcpy(d.work_buffer + size_t(y) * size_t(d.pitch), g_background + size_t(y) * size_t(ScreenWidth),
                            size_t(ScreenWidth));
            return;
        }
    }
    for (int32_t y = 0; y < ScreenHeight && y < d.height; ++y)
        std::memset(d.work_buffer + size_t(y) * size_t(d.pitch), colour & 255, size_t(ScreenWidth));
}

void winddraw_free_background() {
    if (g_background) GM_FREE(g_background);
    g_background = nullptr;
    g_background_colour = -1;
    g_background_width = g_background_height = 0;
}

// The display layer copies the work buffer into the picture and shows it; with no picture to show
// (the display closed, no work buffer) the frame is skipped.
void winddraw_present() {
    if (!display_state.work_buffer || !display_state.video_open) return;
    winmain_present();
}

// --- palettes ----------------------------------------------------------------------------------------

int32_t render_load_select_palette(int32_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "palettes\\ps_%04d.pal", int(number));
    uint32_t size = 0;
    uint8_t* bytes = static_cast<uint8_t*>(fileio_read_file(name, &size));
    if (!bytes) return 0;
    const bool whole = size >= 48 * 3;
    if (whole) engine_set_palette_rgb(192, 48, bytes);
    GM_FREE(bytes);
    return whole ? 1 : 0;
}
