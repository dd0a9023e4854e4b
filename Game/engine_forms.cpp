// Steps of the match in their least form: enough for a match to start, run its frames through
// four quarters and end. Each is replaced in place by the real step.
#include <cstdarg>
#include <cstring>
#include <initializer_list>
#include <cstdint>
#include <utility>

#include "Game/engine.h"
#include "Game/project.h"
#include "Game/raster.h"
#include "Game/scene.h"
#include "leaguedb/ingame.h"
#include "platform/random.h"
#include "platform/display.h"
#include "platform/pcx.h"

void view_init_tables() {}

// Later steps of the play that do nothing yet.

// --- route scripts, play set-up and animation: least forms of the other areas' handlers -----------
// The scripts and the animation manager call these; each is replaced by its area's own step.

// --- least forms that the kicking game calls (special_teams.cpp, kick.cpp, kick_cover.cpp) ---------
// The set-up picks the returner and marks onside kicks; until then nobody returns.

// --- 3D scene and render pass: least forms of neighbouring steps ---------------------------------
// --- least forms that the sensing, contact and ball code calls ------------------------------------
