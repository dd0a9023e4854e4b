/*
 * Turns a list of paths and byte blocks into one archive image in memory. The paths first become a
 * tree of nodes whose sorted maps supply the order that bisecting lookups need. A builder then
 * writes the tree depth first into a directory and a name pool, noting where each file entry lies.
 * Only when both sizes are known can the data be appended and the entries' offsets and sizes be
 * filled in.
 */
#include "platform/archive_writer.h"

#include <map>
#include <memory>

#include "platform/bytes.h"

namespace {

struct Node {
    std::map<std::string, std::unique_ptr<Node>> dirs;  // byte order
    // The data stays in the caller's entries, which must outlive the tree and the builder.
    std::map<std::string, const std::vector<uint8_t>*> files;
};

struct Builder {
    std::vector<uint8_t> pool;
    std::map<std::string, uint32_t> pool_offsets;
    std::vector<uint8_t> directory;
    std::vector<std::pair<size_t, const std::vector<uint8_t>*>> data_fixups;  // entry position, data

    uint32_t name(const std::string& n) {
        // Equal names share one pool string, whichever nodes or files use them.
        auto it = pool_offsets.find(n);
        if (it != pool_offsets.end()) return it->second;
        uint32_t off = uint32_t(pool.size());
        pool.insert(pool.end(), n.begin(), n.end());
        pool.push_back(0);
        pool_offsets.emplace(n, off);
        return off;
    }

    void node(const std::string& n, const Node& node_data) {
        // Kept as an index, like the fixup positions, because growing the vector can move its
        // bytes.
        size_t at = directory.size();
        directory.resize(at + 12 + 12 * node_data.files.size());
        le_set_32(directory.data() + at, name(n));
        le_set_32(directory.data() + at + 4, uint32_t(node_data.dirs.size()));
        le_set_32(directory.data() + at + 8, uint32_t(node_data.files.size()));
        size_t e = at + 12;
        for (const auto& [fname, data] : node_data.files) {
            le_set_32(directory.data() + e, name(fname));
            data_fixups.emplace_back(e, data);
            e += 12;
        }
        for (const auto& [dname, sub] : node_data.dirs) node(dname, *sub);
    }
};

}  // namespace

std::vector<uint8_t> archive_build_image(const std::vector<ArchiveWriterEntry>& entries) {
    Node root;
    for (const ArchiveWriterEntry& entry : entries) {
        Node* at = &root;
        size_t start = 0;
        for (;;) {
            size_t slash = entry.path.find('\\', start);
            std::string part = entry.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (part.empty()) return {};
            if (slash == std::string::npos) {
                // Within one directory a name may be used by one file or by one subdirectory, not
                // both; a clash gives the empty result.
                if (!at->files.emplace(part, &entry.data).second || at->dirs.count(part)) return {};
                break;
            }
            if (at->files.count(part)) return {};
            auto& sub = at->dirs[part];
            if (!sub) sub = std::make_unique<Node>();
            at = sub.get();
            start = slash + 1;
        }
    }
    Builder b;
    // Puts the root's empty name at pool offset 0.
    b.name("");
    b.node("", root);
    const size_t d = b.directory.size(), p = b.pool.size();
    std::vector<uint8_t> out(8 + p + d);
    le_set_32(out.data() + 0, uint32_t(d));
    le_set_32(out.data() + 4, uint32_t(p));
    std::copy(b.pool.begin(), b.pool.end(), out.begin() + 8);
    for (auto& [pos, data] : b.data_fixups) {
        // The image's current end is where this file's data will start. For the single entry
        // "words\hello.raw" the pool has 1 + 6 + 10 = 17 bytes and the directory 12 + 24 = 36, so
        // its data begins at 8 + 17 + 36 = 61.
        le_set_32(b.directory.data() + pos + 4, uint32_t(out.size()));
        le_set_32(b.directory.data() + pos + 8, uint32_t(data->size()));
        out.insert(out.end(), data->begin(), data->end());
    }
    // Copied last, because the loop above was still patching the entries.
    std::copy(b.directory.begin(), b.directory.end(), out.begin() + std::ptrdiff_t(8 + p));
    return out;
}
