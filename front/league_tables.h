// The front end's live league tables that the league database reads: the league slots, the
// draft's loaded teams and the League Leaders mode.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"
#include "leaguedb/season.h"  // LeagueSlot

constexpr int32_t LEAGUE_SLOT_COUNT = LEAGUE_SLOTS;

extern LeagueSlot league_slots[LEAGUE_SLOT_COUNT];
extern int16_t& league_team_count;  // the league format's slot count

// The draft's loaded team records, one per league slot that holds a real team; null allowed.
extern TeamRecord* draft_teams[LEAGUE_SLOT_COUNT];
extern int16_t draft_team_count;

// The League Leaders screen's mode: rows are teams (1) or players (0); the block shown
// (0 last game, 1 season, 2 career).
extern int16_t leaders_team_mode;
extern int16_t leaders_block;

// Hands these tables to the league database; done by itself when the program starts.
void league_tables_link();
