// The field palette ("palettes\\field.pal"): its load into the level buffer and every level set,
// faded to and shadowed from it.
#include <vector>

#include "Game/engine.h"
#include "Game/scene.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static std::vector<uint8_t> block(FIELD_PALETTE_BLOCK_BYTES);
    FieldPaletteBlock = block.data();
    fuzz::HeapWatch watch;
    fuzz::write_file("palettes\\field.pal", data, size);
    if (fieldpal_load() != 1) fuzz::fail("a field palette that exists did not load");
    fieldpal_init();
    for (int32_t level = -1; level <= 72; ++level) {
        fieldpal_set_level(level);
        fieldpal_fade_to(level);
        fieldpal_fade_step();
        fieldpal_make_shadows();
    }
    return 0;
}
