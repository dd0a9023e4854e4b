// The league between runs: packing the live league, schedule and users into the season file and
// the preferences, rebuilding them at start-up, and a fresh 1997 league when there is no season.
#pragma once
#include <cstdint>

// Fills the season record and the saved users from the live state and writes the season file.
void league_save_season();
// Rebuilds the live league and users from the records read at start-up. A season whose words
// do not describe a league this front end can hold is renamed aside and a new league starts.
void league_resume_season();
// A fresh league of 1997 without a schedule.
void league_new_league();
// 1 when the season record describes a league the front end can rebuild; else 0.
int32_t league_season_fits();
