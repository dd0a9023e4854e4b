/*
 * Defines the values shared between the front end and lower layers, all starting at zero or null.
 */
#include "platform/menu_flags.h"

int32_t menu_in_match = 0;
int16_t menu_quit_flag = 0;
int32_t menu_debug_flag = 0;
int16_t menu_simulate_flag = 0;
int16_t menu_draw_origin_x = 0;
int16_t menu_draw_origin_y = 0;
int32_t menu_mouse_x = 0;
int32_t menu_mouse_y = 0;
int32_t menu_no_sound = 0;
SoundBuffer* menu_music_buffer = nullptr;
int32_t menu_era = 0;
