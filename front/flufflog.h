// The screen machine: the 31 screen records, the 42 pop-up panel records, the loop that runs the
// screens, and the small handlers of the main screen: the default screen, the message box, the
// era chooser with its art-era patching, and the delete-season question.
#pragma once
#include <cstdint>

struct ScreenRecord;
using ScreenHandler = int16_t (*)(ScreenRecord* screen);

constexpr int32_t SCREEN_COUNT = 31;
constexpr int32_t PANEL_COUNT = 42;
constexpr int32_t PANEL_FIRST = 31;  // panel ids are 31-72
constexpr int32_t PANEL_LAST = 72;
constexpr int16_t NEXT_BACK = -1000;
constexpr int16_t NEXT_STAY = -1001;
constexpr int32_t SCREEN_PICTURES = 50;
constexpr int32_t SCREEN_SOUNDS = 10;
constexpr int32_t PANEL_PARTS = 40;
constexpr int32_t ERA_NONE = 5;  // restore_era / shown_era: none
// The main screen's picture slots: the message box, the era chooser and the delete-season panel.
constexpr int32_t MAIN_MESSAGE_SLOT = 6;
constexpr int32_t MAIN_ERA_SLOT = 9;
constexpr int32_t MAIN_DELETE_SLOT = 46;

struct ScreenRecord {
    const char* code;
    const char* title;
    char block_file[18];  // below "front\bkfile\"; era screens carry the art era's two digits
    char background[22];  // "" none
    uint16_t button_count;
    int16_t next[10];  // a screen 0-30, a panel 31-72, NEXT_BACK or NEXT_STAY
    uint16_t preload_count;
    uint16_t preload[10];
    int16_t back;  // the screen this one was last entered from
    int16_t remembered_button;
    ScreenHandler handler;
    const char* pictures[SCREEN_PICTURES];  // the first null or empty name ends the list
    const char* sounds[SCREEN_SOUNDS];
};

struct PanelRecord {
    const char* name;
    const char* picture;  // "" none
    const char* parts[PANEL_PARTS];
};

extern ScreenRecord screen_table[SCREEN_COUNT];
extern const PanelRecord panel_table[PANEL_COUNT];
// The record of panel id 31-72; null outside.
const PanelRecord* flufflog_panel(int32_t id);

extern uint16_t era_only_mark;     // 1 while the era chooser is to change only the era
extern uint16_t era_only_changed;  // 1 when the last era choice only changed the era

// Handlers.
int16_t flufflog_default_screen(ScreenRecord* screen);
int16_t flufflog_main_screen(ScreenRecord* screen);
// The handlers of the GAME, Coin Toss and Win Lose screens until they are built: back at once.
int16_t flufflog_back_screen(ScreenRecord* screen);

int32_t flufflog_message_box(int32_t slot, const char* text, int32_t yes_no);
int32_t flufflog_choose_era(int32_t slot);
void flufflog_patch_block_name(int32_t screen, const char* digits);
int32_t flufflog_season_started();
int32_t flufflog_delete_season_dialog(int32_t slot);
int32_t flufflog_wait_panel(int32_t slot);
// The art era of a front-end era (0 for 1932, 1 for 1950 and 1968, 2 for 1997).
int32_t flufflog_art_era_of(int32_t era);
// The year offset from 1932 with which an era's first season starts.
int32_t flufflog_era_year_offset(int32_t era);
// The wheel's picture steps (offsets from "era0000.prx") for a turn from era `from` to `to`;
// returns the step count (at most 10).
int32_t flufflog_wheel_steps(int32_t from, int32_t to, int32_t* steps);

// What the screen-art loader needs to know of a screen (registered with it at start-up).
struct ScreenArtInfo;
const ScreenArtInfo* flufflog_screen_art(int32_t screen);

// Sets every screen's remembered button to -1.
void cheat_reset_remembered_buttons();
// Saves the season file as it stands.
void league_save_season();
// The message lines of a message box: split at every CR and LF, at most 111 characters and 20
// lines; returns the line count.
int32_t flufflog_split_message(const char* text, char lines[20][112]);
