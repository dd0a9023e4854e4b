// The game program run headless on key scripts, as a person checking a build would run it:
// a change of screen (the main menu to Season Play and back: the block file, the pictures
// decoded, the bar sliding in) and a whole 1997 season (every match simulated, the play-offs and
// the draft) into the next season. Each figure is the time of the runs with the work less the
// time of a run that only starts the program and quits.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/host.h"

namespace {

namespace fs = std::filesystem;

fs::path g_bin;
fs::path g_source;
fs::path g_work;

// The main menu at rest, then its last button, Quit.
constexpr const char* START_AND_QUIT =
    "on 0 after 10 tap Right\n"
    "on 0 tap Right\n"
    "on 0 tap Right\n"
    "on 0 tap Right\n"
    "on 0 after 6 tap Enter\n";

// Main menu to Season Play and back, `n` times, then Quit. Season Play's first visit opens a new
// 1997 league; later visits show it.
std::string screen_changes(int n) {
    std::string s =
        "on 0 after 10 tap Enter\n"
        "on 0 after 30 tap Enter\n"
        "on 0 after 20 tap Right\n"
        "on 0 tap Right\n"
        "on 0 after 6 tap Enter\n";
    // Back on the main menu its Season Play button is lit again.
    for (int i = 0; i < n; ++i) {
        s += "on 2 after 2 tap Esc\n";
        s += "on 0 after 2 tap Enter\n";
    }
    s += "on 2 after 2 tap Esc\n";
    s += "on 0 after 2 tap Right\n";
    s += "on 0 tap Right\n";
    s += "on 0 after 6 tap Enter\n";
    return s;
}

// Runs the program on the script in a fresh working folder; the wall time in seconds.
double run_script(const std::string& script, const std::string& name) {
    const fs::path dir = g_work / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path keys = dir / "run.keys";
    std::ofstream(keys) << script;
    setenv("GRIDMOOR98_SCRIPT", keys.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto start = std::chrono::steady_clock::now();
    const int64_t id = host::program_start({(g_bin / "gridmoor98").string()});
    int32_t code = -1;
    if (id != 0) host::program_wait(id, &code);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return code == 0 ? seconds : -1.0;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_ScreenChange(benchmark::State& state) {
    const int changes = int(state.range(0));
    double total = 0, base = 0;
    for (auto _ : state) {
        const double with = run_script(screen_changes(changes), "screens");
        const double without = run_script(screen_changes(0), "screens0");
        if (with < 0 || without < 0) {
            state.SkipWithError("the game program failed on its script");
            return;
        }
        total += with;
        base += without;
        state.SetIterationTime(with);
    }
    // One change is a way there and back: two screens entered.
    state.counters["s_per_change"] = (total - base) / double(state.iterations()) / double(2 * changes);
}
BENCHMARK(BM_ScreenChange)->Arg(20)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

void BM_WholeSeason(benchmark::State& state) {
    const std::string season = read_file(g_source / "scripts/keys/whole-season.keys");
    double total = 0, base = 0;
    for (auto _ : state) {
        const double with = run_script(season, "season");
        const double without = run_script(START_AND_QUIT, "start");
        if (with < 0 || without < 0) {
            state.SkipWithError("the game program failed on its script");
            return;
        }
        total += with;
        base += without;
        state.SetIterationTime(with);
    }
    state.counters["s_per_season"] = (total - base) / double(state.iterations());
}
BENCHMARK(BM_WholeSeason)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    g_bin = fs::canonical(fs::path(argv[0])).parent_path();
    g_source = fs::path(GM_BENCH_SOURCE_DIR);
    g_work = fs::temp_directory_path() / ("gm_bench_season_" + std::to_string(getpid()));
    const int r = gmbench::run_in_heap(argc, argv, 16u * 1024u * 1024u);
    fs::remove_all(g_work);
    return r;
}
