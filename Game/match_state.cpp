#include "Game/match_state.h"

int32_t GameType = 0;
int32_t Era = 0;
int32_t HomePlaybookOwner = 6;
int32_t AwayPlaybookOwner = 6;
int32_t Reset = 0;
int32_t SkipBetweenWait = 1;
int32_t SpecialRowsMode = -1;

namespace {

const PlayerdbMatchLink g_link = {
    &GameType, &Era, &HomePlaybookOwner, &AwayPlaybookOwner, &Reset, &SkipBetweenWait, &SpecialRowsMode,
    nullptr,  // the working play tables are restored by play calling
};

struct AutoLink {
    AutoLink() { match_state_link_league(); }
} g_auto_link;

}  // namespace

void match_state_link_league() { playerdb_set_match_link(&g_link); }
