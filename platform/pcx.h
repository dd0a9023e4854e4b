// PCX pictures and screen captures.
#pragma once
#include <cstdint>

// Writes the work buffer as the next capture file "CAP%05i.PCX" in the current folder.
void utils_capture_screen();
