// What the league database reads of the front end's live tables: the league's slots (aging),
// the draft's loaded teams (random names) and the League Leaders mode (the column comparator).
// The front end owns these tables and hands them over with statdb_set_front_link.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

struct StatdbFrontLink {
    int32_t (*league_slot_team)(int32_t slot);  // the team id held by a league slot
    const int16_t* league_team_count;           // slots in use
    TeamRecord* const* draft_teams;             // loaded team records; entries may be null
    const int16_t* draft_team_count;
    int32_t draft_team_capacity;       // entries of draft_teams; the count is held below it
    const int16_t* leaders_team_mode;  // 1: rows are team records, 0: player records
    const int16_t* leaders_block;      // 0 last game, 1 season, 2 career
};

void statdb_set_front_link(const StatdbFrontLink* link);
const StatdbFrontLink* statdb_front_link();
