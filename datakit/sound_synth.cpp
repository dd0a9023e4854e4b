/*
 * Turns floating-point sound samples into the byte forms of the game's sounds, and shapes their
 * loudness beforehand. Samples are plain doubles with full scale at 1.0; envelope gives a gain for
 * a moment in time and normalise rescales a whole sound, after which pcm_u8 or pcm_s16 makes bytes
 * and wav_image puts a header in front of them. The functions share no state.
 */
#include "datakit/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Game/sndlib/wavrout.h"

namespace kit {

std::vector<uint8_t> pcm_u8(const std::vector<double>& samples) {
    std::vector<uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double v = std::clamp(samples[i], -1.0, 1.0);
        // Scaling by 127 around 128 keeps silence exactly on 128: -1.0 gives 1, 0.5 gives 192 and
        // 1.0 gives 255.
        out[i] = uint8_t(std::clamp(std::lround(128.0 + v * 127.0), 0L, 255L));
    }
    return out;
}

std::vector<uint8_t> pcm_s16(const std::vector<double>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        auto v = int16_t(std::clamp(std::lround(std::clamp(samples[i], -1.0, 1.0) * 32767.0), -32768L, 32767L));
        out[2 * i] = uint8_t(uint16_t(v));
        out[2 * i + 1] = uint8_t(uint16_t(v) >> 8);
    }
    return out;
}

// A canonical PCM WAV image, its header written by the game's own header builder.
std::vector<uint8_t> wav_image(int32_t channels, int32_t rate, int32_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> image(WAV_HEADER_BYTES + data.size());
    std::copy(data.begin(), data.end(), image.begin() + WAV_HEADER_BYTES);
    WavSample sample{};
    sample.block = image.data();
    sample.data = image.data() + WAV_HEADER_BYTES;
    sample.samples_per_sec = uint32_t(rate);
    sample.channels = uint16_t(channels);
    sample.bits = uint16_t(bits);
    sample.bytes_held = uint32_t(data.size());
    sample.allocated = uint32_t(data.size());
    WAV_build_header(&sample);
    return image;
}

void normalise(std::vector<double>& samples, double peak) {
    double m = 0;
    for (double v : samples) m = std::max(m, std::fabs(v));
    // A silent or empty sound has no peak to divide by and stays as it is.
    if (m <= 0) return;
    for (double& v : samples) v *= peak / m;
}

double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace kit
