#include "program/links.h"

#include "Game/engine.h"
#include "Game/match_state.h"
#include "Game/sndlib/snddriv.h"
#include "front/front_end.h"
#include "front/menu_game.h"
#include "front/team_catalog.h"
#include "platform/winmain.h"

namespace {
// The front end's result (its last screen) is not the program's business.
void run_front_end() { menu_run_front_end(); }

// The engine names teams by the catalogue's nicknames; the catalogue's texts live as long as the
// program.
void link_team_nicknames() {
    const char* names[TEAM_NICKNAMES];
    for (int32_t k = 0; k < TEAM_NICKNAMES; ++k) names[k] = team_catalog[k].nickname;
    hud_set_team_nicknames(names, TEAM_NICKNAMES);
}
}  // namespace

void program_register_links() {
    winmain_set_front_end(run_front_end);
    winmain_set_sound_shutdown(SND_shutdown);
    // Nothing else of the program refers to the match state's file, so its link to the league
    // database is made here rather than by the file itself.
    match_state_link_league();
    link_team_nicknames();
    // The engine reports a simulated match's score to the GAME screen's panel.
    hud_set_score_sink(menu_on_score_event);
}
