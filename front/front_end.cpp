// A stand-in front end until the menus exist: shows a test picture (every palette index as a
// block, under a colour ramp) and runs until the window is closed or Ctrl+Q is pressed.
#include "front/front_end.h"

#include <cstring>

#include "Game/sndlib/snddriv.h"
#include "platform/display.h"
#include "platform/font.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/winmain.h"

namespace {

void set_ramp_palette() {
    uint8_t rgb[768];
    for (int i = 0; i < 256; ++i) {
        int band = i / 64;
        int v = (i % 64) * 4 + 3;
        rgb[3 * i] = uint8_t(band == 0 || band == 3 ? v : 0);
        rgb[3 * i + 1] = uint8_t(band == 1 || band == 3 ? v : 0);
        rgb[3 * i + 2] = uint8_t(band == 2 || band == 3 ? v : 0);
    }
    winmain_set_palette(rgb);
}

void draw_test_picture() {
    DisplayState& d = display_state;
    if (!d.work_buffer) return;
    for (int32_t y = 0; y < d.height; ++y) std::memset(d.work_buffer + y * d.pitch, 0, size_t(d.width));
    const int32_t cell_w = d.width / 16;
    const int32_t cell_h = d.height / 16;
    for (int32_t y = 0; y < 16 * cell_h; ++y) {
        for (int32_t x = 0; x < 16 * cell_w; ++x) {
            bool edge = x % cell_w == 0 || y % cell_h == 0;
            d.work_buffer[y * d.pitch + x] = edge ? 0 : uint8_t((y / cell_h) * 16 + x / cell_w);
        }
    }
    // A black panel with a line in each of the front end's fonts.
    const int32_t top = 150, bottom = 330;
    for (int32_t y = top; y < bottom && y < d.height; ++y) std::memset(d.work_buffer + y * d.pitch + 80, 0, 480);
    const int32_t white = 255;
    font_draw_text_centered(80, top + 8, 480, 24, white, 1, 2, "%s", "Gridmoor98");
    font_draw_text_centered(80, top + 40, 480, 20, white, 1, 0, "%s", "The menus are on their way.");
    font_draw_text_centered(80, top + 68, 480, 20, white, 1, 1, "%s", "1932  1950  1968  1997");
    font_draw_text_centered(80, top + 96, 480, 16, white, 1, 3, "%s", "F6 writes a screen capture.");
    font_draw_text_centered(80, top + 120, 480, 16, white, 1, 4, "%s", "Ctrl+Q or closing the window quits.");
}

}  // namespace

void menu_run_front_end() {
    // One seed, from the game's clock (the virtual one when the run is scripted).
    random_seed_from_time();
    joy_init();
    if (!SND_init()) menu_no_sound = 1;
    set_ramp_palette();
    draw_test_picture();
    uint32_t next = timer_now_ms();
    while (!menu_quit_flag && !winmain_quit_seen) {
        winmain_pump_messages();
        while (pcfluff_pop_key() != 0) {}
        winmain_present();
        next += 16;
        uint32_t now = timer_now_ms();
        if (int32_t(next - now) > 0)
            timer_wait_ms(int32_t(next - now));
        else
            next = now;
    }
}
