// The writer of image block files ("BLKF"): named entries behind a directory of 16-byte names
// and 32-bit offsets (front/blkfile.h reads them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct BlkfEntry {
    std::string name;  // at most 15 characters
    std::vector<uint8_t> data;
};

// The file image; empty when a name does not fit its 16 bytes.
std::vector<uint8_t> blkf_image(const std::vector<BlkfEntry>& entries);

}  // namespace kit
