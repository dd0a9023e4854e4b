// The League Leaders list of a 1997 league: every team file of the league loaded and all its
// players sorted by a ratio column ("Com%"), as the screen does for each new list; and the sort
// alone over the loaded players. The data set is taken from GM_DATA_DIR when set, else from the
// build's data folder next to the program's folder.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "front/leaders.h"
#include "front/league_tables.h"
#include "leaguedb/season.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace {

constexpr int32_t RATIO_KEY = 60;  // completions per attempt, in percent

std::filesystem::path& work() {
    static std::filesystem::path w;
    return w;
}

bool make_league(const std::filesystem::path& data) {
    work() = std::filesystem::temp_directory_path() / ("gm-bench-leaders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work());
    std::filesystem::current_path(work());
    datapath_push_root((data.string() + "/").c_str());
    statdb_default_season(&statdb_season);
    for (const LeagueSlot& slot : statdb_season.slots)
        if (!statdb_rebuild_team_file(slot.team)) return false;
    return statdb_season.team_count > 0;
}

void BM_LoadAndSortLeague(benchmark::State& state) {
    leaders_team_mode = 0;
    leaders_block = 1;
    int32_t players = 0;
    for (auto _ : state) {
        PlayerRecord** list = nullptr;
        players = statdb_load_league_players(&list, &statdb_season);
        statsort_sort_players(list, players, RATIO_KEY, -1);
        benchmark::DoNotOptimize(list);
        statdb_free_league_players(&list);
    }
    state.counters["players"] = double(players);
}
BENCHMARK(BM_LoadAndSortLeague)->Unit(benchmark::kMillisecond);

void BM_SortLoadedPlayers(benchmark::State& state) {
    leaders_team_mode = 0;
    leaders_block = 1;
    PlayerRecord** list = nullptr;
    const int32_t players = statdb_load_league_players(&list, &statdb_season);
    const std::vector<PlayerRecord*> input(list, list + players);
    std::vector<PlayerRecord*> rows(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        rows = input;
        state.ResumeTiming();
        statsort_sort_players(rows.data(), players, RATIO_KEY, -1);
        benchmark::DoNotOptimize(rows.data());
    }
    statdb_free_league_players(&list);
    state.counters["players"] = double(players);
}
BENCHMARK(BM_SortLoadedPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    heap_create(256u * 1024u * 1024u);
    const std::filesystem::path data = gmbench::data_dir(argv[0]);
    const std::filesystem::path start = std::filesystem::current_path();
    league_tables_link();
    if (!make_league(data)) {
        std::fprintf(stderr, "bench_leaders: no league in %s\n", data.string().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path(start);
    std::filesystem::remove_all(work());
    heap_destroy();
    return 0;
}
