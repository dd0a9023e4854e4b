// Joysticks and controller words.
#pragma once
#include <cstdint>

void joy_init();  // probes the devices and sets up the keyboard device
void joy_poll();  // reads every present device once
