// The host's wave output: buffers played in order through the mixer, or handed back by the clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/audio.h"
#include "platform/host/wave_out.h"

namespace {

// Buffers handed back so far, in the order their done messages came. Both tests share the list, so
// SetUp empties it.
std::vector<host::WaveBuffer*> g_done;
// Messages of other kinds are dropped, so the size of g_done counts finished buffers alone.
void on_done(void*, uint32_t message, void*, host::WaveBuffer* b, uint32_t) {
    if (message == host::WAVE_MESSAGE_DONE) g_done.push_back(b);
}

uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }

class WaveOut : public ::testing::Test {
protected:
    void SetUp() override {
        g_done.clear();
        // In offline mode the test pulls the sound itself by calling mix(), which makes the frame
        // positions below exact.
        host::audio_set_offline(true);
        mixer = host::audio_open();
        ASSERT_NE(mixer, nullptr);
    }
    void TearDown() override {
        // A test stopped by a failed ASSERT may leave buffers queued, and wave_close refuses while
        // it has some, so the reset comes first.
        if (host::wave_is_open()) {
            host::wave_reset();
            EXPECT_EQ(host::wave_close(), host::WAVE_OK);
        }
        host::wave_use_mixer(false);
        host::wave_set_clock(nullptr);
        host::audio_close();
        host::audio_set_offline(false);
    }
    host::Mixer* mixer = nullptr;
};

TEST_F(WaveOut, TheMixerPlaysTheBuffersInOrderAndHandsEachBackWhenPlayed) {
    host::wave_use_mixer(true);
    ASSERT_EQ(host::wave_open(1, 22050, 8, on_done, nullptr), host::WAVE_OK);
    // Eight-bit samples are unsigned around 0x80: 0xC0 lies 64 above the middle and 0x40 lies 64
    // below, so the sign of the output tells which buffer is playing.
    std::vector<uint8_t> high(100, 0xC0), low(100, 0x40);
    host::WaveBuffer a, b;
    a.data = high.data(), a.size = 100;
    b.data = low.data(), b.size = 100;
    for (host::WaveBuffer* w : {&a, &b}) {
        ASSERT_EQ(host::wave_prepare(w), host::WAVE_OK);
        ASSERT_EQ(host::wave_write(w), host::WAVE_OK);
    }
    EXPECT_EQ(host::wave_unprepare(&a), host::WAVE_STILL_PLAYING);
    EXPECT_EQ(host::wave_close(), host::WAVE_STILL_PLAYING);
    // 22,050 Hz doubled to 44,100: each buffer lasts 200 device frames.
    std::vector<int16_t> out(2 * 150);
    mixer->mix(out.data(), 150);
    // Left and right are interleaved, so frame i starts at out[2 * i].
    EXPECT_GT(out[0], 0);
    EXPECT_EQ(out[0], out[1]);  // mono on both sides
    EXPECT_TRUE(g_done.empty());
    // This mix covers frames 150 to 299. Buffer a ends at frame 200, index 50 here, so index 40 is
    // still a and index 60 is already b.
    mixer->mix(out.data(), 150);
    EXPECT_GT(out[2 * 40], 0);
    EXPECT_LT(out[2 * 60], 0);  // the second buffer follows without a gap
    ASSERT_EQ(g_done.size(), 1u);
    EXPECT_EQ(g_done[0], &a);
    // Frames 300 to 449: b ends at frame 400, index 100 here.
    mixer->mix(out.data(), 150);
    ASSERT_EQ(g_done.size(), 2u);
    EXPECT_EQ(g_done[1], &b);
    EXPECT_EQ(out[2 * 149], 0);  // silence after the last buffer
    EXPECT_EQ(host::wave_unprepare(&a), host::WAVE_OK);
    EXPECT_EQ(host::wave_close(), host::WAVE_OK);
}

TEST_F(WaveOut, WithoutALiveDeviceTheClockHandsTheBuffersBack) {
    g_now = 100;
    host::wave_set_clock(test_clock);
    ASSERT_EQ(host::wave_open(1, 22050, 8, on_done, nullptr), host::WAVE_OK);
    std::vector<uint8_t> data(2205, 0x80);  // 100 ms
    host::WaveBuffer a, b;
    a.data = b.data = data.data();
    a.size = b.size = uint32_t(data.size());
    for (host::WaveBuffer* w : {&a, &b}) {
        ASSERT_EQ(host::wave_prepare(w), host::WAVE_OK);
        ASSERT_EQ(host::wave_write(w), host::WAVE_OK);
    }
    // Written at 100 and lasting 100 ms, the first buffer is due at 200, so 199 is one millisecond
    // early. The second queues behind it and does not come back at 200.
    g_now = 199;
    host::wave_poll();
    EXPECT_TRUE(g_done.empty());
    g_now = 200;
    host::wave_poll();
    ASSERT_EQ(g_done.size(), 1u);
    // Buffer b is still queued and blocks the close until the reset hands it back ahead of its
    // time.
    EXPECT_EQ(host::wave_close(), host::WAVE_STILL_PLAYING);
    EXPECT_EQ(host::wave_reset(), host::WAVE_OK);
    ASSERT_EQ(g_done.size(), 2u);
    EXPECT_EQ(g_done[1], &b);
    EXPECT_EQ(host::wave_close(), host::WAVE_OK);
    // Formats the stream does not play.
    EXPECT_EQ(host::wave_open(3, 22050, 8, on_done, nullptr), host::WAVE_ERROR);
    EXPECT_EQ(host::wave_open(1, 22050, 12, on_done, nullptr), host::WAVE_ERROR);
}

}  // namespace
