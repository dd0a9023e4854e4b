// Inside the host: the calls that each backend provides.
#pragma once
#include "platform/host/host.h"

namespace host {

struct BackendOps {
    bool (*window_open)(const char* title);
    void (*window_close)();
    bool (*window_is_open)();
    bool (*window_is_hidden)();
    bool (*video_set_mode)(int32_t width, int32_t height);
    bool (*video_ready)();
    void (*video_release)();
    void (*video_show)(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const uint32_t lut[256]);
    void (*pump_started)();
    bool (*poll_event)(Event* event);
    void (*wait_event)(Event* event);
    void (*text_input)(bool on);
    uint32_t (*ticks_ms)();
    void (*sleep_ms)(uint32_t ms);
    // Dialogs that the backend answers itself (headless); null: drawn in the window.
    int32_t (*path_dialog)(std::string* text, size_t max_chars);
    void (*crash_dialog)(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&));
    void (*message_box)(const std::string& caption, const std::string& text);
};

const BackendOps& sdl_ops();
const BackendOps& headless_ops();
const BackendOps& ops();

// The drawn dialogs (host_dialog.cpp).
int32_t drawn_path_dialog(std::string* text, size_t max_chars);
void drawn_crash_dialog(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&));
void drawn_message_box(const std::string& caption, const std::string& text);

}  // namespace host
