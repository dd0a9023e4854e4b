/*
 * Tests reading and writing of 8-bit PCX pictures, in the standard run-length form and in a packed
 * form whose body is LZSS data. Small helpers build files in memory from a header, a body and a
 * palette, so that one field at a time can be made wrong. Decoders fill a Picture that pcx_free
 * releases, while the encoder returns a heap block the caller frees. In the run-length form a byte
 * with both top bits set is a count in its low six bits, followed by the value. The packed tests
 * need the LZSS ring allocated first, and the capture tests work in a temporary current folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/display.h"
#include "platform/heap.h"
#include "platform/lzss.h"
#include "platform/pcx.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low 16 bits, low byte first, into bytes that must already exist; higher bits are
// dropped.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// A PCX header as an outside paint program writes it: version 5, 300 dpi, Xmin/Ymin 0.
Bytes header(int width, int height, int bytes_per_line) {
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    // The header holds the last column and row, not the size: a width of 3 is stored as 2, and a
    // width of 65,536 still fits as 65,535.
    put16(h, 8, uint32_t(width - 1));
    put16(h, 10, uint32_t(height - 1));
    put16(h, 12, 300);
    put16(h, 14, 300);
    h[65] = 1;
    put16(h, 66, uint32_t(bytes_per_line));
    put16(h, 68, 1);
    return h;
}

Bytes test_palette() {
    Bytes p(768);
    // Neighbouring bytes differ everywhere, so a palette read from one byte too early or too late
    // cannot compare equal.
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(255 - i % 251);
    return p;
}

// Header, body, 0x0C and palette.
Bytes pcx_file(const Bytes& head, const Bytes& body) {
    // The palette is the last 768 bytes with the marker just before it, so the file is 128 + body
    // + 1 + 768 bytes long.
    Bytes f = head;
    f.insert(f.end(), body.begin(), body.end());
    f.push_back(0x0C);
    Bytes pal = test_palette();
    f.insert(f.end(), pal.begin(), pal.end());
    return f;
}

// Copies the picture as tightly packed rows, without line padding. The picture must be loaded, as
// the pointer is read without a check.
Bytes pixels_of(const Picture& p) { return Bytes(p.pixels, p.pixels + size_t(pcx_width(&p)) * pcx_height(&p)); }

TEST(PcxDecode, PaintProgramFileWithOddWidth) {
    // 3 x 2, 4 bytes per line. Row 0 ends in a run of 0 that takes the padding byte with it;
    // row 1 has a run of a value above 191 and its padding byte as a literal.
    Bytes body = {1, 2, 0xC2, 0, 0xC2, 0xC5, 7, 0};
    Bytes file = pcx_file(header(3, 2, 4), body);
    Picture pic{};
    ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 3);
    EXPECT_EQ(pcx_height(&pic), 2);
    EXPECT_EQ(pixels_of(pic), (Bytes{1, 2, 0, 0xC5, 0xC5, 7}));
    EXPECT_EQ(Bytes(pic.palette, pic.palette + 768), test_palette());
    // The 128 header bytes are kept as they stood in the file.
    EXPECT_EQ(std::memcmp(pic.header, file.data(), 128), 0);
    pcx_free(&pic);
    EXPECT_EQ(pic.pixels, nullptr);
    // The first call cleared the pointer, so freeing again has nothing to release.
    pcx_free(&pic);
}

// A window placed away from 0,0 (as netpbm writes with -xpos/-ypos): the picture is the
// window's size, Xmax - Xmin + 1 by Ymax - Ymin + 1.
TEST(PcxDecode, WindowNotAtTheOrigin) {
    Bytes h = header(3, 2, 4);
    // Columns 100 to 102 and rows 7 to 8 are inclusive, which again makes 3 x 2. Taking Xmax + 1
    // as the width would give 103.
    put16(h, 4, 100);
    put16(h, 6, 7);
    put16(h, 8, 102);
    put16(h, 10, 8);
    Bytes file = pcx_file(h, Bytes{1, 2, 0xC2, 0, 0xC2, 0xC5, 7, 0});
    Picture pic{};
    ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 3);
    EXPECT_EQ(pcx_height(&pic), 2);
    EXPECT_EQ(pixels_of(pic), (Bytes{1, 2, 0, 0xC5, 0xC5, 7}));
    pcx_free(&pic);
}

TEST(PcxDecode, PaddingByteIsDroppedAsLiteralOrRun) {
    // 639 wide, 640 bytes per line: row 0 ends in the padding byte as a literal, row 1 in a run
    // of 10 that covers the last 9 pixels and the padding.
    Bytes body;
    // Ten runs of 63 make 630 pixels. 0xC9 adds the 9 that complete row 0, and 0x05 is its
    // padding; in row 1, 0xCA adds 10 and so reaches into the padding.
    for (int i = 0; i < 10; ++i) body.insert(body.end(), {0xFF, 9});
    body.insert(body.end(), {0xC9, 9, 0x05});
    for (int i = 0; i < 10; ++i) body.insert(body.end(), {0xFF, 4});
    body.insert(body.end(), {0xCA, 4});
    Bytes file = pcx_file(header(639, 2, 640), body);
    Picture pic{};
    ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1);
    Bytes expected(639, 9);
    expected.insert(expected.end(), 639, 4);
    EXPECT_EQ(pixels_of(pic), expected);
    pcx_free(&pic);
}

TEST(PcxDecode, RunsAreCutAtTheRightEdge) {
    struct Case {
        const char* what;
        int width, bpl;
        Bytes body;
        Bytes expected;
    } cases[] = {
        {"run past the edge", 3, 4, {0xC2, 1, 0xC2, 2, 0xC4, 3}, {1, 1, 2, 3, 3, 3}},
        // Padding longer than one byte: a run that starts inside it writes nothing.
        {"run inside wide padding", 2, 6, {1, 2, 0, 0xC3, 0, 0xC2, 5, 0xC4, 0}, {1, 2, 5, 5}},
        // A run that goes on past the end of its line continues on the next one.
        {"run across lines", 2, 2, {0xC3, 7, 8}, {7, 7, 7, 8}},
    };
    // In the first case the line is 4 bytes for 3 pixels: two 1s, then a run of two 2s of which
    // the second is padding, then four 3s of which three are kept.
    for (const Case& c : cases) {
        Bytes file = pcx_file(header(c.width, 2, c.bpl), c.body);
        Picture pic{};
        ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1) << c.what;
        EXPECT_EQ(pixels_of(pic), c.expected) << c.what;
        pcx_free(&pic);
    }
}

TEST(PcxDecode, LiteralsAndRunsMixedAtLineEndsPaddingAndBodyEnds) {
    // Straight into a buffer with spare bytes after the picture, which must stay untouched.
    struct Case {
        const char* what;
        int width, height, bpl;
        Bytes body;
        Bytes expected;  // the picture; bytes never written stay 0xAA
        // Counts the bytes stored in the picture, not the bytes the body unpacks to. Three pixels,
        // a padding byte and one more pixel give 4.
        uint32_t written;
    } cases[] = {
        {"literals only", 3, 2, 3, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 6},
        {"literals in three padding bytes", 2, 2, 5, {1, 2, 9, 9, 9, 3, 4, 9, 9, 9}, {1, 2, 3, 4}, 4},
        {"literal padding after a run", 2, 2, 4, {0xC2, 0xC7, 9, 9, 5, 0xC1, 6, 9, 9}, {0xC7, 0xC7, 5, 6}, 4},
        {"a run ends a line, literals start the next", 3, 2, 3, {1, 0xC2, 2, 3, 4, 5}, {1, 2, 2, 3, 4, 5}, 6},
        {"literal after a run that crossed the line end", 2, 2, 2, {0xC3, 7, 8}, {7, 7, 7, 8}, 4},
        {"a body past the last row writes nothing more", 2, 1, 2, {1, 2, 3, 4, 0xC5, 5}, {1, 2}, 2},
        {"a body that ends early", 3, 2, 4, {1, 2, 3, 0, 4}, {1, 2, 3, 4, 0xAA, 0xAA}, 4},
        {"a run count without its value", 2, 1, 2, {1, 0xC1}, {1, 0xAA}, 1},
    };
    for (const Case& c : cases) {
        const size_t size = size_t(c.width) * size_t(c.height);
        // The fill value marks what the decoder never wrote, and the 16 extra bytes catch a write
        // past the last row.
        Bytes out(size + 16, 0xAA);
        EXPECT_EQ(pcx_decode_rle(c.body.data(), uint32_t(c.body.size()), c.bpl, out.data(), c.width, c.height),
                  c.written)
            << c.what;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + long(size)), c.expected) << c.what;
        EXPECT_EQ(Bytes(out.begin() + long(size), out.end()), Bytes(16, 0xAA)) << c.what;
    }
}

// Several sizes are chosen for their arithmetic: 65,536 x 65,536 is 2^32, which becomes 0 in 32
// bits, so a size check on the wrapped product would pass. In the run count case the 0x0C marker
// follows directly and must not be taken as the missing value.
TEST(PcxDecode, DamagedFilesAreRejected) {
    Bytes good_body = {1, 2, 0xC2, 0, 0xC2, 0xC5, 7, 0};
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than header and palette", Bytes(896, 0)},
        {"dimensions whose product wraps", pcx_file(header(65536, 65536, 0), good_body)},
        {"dimensions near 2^32", pcx_file(header(65535, 65536, 65535), good_body)},
        {"huge picture with a tiny body", pcx_file(header(60000, 60000, 60000), good_body)},
        {"lines shorter than the width", pcx_file(header(3, 2, 2), good_body)},
        {"body ends early", pcx_file(header(3, 2, 4), Bytes{1, 2, 0xC2, 0, 0xC2})},
        {"run count without its value", pcx_file(header(1, 1, 2), Bytes{0xC1})},
        {"window ends before it starts",
         [&] {
             // Xmax stays 2 from the 3-pixel header, so Xmax - Xmin + 1 comes to 0.
             Bytes h = header(3, 2, 4);
             put16(h, 4, 3);  // Xmin 3, Xmax 2
             return pcx_file(h, good_body);
         }()},
        {"window one line above its start",
         [&] {
             // The height comes to 0 in the same way, 1 - 2 + 1.
             Bytes h = header(3, 2, 4);
             put16(h, 6, 2);  // Ymin 2, Ymax 1
             return pcx_file(h, good_body);
         }()},
        {"four planes",
         [&] {
             Bytes h = header(3, 2, 4);
             h[65] = 4;
             return pcx_file(h, good_body);
         }()},
        {"not a PCX file",
         [&] {
             Bytes h = header(3, 2, 4);
             h[0] = 'B';
             return pcx_file(h, good_body);
         }()},
    };
    for (const Case& c : cases) {
        Picture pic{};
        pic.pixels = reinterpret_cast<uint8_t*>(&pic);  // must come back null
        EXPECT_EQ(pcx_decode_memory(c.file.data(), &pic, uint32_t(c.file.size())), 0) << c.what;
        EXPECT_EQ(pic.pixels, nullptr) << c.what;
    }
}

TEST(PcxEncode, KnownVectors) {
    struct Case {
        const char* what;
        int width, height;
        Bytes pixels;
        Bytes body;  // without the 0x0C marker
    } cases[] = {
        {"pair of a high value", 2, 1, {200, 200}, {0xC2, 200}},
        {"two literals", 2, 1, {5, 6}, {5, 6}},
        {"one run per row", 2, 2, {7, 7, 7, 7}, {0xC2, 7, 0xC2, 7}},
        {"single high value", 2, 1, {200, 5}, {0xC1, 200, 5}},
        {"run of 64", 64, 1, Bytes(64, 3), {0xFF, 3, 0xC1, 3}},
        {"run of 130", 130, 1, Bytes(130, 3), {0xFF, 3, 0xFF, 3, 0xC4, 3}},
        {"odd width: padding 0 joins a run of 0", 3, 1, {4, 0, 0}, {4, 0xC3, 0}},
        {"odd width: padding 0 alone", 1, 1, {200}, {0xC1, 200, 0}},
    };
    // A run holds at most 63, so 130 equal pixels become 63 + 63 + 4. Runs also stop at the end of
    // a row. A lone value of 192 or more needs a run of one, because as a literal it would read as
    // a count. Lines are padded with 0 to an even length, and that byte may join the last run.
    for (const Case& c : cases) {
        uint32_t size = 0;
        uint8_t* block = pcxwrite_encode(c.pixels.data(), c.width, c.height, &size);
        ASSERT_NE(block, nullptr) << c.what;
        // The block ends with the marker and has no palette; whoever writes the file adds that.
        ASSERT_EQ(size, 128 + c.body.size() + 1) << c.what;
        EXPECT_EQ(Bytes(block + 128, block + size - 1), c.body) << c.what;
        EXPECT_EQ(block[size - 1], 0x0C) << c.what;
        GM_FREE(block);
    }
}

TEST(PcxEncode, HeaderFields) {
    Bytes pixels(5 * 3, 1);
    uint32_t size = 0;
    uint8_t* block = pcxwrite_encode(pixels.data(), 5, 3, &size);
    ASSERT_NE(block, nullptr);
    Bytes expected(128, 0);
    expected[0] = 10;
    expected[1] = 5;
    expected[2] = 1;
    expected[3] = 8;
    // 5 x 3 is stored as last column 4 and last row 2, and the line length is 5 rounded up to 6.
    put16(expected, 8, 4);
    put16(expected, 10, 2);
    put16(expected, 12, 72);
    put16(expected, 14, 72);
    expected[65] = 1;
    put16(expected, 66, 6);
    put16(expected, 68, 1);
    EXPECT_EQ(Bytes(block, block + 128), expected);
    GM_FREE(block);
    // A zero size, a negative size and missing pixels are refused with null, so these calls leave
    // no block to free.
    EXPECT_EQ(pcxwrite_encode(pixels.data(), 0, 3, &size), nullptr);
    EXPECT_EQ(pcxwrite_encode(pixels.data(), 5, -1, &size), nullptr);
    EXPECT_EQ(pcxwrite_encode(nullptr, 5, 3, &size), nullptr);
}

TEST(PcxEncode, RoundTripOfRandomPictures) {
    // The fixed seed gives the same pictures on each run, so a failure can be repeated.
    std::mt19937 rng(4242);
    const int sizes[][2] = {{1, 1}, {2, 3}, {7, 5}, {64, 2}, {639, 4}, {640, 3}, {200, 130}};
    for (auto [w, h] : sizes) {
        for (int style = 0; style < 4; ++style) {
            Bytes px(size_t(w) * h);
            // The value carries on from one row to the next, so equal pixels often meet across a
            // row end, where the encoder has to break the run.
            uint8_t v = 0;
            for (auto& p : px) {
                // style 0: noise; 1: long runs; 2: runs of high values and zeros; 3: literals only
                // (every pixel below 192 and unlike the one before)
                if (style == 3) {
                    // The step is 1 to 190 modulo 192, so it can never land on the same value
                    // again, and the result stays below 0xC0.
                    v = uint8_t((v + 1 + rng() % 190) % 0xC0);
                } else {
                    // In style 1 a value changes about once in 90 pixels, which makes many runs
                    // longer than the 63 a single count can hold.
                    if (style == 0 || rng() % (style == 1 ? 90 : 6) == 0) v = uint8_t(rng());
                    // Setting both top bits lifts the value to at least 192, for example 5 to
                    // 0xC5, while 0 is left alone so that it can merge with the padding.
                    if (style == 2 && v < 0xC0 && v != 0) v = uint8_t(0xC0 | v);
                }
                p = v;
            }
            uint32_t size = 0;
            uint8_t* block = pcxwrite_encode(px.data(), w, h, &size);
            ASSERT_NE(block, nullptr);
            Bytes file(block, block + size);
            GM_FREE(block);
            Bytes pal = test_palette();
            // The encoder stops after the marker, so the palette is added here to make a complete
            // file for the decoder.
            file.insert(file.end(), pal.begin(), pal.end());
            Picture pic{};
            ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1) << w << "x" << h;
            EXPECT_EQ(pixels_of(pic), px) << w << "x" << h << " style " << style;
            EXPECT_EQ(Bytes(pic.palette, pic.palette + 768), pal);
            pcx_free(&pic);
        }
    }
}

TEST(PcxPicture, LoadsThroughTheDataFolderAndShiftsColours) {
    gmtest::TempDir dir;
    Bytes file = pcx_file(header(3, 2, 4), Bytes{1, 2, 0xC2, 0, 0xC2, 0xC5, 0xC1, 250, 0});
    dir.write("art/pic.pcx", Bytes(file.begin(), file.end()));
    // Declared after the temporary folder, so its destructor runs before the folder's.
    gmtest::CurrentDir cd(dir.path());
    Picture pic{};
    // The file was written as art/pic.pcx, so the load has to accept backslashes and ignore case.
    ASSERT_EQ(pcx_load("ART\\PIC.PCX", &pic), 1);
    pcx_shift_colors(&pic, 10);
    // Colour 0 stays 0, the others move up by 10 and wrap at 256: 0xC5 becomes 0xCF and 250
    // becomes 260 - 256 = 4.
    EXPECT_EQ(pixels_of(pic), (Bytes{11, 12, 0, 0xCF, 0xCF, 4}));
    pcx_free(&pic);
    pcx_shift_colors(&pic, 10);  // nothing loaded: nothing to do
    EXPECT_EQ(pcx_load("art\\missing.pcx", &pic), 0);
    EXPECT_EQ(pic.pixels, nullptr);
}

// Packed pictures: header with the packed length at offset 72, LZSS data, palette at the end.
Bytes packed_file(int width, int height, int bpl, const Bytes& stream, uint32_t packed_length) {
    // The length is passed apart from the stream so that a test can store a wrong one. Unlike
    // pcx_file, no marker stands before the palette.
    Bytes f = header(width, height, bpl);
    f[72] = uint8_t(packed_length);
    f[73] = uint8_t(packed_length >> 8);
    f[74] = uint8_t(packed_length >> 16);
    f[75] = uint8_t(packed_length >> 24);
    f.insert(f.end(), stream.begin(), stream.end());
    Bytes pal = test_palette();
    f.insert(f.end(), pal.begin(), pal.end());
    return f;
}

// Holds the LZSS ring for the length of a test. Freeing it twice is allowed, so a test may release
// it early and TearDown still works.
class PackedPicture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(compress_alloc_ring(), 1); }
    void TearDown() override { compress_free_ring(); }
};

TEST_F(PackedPicture, OddWidthGetsATransparentColumn) {
    // 3 x 2 with 4 bytes per line; the padding bytes hold 9 and come out as 0.
    Bytes stream = {0xFF, 1, 2, 3, 9, 4, 5, 6, 9};
    Bytes file = packed_file(3, 2, 4, stream, uint32_t(stream.size()));
    Picture pic{};
    ASSERT_EQ(pcx_decode_packed(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 4);
    EXPECT_EQ(pcx_height(&pic), 2);
    EXPECT_EQ(pixels_of(pic), (Bytes{1, 2, 3, 0, 4, 5, 6, 0}));
    EXPECT_EQ(Bytes(pic.palette, pic.palette + 768), test_palette());
    pcx_free(&pic);

    // The same picture with its window at 20,30 comes out the same.
    put16(file, 4, 20);
    put16(file, 6, 30);
    put16(file, 8, 22);
    put16(file, 10, 31);
    ASSERT_EQ(pcx_decode_packed(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 4);
    EXPECT_EQ(pcx_height(&pic), 2);
    EXPECT_EQ(pixels_of(pic), (Bytes{1, 2, 3, 0, 4, 5, 6, 0}));
    pcx_free(&pic);

    // Even width: a literal and a copy of the spaces the window starts with.
    Bytes spaces = {0x01, 7, 0x00, 0x03};  // 7, then 6 bytes from position 0
    file = packed_file(2, 2, 2, spaces, uint32_t(spaces.size()));
    ASSERT_EQ(pcx_decode_packed(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 2);
    EXPECT_EQ(pixels_of(pic), (Bytes{7, ' ', ' ', ' '}));
    pcx_free(&pic);
}

// The stream is 9 bytes long, so a length of 10 would take in the first palette byte. With a
// length of 5 the flag and four literals fill 4 of the 8 bytes needed. A line of 6 is refused
// because a width of 3 pads to 4.
TEST_F(PackedPicture, DamagedFilesAreRejected) {
    Bytes stream = {0xFF, 1, 2, 3, 9, 4, 5, 6, 9};
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"shorter than header and palette", Bytes(895, 0)},
        {"packed length past the palette", packed_file(3, 2, 4, stream, 10)},
        {"lines that do not match the width", packed_file(3, 2, 6, stream, 9)},
        {"data ends before the picture is full", packed_file(3, 2, 4, stream, 5)},
        {"huge picture from a few bytes", packed_file(40000, 40000, 40000, stream, 9)},
    };
    for (const Case& c : cases) {
        Picture pic{};
        EXPECT_EQ(pcx_decode_packed(c.file.data(), &pic, uint32_t(c.file.size())), 0) << c.what;
        EXPECT_EQ(pic.pixels, nullptr) << c.what;
    }
    // The file is well formed with its length of 9, so the missing ring is what makes this decode
    // fail.
    compress_free_ring();
    Bytes file = packed_file(3, 2, 4, stream, 9);
    Picture pic{};
    EXPECT_EQ(pcx_decode_packed(file.data(), &pic, uint32_t(file.size())), 0);  // no ring
    EXPECT_EQ(pic.pixels, nullptr);
}

// A file that cannot be opened gives an empty result, not an error.
Bytes read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PcxCapture, NumbersFromZeroAndSkipsKeptFiles) {
    gmtest::TempDir dir;
    // The name is in lower case, yet it must still count as taken when the capture looks for
    // CAP00001.PCX.
    dir.write("cap00001.pcx", "kept by the user");
    gmtest::CurrentDir cd(dir.path());
    // A 6 x 2 screen inside rows of 8 bytes.
    Bytes screen = {1, 2, 3, 4, 5, 6, 99, 99, 7, 7, 7, 7, 7, 200, 99, 99};
    Bytes pal = test_palette();
    int32_t counter = 0;
    // The first capture takes number 0, the second finds 1 in use and takes 2, and the third takes
    // 3, which leaves the counter at 4 for the next one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pcxwrite_capture(&counter, screen.data(), 6, 2, 8, pal.data()), 1);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(read_file(dir.path() / "cap00001.pcx"),
              (Bytes{'k', 'e', 'p', 't', ' ', 'b', 'y', ' ', 't', 'h', 'e', ' ', 'u', 's', 'e', 'r'}));
    for (const char* name : {"CAP00000.PCX", "CAP00002.PCX", "CAP00003.PCX"}) {
        Bytes file = read_file(dir.path() / name);
        Picture pic{};
        ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1) << name;
        EXPECT_EQ(pixels_of(pic), (Bytes{1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 200})) << name;
        EXPECT_EQ(Bytes(file.end() - 768, file.end()), pal);
        EXPECT_EQ(file[file.size() - 769], 0x0C);
        pcx_free(&pic);
    }
}

TEST(PcxCapture, WorkBufferWithTheDisplayPalette) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cd(dir.path());
    // The display state is global and is about to point into a local buffer. It is put back right
    // after the capture, before an assertion can leave the function with that pointer still set.
    DisplayState saved = display_state;
    Bytes screen(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    // Row number combined with an eighth of the column gives runs of 8 that differ from row to
    // row, so rows that are mixed up or shifted would show.
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t((i / 640) ^ (i % 640 / 8));
    display_state.work_buffer = screen.data();
    display_state.width = SCREEN_WIDTH;
    display_state.height = SCREEN_HEIGHT;
    display_state.pitch = SCREEN_WIDTH;
    // The three colours get different formulas so that a swap is noticed. Entry 10 is 10, 245, 5
    // and is found at bytes 30 to 32 of the file's palette, which drops the fourth byte.
    for (int i = 0; i < 256; ++i) display_state.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    utils_capture_screen();
    display_state = saved;

    // The number depends on how many captures this process made before; the folder holds one.
    std::vector<std::filesystem::path> caps;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) caps.push_back(e.path());
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_EQ(caps[0].filename().string().substr(0, 3), "CAP");
    Bytes file = read_file(caps[0]);
    Picture pic{};
    ASSERT_EQ(pcx_decode_memory(file.data(), &pic, uint32_t(file.size())), 1);
    EXPECT_EQ(pcx_width(&pic), 640);
    EXPECT_EQ(pcx_height(&pic), 480);
    EXPECT_EQ(pixels_of(pic), screen);
    EXPECT_EQ(pic.palette[3 * 10 + 0], 10);
    EXPECT_EQ(pic.palette[3 * 10 + 1], 245);
    EXPECT_EQ(pic.palette[3 * 10 + 2], 5);
    pcx_free(&pic);
}

}  // namespace
