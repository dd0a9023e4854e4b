// The display: one 8-bit work buffer that the game draws into, a 256-entry palette, and present.
#pragma once
#include <cstdint>

constexpr int32_t SCREEN_WIDTH = 640;
constexpr int32_t SCREEN_HEIGHT = 480;
constexpr uint32_t WORK_BUFFER_BYTES = uint32_t(SCREEN_WIDTH) * uint32_t(SCREEN_HEIGHT);

struct PaletteEntry {
    uint8_t red, green, blue, flags;
};

struct DisplayState {
    uint8_t* work_buffer = nullptr;  // palette indices, `pitch` bytes a row
    int32_t width = SCREEN_WIDTH;    // 640, or 320 in a low-resolution match
    int32_t height = SCREEN_HEIGHT;  // 480, or 240
    int32_t pitch = SCREEN_WIDTH;
    PaletteEntry palette[256] = {};  // the game's copy of the palette
    int32_t last_result = 0;         // result of the latest creation or release step
    int32_t window_open = 0;         // the main window exists
    int32_t video_open = 0;          // the picture can be presented
    int32_t palette_open = 0;        // the palette is applied to the picture
};

extern DisplayState display_state;
