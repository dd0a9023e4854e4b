// The checking heap: taking and releasing one block. Every allocation scans the block's free
// fill for stray writes and fills the caller's area, so the cost grows with the block's size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include "platform/heap.h"

namespace {

void BM_HeapAllocFree(benchmark::State& state) {
    const auto size = uint32_t(state.range(0));
    for (auto _ : state) {
        void* p = heap_alloc(size, "bench", 1);
        benchmark::DoNotOptimize(p);
        heap_free(p, "bench", 2);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
// A small record, a team file's worth and a 640 x 480 picture.
BENCHMARK(BM_HeapAllocFree)->Arg(64)->Arg(4096)->Arg(640 * 480);

}  // namespace

int main(int argc, char** argv) { return gmbench::run_in_heap(argc, argv, 64u * 1024u * 1024u); }
