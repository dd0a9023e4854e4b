// The era's sprite bank ("anims\\ANIM32.BNK") with a small frame table: the load, and every frame
// decoded into an image of exactly its size. The input's first byte gives the number of frames
// (1-16), each then four bytes (offset low and high, width, height); the rest is the bank.
#include <vector>

#include "Game/engine.h"
#include "Game/sprite_bank.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static std::vector<uint8_t> block(SPRITE_BANK_BYTES);
    if (size < 1) return 0;
    const size_t frames = size_t(data[0] % 16) + 1;
    if (size < 1 + 4 * frames) return 0;
    fuzz::HeapWatch watch;
    std::vector<AnimFrame> table(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* row = data + 1 + 4 * i;
        table[i] = {uint32_t(row[0] | row[1] << 8), 0, row[2], row[3], 0, 60};
    }
    const size_t head = 1 + 4 * frames;
    fuzz::write_file("anims\\ANIM32.BNK", data + head, size - head);
    Era = 0;
    SpriteBankBlock = block.data();
    AnimFrameTable = table.data();
    AnimFrameCount = uint32_t(frames);
    const int32_t loaded = render_load_sprite_bank();
    if (loaded != (size > head ? 1 : 0)) fuzz::fail("a bank that fits the block was refused, or an empty one loaded");
    for (size_t i = 0; i <= frames; ++i) {
        const uint32_t pixels = i < frames ? uint32_t(table[i].width) * table[i].height : 1;
        // Exactly the image's size on the heap, so that a write past it is caught.
        std::vector<uint8_t> image(pixels ? pixels : 1);
        const int32_t drawn = sprite_decode_frame(int32_t(i), image.data(), pixels);
        if (drawn && (i == frames || table[i].width % 8 != 0 || table[i].offset >= SpriteBankSize))
            fuzz::fail("a frame drawn that has nothing to draw");
    }
    render_free_sprite_bank();
    return 0;
}
