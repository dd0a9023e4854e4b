// Starting a match: the values the screens leave for the GAME screen and what it hands back.
#pragma once
#include <cstdint>

extern uint16_t match_home_team;  // catalogue ids of the coming or last match
extern uint16_t match_away_team;
extern uint16_t match_stadium;  // the stadium model the match loads
extern uint16_t match_coin_side;
extern uint16_t match_coin_extra;
extern uint16_t match_home_score;  // the last match's result
extern uint16_t match_away_score;

struct ScreenRecord;
// The GAME screen: runs the match and returns the next screen.
int16_t menu_game_screen(ScreenRecord* screen);
