// The display and the screen layer as a screen finds them when it is entered.
#pragma once
#include <cstdint>
#include <vector>

#include "front/ui.h"
#include "platform/display.h"

namespace gmtest {

// A blank work buffer, held in `screen`, as the display, and the screen layer fresh and active.
inline void blank_screen(std::vector<uint8_t>& screen) {
    screen.assign(WORK_BUFFER_BYTES, 0);
    display_state = DisplayState{};
    display_state.work_buffer = screen.data();
    ui_free_layer_lists(&screen_layer);
    ui_reset_runtime();
    ui_init_layer(&screen_layer);
    ui_activate_layer(&screen_layer);
}

}  // namespace gmtest
