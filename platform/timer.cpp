/*
 * Turns readings of one replaceable millisecond clock into frame durations and busy waits. Each
 * frame update measures from the g_last its predecessor stored, while waits keep their own start
 * and leave the frame state alone.
 */
#include "platform/timer.h"

#include <chrono>
#include <limits>

int32_t DT = 1092;
int32_t DT60 = 65536;

namespace {

constexpr int32_t ONE_FRAME_DT = 1092;
constexpr int32_t ONE_FRAME_DT60 = 65536;

uint32_t steady_ms() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

TimerClock g_clock = steady_ms;
TimerIdle g_idle = nullptr;
bool g_started = false;
uint32_t g_last = 0;

int32_t saturate(int64_t v) {
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(v);
}

}  // namespace

void timer_set_clock(TimerClock clock, TimerIdle idle) {
    g_clock = clock ? clock : steady_ms;
    // The idle routine belongs to its clock, so restoring the default clock drops it too.
    g_idle = clock ? idle : nullptr;
}

uint32_t timer_now_ms() { return g_clock(); }

void timer_reset() { g_started = false; }

void utils_update_frame_timer() {
    uint32_t now = g_clock();
    if (!g_started) {
        g_started = true;
        g_last = now;
        DT = ONE_FRAME_DT;
        DT60 = ONE_FRAME_DT60;
        return;
    }
    // The interval is scaled in 64 bits: in 32 bits a gap of 32.768 s or more would overflow.
    int64_t elapsed = int64_t(uint32_t(now - g_last));
    g_last = now;
    // 20 ms gives 20 x 65536 / 1000 = 1310, and DT60 becomes 78600.
    int64_t dt = elapsed * 65536 / 1000;
    if (dt == 0) {
        DT = ONE_FRAME_DT;
        DT60 = ONE_FRAME_DT60;
        return;
    }
    DT = saturate(dt);
    // DT60 reaches its ceiling first, after about 546 seconds.
    DT60 = saturate(int64_t(DT) * 60);
}

void timer_wait_ms(int32_t milliseconds) {
    if (milliseconds <= 0) return;
    uint32_t start = g_clock();
    for (;;) {
        // Unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        uint32_t passed = g_clock() - start;
        if (passed >= uint32_t(milliseconds)) return;
        if (g_idle) g_idle(uint32_t(milliseconds) - passed);
    }
}
