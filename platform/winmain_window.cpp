// The game's window: creation, the message pump and the window procedure, the only place where
// keys enter the program. Outside a match keys go into the key ring and become menu bits; during
// a match each watched key has a flag in KeyFlags.
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/pcx.h"
#include "platform/timer.h"
#include "platform/winmain.h"

// Turns host events into window messages, and those into key flags, menu bits and a quit signal.
// Events are polled or waited for and go through dispatch to winmain_window_proc, where
// menu_in_match picks the match or the menu handlers for each key. Closing destroys the window,
// which posts a quit in g_quit_posted; a pump or the message loop takes it and leaves
// winmain_quit_seen set until winmain_reset_input.
int32_t winmain_quit_seen = 0;

namespace {

bool g_quit_posted = false;
int32_t (*g_replay_mode)() = nullptr;

constexpr uint32_t VK_R = 'R', VK_Q = 'Q';

// With both, a press sets the flag and a release clears it. With down_only the release is ignored,
// so the flag stays 1 until other code clears it. With f4 the press computes the value and the
// release clears it; with never the press leaves the flag alone but the release clears it.
enum class Watch { none, both, down_only, f4, never };

// How a key-down and key-up during a match treat the key's flag.
Watch watched(uint32_t vk) {
    switch (vk) {
        case 8:
        case 9:
        case 13:
        case 17:
        case 27:
        case 32:
        case 37:
        case 38:
        case 39:
        case 40:
        case 46:
        case 112:
        case 113:
        case 114:
        case 116:
        case 117:
        case 120:
        case 123: return Watch::both;
        case '1':
        case '2':
        case '3':
        case VK_BACKQUOTE: return Watch::down_only;
        case VK_F4: return Watch::f4;
        case VK_F7:
        case 119: return Watch::never;
        default: break;
    }
    if (vk >= 'A' && vk <= 'Z') return Watch::both;
    return Watch::none;
}

// The numeric-pad arrows share the flags of the arrow keys.
uint32_t flag_of(uint32_t vk) {
    // Translation happens before watched is asked, so VK_NUMPAD4 is classed as VK_LEFT and writes
    // KeyFlags[VK_LEFT]; the last event of either key decides the shared flag.
    switch (vk) {
        case VK_NUMPAD4: return VK_LEFT;
        case VK_NUMPAD8: return VK_UP;
        case VK_NUMPAD6: return VK_RIGHT;
        case VK_NUMPAD2: return VK_DOWN;
        default: return vk;
    }
}

void match_key_down(uint32_t vk) {
    if (vk < 8 || vk > 192) return;
    uint32_t f = flag_of(vk);
    switch (watched(f)) {
        case Watch::both:
        case Watch::down_only: KeyFlags[f] = 1; break;
        case Watch::f4: {
            bool replay = g_replay_mode && g_replay_mode() != 0;
            // The press counts only when menu_simulate_flag is 0 and the replay query is unset or
            // returns 0; otherwise the flag is written as 0.
            KeyFlags[f] = (!menu_simulate_flag && !replay) ? 1 : 0;
            break;
        }
        default: break;
    }
    // The never class keeps this press out of KeyFlags; what it changes is this toggle.
    if (vk == VK_F7) menu_debug_flag = !menu_debug_flag;
}

void match_key_up(uint32_t vk) {
    if (vk < 8 || vk > 123) return;
    uint32_t f = flag_of(vk);
    switch (watched(f)) {
        case Watch::both:
        case Watch::f4:
        case Watch::never: KeyFlags[f] = 0; break;
        default: break;
    }
}

void menu_key_down(uint32_t vk) {
    // Pushed before the filters below, so keys that set no menu bit are still recorded.
    pcfluff_push_key(vk);
    if (vk == VK_CONTROL) menu_ctrl_down = 1;
    // Codes 42 to 90 include the digits and letters. Without Control only R gets past, so Q
    // reaches its case just with Control held; menu_ctrl_down is updated first so that this test
    // sees the current state.
    if (vk >= 42 && vk <= 90 && !menu_ctrl_down && vk != VK_R) return;
    if (vk < VK_RETURN || vk > VK_F6) return;
    switch (vk) {
        case VK_RETURN:
            MenuKeyBits |= MENU_ENTER;
            input_menu_keys_to_controller();
            break;
        case VK_ESCAPE:
            MenuKeyBits |= MENU_ESC;
            input_menu_keys_to_controller();
            break;
        case VK_LEFT:
            MenuKeyBits |= MENU_LEFT;
            input_menu_keys_to_controller();
            break;
        case VK_UP:
            MenuKeyBits |= MENU_UP;
            input_menu_keys_to_controller();
            break;
        case VK_RIGHT:
            MenuKeyBits |= MENU_RIGHT;
            input_menu_keys_to_controller();
            break;
        case VK_DOWN:
            MenuKeyBits |= MENU_DOWN;
            input_menu_keys_to_controller();
            break;
        case VK_R:
            MenuKeyBits |= MENU_R;
            input_menu_keys_to_controller();
            break;
        case VK_Q:
            if (menu_ctrl_down) menu_quit_flag = 1;
            break;
        case VK_F6: utils_capture_screen(); break;
        default: break;
    }
}

void menu_key_up(uint32_t vk) {
    if (vk == VK_CONTROL) menu_ctrl_down = 0;
    // A release drops all the menu bits, also those of keys still held, and the call below passes
    // that on.
    MenuKeyBits = 0;
    input_menu_keys_to_controller();
}

// Sends one host event through the window procedure.
void dispatch(const host::Event& e) {
    switch (e.type) {
        case host::Event::close: winmain_window_proc(WINMSG_CLOSE, 0, 0); break;
        case host::Event::key_down:
            winmain_window_proc(WINMSG_KEYDOWN, uint64_t(e.vk), e.repeat ? KEY_WAS_DOWN : 0);
            break;
        case host::Event::key_up: winmain_window_proc(WINMSG_KEYUP, uint64_t(e.vk), 0); break;
        case host::Event::mouse: winmain_window_proc(WINMSG_MOUSEMOVE, 0, 0); break;
        case host::Event::shown: winmain_window_proc(WINMSG_PAINT, 0, 0); break;
        default: break;
    }
}

// Takes a posted quit message; true when there was one.
bool take_quit() {
    if (!g_quit_posted) return false;
    g_quit_posted = false;
    winmain_quit_seen = 1;
    return true;
}

}  // namespace

void winmain_set_replay_query(int32_t (*replay_mode)()) { g_replay_mode = replay_mode; }

int64_t winmain_window_proc(uint32_t message, uint64_t wparam, int64_t) {
    uint32_t vk = uint32_t(wparam);
    switch (message) {
        case WINMSG_DESTROY: g_quit_posted = true; return 0;
        case WINMSG_PAINT:
            // The picture belongs to the host: show the last one again after the window was back.
            winmain_apply_palette();
            return 0;
        case WINMSG_MOUSEMOVE:
        case WINMSG_LBUTTONDOWN:
        case WINMSG_LBUTTONUP:
        case WINMSG_RBUTTONDOWN:
            if (!menu_in_match) {
                menu_mouse_x = 0;
                menu_mouse_y = 0;
            }
            return 0;
        case WINMSG_KEYDOWN:
            if (menu_in_match)
                match_key_down(vk);
            else
                menu_key_down(vk);
            return 0;
        case WINMSG_KEYUP:
            if (menu_in_match)
                match_key_up(vk);
            else
                menu_key_up(vk);
            return 0;
        case WINMSG_CLOSE:
            // The system's default: closing destroys the window.
            winmain_destroy_window();
            return 0;
        default: return 0;
    }
}

int32_t winmain_create_window() {
    if (!host::window_open(WINMAIN_TITLE)) return 0;
    // Set before the pump, whose wait for a hidden window applies only while window_open is set.
    display_state.window_open = 1;
    winmain_pump_messages();
    return 1;
}

void winmain_destroy_window() {
    // A second call does nothing, so one window posts one quit.
    if (!display_state.window_open) return;
    host::window_close();
    display_state.window_open = 0;
    // With video_open cleared here, a later winmain_release_directdraw returns at once without
    // calling host::video_release.
    display_state.video_open = 0;
    winmain_window_proc(WINMSG_DESTROY, 0, 0);
}

int32_t winmain_dispatch_messages() {
    host::pump_started();
    // Catches a quit posted outside the pump, such as by a direct winmain_destroy_window, before
    // any event is polled.
    if (take_quit()) return 0;
    host::Event e;
    while (host::poll_event(&e)) {
        dispatch(e);
        if (take_quit()) return 0;
    }
    // A minimised or hidden window holds the game here until it is back.
    while (display_state.window_open && host::window_is_hidden()) {
        // A close event ends this wait too: it clears window_open and posts the quit that
        // take_quit finds.
        host::wait_event(&e);
        dispatch(e);
        if (take_quit()) return 0;
    }
    return 1;
}

int32_t winmain_pump_messages() {
    if (winmain_running) {
        utils_update_frame_timer();
        joy_poll();
    }
    winmain_dispatch_messages();
    // Returns 0 with or without a quit, so callers learn of one from winmain_quit_seen.
    return 0;
}

void winmain_message_loop() {
    while (!take_quit()) {
        // Reached when a pump already took the quit of a closed window.
        if (!display_state.window_open && !g_quit_posted) return;  // nothing can post it any more
        host::Event e;
        host::wait_event(&e);
        dispatch(e);
    }
}

void winmain_reset_input() {
    for (uint8_t& f : KeyFlags) f = 0;
    KeyRing = KeyRingState{};
    MenuKeyBits = 0;
    menu_ctrl_down = 0;
    MenuControllerWord = 0;
    MenuControllerPrevWord = 0;
    g_quit_posted = false;
    winmain_quit_seen = 0;
}
