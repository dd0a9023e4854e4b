// Joysticks and controller words: probing the devices, "joystick.def", and the poll that turns
// every present device into its controller word.
#include "platform/joystick.h"
#include "platform/message.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/debug.h"
#include "platform/host/host_joystick.h"
#include "platform/keys.h"

// The poll fills slots 0-20 and 22, the menu keys fill slot 21, and slot 23 collects what the
// polled devices report.
ControllerBits ControllerWord[JOY_WORD_COUNT];
ControllerBits ControllerPrevWord[JOY_WORD_COUNT];
JoystickDevice JoystickMap[JOY_DEVICE_COUNT];
int32_t JoyPadType;

namespace {

// Virtual-key codes that the keyboard device reads.
constexpr int VK_A = 'A';
constexpr int VK_S = 'S';
constexpr int VK_W = 'W';
constexpr int VK_Z = 'Z';

constexpr const char* DEF_FILE = "joystick.def";
constexpr uint32_t DEF_LINE_MAX = 255;
constexpr int32_t DEF_BUTTON_MAX = 16;
constexpr const char SIDEWINDER_PREFIX[] = "Microsoft SideWinder";
constexpr const char GRAVIS_NAME[] = "Gravis Gamepad";

char g_no_label[JOY_LABEL_SIZE];  // what an out-of-range label request gets

void gameport_error(const char* text) { debug_message(text, "GamePort Error"); }

const char* caps_error_text(host::JoyStatus status) {
    switch (status) {
        case host::JOYSTATUS_BAD_DEVICE: return "MMSYSERR_BADDEVICEID";
        case host::JOYSTATUS_NO_DRIVER: return "MMSYSERR_NODRIVER";
        case host::JOYSTATUS_INVALID_PARAM: return "MMSYSERR_INVALIDPARAM";
        case host::JOYSTATUS_UNPLUGGED: return "JoyStick Unplugged";
        default: return "UnKnown";
    }
}

// Both strings must end together to match: the loop stops at the shorter one, and the last
// comparison then sets its NUL against a character. The uint8_t casts are needed because
// std::tolower is undefined for negative char values.
bool equal_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(uint8_t(*a)) != std::tolower(uint8_t(*b))) return false;
    }
    return *a == *b;
}

// Longer text is cut to 7 characters, so a label keeps its NUL whatever the file holds. The caller
// must pass a button of 0-3.
void set_label(JoystickDevice& dev, int32_t button, const char* text) {
    std::snprintf(dev.labels[button], JOY_LABEL_SIZE, "%s", text);
}

// Reads "joystick.def" line by line as a text file: a line ends at a line feed, which is removed
// with a carriage return before it; characters past the 255th of a line are dropped.
struct DefReader {
    uint8_t chunk[1024];
    uint32_t file_offset = 0;  // of the chunk's end
    uint32_t pos = 0;
    uint32_t len = 0;
    bool failed = false;

    // Loads the first chunk and must succeed before read_line is used. A negative count means that
    // the file could not be read; an empty file opens and simply gives no lines.
    bool open() {
        int32_t n = host::read_current_folder_file(DEF_FILE, 0, chunk, sizeof chunk);
        if (n < 0) return false;
        len = uint32_t(n);
        file_offset = len;
        return true;
    }

    // Returns the next byte, or -1 at the end. A chunk that came back less than full is taken as
    // the last one, so no further read is tried; a file of exactly 1,024 bytes needs one more
    // read, which returns nothing and sets the failed flag.
    int next_byte() {
        if (pos == len) {
            if (failed || len < sizeof chunk) return -1;
            int32_t n = host::read_current_folder_file(DEF_FILE, file_offset, chunk, sizeof chunk);
            if (n <= 0) {
                failed = true;
                return -1;
            }
            len = uint32_t(n);
            pos = 0;
            file_offset += len;
        }
        return chunk[pos++];
    }

    // The line buffer must hold DEF_LINE_MAX + 1 bytes. An empty line still returns true, and so
    // does a last line without a line feed; false means that nothing was left to read.
    bool read_line(char* line) {
        uint32_t used = 0;
        int c = next_byte();
        if (c < 0) return false;
        while (c >= 0 && c != '\n') {
            if (used < DEF_LINE_MAX) line[used++] = char(c);
            c = next_byte();
        }
        if (used > 0 && line[used - 1] == '\r') --used;
        line[used] = 0;
        return true;
    }
};

// "A=3,Pass": button 3 acts as the device's button A and is labelled "Pass" (7 characters at
// most); without a comma the label is the button's letter.
void apply_button_line(JoystickDevice& dev, int32_t button, const char* value) {
    // For "3,Pass" strtol stops at the comma with n = 3, which gives the mask 1 << 2 = 4. A number
    // outside 1-16, or text that is no number, leaves the earlier mask in place while the label is
    // still replaced.
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    if (n >= 1 && n <= DEF_BUTTON_MAX) dev.masks[button] = 1u << (n - 1);
    const char* comma = std::strchr(value, ',');
    if (comma) {
        set_label(dev, button, comma + 1);
    } else {
        const char letter[2] = {char('A' + button), 0};
        set_label(dev, button, letter);
    }
}

// The first test accepts any name that begins with the prefix, while the second needs the exact
// name. Both are case-sensitive.
int32_t pad_type_of(const char* name) {
    if (std::strncmp(name, SIDEWINDER_PREFIX, sizeof SIDEWINDER_PREFIX - 1) == 0) return PAD_SIDEWINDER;
    if (std::strcmp(name, GRAVIS_NAME) == 0) return PAD_GRAVIS;
    return PAD_ORDINARY;
}

// Guards the indexing of JoystickMap. JOY_ALL_DEVICES (23) fails here because it is a slot of the
// word arrays only.
bool valid_device(int32_t device) { return device >= 0 && device < JOY_DEVICE_COUNT; }

}  // namespace

void joy_init() {
    std::memset(ControllerWord, 0, sizeof ControllerWord);
    std::memset(ControllerPrevWord, 0, sizeof ControllerPrevWord);
    for (JoystickDevice& dev : JoystickMap) {
        std::memset(dev.thresholds, 0, sizeof dev.thresholds);
        // Each device starts absent, and only a complete pass through the loop below clears this,
        // so a failed name or capability query keeps the device out of the poll. Device 21 stays
        // absent, which stops joy_poll from overwriting the menu word.
        dev.absent = 1;
    }
    JoyPadType = PAD_ORDINARY;

    // Joysticks take devices 0-20 only: device 21 is the menu word.
    int32_t count = host::joystick_probe();
    if (count > JOY_MAX_STICKS) count = JOY_MAX_STICKS;
    for (int32_t d = 0; d < count; ++d) {
        char name[JOY_NAME_SIZE];
        if (!joy_get_oem_name(d, name)) continue;
        joy_read_def_file(d, name);
        host::JoyCaps caps;
        host::JoyStatus status = host::joystick_caps(d, &caps);
        if (status != host::JOYSTATUS_OK) {
            gameport_error(caps_error_text(status));
            continue;
        }
        // The outer quarter of each axis counts as a direction and the middle half as centred.
        // With a range of 0-65,535 the quarter is 16,384, so left is below 16,384 and right is
        // above 49,151.
        uint32_t qx = (caps.x_max - caps.x_min + 1) / 4;
        uint32_t qy = (caps.y_max - caps.y_min + 1) / 4;
        JoystickDevice& dev = JoystickMap[d];
        dev.thresholds[JOY_LEFT_EDGE] = caps.x_min + qx;
        dev.thresholds[JOY_RIGHT_EDGE] = caps.x_max - qx;
        dev.thresholds[JOY_UP_EDGE] = caps.y_min + qy;
        dev.thresholds[JOY_DOWN_EDGE] = caps.y_max - qy;
        dev.absent = 0;
    }

    // The keyboard goes through the same decoding as a stick, so its masks match the bits that
    // joy_read_keyboard sets and its labels name the letter keys for A to D.
    JoystickDevice& kb = JoystickMap[KEYBOARD_DEVICE];
    kb.absent = 0;
    kb.masks[JOY_A] = 1;
    kb.masks[JOY_B] = 2;
    kb.masks[JOY_C] = 4;
    kb.masks[JOY_D] = 8;
    set_label(kb, JOY_A, "A");
    set_label(kb, JOY_B, "W");
    set_label(kb, JOY_C, "Z");
    set_label(kb, JOY_D, "S");
    // These edges lie between the three axis values that joy_read_keyboard produces: 0, 16,384 and
    // 32,767.
    kb.thresholds[JOY_LEFT_EDGE] = 8192;
    kb.thresholds[JOY_RIGHT_EDGE] = 24576;
    kb.thresholds[JOY_UP_EDGE] = 8192;
    kb.thresholds[JOY_DOWN_EDGE] = 24576;
}

// The buffer must hold JOY_NAME_SIZE bytes. It is emptied first, so it is a valid string even when
// the result is 0.
int32_t joy_get_oem_name(int32_t device, char* name) {
    name[0] = 0;
    host::JoyCaps caps;
    if (host::joystick_caps(device, &caps) != host::JOYSTATUS_OK) return 0;
    if (!host::joystick_name(device, name, JOY_NAME_SIZE)) std::snprintf(name, JOY_NAME_SIZE, "%s", "Unknown");
    return 1;
}

void joy_read_def_file(int32_t device, const char* name) {
    if (!valid_device(device)) return;
    JoystickDevice& dev = JoystickMap[device];
    // The defaults go in before the file is opened, so a missing file or a missing line leaves a
    // usable button.
    for (int32_t b = 0; b < 4; ++b) {
        dev.masks[b] = 1u << b;
        const char letter[2] = {char('A' + b), 0};
        set_label(dev, b, letter);
    }
    DefReader reader;
    // Without the file JoyPadType keeps the value it had.
    if (!reader.open()) return;
    JoyPadType = PAD_ORDINARY;
    bool matched = false;
    char line[DEF_LINE_MAX + 1];
    while (reader.read_line(line)) {
        if (std::strncmp(line, "joyname=", 8) == 0) {
            if (equal_ignoring_case(line + 8, name)) {
                matched = true;
                // The type comes from the spelling in the file, which may differ in case from the
                // name the device reported.
                JoyPadType = pad_type_of(line + 8);
            }
            continue;
        }
        // Button lines before the matching "joyname=" line belong to other devices.
        if (!matched) continue;
        if (line[0] >= 'A' && line[0] <= 'D' && line[1] == '=') {
            int32_t button = line[0] - 'A';
            apply_button_line(dev, button, line + 2);
            // The D line ends the search, so a block should list its buttons with D last; an A, B
            // or C line after it is not read.
            if (button == JOY_D) break;
        }
    }
    if (!matched) JoyPadType = PAD_ORDINARY;
}

void joy_poll() {
    // The OR word is saved and cleared before any device is read, because joy_decode_state only
    // adds bits to it. The per-device words are shifted there instead.
    ControllerPrevWord[JOY_ALL_DEVICES] = ControllerWord[JOY_ALL_DEVICES];
    ControllerWord[JOY_ALL_DEVICES] = 0;
    host::joystick_update();
    for (int32_t d = 0; d < JOY_DEVICE_COUNT; ++d) {
        if (!JoystickMap[d].absent) joy_read_device(d);
    }
}

// The keyboard and the joysticks differ only in where the reading comes from; both end in
// joy_decode_state.
void joy_read_device(int32_t device) {
    if (!valid_device(device)) return;
    JoyReading reading{};
    if (device == KEYBOARD_DEVICE) {
        joy_read_keyboard(&reading);
        joy_decode_state(device, reading);
        return;
    }
    host::JoyStatus status = host::joystick_read(device, &reading.x, &reading.y, &reading.buttons);
    if (status == host::JOYSTATUS_OK) {
        joy_decode_state(device, reading);
        return;
    }
    // A failed read takes the device out of later polls until joy_init finds it again. Its word is
    // cleared so that no button stays held.
    JoystickMap[device].absent = 1;
    ControllerWord[device] = 0;
    gameport_error(status == host::JOYSTATUS_UNPLUGGED ? "JoyStick Unplugged" : "UnKnown");
}

// Turns a raw reading into controller bits using the device's own masks and edges. A mask with
// several bits would match on any one of them.
void joy_decode_state(int32_t device, const JoyReading& reading) {
    if (!valid_device(device)) return;
    const JoystickDevice& dev = JoystickMap[device];
    ControllerBits word = 0;
    static constexpr ControllerBits button_bits[4] = {JOY_BUTTON_A, JOY_BUTTON_B, JOY_BUTTON_C, JOY_BUTTON_D};
    for (int32_t b = 0; b < 4; ++b) {
        if (dev.masks[b] & reading.buttons) word |= button_bits[b];
    }
    // A value exactly on an edge counts as centred, and the else keeps left and right from being
    // set together.
    if (reading.x < dev.thresholds[JOY_LEFT_EDGE]) {
        word |= JOY_LEFT;
    } else if (reading.x > dev.thresholds[JOY_RIGHT_EDGE]) {
        word |= JOY_RIGHT;
    }
    if (reading.y < dev.thresholds[JOY_UP_EDGE]) {
        word |= JOY_UP;
    } else if (reading.y > dev.thresholds[JOY_DOWN_EDGE]) {
        word |= JOY_DOWN;
    }
    // Up with left gives 0x1 | 0x4 | 0x10 = 0x15, so code that tests only a plain direction still
    // sees it.
    if (word & JOY_UP) {
        if (word & JOY_LEFT) {
            word |= JOY_UP_LEFT;
        } else if (word & JOY_RIGHT) {
            word |= JOY_UP_RIGHT;
        }
    }
    if (word & JOY_DOWN) {
        if (word & JOY_LEFT) {
            word |= JOY_DOWN_LEFT;
        } else if (word & JOY_RIGHT) {
            word |= JOY_DOWN_RIGHT;
        }
    }
    // The old word must be saved before the new one is stored, since comparing the two is how a
    // fresh press can be told from a held one.
    ControllerPrevWord[device] = ControllerWord[device];
    ControllerWord[device] = word;
    ControllerWord[JOY_ALL_DEVICES] |= word;
}

void joy_read_keyboard(JoyReading* reading) {
    // Left wins over right, and up over down, when both keys are held.
    reading->x = KeyFlags[VK_LEFT] ? 0 : KeyFlags[VK_RIGHT] ? 32767 : 16384;
    reading->y = KeyFlags[VK_UP] ? 0 : KeyFlags[VK_DOWN] ? 32767 : 16384;
    uint32_t buttons = 0;
    // While Ctrl is held the letter keys, Return and Backspace give no buttons, but the arrow keys
    // still steer.
    if (!KeyFlags[VK_CONTROL]) {
        if (KeyFlags[VK_A] || KeyFlags[VK_RETURN]) buttons |= 1;
        if (KeyFlags[VK_W] || KeyFlags[VK_BACK]) buttons |= 2;
        if (KeyFlags[VK_Z]) buttons |= 4;
        if (KeyFlags[VK_S]) buttons |= 8;
    }
    reading->buttons = buttons;
}

// The pointer leads into JoystickMap, so writing through it changes the stored label. A request
// out of range gets a shared spare buffer, emptied each time so that earlier writes do not show.
char* joy_button_label(int32_t device, int32_t button) {
    if (!valid_device(device) || button < 0 || button > 3) {
        g_no_label[0] = 0;
        return g_no_label;
    }
    return JoystickMap[device].labels[button];
}

int32_t input_count_joysticks() {
    int32_t count = 0;
    // The keyboard lies past the end of this loop and is not counted.
    for (int32_t d = 0; d <= MENU_DEVICE; ++d) {
        if (!JoystickMap[d].absent) ++count;
    }
    return count;
}
