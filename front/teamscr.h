// The Team Screen's pieces that other screens draw.
#pragma once
#include <cstdint>

// The data box of a team at (x, y).
void teamscr_draw_team_button(int32_t team, int32_t x, int32_t y);
