/*
 * Checks the software mixer by filling voices with known samples, mixing a number of frames and
 * comparing the interleaved stereo output with values worked out by hand. Most tests call mix
 * directly, so the cursor moves by exactly the frames asked for and no sound device is involved.
 * Voices are named by an id that create_voice hands out, and their sample memory is reached
 * through lock. The last test lets the audio device pull from the mixer on its own thread, so
 * there the voice is touched under AudioLock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/mixer.h"

namespace {

using host::Mixer;

constexpr double PI = 3.14159265358979323846;

// Creates a voice exactly as large as the data and fills it. Locking the full length from offset 0
// does not wrap, so the first part covers everything and the second is ignored; the check on n1
// guards that before the copy.
int32_t make_voice(Mixer& m, int32_t channels, int32_t rate, int32_t bits, const std::vector<uint8_t>& data) {
    int32_t id = 0;
    EXPECT_EQ(m.create_voice(channels, rate, bits, uint32_t(data.size()), &id), host::MIX_OK);
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    EXPECT_EQ(m.lock(id, 0, uint32_t(data.size()), &p1, &n1, &p2, &n2), host::MIX_OK);
    EXPECT_EQ(n1, data.size());
    std::memcpy(p1, data.data(), n1);
    return id;
}

// Copies the samples in the machine's own byte order, two bytes for each.
std::vector<uint8_t> s16(const std::vector<int16_t>& v) {
    std::vector<uint8_t> out(v.size() * 2);
    std::memcpy(out.data(), v.data(), out.size());
    return out;
}

// A sine of whole cycles as 8-bit unsigned mono.
std::vector<uint8_t> sine_u8(size_t frames, double cycles) {
    // Unsigned 8-bit audio rests at 128, so an amplitude of 100 stays within 28 to 228 and cannot
    // wrap. With a whole number of cycles the end meets the start when the voice loops.
    std::vector<uint8_t> d(frames);
    for (size_t i = 0; i < frames; ++i) d[i] = uint8_t(128 + std::lround(100 * std::sin(2 * PI * cycles * i / frames)));
    return d;
}

// Compares each sample with the one two places back, the same channel in the previous frame. Zero
// counts as positive, and a sine crosses twice a cycle, so 441 cycles give about 882.
int zero_crossings(const std::vector<int16_t>& stereo, int channel) {
    int n = 0;
    for (size_t i = 2 + size_t(channel); i < stereo.size(); i += 2) {
        if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++n;
    }
    return n;
}

TEST(Mixer, BufferAtHalfTheDeviceRatePlaysAtItsOwnPitch) {
    Mixer m(44100);
    // 441 Hz at 22,050 Hz: 50 frames a cycle; one second holds 441 cycles.
    int32_t id = make_voice(m, 1, 22050, 8, sine_u8(22050, 441));
    ASSERT_EQ(m.play(id, true), host::MIX_OK);
    std::vector<int16_t> out(44100 * 2);
    m.mix(out.data(), 44100);
    EXPECT_NEAR(zero_crossings(out, 0), 882, 3);
    EXPECT_NEAR(zero_crossings(out, 1), 882, 3);
    // The same data told to play at 44,100 Hz sounds an octave higher.
    ASSERT_EQ(m.set_frequency(id, 44100), host::MIX_OK);
    // A second of output now consumes 44,100 source frames, two passes through the voice: 882
    // cycles and 1,764 crossings. The margin of 3 covers crossings lost or gained at the ends.
    m.mix(out.data(), 44100);
    EXPECT_NEAR(zero_crossings(out, 0), 1764, 3);
}

TEST(Mixer, VolumeAndPanScaleEachSide) {
    // Gain is in hundredths of a decibel: -600 is -6 dB, or 10^(-0.3) = 0.501. The lowest setting
    // gives exact silence, not the tiny factor the formula would leave.
    EXPECT_NEAR(host::mix_gain(-600), 0.501, 0.0005);
    EXPECT_EQ(host::mix_gain(-10000), 0.0);
    EXPECT_EQ(host::mix_gain(0), 1.0);
    struct Case {
        int32_t volume, pan;
        double left, right;
    } const cases[] = {
        {0, 0, 1.0, 1.0},          {-600, 0, 0.501, 0.501}, {0, 600, 0.501, 1.0},  {0, -600, 1.0, 0.501},
        {-600, 600, 0.251, 0.501}, {0, 10000, 0.0, 1.0},    {0, -10000, 1.0, 0.0}, {-10000, 0, 0.0, 0.0},
    };
    // A positive pan lowers the left side and a negative one the right, while the other side keeps
    // the volume's gain. Both together multiply: 0.501 * 0.501 = 0.251. Samples 30 and 31 are left
    // and right of the sixteenth frame, and the tolerance is 41 steps out of 20,000.
    for (const Case& c : cases) {
        Mixer m(44100);
        int32_t id = make_voice(m, 1, 44100, 16, s16(std::vector<int16_t>(64, 20000)));
        ASSERT_EQ(m.set_volume(id, c.volume), host::MIX_OK);
        ASSERT_EQ(m.set_pan(id, c.pan), host::MIX_OK);
        m.play(id, true);
        std::vector<int16_t> out(2 * 16);
        m.mix(out.data(), 16);
        EXPECT_NEAR(out[30], 20000 * c.left, 20000 * 0.002 + 1) << c.volume << "/" << c.pan;
        EXPECT_NEAR(out[31], 20000 * c.right, 20000 * 0.002 + 1) << c.volume << "/" << c.pan;
    }
}

TEST(Mixer, StereoChannelsStayOnTheirSideAndSumsClamp) {
    Mixer m(44100);
    int32_t a = make_voice(m, 2, 44100, 16, s16({30000, -1000, 30000, -1000}));
    int32_t b = make_voice(m, 2, 44100, 16, s16({30000, -1000, 30000, -1000}));
    m.play(a, true);
    m.play(b, true);
    std::vector<int16_t> out(8);
    m.mix(out.data(), 4);
    EXPECT_EQ(out[0], 32767);  // 60,000 clamped
    // The quiet side sums normally, -1000 twice, so neither the loud left channel nor its clamping
    // leaks across.
    EXPECT_EQ(out[1], -2000);
}

TEST(Mixer, LoopWrapsWithoutAStep) {
    Mixer m(44100);
    // 1,000 frames holding exactly four cycles, played at 22,050 Hz across several wraps.
    int32_t id = make_voice(m, 1, 22050, 8, sine_u8(1000, 4));
    m.play(id, true);
    std::vector<int16_t> out(2 * 5000);
    m.mix(out.data(), 5000);
    // The largest step of the sine itself: amplitude 100 << 8, 250 frames a cycle, two output
    // frames per frame.
    const double max_step = 100 * 256 * 2 * PI / 250 / 2;
    // The step limit is about 322, and 300 is added because one unit of the 8-bit source is
    // already 256 in the output. At half rate, 5,000 output frames take 2,500 source frames, so
    // the loop point is passed twice.
    for (size_t i = 2; i < out.size(); i += 2) {
        ASSERT_LE(std::abs(out[i] - out[i - 2]), max_step * 1.2 + 300) << "at frame " << i / 2;
    }
    bool playing = false;
    m.get_status(id, &playing, nullptr);
    EXPECT_TRUE(playing);
}

TEST(Mixer, WritingAheadOfThePlayingCursorIsHeardNext) {
    Mixer m(44100);
    int32_t id = make_voice(m, 1, 44100, 16, s16(std::vector<int16_t>(1000, 0)));  // 2,000 bytes
    m.play(id, true);
    std::vector<int16_t> out(2 * 600);
    m.mix(out.data(), 600);
    uint32_t cursor = 0;
    ASSERT_EQ(m.get_position(id, &cursor), host::MIX_OK);
    EXPECT_EQ(cursor, 1200u);
    // Write 500 frames from the cursor: they run past the end and wrap to the start.
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    // The cursor counts bytes: 600 frames of two bytes are 1,200. Asking for 1,000 from there
    // leaves 800 up to the end at 2,000 and 200 at the start, which is why lock returns two parts.
    ASSERT_EQ(m.lock(id, cursor, 1000, &p1, &n1, &p2, &n2), host::MIX_OK);
    EXPECT_EQ(n1, 800u);
    EXPECT_EQ(n2, 200u);
    ASSERT_NE(p2, nullptr);
    std::vector<int16_t> loud(500, 12345);
    std::memcpy(p1, loud.data(), n1);
    std::memcpy(p2, loud.data(), n2);
    // One frame fewer than was written, which keeps the last compared sample away from the silence
    // that follows the new data.
    m.mix(out.data(), 499);
    for (size_t i = 0; i < 2 * 499; ++i) ASSERT_EQ(out[i], 12345) << i;
}

TEST(Mixer, OneShotStopsAtTheEndAndStopKeepsTheCursor) {
    Mixer m(44100);
    int32_t id = make_voice(m, 1, 44100, 8, std::vector<uint8_t>(100, 200));
    m.play(id, false);
    std::vector<int16_t> out(2 * 60);
    m.mix(out.data(), 60);
    m.stop(id);
    uint32_t cursor = 0;
    m.get_position(id, &cursor);
    EXPECT_EQ(cursor, 60u);
    m.play(id, false);
    // Playing resumes at 60, so 40 of the 100 frames are left and end at output frame 39. The
    // buffer still holds sound from the first mix, so a zero at frame 40 shows that mix overwrites
    // the rest with silence.
    m.mix(out.data(), 60);
    bool playing = true, looping = true;
    m.get_status(id, &playing, &looping);
    EXPECT_FALSE(playing);
    EXPECT_FALSE(looping);
    EXPECT_EQ(out[2 * 39], (200 - 128) << 8);  // the last frame
    EXPECT_EQ(out[2 * 40], 0);                 // then silence
}

TEST(Mixer, ValuesReadBackAsSetAndOutOfRangeIsRefused) {
    Mixer m(44100);
    int32_t id = make_voice(m, 1, 22050, 8, std::vector<uint8_t>(10, 128));
    int32_t v = 0;
    EXPECT_EQ(m.set_volume(id, -1234), host::MIX_OK);
    EXPECT_EQ(m.set_volume(id, 1), host::MIX_INVALID_PARAM);
    EXPECT_EQ(m.set_volume(id, -10001), host::MIX_INVALID_PARAM);
    // The two refused calls must leave the earlier value in place.
    m.get_volume(id, &v);
    EXPECT_EQ(v, -1234);
    EXPECT_EQ(m.set_pan(id, 777), host::MIX_OK);
    EXPECT_EQ(m.set_pan(id, 10001), host::MIX_INVALID_PARAM);
    m.get_pan(id, &v);
    EXPECT_EQ(v, 777);
    m.get_frequency(id, &v);
    EXPECT_EQ(v, 22050);
    EXPECT_EQ(m.set_frequency(id, 99), host::MIX_INVALID_PARAM);
    EXPECT_EQ(m.set_frequency(id, 100001), host::MIX_INVALID_PARAM);
    EXPECT_EQ(m.set_frequency(id, 11025), host::MIX_OK);
    m.get_frequency(id, &v);
    EXPECT_EQ(v, 11025);
    // Bad formats and unknown voices.
    int32_t other = 0;
    // Rate 99 is a bad format when creating a voice but an invalid parameter in set_frequency. Six
    // bytes fail because a 16-bit stereo frame takes four and the size must hold whole frames.
    EXPECT_EQ(m.create_voice(3, 22050, 8, 30, &other), host::MIX_BAD_FORMAT);
    EXPECT_EQ(m.create_voice(1, 22050, 12, 30, &other), host::MIX_BAD_FORMAT);
    EXPECT_EQ(m.create_voice(1, 99, 8, 30, &other), host::MIX_BAD_FORMAT);
    EXPECT_EQ(m.create_voice(2, 22050, 16, 6, &other), host::MIX_INVALID_PARAM);
    EXPECT_EQ(m.create_voice(1, 22050, 8, 0, &other), host::MIX_INVALID_PARAM);
    m.destroy_voice(id);
    EXPECT_EQ(m.play(id, false), host::MIX_INVALID_PARAM);
    EXPECT_EQ(m.voice_count(), 0);
}

}  // namespace

namespace {

// The device's own thread moves the cursor of a playing voice (the dummy driver in CI).
TEST(AudioDevice, CallbackRunsTheMixerOnTheAudioThread) {
    // The final 0 keeps a driver already chosen in the environment. This has to happen before the
    // device is opened, when SDL picks its driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::audio_set_offline(false);
    host::Mixer* m = host::audio_open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(host::audio_open(), m);
    int32_t id = 0;
    {
        // The voice is created and started under one lock, so the audio thread cannot mix it half
        // set up.
        host::AudioLock lock;
        ASSERT_EQ(m->create_voice(1, 22050, 8, 22050, &id), host::MIX_OK);
        m->play(id, true);
    }
    uint32_t cursor = 0;
    // Waits up to 200 * 10 ms, two seconds, and leaves as soon as the cursor moves. The lock is
    // taken after the sleep and dropped at the end of each round, so the audio thread is not held
    // up while this one waits.
    for (int i = 0; i < 200 && cursor == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        host::AudioLock lock;
        m->get_position(id, &cursor);
    }
    EXPECT_GT(cursor, 0u);
    host::audio_close();
    EXPECT_EQ(host::audio_mixer(), nullptr);
}

}  // namespace
