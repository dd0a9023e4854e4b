/*
 * Unpacks LZSS data through a heap-allocated ring that serves as the sliding window. The ring must
 * be allocated before a decode, is filled afresh by each one, and stays in place until it is
 * freed. Each output byte also goes into the ring, where later pairs find it.
 */
#include "platform/lzss.h"

#include <cstring>

#include "platform/heap.h"

namespace {
uint8_t* g_ring = nullptr;
}

int32_t compress_alloc_ring() {
    if (!g_ring) g_ring = static_cast<uint8_t*>(GM_ALLOC(LZSS_RING_SIZE));
    return g_ring != nullptr;
}

void compress_free_ring() {
    if (!g_ring) return;
    GM_FREE(g_ring);
    g_ring = nullptr;
}

int32_t compress_lzss_decode(const uint8_t* input, uint8_t* output, uint32_t input_length, uint32_t output_capacity) {
    if (!g_ring) return -1;
    if (!input) input_length = 0;
    if (!output) output_capacity = 0;
    // Keeps the count within int32_t, so that a negative result can only mean a missing ring.
    if (output_capacity > 0x7FFFFFFFu) output_capacity = 0x7FFFFFFFu;
    // Every window position that the stream has not written yet reads as a space.
    std::memset(g_ring, ' ', LZSS_WINDOW);
    uint8_t* ring = g_ring;
    uint32_t r = LZSS_FIRST_WRITE;
    uint32_t in = 0;
    uint32_t out = 0;
    uint32_t flags = 0;  // the flag byte shifted down; bit 8 and up count the bits left
    while (out < output_capacity) {
        flags >>= 1;
        // The 0xFF00 marks eight items: bit 8 stays set through seven shifts and clears on the
        // eighth, which loads the next flag byte.
        if ((flags & 0x100) == 0) {
            if (in >= input_length) break;
            flags = input[in++] | 0xFF00u;
        }
        if (flags & 1) {
            if (in >= input_length) break;
            uint8_t c = input[in++];
            output[out++] = c;
            ring[r] = c;
            r = (r + 1) & (LZSS_WINDOW - 1);
            continue;
        }
        if (input_length - in < 2) break;
        uint32_t i = input[in];
        uint32_t j = input[in + 1];
        in += 2;
        uint32_t p = i | ((j & 0xF0u) << 4);
        uint32_t n = (j & 0x0Fu) + LZSS_MIN_MATCH;
        if (n > output_capacity - out) n = output_capacity - out;
        // Copied byte by byte because a pair may read bytes that it has just written.
        for (uint32_t k = 0; k < n; ++k) {
            uint8_t c = ring[(p + k) & (LZSS_WINDOW - 1)];
            output[out++] = c;
            ring[r] = c;
            r = (r + 1) & (LZSS_WINDOW - 1);
        }
    }
    return int32_t(out);
}
