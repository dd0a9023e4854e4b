/*
 * Builds WAV files byte by byte in memory and checks how the WAV routines read, refuse and rebuild
 * them. The bytes go to a temporary folder for WAV_load_sample and WAV_open_stream, or straight to
 * WAV_parse_image, and the results are compared with the format and data that went in. Two
 * builders feed the tests: one writes the plain layout and can lie about its data length, the
 * other joins chunks in whatever order it is given. Samples that are returned must be released
 * with WAV_free_sample and stream handles with file_close. The last test reads real sounds from
 * the data folder instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/sndlib/wavrout.h"
#include "tests/common/temp_dir.h"

namespace {

// Appends v low byte first, the order RIFF uses, whatever the host's own byte order: 1036 (0x40C)
// becomes 0C 04 00 00.
void put32(std::vector<unsigned char>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<unsigned char>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
// Copies exactly four characters and no terminator, so t must hold at least four. Shorter ids
// carry their own space, as in "fmt ".
void tag(std::vector<unsigned char>& o, const char* t) { o.insert(o.end(), t, t + 4); }

// The defaults describe 8-bit mono PCM at 22,050 Hz with a 16-byte format chunk, so a test sets
// just the fields it is about.
struct Header {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 8;
    uint32_t fmt_size = 16;
    int64_t data_length = -1;  // -1: the data's true length
};

// With the default fmt_size the header takes 44 bytes, so sample data starts at offset 44; the
// tests that cut files short count on that. No pad byte follows data of odd length.
std::vector<unsigned char> wav(const Header& h, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> o;
    tag(o, "RIFF");
    // The RIFF size leaves out its own 8 bytes. The 20 is "WAVE" (4) plus the id and size of two
    // chunks (8 each): 1000 data bytes with a 16-byte format give 1036.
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
    // A longer format chunk is filled up with zeros, so its body really has the size written
    // above.
    for (uint32_t i = 16; i < h.fmt_size; ++i) o.push_back(0);
    tag(o, "data");
    // A claimed length changes this field alone. The RIFF size above still follows the real data,
    // so the two can disagree.
    put32(o, h.data_length < 0 ? uint32_t(data.size()) : uint32_t(h.data_length));
    o.insert(o.end(), data.begin(), data.end());
    return o;
}

// Neighbouring bytes differ by 7 modulo 256, and the pattern repeats only after 256 bytes, so data
// read from a slightly wrong offset fails the comparison. Byte 37 is 259 - 256 = 3.
std::vector<unsigned char> ramp(size_t n) {
    std::vector<unsigned char> d(n);
    for (size_t i = 0; i < n; ++i) d[i] = uint8_t(i * 7);
    return d;
}

class WavTest : public ::testing::Test {
protected:
    gmtest::TempDir dir;
    // The trailing backslash matters because callers append a subfolder or pass the result as the
    // folder argument beside a bare file name.
    std::string folder() const { return dir.path().string() + "\\"; }

    // Writes the file as "sound/test.wav" but asks for "SOUND\Test.WAV", so each load also depends
    // on the path lookup ignoring case and accepting backslashes. The file stays on disk
    // afterwards, and the tests below open it again. The caller owns the returned sample; without
    // `printed` the captured output is dropped.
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
    // The block holds the 44 header bytes as well as the samples, and data points inside it, so it
    // is not a separate allocation.
    EXPECT_EQ(s->data, s->block + 44);
    EXPECT_EQ(std::memcmp(s->data, data.data(), data.size()), 0);
    // Takes the pointer's address and clears it, which the next line checks.
    WAV_free_sample(&s);
    EXPECT_EQ(s, nullptr);
}

// A RIFF file of the given chunks; a chunk of odd size is followed by its pad byte.
struct Chunk {
    const char* id;
    std::vector<unsigned char> body;
};
// Joins the chunks in the order given, without checking that the order or the set makes sense, so
// the same function builds both valid and broken files.
std::vector<unsigned char> riff(const std::vector<Chunk>& chunks) {
    std::vector<unsigned char> o;
    tag(o, "RIFF");
    // A placeholder: the total is known only once the chunks and their pad bytes are in, and it is
    // patched in at offset 4 below.
    put32(o, 0);
    tag(o, "WAVE");
    for (const Chunk& c : chunks) {
        tag(o, c.id);
        put32(o, uint32_t(c.body.size()));
        o.insert(o.end(), c.body.begin(), c.body.end());
        // The pad byte counts towards the RIFF size but not the chunk's own size. Being 0xEE and
        // not zero, it shows up if a reader takes it for data or for the start of the next id.
        if (c.body.size() % 2) o.push_back(0xEE);
    }
    const uint32_t size = uint32_t(o.size() - 8);
    for (int i = 0; i < 4; ++i) o[4 + i] = uint8_t(size >> (8 * i));
    return o;
}

// The body of a "fmt " chunk; `extension` bytes follow the 16 common ones.
std::vector<unsigned char> fmt(uint16_t format, uint16_t channels, uint16_t bits,
                               const std::vector<unsigned char>& extension = {}) {
    // Rate and frame size are derived from the arguments: 16-bit stereo gives 88,200 bytes a
    // second and 4 bytes a frame. Integer division makes the frame size 0 for 4-bit mono.
    std::vector<unsigned char> o;
    put16(o, format);
    put16(o, channels);
    put32(o, 22050);
    put32(o, 22050u * channels * bits / 8);
    put16(o, uint16_t(channels * bits / 8));
    put16(o, bits);
    o.insert(o.end(), extension.begin(), extension.end());
    return o;
}

// The 24-byte extension of WAVE_FORMAT_EXTENSIBLE with the given valid bits and sub-format tag
// (1 PCM, 3 float) in the standard GUID.
std::vector<unsigned char> extensible(uint16_t valid_bits, uint16_t sub_format) {
    std::vector<unsigned char> o;
    // The count covers what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of GUID
    // make 22, and with the count itself the extension is 24 bytes.
    put16(o, 22);
    put16(o, valid_bits);
    put32(o, 3);  // channel mask: front left and right
    put16(o, sub_format);
    const unsigned char rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    o.insert(o.end(), rest, rest + 14);
    return o;
}

// Works on its own copy of the file. The offset must leave four bytes in it: 0 replaces "RIFF" and
// 8 replaces "WAVE".
std::vector<unsigned char> retagged(std::vector<unsigned char> file, size_t at, const char* t) {
    std::memcpy(file.data() + at, t, 4);
    return file;
}

// Stops at the first zero byte, even one inside the literal. The LIST body in the next test is
// therefore 9 bytes long, an odd size that brings a pad byte.
std::vector<unsigned char> text(const char* t) { return std::vector<unsigned char>(t, t + std::strlen(t)); }

// Files as other programs write them: chunks before, between and after "fmt " and "data", odd
// chunk sizes with their pad byte, long format chunks and the extensible form of plain PCM. The
// loader, the stream and the image parser all find the same format and exactly the data bytes.
TEST_F(WavTest, FindsFormatAndDataAmongOtherChunks) {
    // The odd length gives the data chunk a pad byte too, so a reader that rounds up would report
    // 302 bytes. It is also no whole number of 16-bit frames, and all 301 bytes are still
    // expected.
    const auto data = ramp(301);
    const uint16_t mono = 1, stereo = 2;
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
        uint16_t channels, bits;
    } const cases[] = {
        {"canonical", riff({{"fmt ", fmt(1, mono, 8)}, {"data", data}}), 1, 8},
        {"16-bit stereo", riff({{"fmt ", fmt(1, stereo, 16)}, {"data", data}}), 2, 16},
        {"18-byte format chunk", riff({{"fmt ", fmt(1, mono, 8, {0, 0})}, {"data", data}}), 1, 8},
        {"LIST between, odd size",
         riff({{"fmt ", fmt(1, mono, 16)}, {"LIST", text("INFOISFT\x05\0\0\0Lavf\0")}, {"data", data}}), 1, 16},
        {"bext and fact before",
         riff({{"bext", std::vector<unsigned char>(602, 'b')},
               {"fmt ", fmt(1, stereo, 8)},
               {"fact", {1, 2, 3, 4}},
               {"data", data}}),
         2, 8},
        {"extensible PCM", riff({{"fmt ", fmt(0xFFFE, stereo, 16, extensible(16, 1))}, {"data", data}}), 2, 16},
        {"chunk after the data", riff({{"fmt ", fmt(1, mono, 8)}, {"data", data}, {"id3 ", text("tag")}}), 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string printed;
        WavSample* s = load(c.file, &printed);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(printed, "");
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->bits, c.bits);
        EXPECT_EQ(s->samples_per_sec, 22050u);
        ASSERT_EQ(s->bytes_held, data.size());
        EXPECT_EQ(std::memcmp(s->data, data.data(), data.size()), 0);
        WAV_free_sample(&s);

        // The parsed sample points into the image it was given, so c.file has to outlive p.
        WavSample* p = WAV_parse_image(c.file.data(), uint32_t(c.file.size()));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->channels, c.channels);
        EXPECT_EQ(p->bits, c.bits);
        ASSERT_EQ(p->bytes_held, data.size());
        EXPECT_EQ(std::memcmp(p->data, data.data(), data.size()), 0);
        WAV_free_sample(&p);

        int32_t channels = 0, rate = 0, bits = 0;
        uint32_t length = 0;
        // Opens the file that load() wrote for this case.
        FileHandle f = WAV_open_stream((folder() + "sound\\").c_str(), "test.wav", &channels, &rate, &bits, &length);
        ASSERT_NE(f, INVALID_FILE_HANDLE);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(length, data.size());
        std::vector<unsigned char> first(data.size());
        // Reads without seeking first: the handle must already stand on the first data byte, past
        // any chunks before it.
        EXPECT_EQ(file_read(f, first.data(), uint32_t(first.size())), int32_t(first.size()));
        EXPECT_EQ(first, data);
        file_close(f);
    }
}

// What the mixer cannot play, and files that are no WAV files, are refused by all three
// readers with a message: never sample data read as something it is not.
TEST_F(WavTest, RefusesWhatTheMixerCannotPlay) {
    // 96 bytes are whole frames for the PCM and float layouts below that have channels (3, 4, 6 or
    // 8 bytes), so an incomplete last frame cannot be the reason for a refusal.
    const auto data = ramp(96);
    const uint16_t mono = 1;
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
        const char* message;
    } const cases[] = {
        {"u-law", riff({{"fmt ", fmt(7, mono, 8, {0, 0})}, {"data", data}}), "format tag 7 is not PCM"},
        {"a-law", riff({{"fmt ", fmt(6, mono, 8, {0, 0})}, {"data", data}}), "format tag 6 is not PCM"},
        {"IMA ADPCM", riff({{"fmt ", fmt(0x11, mono, 4, {2, 0, 0xF9, 0x01})}, {"fact", {0, 1, 0, 0}}, {"data", data}}),
         "format tag 17 is not PCM"},
        {"float", riff({{"fmt ", fmt(3, mono, 32)}, {"data", data}}), "format tag 3 is not PCM"},
        {"24-bit PCM", riff({{"fmt ", fmt(1, mono, 24)}, {"data", data}}), "24 bits per sample"},
        {"32-bit PCM", riff({{"fmt ", fmt(1, mono, 32)}, {"data", data}}), "32 bits per sample"},
        {"4 channels", riff({{"fmt ", fmt(1, 4, 16)}, {"data", data}}), "4 channels"},
        {"no channels", riff({{"fmt ", fmt(1, 0, 16)}, {"data", data}}), "0 channels"},
        {"extensible float", riff({{"fmt ", fmt(0xFFFE, 2, 32, extensible(32, 3))}, {"data", data}}),
         "extensible sub-format is not PCM"},
        {"extensible 24-bit", riff({{"fmt ", fmt(0xFFFE, 2, 24, extensible(24, 1))}, {"data", data}}),
         "24 bits per sample"},
        {"extensible 12 bits in 16", riff({{"fmt ", fmt(0xFFFE, 2, 16, extensible(12, 1))}, {"data", data}}),
         "12 valid bits in 16"},
        {"extensible cut short", riff({{"fmt ", fmt(0xFFFE, 2, 16, {22, 0, 16, 0})}, {"data", data}}),
         "Parsing error in WAV header (fmt )"},
        {"format chunk of 14 bytes", riff({{"fmt ", std::vector<unsigned char>(14, 1)}, {"data", data}}),
         "Parsing error in WAV header (fmt )"},
        {"no data chunk", riff({{"fmt ", fmt(1, mono, 8)}, {"LIST", data}}), "Parsing error in WAV header (data)"},
        {"data before the format", riff({{"data", data}, {"fmt ", fmt(1, mono, 8)}}),
         "Parsing error in WAV header (fmt )"},
        {"no format chunk", riff({{"LIST", text("INFO")}}), "Parsing error in WAV header (fmt )"},
        {"not RIFF", retagged(riff({{"fmt ", fmt(1, mono, 8)}, {"data", data}}), 0, "RIFX"),
         "Parsing error in WAV header (RIFF)"},
        {"not WAVE", retagged(riff({{"fmt ", fmt(1, mono, 8)}, {"data", data}}), 8, "AVI "),
         "Parsing error in WAV header (RIFF)"},
        {"empty file", {}, "Parsing error in WAV header (RIFF)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string printed;
        EXPECT_EQ(load(c.file, &printed), nullptr);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(printed.rfind("Error: ", 0), 0u) << printed;
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;

        // Output is swallowed from here on; the wording is compared for load() alone, and the
        // other readers are judged by their return values.
        testing::internal::CaptureStdout();
        EXPECT_EQ(WAV_parse_image(c.file.data(), uint32_t(c.file.size())), nullptr);
        FileHandle f = WAV_open_stream((folder() + "sound\\").c_str(), "test.wav", nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(f, INVALID_FILE_HANDLE);
        // EXPECT_EQ does not stop the test, so a handle opened against expectation is closed here
        // before f is reused.
        if (f != INVALID_FILE_HANDLE) file_close(f);
        testing::internal::GetCapturedStdout();

        WavSample* s = WAV_alloc_sample();
        f = datapath_open_read((folder() + "sound\\test.wav").c_str());
        ASSERT_NE(f, INVALID_FILE_HANDLE);
        testing::internal::CaptureStdout();
        // Zero means refusal. The sample and the handle still belong to the caller, who releases
        // both below.
        EXPECT_EQ(WAV_read_header(s, f), 0u);
        testing::internal::GetCapturedStdout();
        file_close(f);
        WAV_free_sample(&s);
    }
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Header h;
        h.data_length = c.claimed;
        auto file = wav(h, ramp(1000));
        // Cuts the file after the header was written, so the header goes on claiming more than is
        // there. With 110 bytes kept...
        file.resize(c.keep);
        WavSample* s = load(file);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bytes_held, c.expect_held);
        // The claimed length must be brought down to what was read, or later users of data_length
        // would run past the held bytes. A file with no data at all still gives a sample, with
        // zero bytes in it.
        EXPECT_LE(s->data_length, c.expect_held);
        WAV_free_sample(&s);
    }
    // Cut before the data chunk starts, the file has no sample data to give.
    Header h;
    auto cut = wav(h, ramp(10));
    // 30 bytes end inside the format chunk, whose body runs from offset 20 to 36.
    cut.resize(30);
    EXPECT_EQ(load(cut), nullptr);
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
    // The ramp begins 0, 7, 14. Byte 0 is not checked, since it would equal the array's initial
    // value anyway.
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
    // WAV_alloc_data has set data_length; the test sets the count of held bytes itself, as nothing
    // was read into the block.
    s->bytes_held = 1000;
    WAV_build_header(s);
    const uint8_t* h = s->block;
    // The top byte is widened to unsigned before its shift, because a value of 0x80 or more
    // shifted by 24 would not fit a signed int.
    auto u32 = [&](int o) { return uint32_t(h[o] | h[o + 1] << 8 | h[o + 2] << 16 | uint32_t(h[o + 3]) << 24); };
    auto u16 = [&](int o) { return uint32_t(h[o] | h[o + 1] << 8); };
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    // 44 header bytes less the first 8, plus 1000 of data.
    EXPECT_EQ(u32(4), 1036u);
    EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);
    // 44,100 frames of 4 bytes each.
    EXPECT_EQ(u32(28), 176400u);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 1000u);

    WavSample* p = WAV_parse_image(s->block, 44 + 1000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->channels, 2);
    EXPECT_EQ(p->samples_per_sec, 44100u);
    EXPECT_EQ(p->bits, 16);
    EXPECT_EQ(p->bytes_held, 1000u);
    EXPECT_EQ(p->data, s->block + 44);
    // Frees the parsed sample but not the bytes it points at, which belong to s and are parsed
    // again below.
    WAV_free_sample(&p);  // the image stays
    // An image that lies about its length is held to its size; bad images are refused.
    EXPECT_EQ((p = WAV_parse_image(s->block, 44 + 10)) ? p->bytes_held : 0u, 10u);
    WAV_free_sample(&p);
    // One byte less than the 44-byte header is refused.
    EXPECT_EQ(WAV_parse_image(s->block, 43), nullptr);
    // Offset 20 is the low byte of the format tag, so the image now claims tag 3 (float) and is
    // refused although its size is right.
    s->block[20] = 3;
    EXPECT_EQ(WAV_parse_image(s->block, 1044), nullptr);
    // Rewinding drops the count of held bytes to zero; the sample itself still has to be freed.
    WAV_rewind_sample(s);
    EXPECT_EQ(s->bytes_held, 0u);
    WAV_free_sample(&s);
}

TEST(Wav, DataSetEffectsAreCanonicalSounds) {
    // The match's samples lie in the match's "game" folder, the front end's at the data root.
    const char* names[] = {"game\\samples\\hut.wav",      "game\\samples\\set.wav",     "game\\samples\\hike.wav",
                           "game\\samples\\fbqbred.wav",  "game\\samples\\fbqbgrn.wav", "game\\samples\\fbqbblue.wav",
                           "game\\samples\\fbqbblck.wav", "game\\samples\\crowd.wav",   "game\\samples\\Lnwhist.wav",
                           "game\\samples\\NewLine2.wav", "game\\samples\\Grunt10.wav", "game\\samples\\Grunt12.wav",
                           "game\\samples\\Ltackle1.wav", "game\\samples\\Medhit1.wav", "game\\samples\\Medhit2.wav",
                           "front\\sound\\defs051.wav",   "front\\sound\\defs052.wav",  "front\\sound\\defs011.wav",
                           "front\\sound\\defs012.wav",   "front\\sound\\defs02.wav",   "front\\sound\\defs03a.wav",
                           "front\\sound\\defs053.wav",   "front\\sound\\defs054.wav",  "front\\sound\\defs055.wav",
                           "front\\sound\\defs056.wav",   "front\\sound\\defs06a.wav"};
    const std::string root = std::string(GM_DATA_DIR) + "/";
    for (const char* name : names) {
        std::string n = name;
        // Splits after the last backslash, which stays with the folder: "game\samples\hut.wav"
        // becomes "game\samples\" and "hut.wav".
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
        // The kit writes canonical files: the samples are the file's bytes after its 44th.
        FileHandle f = datapath_open_read((root + n).c_str());
        ASSERT_NE(f, INVALID_FILE_HANDLE);
        std::vector<unsigned char> file(size_t(file_size(f)));
        EXPECT_EQ(file_read(f, file.data(), uint32_t(file.size())), int32_t(file.size()));
        file_close(f);
        // Stops the test on a size mismatch, because the comparison below would otherwise read
        // past the end of the shorter buffer.
        ASSERT_EQ(file.size(), 44 + size_t(s->bytes_held)) << name;
        EXPECT_EQ(std::memcmp(s->data, file.data() + 44, s->bytes_held), 0) << name;
        WAV_free_sample(&s);
    }
}

}  // namespace
