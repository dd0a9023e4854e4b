// Fuzz target of the block-file loader: any bytes are offered to the registry; an accepted file
// is searched by name and walked entry by entry, and every entry must lie inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "front/blkfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x7FFFFFFF) return 0;
    std::vector<uint8_t> file(data, data + size);
    uint8_t* base = file.data();
    const int32_t slot = blkfile_register(base, uint32_t(file.size()), size % 2 ? 1 : 0);
    if (slot < 0) return 0;
    auto inside = [&](const uint8_t* p, uint32_t n) {
        if (!p) return;
        if (p < base || p + n > base + file.size()) std::abort();
    };
    uint32_t n = 0;
    for (const char* name : {"back.pcx", "FRONT\\BKFILE\\A.PRX", "", "x"}) inside(blkfile_find_entry(name, &n), n);
    const uint32_t count = blkfile_entry_count(slot);
    for (uint32_t i = 0; i <= count; ++i) inside(blkfile_get_entry(int32_t(i), &n, slot), n);
    if (blkfile_unregister(slot) != base) std::abort();
    return 0;
}
