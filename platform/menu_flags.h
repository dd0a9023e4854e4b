// Flags and values of the front end that the lower layers read or write: the window procedure
// (quit, debug page, simulation), the drawing primitives (origin) and the league files (the
// "..\" prefix while a match runs). The front end sets them; they live here so that every layer
// can reach them.
#pragma once
#include <cstdint>

extern int32_t menu_in_match;       // 1 for the length of a match
extern int16_t menu_quit_flag;      // set by Ctrl+Q outside a match
extern int32_t menu_debug_flag;     // toggled by F7 during a match
extern int16_t menu_simulate_flag;  // the coming match is simulated
extern int16_t menu_draw_origin_x;  // added by the line and rectangle primitives
extern int16_t menu_draw_origin_y;
extern int32_t menu_mouse_x;  // the front end's pointer position
extern int32_t menu_mouse_y;
extern int32_t menu_no_sound;  // the sound machine did not start
struct SoundBuffer;
extern SoundBuffer* menu_music_buffer;  // the streamed front-end music, faded out and in by a match
extern int32_t menu_era;                // the current era, 0-3
