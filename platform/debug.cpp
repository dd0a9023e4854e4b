#include "platform/debug.h"

#include <cstdio>
#include <cstdlib>

namespace {
DebugSink g_sink = nullptr;
FatalHandler g_fatal = nullptr;
}  // namespace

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
    }
}

void winmain_debug_break() {
    if (g_fatal) {
        g_fatal();
        return;
    }
    std::abort();
}
