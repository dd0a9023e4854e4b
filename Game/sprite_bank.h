// The era's sprite bank and the run-length code of its frames. The bank is a plain concatenation
// of coded frame images; the era's animation table gives each frame's offset, width and height.
//
// Code: a signed byte b; a negative b copies the next (b & 127) bytes as they stand, any other
// repeats the next byte b times. Runs fill rows of `width` pixels one after another and the
// image is complete as soon as width x height pixels are out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/fileio.h"

constexpr uint32_t SPRITE_BANK_BYTES = 2097152;

// Set by the match start before the bank is loaded: the 2 MB work block and the era's table.
extern uint8_t* SpriteBankBlock;
extern AnimFrame* AnimFrameTable;
extern uint32_t AnimFrameCount;
// The loaded bank: its first byte (the block's start rounded up to 4) and its size in bytes.
extern uint8_t* SpriteBank;
extern uint32_t SpriteBankSize;
// The offset in TextureBlock after the last sprite or shadow image of this frame.
extern uint32_t SpriteMemoryEnd;
// While set (from the match start to the first reset between plays) the goalposts are drawn
// from both sides.
extern int32_t BehindPostsFlag;

// Decodes `pixels` pixels from `code` (of `available` bytes) into `out`. 1 when the image is
// complete; 0 when the code ends first (out then holds what was decoded).
int32_t sprite_decode_run_length(const uint8_t* code, size_t available, uint8_t* out, uint32_t pixels);
// Codes an image the same way (runs of three or more as repeats, the rest as literal runs).
std::vector<uint8_t> sprite_encode_run_length(const uint8_t* image, uint32_t pixels);
// Decodes frame `number` of the loaded table into `out` (room for `capacity` bytes): 1, or 0 with
// nothing to draw when the number is outside the table, the frame has no data in the bank, its
// width is not a non-zero multiple of 8, its image would not fit, or its code runs past the bank.
int32_t sprite_decode_frame(int32_t number, uint8_t* out, uint32_t capacity);
