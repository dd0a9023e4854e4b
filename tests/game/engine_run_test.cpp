#include <gtest/gtest.h>

#include <cmath>

#include "Game/engine.h"
#include "platform/timer.h"

namespace {

uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }

class FrameTimer : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset_latches();
        SimMode = 0;
        g_now = 100000;
        timer_set_clock(test_clock);
    }
    void TearDown() override {
        timer_set_clock(nullptr);
        match_state_reset_latches();
    }
    // Runs one frame ms milliseconds after the last.
    void frame_after(uint32_t ms) {
        g_now += ms;
        timer_update_frame();
    }
};

TEST_F(FrameTimer, FrameTimesFollowTheTable) {
    frame_after(0);  // the first frame of the run
    EXPECT_EQ(DT, 1092);
    EXPECT_EQ(DT60, 65536);

    frame_after(16);  // raw 1048, 62 frames a second
    EXPECT_EQ(TrueFps, 62);
    EXPECT_EQ(DT, 1048 + (2 * 62 - 24) * 9);
    EXPECT_EQ(RawDT, 1092);

    frame_after(0);  // two frames in one millisecond
    EXPECT_EQ(DT, 1092);
    EXPECT_EQ(RawDT, 1092);
    EXPECT_EQ(DT60, 65536);
    EXPECT_EQ(TrueFps, 62);

    frame_after(10);  // raw 655: 100 frames a second
    EXPECT_EQ(TrueFps, 100);
    EXPECT_EQ(DT, 2239);
    EXPECT_EQ(DT60, 2239 * 60);
    EXPECT_EQ(RawDT, 1092);

    frame_after(200);  // raw 13107, 5 frames a second: no high-rate correction
    EXPECT_EQ(TrueFps, 5);
    EXPECT_EQ(DT, 13107);
    EXPECT_EQ(RawDT, 13107);

    // The first frame after a long stay in the menus sees the whole time, clamped to 1/4 s.
    frame_after(90000);
    EXPECT_EQ(DT, 16383);
    EXPECT_EQ(RawDT, 16383);
    EXPECT_EQ(DT60, 16383 * 60);
}

TEST_F(FrameTimer, SimulationStepsAreFixedAndTheClockIsNotRead) {
    SimMode = 1;
    for (uint32_t ms : {0u, 0u, 5000u}) {
        frame_after(ms);
        EXPECT_EQ(DT, 4096);
        EXPECT_EQ(RawDT, 4096);
        EXPECT_EQ(DT60, 4096 * 60);
    }
    // The displayed match that follows still starts with a first frame.
    SimMode = 0;
    frame_after(3);
    EXPECT_EQ(DT, 1092);
    EXPECT_EQ(DT60, 65536);
}

TEST_F(FrameTimer, ClockWrapIsAnOrdinaryInterval) {
    g_now = 0xFFFFFFF0u;
    timer_update_frame();
    frame_after(0x20);  // 32 ms across the wrap
    EXPECT_EQ(TrueFps, 65536 / (32 * 65536 / 1000));
    EXPECT_LT(DT, 16383);
}

TEST(IntegerRoot, NewtonFromTheNumberItself) {
    const struct {
        int32_t n;
        uint32_t root;
    } cases[] = {{0, 0}, {1, 1}, {8, 3}, {24, 4}, {25, 5}, {100, 10}, {2147483647, 46340}};
    for (const auto& c : cases) EXPECT_EQ(math_isqrt(c.n), c.root) << c.n;
    // Every result stays within 1 of the true root.
    for (int32_t n = 1; n < 5000; n += 7) {
        const double r = std::sqrt(double(n));
        EXPECT_LE(std::abs(double(math_isqrt(n)) - r), 1.0) << n;
    }
}

}  // namespace
