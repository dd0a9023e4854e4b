// A whole displayed frame of a match, as the frame loop runs it: the message pump, the sound
// service, the game tick, the scene transform, the draw lists, the raster pass with its overlays
// and the present, then the host's conversion of the picture into 32-bit pixels. The match is
// one between two computer sides in the kit's heaviest stadium (the one with the most polygons),
// seen from high and far behind so that the players and the ball are in view, and measured in
// the middle of a play: at 640 x 480, at 320 x 240, and at 640 x 480 with the stadium off (F5).
// The data set is GM_DATA_DIR, else the one beside the program.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/scene.h"
#include "bench/bench_support.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/host.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "tests/common/match_harness.h"

namespace {

std::filesystem::path g_work;
std::string g_root;
int32_t g_stadium = 60;

constexpr int32_t FRAMES_INTO_PLAY = 20;
constexpr int32_t FRAME_CAP = 8000;

// The kit's stadium with the most polygons.
int32_t heaviest_stadium(int32_t* polygons) {
    datapath_reset();
    datapath_push_root((g_root + "game\\").c_str());
    std::vector<uint8_t> block(TEXTURE_BLOCK_BYTES, 0);
    TextureBlock = block.data();
    int32_t heaviest = 0, most = -1;
    for (int32_t n = 0; n < STADIUM_COUNT; ++n) {
        if (!scene_load_stadium(n)) continue;
        if (StadiumScene.polygon_count > most) most = StadiumScene.polygon_count, heaviest = n;
        scene_free_stadium();
    }
    hud_unload_fonts();
    hud_free_art();
    TextureBlock = nullptr;
    datapath_reset();
    *polygons = most;
    return heaviest;
}

// The players and the ball whose sprites are drawn with a corner on the screen (the ball's only
// while nobody carries it). The frames are measured once all 22 players are in view.
int32_t sprites_in_view() {
    int32_t n = 0;
    for (int32_t o = 0; o < OBJECT_COUNT; ++o) {
        const DrawListEntry& e = DrawList[DrawListStart.sprites + o];
        const bool across = e.corner[2][0] >= 0 && e.corner[0][0] < ScreenWidth;
        const bool down = e.corner[2][1] >= 0 && e.corner[0][1] < ScreenHeight;
        if (!(e.type & 0x4000) && across && down) ++n;
    }
    return n;
}

// A drawn match started the way the frame loop starts it, played on to the middle of a play.
class Match {
public:
    Match(int32_t width, bool stadium) : harness_(g_work, g_root) {
        if (!harness_.open_display()) return;
        std::filesystem::current_path(g_work / "game");
        menu_in_match = 1;
        datapath_push_root((g_root + "game\\").c_str());
        gmtest::MatchSettings m;
        m.sim = 0;
        m.controllers = 0;
        m.stadium = g_stadium;
        MatchEnded = MatchAborted = SimMode = 0;
        if (settings_parse(m.encode().c_str()) != 0) return;
        random_seed(31337);
        if (!main_init_game()) return;
        started_ = true;
        engine_load_first_art();
        PaletteEnabled = 1;
        engine_apply_palette();
        hud_apply_palette();
        hud_draw_scoreboard();
        if (width == 320) engine_toggle_resolution();
        StadiumShown = stadium ? 1 : 0;
        int32_t snapped = -1;
        for (int32_t f = 0; f < FRAME_CAP; ++f) {
            if (!engine_step_frame()) return;
            if (Snap && !PlayIsOver && !Reset) {
                if (snapped < 0) snapped = f;
                if (f - snapped >= FRAMES_INTO_PLAY && (sprites_in_view() >= PLAYER_OBJECTS || f > FRAME_CAP / 2)) {
                    ok_ = true;
                    break;
                }
            } else {
                snapped = -1;
            }
        }
        texture_.assign(size_t(640) * 480, 0);
    }
    ~Match() {
        if (started_ && !MatchEnded) engine_end_match();
        MatchEnded = 1;
        if (ScreenWidth == 320) ScreenWidth = 640, ScreenHeight = 480;
        datapath_reset();
        menu_in_match = 0;
        std::filesystem::current_path(g_work);
    }
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;
    bool ok() const { return ok_; }

    // One frame as the loop runs it, and the present's conversion of its picture.
    void frame() {
        engine_step_frame();
        uint32_t lut[256];
        for (int32_t i = 0; i < 256; ++i) {
            const auto& c = display_state.palette[i];
            lut[i] = 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
        }
        host::video_convert(display_state.work_buffer, ScreenWidth, ScreenHeight, display_state.pitch, lut,
                            texture_.data(), ScreenWidth);
        benchmark::DoNotOptimize(texture_.data());
    }

private:
    gmtest::MatchHarness harness_;
    std::vector<uint32_t> texture_;
    bool started_ = false;
    bool ok_ = false;
};

// Args: the screen width and the stadium shown (1) or off (0). Each repetition starts a match and
// measures frames from the middle of its first snapped play on.
void BM_MainFrame(benchmark::State& state) {
    Match match(int32_t(state.range(0)), state.range(1) != 0);
    if (!match.ok()) {
        state.SkipWithError("no play was reached (no data set?)");
        return;
    }
    for (auto _ : state) {
        match.frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["in_view"] = double(sprites_in_view());
    state.SetLabel(state.range(1) ? "stadium" : "stadium off");
}
BENCHMARK(BM_MainFrame)
    ->ArgNames({"width", "stadium"})
    ->Args({640, 1})
    ->Args({320, 1})
    ->Args({640, 0})
    ->Iterations(120)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    heap_create(96u * 1024u * 1024u);
    const std::filesystem::path data = gmbench::data_dir(argv[0]);
    g_root = data.string() + "/";
    const std::filesystem::path start = std::filesystem::current_path();
    g_work = std::filesystem::temp_directory_path() / ("gm-bench-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_work);
    std::filesystem::current_path(g_work);
    match_state_link_league();
    statdb_default_season(&statdb_season);
    statdb_default_prefs(&statdb_prefs);
    // High and far behind the play.
    statdb_prefs.w[PREF_CAMERA_MODE] = 0;
    statdb_prefs.w[PREF_CAMERA] = 2;
    statdb_prefs.w[PREF_CAMERA2] = 2;
    int32_t polygons = 0;
    g_stadium = heaviest_stadium(&polygons);
    std::printf("stadium %d (%d polygons)\n", int(g_stadium), int(polygons));
    if (!gmtest::prepare_league(g_root, 5, {60, 61})) {
        std::fprintf(stderr, "bench_main_frame: no teams in %s\n", data.string().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path(start);
    std::filesystem::remove_all(g_work);
    heap_destroy();
    return 0;
}
