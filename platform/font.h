// Bitmap fonts.
#pragma once
#include <cstdint>

void font_load(const char* name, int32_t slot);  // loads a ".FNT" data file into slot 0-7
void font_free_all();                            // frees and empties every slot
