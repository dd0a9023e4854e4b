/*
 * Keeps one shared seed that draws advance and seeding replaces, so the order of calls decides
 * each result.
 */
#include "platform/random.h"

#include "platform/timer.h"

namespace {
uint32_t g_seed = 1;

int32_t random_draw() {
    g_seed = g_seed * 214013u + 2531011u;
    return int32_t((g_seed >> 16) & 0x7FFF);
}
}  // namespace

int32_t random_int(int32_t n) {
    if (n == 0) return 0;
    // The draw is never negative, so n = -5 also gives 0 to 4.
    return random_draw() % n;
}

void random_seed_from_time() { g_seed = timer_now_ms(); }
void random_seed(uint32_t seed) { g_seed = seed; }
uint32_t random_current_seed() { return g_seed; }
