#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/sndlib/sndstream.h"
#include "Game/sndlib/wavrout.h"
#include "platform/heap.h"
#include "tests/common/temp_dir.h"
#include "tests/sndlib/sound_fixture.h"

namespace {

constexpr uint32_t LENGTH = 2000;  // halves of 1,000 bytes
constexpr uint32_t HALF = LENGTH / 2;

std::vector<unsigned char> wav_file(const std::vector<uint8_t>& data, uint16_t bits = 8) {
    std::vector<unsigned char> o = {'R', 'I', 'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                                    'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
    };
    put32(22050);
    put32(22050 * bits / 8);
    o.push_back(uint8_t(bits / 8));
    o.push_back(0);
    o.push_back(uint8_t(bits));
    o.push_back(0);
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    put32(uint32_t(data.size()));
    o.insert(o.end(), data.begin(), data.end());
    return o;
}

// Stream data whose every byte tells where it came from (and is never 128 by itself).
std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> d(n);
    for (size_t i = 0; i < n; ++i) d[i] = uint8_t(i % 251 == 128 ? 1 : i % 251);
    return d;
}

class StreamTest : public sndtest::SoundTest {
protected:
    gmtest::TempDir dir;
    SoundBuffer* music = nullptr;

    void open_stream(const std::vector<uint8_t>& data, uint16_t bits = 8, uint32_t length = LENGTH) {
        dir.write("music.wav", wav_file(data, bits));
        int32_t channels = 0, rate = 0, b = 0;
        FileHandle f = WAV_open_stream((dir.path().string() + "/").c_str(), "music.wav", &channels, &rate, &b, nullptr);
        ASSERT_NE(f, INVALID_FILE_HANDLE);
        music = SB_create_streamed_buffer(&music, f, channels, rate, b, length);
        ASSERT_NE(music, nullptr);
        ASSERT_EQ(SND_add_buffer(music), 1);
    }
    // The bytes the device holds.
    std::vector<uint8_t> contents(uint32_t offset, uint32_t count) {
        void* p1 = nullptr;
        void* p2 = nullptr;
        uint32_t n1 = 0, n2 = 0;
        host::audio_mixer()->lock(music->voice, offset, count, &p1, &n1, &p2, &n2);
        auto* b = static_cast<uint8_t*>(p1);
        return std::vector<uint8_t>(b, b + n1);
    }
    // Service passes of 100 bytes of play each, until the cursor is in the wanted half.
    void play_into(bool first_half, int limit = 100) {
        for (int i = 0; i < limit && music; ++i) {
            mix(200);
            SND_update();
            if (!music || (SB_get_position(music) < HALF) == first_half) return;
        }
    }
};

std::vector<uint8_t> slice(const std::vector<uint8_t>& d, size_t from, size_t n) {
    return std::vector<uint8_t>(d.begin() + std::ptrdiff_t(from), d.begin() + std::ptrdiff_t(from + n));
}

TEST_F(StreamTest, FileOfExactlyOneHalfStopsWhenTheCursorEntersTheEmptyHalf) {
    auto data = pattern(HALF);
    open_stream(data);
    ASSERT_EQ(SB_play_streamed_buffer(music, 0), 1);
    EXPECT_EQ(contents(0, HALF), data);
    SND_update();  // starts it
    EXPECT_EQ(SB_is_streaming(music), 1);
    EXPECT_EQ(SB_is_looping(music), 1);
    SND_update();  // the first refill finds no data
    EXPECT_EQ(contents(HALF, HALF), std::vector<uint8_t>(HALF, 128));
    EXPECT_NE(music->state & SB_STATE_END_OF_DATA, 0u);
    play_into(false);
    EXPECT_EQ(SB_is_playing(music), 0);
    EXPECT_GE(SB_get_position(music), HALF);
    EXPECT_LT(SB_get_position(music), HALF + 200);
    EXPECT_NE(music, nullptr);  // not destroyed without the flag
}

TEST_F(StreamTest, PartialLastHalfIsPaddedAndTheNextRefillEndsTheStream) {
    auto data = pattern(2500);
    open_stream(data);
    SB_play_streamed_buffer(music, 1);
    SND_update();
    SND_update();  // second half: bytes 1,000 to 1,999
    EXPECT_EQ(contents(HALF, HALF), slice(data, 1000, 1000));
    play_into(false);  // refilled the first half: the last 500 bytes, then silence
    auto first = contents(0, HALF);
    EXPECT_EQ(slice(first, 0, 500), slice(data, 2000, 500));
    EXPECT_EQ(slice(first, 500, 500), std::vector<uint8_t>(500, 128));
    EXPECT_EQ(music->state & SB_STATE_END_OF_DATA, 0u);
    play_into(true);  // the next refill reads nothing
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->state & SB_STATE_END_OF_DATA, 0u);
    EXPECT_EQ(contents(HALF, HALF), std::vector<uint8_t>(HALF, 128));
    play_into(false);
    EXPECT_EQ(music, nullptr);  // stopped on entering the silent half, and destroyed
    EXPECT_EQ(SND_count_buffers(), 0);
}

TEST_F(StreamTest, LoopPointZeroPlaysTheDataRoundAndRound) {
    auto data = pattern(1500);
    open_stream(data);
    SB_set_streamed_loop(music, 0);
    SB_play_streamed_buffer(music, 0);
    SND_update();
    SND_update();
    // Half two: the last 500 bytes, then from the loop point on until the half is full.
    auto second = contents(HALF, HALF);
    EXPECT_EQ(slice(second, 0, 500), slice(data, 1000, 500));
    EXPECT_EQ(slice(second, 500, 500), slice(data, 0, 500));
    play_into(false);
    play_into(true);
    EXPECT_EQ(contents(0, HALF), slice(data, 500, 1000));
    for (int round = 0; round < 10; ++round) {
        play_into(false);
        play_into(true);
    }
    EXPECT_EQ(SB_is_playing(music), 1);
    EXPECT_EQ(music->state & SB_STATE_END_OF_DATA, 0u);
    // 24 halves have been loaded from the 1,500-byte loop; the 23rd went into the first half and
    // began 22 x 1,000 bytes into the data: at byte 1,000 of its round.
    auto expected = slice(data, 1000, 500);
    auto wrapped = slice(data, 0, 500);
    expected.insert(expected.end(), wrapped.begin(), wrapped.end());
    EXPECT_EQ(contents(0, HALF), expected);
}

TEST_F(StreamTest, ShortLoopFillsAWholeHalf) {
    auto data = pattern(1030);
    open_stream(data);
    SB_set_streamed_loop(music, 1000);  // a 30-byte loop at the end
    SB_play_streamed_buffer(music, 0);
    SND_update();
    SND_update();
    auto second = contents(HALF, HALF);
    for (uint32_t i = 0; i < HALF; ++i) ASSERT_EQ(second[i], data[1000 + (i % 30)]) << i;
}

TEST_F(StreamTest, SixteenBitStreamPadsWithItsOwnSilence) {
    open_stream(pattern(600), 16);
    SB_play_streamed_buffer(music, 0);
    auto first = contents(0, HALF);
    EXPECT_EQ(slice(first, 600, 400), std::vector<uint8_t>(400, 0));
}

TEST_F(StreamTest, UnderrunStopsAndRestartsWhenDataArrives) {
    music = SB_create_buffer(&music, 1, 22050, 8, LENGTH);
    ASSERT_NE(music, nullptr);
    SND_add_buffer(music);
    ASSERT_EQ(SB_play_streamed_buffer(music, 0), 1);  // nothing to prime with
    SND_update();
    EXPECT_EQ(SB_is_playing(music), 1);
    mix(300);
    SND_update();
    EXPECT_EQ(music->underrun, 1);
    EXPECT_EQ(SB_is_playing(music), 0);
    uint32_t cursor = SB_get_position(music);
    SND_update();  // still nothing
    EXPECT_EQ(SB_is_playing(music), 0);
    std::vector<uint8_t> data(HALF, 77);
    SB_set_stream_data(music, data.data(), uint32_t(data.size()));
    SND_update();
    EXPECT_EQ(music->underrun, 0);
    EXPECT_EQ(SB_is_playing(music), 1);
    EXPECT_EQ(SB_get_position(music), cursor);  // on from where it stood
    EXPECT_EQ(contents(0, HALF), data);
    EXPECT_EQ(music->last_filled, 1);
    SND_remove_buffer(music);
    SB_destroy_buffer(&music);
}

// Data handed in that is shorter than a half fills the rest of the half with silence; nothing
// past the caller's bytes is read, and the caller's memory is not kept.
TEST_F(StreamTest, HandedInDataShorterThanAHalfIsPaddedWithSilence) {
    music = SB_create_buffer(&music, 1, 22050, 8, LENGTH);
    ASSERT_NE(music, nullptr);
    SND_add_buffer(music);
    {
        std::vector<uint8_t> data(300, 77);
        SB_set_stream_data(music, data.data(), uint32_t(data.size()));
    }
    ASSERT_EQ(SB_play_streamed_buffer(music, 0), 1);
    std::vector<uint8_t> expected(300, 77);
    expected.resize(HALF, 128);
    EXPECT_EQ(contents(0, HALF), expected);
    SND_remove_buffer(music);
    SB_destroy_buffer(&music);
}

TEST_F(StreamTest, CreationFailureClosesTheFile) {
    SND_shutdown();
    dir.write("x.wav", wav_file(pattern(10)));
    FileHandle f = WAV_open_stream((dir.path().string() + "/").c_str(), "x.wav", nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(f, INVALID_FILE_HANDLE);
    SoundBuffer* b = SB_create_streamed_buffer(&b, f, 1, 22050, 8, LENGTH);
    EXPECT_EQ(b, nullptr);
    char c;
    EXPECT_EQ(file_read(f, &c, 1), -1);  // closed
    host::audio_set_offline(true);
    ASSERT_EQ(SND_init(), 1);
    EXPECT_EQ(SB_play_streamed_buffer(nullptr, 0), 0);
}

// The data set's music streams from its files through to the end, as the front end plays it.
TEST_F(StreamTest, DataSetMusicPlaysThrough) {
    for (const char* name : {"30s_1.wav", "50s_2.wav", "60s_3.wav", "90s_4.wav", "90global.wav"}) {
        SCOPED_TRACE(name);
        int32_t channels = 0, rate = 0, bits = 0;
        uint32_t length = 0;
        FileHandle f = WAV_open_stream((std::string(GM_DATA_DIR) + "/front/music/").c_str(), name, &channels, &rate,
                                       &bits, &length);
        ASSERT_NE(f, INVALID_FILE_HANDLE);
        EXPECT_EQ(bits, 8);
        const double seconds = double(length) / (rate * channels);
        EXPECT_GT(seconds, 30.0);
        music = SB_create_streamed_buffer(&music, f, channels, rate, bits, 705600);  // the front end's size
        ASSERT_NE(music, nullptr);
        SND_add_buffer(music);
        SB_play_streamed_buffer(music, 1);
        int passes = 0;
        while (music && passes < 60 * 120) {
            pass();
            ++passes;
        }
        EXPECT_EQ(music, nullptr);
        // It ends once the silent half is reached: after the data and before another half.
        EXPECT_GT(passes / 60.0, seconds);
        EXPECT_LT(passes / 60.0, seconds + 705600 / 2.0 / rate + 1);
    }
}

}  // namespace
