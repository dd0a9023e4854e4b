/*
 * Owns the tables the league database reads and hands over their addresses, so later changes need
 * no new link.
 */
#include "front/league_tables.h"

#include "front/league_model.h"
#include "leaguedb/league_link.h"

LeagueSlot league_slots[LEAGUE_SLOT_COUNT];
// An alias of the format word, so copying a template changes it too.
int16_t& league_team_count = league_format.w[FMT_SLOTS];
TeamRecord* draft_teams[LEAGUE_SLOT_COUNT];
int16_t draft_team_count = 0;
int16_t leaders_team_mode = 0;
int16_t leaders_block = 1;

namespace {

int32_t slot_team(int32_t slot) { return slot >= 0 && slot < LEAGUE_SLOT_COUNT ? league_slots[slot].team : -1; }

const StatdbFrontLink g_link = {
    slot_team,         &league_team_count, draft_teams,    &draft_team_count,
    LEAGUE_SLOT_COUNT, &leaders_team_mode, &leaders_block,
};

// Its constructor makes the link during static initialisation, before main runs.
struct AutoLink {
    AutoLink() { league_tables_link(); }
} g_auto_link;

}  // namespace

void league_tables_link() { statdb_set_front_link(&g_link); }
