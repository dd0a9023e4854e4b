// WAV reading: PCM files loaded whole into a WavSample or opened as a stream positioned at the
// sample data. The RIFF chunks are walked to find "fmt " and "data", so other chunks may stand
// before, between or after them. Only what the mixer plays is accepted: PCM (or extensible PCM)
// of 8 or 16 bits, mono or stereo; any other file is refused (null, or no open file) with a
// message on standard output.
#pragma once
#include <cstdint>

#include "platform/fileio.h"

constexpr uint32_t WAV_HEADER_BYTES = 44;

struct WavSample {
    uint8_t* block;  // heap block of 44 + allocated bytes, or null
    uint8_t* data;   // the sample data: block + 44, or a place inside a caller's image
    uint32_t samples_per_sec;
    uint16_t channels;
    uint16_t bits;
    uint32_t bytes_held;   // sample bytes read so far
    uint32_t data_length;  // from the header's data chunk
    uint32_t allocated;    // bytes of sample room in the block
};

// folder ends in a backslash; the name is appended as it is.
WavSample* WAV_load_sample(const char* folder, const char* file_name);
FileHandle WAV_open_stream(const char* folder, const char* file_name, int32_t* channels, int32_t* samples_per_sec,
                           int32_t* bits, uint32_t* data_length);
// A sample whose data points into the image (which stays the caller's); null when the image is
// not a playable WAV image or ends before its "data" chunk.
WavSample* WAV_parse_image(const uint8_t* image, uint32_t image_size);
WavSample* WAV_alloc_sample();
void WAV_free_sample(WavSample** sample);
int32_t WAV_alloc_data(WavSample* sample, uint32_t length);
void WAV_free_data(WavSample* sample);
void WAV_rewind_sample(WavSample* sample);
// Reads the header into the sample and leaves the file at the sample data; returns the data
// length (cut to what the file holds), 0 for a file that is refused.
uint32_t WAV_read_header(WavSample* sample, FileHandle file);
void WAV_read_data(WavSample* sample, FileHandle file, uint32_t offset);
// Writes a canonical 44-byte header in front of the data of a sample with its own block.
void WAV_build_header(WavSample* sample);
int32_t WAV_expect_tag(FileHandle file, const char* tag);
int32_t WAV_expect_word(FileHandle file, uint16_t expected);
uint32_t WAV_read_u32(FileHandle file);
uint16_t WAV_read_u16(FileHandle file);
