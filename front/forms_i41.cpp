// Least forms of what other parts of the front end provide, until they are built.
#include <cstdint>

#include "front/menu.h"
#include "front/teamscr.h"

uint16_t match_home_team = 48;
uint16_t match_away_team = 60;
uint16_t match_stadium = 0;
uint16_t match_coin_side = 0;
uint16_t match_coin_extra = 0;
uint16_t match_home_score = 0;
uint16_t match_away_score = 0;

void teamscr_draw_team_button(int32_t /*team*/, int32_t /*x*/, int32_t /*y*/) {}

// Until the match is started from here: the match "was played" and the Win Lose screen follows.
int16_t menu_game_screen(ScreenRecord* /*screen*/) { return -27; }
