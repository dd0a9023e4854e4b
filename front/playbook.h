// The Play Book screen: the owner of a league team replaces the formations and plays of the
// user's playbook with play files of the game's play folder, resets it to the team's default
// playbook and chooses its audible colour; plays are shown as diagrams.
#pragma once
#include <cstdint>

#include "leaguedb/playdb.h"

struct ScreenRecord;
struct ScreenEvent;

constexpr int32_t PLAYBOOK_LIST_MAX = 400;
constexpr int32_t PLAYBOOK_PLAYS = 12;
constexpr int32_t PLAYBOOK_NAME = 80;  // room for "game\\plays\\" and a found name

enum PlaybookState : int16_t {
    PB_ZONES = 0,
    PB_FORMATION_STRIP = 1,
    PB_FORMATION_CHOICE = 2,
    PB_PLAY_BOX_CHOICE = 3,
    PB_PLAY_CHOICE = 4,
};

struct UiBox {
    int16_t x, y;
};
extern const UiBox PLAY_BOXES[4];
extern const UiBox CHOICE_BOXES[6];

extern int16_t playbook_slot;
extern int16_t playbook_formation;
extern Play* playbook_plays[PLAYBOOK_PLAYS];
extern int16_t playbook_list_count;
extern uint16_t playbook_list_numbers[PLAYBOOK_LIST_MAX];
extern Play* playbook_list_records[PLAYBOOK_LIST_MAX];
extern char playbook_formation_name[16];
extern int16_t playbook_state;
extern int16_t playbook_zone;
extern int16_t playbook_play_box;
extern int16_t playbook_choice;
extern int16_t playbook_play_page;
extern int16_t playbook_list_top;
extern int16_t playbook_strip_active;
extern int16_t playbook_no_plays;

int16_t playbook_play_book_screen(ScreenRecord* screen);
// The file of formation f's play p, or of its play 1: 1. A substitute (another play of the
// formation, or the first fitting file of the folder): 0. out (PLAYBOOK_NAME bytes) is left empty
// when no file fits.
int32_t playbook_find_play_file(int32_t formation, int32_t play, char* out);
void playbook_load_formation_plays();
void playbook_list_offense_formations();
void playbook_list_defense_formations();
void playbook_list_formation_plays();
void playbook_set_formation_name();
int32_t playbook_find_formation_index(int32_t number);
void playbook_step_formation(int32_t d);
// One frame of the formation strip: -1 or 1 stepped, -2 cancelled, 0 nothing.
int32_t playbook_strip_input(const ScreenEvent* e);
int32_t playbook_choose_audible_color(int32_t panel_picture);
int16_t playbook_input_hook(int32_t* x, int32_t* y, uint32_t* bits);
void playbook_frame_callback(int32_t layer, int32_t phase);
void playbook_draw_audible_frames(int32_t colour);
void playbook_draw_arrow(int32_t x, int32_t y, int32_t step, int32_t colour);
void playbook_slot_of_selected_team();
// Base-36 digits: "0"-"9" and "A"-"Z" (either case); a character outside counts as 0.
int32_t playbook_decode_base36(const char* text, int32_t count);
void playbook_encode_base36(char* out, int32_t value, int32_t count);
// Frees the choice list and the twelve plays.
void playbook_free_all();
// One frame of the state machine at pointer (x, y) with the frame's edge bits.
void playbook_run_state(int32_t x, int32_t y, uint32_t bits);
