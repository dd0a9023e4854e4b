// PCX pictures decoded from a file image in memory.
#include <cstring>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    // An exact copy, so that a read past the image is seen.
    std::vector<uint8_t> image(data, data + size);
    Picture picture;
    std::memset(&picture, 0, sizeof picture);
    if (pcx_decode_memory(image.data(), &picture, uint32_t(size))) {
        pcx_shift_colors(&picture, 16);
        pcx_free(&picture);
    } else if (picture.pixels) {
        fuzz::fail("a refused picture kept its pixels");
    }
    return 0;
}
