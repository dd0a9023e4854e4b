// The host's built-in 8x8 font (printable ASCII), used by its dialogs.
#pragma once
#include <cstdint>

namespace host {

extern const uint8_t font8x8[95][8];
// The eight rows of a character's glyph; characters outside 32-126 show as '?'.
const uint8_t* font8x8_glyph(char c);

}  // namespace host
