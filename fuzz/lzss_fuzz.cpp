// The LZSS decoder: once into ample room, once into room one byte short of what it produced,
// so that both ends of the decode (input consumed, output full) are met.
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    static const bool ring = compress_alloc_ring() == 1;
    if (!ring) fuzz::fail("no LZSS ring");
    std::vector<uint8_t> input(data, data + size);
    // Every input byte gives at most 18 bytes of output.
    std::vector<uint8_t> output(size * LZSS_MAX_MATCH + 1);
    int32_t n = compress_lzss_decode(input.data(), output.data(), uint32_t(size), uint32_t(output.size()));
    if (n < 0 || size_t(n) > output.size()) fuzz::fail("decoded length out of range");
    if (n > 0) {
        std::vector<uint8_t> tight(size_t(n) - 1);
        int32_t m = compress_lzss_decode(input.data(), tight.data(), uint32_t(size), uint32_t(tight.size()));
        if (m != n - 1) fuzz::fail("a full output did not stop the decode at its end");
    }
    return 0;
}
