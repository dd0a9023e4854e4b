// Small synthesis tools of the data kit's sound modules: a repeatable noise source, envelopes,
// conversion of float samples to the game's PCM formats and canonical 44-byte-header WAV files.
#pragma once
#include <cstdint>
#include <vector>

namespace kit {

constexpr int32_t KIT_SOUND_RATE = 22050;

// A repeatable white-noise source.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    // A value in [-1, 1).
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return double(int32_t(state_)) / 2147483648.0;
    }

private:
    uint32_t state_;
};

// 8-bit unsigned PCM (128 is silence) from samples in [-1, 1], clipped.
std::vector<uint8_t> pcm_u8(const std::vector<double>& samples);
// 16-bit signed little-endian PCM, interleaved as given.
std::vector<uint8_t> pcm_s16(const std::vector<double>& samples);
// A WAV file image: the canonical 44-byte header and the data.
std::vector<uint8_t> wav_image(int32_t channels, int32_t rate, int32_t bits, const std::vector<uint8_t>& data);

// Scales a sound so that its loudest sample has the given peak.
void normalise(std::vector<double>& samples, double peak);
// Attack-decay envelope: linear rise over attack seconds, exponential fall with the time constant.
double envelope(double t, double attack, double decay);

}  // namespace kit
