// Placeholder until the joysticks exist.
#include "platform/joystick.h"

void joy_init() {}
void joy_poll() {}
