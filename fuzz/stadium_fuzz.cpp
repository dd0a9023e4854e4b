// The stadium file "teams\\NN.std": its check and its load into the stadium model and texture
// memory.
#include <vector>

#include "Game/scene.h"
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static std::vector<uint8_t> block(TEXTURE_BLOCK_BYTES);
    TextureBlock = block.data();
    {
        fuzz::HeapWatch watch;
        StadiumLayout layout;
        // The limit handed to the check is what the block has left after the texture offset and
        // the sprite reserve, so the check judges room without touching the block.
        const int32_t checked =
            stadium_check(data, uint32_t(size), TEXTURE_BLOCK_BYTES - TEXTURE_MEMORY_OFFSET - SPRITE_MEMORY_RESERVE,
                          168, 72, &layout);
        const int32_t loaded = stadium_load_bytes(data, uint32_t(size));
        // Both results are compared as numbers, so the check must accept exactly the files that
        // the load accepts.
        if (checked != loaded) fuzz::fail("the check and the load disagree");
        if (loaded) {
            const StadiumModel& s = StadiumScene;
            if (s.polygon_count > MAX_STADIUM_POLYGONS) fuzz::fail("more polygons than the draw list holds");
            // Each corner is an index into the vertices, so the largest one allowed is
            // vertex_count - 1.
            for (int32_t p = 0; p < s.polygon_count; ++p) {
                for (uint16_t v : s.polygons[p].vertex) {
                    if (v >= s.vertex_count) fuzz::fail("a corner past the vertices");
                }
            }
            if (TextureMemoryEnd > TEXTURE_BLOCK_BYTES) fuzz::fail("textures past the block");
            render_build_static_list();
            // The static entries run from 0 up to DrawListStart.field; an entry of size 0 has no
            // texture range to test.
            for (int32_t i = 0; i < DrawListStart.field; ++i) {
                const DrawListEntry& e = DrawList[i];
                if (e.size && !render_texture_in_block(e.texture, e.size)) fuzz::fail("a texture outside the block");
            }
            scene_free_stadium();
        }
    }
    return 0;
}
