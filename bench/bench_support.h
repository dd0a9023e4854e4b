// What the benchmark programs share: the data set's folder and a main that runs every
// benchmark inside a checking heap of the given size.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/heap.h"

namespace gmbench {

// GM_DATA_DIR when set, else the build's data set beside the program's bin/ folder.
inline std::filesystem::path data_dir(const char* argv0) {
    if (const char* env = std::getenv("GM_DATA_DIR")) return env;
    return std::filesystem::canonical(std::filesystem::path(argv0)).parent_path().parent_path() / "data";
}

// Runs the benchmarks the command line asks for; the heap lives from before the first to after
// the last.
inline int run_in_heap(int argc, char** argv, uint32_t heap_bytes) {
    heap_create(heap_bytes);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    heap_destroy();
    return 0;
}

}  // namespace gmbench
