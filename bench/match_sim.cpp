// Whole simulated matches between teams of the data set, entered from their settings strings
// the way the front end starts them: one match (median over seeds) and a week of fifteen, with
// the game ticks simulated per second. The data set is taken from GM_DATA_DIR when set, else from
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

constexpr int32_t WEEK_GAMES = 15;
constexpr int32_t FIRST_1997_TEAM = 47;

// One match's ticks: a simulated match runs one game tick per frame.
int64_t run_match(const gmtest::MatchSettings& m, uint32_t seed, benchmark::State& state) {
    gmtest::MatchHarness harness(g_work, g_root);
    harness.set_seed_clock(seed);
    const gmtest::MatchOutcome out = harness.run(m.encode());
    if (out.result != 1) state.SkipWithError("the match did not start");
    return FrameCount;
}

void report_ticks(benchmark::State& state, int64_t ticks) {
    state.counters["ticks"] = benchmark::Counter(double(ticks), benchmark::Counter::kAvgIterations);
    state.counters["ticks/s"] = benchmark::Counter(double(ticks), benchmark::Counter::kIsRate);
}

// One simulated match between teams 60 and 61, a new seed every iteration; the repetitions give
// the median over seeds. Arg: the game type (0 exhibition, 1 season game, which also adds the
// statistics into the season and writes both team files).
void BM_SimulatedMatch(benchmark::State& state) {
    gmtest::MatchSettings m;
    m.sim = 1;
    m.game_type = int32_t(state.range(0));
    m.home_team = 60;
    m.away_team = 61;
    static uint32_t seed = 1000;
    int64_t ticks = 0;
    for (auto _ : state) ticks += run_match(m, seed += 7919, state);
    state.SetLabel(state.range(0) == 0 ? "exhibition" : "season");
    report_ticks(state, ticks);
}
BENCHMARK(BM_SimulatedMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A week of a 1997 season: fifteen simulated season games between the era's thirty teams.
void BM_SimulatedWeek(benchmark::State& state) {
    static uint32_t seed = 5000;
    int64_t ticks = 0;
    for (auto _ : state) {
        for (int32_t g = 0; g < WEEK_GAMES; ++g) {
            gmtest::MatchSettings m;
            m.sim = 1;
            m.game_type = 1;
            m.era = 3;
            m.home_team = FIRST_1997_TEAM + 2 * g;
            m.away_team = FIRST_1997_TEAM + 2 * g + 1;
            m.stadium = m.home_team;
            ticks += run_match(m, seed += 7919, state);
        }
    }
    report_ticks(state, ticks);
}
BENCHMARK(BM_SimulatedWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    // The default quarter length; the teams of the 1997 era.
    const int32_t quarter = int32_t(statdb_prefs.w[PREF_QUARTER_MINUTES]);
    for (int32_t id = FIRST_1997_TEAM; id < FIRST_1997_TEAM + 2 * WEEK_GAMES; ++id) {
        if (!gmtest::prepare_league(g_root, quarter, {id})) {
            std::fprintf(stderr, "bench_match_sim: no team %d in %s\n", int(id), data.string().c_str());
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path(start);
    std::filesystem::remove_all(g_work);
    heap_destroy();
    return 0;
}
