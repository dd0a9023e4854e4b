#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datakit/sound_synth.h"
#include "datakit/speech.h"

namespace {

TEST(Speech, DecodesAndTrimsToEightBitsAt22050) {
    // 16-bit at 44,100 Hz: 0.1 s of silence, 0.1 s of a loud square wave, 0.1 s of silence.
    std::vector<double> s(4410, 0.0);
    for (int i = 0; i < 4410; ++i) s.push_back((i / 50) % 2 ? 0.5 : -0.5);
    s.resize(s.size() + 4410, 0.0);
    auto image = kit::wav_image(1, 44100, 16, kit::pcm_s16(s));
    std::vector<int16_t> samples;
    int32_t rate = 0;
    ASSERT_TRUE(kit::decode_wav(image, &samples, &rate));
    EXPECT_EQ(rate, 44100);
    ASSERT_EQ(samples.size(), s.size());
    auto u8 = kit::trim_to_u8(samples, rate);
    // Half the rate, the quiet ends cut down to margins of 10 ms before and 40 ms after.
    EXPECT_NEAR(double(u8.size()), (4410 + 441 + 1764) / 2.0, 2);
    EXPECT_EQ(u8.front(), 128);
    EXPECT_NEAR(u8[221 + 10], 128 - 64, 1);
    // A data chunk claiming more than the image holds is read as far as the image goes.
    image[40] = 0xff;
    image[41] = 0xff;
    ASSERT_TRUE(kit::decode_wav(image, &samples, &rate));
    EXPECT_EQ(samples.size(), s.size());
    // Not a PCM WAV image.
    image[20] = 3;
    EXPECT_FALSE(kit::decode_wav(image, &samples, &rate));
    EXPECT_FALSE(kit::decode_wav(std::vector<uint8_t>(10, 0), &samples, &rate));
}

TEST(Speech, WithoutTheSpeakerEveryWordIsSilence) {
    std::string old = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-folder", 1);
    bool spoken = true;
    auto sounds = kit::speak_all({{"hello", 50, 165}, {"there", 50, 165}}, &spoken);
    setenv("PATH", old.c_str(), 1);
    EXPECT_FALSE(spoken);
    ASSERT_EQ(sounds.size(), 2u);
    for (const auto& s : sounds) {
        ASSERT_FALSE(s.empty());
        for (uint8_t b : s) ASSERT_EQ(b, 128);
    }
}

}  // namespace
