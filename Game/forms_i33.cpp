// Least forms of steps that other parts of the engine build: until the engine's sound owns it,
// no announcer runs in a match.
#include "Game/engine.h"

int32_t gamesnd_announcer_running() { return 0; }
