// Spoken words for the data set: each text is spoken by espeak-ng (run as a program with an
// argument vector, at most four at a time), trimmed of its leading and trailing silence and
// turned into 8-bit unsigned mono samples at 22,050 Hz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct SpeechRequest {
    std::string text;
    int32_t pitch = 50;   // espeak-ng's 0..99
    int32_t speed = 165;  // words a minute
};

// One sound per request, in order. When espeak-ng cannot be run at all, *spoken is false and
// every sound is a short silence; a single text that fails becomes silence too.
std::vector<std::vector<uint8_t>> speak_all(const std::vector<SpeechRequest>& requests, bool* spoken);

// The samples of a WAV image as 16-bit values per channel 0, with its rate; false when the
// image is not 8- or 16-bit PCM. Chunks are walked by their sizes and bounded by the image.
bool decode_wav(const std::vector<uint8_t>& image, std::vector<int16_t>* samples, int32_t* rate);
// Cuts the quiet ends, keeping a short margin, resamples to 22,050 Hz and converts to 8 bits.
std::vector<uint8_t> trim_to_u8(const std::vector<int16_t>& samples, int32_t rate);

}  // namespace kit
