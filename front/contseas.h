// The Continue Season screen: the week-by-week driver of a season. It finds the week's next game,
// lets a user play it or has the match engine simulate it, ends each week, hands over to the
// Play Off screen after the regular weeks and to the Draft in the off-season, and builds the next
// season after the draft.
#pragma once
#include "front/menu_game.h"
#include "front/season_play.h"
#include "front/userset.h"
#include "front/year_display.h"
#include <cstdint>

struct ScreenRecord;
struct TeamRecord;

// Picture slots of the Continue Season screen, in the order its set-up loads them.
constexpr int32_t CONTSEAS_TABLE_SLOT = 6;  // + era: the league-table pictures
constexpr int32_t CONTSEAS_TITLE_SLOT = 10;
constexpr int32_t CONTSEAS_BOARD_SLOT = 11;
constexpr int32_t CONTSEAS_DRAFT_BUTTON_SLOT = 12;
constexpr int32_t CONTSEAS_DIGITS_SLOT = 13;
constexpr int32_t CONTSEAS_PLAYOFF_BUTTON_SLOT = 14;
constexpr int32_t CONTSEAS_PLAY_PANEL_SLOT = 15;
constexpr int32_t CONTSEAS_RESET_PANEL_SLOT = 19;
constexpr int32_t CONTSEAS_ROSTER_PANEL_SLOT = 22;

extern int16_t contseas_simulating;
extern int32_t contseas_new_season_pending;
// The match helmets of a simulated game's result board: picture slots, -1 none.
extern int32_t contseas_helmet_slots[2];

int16_t contseas_continue_season_screen(ScreenRecord* screen);
// The week's next game from a game place: 0 play, 1 simulate, 2 not now, 3 quit, 0xFFFF the
// week is over.
uint16_t contseas_next_game(uint16_t place);
int32_t contseas_ask_play_mode(int32_t picture);
int32_t contseas_confirm_reset(int32_t picture);
int32_t contseas_ask_roster_reduction(int32_t picture, const char* line1, const char* line2);
int32_t contseas_champion_screen(int32_t picture);
void contseas_frame(int32_t k, int32_t phase);
void contseas_draw_week(int32_t week);
void contseas_draw_records();

// The off-season flag: preferences word 1.
uint32_t& season_over_flag();
// Whether a later place of the week than `place` holds a game.
bool contseas_game_after(int32_t week, int32_t place);
// The helmet picture name of a match team: the art of the shown era, the team's own era.
void contseas_helmet_name(int32_t team, char* out, int32_t size);
// Loads the two match teams' helmets into free picture slots (freeing the previous ones).
void contseas_load_match_helmets();
void contseas_free_match_helmets();
// Builds the next season: a new schedule, empty records, a year on, older players, week 0.
void contseas_start_new_season();
// Clears the post-season rows of the schedule.
void contseas_reset_post_season();

// --- built with the roster rules ------------------------------------------------------------------
int32_t rostlog_trim_roster(int32_t team, int32_t mode);
