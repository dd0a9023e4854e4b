/*
 * Checks the heap by its exact block layout, its fill and guard bytes, and the messages it writes.
 * A 16-byte header stands before each block, and the block size counts what follows: four guard
 * bytes, the area, and four more guard bytes. The expected numbers in these tests come from that
 * layout, so a change to it changes them all. Damage shows late: broken guards are reported when a
 * block is freed, and writes into free space when that space is handed out again. The tests
 * therefore damage memory first, make the heap call that looks at it, and then read the captured
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/heap.h"
#include "tests/platform/debug_capture.h"

namespace {

// Each test runs on its own small arena; the program's heap comes back afterwards.
class HeapTest : public ::testing::Test {
protected:
    // Several tests end with their arena still in place, so it is dropped here before the next
    // test creates one of its own size.
    void SetUp() override { heap_destroy(); }
    // Collects the heap's messages and counts its fatal errors without ending the program, so a
    // test can go on after one. gtest builds a new fixture for each test, so the counts start from
    // zero each time.
    gmtest::DebugCapture capture;
};

// The block size is the request plus 8 guard bytes, rounded up to a multiple of 8 and raised to at
// least 32. A request of 24 gives exactly 32, one of 25 gives 33 and so 40, and 100 gives 108 and
// so 112.
TEST_F(HeapTest, RequestSizesGiveAreaAndBlockSizes) {
    struct Case {
        uint32_t request;
        uint32_t block;  // bytes after the header: guards + area
    } cases[] = {{0, 32}, {1, 32}, {24, 32}, {25, 40}, {32, 40}, {100, 112}, {4096, 4104}};
    heap_create(1u << 20);
    for (const Case& c : cases) {
        void* p = heap_alloc(c.request, "t.cpp", 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(heap_block_size(p), c.block) << c.request;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << c.request;
        // The area is handed out filled with 0xBB.
        const auto* b = static_cast<const unsigned char*>(p);
        // Looks at the whole area, not just the bytes asked for: a request of 1 gets a 32-byte
        // block, and all 24 bytes between its guards must hold the fill.
        EXPECT_TRUE(std::all_of(b, b + c.block - 8, [](unsigned char x) { return x == 0xBB; })) << c.request;
        heap_free(p, "t.cpp", 2);
    }
    // Freeing checks both guards, so silence here means that the fill stopped short of them.
    EXPECT_EQ(capture.text().find("Overwriting"), std::string::npos);
}

// A rest is split off only when it has room for a 16-byte header and 16 bytes more. With 56 bytes
// free, the 24 left over stay in the caller's block; with 64, the 32 left over become a header and
// a free block of 16.
TEST_F(HeapTest, SmallRestStaysWithTheBlockLargerRestIsSplit) {
    // A one-byte request needs a 32-byte block.
    struct Case {
        uint32_t free_size;  // of the arena's one free block
        uint32_t block;      // size handed out
        uint32_t free_blocks_after;
    } cases[] = {{32, 32, 0}, {32 + 24, 32 + 24, 0}, {32 + 32, 32, 1}, {32 + 40, 32, 1}};
    for (const Case& c : cases) {
        // The arena's single header takes 16 bytes, which leaves a free block of just the size
        // named in the case.
        heap_create(c.free_size + 16);
        void* p = heap_alloc(1, "t.cpp", 1);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(heap_block_size(p), c.block) << c.free_size;
        HeapStats s = heap_stats();
        EXPECT_EQ(s.free_blocks, c.free_blocks_after) << c.free_size;
        if (c.free_blocks_after) {
            EXPECT_EQ(s.largest_free, c.free_size - 32 - 16) << c.free_size;
        }
        heap_destroy();
    }
}

// A request of 40 makes a 48-byte block, 64 with its header. Freeing b last must join it to both
// neighbours at once: three times 48 plus the two headers that end up inside gives 176 bytes.
TEST_F(HeapTest, FreeingBetweenTwoFreeNeighboursMergesAllThree) {
    heap_create(4096);
    void* a = heap_alloc(40, "t.cpp", 1);
    void* b = heap_alloc(40, "t.cpp", 2);
    void* c = heap_alloc(40, "t.cpp", 3);
    void* keep = heap_alloc(40, "t.cpp", 4);  // keeps the three apart from the arena's rest
    heap_free(a, "t.cpp", 5);
    heap_free(c, "t.cpp", 6);
    // The blocks a and c and the arena's rest; b and keep are still allocated and hold them apart.
    EXPECT_EQ(heap_stats().free_blocks, 3u);
    heap_free(b, "t.cpp", 7);
    HeapStats s = heap_stats();
    EXPECT_EQ(s.free_blocks, 2u);
    // The merged block covers the three blocks with two of their headers.
    EXPECT_EQ(s.largest_free, std::max<uint32_t>(3 * 48 + 2 * 16, 4096 - 16 - 4 * 64));
    // The arena's rest, 3824 bytes, is the largest free block, so the merged one is proved by
    // using it: a request of 168 needs exactly 176 bytes, and first fit must find them at a.
    void* again = heap_alloc(3 * 48 + 2 * 16 - 8, "t.cpp", 8);
    EXPECT_EQ(again, a);
    heap_free(again, "t.cpp", 9);
    heap_free(keep, "t.cpp", 10);
    EXPECT_EQ(heap_stats().free_blocks, 1u);
    EXPECT_EQ(capture.count("Stray pointer"), 0);
}

TEST_F(HeapTest, RandomAllocAndFreeReturnsToOneFreeBlock) {
    const uint32_t arena = 1u << 20;
    // A fixed seed makes a failure repeatable.
    std::mt19937 rng(7);
    for (int round = 0; round < 3; ++round) {
        heap_create(arena);
        std::vector<void*> live;
        for (int i = 0; i < 400; ++i) {
            uint32_t size = rng() % 700;
            // Null is an error here, as the arena cannot run out: even with nothing freed, 400
            // blocks of at most 712 bytes plus headers come to 291,200 of its 1,048,576 bytes.
            void* p = (rng() & 1) ? heap_alloc(size, "t.cpp", i) : heap_alloc_high(size, "t.cpp", i);
            ASSERT_NE(p, nullptr);
            // Writes just the bytes asked for. If blocks overlapped or one was too short, this
            // would damage a guard, and freeing would report it.
            std::memset(p, i & 0xFF, size);
            live.push_back(p);
            if (rng() % 3 == 0) {
                size_t k = rng() % live.size();
                heap_free(live[k], "t.cpp", i);
                live.erase(live.begin() + long(k));
            }
        }
        // A random order of release makes blocks meet free neighbours below, above, on both sides
        // or not at all.
        std::shuffle(live.begin(), live.end(), rng);
        for (void* p : live) heap_free(p, "t.cpp", 0);
        HeapStats s = heap_stats();
        EXPECT_EQ(s.allocated_blocks, 0u);
        EXPECT_EQ(s.free_blocks, 1u);
        EXPECT_EQ(s.largest_free, arena - 16);
        // Leaves only the dump's own text for the search below.
        capture.text().clear();
        heap_dump();
        EXPECT_NE(capture.text().find("Total memory: 1048576\n"), std::string::npos);
        heap_destroy();
    }
    EXPECT_EQ(capture.count("Overwriting"), 0);
    EXPECT_EQ(capture.count("Stray pointer"), 0);
}

TEST_F(HeapTest, OverrunsAndStrayWritesAreReported) {
    heap_create(4096);
    // One byte past a 24-byte area lands in the trailing guard: reported once per damaged byte.
    auto* p = static_cast<unsigned char*>(heap_alloc(24, "t.cpp", 1));
    p[24] = 0;
    heap_free(p, "t.cpp", 2);
    EXPECT_EQ(capture.count("Overwriting ending of block!!\n"), 1);
    EXPECT_EQ(capture.count("Overwriting beginning of block!!\n"), 0);

    auto* q = static_cast<unsigned char*>(heap_alloc(24, "t.cpp", 3));
    q[-1] = 0;
    q[-2] = 0;
    heap_free(q, "t.cpp", 4);
    EXPECT_EQ(capture.count("Overwriting beginning of block!!\n"), 2);

    // A write into free space shows when that space is handed out again.
    auto* r = static_cast<unsigned char*>(heap_alloc(24, "t.cpp", 5));
    heap_free(r, "t.cpp", 6);
    r[10] = 0x42;  // stale pointer into the freed area
    // The freed block lies at the start of the arena, so first fit hands it out again and checks
    // its fill.
    void* s = heap_alloc(24, "t.cpp", 7);
    EXPECT_EQ(capture.count("Stray pointer found at "), 1);
    char expected[64];
    // The message names the address after the damaged byte: the write to r[10] is reported as r +
    // 11.
    std::snprintf(expected, sizeof expected, "Stray pointer found at %p\n", static_cast<void*>(r + 11));
    EXPECT_NE(capture.text().find(expected), std::string::npos) << capture.text();
    heap_free(s, "t.cpp", 8);
}

TEST_F(HeapTest, EveryChangedByteOfFreeFillIsReportedInAddressOrder) {
    // Offsets from the start of a 200-byte area whose block was released; the scan covers the
    // free fill from offset 4 (after the free block's size links) to the block's last byte.
    struct Case {
        const char* what;
        // Must be in ascending order, as the expected text is built in this order. The last offset
        // is 203 because the 208-byte block begins 4 guard bytes before the area.
        std::vector<uint32_t> offsets;
    } cases[] = {
        {"nothing changed", {}},
        {"the first byte scanned", {4}},
        {"the last byte of the block", {203}},
        {"a whole eight-byte word", {4, 5, 6, 7, 8, 9, 10, 11}},
        {"two bytes across a word boundary", {11, 12}},
        {"scattered over the block", {4, 19, 20, 100, 131, 202, 203}},
    };
    for (const Case& c : cases) {
        heap_create(4096);
        auto* r = static_cast<unsigned char*>(heap_alloc(200, "t.cpp", 1));
        ASSERT_EQ(heap_block_size(r), 208u);
        heap_free(r, "t.cpp", 2);
        // The value written is the offset itself; it counts as damage only because it differs from
        // the free fill.
        for (uint32_t k : c.offsets) r[k] = static_cast<unsigned char>(k);  // stale pointer writes
        capture.text().clear();
        void* again = heap_alloc(200, "t.cpp", 3);
        ASSERT_EQ(again, r) << c.what;
        std::string expected;
        for (uint32_t k : c.offsets) {
            char line[64];
            std::snprintf(line, sizeof line, "Stray pointer found at %p\n", static_cast<void*>(r + k + 1));
            expected += line;
        }
        // Comparing the whole text, not a count, also proves the order and that nothing else was
        // written.
        EXPECT_EQ(capture.text(), expected) << c.what;
        heap_free(again, "t.cpp", 4);
        heap_destroy();
    }
}

TEST_F(HeapTest, ReleasingWhatTheHeapDidNotHandOutIsRefused) {
    heap_create(4096);
    void* a = heap_alloc(40, "t.cpp", 1);
    void* b = heap_alloc(40, "t.cpp", 2);
    heap_free(a, "t.cpp", 3);
    const HeapStats before = heap_stats();
    int outside = 0;
    // The address b + 8 is still a multiple of 8, so alignment alone cannot give it away.
    void* wrong[] = {a /* twice */, static_cast<char*>(b) + 8 /* inside a block */, &outside};
    for (void* p : wrong) heap_free(p, "t.cpp", 4);
    heap_free(nullptr, "t.cpp", 5);
    heap_free_nofile(nullptr);
    EXPECT_EQ(capture.count("which the heap did not hand out\n"), 3);
    EXPECT_EQ(capture.count("Releasing a null pointer\n"), 2);
    const HeapStats after = heap_stats();
    EXPECT_EQ(after.allocated_blocks, before.allocated_blocks);
    EXPECT_EQ(after.free_blocks, before.free_blocks);
    heap_free(b, "t.cpp", 6);
    EXPECT_EQ(heap_stats().free_blocks, 1u);
    EXPECT_EQ(capture.count("Overwriting"), 0);
}

TEST_F(HeapTest, ExhaustionListsTheBlocksAndStops) {
    heap_create(1024);
    // Of the 1008 bytes behind the first header this takes 512, and the next header 16, which
    // leaves 480. The request for 600 needs 608 and must fail.
    void* a = heap_alloc(500, "exhaust.cpp", 11);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap_alloc(600, "exhaust.cpp", 12), nullptr);
    EXPECT_EQ(capture.fatal_count(), 1);
    EXPECT_NE(capture.text().find("allocated by exhaust.cpp on line 11\n"), std::string::npos) << capture.text();
    EXPECT_NE(capture.text().find("Total memory: 1024\n"), std::string::npos);
    heap_free(a, "exhaust.cpp", 13);
}

TEST_F(HeapTest, StrategyStackLimitsAreFatal) {
    heap_create(4096);
    heap_pop_strategy();  // only first fit stacked
    EXPECT_EQ(capture.fatal_count(), 1);
    heap_push_strategy(static_cast<HeapStrategy>(3));
    EXPECT_EQ(capture.fatal_count(), 2);
    // First fit is still at the bottom of the stack, and nine more entries are accepted on top of
    // it; the tenth push is fatal.
    for (int i = 0; i < 9; ++i) heap_push_strategy(HEAP_BEST_FIT);
    EXPECT_EQ(capture.fatal_count(), 2);
    heap_push_strategy(HEAP_LARGEST);
    EXPECT_EQ(capture.fatal_count(), 3);
}

TEST_F(HeapTest, StrategiesPickTheirBlock) {
    heap_create(8192);
    // Free blocks, by address: 200, 64, then the large rest.
    void* a = heap_alloc(192, "t.cpp", 1);
    void* sep1 = heap_alloc(8, "t.cpp", 2);
    void* b = heap_alloc(56, "t.cpp", 3);
    void* sep2 = heap_alloc(8, "t.cpp", 4);
    heap_free(a, "t.cpp", 5);
    heap_free(b, "t.cpp", 6);

    // A request of 40 needs 48 bytes. First fit takes the 200-byte block because it comes first,
    // best fit the 64-byte one, and largest the rest behind sep2.
    void* first = heap_alloc(40, "t.cpp", 7);
    EXPECT_EQ(first, a);
    // Freed at once, so that the split-off part joins it again and the next strategy meets the
    // same three free blocks.
    heap_free(first, "t.cpp", 8);

    heap_push_strategy(HEAP_BEST_FIT);
    void* best = heap_alloc(40, "t.cpp", 9);
    EXPECT_EQ(best, b);
    heap_free(best, "t.cpp", 10);
    heap_pop_strategy();

    heap_push_strategy(HEAP_LARGEST);
    void* largest = heap_alloc(40, "t.cpp", 11);
    EXPECT_GT(largest, sep2);
    heap_free(largest, "t.cpp", 12);
    heap_pop_strategy();

    heap_free(sep1, "t.cpp", 13);
    heap_free(sep2, "t.cpp", 14);
    EXPECT_EQ(heap_stats().free_blocks, 1u);
    EXPECT_EQ(capture.fatal_count(), 0);
}

TEST_F(HeapTest, HighEndAllocationTakesTheTopOfTheBlock) {
    heap_create(4096);
    auto* hi = static_cast<unsigned char*>(heap_alloc_high(24, "t.cpp", 1));
    auto* lo = static_cast<unsigned char*>(heap_alloc(24, "t.cpp", 2));
    EXPECT_GT(hi, lo);
    // Three blocks exist now, with 48 bytes of headers; the two sums can reach 4096 only because
    // headers are counted in them.
    HeapStats s = heap_stats();
    // The high block ends at the arena's end: the arena is its header + block + lows + free rest.
    EXPECT_EQ(s.allocated_bytes + s.free_bytes, 4096u);
    // The free space lies between the two blocks, so hi has to merge downwards and lo upwards to
    // leave one free block.
    heap_free(hi, "t.cpp", 3);
    heap_free(lo, "t.cpp", 4);
    EXPECT_EQ(heap_stats().free_blocks, 1u);
}

}  // namespace
