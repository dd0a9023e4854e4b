// Least forms of what screens still to come provide.
#include <cstdint>

#include "front/teamscr.h"

void teamscr_draw_team_button(int32_t /*team*/, int32_t /*x*/, int32_t /*y*/) {}
