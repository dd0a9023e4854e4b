// The Pre Season screen: two team wheels over the 77 teams of the four eras choose the away
// (left) and home (right) teams of an exhibition match.
#pragma once
#include <cstdint>

struct ScreenRecord;

constexpr int32_t PRESEASON_TEAMS = 77;
extern const uint8_t PRESEASON_TEAM_ORDER[PRESEASON_TEAMS];

// The wheels' preference words: the left wheel (away team), then the right wheel (home team).
constexpr int32_t PRESEASON_LEFT_WORD = 25;
constexpr int32_t PRESEASON_RIGHT_WORD = 26;

// The screen's picture slots.
constexpr int32_t PRESEASON_TITLE_SLOT = 4;
constexpr int32_t PRESEASON_PLAQUE_SLOT = 5;  // left and right of 1932, 1950, then 1968 and 1997
constexpr int32_t PRESEASON_BACK_LIT_SLOT = 11;
constexpr int32_t PRESEASON_BACK_SLOT = 12;
constexpr int32_t PRESEASON_FORWARD_LIT_SLOT = 13;
constexpr int32_t PRESEASON_FORWARD_SLOT = 14;
constexpr int32_t PRESEASON_CENTRE_SLOT = 15;
constexpr int32_t PRESEASON_LABEL_SLOT = 16;  // tset00 to tset70

extern int16_t preseason_wheel_step;
extern int16_t preseason_keyboard_mode;

int16_t teamsel_pre_season_screen(ScreenRecord* screen);
void teamsel_frame_callback(int32_t layer, int32_t phase);
// A position wrapped into 0-76 by a true modulo.
int32_t teamsel_wrap_index(int32_t position);
// The era of a catalogue id (0-3; 3 outside the real teams).
int32_t teamsel_team_era(int32_t team);
// The position an era jump lands on from `position`: up goes to the last team of the era block
// before, down to the first team of the next block.
int32_t teamsel_era_jump(int32_t position, bool up);
// The random pick of both wheels: two different positions 0-76.
void teamsel_random_picks(int32_t* left, int32_t* right);
// The block file of a wheel's turning helmet (right wheel "R", left wheel "L").
void teamsel_helmet_block_name(int32_t team, bool left, char out[48]);
// The label picture slot offset (0-7) and frame (0-9) of a team id.
void teamsel_label_of(int32_t team, int32_t* picture, int32_t* frame);
