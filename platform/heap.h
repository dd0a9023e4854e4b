// The checking heap: the only allocator of game code. Every allocation and release names its
// source file and line; at exit the heap lists every block still allocated.
#pragma once
#include <cstddef>
#include <cstdint>

enum HeapStrategy : int32_t {
    HEAP_FIRST_FIT = 0,
    HEAP_BEST_FIT = 1,
    HEAP_LARGEST = 2,
};

void heap_create(uint32_t arena_size);
void heap_destroy();
void* heap_alloc(uint32_t size, const char* source_file, int32_t line);
void heap_free(void* area, const char* source_file, int32_t line);
void* heap_alloc_high(uint32_t size, const char* source_file, int32_t line);
void* heap_alloc_nofile(uint32_t size);
void* heap_alloc_high_nofile(uint32_t size);
void heap_free_nofile(void* area);
void heap_push_strategy(HeapStrategy strategy);
void heap_pop_strategy();
void heap_dump();

// What the heap holds now (for tests and diagnostics): block counts and bytes including headers.
struct HeapStats {
    uint32_t arena_size;
    uint32_t allocated_blocks;
    uint64_t allocated_bytes;
    uint32_t free_blocks;
    uint64_t free_bytes;
    uint32_t largest_free;
};
HeapStats heap_stats();
// The block size (bytes after the header) of an area that the heap handed out; 0 for others.
uint32_t heap_block_size(const void* area);

// Convenience forms that pass the caller's own file and line.
#define GM_ALLOC(size) heap_alloc((uint32_t)(size), __FILE_NAME__, __LINE__)
#define GM_FREE(area) heap_free((area), __FILE_NAME__, __LINE__)
