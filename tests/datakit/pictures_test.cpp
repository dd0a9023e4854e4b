/*
 * Checks that what the kit writes is what the game reads: plain and packed pictures, raw LZSS data
 * and the field palette. The fixture gives each test its own folder and decoder ring, and the
 * picture tests write through the kit's context and read back with the game's decoders. Pictures
 * come from a generator with fixed seeds, so a failure repeats exactly. The palette test needs no
 * fixture and reads the data set that the build wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "datakit/palettes.h"
#include "datakit/pcx_writer.h"
#include "platform/lzss.h"
#include "platform/pcx.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Noise, long flat runs and repeating patterns in one picture.
Bytes test_picture(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes px(size_t(w) * h);
    // The row number modulo 3 picks the content. The middle kind has flat runs of 37 pixels: x =
    // 74 gives 2 * 50 + 3 = 103, and larger values wrap to a byte. The last kind cycles through
    // 200 to 204 with scattered zeros: in row 2, x = 3 gives 203 and x = 6 gives 0.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t v;
            if (y % 3 == 0)
                v = uint8_t(rng());
            else if (y % 3 == 1)
                v = uint8_t(x / 37 * 50 + 3);
            else
                v = uint8_t((x * 7 + y) % 11 == 0 ? 0 : 200 + x % 5);
            px[size_t(y) * w + x] = v;
        }
    }
    return px;
}

Bytes read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KitPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ctx_.root = dir_.path();
        // Done for each test, because TearDown frees the ring again.
        ASSERT_EQ(compress_alloc_ring(), 1);
    }
    void TearDown() override { compress_free_ring(); }
    gmtest::TempDir dir_;
    kit::Context ctx_;
};

TEST_F(KitPictures, PlainPicturesLoadBack) {
    kit::Palette pal = kit::base_palette();
    // A full screen, an odd width and the smallest possible picture.
    for (auto [w, h] : {std::pair{640, 480}, {33, 7}, {1, 1}}) {
        Bytes px = test_picture(w, h, uint32_t(w));
        // Written in mixed case and loaded in lower case below, so the test also covers how the
        // kit turns a game name into a file name.
        ASSERT_TRUE(kit::write_pcx(ctx_, "ART\\Test.PCX", px.data(), w, h, pal));
        // The picture is loaded by a relative name, so the temporary folder must be current. The
        // object ends with each pass and puts the old folder back.
        gmtest::CurrentDir cd(dir_.path());
        Picture pic{};
        ASSERT_EQ(pcx_load("art\\test.pcx", &pic), 1) << w << "x" << h;
        EXPECT_EQ(pcx_width(&pic), w);
        EXPECT_EQ(pcx_height(&pic), h);
        EXPECT_EQ(Bytes(pic.pixels, pic.pixels + px.size()), px);
        EXPECT_EQ(Bytes(pic.palette, pic.palette + 768), pal.bytes());
        pcx_free(&pic);
    }
}

TEST_F(KitPictures, PackedPicturesDecodeBack) {
    kit::Palette pal = kit::base_palette();
    for (auto [w, h] : {std::pair{640, 480}, {33, 7}, {1, 1}}) {
        Bytes px = test_picture(w, h, uint32_t(h));
        ASSERT_TRUE(kit::write_packed_pcx(ctx_, "front\\pic.prx", px.data(), w, h, pal));
        Bytes file = read_file(dir_.path() / "front" / "pic.prx");
        Picture pic{};
        ASSERT_EQ(pcx_decode_packed(file.data(), &pic, uint32_t(file.size())), 1) << w << "x" << h;
        // An odd width comes back one column wider, that column transparent.
        const int out_w = (w + 1) & ~1;
        EXPECT_EQ(pcx_width(&pic), out_w);
        Bytes expected;
        // Builds the picture row by row as the decoder should return it, with the extra zero at
        // the end of each row and not at the end of the picture.
        for (int y = 0; y < h; ++y) {
            expected.insert(expected.end(), px.begin() + y * w, px.begin() + (y + 1) * w);
            if (out_w != w) expected.push_back(0);
        }
        EXPECT_EQ(Bytes(pic.pixels, pic.pixels + expected.size()), expected);
        EXPECT_EQ(Bytes(pic.palette, pic.palette + 768), pal.bytes());
        pcx_free(&pic);
    }
}

TEST_F(KitPictures, LzssRoundTripAndCompression) {
    std::mt19937 rng(99);
    std::vector<Bytes> inputs;
    // The empty input must encode and decode to a length of zero.
    inputs.push_back({});
    inputs.push_back(Bytes{'a'});
    inputs.push_back(Bytes(5000, ' '));  // matches the window's initial spaces
    std::string text;
    while (text.size() < 20000) text += "the ring wraps round after four thousand and ninety-six bytes; ";
    inputs.push_back(Bytes(text.begin(), text.end()));
    // Random bytes offer hardly any repeats, so this exercises the encoder where it cannot save
    // space.
    Bytes noise(9000);
    for (auto& b : noise) b = uint8_t(rng());
    inputs.push_back(noise);
    inputs.push_back(test_picture(640, 480, 5));
    for (const Bytes& in : inputs) {
        Bytes packed = kit::lzss_encode(in.data(), in.size());
        // One byte longer than the input, so a decoder that produces too much shows up in the
        // returned length. The spare byte is removed before the comparison.
        Bytes out(in.size() + 1, 0xAA);
        int32_t n = compress_lzss_decode(packed.data(), out.data(), uint32_t(packed.size()), uint32_t(out.size()));
        ASSERT_EQ(n, int32_t(in.size()));
        out.pop_back();
        EXPECT_EQ(out, in) << "input of " << in.size() << " bytes";
    }
    // Round trips alone would pass with an encoder that never finds a match. This flat picture of
    // 307,200 bytes must shrink to below 38,400.
    Bytes flat(640 * 480, 17);
    EXPECT_LT(kit::lzss_encode(flat.data(), flat.size()).size(), flat.size() / 8);
}

TEST(KitPalettes, FieldPaletteInTheDataSet) {
    Bytes file = read_file(std::filesystem::path(GM_DATA_DIR) / "game" / "palettes" / "field.pal");
    // The match reads it into a buffer of 10,240 bytes and uses levels 0 to 59.
    ASSERT_EQ(file.size(), size_t(kit::FIELD_LEVELS) * kit::FIELD_COLOURS * 3);
    EXPECT_LE(file.size(), 10240u);
    // A level takes 144 bytes, which is 48 colours of three bytes. The function returns the middle
    // byte, green, of the fourth grass colour, so level 2 is read from offset 288 onwards.
    auto grass = [&](int level) { return int(file[size_t(level) * 144 + 3 * (kit::FIELD_GRASS_FIRST + 3) + 1]); };
    EXPECT_LT(grass(0), grass(kit::FIELD_SNOW_LAST));  // snow whitens the ground
    // Storm steps change only the sky and backdrop colours.
    for (int level = kit::FIELD_STORM_FIRST + 1; level < kit::FIELD_LEVELS; ++level) {
        EXPECT_TRUE(std::equal(file.begin() + level * 144, file.begin() + level * 144 + 3 * kit::FIELD_SKY_FIRST,
                               file.begin() + kit::FIELD_STORM_FIRST * 144))
            << level;
    }
}

}  // namespace
