// Archive files: many small data files in a tree of directories packed into one file, with a name
// directory at its front (read into memory once at opening). Layout, all integers u32 LE:
//
//   0        D   directory size in bytes
//   4        P   name pool size in bytes
//   8        name pool: NUL-terminated names, referred to by offset from the pool's start
//   8 + P    directory: the root node, holding all other nodes
//   8 + P + D  file data, at the offsets the file entries give (from the start of the file)
//
// A node: name offset, S subdirectories, F files, F entries of (name offset, data offset, size),
// then its S subdirectory nodes depth first. Files and subdirectories of a node are each sorted
// by name in byte order, because lookups bisect them. Paths name entries relative to the root
// with backslashes between the parts ("words\\hello.raw").
#pragma once
#include <cstdint>

#include "platform/fileio.h"

struct ArchiveFileEntry {
    const char* name;  // into the archive's name pool
    uint32_t offset;   // data offset from the start of the file
    uint32_t size;
};

struct ArchiveDir {
    char* name;  // its own heap copy
    uint32_t file_count;
    uint32_t dir_count;
    ArchiveFileEntry* files;  // null when file_count is 0
    ArchiveDir* dirs;         // null when dir_count is 0
};

struct Archive {
    FileHandle file;
    int64_t position;  // where the last read ended; -1 when unknown
    char* pool;
    uint32_t pool_size;
    ArchiveDir* root;
    int64_t file_size;
};

constexpr uint32_t ARCHIVE_MAX_DEPTH = 32;

Archive* fileio_archive_open(const char* name);
void fileio_archive_close(Archive* archive);
// Reads the entry into the buffer, which has room for capacity bytes, and returns its size; 0
// when there is no such entry, when it does not fit, or when it cannot be read whole.
uint32_t fileio_archive_read_into(Archive* archive, char* path, void* buffer, uint32_t capacity);
// A new heap block holding the entry; null when there is no such entry or no block.
void* fileio_archive_read_alloc(Archive* archive, char* path);
int32_t fileio_archive_exists(Archive* archive, char* path);

// Builds a node from the directory image: the position after the node, or 0 on failure.
uint32_t fileio_archive_build_dir(ArchiveDir* node, const uint8_t* directory, uint32_t directory_size,
                                  uint32_t position, const char* pool, uint32_t pool_size, int64_t file_size,
                                  uint32_t depth);
void fileio_archive_free_dir(ArchiveDir* node);
int fileio_archive_compare_dir(const void* key, const void* element);
int fileio_archive_compare_file(const void* key, const void* element);

// Bisection over a sorted array: the index of the element that compares equal to the key, or -1.
int32_t main_binary_search(const void* key, const void* base, int32_t stride, int32_t count,
                           int (*compare)(const void* key, const void* element));
