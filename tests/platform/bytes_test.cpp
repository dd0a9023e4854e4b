/*
 * ByteCursor is run over small byte arrays to pin down its little-endian reads, its bounds and its
 * failure state. Reads, skips and sub-cursors advance one shared position, so the order of calls
 * in each test decides which bytes are seen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bytes.h"

namespace {

TEST(ByteCursor, ReadsLittleEndianFieldsInOrder) {
    // The fields take 1 + 2 + 2 + 4 + 2 = 11 bytes. FE FF is 0xFFFE, which is -2 when signed.
    const std::vector<uint8_t> b = {0x7F, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xAA, 0xBB};
    ByteCursor c(b.data(), b.size());
    EXPECT_EQ(c.u8(), 0x7F);
    EXPECT_EQ(c.u16(), 0x1234);
    EXPECT_EQ(c.i16(), -2);
    EXPECT_EQ(c.u32(), 0x12345678u);
    uint8_t two[2];
    EXPECT_TRUE(c.copy(two, 2));
    EXPECT_EQ(two[0], 0xAA);
    EXPECT_EQ(two[1], 0xBB);
    EXPECT_EQ(c.remaining(), 0u);
    EXPECT_TRUE(c.ok());
}

// A read that does not fit gives zero, moves to the end and the failure sticks: later reads that
// would fit on their own still give zero.
TEST(ByteCursor, ReadPastTheEndFailsAndStaysFailed) {
    const std::vector<uint8_t> b = {1, 2, 3, 4, 5};
    ByteCursor c(b.data(), b.size());
    EXPECT_EQ(c.u16(), 0x0201);
    EXPECT_EQ(c.u32(), 0u);
    EXPECT_TRUE(c.failed());
    EXPECT_EQ(c.remaining(), 0u);
    // A new cursor is needed to clear the failure. Skipping 4 of 5 bytes leaves one, too few for
    // u16.
    c = ByteCursor(b.data(), b.size());
    c.skip(4);
    EXPECT_EQ(c.u16(), 0);
    c.seek(0);
    EXPECT_EQ(c.u8(), 0) << "a failed cursor reads nothing, even after a seek";
    uint8_t out[3] = {9, 9, 9};
    EXPECT_FALSE(c.copy(out, 3));
    EXPECT_EQ(out[0] | out[1] | out[2], 0);
}

TEST(ByteCursor, SeekSubAndEmptyBuffers) {
    const std::vector<uint8_t> b = {1, 2, 3, 4, 5, 6};
    ByteCursor c(b.data(), b.size());
    c.seek(2);
    ByteCursor s = c.sub(3);
    EXPECT_EQ(c.pos(), 5u);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.u16(), 0x0403);
    EXPECT_EQ(s.u16(), 0);
    EXPECT_TRUE(s.failed());
    EXPECT_TRUE(c.ok()) << "a sub-cursor's failure is its own";
    // The cursor stands at 5 of 6, so asking for two bytes fails parent and child alike.
    ByteCursor t = c.sub(2);
    EXPECT_TRUE(t.failed());
    EXPECT_TRUE(c.failed());

    ByteCursor end(b.data(), b.size());
    // The end itself is a valid position; one past it is not.
    end.seek(6);
    EXPECT_TRUE(end.ok());
    end.seek(7);
    EXPECT_TRUE(end.failed());

    // A null pointer overrides the stated length of 10.
    ByteCursor none(nullptr, 10);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.u8(), 0);
    EXPECT_TRUE(none.failed());
    ByteCursor empty(nullptr, 0);
    uint8_t x = 0;
    EXPECT_TRUE(empty.copy(&x, 0));
    EXPECT_TRUE(empty.sub(0).ok());
}

}  // namespace
