/*
 * Lays out the directory first, with offsets computed ahead, then appends the data in the same
 * order.
 */
#include "datakit/blkf_writer.h"

#include <cstring>

#include "platform/bytes.h"

namespace kit {

std::vector<uint8_t> blkf_image(const std::vector<BlkfEntry>& entries) {
    std::vector<uint8_t> out{'B', 'L', 'K', 'F'};
    le_append_32(out, uint32_t(entries.size()));
    // Data starts past the 8-byte header and the 20-byte records: at 48 for two entries.
    uint32_t offset = uint32_t(8 + 20 * entries.size());
    for (const BlkfEntry& e : entries) {
        // The limit of 15 leaves at least one terminating zero in the field.
        if (e.name.empty() || e.name.size() > 15) return {};
        char name[16] = {};
        std::memcpy(name, e.name.data(), e.name.size());
        out.insert(out.end(), name, name + 16);
        le_append_32(out, offset);
        offset += uint32_t(e.data.size());
    }
    for (const BlkfEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

}  // namespace kit
