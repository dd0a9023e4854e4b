// Mixing cost of a full sound machine: 48 voices of mixed formats, every one resampled to the
// device rate, for one device period of 1,024 frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/host/mixer.h"

static void BM_Mix48Voices(benchmark::State& state) {
    host::Mixer mixer(44100);
    const int32_t rates[] = {22050, 11025, 44100, 32000};
    for (int i = 0; i < 48; ++i) {
        int32_t channels = 1 + (i % 2);
        int32_t bits = (i % 3 == 0) ? 16 : 8;
        uint32_t length = 44100u * uint32_t(channels * bits / 8);
        int32_t id = 0;
        mixer.create_voice(channels, rates[i % 4], bits, length, &id);
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        mixer.lock(id, 0, length, &p1, &n1, &p2, &n2);
        auto* bytes = static_cast<uint8_t*>(p1);
        for (uint32_t k = 0; k < n1; ++k) bytes[k] = uint8_t(128 + 100 * std::sin(k * 0.01 * (i + 1)));
        mixer.set_volume(id, -100 * i);
        mixer.set_pan(id, (i - 24) * 300);
        mixer.play(id, true);
    }
    std::vector<int16_t> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix48Voices);

BENCHMARK_MAIN();
