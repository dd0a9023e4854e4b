// gridmoor98-datakit OUTPUT_FOLDER: writes the game's free data set.
#include <cstdio>
#include <filesystem>

#include "datakit/kit.h"
#include "platform/heap.h"

// Takes the single argument as the output root, runs the whole kit between creating and destroying
// the heap, and exits with 2 on wrong usage, 1 on failure and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gridmoor98-datakit OUTPUT_FOLDER\n");
        return 2;
    }
    heap_create(256u * 1024u * 1024u);
    kit::Context ctx;
    ctx.root = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(ctx.root, ec);
    if (ec) {
        std::fprintf(stderr, "gridmoor98-datakit: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = kit::run_all(ctx);
    heap_destroy();
    return ok ? 0 : 1;
}
