// The kicking meter's picture: the meter, its power bar and its aim needle, drawn from the
// meter's power and aim.
#include <cstdlib>

#include "Game/engine.h"
#include "platform/display.h"
#include "platform/pcx.h"

namespace {

// The first `width` x `height` pixels of an art slot's picture at (x, y), opaque.
void draw_part(int32_t slot, int32_t width, int32_t height, int32_t x, int32_t y) {
    const Picture* picture = winddraw_art(slot);
    if (!picture || !picture->pixels || !display_state.work_buffer) return;
    if (int64_t(ScreenWidth) * ScreenHeight > int64_t(WORK_BUFFER_BYTES)) return;
    winddraw_blit_clipped(picture->pixels, pcx_width(picture), pcx_height(picture), display_state.work_buffer,
                          ScreenWidth, ScreenHeight, 0, 0, width, height, x, y, 0);
}

}  // namespace

void kick_load_meter_art() {
    if (ScreenWidth == 320)
        winddraw_load_art(3, 48, "art\\kickl.pcx", "art\\kickvl.pcx", "art\\kickhl.pcx");
    else
        winddraw_load_art(3, 48, "art\\kickh.pcx", "art\\kickvh.pcx", "art\\kickhh.pcx");
}

void kick_release_meter_art() {
    KickMeterOn = 0;
    winddraw_free_art();
}

void kick_draw_meter() {
    if (winddraw_art_count() == 0) kick_load_meter_art();
    if (ScreenWidth == 320) {
        const int32_t power = KickPower >> 17;
        const int32_t aim = KickAim >> 17;
        winddraw_blit_art(0, 20, 20, 1);
        const int32_t bar = power * 102 / 24;
        draw_part(1, 8, bar / 2, 40, (148 - bar) / 2);
        const int32_t needle = std::abs(aim * 36 / 11);
        draw_part(2, needle / 2, 5, aim >= 0 ? 41 : (82 - needle) / 2, 82);
    } else {
        const int32_t power = KickPower >> 16;
        const int32_t aim = KickAim >> 16;
        winddraw_blit_art(0, 40, 40, 1);
        const int32_t bar = power * 91 / 48;
        draw_part(1, 14, bar, 76, 137 - bar);
        const int32_t needle = std::abs(aim * 32 / 23);
        draw_part(2, needle, 9, aim >= 0 ? 78 : 78 - needle, 150);
    }
}
