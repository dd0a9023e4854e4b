// Least forms of the screens around the match until they are built: the Coin Toss leaves the
// coin side and stadium at 0 and goes on to the match; Win Lose goes back where the match came
// from.
#include "front/flufflog.h"
#include "front/menu_game.h"

int16_t cointoss_coin_toss_screen(ScreenRecord*) {
    match_coin_side = 0;
    match_coin_extra = 0;
    match_stadium = 0;
    return -GAME_SCREEN;
}

int16_t winlose_win_lose_screen(ScreenRecord*) {
    // Win Lose -> GAME -> Coin Toss -> User Set Up -> where the match was chosen.
    int32_t s = WIN_LOSE_SCREEN;
    for (int32_t k = 0; k < 4 && s >= 0 && s < SCREEN_COUNT; ++k) s = screen_table[s].back;
    if (s == CONTINUE_SEASON_SCREEN || s == PLAY_OFF_SCREEN) return int16_t(-s);
    return -PRE_SEASON_SCREEN;
}
