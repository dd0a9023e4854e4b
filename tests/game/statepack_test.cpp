// The packed records of what is seen on the field: the placement of the fields in the words, the
// truncation of positions, and packing and unpacking the live state.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/engine.h"

namespace {

struct Seen {
    int32_t x, y, z, anim, frame, facing;
};

Seen seen(int32_t object) {
    const FieldObject& o = FieldObjects[object];
    return {o.PosX, o.PosY, o.PosZ, AnimNumber[object], AnimFrameIndex[object], o.Facing};
}

bool operator==(const Seen& a, const Seen& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class StatePack : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        // Every object somewhere else, with whole-unit positions (packing keeps whole units).
        for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
            FieldObject& o = FieldObjects[i];
            o.PosX = (-640 + 57 * i) * FIXED_ONE;
            o.PosY = (300 - 29 * i) * FIXED_ONE;
            o.PosZ = i == BALL_OBJECT ? 37 * FIXED_ONE : 0;
            o.Facing = uint16_t(i % 8);
            AnimNumber[i] = (i * 5 + 3) % 128;
            AnimFrameIndex[i] = i % 16;
        }
        DrawBall = 1;
        std::memset(StatePackHalf, 0, sizeof StatePackHalf);
        std::memset(StatePackHalfCopy, 0, sizeof StatePackHalfCopy);
        std::memset(StatePackFull, 0, sizeof StatePackFull);
    }
};

TEST_F(StatePack, HalfRecordRoundTripsTheOddPlayersAndTheBall) {
    Seen before[OBJECT_COUNT];
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) before[i] = seen(i);
    statepack_pack();
    // Scramble the live state, then bring it back.
    for (int32_t i = 1; i < OBJECT_COUNT; i += 2) FieldObjects[i].PosX += 3 * FIXED_ONE;
    FieldObjects[BALL_OBJECT] = {};
    AnimNumber[BALL_OBJECT] = AnimFrameIndex[BALL_OBJECT] = 0;
    DrawBall = 0;
    statepack_unpack_half();
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) EXPECT_TRUE(seen(i) == before[i]) << "object " << i;
    EXPECT_EQ(DrawBall, 1);
}

TEST_F(StatePack, TheTwoHalfRecordsAreKeptApart) {
    statepack_pack();
    const int32_t first_x = FieldObjects[3].PosX;
    FieldObjects[3].PosX = 123 * FIXED_ONE;
    statepack_pack_copy();
    statepack_unpack_half();
    EXPECT_EQ(FieldObjects[3].PosX, first_x);
    statepack_unpack_half_copy();
    EXPECT_EQ(FieldObjects[3].PosX, 123 * FIXED_ONE);
}

TEST_F(StatePack, FieldsSitAtTheirBits) {
    // Players 1 and 3 are the half record's entries 0 and 1; the ball follows entry 10.
    FieldObjects[1].PosX = -600 * FIXED_ONE;
    FieldObjects[1].PosY = 45 * FIXED_ONE;
    AnimNumber[1] = 0x55;
    AnimFrameIndex[1] = 0xA;
    FieldObjects[1].Facing = 6;
    AnimNumber[3] = 0x7F;
    AnimFrameIndex[3] = 0x9;
    FieldObjects[3].Facing = 5;
    FieldObjects[3].PosX = 1 * FIXED_ONE;
    FieldObjects[3].PosY = -1 * FIXED_ONE;
    FieldObjects[BALL_OBJECT].PosX = -3 * FIXED_ONE;
    FieldObjects[BALL_OBJECT].PosY = 200 * FIXED_ONE;
    FieldObjects[BALL_OBJECT].PosZ = 7 * FIXED_ONE;
    AnimNumber[BALL_OBJECT] = 15;
    AnimFrameIndex[BALL_OBJECT] = 2;
    FieldObjects[BALL_OBJECT].Facing = 4;
    StatePackHalf[0] = 0xBEEF;       // bits 0-15 of word 0 are left alone
    StatePackHalf[1] = 0x80000000u;  // so is an unused bit
    statepack_pack();

    const uint32_t* w = StatePackHalf;
    EXPECT_EQ(w[0] & 0xFFFF, 0xBEEFu);
    EXPECT_EQ((w[0] >> 16) & 0x7F, 0x55u);
    EXPECT_EQ((w[0] >> 23) & 0xF, 0xAu);
    EXPECT_EQ((w[0] >> 27) & 0x7, 6u);
    EXPECT_EQ(w[1] & 0xFFF, 0xDA8u);  // -600
    EXPECT_EQ((w[1] >> 12) & 0xFFF, 45u);
    EXPECT_EQ((w[1] >> 24) & 0x7F, 0x7Fu);
    EXPECT_EQ(w[1] >> 31, 1u);
    EXPECT_EQ(w[2] & 0xF, 0x9u);
    EXPECT_EQ((w[2] >> 4) & 0x7, 5u);
    EXPECT_EQ((w[2] >> 7) & 0xFFF, 1u);
    EXPECT_EQ((w[2] >> 19) & 0xFFF, 0xFFFu);  // -1
    EXPECT_EQ(w[15] & 0x7FF, 0x7FDu);         // -3
    EXPECT_EQ((w[15] >> 11) & 0x7FF, 200u);
    EXPECT_EQ(w[16] & 0x7FF, 7u);
    EXPECT_EQ((w[16] >> 11) & 0x7F, 15u);
    EXPECT_EQ((w[16] >> 18) & 0xF, 2u);
    EXPECT_EQ((w[16] >> 22) & 0x7, 4u);
    EXPECT_EQ((w[16] >> 25) & 0x1, 1u);

    statepack_unpack_half();
    EXPECT_EQ(FieldObjects[1].PosX, -600 * 65536);
    EXPECT_EQ(FieldObjects[3].PosY, -1 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, -3 * 65536);
}

TEST_F(StatePack, PositionsOutsideTheFieldWidthKeepTheirLowBits) {
    FieldObjects[5].PosX = 2048 * FIXED_ONE;            // one past the 12-bit range: -2048
    FieldObjects[5].PosY = -2049 * FIXED_ONE;           // 2047
    FieldObjects[BALL_OBJECT].PosX = 1024 * FIXED_ONE;  // -1024 in 11 bits
    FieldObjects[BALL_OBJECT].PosY = -1025 * FIXED_ONE;
    FieldObjects[BALL_OBJECT].PosZ = 2049 * FIXED_ONE;  // 1, unsigned
    FieldObjects[7].PosX = -600 * FIXED_ONE - 1;        // just below -600: its whole part is -601
    statepack_pack();
    statepack_unpack_half();
    EXPECT_EQ(FieldObjects[5].PosX, -2048 * 65536);
    EXPECT_EQ(FieldObjects[5].PosY, 2047 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, -1024 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosY, 1023 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 1 * 65536);
    EXPECT_EQ(FieldObjects[7].PosX, -601 * 65536);
}

TEST_F(StatePack, FullRecordFillsAllObjects) {
    // Entry k of the full record is player k: entry 0 at word 0 bit 16, entry 1 at word 1 bit 24,
    // entry 2 at word 3, and every third entry from entry 1 on four words further; the ball at
    // words 30 and 31.
    uint32_t* w = StatePackFull;
    w[0] = (0x12u << 16) | (3u << 23) | (7u << 27);
    w[1] = 0xDA8u | (0x123u << 12) | (0x44u << 24);
    w[2] = 0x5u | (2u << 4) | (0x7FFu << 7) | (0x800u << 19);
    w[3] = 0x21u | (1u << 7) | (1u << 11) | (10u << 14);
    w[4] = 0xFF6u;
    // Player 21 is entry 1 + 20: like entry 3 (word 4 bit 12) twenty-four words on.
    w[28] = (0x33u << 12) | (4u << 19) | (2u << 23);
    w[29] = 0x64u | (0xF9Cu << 12);
    w[30] = 0x400u | (0x3FFu << 11);
    w[31] = 0x7FFu | (0x0Fu << 11) | (0xFu << 18) | (3u << 22) | (1u << 25);
    DrawBall = 0;
    statepack_unpack();

    EXPECT_EQ(AnimNumber[0], 0x12);
    EXPECT_EQ(AnimFrameIndex[0], 3);
    EXPECT_EQ(FieldObjects[0].Facing, 7);
    EXPECT_EQ(FieldObjects[0].PosX, -600 * 65536);
    EXPECT_EQ(FieldObjects[0].PosY, 0x123 * 65536);
    EXPECT_EQ(AnimNumber[1], 0x44);
    EXPECT_EQ(AnimFrameIndex[1], 5);
    EXPECT_EQ(FieldObjects[1].Facing, 2);
    EXPECT_EQ(FieldObjects[1].PosX, 2047 * 65536);
    EXPECT_EQ(FieldObjects[1].PosY, -2048 * 65536);
    EXPECT_EQ(AnimNumber[2], 0x21);
    EXPECT_EQ(AnimFrameIndex[2], 1);
    EXPECT_EQ(FieldObjects[2].Facing, 1);
    EXPECT_EQ(FieldObjects[2].PosX, 10 * 65536);
    EXPECT_EQ(FieldObjects[2].PosY, -10 * 65536);
    EXPECT_EQ(AnimNumber[21], 0x33);
    EXPECT_EQ(AnimFrameIndex[21], 4);
    EXPECT_EQ(FieldObjects[21].Facing, 2);
    EXPECT_EQ(FieldObjects[21].PosX, 100 * 65536);
    EXPECT_EQ(FieldObjects[21].PosY, -100 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, -1024 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosY, 1023 * 65536);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, 2047 * 65536);  // z is not sign-extended
    EXPECT_EQ(AnimNumber[BALL_OBJECT], 0x0F);
    EXPECT_EQ(AnimFrameIndex[BALL_OBJECT], 0xF);
    EXPECT_EQ(FieldObjects[BALL_OBJECT].Facing, 3);
    EXPECT_EQ(DrawBall, 1);
}

}  // namespace
