// The data kit's movie writer: RIFF AVI files with one RLE8 video stream (every frame a key
// frame, the colour table in the stream format), one PCM sound stream and an "idx1" index.
#pragma once
#include <cstdint>
#include <vector>

#include "datakit/palettes.h"

namespace kit {

// RLE8 of one width x height frame (top row first in memory, written bottom row first): runs,
// absolute runs of three or more (padded to 16 bits), end of line after every row but the
// last, end of bitmap.
std::vector<uint8_t> rle8_encode(const uint8_t* frame, int width, int height);

struct MovieSpec {
    int width = 320;
    int height = 240;
    uint32_t frame_us = 125000;  // microseconds per frame
    Palette palette;
    std::vector<std::vector<uint8_t>> frames;  // width x height each
    // Sound: 8-bit unsigned PCM; one chunk after each video frame (empty: no sound stream).
    int sample_rate = 22050;
    std::vector<std::vector<uint8_t>> sound;  // as many as frames, or none
};

std::vector<uint8_t> avi_image(const MovieSpec& spec);

}  // namespace kit
