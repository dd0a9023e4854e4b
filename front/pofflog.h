// The playoffs as the season screens reach them.
#pragma once
#include <cstdint>

// The shape of a 1932, 1950 or 1968 post-season: 0 no extra game, 1-3 the tie play-offs needed.
extern int16_t playoff_state;
// Sets up the current round's games from the current week.
void pofflog_seed_playoffs(int16_t week);
