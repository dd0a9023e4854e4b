#include "platform/keys.h"

uint8_t KeyFlags[256];
