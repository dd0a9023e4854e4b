// The season's year in four digits of a digit picture (ten frames "0" to "9" stacked), placed
// by the screen that shows it and the era it is laid out for.
#pragma once
#include <cstdint>

// Draws the year (`season_year_offset` + 1932) on the current screen, moved right by x_offset.
void contseas_draw_year(int32_t digit_picture, int32_t x_offset);
// Where the first digit goes on a screen (2 Season Play, 3 Continue Season, 6 Edit League) in an
// era; false for another screen or era.
bool contseas_year_position(int32_t screen, int32_t era, int32_t* x, int32_t* y);
