#include "datakit/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/bytes.h"

namespace kit {

std::vector<uint8_t> pcm_u8(const std::vector<double>& samples) {
    std::vector<uint8_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        double v = std::clamp(samples[i], -1.0, 1.0);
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

namespace {
void tag(std::vector<uint8_t>& o, const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(t[i]));
}
}  // namespace

std::vector<uint8_t> wav_image(int32_t channels, int32_t rate, int32_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> o;
    o.reserve(44 + data.size());
    uint32_t align = uint32_t(channels * bits / 8);
    tag(o, "RIFF");
    le_append_32(o, uint32_t(36 + data.size()));
    tag(o, "WAVE");
    tag(o, "fmt ");
    le_append_32(o, 16);
    le_append_16(o, 1);
    le_append_16(o, uint16_t(channels));
    le_append_32(o, uint32_t(rate));
    le_append_32(o, uint32_t(rate) * align);
    le_append_16(o, uint16_t(align));
    le_append_16(o, uint16_t(bits));
    tag(o, "data");
    le_append_32(o, uint32_t(data.size()));
    o.insert(o.end(), data.begin(), data.end());
    return o;
}

void normalise(std::vector<double>& samples, double peak) {
    double m = 0;
    for (double v : samples) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (double& v : samples) v *= peak / m;
}

double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

}  // namespace kit
