// The GAME screen: the settings string handed to the match engine, the teams, owners and stadium
// of the next match, the run of one match (played or simulated) and the booking of its result,
// and the score panel that a simulated match draws over the screen that started it.
#pragma once
#include <cstdint>

struct ScreenRecord;
struct ScoreEvent;

constexpr int32_t GAME_SETTINGS_LETTERS = 46;
constexpr int32_t GAME_SCREEN = 17;
constexpr int32_t COIN_TOSS_SCREEN = 26;
constexpr int32_t WIN_LOSE_SCREEN = 27;
constexpr int32_t PLAY_OFF_SCREEN = 28;
constexpr int32_t CONTINUE_SEASON_SCREEN = 3;
constexpr int32_t PRE_SEASON_SCREEN = 1;
constexpr int32_t USER_SET_UP_SCREEN = 15;

// The settings of the next match: 46 capital letters and a NUL.
extern char GameSettings[GAME_SETTINGS_LETTERS + 1];
extern uint16_t match_home_owner;  // user slot 0-5 whose playbook the home team uses; 6 its own
extern uint16_t match_away_owner;
extern uint16_t match_home_team;  // catalogue ids
extern uint16_t match_away_team;
extern uint16_t match_stadium;
extern uint16_t match_coin_side;
extern uint16_t match_coin_extra;
extern uint16_t match_home_score;  // the last match's result, for the Win Lose screen
extern uint16_t match_away_score;
extern uint32_t playoff_score_layout;  // 1 when the Play Off screen started the match
extern int32_t playoff_score_column;   // the Play Off screen's score column 0 or 1
extern char score_event_line[20];

// The engine the GAME screen runs; tests put a stand-in here.
using EngineRunFn = uint32_t (*)(const char* settings, uint16_t* home_score, uint16_t* away_score, uint32_t* counted);
extern EngineRunFn menu_engine_run;

// Back to the run's first state (the first settings string, no teams chosen); the engine
// pointer stays.
void menu_game_reset();
// The game type of the coming match from the back chain: 0 exhibition, 1 season, 2 playoff.
int32_t menu_game_type();
void menu_build_game_settings();
int16_t menu_game_screen(ScreenRecord* screen);
void menu_on_score_event(const ScoreEvent* event, int32_t code);

// The screens on either side of the match (the Coin Toss before it, Win Lose after it).
int16_t cointoss_coin_toss_screen(ScreenRecord* screen);
int16_t winlose_win_lose_screen(ScreenRecord* screen);
