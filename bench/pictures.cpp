// Decoding a full-screen picture: a plain 640 x 480 PCX and the same picture packed with LZSS.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "datakit/palettes.h"
#include "datakit/pcx_writer.h"
#include "platform/heap.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace {

// A screen-like picture: flat panels, gradients, a band of noise and some text-like detail.
std::vector<uint8_t> screen_picture() {
    std::mt19937 rng(1998);
    std::vector<uint8_t> px(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            uint8_t v;
            if (y < 60)
                v = uint8_t(32 + x / 40);  // title gradient
            else if (y < 120)
                v = uint8_t(rng() % 4 == 0 ? rng() : 7);  // noisy band
            else if ((x / 80 + y / 60) % 2)
                v = 200;  // panels
            else
                v = uint8_t(((x * 3) ^ y) % 13 == 0 ? 255 : 12);  // detail
            px[size_t(y) * 640 + x] = v;
        }
    }
    return px;
}

void BM_DecodePcx(benchmark::State& state) {
    std::vector<uint8_t> px = screen_picture();
    std::vector<uint8_t> file = kit::pcx_image(px.data(), 640, 480, kit::base_palette());
    for (auto _ : state) {
        Picture pic{};
        pcx_decode_memory(file.data(), &pic, uint32_t(file.size()));
        benchmark::DoNotOptimize(pic.pixels);
        pcx_free(&pic);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DecodePcx);

void BM_DecodePackedPicture(benchmark::State& state) {
    std::vector<uint8_t> px = screen_picture();
    std::vector<uint8_t> file = kit::packed_pcx_image(px.data(), 640, 480, kit::base_palette());
    compress_alloc_ring();
    for (auto _ : state) {
        Picture pic{};
        pcx_decode_packed(file.data(), &pic, uint32_t(file.size()));
        benchmark::DoNotOptimize(pic.pixels);
        pcx_free(&pic);
    }
    compress_free_ring();
    state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DecodePackedPicture);

}  // namespace

int main(int argc, char** argv) {
    heap_create(64u * 1024u * 1024u);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    heap_destroy();
    return 0;
}
