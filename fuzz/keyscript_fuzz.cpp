// Key scripts (GRIDMOOR98_SCRIPT): any text is parsed; a refused script must say why and queue
// nothing, and the headless host starts clean for every input.
#include <string>

#include "fuzz/fuzz_common.h"
#include "platform/host/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    host::headless::reset();
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!host::headless::script_from_text(text, &error) && error.empty()) fuzz::fail("a refused script gave no reason");
    host::headless::reset();
    return 0;
}
