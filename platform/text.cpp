/*
 * Compares byte by byte in lower case until the texts differ, both end or the limit is reached.
 */
#include "platform/text.h"

#include <cctype>

int text_compare_no_case(const char* a, const char* b, size_t limit) {
    for (size_t i = 0; i < limit; ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca - cb;
        if (ca == 0) break;
    }
    return 0;
}
