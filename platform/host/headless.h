// Controls of the headless backend, for tests and runs without a display: scripted key events
// at given pump numbers, a virtual millisecond clock that advances with every pump, answers for
// the dialogs, and the frames that present showed (palette indices and lookup table).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host::headless {

// Back to the start: no script, clock 0, no frames, pump count 0, nothing failing.
void reset();

// Queues an event for the pump with the given number (the first pump is number 1).
void script_event(uint32_t pump, const Event& event);
void script_key(uint32_t pump, int32_t vk, bool down, bool repeat = false);
void script_close(uint32_t pump);
// The window closes by itself this many pumps after the script has run out (0: never). A run of
// the program without a script therefore ends.
void close_when_idle(uint32_t pumps);

// A key script: one step or setting a line; '#' starts a comment. Each step says when it happens,
// then what happens:
//   at PUMP press KEY      the key goes down at that pump
//   at PUMP release KEY    the key comes up
//   at PUMP type "TEXT"    the text is typed, a character an event (\" and \\ inside quotes)
//   shots every N          every Nth present is written as a picture (with shots_to_folder)
// A step can also wait for a screen of the front end instead of a pump:
//   on SCREEN [after N] press KEY    played when screen SCREEN (0-30) is shown and at rest,
//   on SCREEN [after N] release KEY  after N frames at rest (default 1); the screen steps run
//   on SCREEN [after N] tap KEY      (a press, released a pump later wherever the screen is)
//   on SCREEN [after N] type "TEXT"  one after another in the order of the file
//   on SCREEN [after N] shot         writes the frame as "step-LLLL.png" (LLLL its line)
//   on SCREEN [after N] shots M      writes the next M presented frames as "step-LLLL-MMM.png"
// A screen step that waits more than SCREEN_STEP_LIMIT frames of the front end's screens fails
// the script: the reason goes to the error output, the window closes and script_failed() is true.
// A simulated match between two screens shows none, so a step can wait through a week of them;
// SCREEN_STEP_PUMP_LIMIT pumps end a wait that shows no screen at all.
// The forms "at PUMP" and "on SCREEN" are the only ways to say when; others are refused, so a
// script never means something else once more are known. KEY is a letter, a digit, F1-F12, Num0-Num9 or one of
// Enter, Esc, Space, Tab, Backspace, Ctrl, Shift, Alt, Left, Right, Up, Down, Home, End, PageUp,
// PageDown, Insert, Delete, Pause, Backquote (any case). The steps are queued at once; false, with
// the line and what is wrong with it, when any line cannot be used (nothing is queued then).
bool script_from_text(const std::string& text, std::string* error);
// The same from a file; false also when the file cannot be read.
bool script_from_file(const std::string& path, std::string* error);
// The virtual-key code of a key name of the script; 0 when there is none.
int32_t key_of_name(const std::string& name);
uint32_t pump_count();

constexpr uint32_t SCREEN_STEP_LIMIT = 3000;
constexpr uint32_t SCREEN_STEP_PUMP_LIMIT = 20000000;
// Queues a step that waits for a screen; `shots` not 0: the step writes pictures instead (1 the
// frame on screen, more the frames presented next).
void script_screen_step(int32_t screen, uint32_t after, const Event& event, uint32_t shots, int32_t line);
// Called with every screen report: true when a step was played now; a step that writes pictures
// gives their name (without ".png") and how many.
bool screen_step_due(int32_t screen, bool settled, std::string* shot, uint32_t* shots);
bool script_failed();
// Screen steps still waiting.
size_t screen_steps_left();

// The virtual clock: advanced by `frame_ms` at every pump, and by hand.
void set_frame_ms(uint32_t ms);
void advance_clock(uint32_t ms);

// Failures to stage: the window does not open, or the video mode cannot be set.
void fail_window_open(bool fail);
void fail_video_mode(bool fail);

// A fault (a segmentation-fault signal) raised once, inside the next call of that kind, so that
// tests can make the crash report itself fail.
enum class Fault { none, window_close, crash_dialog };
void stage_fault(Fault where);

// The crash report's answer: "Print" with this description before OK (not set: OK alone).
void print_from_crash_dialog(const std::string& description);

// Answers for the data-root dialog, taken in order; none left: Cancel.
void answer_path_dialog(int32_t result, const std::string& text);
// The texts that the data-root dialog was shown with, one per showing.
const std::vector<std::string>& path_dialog_shown();

struct Frame {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height palette indices
    uint32_t lut[256] = {};       // 0xAARRGGBB
};
uint32_t frame_count();
const Frame& last_frame();
// A hash of the picture as seen (size, indices and the colours they show).
uint64_t frame_hash(const Frame& frame);
// Writes the frame as an RGB PNG file for a person to look at. False on failure.
bool write_png(const Frame& frame, const std::string& path);
int32_t mode_width();
int32_t mode_height();

}  // namespace host::headless
