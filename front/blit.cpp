// The movie player's blitters: a plain copy, a doubling copy and the RLE8 decoder.
#include <cstring>

#include "front/avi.h"

// Writes 8-bit pixels in three ways: a rectangle as it is, a rectangle at double size, and an RLE8
// stream. The two rectangle routines read tightly packed rows, width bytes apart, and step the
// destination by pitch. The decoder fills a packed frame of width bytes a row, starting at the
// bottom row and working up. The routines share no state.
void blit_copy_rect(uint8_t* destination, int32_t pitch, const uint8_t* source, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
    uint8_t* row = destination + int64_t(y) * pitch + x;
    for (int32_t j = 0; j < height; ++j) {
        const uint8_t* s = source + int64_t(j) * width;
        // Width has to be a multiple of four, as whole groups are moved: a width of 6 would copy 8
        // bytes a row.
        for (int32_t i = 0; i < width; i += 4) {
            uint32_t four;
            std::memcpy(&four, s + i, 4);
            std::memcpy(row + i, &four, 4);
        }
        row += pitch;
    }
}

void blit_double_rows(uint8_t* destination, int32_t pitch, const uint8_t* source, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    uint8_t* row = destination + int64_t(y) * pitch + x;
    for (int32_t j = 0; j < height; ++j) {
        const uint8_t* s = source + int64_t(j) * width;
        for (int32_t i = 0; i < width; ++i) {
            row[2 * i] = s[i];
            row[2 * i + 1] = s[i];
        }
        std::memcpy(row + pitch, row, size_t(width) * 2);
        row += 2 * int64_t(pitch);
    }
}

void blit_decode_rle8(uint8_t* frame, int32_t width, int32_t height, const uint8_t* data, uint32_t size) {
    if (!frame || !data || width <= 0 || height <= 0) return;
    int64_t x = 0, r = 0;  // r counts rows from the bottom
    auto put = [&](uint8_t colour) {
        // Clipping drops the pixel but x still advances, so later deltas count from the right
        // place.
        if (x >= 0 && x < width && r >= 0 && r < height) frame[(height - 1 - r) * int64_t(width) + x] = colour;
        ++x;
    };
    uint32_t p = 0;
    while (p + 1 < size && r < height) {
        const uint8_t count = data[p], value = data[p + 1];
        p += 2;
        if (count > 0) {
            // Past the right edge put would only advance x, so the whole run is added in one step.
            const int64_t n = x >= width ? 0 : count;
            for (int64_t i = 0; i < n; ++i) put(value);
            if (n == 0) x += count;
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++r;
        } else if (value == 1) {  // end of bitmap
            return;
        } else if (value == 2) {  // delta
            if (p + 1 >= size) return;
            x += data[p];
            r += data[p + 1];
            p += 2;
        } else {  // absolute run, padded to a 16-bit boundary
            const uint32_t n = value;
            // An absolute run cut short by the end of the data is dropped whole and ends decoding.
            if (p + n > size) return;
            for (uint32_t i = 0; i < n; ++i) put(data[p + i]);
            // A run of 3 bytes occupies 4.
            p += n + (n & 1u);
        }
    }
}
