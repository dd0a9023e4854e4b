// The match's render pass with the kit's heaviest stadium (the one with the most polygons) and 23
// sprites in view, at 640 x 480 and 320 x 240: the whole pass (scene transform, depth sort, the
// stadium, field and sprite lists with the sprite decoding, and the drawing of the list), and the
// sprite decoding alone. The data set is GM_DATA_DIR, else the one beside the program.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/raster.h"
#include "Game/scene.h"
#include "Game/sprite_bank.h"
#include "bench/bench_support.h"
#include "platform/display.h"
#include "platform/fileio.h"

namespace {

std::string g_game_data;

// A match's scene without a match: the heaviest stadium, its era's sprites, and 22 players and
// the ball running and standing round the middle of the field, all in view of the camera.
class Scene {
public:
    Scene() {
        datapath_reset();
        datapath_push_root(g_game_data.c_str());
        match_state_reset();
        block_.assign(TEXTURE_BLOCK_BYTES, 0);
        bank_.assign(SPRITE_BANK_BYTES, 0);
        work_.assign(640 * 480, 0);
        TextureBlock = block_.data();
        display_state.work_buffer = work_.data();
        display_state.width = 640;
        display_state.height = 480;
        display_state.pitch = 640;
        render_alloc_mirror_buffer();
        hud_build_reciprocals();
        int32_t heaviest = 0, most = -1;
        for (int32_t n = 0; n < STADIUM_COUNT; ++n) {
            if (!scene_load_stadium(n)) continue;
            if (StadiumScene.polygon_count > most) most = StadiumScene.polygon_count, heaviest = n;
            scene_free_stadium();
        }
        Stadium = int16_t(heaviest);
        HomeTeamId = int8_t(heaviest);
        AwayTeamId = int8_t(heaviest == 76 ? 75 : heaviest + 1);
        Era = heaviest < 8 ? 0 : heaviest < 21 ? 1 : heaviest < 47 ? 2 : 3;
        DrawListSetting = 2;
        ScreenWidth = 640;
        ScreenHeight = 480;
        ok_ = scene_init() == 1;
        table_ = fileio_load_anim_table(Era, &count_);
        SpriteBankBlock = bank_.data();
        AnimFrameTable = table_;
        AnimFrameCount = count_;
        ok_ = ok_ && render_load_sprite_bank() == 1;
        for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
            const int32_t x = (n % 6) * 30 - 75, y = (n / 6) * 20 - 30;
            FieldObjects[n].PosX = x * 65536;
            FieldObjects[n].PosY = y * 65536;
            if (n < PLAYER_OBJECTS) {
                ViewPositions.player_x[n] = x;
                ViewPositions.player_y[n] = y;
                ViewPositions.player_facing[n] = n & 7;
                LabelShown[n] = 0;
            }
            AnimRecord[n] = &AnimSequences[n == BALL_OBJECT ? 65 : n % 2 ? 24 : 9];
            AnimNumber[n] = n == BALL_OBJECT ? 65 : n % 2 ? 24 : 9;
            AnimFrameCounter[n] = n % 2;
        }
        ViewPositions.ball_x = 0;
        ViewPositions.ball_y = 0;
        ViewPositions.ball_z = 10;
        Camera.eye = {0, -160 * 65536, 60 * 65536};
        Camera.target = {0, 0, 0};
        static const bool told =
            (std::printf("stadium %d (%d polygons), era %d\n", int(heaviest), int(most), int(Era)), true);
        (void)told;
    }
    ~Scene() {
        render_free_sprite_bank();
        if (table_) GM_FREE(table_);
        scene_free_stadium();
        // A stadium load also loads the HUD's fonts and pictures: they go with the heap.
        hud_unload_fonts();
        hud_free_art();
        render_free_mirror_buffer();
        TextureBlock = nullptr;
        display_state.work_buffer = nullptr;
        datapath_reset();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    bool ok() const { return ok_; }

    void size(int32_t width) {
        ScreenWidth = width;
        ScreenHeight = width * 3 / 4;
        display_state.pitch = width;
    }

private:
    std::vector<uint8_t> block_, bank_, work_;
    AnimFrame* table_ = nullptr;
    uint32_t count_ = 0;
    bool ok_ = false;
};

void BM_RenderPass(benchmark::State& state) {
    Scene scene;
    if (!scene.ok()) {
        state.SkipWithError("the scene did not start (no data set?)");
        return;
    }
    scene.size(int32_t(state.range(0)));
    for (auto _ : state) {
        scene_transform();
        view_sort_depth();
        render_list_stadium();
        render_list_field();
        render_decode_sprites();
        render_frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_RenderPass)->ArgName("width")->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_DecodeSprites(benchmark::State& state) {
    Scene scene;
    if (!scene.ok()) {
        state.SkipWithError("the scene did not start (no data set?)");
        return;
    }
    scene_transform();
    view_sort_depth();
    for (auto _ : state) {
        render_decode_sprites();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * OBJECT_COUNT * 2);
}
BENCHMARK(BM_DecodeSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    g_game_data = (gmbench::data_dir(argv[0]) / "game").string() + "/";
    return gmbench::run_in_heap(argc, argv, 64u * 1024u * 1024u);
}
