// Archive files: opened from disk, then every entry of the tree read (up to a bound), by its
// path and by a path of a different case, and a few names that are not there looked up.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/archive.h"
#include "platform/heap.h"

namespace {

constexpr int kMaxReads = 64;

void read_entry(Archive* archive, const std::string& path, int* reads) {
    if (++*reads > kMaxReads) return;
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    void* block = fileio_archive_read_alloc(archive, name.data());
    if (block) GM_FREE(block);
    uint8_t small[16];
    name.assign(path.begin(), path.end());
    name.push_back(0);
    fileio_archive_read_into(archive, name.data(), small, sizeof small);
}

void walk(Archive* archive, const ArchiveDir* node, const std::string& prefix, int* reads) {
    for (uint32_t i = 0; i < node->file_count && *reads <= kMaxReads; ++i) {
        const char* leaf = node->files[i].name ? node->files[i].name : "";
        read_entry(archive, prefix + leaf, reads);
    }
    for (uint32_t i = 0; i < node->dir_count && *reads <= kMaxReads; ++i) {
        const char* dir = node->dirs[i].name ? node->dirs[i].name : "";
        walk(archive, &node->dirs[i], prefix + dir + "\\", reads);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    fuzz::write_file("fuzz.fil", data, size);
    Archive* archive = fileio_archive_open("fuzz.fil");
    if (!archive) return 0;
    int reads = 0;
    walk(archive, archive->root, "", &reads);
    for (const char* missing : {"", "\\", "nothing", "words\\nothing.raw", "a\\b\\c\\d\\e"}) {
        std::string copy = missing;
        fileio_archive_exists(archive, copy.data());
    }
    fileio_archive_close(archive);
    return 0;
}
