// AVI movies: any bytes are opened as a movie and played to their end (at most 64 frames)
// into a work buffer, at double size; the clock only moves when the reader waits.
#include <cstring>
#include <vector>

#include "front/avi.h"
#include "fuzz/fuzz_common.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace {
uint32_t g_now = 0;
uint32_t fuzz_clock() { return g_now; }
void fuzz_idle(uint32_t ms) { g_now += ms < 1000 ? ms : 1000; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    if (size > 0xFFFFFFFFu) return 0;
    static std::vector<uint8_t> screen(WORK_BUFFER_BYTES);
    display_state.work_buffer = screen.data();
    timer_set_clock(fuzz_clock, fuzz_idle);
    std::vector<uint8_t> movie(data, data + size);
    if (avi_open_memory(movie.data(), uint32_t(movie.size()), 1)) {
        const AviCounters c = avi_counters();
        if (c.width < 1 || c.width > AVI_MAX_WIDTH || c.height < 1 || c.height > AVI_MAX_HEIGHT)
            fuzz::fail("a movie of a size the reader refuses");
        if (c.colours > 256) fuzz::fail("more than 256 colours");
        for (int frames = 0; frames < 64 && avi_next_frame(frames % 3 * 8, frames % 5 * 8, frames % 2); ++frames) {}
    }
    avi_close();
    timer_set_clock(nullptr);
    return 0;
}
