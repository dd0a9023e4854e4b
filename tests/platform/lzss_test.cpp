#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lzss.h"

namespace {

using Bytes = std::vector<uint8_t>;

class Lzss : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(compress_alloc_ring(), 1); }
    void TearDown() override { compress_free_ring(); }

    // Decodes into a buffer of exactly `capacity` bytes (AddressSanitizer guards its end).
    std::string decode(const Bytes& in, uint32_t capacity = 256) {
        Bytes out(capacity);
        int32_t n = compress_lzss_decode(in.data(), out.data(), uint32_t(in.size()), capacity);
        EXPECT_GE(n, 0);
        return std::string(out.begin(), out.begin() + std::max(n, 0));
    }
};

// A pair (i, j) for window position p and length n (3 to 18).
void pair(Bytes& b, uint32_t p, uint32_t n) {
    b.push_back(uint8_t(p & 0xFF));
    b.push_back(uint8_t(((p >> 4) & 0xF0) | (n - 3)));
}

TEST_F(Lzss, Streams) {
    struct Case {
        const char* what;
        Bytes stream;
        std::string expected;
    } cases[] = {
        {"literals only, input ends inside a flag byte",
         {0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x03, 'I', 'J'},
         "ABCDEFGHIJ"},
        {"reference into the window's first spaces", {0x01, 'x', 0x00, 0x02}, "x     "},
        // 'a' lands at 4,078; copying 5 from there reads what the copy itself writes.
        {"overlapping copy",
         [] {
             Bytes b = {0x01, 'a'};
             pair(b, 4078, 5);
             return b;
         }(),
         "aaaaaa"},
        {"input ends before the second byte of a pair", {0x01, 'x', 0x05}, "x"},
        {"input ends after a flag byte", {0x01, 'x', 0xFF}, "x"},
        {"empty input", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.stream), c.expected) << c.what;
}

TEST_F(Lzss, RingWrapsAround) {
    // 21 literals fill positions 4,078 to 4,095 and then 0 to 2; a copy of 6 from 4,094 runs
    // across the end of the window and on into position 3, which the copy writes first.
    Bytes b;
    std::string lits = "abcdefghijklmnopqrstu";
    for (size_t i = 0; i < lits.size(); ++i) {
        if (i % 8 == 0) b.push_back(0xFF);
        b.push_back(uint8_t(lits[i]));
    }
    // Literals 16-20 used three bits of the third flag byte; the pair takes the fourth.
    b[2 * 9] = 0x1F;
    b.resize(2 * 9 + 1 + 5);
    pair(b, 4094, 6);
    EXPECT_EQ(decode(b), lits + "qrstuq");
}

TEST_F(Lzss, StopsAtTheOutputCapacity) {
    Bytes b = {0x00};
    pair(b, 0, 18);
    pair(b, 0, 18);
    EXPECT_EQ(decode(b, 5), "     ");
    EXPECT_EQ(decode(b, 0), "");
    EXPECT_EQ(decode({0xFF, '1', '2', '3'}, 2), "12");
}

TEST_F(Lzss, EveryDecodeStartsWithAFreshWindow) {
    Bytes first = {0xFF, 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
    decode(first);
    Bytes b = {0x00};
    pair(b, 4078, 3);  // written by the previous decode only
    EXPECT_EQ(decode(b), "   ");
}

TEST(LzssRing, AllocationAndRelease) {
    Bytes out(4);
    uint8_t in[] = {0xFF, 'a'};
    EXPECT_EQ(compress_lzss_decode(in, out.data(), 2, 4), -1);  // no ring
    EXPECT_EQ(compress_alloc_ring(), 1);
    EXPECT_EQ(compress_alloc_ring(), 1);  // keeps the one it has
    EXPECT_EQ(compress_lzss_decode(in, out.data(), 2, 4), 1);
    compress_free_ring();
    compress_free_ring();
    EXPECT_EQ(compress_lzss_decode(in, out.data(), 2, 4), -1);
}

}  // namespace
