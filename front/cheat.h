// The developer menu: eleven entries drawn over any front-end screen and driven by the keys of
// the input poll. Nothing in the game opens it; while it is closed it takes no input and draws
// nothing.
#pragma once
#include <cstdint>

#include "front/flufflog.h"  // cheat_reset_remembered_buttons

constexpr int32_t CHEAT_ENTRIES = 11;
constexpr uint16_t CHEAT_CLOSED = 0xFFFF;
constexpr uint16_t EV_DEVELOPER_MENU = 100;
constexpr int32_t SCREEN_LIST_BYTES = 20000;

enum CheatEntry : int32_t {
    CHEAT_EXIT = 0,
    CHEAT_FAST_SIMULATE = 1,
    CHEAT_SHORT_QUARTERS = 2,
    CHEAT_RECORDS = 3,
    CHEAT_SWAP_SEASONS = 4,
    CHEAT_SAVE_SEASON = 5,
    CHEAT_IMAGE_LIST = 6,
    CHEAT_INPFILES = 7,
    CHEAT_DRAFT_SHORT = 8,
    CHEAT_DETER_PLAYERS = 9,
    CHEAT_QUIT_GAME = 10,
};

extern const char* const cheat_entries[CHEAT_ENTRIES];
// CHEAT_CLOSED, or the highlighted entry while the menu is open.
extern uint16_t developer_menu_cursor;
extern uint16_t fast_simulate_flag;

void cheat_open_menu();
// The menu's share of a poll: 0 while closed, else EV_DEVELOPER_MENU with the cursor (or -1 when
// the menu has just closed) in `index`.
uint16_t cheat_handle_menu(int16_t* index, int32_t x, int32_t y, uint32_t bits);
void cheat_draw_menu();
// Plays out the rest of the regular season with random scores of 0-39.
void cheat_finish_season();
// The picture lists of all screens: one file per screen ("INPFILE.00" ...) when `per_screen`,
// else all of them in "scrns.txt". The text is cut where it would pass 20,000 bytes.
void cheat_write_screen_lists(int32_t per_screen);
// The Continue Season screen's fifth button leads to the Draft.
void cheat_set_draft_short();
// Puts that button back to its back link when "Draft Short" had moved it.
void cheat_restore_draft_short();
