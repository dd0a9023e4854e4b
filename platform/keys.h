// Keyboard state that the window procedure keeps: one flag per virtual-key code, 1 while the key
// is down during a match.
#pragma once
#include <cstdint>

extern uint8_t KeyFlags[256];
