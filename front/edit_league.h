// The Edit League screen: the league table of the season before its first game, on which a team
// is replaced by one of any era, a free place filled, a team removed or two teams exchanged, or
// a random league is dealt from all four eras. Leaving rebuilds the schedule.
#pragma once
#include <cstdint>

#include "front/league_model.h"

struct ScreenRecord;

// The list boxes of the screen: the eras, the league's teams, and each era's teams.
enum EditLeagueBox : int32_t {
    EDIT_BOX_ERAS = 0,
    EDIT_BOX_LEAGUE = 1,
    EDIT_BOX_1932 = 3,
    EDIT_BOX_1950 = 4,
    EDIT_BOX_1968 = 5,
    EDIT_BOX_1997 = 6,
    EDIT_BOXES = 7,
};

// The actions of the pop-up: take a team of an era, remove the team, exchange it with a league
// team, or nothing.
enum EditLeagueAction : int16_t { EDIT_TAKE = 0, EDIT_REMOVE = 1, EDIT_EXCHANGE = 2, EDIT_NOTHING = 3 };

// The team ids behind the rows of the list last filled, and their count.
extern uint16_t edit_list_teams[LEAGUE_SLOT_COUNT];
extern int16_t edit_list_count;
// The chosen slot's team, which no list offers.
extern int16_t edit_chosen_slot;
extern int16_t edit_action;
extern int16_t edit_excluded_era;

int16_t league_edit_league_screen(ScreenRecord* screen);
void league_edit_frame(int32_t k, int32_t phase);
void league_update_pick(const struct ScreenEvent* event, LeaguePickState* pick);
void league_choose_action(int32_t picture);

void league_fill_era_list(int32_t excluded_era);
void league_fill_league_list();
int32_t league_fill_1932_list();
int32_t league_fill_1950_list();
int32_t league_fill_1968_list();
int32_t league_fill_1997_list();
// The era's teams in the order its list shows them; returns the count.
int32_t league_era_list_order(int32_t era, const uint8_t** ids);

void league_replace_team(LeaguePickState* pick, int32_t team);
void league_exchange_teams(LeaguePickState* pick, int32_t team);
void league_remove_team(LeaguePickState* pick);
int32_t league_division_too_small(const LeaguePickState* pick);
void league_random_league(int32_t era);
