// Interim checking heap: the interface of the game's allocator over the process heap, with file
// and line kept per block so the exit listing works.
#include "platform/heap.h"

#include <cstdlib>
#include <cstring>

#include "platform/debug.h"

namespace {
struct Stub {
    Stub* next;
    Stub* prev;
    const char* file;
    int32_t line;
    uint32_t size;
};
Stub* g_blocks = nullptr;
bool g_live = false;

void* stub_alloc(uint32_t size, const char* file, int32_t line) {
    if (!g_live) heap_create(16u << 20);
    auto* b = static_cast<Stub*>(std::malloc(sizeof(Stub) + (size ? size : 1)));
    if (!b) {
        heap_dump();
        winmain_debug_break();
        return nullptr;
    }
    b->file = file;
    b->line = line;
    b->size = size;
    b->prev = nullptr;
    b->next = g_blocks;
    if (g_blocks) g_blocks->prev = b;
    g_blocks = b;
    std::memset(b + 1, 0xBB, size);
    return b + 1;
}
}  // namespace

void heap_create(uint32_t) { g_live = true; }

void heap_destroy() {
    heap_dump();
    while (g_blocks) {
        Stub* n = g_blocks->next;
        std::free(g_blocks);
        g_blocks = n;
    }
    g_live = false;
}

void* heap_alloc(uint32_t size, const char* f, int32_t l) { return stub_alloc(size, f, l); }
void* heap_alloc_high(uint32_t size, const char* f, int32_t l) { return stub_alloc(size, f, l); }
void* heap_alloc_nofile(uint32_t size) { return stub_alloc(size, nullptr, 0); }
void* heap_alloc_high_nofile(uint32_t size) { return stub_alloc(size, nullptr, 0); }

void heap_free(void* area, const char*, int32_t) {
    if (!area) return;
    Stub* b = static_cast<Stub*>(area) - 1;
    if (b->prev) b->prev->next = b->next; else g_blocks = b->next;
    if (b->next) b->next->prev = b->prev;
    std::free(b);
}
void heap_free_nofile(void* area) { heap_free(area, nullptr, 0); }
void heap_push_strategy(HeapStrategy) {}
void heap_pop_strategy() {}

void heap_dump() {
    winmain_debug_printf("Dumping allocated blocks:\n");
    for (Stub* b = g_blocks; b; b = b->next) {
        winmain_debug_printf("Block %d bytes at %p, allocated by %s on line %d\n", (int)b->size,
                             (void*)b, b->file ? b->file : "(null)", b->line);
    }
}
