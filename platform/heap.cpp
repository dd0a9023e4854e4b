// The checking heap: one arena carved into blocks. Every block starts with a 16-byte header
// (size, next block of its list, source file, line); the links are 32-bit offsets from the
// arena's start and the source file is an index into a table of file names, so the header keeps
// its size on 64-bit machines. Allocated blocks carry guard words on both sides of the caller's
// area; free space is filled with 0xEE so that stray writes show.
#include "platform/heap.h"

#include <cstdlib>
#include <cstring>

#include "platform/debug.h"

namespace {

constexpr uint32_t NIL = 0xFFFFFFFFu;    // end of the free lists
constexpr uint32_t HEADER = 16;          // block header
constexpr uint32_t AREA_OFFSET = 20;     // header + leading guard
constexpr uint32_t FREE_FILL_FROM = 24;  // header + the two size links of a free block
constexpr uint32_t MIN_SPLIT = 32;       // a smaller rest is handed out with the block
constexpr unsigned char FREE_FILL = 0xEE;
constexpr unsigned char AREA_FILL = 0xBB;
constexpr unsigned char GUARD_BYTE = 0xDD;
constexpr uint32_t GUARD = 0xDDDDDDDDu;
constexpr int STRATEGY_SLOTS = 10;
constexpr uint32_t FILE_SLOTS = 4096;

struct HeapBlock {
    uint32_t size;  // bytes after the header that belong to the block
    uint32_t next;  // next block by address in its list (offset)
    uint32_t file;  // index into the file-name table, 0 for none
    uint32_t line;
};
static_assert(sizeof(HeapBlock) == HEADER);

struct SizeLinks {
    uint32_t next;  // next free block by size
    uint32_t prev;  // previous free block by size
};

struct Heap {
    unsigned char* raw = nullptr;    // what the process heap gave
    unsigned char* start = nullptr;  // the arena: start + 20 is 8-byte aligned
    uint32_t arena_size = 0;
    uint32_t alloc_head = 0;  // allocated list by address; arena_size when empty
    // A block on the allocated list from which a walk may start (NIL: none), the last one
    // inserted or the neighbour of the last one taken out. Blocks come and go mostly in address
    // order, so the walks stay short however many blocks are out.
    uint32_t alloc_hint = NIL;
    uint32_t free_head = NIL;
    uint32_t size_head = NIL;
    uint32_t size_tail = NIL;
    HeapStrategy strategies[STRATEGY_SLOTS] = {};
    int strategy_top = -1;
};

Heap g_heap;

// Source-file names by index; slot 0 stands for none. Names are constant texts, so their
// addresses identify them.
const char* g_files[FILE_SLOTS] = {nullptr};
uint32_t g_file_count = 1;

uint32_t file_index(const char* file) {
    if (!file) return 0;
    for (uint32_t i = g_file_count; i-- > 1;) {
        if (g_files[i] == file) return i;
    }
    if (g_file_count < FILE_SLOTS) {
        g_files[g_file_count] = file;
        return g_file_count++;
    }
    // The table is full: compare by text before giving up.
    for (uint32_t i = 1; i < FILE_SLOTS; ++i) {
        if (std::strcmp(g_files[i], file) == 0) return i;
    }
    return 0;
}

const char* file_name(uint32_t index) { return index < g_file_count && g_files[index] ? g_files[index] : "(unknown)"; }

HeapBlock* block_at(uint32_t off) { return reinterpret_cast<HeapBlock*>(g_heap.start + off); }
SizeLinks* links_of(uint32_t off) { return reinterpret_cast<SizeLinks*>(g_heap.start + off + HEADER); }
uint32_t end_of(uint32_t off) { return off + HEADER + block_at(off)->size; }
unsigned char* bytes_at(uint32_t off) { return g_heap.start + off; }

// --- lists ------------------------------------------------------------------------------------

void alloc_list_insert(uint32_t off) {
    uint32_t* link = &g_heap.alloc_head;
    if (g_heap.alloc_hint != NIL && g_heap.alloc_hint < off) link = &block_at(g_heap.alloc_hint)->next;
    while (*link < off) link = &block_at(*link)->next;  // the list ends with arena_size
    block_at(off)->next = *link;
    *link = off;
    g_heap.alloc_hint = off;
}

// Takes a block out of the allocated list; false when it is not there.
bool alloc_list_remove(uint32_t off) {
    uint32_t* link = &g_heap.alloc_head;
    uint32_t prev = NIL;
    if (g_heap.alloc_hint != NIL && g_heap.alloc_hint < off) {
        prev = g_heap.alloc_hint;
        link = &block_at(prev)->next;
    }
    while (*link < off) {
        prev = *link;
        link = &block_at(prev)->next;
    }
    if (*link != off) return false;
    *link = block_at(off)->next;
    if (prev != NIL)
        g_heap.alloc_hint = prev;
    else if (g_heap.alloc_hint == off)
        g_heap.alloc_hint = NIL;
    return true;
}

// Inserts a block into the free list by address and the size list; returns the free block that
// precedes it by address, or NIL.
uint32_t free_lists_insert(uint32_t off) {
    HeapBlock* b = block_at(off);
    b->file = 0;
    b->line = 0;

    uint32_t prev = NIL;
    uint32_t* link = &g_heap.free_head;
    while (*link != NIL && *link < off) {
        prev = *link;
        link = &block_at(*link)->next;
    }
    b->next = *link;
    *link = off;

    SizeLinks* l = links_of(off);
    uint32_t p = g_heap.size_head;
    while (p != NIL && block_at(p)->size < b->size) p = links_of(p)->next;
    if (p != NIL && p == g_heap.size_head && block_at(p)->size == b->size) {
        p = links_of(p)->next;  // never in front of a first block of the same size
    }
    if (p == NIL) {
        l->prev = g_heap.size_tail;
        l->next = NIL;
        if (g_heap.size_tail != NIL)
            links_of(g_heap.size_tail)->next = off;
        else
            g_heap.size_head = off;
        g_heap.size_tail = off;
    } else {
        l->next = p;
        l->prev = links_of(p)->prev;
        if (l->prev != NIL)
            links_of(l->prev)->next = off;
        else
            g_heap.size_head = off;
        links_of(p)->prev = off;
    }
    return prev;
}

void free_lists_remove(uint32_t off) {
    uint32_t* link = &g_heap.free_head;
    while (*link != NIL && *link != off) link = &block_at(*link)->next;
    if (*link == off) *link = block_at(off)->next;

    SizeLinks* l = links_of(off);
    if (l->prev != NIL)
        links_of(l->prev)->next = l->next;
    else
        g_heap.size_head = l->next;
    if (l->next != NIL)
        links_of(l->next)->prev = l->prev;
    else
        g_heap.size_tail = l->prev;
}

// --- finders ----------------------------------------------------------------------------------

uint32_t find_first_fit(uint32_t need) {
    for (uint32_t p = g_heap.free_head; p != NIL; p = block_at(p)->next) {
        if (block_at(p)->size >= need) return p;
    }
    return NIL;
}

uint32_t find_best_fit(uint32_t need) {
    for (uint32_t p = g_heap.size_head; p != NIL; p = links_of(p)->next) {
        if (block_at(p)->size >= need) return p;
    }
    return NIL;
}

uint32_t find_largest(uint32_t need) {
    uint32_t t = g_heap.size_tail;
    return t != NIL && block_at(t)->size >= need ? t : NIL;
}

// Reports every byte of [from, to) that is no longer free fill, naming the address just after
// it. Whole eight-byte words are compared at once; only a word that differs is looked at byte
// by byte, so the reports come out as a byte-by-byte scan would give them.
void report_stray_bytes(const unsigned char* base, uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) {
        if (base[i] != FREE_FILL) {
            winmain_debug_printf("Stray pointer found at %p\n", static_cast<const void*>(base + i + 1));
        }
    }
}

void check_free_fill(const unsigned char* base, uint32_t from, uint32_t to) {
    constexpr uint64_t FILL_WORD = 0x0101010101010101ull * FREE_FILL;
    uint32_t i = from;
    for (; to - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, base + i, 8);
        if (word != FILL_WORD) report_stray_bytes(base, i, i + 8);
    }
    report_stray_bytes(base, i, to);
}

bool heap_live() { return g_heap.start != nullptr; }

void fatal(const char* text) {
    winmain_debug_printf("%s", text);
    winmain_debug_break();
}

void* heap_alloc_ex(uint32_t size, bool high, const char* source_file, int32_t line) {
    if (!heap_live()) {
        fatal("Heap used before it was created\n");
        return nullptr;
    }
    // Areas are whole 8-byte units so that every area stays 8-byte aligned.
    uint64_t rounded = (uint64_t(size) + 7u) & ~uint64_t(7);
    if (rounded < 24) rounded = 24;
    uint64_t need64 = rounded + 8;
    uint32_t found = NIL;
    if (need64 <= g_heap.arena_size) {
        uint32_t need32 = uint32_t(need64);
        switch (g_heap.strategies[g_heap.strategy_top]) {
            case HEAP_FIRST_FIT: found = find_first_fit(need32); break;
            case HEAP_BEST_FIT: found = find_best_fit(need32); break;
            case HEAP_LARGEST: found = find_largest(need32); break;
        }
    }
    if (found == NIL) {
        heap_dump();
        winmain_debug_break();
        return nullptr;
    }
    uint32_t need = uint32_t(need64);

    free_lists_remove(found);
    uint32_t block = found;
    uint32_t rest = block_at(found)->size - need;
    if (rest >= MIN_SPLIT) {
        uint32_t remainder;
        if (high) {
            block = found + rest;
            remainder = found;
        } else {
            remainder = found + HEADER + need;
        }
        block_at(block)->size = need;
        block_at(remainder)->size = rest - HEADER;
        free_lists_insert(remainder);
    }
    alloc_list_insert(block);

    HeapBlock* b = block_at(block);
    check_free_fill(bytes_at(block), FREE_FILL_FROM, HEADER + b->size);

    b->file = file_index(source_file);
    b->line = uint32_t(line);
    unsigned char* guard = bytes_at(block) + HEADER;
    std::memcpy(guard, &GUARD, 4);
    std::memcpy(guard + 4 + (b->size - 8), &GUARD, 4);
    std::memset(guard + 4, AREA_FILL, b->size - 8);
    return guard + 4;
}

void heap_free_ex(void* area, const char*, int32_t) {
    if (!area) {
        winmain_debug_printf("Releasing a null pointer\n");
        return;
    }
    unsigned char* p = static_cast<unsigned char*>(area);
    if (!heap_live() || p < g_heap.start + AREA_OFFSET || p >= g_heap.start + g_heap.arena_size) {
        winmain_debug_printf("Releasing %p, which the heap did not hand out\n", area);
        return;
    }
    uint32_t block = uint32_t(p - g_heap.start) - AREA_OFFSET;
    // Only a block on the allocated list can be released (not a free one, not a guess).
    if (!alloc_list_remove(block)) {
        winmain_debug_printf("Releasing %p, which the heap did not hand out\n", area);
        return;
    }
    HeapBlock* b = block_at(block);

    unsigned char* lead = bytes_at(block) + HEADER;
    unsigned char* trail = bytes_at(block) + HEADER + b->size - 4;
    for (int i = 0; i < 4; ++i) {
        if (lead[i] != GUARD_BYTE) winmain_debug_printf("Overwriting beginning of block!!\n");
        if (trail[i] != GUARD_BYTE) winmain_debug_printf("Overwriting ending of block!!\n");
    }
    std::memset(bytes_at(block) + HEADER, FREE_FILL, b->size);

    uint32_t before = free_lists_insert(block);

    uint32_t after = block_at(block)->next;
    if (after != NIL && after == end_of(block)) {
        free_lists_remove(block);
        free_lists_remove(after);
        block_at(block)->size += block_at(after)->size + HEADER;
        std::memset(bytes_at(after), FREE_FILL, FREE_FILL_FROM);
        free_lists_insert(block);
    }
    if (before != NIL && end_of(before) == block) {
        free_lists_remove(before);
        free_lists_remove(block);
        block_at(before)->size += block_at(block)->size + HEADER;
        std::memset(bytes_at(block), FREE_FILL, FREE_FILL_FROM);
        free_lists_insert(before);
    }
}

}  // namespace

void heap_create(uint32_t arena_size) {
    if (heap_live()) heap_destroy();
    arena_size &= ~7u;
    if (arena_size < HEADER + 32) arena_size = HEADER + 32;
    g_heap = Heap{};
    // The arena begins 4 bytes into an 8-byte unit, so every area (20 bytes past a header that
    // lies on such an offset) is 8-byte aligned.
    g_heap.raw = static_cast<unsigned char*>(std::malloc(size_t(arena_size) + 16));
    if (!g_heap.raw) {
        winmain_debug_printf("Cannot take %u bytes for the heap\n", arena_size);
        winmain_debug_break();
        return;
    }
    uintptr_t base = (reinterpret_cast<uintptr_t>(g_heap.raw) + 7u) & ~uintptr_t(7);
    g_heap.start = reinterpret_cast<unsigned char*>(base + 4);
    g_heap.arena_size = arena_size;
    std::memset(g_heap.start, FREE_FILL, arena_size);
    block_at(0)->size = arena_size - HEADER;
    g_heap.alloc_head = arena_size;
    free_lists_insert(0);
    g_heap.strategies[0] = HEAP_FIRST_FIT;
    g_heap.strategy_top = 0;
}

void heap_destroy() {
    if (!heap_live()) return;
    heap_dump();
    std::free(g_heap.raw);
    g_heap = Heap{};
}

void* heap_alloc(uint32_t size, const char* f, int32_t l) { return heap_alloc_ex(size, false, f, l); }
void* heap_alloc_high(uint32_t size, const char* f, int32_t l) { return heap_alloc_ex(size, true, f, l); }
void* heap_alloc_nofile(uint32_t size) { return heap_alloc_ex(size, false, nullptr, 0); }
void* heap_alloc_high_nofile(uint32_t size) { return heap_alloc_ex(size, true, nullptr, 0); }
void heap_free(void* area, const char* f, int32_t l) { heap_free_ex(area, f, l); }
void heap_free_nofile(void* area) { heap_free_ex(area, nullptr, 0); }

void heap_push_strategy(HeapStrategy strategy) {
    if (uint32_t(strategy) >= 3 || g_heap.strategy_top >= STRATEGY_SLOTS - 1) {
        fatal("Heap strategy stack: bad push\n");
        return;
    }
    g_heap.strategies[++g_heap.strategy_top] = strategy;
}

void heap_pop_strategy() {
    if (g_heap.strategy_top <= 0) {
        fatal("Heap strategy stack: bad pop\n");
        return;
    }
    --g_heap.strategy_top;
}

void heap_dump() {
    if (!heap_live()) return;
    uint64_t total = 0;
    winmain_debug_printf("Dumping allocated blocks:\n");
    for (uint32_t p = g_heap.alloc_head; p < g_heap.arena_size; p = block_at(p)->next) {
        HeapBlock* b = block_at(p);
        winmain_debug_printf("Block %d bytes at %p (%p), allocated by %s on line %d\n", int(b->size),
                             static_cast<void*>(bytes_at(p)), static_cast<void*>(bytes_at(end_of(p))),
                             b->file ? file_name(b->file) : "(null)", int(b->line));
        total += b->size + HEADER;
    }
    winmain_debug_printf("\nDumping free blocks:\n");
    for (uint32_t p = g_heap.free_head; p != NIL; p = block_at(p)->next) {
        HeapBlock* b = block_at(p);
        winmain_debug_printf("Block %d bytes at %p (%p)\n", int(b->size), static_cast<void*>(bytes_at(p)),
                             static_cast<void*>(bytes_at(end_of(p))));
        total += b->size + HEADER;
    }
    winmain_debug_printf("Total memory: %d\n\n\n", int(total));
}

HeapStats heap_stats() {
    HeapStats s{};
    if (!heap_live()) return s;
    s.arena_size = g_heap.arena_size;
    for (uint32_t p = g_heap.alloc_head; p < g_heap.arena_size; p = block_at(p)->next) {
        ++s.allocated_blocks;
        s.allocated_bytes += block_at(p)->size + HEADER;
    }
    for (uint32_t p = g_heap.free_head; p != NIL; p = block_at(p)->next) {
        ++s.free_blocks;
        s.free_bytes += block_at(p)->size + HEADER;
        if (block_at(p)->size > s.largest_free) s.largest_free = block_at(p)->size;
    }
    return s;
}

uint32_t heap_block_size(const void* area) {
    const unsigned char* p = static_cast<const unsigned char*>(area);
    if (!heap_live() || !p || p < g_heap.start + AREA_OFFSET || p >= g_heap.start + g_heap.arena_size) return 0;
    uint32_t size;
    std::memcpy(&size, p - AREA_OFFSET, 4);
    return size;
}
