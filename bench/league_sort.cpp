// Sorting a 30-team league of the data set by a column, on random, sorted and reversed input.
// The data set is taken from GM_DATA_DIR when set, else from the build's data folder next to
// the program's folder.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "front/league_tables.h"
#include "leaguedb/season.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace {

constexpr int32_t COLUMN = 8;  // "Rate": the passing rating

struct League {
    // Pointers only: the records belong to the league's team table, so they must stay loaded while
    // a benchmark uses this list.
    std::vector<void*> players;
    std::filesystem::path work;
};

League& league() {
    static League l;
    return l;
}

// Returns false at the first team file that can't be rebuilt, or when the finished load yields no
// players; main then exits with 1 before any benchmark runs.
bool load_league(const std::filesystem::path& data) {
    League& l = league();
    // The process id in the name keeps two runs at the same time out of each other's folder.
    l.work = std::filesystem::temp_directory_path() / ("gm-bench-league-" + std::to_string(::getpid()));
    std::filesystem::create_directories(l.work);
    std::filesystem::current_path(l.work);
    datapath_push_root((data.string() + "/").c_str());
    statdb_default_season(&statdb_season);
    for (const LeagueSlot& slot : statdb_season.slots) {
        if (!statdb_rebuild_team_file(slot.team)) return false;
    }
    PlayerRecord** list = nullptr;
    const int32_t n = statdb_load_league_players(&list, &statdb_season);
    // Copies the pointers out first, because the array holding them is released on the next line.
    l.players.assign(list, list + n);
    GM_FREE(list);  // the records stay in the league's team table
    return n > 0;
}

// Arranges the league's players: 0 random, 1 sorted, 2 reversed.
std::vector<void*> arranged(int order) {
    // Works on a copy, so each arrangement starts from load order whatever ran before it.
    std::vector<void*> rows = league().players;
    if (order == 0) {
        // The fixed seed gives the same shuffle every time the library calls the benchmark again.
        std::shuffle(rows.begin(), rows.end(), std::mt19937(98));
    } else {
        statsort_sort_players_plain(rows.data(), int32_t(rows.size()), COLUMN, 1);
        if (order == 2) std::reverse(rows.begin(), rows.end());
    }
    return rows;
}

void BM_SortLeague(benchmark::State& state) {
    const std::vector<void*> input = arranged(int(state.range(0)));
    std::vector<void*> rows(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset, every pass after the first would sort rows already in order,
        // whatever the argument. The copy is kept out of the timing.
        rows = input;
        state.ResumeTiming();
        statsort_sort_players(rows.data(), int32_t(rows.size()), COLUMN, 1);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(state.range(0) == 0 ? "random" : state.range(0) == 1 ? "sorted" : "reversed");
    state.counters["players"] = double(input.size());
}
BENCHMARK(BM_SortLeague)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    heap_create(256u * 1024u * 1024u);
    // Must come before load_league changes the current folder, since a relative argv[0] is
    // resolved against it.
    const std::filesystem::path data = gmbench::data_dir(argv[0]);
    const std::filesystem::path start = std::filesystem::current_path();
    league_tables_link();
    if (!load_league(data)) {
        std::fprintf(stderr, "bench_league_sort: no league in %s\n", data.string().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlayerRecord** none = nullptr;
    // The pointer array is already gone, so a null list is passed; this waits until the benchmarks
    // no longer need the records.
    statdb_free_league_players(&none);
    // Steps out of the work folder before it is deleted.
    std::filesystem::current_path(start);
    std::filesystem::remove_all(league().work);
    heap_destroy();
    return 0;
}
