// Decoding a full-screen picture: a plain 640 x 480 PCX and the same picture packed with LZSS,
// and the run-length decoder alone on literal-heavy and run-heavy bodies.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <algorithm>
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
    // The seed is fixed, so each run decodes the same picture and figures from different runs can
    // be compared. The pictures below do the same with seeds of their own.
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

// Every pixel a literal: no two neighbours alike and all below 0xC0.
std::vector<uint8_t> literal_picture() {
    std::mt19937 rng(640);
    std::vector<uint8_t> px(640 * 480);
    uint8_t last = 0;
    for (uint8_t& v : px) {
        // PCX takes a byte with its two top bits set as a run count, so values below 0xC0 can
        // stand as single bytes. Redrawing until the value differs from the one before rules out
        // runs. As `last` starts at 0, the first pixel is never 0.
        do v = uint8_t(rng() % 0xC0);
        while (v == last);
        last = v;
    }
    return px;
}

// Long runs (8 to 63 pixels) of values from the whole range.
std::vector<uint8_t> run_picture() {
    std::mt19937 rng(480);
    std::vector<uint8_t> px(640 * 480);
    size_t at = 0;
    while (at < px.size()) {
        // 8 + 0..55 gives 8 to 63, and 63 is the most a PCX count byte can hold in its six low
        // bits. The `min` cuts the last run at the end of the picture, so that one may be shorter
        // than 8.
        const size_t n = std::min<size_t>(8 + rng() % 56, px.size() - at);
        const auto v = uint8_t(rng());
        std::fill_n(px.begin() + long(at), n, v);
        at += n;
    }
    return px;
}

// Any kind other than 0 and 1 gives the runs. kind_label picks in the same order, so a new kind
// has to go into both.
std::vector<uint8_t> picture_of_kind(int64_t kind) {
    return kind == 0 ? screen_picture() : kind == 1 ? literal_picture() : run_picture();
}

const char* kind_label(int64_t kind) { return kind == 0 ? "screen" : kind == 1 ? "literals" : "runs"; }

void BM_DecodeRle(benchmark::State& state) {
    std::vector<uint8_t> px = picture_of_kind(state.range(0));
    std::vector<uint8_t> file = kit::pcx_image(px.data(), 640, 480, kit::base_palette());
    // The decoder gets the run-length body alone: the length leaves out the header before it and
    // the palette after it, and the pointer passed below skips the header.
    const uint32_t body_length = uint32_t(file.size()) - PCX_MIN_FILE_SIZE;
    std::vector<uint8_t> out(px.size());
    for (auto _ : state) {
        uint32_t n = pcx_decode_rle(file.data() + PCX_HEADER_SIZE, body_length, 640, out.data(), 640, 480);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    // Checked after the loop, so the comparison is not timed. Each iteration writes over the same
    // buffer, so this sees the result of the last one.
    if (out != px) state.SkipWithError("decoded picture differs");
    state.SetLabel(kind_label(state.range(0)));
    state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DecodeRle)->Arg(0)->Arg(1)->Arg(2);

void BM_DecodePcx(benchmark::State& state) {
    std::vector<uint8_t> px = picture_of_kind(state.range(0));
    std::vector<uint8_t> file = kit::pcx_image(px.data(), 640, 480, kit::base_palette());
    for (auto _ : state) {
        Picture pic{};
        pcx_decode_memory(file.data(), &pic, uint32_t(file.size()));
        benchmark::DoNotOptimize(pic.pixels);
        // Each iteration starts from an empty Picture and frees it again, so pictures do not pile
        // up in the heap. The time of the free is part of the figure.
        pcx_free(&pic);
    }
    state.SetLabel(kind_label(state.range(0)));
    state.SetBytesProcessed(int64_t(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_DecodePcx)->Arg(0)->Arg(1)->Arg(2);

void BM_DecodePackedPicture(benchmark::State& state) {
    std::vector<uint8_t> px = screen_picture();
    std::vector<uint8_t> file = kit::packed_pcx_image(px.data(), 640, 480, kit::base_palette());
    // The ring is set up once before the first decode and released after the last, which keeps its
    // allocation out of the timing.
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

int main(int argc, char** argv) { return gmbench::run_in_heap(argc, argv, 64u * 1024u * 1024u); }
