// Frame timer and millisecond clock.
//
// DT is the duration of the last frame in seconds as 16.16 fixed point (65,536 = one second,
// 1,092 = one sixtieth); DT60 is DT x 60, so that 65,536 means one 60 Hz frame. The front end's
// frame timer sets both; the match engine sets the same two values with its own timer.
//
// Every time here comes from one millisecond clock. It is a plain function so that the host can
// drive it: by default it counts milliseconds of the process's steady clock; the headless
// backend installs its virtual clock with timer_set_clock, and tests install a clock they step
// by hand, which makes DT and every busy wait repeatable. The count is 32 bits and may wrap;
// intervals are taken modulo 2^32.
//
// A clock that only moves when time is let pass (the headless host's virtual clock) comes with
// the routine that lets it pass; the busy wait calls it with the milliseconds still to go, so
// that a wait ends on such a clock too instead of spinning for ever.
#pragma once
#include <cstdint>

extern int32_t DT;
extern int32_t DT60;

using TimerClock = uint32_t (*)();
using TimerIdle = void (*)(uint32_t milliseconds);

// Installs the millisecond clock and the routine that lets its time pass (null: the wait spins
// on the clock alone); a null clock restores the steady-clock default.
void timer_set_clock(TimerClock clock, TimerIdle idle = nullptr);
// The current millisecond count of the installed clock.
uint32_t timer_now_ms();

// Updates DT and DT60 from the millisecond clock. The first update after start (or after
// timer_reset) gives one 60 Hz frame, as does an interval shorter than a millisecond. There is
// no upper clamp: a long pause gives one long frame, held at the largest 16.16 value.
void utils_update_frame_timer();
// Forgets the last update time, so the next update counts as the first.
void timer_reset();

// Returns once that many milliseconds have passed on the clock (a busy wait); 0 or less
// returns at once.
void timer_wait_ms(int32_t milliseconds);
