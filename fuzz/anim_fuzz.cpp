// The era's animation table ("anims\\ANIM32.DEF").
#include "fuzz/fuzz_common.h"
#include "platform/fileio.h"
#include "platform/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    fuzz::write_file("anims\\ANIM32.DEF", data, size);
    // Starts non-zero, so a refused table passes the check below only if the loader itself sets
    // the count to 0.
    uint32_t count = 12345;
    AnimFrame* frames = fileio_load_anim_table(0, &count);
    if (frames) {
        if (4 + uint64_t(count) * sizeof(AnimFrame) > size) fuzz::fail("more frames than the file holds");
        // The volatile sum keeps the compiler from dropping the reads, so each counted frame is
        // really touched.
        volatile uint32_t sum = 0;
        for (uint32_t i = 0; i < count; ++i) sum = sum + frames[i].offset + frames[i].width;
        GM_FREE(frames);
    } else if (count != 0) {
        fuzz::fail("a refused table with a count");
    }
    return 0;
}
