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
// ("dummy", "offscreen"), GRIDMOOR98_HEADLESS is set or GRIDMOOR98_SCRIPT names a key script,
// otherwise SDL. A key script named there is loaded into the headless backend, and frames go to
// the folder that GRIDMOOR98_SHOTS names. False, with the reason on the error output, when the
// script or the folder cannot be used.
bool choose_backend_from_environment();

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

// Where a key sits (its scan code, as SDL numbers them: the USB usage of the key) to the
// virtual-key code of the game; 0 for keys the game does not know.
int32_t virtual_key_of_scancode(int32_t scancode);

// The millisecond clock: milliseconds since the machine started, 32 bits, wrapping (the virtual
// clock on the headless backend).
uint32_t ticks_ms();
void sleep_ms(uint32_t ms);

// --- frames written as pictures -----------------------------------------------------------------

// Presented frames are written into this folder as PNG files named "frame-NNNNNN.png" by the
// number of the present (the first is 1): the picture on screen when F6 is pressed, and every
// nth present when `every` is not 0. An empty folder turns it off. False when the folder cannot
// be made.
bool shots_to_folder(const std::string& folder);
void shots_every(uint32_t every);
// Presents since the window opened.
uint32_t present_count();

// --- the front end's screens, for key scripts and pictures ------------------------------------

// The front end reports once a frame which screen it shows, the number of its visit (one more
// with every screen entry) and whether the screen is at rest (its bar in place, nothing pending).
// Key-script steps that wait for a screen are played from here; with a shots folder the first
// settled frames of every visit are written as "screen-SS-vNNNN.png".
void screen_report(int32_t screen, int32_t visit, bool settled);
// True once a step of the key script waited too long for its screen.
bool script_failed();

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
// Starts a program with an argument vector (no shell; a name without a '/' is looked for on
// PATH) without waiting for it. Its process number, or 0 when it could not be started.
int64_t program_start(const std::vector<std::string>& argv);
// Waits until the program `id` (or, for -1, any program started by program_start) has ended and
// gives its exit code: the status it exited with, 127 when it could not be run, 128 plus the
// signal when a signal ended it. Its process number, or 0 when there is none left to wait for.
int64_t program_wait(int64_t id, int32_t* exit_code);
// Asks the program `id` to end (the terminate signal) and waits for it; false when it was not
// running.
bool program_stop(int64_t id);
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
