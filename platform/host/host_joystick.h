// Joysticks of the host system, numbered from 0 in the order the system lists them when they are
// probed. Axes read 0..65535 (centre 32768) and buttons are raw bits: bit n-1 for button n.
// Tests replace the system's devices with scripted ones.
#pragma once
#include <cstdint>

namespace host {

enum JoyStatus : int32_t {
    JOYSTATUS_OK = 0,
    JOYSTATUS_BAD_DEVICE = 1,  // no such device
    JOYSTATUS_NO_DRIVER = 2,   // the joystick subsystem is not available
    JOYSTATUS_INVALID_PARAM = 3,
    JOYSTATUS_UNPLUGGED = 4,  // the device was there and is gone
    JOYSTATUS_OTHER = 5,
};

struct JoyCaps {
    uint32_t x_min, x_max;
    uint32_t y_min, y_max;
    uint32_t buttons;  // number of buttons
};

// Forgets the devices of an earlier probe and returns how many the system has now. Only these
// are ever read; devices that arrive later are not seen until the next probe.
int32_t joystick_probe();
// Opens a probed device and reports its ranges.
JoyStatus joystick_caps(int32_t device, JoyCaps* caps);
// The device's product name, cut to the buffer; false when there is none.
bool joystick_name(int32_t device, char* name, uint32_t capacity);
// Brings the state of the opened devices up to date (once a poll).
void joystick_update();
JoyStatus joystick_read(int32_t device, uint32_t* x, uint32_t* y, uint32_t* buttons);

// A scripted device. The table stays the caller's: tests change a device's reading (or its
// status, to unplug it) between polls.
struct FakeJoystick {
    const char* name;       // null: the device has no name
    JoyStatus caps_status;  // what joystick_caps reports
    JoyCaps caps;
    JoyStatus read_status;  // what joystick_read reports
    uint32_t x, y, buttons;
};
// Uses the table instead of the system's joysticks until joystick_use_system.
void joystick_use_fake(FakeJoystick* devices, int32_t count);
void joystick_use_system();

// Reads up to `capacity` bytes at `offset` of a file of the current folder, the name matched in
// any case. Returns the number of bytes read (0 at the end), or -1 when the file cannot be read.
int32_t read_current_folder_file(const char* name, uint32_t offset, void* buffer, uint32_t capacity);

}  // namespace host
