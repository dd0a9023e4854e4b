// The host: what the game expects of the operating system and its window system, written for
// Linux. Two backends stand behind the same calls: `sdl` (a real full-screen window) and
// `headless` (scripted keys, a virtual clock and captured frames, for tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class Backend { sdl, headless };

void use_backend(Backend backend);
Backend current_backend();
// The program's choice: headless when SDL_VIDEODRIVER names a driver without a display
// ("dummy", "offscreen") or GRIDMOOR98_HEADLESS is set, otherwise SDL.
void choose_backend_from_environment();

// --- window, events and video ----------------------------------------------------------------

// Key codes in events are the Windows virtual-key codes that the game tests.
struct Event {
    enum Type : int32_t { none, close, key_down, key_up, mouse, hidden, shown, typed };
    Type type = none;
    int32_t vk = 0;      // key_down, key_up
    int32_t repeat = 0;  // key_down produced by the key repeat
    char text[8] = {};   // typed: UTF-8 of typed characters
};

// Opens the game's window (full screen on the desktop, cursor hidden). False on failure.
bool window_open(const char* title);
// Destroys the window; its events stop.
void window_close();
bool window_is_open();
// True while the window is minimised or hidden.
bool window_is_hidden();

// Sets the size of the picture (640x480 or 320x240); the window shows it scaled with its aspect
// kept and centred. False on failure.
bool video_set_mode(int32_t width, int32_t height);
bool video_ready();
void video_release();
// Shows an 8-bit picture through a 256-entry lookup table of 0xAARRGGBB values and keeps it, so
// that a later palette change can show it again.
void video_present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const uint32_t lut[256]);
// Shows the kept picture again through a new lookup table (palette-only changes).
void video_repaint(const uint32_t lut[256]);
// The conversion of present: indices through the table into 32-bit pixels, row by row.
void video_convert(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const uint32_t lut[256],
                   uint32_t* out, int32_t out_pitch_pixels);

// Called once at the start of every message pump; the headless backend counts pumps by it.
void pump_started();
// Takes the next event without waiting; false when there is none.
bool poll_event(Event* event);
// Waits for the next event. The headless backend never blocks: with nothing left it reports a
// close, so nothing can wait forever.
void wait_event(Event* event);
// Turns text input events on or off (the host's dialogs).
void text_input(bool on);

uint32_t ticks_ms();
void sleep_ms(uint32_t ms);

// --- the settings file that stands in for the registry key -------------------------------------

// $XDG_CONFIG_HOME/gridmoor98/settings.ini (default ~/.config/gridmoor98/settings.ini), unless a
// path has been set.
std::string settings_path();
void settings_set_path(const std::string& path);  // empty: back to the default
// Reads a value; false when the file or the key is missing.
bool settings_read(const std::string& key, std::string* value);
// Writes one value, keeping the others; the file is replaced atomically. False on failure.
bool settings_write(const std::string& key, const std::string& value);

// --- folders and programs -----------------------------------------------------------------------

// $XDG_DATA_HOME/gridmoor98 (default ~/.local/share/gridmoor98).
std::string data_home();
// Creates a folder and its parents; false on failure.
bool make_folders(const std::string& path);
bool change_folder(const std::string& path);
bool file_exists(const std::string& path);
// Runs a program with an argument vector (no shell) and waits for it; false when it could not
// be started. Its exit status is not looked at.
bool run_and_wait(const std::vector<std::string>& argv);
// Starts a program with an argument vector (no shell; found on PATH when argv[0] has no slash)
// without waiting for it. Its process id, or -1 when it could not be started.
int64_t process_start(const std::vector<std::string>& argv);
// Waits until any program started by this process ends. Its process id and, in *exit_code, its
// exit status (-1 when it did not exit normally); -1 when no child is left.
int64_t process_wait_any(int32_t* exit_code);
// Finds a program on PATH; empty when there is none.
std::string find_program(const std::string& name);

// --- dialogs drawn in the game's window with the built-in font --------------------------------

enum DialogResult : int32_t { DIALOG_OK = 1, DIALOG_CANCEL = 2 };
// The data-root dialog: edits `text` (at most max_chars characters). DIALOG_OK or DIALOG_CANCEL.
int32_t path_dialog(std::string* text, size_t max_chars);
// The crash report: shows the registers and the stack, lets the user describe what they did.
// `on_print` runs when the user asks for a print, with the description typed so far.
void crash_dialog(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&));

// A message box with an OK button: the caption on top, the text's lines ("\r\n" or "\n") below.
void message_box(const std::string& caption, const std::string& text);

// --- crash capture ------------------------------------------------------------------------------

// What the fault handler copies while it runs: the registers and the stack page above the stack
// pointer. Plain data, written only inside the handler.
struct CrashInfo {
    uint32_t code;  // the signal number
    uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp, rip;
    uint64_t r8, r9, r10, r11, r12, r13, r14, r15;
    uint32_t eflags;
    uint16_t cs, ds, es, fs, gs, ss;
    uint32_t stack_bytes;  // bytes copied from rsp up to the end of its page
    uint8_t stack[4096];
};

// Installs the fault handlers (segmentation fault, bus error, arithmetic error, illegal
// instruction, breakpoint trap, abort) on an alternate stack. After a fault the handler copies
// the state into a CrashInfo and arranges that `report` runs once the handler has returned, on a
// stack of its own; `report` must not return. A second fault while the report runs resumes in
// `nested` the same way (once; a fault after that ends the process); `nested` must not return.
void crash_install(void (*report)(const CrashInfo& info), void (*nested)() = nullptr);
void crash_uninstall();

}  // namespace host
