// Stand-ins for the play loaders' two calls that a match's teams need, until the play and
// playbook loaders join the league database: no playbook is loaded, so no play is ever freed.
// Remove this file when the real loaders are linked in.
#include "leaguedb/ingame.h"
#include "platform/debug.h"

void playerdb_load_playbook(InGameTeam* /*team*/, int32_t owner, int32_t team_id) {
    winmain_debug_printf("playbook of team %d (owner %d) not loaded: no play loader\n", team_id, owner);
}

void fileio_free_play(Play* play) {
    if (play) winmain_debug_printf("fileio_free_play: no play loader\n");
}
