// The movie reader: the RLE8 decoder, the blitters, and movies built here by hand or written
// by the data kit's movie writer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "datakit/movie_writer.h"
#include "front/avi.h"
#include "platform/display.h"
#include "platform/heap.h"
#include "platform/timer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// --- the decoder -------------------------------------------------------------------------------

struct RleCase {
    // One stream of RLE8 codes and the picture it must give. The expected text joins the rows
    // without a break, so with width 4 the characters 0 to 3 are the top row and 4 to 7 the bottom
    // row.
    const char* what;
    int width, height;
    Bytes data;
    const char* expected;  // rows top first, '.' untouched, hex digits for colours
};

TEST(Rle8, DecodesEveryCodeBottomRowFirstAndClipsToTheFrame) {
    // The data is pairs of count and colour. A zero count makes the second byte a code: 0 ends the
    // row, 1 ends the picture, 2 is a move by the next two bytes, and 3 or more is that many
    // literal pixels padded to an even length. So 0, 2, 2, 1, 1, 6 on a 4 x 2 frame moves two
    // right and one up, then puts a 6 at the third pixel of the top row.
    const RleCase cases[] = {
        {"a run", 4, 1, {3, 5, 0, 1}, "555."},
        {"end of line moves up a row", 4, 2, {2, 7, 0, 0, 2, 8, 0, 1}, "88..77.."},
        {"end of bitmap stops", 4, 1, {1, 4, 0, 1, 3, 9}, "4..."},
        {"delta right and up", 4, 2, {0, 2, 2, 1, 1, 6, 0, 1}, "..6....."},
        {"odd absolute run and its pad", 5, 1, {0, 3, 1, 2, 3, 0, 1, 9, 0, 1}, "1239."},
        {"even absolute run without pad", 4, 1, {0, 4, 1, 2, 3, 4, 1, 9}, "1234"},
        {"a run past the row is cut", 4, 2, {6, 5, 0, 1}, "....5555"},
        {"an absolute run past the row is cut", 4, 2, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}, "....1234"},
        {"a delta past the frame writes nothing", 4, 2, {0, 2, 1, 5, 3, 7}, "........"},
        {"a delta past the row's end writes nothing there", 4, 1, {0, 2, 9, 0, 2, 7}, "...."},
        {"an absolute run longer than the data is dropped", 4, 1, {0, 6, 1, 2}, "...."},
        {"an odd trailing byte is ignored", 4, 1, {2, 3, 0}, "33.."},
    };
    for (const RleCase& c : cases) {
        // 0xEE marks the pixels the decoder left alone. The case streams use colours 1 to 9 only,
        // so no written pixel can be mistaken for the mark.
        Bytes frame(size_t(c.width * c.height), 0xEE);
        blit_decode_rle8(frame.data(), c.width, c.height, c.data.data(), uint32_t(c.data.size()));
        std::string got;
        for (uint8_t v : frame) got += v == 0xEE ? '.' : "0123456789ABCDEF"[v & 15];
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Rle8, TheKitsEncoderRoundTrips) {
    std::mt19937 rng(7);
    for (const auto& [w, h] : {std::pair{320, 240}, std::pair{7, 3}, std::pair{1, 1}, std::pair{300, 2}}) {
        Bytes frame(size_t(w) * size_t(h));
        for (size_t i = 0; i < frame.size();) {
            // Half the draws allow runs of up to 300 pixels and half only up to 3, so long runs
            // and near-literal stretches mix. The fill ignores row ends. A run longer than 255,
            // possible at widths 300 and 320, cannot fit one count byte and has to be split.
            const size_t run = 1 + rng() % (rng() % 2 ? 300 : 3);
            const uint8_t v = uint8_t(rng());
            for (size_t k = 0; k < run && i < frame.size(); ++k) frame[i++] = v;
        }
        const Bytes packed = kit::rle8_encode(frame.data(), w, h);
        Bytes out(frame.size(), 0xEE);
        blit_decode_rle8(out.data(), w, h, packed.data(), uint32_t(packed.size()));
        EXPECT_EQ(out, frame) << w << " x " << h;
    }
}

// The destination is 12 bytes wide and 6 rows high, wider than the picture, so a blitter that
// stepped by the picture's width instead of the pitch would put its second row in the wrong place.
TEST(Blit, CopiesAndDoublesIntoThePitch) {
    const Bytes source = {1, 2, 3, 4, 5, 6, 7, 8};  // 4 x 2
    Bytes dst(12 * 6, 0);
    blit_copy_rect(dst.data(), 12, source.data(), 4, 1, 4, 2);
    EXPECT_EQ(Bytes(dst.begin() + 12 + 4, dst.begin() + 12 + 8), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Bytes(dst.begin() + 24 + 4, dst.begin() + 24 + 8), (Bytes{5, 6, 7, 8}));
    // The pixels just left and right of the copied row, columns 3 and 8, must keep their zero.
    EXPECT_EQ(dst[12 + 3], 0);
    EXPECT_EQ(dst[12 + 8], 0);
    Bytes twice(12 * 6, 0);
    // Width and height are those of the source, while the position is in destination pixels and is
    // not doubled. A 4 x 2 source at (2, 1) therefore covers columns 2 to 9 and rows 1 to 4, and
    // row 5 stays zero.
    blit_double_rows(twice.data(), 12, source.data(), 2, 1, 4, 2);
    for (int row : {1, 2})
        EXPECT_EQ(Bytes(twice.begin() + row * 12 + 2, twice.begin() + row * 12 + 10), (Bytes{1, 1, 2, 2, 3, 3, 4, 4}));
    for (int row : {3, 4})
        EXPECT_EQ(Bytes(twice.begin() + row * 12 + 2, twice.begin() + row * 12 + 10), (Bytes{5, 5, 6, 6, 7, 7, 8, 8}));
    EXPECT_EQ(twice[5 * 12 + 2], 0);
}

// --- movies built by hand ------------------------------------------------------------------------

void put32(Bytes& b, uint32_t v) {
    // Lowest byte first, whatever the byte order of the machine, because RIFF numbers are
    // little-endian.
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Copies exactly four characters and no terminator, so the string must have at least four.
void id(Bytes& b, const char* s) { b.insert(b.end(), s, s + 4); }

// One piece of the movie list. The first two characters of the id are the stream number, and the
// flags go only into the index record, where 0x10 marks a key frame.
struct Chunk {
    std::string id;  // "00db"
    Bytes data;
    uint32_t flags = 0x10;
};

// The recipe that build() turns into file bytes. The defaults give a valid movie of 8 x 4 pixels
// at 100 ms a frame, so a test changes just the field it is about.
struct Movie {
    uint32_t width = 8, height = 4;
    uint32_t compression = 1;
    uint32_t frame_us = 100000;
    uint32_t streams = 1;
    uint32_t colours = 4;
    std::vector<Chunk> chunks;
    bool index = true;
    // Changes to the index records after they are made: (record, field 0-3, value).
    std::vector<std::tuple<size_t, int, uint32_t>> index_patch;
};

// A whole frame of one colour, RLE8.
Bytes solid(const Movie& m, uint8_t colour) {
    // Each row is a single run followed by an escape, 0 0 between rows and 0 1 after the last,
    // which makes 4 bytes a row and 16 for the default 8 x 4 frame. The run count is one byte, so
    // the picture is only right for widths up to 255.
    Bytes out;
    for (uint32_t r = 0; r < m.height; ++r) {
        out.push_back(uint8_t(m.width));
        out.push_back(colour);
        out.push_back(0);
        out.push_back(r + 1 < m.height ? 0 : 1);
    }
    return out;
}

Bytes build(const Movie& m) {
    // Lists are assembled from the inside out, because each header needs the finished size of what
    // it holds.
    Bytes hdrl;
    id(hdrl, "avih");
    put32(hdrl, 56);
    put32(hdrl, m.frame_us);
    for (int i = 0; i < 3; ++i) put32(hdrl, 0);
    put32(hdrl, uint32_t(m.chunks.size()));
    put32(hdrl, 0);
    // This sets only the number in the main header. One stream list is written whatever the number
    // says.
    put32(hdrl, m.streams);
    put32(hdrl, 0);
    put32(hdrl, m.width);
    put32(hdrl, m.height);
    for (int i = 0; i < 4; ++i) put32(hdrl, 0);
    Bytes strl;
    id(strl, "strl");
    id(strl, "strh");
    put32(strl, 56);
    id(strl, "vids");
    strl.resize(strl.size() + 52, 0);
    id(strl, "strf");
    // The format is a 40-byte bitmap header followed by the palette at 4 bytes a colour, so the
    // default 4 colours make 56 bytes.
    put32(strl, 40 + 4 * m.colours);
    put32(strl, 40);
    put32(strl, m.width);
    put32(strl, m.height);
    put16(strl, 1);
    put16(strl, 8);
    put32(strl, m.compression);
    for (int i = 0; i < 3; ++i) put32(strl, 0);
    put32(strl, m.colours);
    put32(strl, 0);
    for (uint32_t c = 0; c < m.colours; ++c) put32(strl, 0x00010203u * c);
    id(hdrl, "LIST");
    // The list type "strl" is already the start of this buffer and so is counted in its size. The
    // "hdrl" type is written outside its buffer, which is why that size adds 4. "movi" is handled
    // like "strl".
    put32(hdrl, uint32_t(strl.size()));
    hdrl.insert(hdrl.end(), strl.begin(), strl.end());

    Bytes movi;
    id(movi, "movi");
    Bytes idx;
    for (const Chunk& c : m.chunks) {
        id(idx, c.id.c_str());
        put32(idx, c.flags);
        // Taken before the chunk is appended, so it is the distance from the "movi" tag to the
        // chunk's header. With frames of 16 bytes the offsets are 4, 28 and 52.
        put32(idx, uint32_t(movi.size()));
        put32(idx, uint32_t(c.data.size()));
        id(movi, c.id.c_str());
        put32(movi, uint32_t(c.data.size()));
        movi.insert(movi.end(), c.data.begin(), c.data.end());
        // Chunks start on even offsets. The pad byte is not part of the size stored in the chunk
        // or in the index.
        if (c.data.size() & 1) movi.push_back(0);
    }
    for (const auto& [record, field, value] : m.index_patch) {
        // A record is 16 bytes: id, flags, offset, size. Patch {1, 2, v} thus overwrites bytes 24
        // to 27, the offset of the second chunk, and leaves the chunk itself as it was.
        uint8_t* p = &idx[record * 16 + size_t(field) * 4];
        for (int i = 0; i < 4; ++i) p[i] = uint8_t(value >> (8 * i));
    }
    Bytes body;
    id(body, "AVI ");
    id(body, "LIST");
    put32(body, uint32_t(hdrl.size() + 4));
    id(body, "hdrl");
    body.insert(body.end(), hdrl.begin(), hdrl.end());
    id(body, "LIST");
    put32(body, uint32_t(movi.size()));
    body.insert(body.end(), movi.begin(), movi.end());
    if (m.index) {
        id(body, "idx1");
        put32(body, uint32_t(idx.size()));
        body.insert(body.end(), idx.begin(), idx.end());
    }
    Bytes out;
    id(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size.
    put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A clock that the tests move; waiting lets its time pass at once.
uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }
// Waiting is the only thing that moves the clock unless a test adds to it, so the final time shows
// how long the player waited.
void test_idle(uint32_t ms) { g_now += ms; }

// Gives each test a steerable clock, a blank screen to draw on, and a check that closing the movie
// gives back every heap block taken since the start.
class AviTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        timer_set_clock(test_clock, test_idle);
        display_state.work_buffer = screen.data();
        blocks = heap_stats().allocated_blocks;
    }
    void TearDown() override {
        // Closing comes before the count, or the blocks of a movie still open would look like a
        // leak. Tests that already closed theirs, or whose open was refused, come through here as
        // well.
        avi_close();
        EXPECT_EQ(heap_stats().allocated_blocks, blocks);
        timer_set_clock(nullptr);
    }
    Bytes screen = Bytes(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT, 0);
    uint32_t blocks = 0;
};

Movie frames_movie(int n) {
    Movie m;
    // Colours start at 1, so a 0 in the frame buffer or on the screen means that no frame has
    // reached it.
    for (int i = 0; i < n; ++i) m.chunks.push_back({"00db", solid(m, uint8_t(i + 1))});
    return m;
}

TEST_F(AviTest, PlaysEveryFrameInTimeAndCopiesItDoubled) {
    const Bytes file = build(frames_movie(5));
    ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
    EXPECT_EQ(avi_counters().width, 8);
    EXPECT_EQ(avi_counters().colours, 4u);
    int shown = 0;
    while (avi_next_frame(10, 20, 1)) {
        // The doubled picture is 16 x 8 pixels from (10, 20), so this looks at its bottom right
        // corner. A picture copied without doubling would leave that pixel at 0.
        ++shown;
        // The copy shows the frame read before: frame k's colour k + 1, each pixel twice.
        EXPECT_EQ(screen[size_t(20 + 7) * SCREEN_WIDTH + 10 + 15], shown == 1 ? 0 : shown - 1);
    }
    EXPECT_EQ(shown, 5);
    const AviCounters c = avi_counters();
    EXPECT_EQ(c.frames, 5);
    EXPECT_EQ(c.skipped, 0);
    EXPECT_GE(c.waits, 3);  // paced: the clock moved only while it waited
    // The fifth frame is due 4 x 100 ms after the start at 1000, and a frame may come up to
    // AVI_EARLY_MS before its time.
    EXPECT_GE(g_now, 1000u + 400u - AVI_EARLY_MS);
}

TEST_F(AviTest, TheFuzzSeedPlaysWithItsSound) {
    std::ifstream in(GM_SOURCE_DIR "/fuzz/corpus/avi/small.avi", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
    EXPECT_EQ(avi_counters().audio_stream, 1);
    EXPECT_EQ(avi_counters().colours, 8u);
    int shown = 0;
    while (avi_next_frame(0, 0, 0)) ++shown;
    EXPECT_EQ(shown, 3);
    // The counter moves over index records of every stream, so it reaches 6 although only three
    // pictures were shown.
    EXPECT_EQ(avi_counters().chunk, 6);
    EXPECT_EQ(avi_frame_buffer()[0], 2 + 7);  // the last frame's top row
}

TEST_F(AviTest, EdgeCasesOfTheStream) {
    {  // No index: the first read meets the end.
        Movie m = frames_movie(3);
        m.index = false;
        const Bytes file = build(m);
        ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
        EXPECT_EQ(avi_next_frame(0, 0, 0), 0);
        EXPECT_EQ(avi_counters().frames, 0);
        avi_close();
    }
    {  // A video chunk of size 0 is counted and changes nothing.
        Movie m = frames_movie(1);
        m.chunks.push_back({"00db", {}});
        m.chunks.push_back({"00db", solid(m, 9)});
        const Bytes file = build(m);
        ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
        EXPECT_EQ(avi_next_frame(0, 0, 0), 1);
        EXPECT_EQ(avi_next_frame(0, 0, 0), 1);
        EXPECT_EQ(avi_counters().frames, 2);
        // The empty chunk takes its turn as a frame, but the picture of the first frame stays in
        // the buffer until the third chunk draws colour 9.
        EXPECT_EQ(avi_frame_buffer()[0], 1);
        EXPECT_EQ(avi_next_frame(0, 0, 0), 1);
        EXPECT_EQ(avi_frame_buffer()[0], 9);
        avi_close();
    }
    {  // Compression 0 leaves the frame buffer as it was.
        Movie m;
        m.compression = 0;
        m.chunks.push_back({"00db", Bytes(32, 7)});
        const Bytes file = build(m);
        ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
        avi_next_frame(0, 0, 0);
        EXPECT_EQ(avi_counters().frames, 1);
        EXPECT_EQ(avi_frame_buffer()[0], 0);
    }
}

TEST_F(AviTest, ALateClockSkipsToTheNextKeyFrameStillAhead) {
    Movie m = frames_movie(10);
    // Key frames are 0 and 5, due at 0 and 500 ms. None follows frame 5, which the last step
    // relies on.
    for (size_t i = 0; i < m.chunks.size(); ++i) m.chunks[i].flags = i == 0 || i == 5 ? 0x10 : 0;
    const Bytes file = build(m);
    ASSERT_EQ(avi_open_memory(file.data(), uint32_t(file.size()), 0), 1);
    ASSERT_EQ(avi_next_frame(0, 0, 0), 1);  // frame 0 at once
    g_now += 350;  // frame 1 (due 100) is late, but key frame 5 (due 500) is not near: it is shown
    ASSERT_EQ(avi_next_frame(0, 0, 0), 1);
    EXPECT_EQ(avi_frame_buffer()[0], 2);
    EXPECT_EQ(avi_counters().skipped, 0);
    g_now += 100;  // at 450 frame 2 is late and key frame 5 is due within a frame: skip 3 and 4
    ASSERT_EQ(avi_next_frame(0, 0, 0), 1);
    EXPECT_EQ(avi_counters().skipped, 2);
    EXPECT_EQ(avi_frame_buffer()[0], 6);
    // The next record to read is the one after key frame 5, so play goes on from there in order.
    EXPECT_EQ(avi_counters().chunk, 6);
    g_now += 10000;  // far behind with no key frame left: the movie ends
    EXPECT_EQ(avi_next_frame(0, 0, 0), 0);
    EXPECT_EQ(avi_counters().ended, 1);
}

TEST_F(AviTest, DamagedMoviesAreRefusedOrEndWithoutReadingOutside) {
    // A case can go wrong in two ways: a change to the recipe, from which build() still makes a
    // well-formed file around the odd value, or damage done to the finished bytes.
    struct Bad {
        const char* what;
        int expect_open;
        Movie movie;
        void (*damage)(Bytes&);
    };
    auto movie = [](void (*change)(Movie&)) {
        // The chunks are made for 8 x 4 before the change is applied, so a changed width or height
        // affects the headers only.
        Movie m = frames_movie(3);
        change(m);
        return m;
    };
    // Cutting 70 bytes removes the whole index, 8 + 3 x 16 = 56 bytes, and 14 bytes of the last
    // frame, so the movie list claims more than the file holds. Bytes 16 and 17 are the low half
    // of the header list's size.
    const Bad cases[] = {
        {"too wide", 0, movie([](Movie& m) { m.width = 641; }), nullptr},
        {"no height", 0, movie([](Movie& m) { m.height = 0; }), nullptr},
        {"too many streams", 0, movie([](Movie& m) { m.streams = 17; }), nullptr},
        {"too many colours are cut to 256", 1, movie([](Movie& m) { m.colours = 300; }), nullptr},
        {"an index entry beyond the file", 1, movie([](Movie& m) {
             // The second record is the one spoilt, so the first frame is still good and the bad
             // offset is met during play, not at the start.
             m.index_patch = {{1, 2, 0x7FFFFFF0u}};
         }),
         nullptr},
        {"an index entry larger than the file", 1, movie([](Movie& m) {
             m.index_patch = {{1, 3, 0x10000000u}};
         }),
         nullptr},
        {"a chunk larger than the file", 1, frames_movie(3),
         [](Bytes& b) {
             // The second chunk's size field.
             const size_t movi = std::string(b.begin(), b.end()).find("movi");
             const size_t second = movi + 4 + 8 + 32;
             b[second + 4] = 0xFF, b[second + 5] = 0xFF, b[second + 6] = 0xFF, b[second + 7] = 0x7F;
         }},
        {"a stream number that is no stream", 1, movie([](Movie& m) { m.chunks[1].id = "0Zdb"; }), nullptr},
        {"a stream number past the streams", 1, movie([](Movie& m) { m.chunks[1].id = "05db"; }), nullptr},
        {"cut in the header", 0, frames_movie(3), [](Bytes& b) { b.resize(60); }},
        {"cut in the movie data", 0, frames_movie(3), [](Bytes& b) { b.erase(b.end() - 70, b.end()); }},
        {"not a RIFF file", 0, frames_movie(3), [](Bytes& b) { b[0] = 'X'; }},
        {"a header list longer than the file", 0, frames_movie(3), [](Bytes& b) { b[16] = 0xFF, b[17] = 0xFF; }},
    };
    for (const Bad& c : cases) {
        Bytes file = build(c.movie);
        if (c.damage) c.damage(file);
        // Heap copies, so that the sanitizer sees any read past the end.
        auto* copy = static_cast<uint8_t*>(std::malloc(file.size()));
        std::memcpy(copy, file.data(), file.size());
        EXPECT_EQ(avi_open_memory(copy, uint32_t(file.size()), 1), c.expect_open) << c.what;
        // This runs after a refused open too, where the player must simply report no frame. The
        // limit of 100 turns a movie that never ends into a failure instead of a hang.
        int frames = 0;
        while (avi_next_frame(0, 0, 1) && frames < 100) ++frames;
        EXPECT_LT(frames, 100) << c.what;
        // The movie is closed before its memory is freed, and the heap is compared per case so
        // that a leak is reported under the case that caused it.
        avi_close();
        std::free(copy);
        EXPECT_EQ(heap_stats().allocated_blocks, blocks) << c.what;
    }
}

}  // namespace
