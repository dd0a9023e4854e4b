// A sound machine on an offline mixer: tests move the device's time themselves.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/sndlib/snddriv.h"
#include "platform/debug.h"
#include "platform/host/audio.h"

namespace sndtest {

inline std::vector<std::string>& messages() {
    static std::vector<std::string> m;
    return m;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::audio_set_offline(true);
        ASSERT_EQ(SND_init(), 1);
        messages().clear();
        winmain_set_debug_sink([](const char* t) { messages().push_back(t); });
    }
    void TearDown() override {
        SND_set_message_level(0);
        SND_shutdown();
    }

    // Plays frames of device time.
    static void mix(uint32_t frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        host::audio_mixer()->mix(out.data(), frames);
    }
    // One frame of the game: a sixtieth of a second of sound, then the service.
    static void pass(int count = 1) {
        for (int i = 0; i < count; ++i) {
            mix(735);
            SND_update();
        }
    }
    // A buffer in the machine holding bytes of 8-bit mono sound at 22,050 Hz.
    static SoundBuffer* make(SoundBuffer** handle, uint32_t bytes, uint8_t value = 128) {
        *handle = SB_create_buffer(handle, 1, 22050, 8, bytes);
        if (!*handle) return nullptr;
        std::vector<uint8_t> data(bytes, value);
        EXPECT_EQ(SB_load_buffer(*handle, 0, data.data(), bytes), 1);
        EXPECT_EQ(SND_add_buffer(*handle), 1);
        return *handle;
    }
};

}  // namespace sndtest
