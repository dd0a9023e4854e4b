// One frame of the stadium fly-over: a 320 x 240 RLE8 frame decoded into the frame buffer and
// drawn at double size into the 640 x 480 work buffer, from a frame like the kit's (flat areas
// with runs) and from one of short runs.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <random>
#include <vector>

#include "datakit/movie_writer.h"
#include "front/avi.h"

namespace {

std::vector<uint8_t> frame_of(int kind) {
    std::mt19937 rng(98);
    std::vector<uint8_t> px(320 * 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t v = kind == 0 ? uint8_t(96 + ((x / 17 + y / 9) % 6)) : uint8_t(rng() % 3 ? 100 + rng() % 4 : 7);
            if (kind == 0 && y < 40) v = uint8_t(112 + y / 3);
            px[size_t(y) * 320 + size_t(x)] = v;
        }
    return px;
}

void BM_DecodeAndDouble(benchmark::State& state) {
    const std::vector<uint8_t> packed = kit::rle8_encode(frame_of(int(state.range(0))).data(), 320, 240);
    std::vector<uint8_t> frame(320 * 240), work(640 * 480);
    for (auto _ : state) {
        blit_decode_rle8(frame.data(), 320, 240, packed.data(), uint32_t(packed.size()));
        blit_double_rows(work.data(), 640, frame.data(), 0, 0, 320, 240);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packed.size()));
    state.counters["packed_bytes"] = double(packed.size());
}
BENCHMARK(BM_DecodeAndDouble)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) { return gmbench::run_in_heap(argc, argv, 16u * 1024u * 1024u); }
