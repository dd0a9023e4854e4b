// LZSS decoding with a 4,096-byte window. The stream is a series of flag bytes, each describing
// the next eight items, lowest bit first: a set bit is one literal byte; a clear bit is a pair
// (i, j) that copies (j & 0x0F) + 3 bytes from window position i | ((j & 0xF0) << 4). The window
// starts as 4,096 spaces with the first write at position 4,078.
//
// The window lives in one ring block that the front end takes at start and gives up around
// matches; one decode runs at a time.
#pragma once
#include <cstdint>

constexpr uint32_t LZSS_WINDOW = 4096;
constexpr uint32_t LZSS_MAX_MATCH = 18;
constexpr uint32_t LZSS_MIN_MATCH = 3;
constexpr uint32_t LZSS_FIRST_WRITE = LZSS_WINDOW - LZSS_MAX_MATCH;    // 4,078
constexpr uint32_t LZSS_RING_SIZE = LZSS_WINDOW + LZSS_MAX_MATCH - 1;  // 4,113

// Takes the ring block (keeps the one it has); 1 when there is a ring.
int32_t compress_alloc_ring();
// Frees the ring block when there is one.
void compress_free_ring();

// Decodes `input_length` bytes of input into at most `output_capacity` bytes of output and
// returns the number written. Decoding stops when the input is consumed (also in the middle of a
// flag byte or a pair) or the output is full. -1 when there is no ring.
int32_t compress_lzss_decode(const uint8_t* input, uint8_t* output, uint32_t input_length, uint32_t output_capacity);
