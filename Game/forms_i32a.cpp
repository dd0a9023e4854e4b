// Least forms of the replay's flags, until the replay's own code takes this place.
#include "Game/engine.h"

int32_t ReplayAvailable = 0;
int32_t ReplayRestart = 0;
