// The Game Options screen: camera, weather, game-play and sound panels over the preferences,
// and the front end's default preferences for a new league.
#pragma once
#include <cstdint>

struct ScreenRecord;

// The screen's picture slots: the title, then each preloaded panel's own picture.
constexpr int32_t OPTIONS_TITLE_SLOT = 6;
constexpr int32_t OPTIONS_CAMERA_SLOT = 7;
constexpr int32_t OPTIONS_WEATHER_SLOT = 15;
constexpr int32_t OPTIONS_GAMEPLAY_SLOT = 31;
constexpr int32_t OPTIONS_SOUND_SLOT = 51;

int16_t options_game_options_screen(ScreenRecord* screen);
void options_camera_panel(int32_t slot, int32_t focus_first, int32_t owner);
void options_weather_panel(int32_t slot, int32_t focus_first, int32_t owner);
void options_gameplay_panel(int32_t slot, int32_t focus_first, int32_t owner);
void options_sound_panel(int32_t slot, int32_t focus_first, int32_t owner);
void options_weather_contents(int32_t slot, int32_t focus_first, int32_t* row);
void options_set_moisture_picture(int32_t slot, int32_t temperature, int32_t precipitation);
void options_move_gameplay_focus(int32_t* row, int32_t new_row, int32_t column);
void options_set_default_prefs();
// Where the camera flag stands for a position 0-7 and a distance 0-2.
void options_camera_flag_position(int32_t position, int32_t distance, int32_t* x, int32_t* y);
