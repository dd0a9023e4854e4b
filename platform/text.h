// Small text helpers shared by the game's modules.
#pragma once
#include <cstddef>

// Compares two texts without regard to case (ASCII), over at most `limit` characters or to the
// first NUL: below 0, 0 or above 0 as strcmp.
int text_compare_no_case(const char* a, const char* b, size_t limit);
