// The Season Play screen: the hub of a season before its first game, with the league table, the
// New League pop-up and the ways to Continue Season, Game Options, Edit League and Edit
// Schedule; the team picked on a league table; and the season's year drawn in digit pictures.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

struct ScreenRecord;

// The league slot and team whose Team Screen, Roster and Play Book are open, and that team's
// record as read from its file (null when none is held).
extern int16_t league_selected_slot;
extern int16_t league_selected_team;
extern TeamRecord* selected_team_record;

// The era by which Season Play lays out the year.
extern int16_t season_year_display_era;

int16_t season_season_play_screen(ScreenRecord* screen);
void season_play_frame(int32_t k, int32_t phase);
// The "+New League" pop-up: the era buttons; a choice starts a new league in that era.
void season_choose_new_league_era(int32_t picture, int32_t, int32_t, int32_t);

// The Season Play, Edit League and Continue Season screens' slide offsets of their league
// table and banner (x -550 and y -100 at the start, 0 in place, positive while leaving).
extern int16_t season_slide_x;
extern int16_t season_slide_y;
// One frame of the slides: in towards 0 (x by 80, y by 10) or out (x by 80, y by 15).
void season_step_slides();
