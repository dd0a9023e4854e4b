/*
 * Answers joystick queries from SDL, or from a caller's table while one is set. A probe drops the
 * old handles and fixes the device count, joystick_caps opens a device and keeps its handle, and
 * joystick_read serves only devices opened that way. The working order is therefore probe, caps,
 * then an update and reads for each poll. Switching to the table leaves the SDL handles alone. A
 * small reader for files of the current folder sits beside this.
 */
#include "platform/host/host_joystick.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/host/host_fs.h"

namespace host {
namespace {

constexpr int32_t MAX_DEVICES = 32;

FakeJoystick* g_fake = nullptr;
int32_t g_fake_count = 0;

int32_t g_count = 0;                     // devices of the latest probe
SDL_Joystick* g_open[MAX_DEVICES] = {};  // opened by joystick_caps

// The joystick subsystem may have been shut down with the rest of SDL since the last probe; its
// handles are gone with it then.
bool sdl_ready() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0; }

// Pass false once SDL's joystick subsystem is down: the handles died with it and must be dropped
// without a close.
void forget_all(bool close) {
    for (SDL_Joystick*& j : g_open) {
        if (j && close) SDL_JoystickClose(j);
        j = nullptr;
    }
}

FakeJoystick* fake(int32_t device) {
    if (device < 0 || device >= g_fake_count) return nullptr;
    return &g_fake[device];
}

// Shifts SDL's signed range up: -32768 becomes 0, 0 becomes 32768 and 32767 becomes 65535. An axis
// the device lacks reads as centred.
uint32_t axis_value(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 32768;
    return uint32_t(int32_t(SDL_JoystickGetAxis(j, axis)) + 32768);
}

}  // namespace

int32_t joystick_probe() {
    if (g_fake) return g_fake_count;
    // Taken before the subsystem is started again; afterwards stale handles would look as if they
    // could be closed.
    bool ready = sdl_ready();
    forget_all(ready);
    g_count = 0;
    if (!ready && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    SDL_JoystickUpdate();
    int n = SDL_NumJoysticks();
    g_count = n < 0 ? 0 : (n > MAX_DEVICES ? MAX_DEVICES : n);
    return g_count;
}

JoyStatus joystick_caps(int32_t device, JoyCaps* caps) {
    if (g_fake) {
        FakeJoystick* f = fake(device);
        if (!f) return JOYSTATUS_BAD_DEVICE;
        if (f->caps_status == JOYSTATUS_OK) *caps = f->caps;
        return f->caps_status;
    }
    if (!sdl_ready()) return JOYSTATUS_NO_DRIVER;
    if (device < 0 || device >= g_count) return JOYSTATUS_BAD_DEVICE;
    // A handle opened earlier is reused, so asking again does not open the device twice.
    if (!g_open[device]) {
        g_open[device] = SDL_JoystickOpen(device);
        if (!g_open[device]) return JOYSTATUS_UNPLUGGED;
    }
    caps->x_min = 0;
    caps->x_max = 65535;
    caps->y_min = 0;
    caps->y_max = 65535;
    int buttons = SDL_JoystickNumButtons(g_open[device]);
    caps->buttons = buttons < 0 ? 0 : uint32_t(buttons);
    return JOYSTATUS_OK;
}

bool joystick_name(int32_t device, char* name, uint32_t capacity) {
    const char* text = nullptr;
    if (g_fake) {
        FakeJoystick* f = fake(device);
        text = f ? f->name : nullptr;
    } else if (sdl_ready() && device >= 0 && device < g_count) {
        text = g_open[device] ? SDL_JoystickName(g_open[device]) : SDL_JoystickNameForIndex(device);
    }
    if (!text || capacity == 0) return false;
    // Cuts and terminates: with a capacity of 8, at most 7 bytes of the name are kept.
    std::snprintf(name, capacity, "%s", text);
    return true;
}

void joystick_update() {
    if (!g_fake && sdl_ready()) SDL_JoystickUpdate();
}

JoyStatus joystick_read(int32_t device, uint32_t* x, uint32_t* y, uint32_t* buttons) {
    if (g_fake) {
        FakeJoystick* f = fake(device);
        if (!f) return JOYSTATUS_BAD_DEVICE;
        if (f->read_status != JOYSTATUS_OK) return f->read_status;
        *x = f->x;
        *y = f->y;
        *buttons = f->buttons;
        return JOYSTATUS_OK;
    }
    if (!sdl_ready()) return JOYSTATUS_NO_DRIVER;
    // The handle check also rejects devices that were probed but never opened through
    // joystick_caps.
    if (device < 0 || device >= MAX_DEVICES || !g_open[device]) return JOYSTATUS_BAD_DEVICE;
    SDL_Joystick* j = g_open[device];
    if (!SDL_JoystickGetAttached(j)) return JOYSTATUS_UNPLUGGED;
    *x = axis_value(j, 0);
    *y = axis_value(j, 1);
    uint32_t bits = 0;
    int n = SDL_JoystickNumButtons(j);
    // The result has 32 bits, so further buttons are dropped; a shift by 32 or more would be
    // undefined.
    for (int i = 0; i < n && i < 32; ++i) {
        if (SDL_JoystickGetButton(j, i)) bits |= 1u << i;
    }
    *buttons = bits;
    return JOYSTATUS_OK;
}

void joystick_use_fake(FakeJoystick* devices, int32_t count) {
    g_fake = devices;
    g_fake_count = devices ? count : 0;
}

void joystick_use_system() {
    g_fake = nullptr;
    g_fake_count = 0;
}

int32_t read_current_folder_file(const char* name, uint32_t offset, void* buffer, uint32_t capacity) {
    std::string path = map_path(name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    int32_t result = -1;
    // Seeking past the end succeeds, and the read then returns 0 bytes, not an error.
    if (std::fseek(f, long(offset), SEEK_SET) == 0) {
        size_t n = std::fread(buffer, 1, capacity, f);
        result = std::ferror(f) ? -1 : int32_t(n);
    }
    std::fclose(f);
    return result;
}

}  // namespace host
