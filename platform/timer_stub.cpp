// Placeholder until the frame timer exists.
#include "platform/timer.h"

void utils_update_frame_timer() {}
