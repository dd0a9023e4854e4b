/*
 * Opens a packed data file, turns its name directory into a tree in memory and serves whole
 * entries from it by path. Opening reads the two sizes, the name pool and the directory image,
 * then builds the tree recursively, checking names and data ranges against the pool and the file.
 * A lookup goes down one directory per path part by bisection and ends at a file entry, whose data
 * is read through the archive's one open handle. The remembered position of that handle is shared
 * by the reads and must match the real one, or a needed seek would be skipped.
 */
#include "platform/archive.h"

#include <cstring>

#include "platform/bytes.h"
#include "platform/heap.h"

namespace {

// A name offset is good when a NUL ends the name inside the pool.
bool name_ok(const char* pool, uint32_t pool_size, uint32_t offset) {
    return offset < pool_size && std::memchr(pool + offset, 0, pool_size - offset) != nullptr;
}

// Finds the entry a path names; the path is cut at each backslash in turn and restored.
const ArchiveFileEntry* lookup(Archive* archive, char* path) {
    // The path must be writable memory, even though it reads the same again on return. For
    // "words\hello.raw" the loop finds "words" among the root's directories, and "hello.raw" is
    // then sought among that node's files.
    if (!archive || !path) return nullptr;
    const ArchiveDir* dir = archive->root;
    char* part = path;
    while (char* slash = std::strchr(part, '\\')) {
        *slash = 0;
        int32_t i = main_binary_search(part, dir->dirs, int32_t(sizeof(ArchiveDir)), int32_t(dir->dir_count),
                                       fileio_archive_compare_dir);
        *slash = '\\';
        // Tested only after the backslash is back, so a failed lookup leaves the path whole too.
        if (i < 0) return nullptr;
        dir = &dir->dirs[i];
        part = slash + 1;
    }
    int32_t i = main_binary_search(part, dir->files, int32_t(sizeof(ArchiveFileEntry)), int32_t(dir->file_count),
                                   fileio_archive_compare_file);
    return i < 0 ? nullptr : &dir->files[i];
}

// Reads an entry into a buffer of at least its size; seeks only when the last read did not end
// where the entry begins. A short read is a failure.
bool read_entry(Archive* archive, const ArchiveFileEntry* e, void* buffer) {
    // An entry at 100 with 50 bytes leaves the position at 150, so a next entry starting at 150
    // needs no seek. After a failed seek or a short read the real position is unknown; -1 equals
    // no unsigned offset and so forces a seek next time.
    if (archive->position != int64_t(e->offset)) {
        if (file_seek(archive->file, e->offset) != int64_t(e->offset)) {
            archive->position = -1;
            return false;
        }
    }
    int32_t got = e->size ? file_read(archive->file, buffer, e->size) : 0;
    if (got < 0 || uint32_t(got) != e->size) {
        archive->position = -1;
        return false;
    }
    archive->position = int64_t(e->offset) + e->size;
    return true;
}

}  // namespace

int32_t main_binary_search(const void* key, const void* base, int32_t stride, int32_t count,
                           int (*compare)(const void* key, const void* element)) {
    if (count <= 0 || !base) return -1;
    int32_t lo = 0, hi = count, last = -1;
    for (;;) {
        int32_t mid = (lo + hi) / 2;
        // lo moves to mid, not past it, so a range of one element would give the same mid forever;
        // a repeated mid means no match. With count 1 and a key above the element, mid is 0 twice
        // and the result is -1.
        if (mid == last) return -1;
        last = mid;
        int c = compare(key, static_cast<const uint8_t*>(base) + size_t(mid) * size_t(stride));
        if (c < 0) {
            hi = mid;
        } else if (c > 0) {
            lo = mid;
        } else {
            return mid;
        }
        if (hi <= lo) return -1;
    }
}

// Both comparisons use strcmp, so lookups are case-sensitive and the arrays must be sorted in that
// same byte order.
int fileio_archive_compare_dir(const void* key, const void* element) {
    return std::strcmp(static_cast<const char*>(key), static_cast<const ArchiveDir*>(element)->name);
}

int fileio_archive_compare_file(const void* key, const void* element) {
    return std::strcmp(static_cast<const char*>(key), static_cast<const ArchiveFileEntry*>(element)->name);
}

// Frees what a node owns but not the node itself, which lies in its parent's array or, for the
// root, in its own block. Fields are cleared on the way, so a second call on an emptied node does
// nothing; that happens when a failed child has cleaned up and its parent then frees all its
// children. File names belong to the pool and are left alone.
void fileio_archive_free_dir(ArchiveDir* node) {
    if (!node) return;
    if (node->name) GM_FREE(node->name);
    node->name = nullptr;
    if (node->file_count > 0 && node->files) GM_FREE(node->files);
    node->files = nullptr;
    if (node->dir_count > 0 && node->dirs) {
        for (uint32_t i = 0; i < node->dir_count; ++i) fileio_archive_free_dir(&node->dirs[i]);
        GM_FREE(node->dirs);
    }
    node->dirs = nullptr;
    node->file_count = 0;
    node->dir_count = 0;
}

uint32_t fileio_archive_build_dir(ArchiveDir* node, const uint8_t* directory, uint32_t directory_size,
                                  uint32_t position, const char* pool, uint32_t pool_size, int64_t file_size,
                                  uint32_t depth) {
    std::memset(node, 0, sizeof *node);
    // The root has depth 0, so nodes at depths 0 to 31 are built and one at 32 fails the whole
    // build, which bounds the recursion.
    if (depth >= ARCHIVE_MAX_DEPTH) return 0;
    ByteCursor c(directory, directory_size);
    c.seek(position);
    const uint32_t name = c.u32();
    const uint32_t dirs = c.u32();
    const uint32_t files = c.u32();
    // Steps c over the file entries, leaving it at the first subdirectory node; a list running
    // past the image fails c as well.
    ByteCursor entries = c.sub(size_t(files) * 12);
    // Every subdirectory needs at least its own 12 bytes.
    if (!c.ok() || !name_ok(pool, pool_size, name) || uint64_t(dirs) * 12 > c.remaining()) return 0;

    size_t len = std::strlen(pool + name);
    node->name = static_cast<char*>(GM_ALLOC(uint32_t(len + 1)));
    if (!node->name) return 0;
    std::memcpy(node->name, pool + name, len + 1);

    if (files > 0) {
        node->files = static_cast<ArchiveFileEntry*>(GM_ALLOC(files * uint32_t(sizeof(ArchiveFileEntry))));
        if (!node->files) {
            fileio_archive_free_dir(node);
            return 0;
        }
        node->file_count = files;
        for (uint32_t i = 0; i < files; ++i) {
            const uint32_t fname = entries.u32();
            const uint32_t offset = entries.u32();
            const uint32_t size = entries.u32();
            if (!name_ok(pool, pool_size, fname) || int64_t(offset) + int64_t(size) > file_size) {
                fileio_archive_free_dir(node);
                return 0;
            }
            node->files[i] = {pool + fname, offset, size};
        }
    }
    uint32_t next = uint32_t(c.pos());
    if (dirs > 0) {
        node->dirs = static_cast<ArchiveDir*>(GM_ALLOC(dirs * uint32_t(sizeof(ArchiveDir))));
        if (!node->dirs) {
            fileio_archive_free_dir(node);
            return 0;
        }
        // Cleared before dir_count is set: when one child fails, the cleanup also visits the
        // children not built yet, and they must read as empty nodes.
        std::memset(node->dirs, 0, dirs * sizeof(ArchiveDir));
        node->dir_count = dirs;
        for (uint32_t i = 0; i < dirs; ++i) {
            // Each child starts where the one before it ended. If the root holds one directory
            // with one file, the root node ends at 12 and the child at 12 + 12 + 12 = 36. Success
            // is at least 12, so 0 can stand for failure.
            next = fileio_archive_build_dir(&node->dirs[i], directory, directory_size, next, pool, pool_size, file_size,
                                            depth + 1);
            if (next == 0) {
                fileio_archive_free_dir(node);
                return 0;
            }
        }
    }
    return next;
}

Archive* fileio_archive_open(const char* name) {
    auto* a = static_cast<Archive*>(GM_ALLOC(sizeof(Archive)));
    if (!a) return nullptr;
    std::memset(a, 0, sizeof *a);
    a->file = datapath_open_read(name);
    if (a->file == INVALID_FILE_HANDLE) {
        GM_FREE(a);
        return nullptr;
    }
    uint8_t head[8];
    uint8_t* directory = nullptr;
    bool ok = false;
    a->file_size = file_size(a->file);
    if (a->file_size >= 8 && file_read(a->file, head, 8) == 8) {
        ByteCursor c(head, sizeof head);
        const uint32_t d = c.u32();
        const uint32_t p = c.u32();
        // The pool and the directory must lie inside the file; the root node needs 12 bytes and
        // its name a byte of the pool.
        if (d >= 12 && p >= 1 && 8 + int64_t(p) + int64_t(d) <= a->file_size) {
            a->pool = static_cast<char*>(GM_ALLOC(p));
            directory = static_cast<uint8_t*>(GM_ALLOC(d));
            a->root = static_cast<ArchiveDir*>(GM_ALLOC(sizeof(ArchiveDir)));
            if (a->pool && directory && a->root && file_read(a->file, a->pool, p) == int32_t(p) &&
                file_read(a->file, directory, d) == int32_t(d)) {
                a->pool_size = p;
                ok = fileio_archive_build_dir(a->root, directory, d, 0, a->pool, p, a->file_size, 0) != 0;
            }
        }
    }
    // The tree keeps nothing from the directory image, whereas the pool must stay, since the file
    // entries point into it.
    if (directory) GM_FREE(directory);
    if (!ok) {
        // A failed build has already emptied the root, and without a build its block was never
        // filled in, so only the block is freed.
        if (a->root) GM_FREE(a->root);
        if (a->pool) GM_FREE(a->pool);
        file_close(a->file);
        GM_FREE(a);
        return nullptr;
    }
    a->position = -1;  // no entry lies there: the first read seeks
    return a;
}

void fileio_archive_close(Archive* archive) {
    if (!archive) return;
    fileio_archive_free_dir(archive->root);
    GM_FREE(archive->root);
    GM_FREE(archive->pool);
    file_close(archive->file);
    GM_FREE(archive);
}

uint32_t fileio_archive_read_into(Archive* archive, char* path, void* buffer, uint32_t capacity) {
    const ArchiveFileEntry* e = lookup(archive, path);
    // An entry of size 0 also gives 0, so the result alone does not tell it from a failure.
    if (!e || e->size > capacity || !buffer) return 0;
    return read_entry(archive, e, buffer) ? e->size : 0;
}

void* fileio_archive_read_alloc(Archive* archive, char* path) {
    const ArchiveFileEntry* e = lookup(archive, path);
    if (!e) return nullptr;
    // An empty entry still gets one byte, so it yields a block to free and not the null that means
    // failure.
    void* block = GM_ALLOC(e->size ? e->size : 1);
    if (!block) return nullptr;
    if (!read_entry(archive, e, block)) {
        GM_FREE(block);
        return nullptr;
    }
    return block;
}

int32_t fileio_archive_exists(Archive* archive, char* path) { return lookup(archive, path) ? 1 : 0; }
