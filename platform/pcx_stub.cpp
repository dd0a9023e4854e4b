// Placeholder until the PCX encoder exists.
#include "platform/pcx.h"

void utils_capture_screen() {}
