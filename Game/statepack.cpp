// The packed form of what is seen on the field. Each record is a run of 32-bit words filled like
// a record of unsigned bit-fields: a field takes the lowest free bits of the current word, and a
// field that does not fit into what is left of it starts at bit 0 of the next word. The first
// field starts at bit 16 of word 0. Nothing in a match packs or unpacks; the tick's last call,
// engine_end_of_tick, is where a recorder of these records would sit.
#include <cstdint>

#include "Game/engine.h"

uint32_t StatePackFull[STATEPACK_FULL_WORDS] = {};
uint32_t StatePackHalf[STATEPACK_HALF_WORDS] = {};
uint32_t StatePackHalfCopy[STATEPACK_HALF_WORDS] = {};

namespace {

constexpr int32_t ANIM_BITS = 7;
constexpr int32_t FRAME_BITS = 4;
constexpr int32_t FACING_BITS = 3;
constexpr int32_t PLAYER_POS_BITS = 12;
constexpr int32_t BALL_POS_BITS = 11;

// Walks the fields of a record in order, reading or writing each.
class BitCursor {
public:
    BitCursor(uint32_t* words, int32_t count) : words_(words), count_(count) {}

    // Writes the low bits of value into the next field; the other bits of the word are kept.
    void put(uint32_t value, int32_t bits) {
        if (!advance(bits)) return;
        const uint32_t mask = (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u) << bit_;
        words_[word_] = (words_[word_] & ~mask) | ((value << bit_) & mask);
        bit_ += bits;
    }
    // The next field, unsigned.
    uint32_t get(int32_t bits) {
        if (!advance(bits)) return 0;
        const uint32_t value = (words_[word_] >> bit_) & ((1u << bits) - 1u);
        bit_ += bits;
        return value;
    }
    // The next field, sign-extended.
    int32_t get_signed(int32_t bits) {
        const uint32_t value = get(bits);
        const uint32_t sign = 1u << (bits - 1);
        return int32_t(value ^ sign) - int32_t(sign);
    }

private:
    bool advance(int32_t bits) {
        if (bit_ + bits > 32) {
            ++word_;
            bit_ = 0;
        }
        return word_ < count_;
    }
    uint32_t* words_;
    int32_t count_;
    int32_t word_ = 0;
    int32_t bit_ = 16;
};

void pack_player(BitCursor& c, int32_t object) {
    const FieldObject& o = FieldObjects[object];
    c.put(uint32_t(AnimNumber[object]), ANIM_BITS);
    c.put(uint32_t(AnimFrameIndex[object]), FRAME_BITS);
    c.put(o.Facing, FACING_BITS);
    c.put(uint32_t(fixed_whole(o.PosX)), PLAYER_POS_BITS);
    c.put(uint32_t(fixed_whole(o.PosY)), PLAYER_POS_BITS);
}

void pack_ball(BitCursor& c) {
    const FieldObject& o = FieldObjects[BALL_OBJECT];
    c.put(uint32_t(fixed_whole(o.PosX)), BALL_POS_BITS);
    c.put(uint32_t(fixed_whole(o.PosY)), BALL_POS_BITS);
    c.put(uint32_t(fixed_whole(o.PosZ)), BALL_POS_BITS);
    c.put(uint32_t(AnimNumber[BALL_OBJECT]), ANIM_BITS);
    c.put(uint32_t(AnimFrameIndex[BALL_OBJECT]), FRAME_BITS);
    c.put(o.Facing, FACING_BITS);
    c.put(uint32_t(DrawBall), 1);
}

void unpack_player(BitCursor& c, int32_t object) {
    FieldObject& o = FieldObjects[object];
    AnimNumber[object] = int32_t(c.get(ANIM_BITS));
    AnimFrameIndex[object] = int32_t(c.get(FRAME_BITS));
    o.Facing = uint16_t(c.get(FACING_BITS));
    o.PosX = c.get_signed(PLAYER_POS_BITS) * FIXED_ONE;
    o.PosY = c.get_signed(PLAYER_POS_BITS) * FIXED_ONE;
}

void unpack_ball(BitCursor& c) {
    FieldObject& o = FieldObjects[BALL_OBJECT];
    o.PosX = c.get_signed(BALL_POS_BITS) * FIXED_ONE;
    o.PosY = c.get_signed(BALL_POS_BITS) * FIXED_ONE;
    o.PosZ = int32_t(c.get(BALL_POS_BITS)) * FIXED_ONE;
    AnimNumber[BALL_OBJECT] = int32_t(c.get(ANIM_BITS));
    AnimFrameIndex[BALL_OBJECT] = int32_t(c.get(FRAME_BITS));
    o.Facing = uint16_t(c.get(FACING_BITS));
    DrawBall = int32_t(c.get(1));
}

void pack_half(uint32_t* words) {
    BitCursor c(words, STATEPACK_HALF_WORDS);
    for (int32_t object = 1; object < PLAYER_OBJECTS; object += 2) pack_player(c, object);
    pack_ball(c);
}

void unpack_half(uint32_t* words) {
    BitCursor c(words, STATEPACK_HALF_WORDS);
    for (int32_t object = 1; object < PLAYER_OBJECTS; object += 2) unpack_player(c, object);
    unpack_ball(c);
}

}  // namespace

void statepack_pack() { pack_half(StatePackHalf); }
void statepack_pack_copy() { pack_half(StatePackHalfCopy); }

void statepack_unpack() {
    BitCursor c(StatePackFull, STATEPACK_FULL_WORDS);
    for (int32_t object = 0; object < PLAYER_OBJECTS; ++object) unpack_player(c, object);
    unpack_ball(c);
}

void statepack_unpack_half() { unpack_half(StatePackHalf); }
void statepack_unpack_half_copy() { unpack_half(StatePackHalfCopy); }

void engine_end_of_tick() {}
