// "joystick.def": the block of the device name that the file itself names first, and of a name
// the file does not hold.
#include <cstring>
#include <string>

#include "fuzz/fuzz_common.h"
#include "platform/joystick.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::write_file("joystick.def", data, size);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string name = "Gravis GamePad Pro";
    size_t at = text.find("joyname=");
    if (at != std::string::npos) {
        size_t end = text.find_first_of("\r\n", at);
        name = text.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8);
        name = name.c_str();  // up to a NUL inside the line
        if (name.size() >= JOY_NAME_SIZE) name.resize(JOY_NAME_SIZE - 1);
    }
    joy_read_def_file(0, name.c_str());
    joy_read_def_file(JOY_MAX_STICKS - 1, "no such pad");
    for (int32_t b = 0; b < 4; ++b) {
        const char* label = joy_button_label(0, b);
        if (!label || std::memchr(label, 0, JOY_LABEL_SIZE) == nullptr) fuzz::fail("a label without its end");
    }
    return 0;
}
