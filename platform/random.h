// The game's random numbers: its own linear congruential generator, so that a given seed gives
// the same draws on every machine. Each draw sets seed = seed x 214013 + 2531011 (mod 2^32) and
// yields bits 16-30 of the new seed (0 to 32,767).
#pragma once
#include <cstdint>

// 0 for n = 0 (without drawing); otherwise a draw modulo n (the remainder of a signed
// division, so 0 to n - 1 for positive n).
int32_t random_int(int32_t n);
// Seeds the generator with the millisecond clock (platform/timer.h).
void random_seed_from_time();
// Sets and reads the seed (the front end seeds from the time of day; tests and replays seed by
// hand).
void random_seed(uint32_t seed);
uint32_t random_current_seed();
