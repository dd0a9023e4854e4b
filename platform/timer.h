// Frame timer.
#pragma once
#include <cstdint>

// Updates DT and DT60 from the millisecond timer.
void utils_update_frame_timer();
