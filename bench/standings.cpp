// The standings of a 1997 season in which every game ended level: every team has the same
// percentage, so each ordering runs the whole tie-break down to the coin, reading the team files
// of the points step. Measures the tally, the division standings and the draft order.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "front/league_model.h"
#include "front/standings.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

namespace {

// The slots as they stand after the tally and before any ordering; restore_slots copies them back.
LeagueSlot g_start[LEAGUE_SLOT_COUNT];

bool set_up_season(const std::filesystem::path& work) {
    std::filesystem::create_directories(work);
    // The team files are written to and read from the working folder, so this comes before the
    // first write, and the process stays here until the benchmarks are done.
    std::filesystem::current_path(work);
    league_era = 3;
    menu_era = 3;
    season_init_era(3);
    for (int32_t id = 47; id < 77; ++id) {
        auto team = std::make_unique<TeamRecord>();
        std::memset(team.get(), 0, sizeof *team);
        team->id = uint32_t(id);
        if (!statdb_write_team(team.get())) return false;
    }
    for (ScheduleGame& game : season_schedule) {
        // Leaves alone games that are not waiting to be played and those whose home side is still
        // a placeholder instead of a team.
        if (game.state != GAME_STATE_TO_PLAY || game.home >= FIRST_PLACEHOLDER) continue;
        game.home_score = 10;
        game.away_score = 10;
        game.state = GAME_STATE_PLAYED;
    }
    league_format.w[FMT_WEEK] = league_format.w[FMT_REGULAR_WEEKS];
    season_game_index = 0;
    // The tally needs the scores and the week set above, and the snapshot has to follow it, since
    // the orderings start from tallied slots.
    season_tally_standings(league_format.w[FMT_REGULAR_WEEKS], 0);
    std::memcpy(g_start, league_slots, sizeof g_start);
    return true;
}

// The orderings rearrange the slots in place. Without this copy each iteration after the first
// would start from an order already settled. It runs inside the timed loops, so its small cost is
// in their figures.
void restore_slots() { std::memcpy(league_slots, g_start, sizeof g_start); }

void BM_Tally(benchmark::State& state) {
    for (auto _ : state) {
        season_tally_standings(league_format.w[FMT_REGULAR_WEEKS], 0);
        benchmark::DoNotOptimize(league_slots);
    }
}
BENCHMARK(BM_Tally)->Unit(benchmark::kMicrosecond);

void BM_Standings(benchmark::State& state) {
    // Seeded once, outside the loop: the random draws go on from one iteration to the next, but
    // the whole sequence starts the same in each run.
    random_seed(98);
    for (auto _ : state) {
        restore_slots();
        season_group_standings();
        season_sort_standings();
        benchmark::DoNotOptimize(league_slots);
    }
}
BENCHMARK(BM_Standings)->Unit(benchmark::kMillisecond);

void BM_DraftOrder(benchmark::State& state) {
    random_seed(98);
    for (auto _ : state) {
        restore_slots();
        pofflog_order_draft();
        benchmark::DoNotOptimize(league_slots);
    }
}
BENCHMARK(BM_DraftOrder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    heap_create(64u * 1024u * 1024u);
    const std::filesystem::path start = std::filesystem::current_path();
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("gm-bench-standings-" + std::to_string(::getpid()));
    if (!set_up_season(work)) {
        std::fprintf(stderr, "bench_standings: cannot write the team files in %s\n", work.string().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Step out of the work folder before deleting it, as some systems refuse to remove a process's
    // current folder.
    std::filesystem::current_path(start);
    std::filesystem::remove_all(work);
    heap_destroy();
    return 0;
}
