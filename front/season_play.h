// The Season Play screen: the hub of a season before its first game, with the league table, the
// New League pop-up and the ways to Continue Season, Game Options, Edit League and Edit
// Schedule; the team picked on a league table; and the season's year drawn in digit pictures.
#pragma once
#include <cstdint>

#include "front/league_model.h"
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
// A league table that a screen's keys can enter to pick a team: the pick, and its row of the
// frame before (Down on a column's last row hands the keys back to the bar).
struct LeagueTablePick {
    LeaguePickState state;
    int16_t last_slot;
    int16_t hovered;
};
// Starts a screen's table pick on the bar: the pick is the one the key handler moves.
void season_table_pick_start(LeagueTablePick* pick);
// One frame of the pick after the screen's event: follows the pointer while the table has the
// keys (`may_follow`) and reports a chosen team (the bar then stays inactive).
bool season_table_pick_follow(LeagueTablePick* pick, uint32_t bits, int32_t x, int32_t y, bool may_follow,
                              uint16_t full_names);
// The keys between the bar and the table: Up from the bar (`may_enter`) takes them into the
// column nearer the bar's button, on its last real team; a cancel, or Down on a column's last
// row, gives them back to the bar.
void season_table_pick_keys(LeagueTablePick* pick, uint16_t code, uint32_t bits, bool may_enter);
// Makes a slot the selected one and reads its team's file into `selected_team_record`.
void season_select_slot(int16_t slot);

// One frame of the slides: in towards 0 (x by 80, y by 10) or out (x by 80, y by 15).
void season_step_slides();
