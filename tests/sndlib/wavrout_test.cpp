#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/sndlib/wavrout.h"
#include "tests/common/temp_dir.h"

namespace {

void put32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void tag(std::vector<unsigned char>& o, const char* t) { o.insert(o.end(), t, t + 4); }

struct Header {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 8;
    uint32_t fmt_size = 16;
    int64_t data_length = -1;  // -1: the data's true length
};

std::vector<unsigned char> wav(const Header& h, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> o;
    tag(o, "RIFF");
    put32(o, uint32_t(20 + h.fmt_size + data.size()));
    tag(o, "WAVE");
    tag(o, "fmt ");
    put32(o, h.fmt_size);
    put16(o, h.format);
    put16(o, h.channels);
    put32(o, h.rate);
    put32(o, h.rate * h.channels * h.bits / 8);
    put16(o, uint16_t(h.channels * h.bits / 8));
    put16(o, h.bits);
    for (uint32_t i = 16; i < h.fmt_size; ++i) o.push_back(0);
    tag(o, "data");
    put32(o, h.data_length < 0 ? uint32_t(data.size()) : uint32_t(h.data_length));
    o.insert(o.end(), data.begin(), data.end());
    return o;
}

std::vector<unsigned char> ramp(size_t n) {
    std::vector<unsigned char> d(n);
    for (size_t i = 0; i < n; ++i) d[i] = uint8_t(i * 7);
    return d;
}

class WavTest : public ::testing::Test {
protected:
    gmtest::TempDir dir;
    std::string folder() const { return dir.path().string() + "\\"; }

    WavSample* load(const std::vector<unsigned char>& file, std::string* printed = nullptr) {
        dir.write("sound/test.wav", file);
        testing::internal::CaptureStdout();
        WavSample* s = WAV_load_sample((folder() + "SOUND\\").c_str(), "Test.WAV");
        std::string out = testing::internal::GetCapturedStdout();
        if (printed) *printed = out;
        return s;
    }
};

TEST_F(WavTest, LoadsACanonicalFile) {
    auto data = ramp(1000);
    std::string printed;
    WavSample* s = load(wav(Header{}, data), &printed);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(s->samples_per_sec, 22050u);
    EXPECT_EQ(s->channels, 1);
    EXPECT_EQ(s->bits, 8);
    EXPECT_EQ(s->bytes_held, 1000u);
    EXPECT_EQ(s->data_length, 1000u);
    EXPECT_EQ(s->allocated, 1000u);
    EXPECT_EQ(s->data, s->block + 44);
    EXPECT_EQ(std::memcmp(s->data, data.data(), data.size()), 0);
    WAV_free_sample(&s);
    EXPECT_EQ(s, nullptr);
}

TEST_F(WavTest, NonCanonicalHeadersPrintErrorsAndStillLoad) {
    std::string printed;
    Header tag3;
    tag3.format = 3;
    WavSample* s = load(wav(tag3, ramp(100)), &printed);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(printed, "Error reading data from file (1:3)\n");
    EXPECT_EQ(s->bytes_held, 100u);
    WAV_free_sample(&s);

    // A format chunk of 18 bytes puts "data" two bytes later than the parser reads it.
    Header fmt18;
    fmt18.fmt_size = 18;
    s = load(wav(fmt18, ramp(100)), &printed);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(printed.find("Error: Parsing error in WAV header (data)"), std::string::npos);
    EXPECT_NE(s->data_length, 100u);
    EXPECT_LE(s->data_length, 102u);  // never more than the file holds after its 44th byte
    EXPECT_EQ(s->bytes_held, s->data_length);
    WAV_free_sample(&s);
}

TEST_F(WavTest, TruncatedFilesLoadWhatTheyHold) {
    struct Case {
        const char* what;
        size_t keep;      // bytes of the file kept
        int64_t claimed;  // data length in the header
        uint32_t expect_held;
    } const cases[] = {
        {"data cut short", 44 + 100, 1000, 100},
        {"huge claimed length", 44 + 10, 0x7ffffff0, 10},
        {"no data", 44, 500, 0},
        {"header cut in the middle", 30, 500, 0},
        {"empty file", 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Header h;
        h.data_length = c.claimed;
        auto file = wav(h, ramp(1000));
        file.resize(c.keep);
        WavSample* s = load(file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bytes_held, c.expect_held);
        EXPECT_LE(s->data_length, c.expect_held);
        WAV_free_sample(&s);
    }
    EXPECT_EQ(WAV_load_sample(folder().c_str(), "missing.wav"), nullptr);
}

TEST_F(WavTest, StreamOpensAtTheSampleData) {
    Header h;
    h.channels = 2;
    h.bits = 16;
    h.rate = 44100;
    dir.write("music.wav", wav(h, ramp(400)));
    int32_t channels = 0, rate = 0, bits = 0;
    uint32_t length = 0;
    FileHandle f = WAV_open_stream(folder().c_str(), "music.wav", &channels, &rate, &bits, &length);
    ASSERT_NE(f, INVALID_FILE_HANDLE);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(length, 400u);
    unsigned char first[3] = {};
    EXPECT_EQ(file_read(f, first, 3), 3);
    EXPECT_EQ(first[1], 7);
    EXPECT_EQ(first[2], 14);
    file_close(f);
    // Every out argument may be left out.
    f = WAV_open_stream(folder().c_str(), "music.wav", nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(f, INVALID_FILE_HANDLE);
    file_close(f);
    EXPECT_EQ(WAV_open_stream(folder().c_str(), "none.wav", nullptr, nullptr, nullptr, nullptr), INVALID_FILE_HANDLE);
}

TEST(Wav, BuiltHeaderMakesACompleteImageThatParsesBack) {
    WavSample* s = WAV_alloc_sample();
    ASSERT_NE(s, nullptr);
    s->channels = 2;
    s->bits = 16;
    s->samples_per_sec = 44100;
    ASSERT_EQ(WAV_alloc_data(s, 1000), 1);
    EXPECT_EQ(s->data_length, 1000u);
    s->bytes_held = 1000;
    WAV_build_header(s);
    const uint8_t* h = s->block;
    auto u32 = [&](int o) { return uint32_t(h[o] | h[o + 1] << 8 | h[o + 2] << 16 | uint32_t(h[o + 3]) << 24); };
    auto u16 = [&](int o) { return uint32_t(h[o] | h[o + 1] << 8); };
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    EXPECT_EQ(u32(4), 1036u);
    EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);
    EXPECT_EQ(u32(28), 176400u);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 1000u);

    WavSample* p = WAV_parse_image(s->block, 44 + 1000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->channels, 2);
    EXPECT_EQ(p->samples_per_sec, 44100u);
    EXPECT_EQ(p->bytes_held, 1000u);
    EXPECT_EQ(p->data, s->block + 44);
    WAV_free_sample(&p);  // the image stays
    // An image that lies about its length is held to its size; bad images are refused.
    EXPECT_EQ((p = WAV_parse_image(s->block, 44 + 10)) ? p->bytes_held : 0u, 10u);
    WAV_free_sample(&p);
    EXPECT_EQ(WAV_parse_image(s->block, 43), nullptr);
    s->block[20] = 3;
    EXPECT_EQ(WAV_parse_image(s->block, 1044), nullptr);
    WAV_rewind_sample(s);
    EXPECT_EQ(s->bytes_held, 0u);
    WAV_free_sample(&s);
}

TEST(Wav, DataSetEffectsAreCanonicalSounds) {
    const char* names[] = {"samples\\hut.wav",          "samples\\set.wav",          "samples\\hike.wav",
                           "samples\\fbqbred.wav",      "samples\\fbqbgrn.wav",      "samples\\fbqbblue.wav",
                           "samples\\fbqbblck.wav",     "samples\\crowd.wav",        "samples\\Lnwhist.wav",
                           "samples\\NewLine2.wav",     "samples\\Grunt10.wav",      "samples\\Grunt12.wav",
                           "samples\\Ltackle1.wav",     "samples\\Medhit1.wav",      "samples\\Medhit2.wav",
                           "front\\sound\\defs051.wav", "front\\sound\\defs052.wav", "front\\sound\\defs011.wav",
                           "front\\sound\\defs012.wav", "front\\sound\\defs02.wav",  "front\\sound\\defs03a.wav",
                           "front\\sound\\defs053.wav", "front\\sound\\defs054.wav", "front\\sound\\defs055.wav",
                           "front\\sound\\defs056.wav", "front\\sound\\defs06a.wav"};
    const std::string root = std::string(GM_DATA_DIR) + "/";
    for (const char* name : names) {
        std::string n = name;
        size_t cut = n.rfind('\\') + 1;
        testing::internal::CaptureStdout();
        WavSample* s = WAV_load_sample((root + n.substr(0, cut)).c_str(), n.substr(cut).c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->samples_per_sec, 22050u);
        EXPECT_EQ(s->channels, 1);
        EXPECT_EQ(s->bits, 8);
        EXPECT_GT(s->bytes_held, 1000u) << name;
        EXPECT_EQ(s->bytes_held, s->data_length);
        WAV_free_sample(&s);
    }
}

}  // namespace
