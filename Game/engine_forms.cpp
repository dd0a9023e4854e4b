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

void gamesnd_start() {
    SoundOff = 1;
    PlayByPlayOn = 0;
}
void gamesnd_stop() {}
void gamesnd_apply_levels() {}
void gamesnd_start_crowd() {}
void gamesnd_play_effect(int32_t /*n*/) {}
void gamesnd_say_clock() {}

void hud_unload_fonts() {
    gamefont_free_all();
    winddraw_free_art();
}
void view_init_tables() {}

// Later steps of the play that do nothing yet.
void replay_record() {}
void replay_play() {}
void hud_snapshot_objects() {}
void gamesnd_say_down_and_distance() {}
void gamesnd_say_conversion(int32_t /*good*/) {}
void gamesnd_say_incompletion() {}
void gamesnd_say_touchdown() {}
void gamesnd_say_safety(int32_t /*object*/) {}
void gamesnd_say_field_goal(int32_t /*kind*/, int32_t /*good*/) {}
void gamesnd_say_timeout(int32_t /*team*/) {}

// --- route scripts, play set-up and animation: least forms of the other areas' handlers -----------
// The scripts and the animation manager call these; each is replaced by its area's own step.

// --- least forms that the kicking game calls (special_teams.cpp, kick.cpp, kick_cover.cpp) ---------
// The set-up picks the returner and marks onside kicks; until then nobody returns.

// --- 3D scene and render pass: least forms of neighbouring steps ---------------------------------
// --- least forms that the sensing, contact and ball code calls ------------------------------------

void gamesnd_play_hit() {}
void gamesnd_say_completion(int32_t /*object*/) {}
void gamesnd_say_interception(int32_t /*object*/, int32_t /*yard_line*/) {}
void gamesnd_say_fumble(int32_t /*yard_line*/) {}
