// The game's entry and its window: start-up and shut-down, the crash report, the window
// procedure with its key routing, the message pump, and the display (work buffer, palette,
// present).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/host.h"

// The file whose presence marks a data root.
constexpr const char* WINMAIN_PROBE_FILE = "gridmoor98.exe";
constexpr const char* WINMAIN_TITLE = "Gridmoors Football '98";
constexpr uint32_t WINMAIN_ARENA_SIZE = 16777216;
constexpr size_t WINMAIN_ROOT_MAX = 259;  // characters of a root typed into the dialog
// Settings (the stand-in for the registry key).
constexpr const char* SETTING_ROOT = "CD-ROM Path";
constexpr const char* SETTING_IN_GAME = "In-game";
constexpr const char* SETTING_INTRO_PLAYER = "Intro Player";

// --- start-up and shut-down -----------------------------------------------------------------

// Runs the game: heap, working folder, data root (settings file, then the dialog), intro, display,
// the front end, shut-down. `installed_root` is the data set installed with the build, offered
// as the data root when none is stored. Returns 0.
int32_t WinMain(const char* installed_root);

extern int32_t winmain_running;    // 1 once the display is open: the pump also runs timer and input
extern int32_t winmain_quit_seen;  // the pump took the quit message (the window was closed)

// Calls up into higher layers, registered by the program.
void winmain_set_front_end(void (*front_end)());          // the front end's main routine
void winmain_set_sound_shutdown(void (*shutdown)());      // the sound machine's shut-down
void winmain_set_replay_query(int32_t (*replay_mode)());  // 1 while an instant replay is shown

// The data-root dialog's OK: takes the typed text as the new root, with a backslash appended
// unless it ends in a separator. False (the dialog comes again) when the text is too long.
bool winmain_cdrom_path_dialog_accept(const std::string& text, std::string* root);

void winmain_shutdown();
[[noreturn]] void winmain_aborted_exit();

// --- crash report ----------------------------------------------------------------------------

// Writes the register text of a crash into the buffer; returns its length.
size_t winmain_format_exception_registers(char* buffer, size_t capacity, const host::CrashInfo* info);
// Writes the stack text (the stack page above the stack pointer, `words` 32-bit words a line).
size_t winmain_format_exception_stack(char* buffer, size_t capacity, const host::CrashInfo* info, int32_t words);
// The crash report: releases what it can, shows the report and takes the aborted exit.
[[noreturn]] void winmain_report_exception(uint32_t code, const host::CrashInfo* info);
// Crash-time release of the display: a plain window replaces the game's.
void winmain_release_display();

// --- window and keys ---------------------------------------------------------------------------

enum WindowMessage : uint32_t {
    WINMSG_DESTROY = 1,
    WINMSG_PAINT,
    WINMSG_CLOSE,
    WINMSG_MOUSEMOVE,
    WINMSG_LBUTTONDOWN,
    WINMSG_LBUTTONUP,
    WINMSG_RBUTTONDOWN,
    WINMSG_KEYDOWN,
    WINMSG_KEYUP,
};
// Bit of the second parameter of a key-down: the key was already down (key repeat).
constexpr int64_t KEY_WAS_DOWN = int64_t(1) << 30;

int32_t winmain_create_window();
void winmain_destroy_window();
int32_t winmain_pump_messages();
// The match's own pump: dispatches every queued message without waiting, and neither runs the
// frame timer nor polls the input (the match does both once a frame itself). 0 as soon as the
// quit message is taken (it is not dispatched), else 1.
int32_t winmain_dispatch_messages();
// Waits for and dispatches messages until the quit message.
void winmain_message_loop();
int64_t winmain_window_proc(uint32_t message, uint64_t wparam, int64_t lparam);
// Forgets the key ring, menu bits, key flags and a seen quit (a new run; used by tests).
void winmain_reset_input();

// --- display -------------------------------------------------------------------------------------

int32_t winmain_start_display();
int32_t winmain_init_directdraw();
void winmain_release_directdraw();
void winmain_print_ddraw_error(int32_t result, const char* text);
void winmain_present();
int32_t winmain_set_palette(const uint8_t* rgb768);
void winmain_set_palette_range(int32_t first, int32_t count, const uint8_t* bgrx);
int32_t winmain_apply_palette();
void winmain_get_palette(uint8_t* rgb768);
// Switches the picture between 640x480 and 320x240 (the work buffer's size and pitch follow);
// the palette is applied again. 1 on success; on failure 0 with the sizes unchanged and
// display_state.last_result set, which the caller prints with its own text.
int32_t winmain_set_display_mode(int32_t width, int32_t height);
// The palette lookup table that present uses (0xAARRGGBB).
const uint32_t* winmain_palette_lut();
