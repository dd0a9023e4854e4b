// Present's conversion of one frame: palette indices through the lookup table into the
// texture's 32-bit pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/host/host.h"

namespace {

void BM_PresentConvert(benchmark::State& state) {
    const int32_t w = int32_t(state.range(0));
    const int32_t h = int32_t(state.range(1));
    std::vector<uint8_t> frame(size_t(w) * size_t(h));
    // 31 is odd, so stepping by it (0, 31, 62, ...) spreads neighbouring pixels over the whole
    // table instead of repeating one entry.
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 31 + i / 640);
    uint32_t lut[256];
    // For high indices the product runs past 24 bits: 255 * 0x010203 is 0x010100FD. The carry
    // lands in the top byte, which the OR has already filled, so that stays 0xFF.
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | uint32_t(i) * 0x010203u;
    std::vector<uint32_t> texture(size_t(w) * size_t(h));
    for (auto _ : state) {
        host::video_convert(frame.data(), w, h, w, lut, texture.data(), w);
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * w * h);
}

BENCHMARK(BM_PresentConvert)->Args({640, 480})->Args({320, 240})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
