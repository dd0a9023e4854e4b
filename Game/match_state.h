// The match state that the league database reads when it loads the teams of a match, and sets
// when it reloads their playbooks. The rest of the match state joins these as the engine grows.
#pragma once
#include <cstdint>

#include "leaguedb/ingame.h"  // Teams, HomeTeamId, AwayTeamId, EraTeamBounds

extern int32_t GameType;           // 0 exhibition, 1 season, 2 playoff
extern int32_t Era;                // rules era of the match, 0-3
extern int32_t HomePlaybookOwner;  // 0-5 a user's playbook slot, 6 the team's own playbook
extern int32_t AwayPlaybookOwner;
extern int32_t Reset;            // the play is over and the between-plays step runs
extern int32_t SkipBetweenWait;  // the next between-plays step runs without its wait
extern int32_t SpecialRowsMode;  // which special-teams rows the play tables hold, -1 none

// Hands these values to the league database. The match state does this by itself when the
// program starts; calling it again is harmless.
void match_state_link_league();
