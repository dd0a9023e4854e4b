#include "platform/debug.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/winmain.h"

namespace {
DebugSink g_sink = nullptr;
FatalHandler g_fatal = nullptr;
}  // namespace

bool winmain_fatal_stop_quiet = false;

void winmain_set_debug_sink(DebugSink sink) { g_sink = sink; }
void winmain_set_fatal_handler(FatalHandler handler) { g_fatal = handler; }

void winmain_debug_printf(const char* format, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (g_sink) {
        g_sink(buf);
    } else {
        std::fputs(buf, stderr);
        std::fflush(stderr);
    }
}

void winmain_debug_break() {
    if (g_fatal) {
        g_fatal();
        return;
    }
    // While the crash report runs, a failing allocation just fails.
    if (winmain_fatal_stop_quiet) return;
    winmain_release_display();
    std::raise(SIGTRAP);
    // Without a crash handler the trap ends the process; should it come back, end it here.
    std::abort();
}
