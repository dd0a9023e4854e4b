// The front end's main routine and its own state: start-up with the splash pictures, the music
// and the eleven effects, the screen machine until the user quits, the credits and the
// shut-down, and the key hook that every input poll passes through.
#pragma once
#include <cstdint>

struct SoundBuffer;

constexpr uint32_t MUSIC_BUFFER_BYTES = 705600;
constexpr int32_t CREDIT_LINES = 168;
constexpr int32_t CREDIT_TEXT = 100;

struct CreditLine {
    char text[CREDIT_TEXT];
    uint32_t colour;
};
// The credits table: the roll shows lines 0-166, line 167 is empty.
const CreditLine* menu_credit_lines();

extern uint32_t music_wanted;          // the keep-alive starts a new track while set
extern SoundBuffer* effect_buffers[];  // 0-10 the front end's effects, then the screen's sounds
extern uint8_t* background_buffer;     // 640 x 480; every present restores the work buffer from it
extern int16_t art_era;                // 0-2

// Runs the front end; returns 0 when the user has quit.
int32_t menu_run_front_end();
void menu_start_music();
void menu_load_sound_effects();
void menu_free_sound_effects();
void menu_run_credits();
void menu_load_credits_logo(int32_t which);
void menu_shutdown();
// Passes the input bits of one poll: the direction and button bits of mask 0x33F count only on
// the poll in which they become set. Returns what the key handlers returned.
uint32_t menu_key_hook(uint32_t bits, int32_t* x, int32_t* y);
// A splash or the credits end on the menu word exactly button A (Enter) or exactly button B
// (Esc); a button together with a direction is no skip.
bool menu_is_skip(uint32_t menu_word);
// Sets the previous bits of the key hook (0: a new run), so that bits already held count as
// neither pressed nor released.
void menu_reset_key_hook(uint32_t bits = 0);

// Front-end set-up (flufflog).
void flufflog_init_front_end();
void flufflog_apply_era();
void flufflog_set_era_art(int32_t era);
void flufflog_run_screen_loop();

// The parts of the league and screen set-up that this stage of the front end leaves empty.
void league_new_league();
void league_resume_season();
void options_set_default_prefs();
void sound_reset_stream();
uint32_t ui_key_widgets(uint32_t bits, int32_t* x, int32_t* y);
