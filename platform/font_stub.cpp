// Placeholder until the fonts exist.
#include "platform/font.h"

void font_load(const char*, int32_t) {}
void font_free_all() {}
