// The post-season: the conference ranking and seeds, each era's rounds set up in the schedule rows
// after the regular weeks, the Play Off screen with its bracket, and the champion pop-up.
#pragma once
#include <cstddef>
#include <cstdint>

#include "front/ui.h"

struct ScreenRecord;

constexpr int32_t PLAYOFF_SEEDS = 25;
constexpr int32_t PLAYOFF_BOXES = 22;
constexpr int32_t PLAYOFF_LAYOUTS = 9;
constexpr int32_t PLAYOFF_SECOND_CONFERENCE = 10;  // seed entries of conference 1 start here

extern uint16_t playoff_seeds[PLAYOFF_SEEDS];
extern uint16_t playoff_seeding_done;
extern uint16_t playoff_bracket[PLAYOFF_BOXES];
extern int16_t playoff_state;
extern int16_t playoff_round;
extern int16_t playoff_rounds;
extern int16_t playoff_season_done;
extern int16_t playoff_seeded_week;
extern int16_t playoff_box_count;
extern int16_t playoff_layout;
extern int16_t playoff_box_base;
extern int16_t playoff_result_side;
extern int16_t playoff_choosing;
extern HotSpotList playoff_hot_spots;

// --- the rounds -----------------------------------------------------------------------------------
void pofflog_rank_conferences();
// Sets up the round of the current week; the argument is not used.
void pofflog_seed_playoffs(int16_t week);
// The number of rounds the league's era plays with the current play-off state.
int32_t pofflog_era_rounds();
// The winner of a game: the home team when it scored more, else the away team.
uint16_t pofflog_winner(int32_t row, int32_t place);
// The season's champion: the winner of the final, or in 1932 without a play-off the better
// conference leader; 0xFFFF when the season has none yet.
uint16_t pofflog_champion();
// Fills playoff_bracket from the post-season rows.
void pofflog_fill_bracket();

// --- the bracket ----------------------------------------------------------------------------------
int32_t pofflog_layout_of(int32_t era, int32_t state);
int32_t pofflog_box_count_of(int32_t era, int32_t state);
int32_t pofflog_box_base_of(int32_t era, int32_t state, int32_t round);
// 1 when box `box` belongs to the round in the layout.
int32_t pofflog_box_in_round(int32_t layout, int32_t round, int32_t box);
// The schedule place of bracket pair p (boxes 2p and 2p + 1): row and place, false for none.
bool pofflog_pair_game(int32_t pair, int32_t* row, int32_t* place);
void pofflog_layout_0(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_1(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_2(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_3(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_4(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_5(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_6(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_7(HotSpotList* list, int32_t focus_picture);
void pofflog_layout_8(HotSpotList* list, int32_t focus_picture);

// --- the screen -----------------------------------------------------------------------------------
int16_t pofflog_next_game(int16_t round, HotSpotList* list);
int16_t pofflog_play_off_screen(ScreenRecord* screen);
void pofflog_frame(int32_t k, int32_t phase);
void pofflog_draw_bracket(const HotSpotList* list, int32_t count);
int32_t pofflog_check_focus();
void pofflog_show_champion();

// --- the standings report -------------------------------------------------------------------------
// Writes "record.txt" in the current folder; leaves the league slots in standings order.
void pofflog_write_record_report();

// --- the champion pop-up --------------------------------------------------------------------------
struct ChampionText {
    char name[32];
    char record[24];
    char line1[160];
    char line2[120];
    int32_t entries;
};
// The texts of the champion pop-up; false when the season has no champion.
bool sched_champion_text(ChampionText* out);
int32_t sched_champion_popup(int32_t picture);
// The champion's way: "%s (%d-%d)" per game, three to the first line (with a comma when more
// follow) and the rest on the second.
void sched_format_way(const char* const* names, const int32_t* home, const int32_t* away, int32_t n, char* line1,
                      size_t size1, char* line2, size_t size2);
