// Least forms of the screens that the pause menu hands over to and of the replay's flags: each
// screen leaves at once, back to the pause menu, until its own code takes this place.
#include "Game/engine.h"

int32_t ReplayAvailable = 0;
int32_t ReplayRestart = 0;

void subst_reset() {}
int32_t subst_draw_screen(InGameTeam* /*team*/) { return 1; }
int32_t stats_open_player_list(InGameTeam* /*team*/) { return 1; }
void stats_close_player_list() {}
int32_t stats_draw_play_stats() { return 1; }
void stats_reset_team_stats() {}
int32_t stats_draw_team_stats() { return 1; }
void hud_options_begin(int32_t /*team*/) {}
int32_t hud_options_menu() { return 1; }
void hud_debug_player_page() {}
