// The match renderer's drawing: nanoseconds per triangle in each pixel mode (small and
// half-screen, clipped and not), per scaled sprite (sampled and in blocks), and the projection of
// the field's 1281 points.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/raster.h"
#include "Game/sprite.h"

namespace {

struct Target {
    std::vector<uint8_t> screen = std::vector<uint8_t>(640 * 480, 0xC8);
    std::vector<uint8_t> texture = std::vector<uint8_t>(64 * 64);
    Target() {
        for (size_t i = 0; i < texture.size(); ++i) texture[i] = uint8_t((i * 7 + i / 64) % 3 == 0 ? 0 : 1 + i % 200);
        hud_build_reciprocals();
        raster_begin_frame(screen.data(), 640, 480, 640);
        raster_input.texture = texture.data();
        raster_input.texture_width = 64;
        raster_input.texture_height = 64;
    }
};

RasterPoint g_vertices[4];
RasterTexel g_texels[3] = {{1, 1}, {63, 1}, {63, 63}};

// Modes: 0 opaque, 1 masked, 2 shadow; sizes: 0 small (16 x 12 pixels, 96 drawn), 1 half the
// screen (639 x 479); clipped: the triangle is moved a quarter of its width past the left edge and
// the clipped filler draws it.
void BM_Triangle(benchmark::State& state) {
    Target target;
    const int32_t mode = int32_t(state.range(0));
    const bool half = state.range(1) != 0;
    const bool clipped = state.range(2) != 0;
    const int32_t w = half ? 639 : 16;
    const int32_t h = half ? 479 : 12;
    const int32_t x = (half ? 0 : 100) - (clipped ? w / 4 : 0);
    const int32_t y = half ? 0 : 60;
    g_vertices[0] = {x, y};
    g_vertices[1] = {x + w, y};
    g_vertices[2] = {x + w, y + h};
    raster_input.screen_vertices = g_vertices;
    raster_input.texel_coords = g_texels;
    using Fill = void (*)();
    const Fill fills[3][2] = {{raster_tri_opaque, raster_tri_opaque_clip},
                              {raster_tri_masked, raster_tri_masked_clip},
                              {raster_tri_shadow, raster_tri_shadow_clip}};
    const Fill fill = fills[mode][clipped ? 1 : 0];
    for (auto _ : state) {
        fill();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Triangle)
    ->ArgNames({"mode", "half", "clip"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

// A 16 x 32 player frame into a rectangle of the given size: 24 x 48 and 32 x 64 are sampled,
// 64 x 128 and 160 x 320 filled in blocks.
void BM_ScaledSprite(benchmark::State& state) {
    Target target;
    std::vector<uint8_t> frame(16 * 32);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i % 5 == 0 ? 0 : 1 + i % 60);
    raster_input.texture = frame.data();
    raster_input.texture_width = 16;
    raster_input.texture_height = 32;
    raster_input.colour_offset = 0x40;
    raster_input.mirror = 0x10;
    const int32_t w = int32_t(state.range(0));
    g_vertices[0] = {200, 100};
    g_vertices[1] = {200 + w, 100 + 2 * w};
    raster_input.screen_vertices = g_vertices;
    for (auto _ : state) {
        raster_draw_scaled_sprite();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ScaledSprite)->ArgName("width")->Arg(24)->Arg(32)->Arg(64)->Arg(160)->Unit(benchmark::kNanosecond);

void BM_ProjectFieldPoints(benchmark::State& state) {
    ScreenWidth = 640;
    ScreenHeight = 480;
    view_build_persp_table();
    constexpr int32_t kPoints = 1281;
    std::vector<ViewPoint> points(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) {
        // A grid seen from above and behind: most points visible, some beyond the wedge.
        points[size_t(i)] = {((i % 41) - 20) * 40 * 65536, ((i / 41) % 16 - 8) * 20 * 65536, (60 + i) * 65536 + i * 37};
    }
    std::vector<ScreenPos> out(kPoints);
    std::vector<uint8_t> flags(kPoints);
    for (auto _ : state) {
        view_project_points(out.data(), points.data(), flags.data(), kPoints);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPoints);
}
BENCHMARK(BM_ProjectFieldPoints)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
