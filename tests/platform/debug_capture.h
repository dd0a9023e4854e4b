// Collects what the game prints to its debug output, and counts fatal stops, for one test.
#pragma once
#include <string>

#include "platform/debug.h"

namespace gmtest {

class DebugCapture {
public:
    DebugCapture() {
        text().clear();
        fatal_count() = 0;
        winmain_set_debug_sink([](const char* t) { text() += t; });
        winmain_set_fatal_handler([] { ++fatal_count(); });
    }
    ~DebugCapture() {
        winmain_set_debug_sink(nullptr);
        winmain_set_fatal_handler(nullptr);
    }
    static std::string& text() {
        static std::string s;
        return s;
    }
    static int& fatal_count() {
        static int n = 0;
        return n;
    }
    // How often a piece of text was printed.
    static int count(const std::string& what) {
        int n = 0;
        for (size_t at = text().find(what); at != std::string::npos; at = text().find(what, at + 1)) ++n;
        return n;
    }
};

}  // namespace gmtest
