// The presentation screens around a played match: the Coin Toss screen with its stadium
// fly-over and logo slide, the Win Lose screen with the final score, and the Championship
// screen. The fly-over's movie player lives in front/avi.h.
#pragma once
#include <cstdint>

struct ScreenRecord;
struct HotSpotList;

constexpr int32_t SCREEN_COIN_TOSS = 26;
constexpr int32_t SCREEN_WIN_LOSE = 27;
constexpr int32_t SCREEN_CHAMPIONSHIP = 29;
constexpr int32_t LOGO_SLIDE_IN_FRAMES = 60;
constexpr int32_t LOGO_SLIDE_OUT_FRAMES = 15;
constexpr int32_t VERSUS_X = 216;
constexpr int32_t VERSUS_Y = 202;
constexpr int32_t WINLOSE_HOME_Y = 320;
constexpr int32_t WINLOSE_VISITOR_Y = 80;

// --- the stadium fly-over ------------------------------------------------------------------------
struct FlyOverChoice {
    int32_t picture;  // NN of "front\avi\NN.pcx" and "NN.avi"
    int32_t stadium;
};
// The table choice for the home team, the front-end era, an exhibition or not, the championship
// game or not and the season year.
FlyOverChoice menu_fly_over_choice(int32_t era, int32_t home, bool exhibition, bool championship, int32_t year);
// The same for the coming match, from the front end's state.
FlyOverChoice menu_fly_over_for_match();
void menu_play_movie_overlay();

// --- Coin Toss -----------------------------------------------------------------------------------
int16_t cointoss_coin_toss_screen(ScreenRecord* screen);
void cointoss_logo_slide();
// "front\logo\19EE\NNNN000D.pcx" of a team; false for a team without a logo.
bool cointoss_logo_name(int32_t team, char out[40]);
// Where the logos and the versus picture stand in frame `frame` (1 = the first) of the slide:
// the offset o; in, or out.
int32_t cointoss_slide_offset(int32_t frame, bool out);

// --- Win Lose ------------------------------------------------------------------------------------
int16_t winlose_win_lose_screen(ScreenRecord* screen);
// The digits of a score as drawn: their count and (x relative to the offset, digit) left to right.
int32_t winlose_score_digits(int32_t score, int32_t xs[3], int32_t digits[3]);
// Where the screen returns: -3, -28 or -1, by the back links of the screen table.
int16_t winlose_return_screen();

// --- Championship --------------------------------------------------------------------------------
int16_t champ_championship_screen(ScreenRecord* screen);
void champ_frame(int32_t k, int32_t phase);
void champ_layout_left5();
void champ_layout_right5();
void champ_layout_left8();
void champ_layout_right8();
void champ_clear_list(HotSpotList* list);
void champ_draw_spots(const HotSpotList* list, int32_t picture);
extern HotSpotList champ_lists[4];  // left 5, right 5, left 8, right 8
