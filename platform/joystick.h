// Joysticks and controller words. Every input device is reduced once a frame to one 32-bit
// controller word: eight directions and the buttons A to D. Devices 0-20 are joysticks, device 21
// is the front end's menu keys (written by the window procedure, never by a joystick) and device
// 22 is the keyboard, read as a pseudo-joystick from KeyFlags.
#pragma once
#include <cstdint>

using ControllerBits = uint32_t;

constexpr ControllerBits JOY_UP = 0x1;
constexpr ControllerBits JOY_DOWN = 0x2;
constexpr ControllerBits JOY_LEFT = 0x4;
constexpr ControllerBits JOY_RIGHT = 0x8;
constexpr ControllerBits JOY_UP_LEFT = 0x10;  // diagonals are set in addition to both directions
constexpr ControllerBits JOY_UP_RIGHT = 0x20;
constexpr ControllerBits JOY_DOWN_LEFT = 0x40;
constexpr ControllerBits JOY_DOWN_RIGHT = 0x80;
constexpr ControllerBits JOY_BUTTON_A = 0x10000;
constexpr ControllerBits JOY_BUTTON_B = 0x20000;
constexpr ControllerBits JOY_BUTTON_C = 0x40000;
constexpr ControllerBits JOY_BUTTON_D = 0x80000;

constexpr int32_t JOY_DEVICE_COUNT = 23;  // devices 0-22
constexpr int32_t JOY_MAX_STICKS = 21;    // joysticks occupy devices 0-20 at most
constexpr int32_t MENU_DEVICE = 21;       // the front end's menu keys
constexpr int32_t KEYBOARD_DEVICE = 22;   // the keyboard pseudo-joystick
constexpr int32_t JOY_ALL_DEVICES = 23;   // the OR of every word built by the latest poll
constexpr int32_t JOY_WORD_COUNT = 24;
constexpr int32_t JOY_LABEL_SIZE = 8;  // up to 7 characters and a NUL
constexpr int32_t JOY_NAME_SIZE = 256;

// The controller words of this poll and their values before it, per device, with the OR word at
// JOY_ALL_DEVICES.
extern ControllerBits ControllerWord[JOY_WORD_COUNT];
extern ControllerBits ControllerPrevWord[JOY_WORD_COUNT];
// The menu word that the window procedure builds from the menu keys, and its previous value.
inline ControllerBits& MenuControllerWord = ControllerWord[MENU_DEVICE];
inline ControllerBits& MenuControllerPrevWord = ControllerPrevWord[MENU_DEVICE];

enum JoyButton : int32_t { JOY_A = 0, JOY_B = 1, JOY_C = 2, JOY_D = 3 };
enum JoyThreshold : int32_t { JOY_LEFT_EDGE = 0, JOY_RIGHT_EDGE = 1, JOY_UP_EDGE = 2, JOY_DOWN_EDGE = 3 };

struct JoystickDevice {
    uint32_t absent;                 // 1 when there is no usable device
    uint32_t masks[4];               // the device button bit that acts as A, B, C, D
    char labels[4][JOY_LABEL_SIZE];  // the buttons' names, A to D
    uint32_t thresholds[4];          // left, right, up, down
};

extern JoystickDevice JoystickMap[JOY_DEVICE_COUNT];

// The pad type of the last device probed, from its block in "joystick.def".
enum JoyPadType : int32_t { PAD_ORDINARY = 0, PAD_SIDEWINDER = 1, PAD_GRAVIS = 2 };
extern int32_t JoyPadType;

// One reading of a device: axes and the raw button bits (bit n-1 for device button n).
struct JoyReading {
    uint32_t x;
    uint32_t y;
    uint32_t buttons;
};

void joy_init();  // probes the devices and sets up the keyboard device
void joy_poll();  // reads every present device once
// 0 when the device has no capabilities; else 1, with its name (or "Unknown") in the buffer.
int32_t joy_get_oem_name(int32_t device, char* name);
// Sets the device's buttons to 1-4 and labels "A" to "D", then applies its block of
// "joystick.def" (current folder) and sets the pad type.
void joy_read_def_file(int32_t device, const char* name);
void joy_read_device(int32_t device);
void joy_decode_state(int32_t device, const JoyReading& reading);
void joy_read_keyboard(JoyReading* reading);
// The device's writable 8-byte label of button 0-3 (A-D).
char* joy_button_label(int32_t device, int32_t button);
// Joysticks present among devices 0-21.
int32_t input_count_joysticks();
