#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host/host.h"

namespace {

// The SDL backend on SDL's display-less driver: the window, both picture sizes, present and a
// palette-only repaint go through SDL without errors, and events can be drained.
TEST(SdlBackend, OpensPresentsAndSwitchesSizesOnTheDummyDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    host::use_backend(host::Backend::sdl);
    ASSERT_TRUE(host::window_open("Gridmoors Football '98"));
    EXPECT_TRUE(host::window_is_open());
    EXPECT_FALSE(host::window_is_hidden());
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) lut[i] = 0xFF000000u | uint32_t(i) * 0x010101u;
    for (int32_t w : {640, 320, 640}) {
        const int32_t h = w * 3 / 4;
        ASSERT_TRUE(host::video_set_mode(w, h)) << w;
        EXPECT_TRUE(host::video_ready());
        std::vector<uint8_t> frame(size_t(w + 16) * size_t(h), 7);
        host::video_present(frame.data(), w, h, w + 16, lut);
        lut[7] = 0xFFFF0000u;
        host::video_repaint(lut);
    }
    host::Event e;
    int drained = 0;
    while (host::poll_event(&e) && drained < 1000) ++drained;
    const uint32_t t0 = host::ticks_ms();
    host::sleep_ms(2);
    EXPECT_GE(host::ticks_ms(), t0 + 1);
    host::video_release();
    EXPECT_FALSE(host::video_ready());
    host::window_close();
    EXPECT_FALSE(host::window_is_open());
    host::use_backend(host::Backend::headless);
}

}  // namespace
