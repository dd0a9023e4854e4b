#include <gtest/gtest.h>

#include <climits>

#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/random.h"
#include "platform/timer.h"

namespace {

uint32_t g_now = 0;
uint32_t g_reads = 0;
uint32_t still_clock() { return g_now; }
// Advances by one millisecond every time it is read.
uint32_t ticking_clock() {
    ++g_reads;
    return g_now++;
}

// Moves only when time is let pass, like the headless host's virtual clock.
uint32_t g_idle_calls = 0;
void let_pass(uint32_t ms) {
    ++g_idle_calls;
    g_now += ms;
}

struct ClockGuard {
    explicit ClockGuard(TimerClock c, TimerIdle idle = nullptr) {
        timer_set_clock(c, idle);
        timer_reset();
    }
    ~ClockGuard() {
        timer_set_clock(nullptr);
        timer_reset();
    }
};

TEST(FrameTimer, IntervalsGiveSixteenDotSixteenSeconds) {
    ClockGuard guard(still_clock);
    g_now = 5000;
    utils_update_frame_timer();  // the first update is one 60 Hz frame
    EXPECT_EQ(DT, 1092);
    EXPECT_EQ(DT60, 65536);
    struct Case {
        uint32_t gap_ms;
        int32_t dt, dt60;
    } cases[] = {
        {0, 1092, 65536},             // same millisecond: one 60 Hz frame
        {16, 1048, 62880},            //
        {1000, 65536, 3932160},       //
        {40000, 2621440, 157286400},  // past 32.768 s a 32-bit product would turn negative
        {600000, 39321600, INT_MAX},  // ten minutes: DT60 holds at the largest value
        {1, 65, 3900},
    };
    for (const Case& c : cases) {
        g_now += c.gap_ms;
        utils_update_frame_timer();
        EXPECT_EQ(DT, c.dt) << c.gap_ms << " ms";
        EXPECT_EQ(DT60, c.dt60) << c.gap_ms << " ms";
    }
}

TEST(FrameTimer, ClockWrapAroundIsAShortInterval) {
    ClockGuard guard(still_clock);
    g_now = 0xFFFFFFF0u;
    utils_update_frame_timer();
    g_now += 32;  // wraps past zero
    utils_update_frame_timer();
    EXPECT_EQ(DT, 2097);
}

TEST(FrameTimer, BusyWaitRunsOnTheInstalledClock) {
    ClockGuard guard(ticking_clock);
    g_now = 100;
    timer_wait_ms(25);
    EXPECT_GE(g_now, 125u);
    EXPECT_LE(g_now, 127u);
    g_reads = 0;
    timer_wait_ms(0);
    timer_wait_ms(-7);
    EXPECT_EQ(g_reads, 0u);
}

TEST(FrameTimer, BusyWaitLetsAStoppedClockMove) {
    {
        ClockGuard guard(still_clock, let_pass);
        g_now = 500;
        g_idle_calls = 0;
        timer_wait_ms(40);
        EXPECT_EQ(g_now, 540u);
        EXPECT_EQ(g_idle_calls, 1u);
        timer_wait_ms(0);
        EXPECT_EQ(g_idle_calls, 1u);
    }
    // The headless host's virtual clock advances only at pumps and when slept on.
    host::Backend backend = host::current_backend();
    host::use_backend(host::Backend::headless);
    host::headless::reset();
    {
        ClockGuard guard(host::ticks_ms, host::sleep_ms);
        uint32_t start = host::ticks_ms();
        timer_wait_ms(250);
        EXPECT_EQ(host::ticks_ms() - start, 250u);
    }
    host::headless::reset();
    host::use_backend(backend);
}

TEST(Random, GeneratorSequenceFromSeedOne) {
    random_seed(1);
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t e : expected) EXPECT_EQ(random_int(32768), e);
    random_seed(1);
    EXPECT_EQ(random_int(10), 1);
    random_seed(1);
    EXPECT_EQ(random_int(-10), 1);  // the remainder of a signed division
}

// Every seeded match rests on this sequence. From seed 12345 half the new seeds have bit 31 set,
// so a draw that kept 16 bits (or any other than bits 16-30) would change the first value.
TEST(Random, GoldenSequenceKeepsFifteenBits) {
    random_seed(12345);
    const int32_t expected[] = {84, 64, 95, 25, 28, 5, 77, 13, 72, 4, 59, 0};
    for (int32_t e : expected) EXPECT_EQ(random_int(100), e);
    EXPECT_EQ(random_current_seed(), 3117471413u);
}

TEST(Random, ZeroAndOne) {
    random_seed(12345);
    EXPECT_EQ(random_int(0), 0);
    EXPECT_EQ(random_current_seed(), 12345u);  // n = 0 does not draw
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random_int(1), 0);
    EXPECT_NE(random_current_seed(), 12345u);
}

TEST(Random, DrawsStayInRange) {
    random_seed(7);
    int seen[6] = {};
    for (int i = 0; i < 6000; ++i) {
        int32_t v = random_int(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[v];
    }
    for (int count : seen) EXPECT_GT(count, 800);
}

TEST(Random, SeedFromTheClock) {
    ClockGuard guard(still_clock);
    g_now = 1;
    random_seed_from_time();
    EXPECT_EQ(random_current_seed(), 1u);
    EXPECT_EQ(random_int(10), 1);
}

}  // namespace
