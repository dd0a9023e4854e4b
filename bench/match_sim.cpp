// A whole simulated match between two teams of the data set, entered from its settings string
// the way the front end starts one. The data set is taken from GM_DATA_DIR when set, else from
// the build's data folder next to the program's folder.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "tests/common/match_harness.h"

namespace {

std::filesystem::path g_work;
std::string g_root;

// Arg: the game type (0 exhibition, 1 season game, which also writes both team files).
void BM_SimulatedMatch(benchmark::State& state) {
    gmtest::MatchSettings m;
    m.sim = 1;
    m.game_type = int32_t(state.range(0));
    m.home_team = 60;
    m.away_team = 61;
    const std::string settings = m.encode();
    int64_t frames = 0;
    for (auto _ : state) {
        gmtest::MatchHarness harness(g_work, g_root);
        const gmtest::MatchOutcome out = harness.run(settings);
        if (out.result != 1) state.SkipWithError("the match did not start");
        frames += FrameCount;
    }
    state.SetLabel(state.range(0) == 0 ? "exhibition" : "season");
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SimulatedMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    heap_create(64u * 1024u * 1024u);
    const std::filesystem::path data = gmbench::data_dir(argv[0]);
    g_root = data.string() + "/";
    const std::filesystem::path start = std::filesystem::current_path();
    g_work = std::filesystem::temp_directory_path() / ("gm-bench-match-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_work);
    std::filesystem::current_path(g_work);
    match_state_link_league();
    statdb_default_prefs(&statdb_prefs);
    // The default quarter length.
    if (!gmtest::prepare_league(g_root, int32_t(statdb_prefs.w[PREF_QUARTER_MINUTES]), {60, 61})) {
        std::fprintf(stderr, "bench_match_sim: no teams 60 and 61 in %s\n", data.string().c_str());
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
