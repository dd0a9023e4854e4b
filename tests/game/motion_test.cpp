// The motion step and the headings of vectors.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "Game/engine.h"

namespace {

class Motion : public ::testing::Test {
protected:
    void SetUp() override {
        saved_dt_ = DT;
        saved_dt60_ = DT60;
        DT = 1092;
        DT60 = 1092 * 60;
        SpeedBoost = 0;
        std::memset(&o_, 0, sizeof o_);
        o_.Mass = 6 << 16;
        o_.Friction = 5;
        o_.TopSpeed = 114688;
    }
    void TearDown() override {
        DT = saved_dt_;
        DT60 = saved_dt60_;
        SpeedBoost = 0;
    }
    FieldObject o_;
    int32_t saved_dt_ = 0, saved_dt60_ = 0;
};

TEST_F(Motion, FrictionTakesAFifthAndTheDeadZoneStopsSlowPlayers) {
    o_.VelX = 1000;
    o_.Facing = 6;
    motion_integrate(&o_);
    EXPECT_EQ(o_.VelX, 800);
    EXPECT_EQ(o_.PosX, (255 * 800) >> 8);  // DT60 >> 8 is 255
    EXPECT_EQ(o_.Facing, 4);

    // After friction, a speed of at most DT / 2 (546) is no speed at all.
    struct Case {
        int32_t before, after;
    };
    for (const Case& c : {Case{682, 0}, Case{683, 547}, Case{-682, 0}, Case{-683, -547}, Case{0, 0}}) {
        o_.VelY = c.before;
        o_.VelX = 0;
        o_.Facing = 1;
        motion_integrate(&o_);
        EXPECT_EQ(o_.VelY, c.after) << c.before;
        if (c.after == 0) {
            EXPECT_EQ(o_.Facing, 1) << "a standing player keeps his facing";
        }
    }

    // Without mass nothing happens at all.
    FieldObject still = o_;
    still.Mass = 0;
    still.VelX = 5000;
    still.ForceX = 1 << 20;
    const FieldObject before = still;
    motion_integrate(&still);
    EXPECT_EQ(std::memcmp(&still, &before, sizeof still), 0);
}

TEST_F(Motion, ForceAccelerationAndTheBurst) {
    o_.Mass = 1 << 16;
    o_.Friction = 1 << 30;  // no loss worth speaking of
    o_.ForceX = 1000;
    motion_integrate(&o_);
    EXPECT_EQ(o_.AccelX, 768);  // ((1000 x 256) / 65536) x 256
    EXPECT_EQ(o_.VelX, (255 * 768) >> 8);
    EXPECT_EQ(o_.ForceX, 0);

    motion_start_burst(5);
    EXPECT_EQ(FieldObjects[5].Burst, 1);
    EXPECT_EQ(FieldObjects[5].BurstTimer, 8192);
    motion_start_burst(23);  // no such object: nothing
    o_.Burst = 1;
    o_.BurstTimer = 8192;
    for (int32_t step = 1; step <= 7; ++step) {
        o_.ForceX = 1000;
        motion_integrate(&o_);
        EXPECT_EQ(o_.AccelX, 3 * 768) << step;
        EXPECT_EQ(o_.BurstTimer, 8192 - step * 1092);
    }
    o_.ForceX = 1000;
    motion_integrate(&o_);  // the timer falls below 0
    EXPECT_EQ(o_.Burst, 0);
    EXPECT_EQ(o_.AccelX, 768);
}

TEST_F(Motion, SpeedCapsWithBoostAndBurst) {
    o_.Friction = 1 << 30;
    o_.TopSpeed = 100000;
    struct Case {
        int32_t boost, burst, velocity, capped;
    };
    // Each velocity is twice its cap, so that the scale factor is exactly one half.
    for (const Case& c : {Case{0, 0, 200000, 100000}, Case{1, 0, 230000, 115000}, Case{0, 1, 250000, 125000},
                          Case{1, 1, 287500, 143750}, Case{0, 0, 99000, 99000}}) {
        SpeedBoost = c.boost;
        o_.Burst = c.burst;
        o_.BurstTimer = 8192;
        o_.VelX = c.velocity;
        o_.VelY = 0;
        o_.VelZ = 4000;
        motion_integrate(&o_);
        EXPECT_EQ(o_.VelX, c.capped) << c.boost << c.burst;
        EXPECT_EQ(o_.VelZ, c.capped == c.velocity ? 4000 : 2000) << "z is scaled but never counts";
    }
}

TEST(MotionClamp, SinglePrecisionComponentsAndADoubleLength) {
    struct Case {
        int32_t vx, vy, vz, maximum;
        int32_t ex, ey, ez;
    };
    const Case cases[] = {
        {3000, 4000, 100, 2500, 1500, 2000, 50},
        {3, 4, 7, 5, 3, 4, 7},  // at the maximum: scaled by exactly 1
        {3, 4, 7, 6, 3, 4, 7},  // below it: untouched
        {-3000, 4000, -100, 2500, -1500, 2000, -50},
        // 2^24 + 1 is 2^24 in single precision: half of it is 2^23, not 2^23 + 0.5 truncated.
        {16777217, 0, 0, 8388608, 8388608, 0, 0},
        {3, 4, 7, 0, 0, 0, 0},      // a zero maximum stops everything
        {0, 0, 500, 0, 0, 0, 500},  // nothing to scale without a horizontal speed
    };
    for (const Case& c : cases) {
        int32_t x = c.vx, y = c.vy, z = c.vz;
        motion_clamp_speed(&x, &y, &z, c.maximum);
        EXPECT_EQ(x, c.ex) << c.vx << "," << c.vy;
        EXPECT_EQ(y, c.ey) << c.vx << "," << c.vy;
        EXPECT_EQ(z, c.ez) << c.vx << "," << c.vy;
    }
}

TEST(MotionDirection, EightWays) {
    struct Case {
        int32_t x, y, d;
    };
    const Case cases[] = {
        {-5, 0, 0},
        {0, 3, 6},
        {0, 0, -1},
        {0, -3, 2},
        {7, 0, 4},
        // q = (y x 256) / x: up to 106 along the x axis, 107 to 618 diagonal, 619 on the y axis
        {256, 106, 4},
        {256, 107, 5},
        {256, 618, 5},
        {256, 619, 6},
        {256, -106, 4},
        {256, -107, 3},
        {256, -618, 3},
        {256, -619, 2},
        {-256, -106, 0},
        {-256, -107, 1},
        {-256, -618, 1},
        {-256, -619, 2},
        {-256, 106, 0},
        {-256, 107, 7},
        {-256, 618, 7},
        {-256, 619, 6},
        // y x 256 wraps in 32 bits: a steep vector reads as flat, as it always has.
        {1, 8388608, 4},
        {-1, 8388608, 0},
        {-3, -2147483647, 0},
    };
    for (const Case& c : cases) {
        const int32_t v[2] = {c.x, c.y};
        EXPECT_EQ(motion_direction8(v), c.d) << c.x << "," << c.y;
    }
}

TEST(MotionDirection, SixteenWays) {
    struct Case {
        int32_t x, y, d;
    };
    const Case cases[] = {
        {-5, 0, 0},     {0, -5, 4},     {5, 0, 8},       {0, 5, 12},      {0, 0, -1},      {-10, -10, 2},
        {10, -10, 6},   {10, 10, 10},   {-10, 10, 14},   {-100, -19, 0},  {-100, -20, 1},   // 13036 is about 0.1989
        {100, 19, 8},   {100, 20, 9},   {100, 500, 11},  {100, 503, 12},                    // 329472 is about 5.027
        {100, -500, 5}, {100, -504, 4}, {-100, 500, 13}, {-100, 504, 12}, {1, 8388608, 8},  // the wrap again
    };
    for (const Case& c : cases) {
        const int32_t v[2] = {c.x, c.y};
        EXPECT_EQ(motion_direction16(v), c.d) << c.x << "," << c.y;
    }
}

}  // namespace
