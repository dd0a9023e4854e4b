// Least forms of the playoffs until they are built: no play-off is ever needed.
#include "front/pofflog.h"

int16_t playoff_state = 0;

void pofflog_seed_playoffs(int16_t) {}
