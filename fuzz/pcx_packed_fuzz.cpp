// Packed pictures: the PCX header and palette around LZSS-packed rows.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

// The ring is allocated once per process: the static keeps the first result, so later inputs reuse
// the same ring.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static const bool ring = compress_alloc_ring() == 1;
    if (!ring) fuzz::fail("no LZSS ring");
    fuzz::HeapWatch watch;
    std::vector<uint8_t> image(data, data + size);
    Picture picture;
    // Zeroed first, so that non-null pixels after a refusal can only have been set by the decoder.
    std::memset(&picture, 0, sizeof picture);
    if (pcx_decode_packed(image.data(), &picture, uint32_t(size))) {
        pcx_free(&picture);
    } else if (picture.pixels) {
        fuzz::fail("a refused picture kept its pixels");
    }
    return 0;
}
