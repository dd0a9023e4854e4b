// The sprite bank: its run-length code, the kit's tables and banks of the four eras, and banks
// that are missing, short or damaged. A sheet of one era's frames in every view is written beside
// the test program for a person to look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/scene.h"
#include "Game/sprite_bank.h"
#include "platform/bytes.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

const std::string kGameData = std::string(GM_DATA_DIR) + "/game/";

// Binary mode matters here, because a text-mode stream may translate bytes such as 0x0A on some
// platforms and so change the bank or table under test.
bool write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// One hand-written code stream: `pixels` is the image size asked for and `complete` the expected
// return value. For an incomplete decode only the bytes listed in `image` are compared, so an
// empty `image` leaves open what was written before the decoder gave up.
struct CodeCase {
    const char* name;
    std::vector<uint8_t> code;
    uint32_t pixels;
    int32_t complete;
    std::vector<uint8_t> image;  // what is decoded (the rest of the output stays 0xEE)
};

TEST(SpriteRunLength, DecodesLiteralsRepeatsAndStopsWhereItMust) {
    // A control byte with its top bit set is followed by as many literal bytes as its low seven
    // bits say; otherwise it is a repeat count for the one byte after it. In "mixed", 2 5 gives
    // two 5s, 0x81 7 gives a single 7 and 3 0 gives three zeros: six pixels from six code bytes.
    const CodeCase cases[] = {
        {"literal", {0x83, 1, 2, 3}, 3, 1, {1, 2, 3}},
        {"repeat", {4, 9}, 4, 1, {9, 9, 9, 9}},
        {"mixed", {2, 5, 0x81, 7, 3, 0}, 6, 1, {5, 5, 7, 0, 0, 0}},
        {"a repeat of zero adds nothing", {0, 5, 2, 6}, 2, 1, {6, 6}},
        {"stops at the image's size inside a repeat", {10, 4, 0x82, 1, 2}, 3, 1, {4, 4, 4}},
        {"stops at the image's size inside a literal", {0x84, 1, 2, 3, 4}, 2, 1, {1, 2}},
        {"a literal past the end", {0x85, 1, 2}, 5, 0, {}},
        {"a repeat without its byte", {3}, 3, 0, {}},
        {"code ends before the image", {2, 8}, 4, 0, {8, 8}},
        {"nothing to decode", {}, 1, 0, {}},
    };
    for (const CodeCase& c : cases) {
        // Sixteen bytes are more than any case asks for, and 0xEE occurs in none of the codes, so
        // a byte written past the image shows up.
        std::vector<uint8_t> out(16, 0xEE);
        EXPECT_EQ(sprite_decode_run_length(c.code.data(), c.code.size(), out.data(), c.pixels), c.complete) << c.name;
        for (size_t i = 0; i < c.image.size(); ++i) EXPECT_EQ(out[i], c.image[i]) << c.name << " at " << i;
        if (c.complete) {
            for (size_t i = c.pixels; i < out.size(); ++i)
                EXPECT_EQ(out[i], 0xEE) << c.name << ": wrote past the image";
        }
    }
}

TEST(SpriteRunLength, EncodedImagesComeBackAsTheyWere) {
    std::vector<uint8_t> image(40 * 48);
    // Each group of seven pixels is four zeros and then three neighbours that differ, in the range
    // 1 to 31; i = 4, 5, 6 give 22, 4, 17. This makes the encoder switch between repeats and
    // literals throughout.
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i % 7 < 4 ? 0 : (i * 13) % 31 + 1);
    // A repeat count has seven bits and so ends at 127: 300 equal pixels need at least three runs.
    // The alternating 4s and 3s after them hold no repeat at all and must be split into several
    // literals.
    image.insert(image.end(), 300, 5);                                         // longer than one run
    for (size_t i = 0; i < 200; ++i) image.push_back(uint8_t(i & 1 ? 3 : 4));  // longer than one literal
    const std::vector<uint8_t> code = sprite_encode_run_length(image.data(), uint32_t(image.size()));
    std::vector<uint8_t> back(image.size());
    ASSERT_EQ(sprite_decode_run_length(code.data(), code.size(), back.data(), uint32_t(back.size())), 1);
    EXPECT_EQ(back, image);
    // Four zeros cost two bytes and three literals four, so a group of seven pixels fits in six;
    // the long run of 5s saves far more than the alternating tail adds in control bytes.
    EXPECT_LT(code.size(), image.size());
}

// A match's bank and table as the match start hands them over.
class SpriteBankFiles : public ::testing::Test {
protected:
    // The eight spare bytes keep a full SPRITE_BANK_BYTES inside the vector although the block
    // pointer is moved on by one. The odd address makes the loader round the start of the bank up,
    // which the alignment check in the era test relies on.
    void SetUp() override {
        datapath_reset();
        datapath_push_root(kGameData.c_str());
        block_.assign(SPRITE_BANK_BYTES + 8, 0);
        SpriteBankBlock = block_.data() + 1;  // not on a multiple of 4
    }
    void TearDown() override {
        render_free_sprite_bank();
        // The fixture owns the table that the last load() returned; AnimFrameTable only points at
        // the same memory, so it is freed once, through `table_`.
        if (table_) GM_FREE(table_);
        datapath_reset();
    }
    // Puts one era's table and bank in place and can be called repeatedly within a test. The table
    // globals are set before the bank is loaded, because render_load_sprite_bank() fails without a
    // table. A table that did not load gives false without trying the bank.
    bool load(int32_t era) {
        Era = era;
        if (table_) GM_FREE(table_);
        table_ = fileio_load_anim_table(era, &count_);
        AnimFrameTable = table_;
        AnimFrameCount = count_;
        if (!SpriteBankBlock) SpriteBankBlock = block_.data() + 1;
        return table_ && render_load_sprite_bank() == 1;
    }

    std::vector<uint8_t> block_;
    AnimFrame* table_ = nullptr;
    uint32_t count_ = 0;
};

TEST_F(SpriteBankFiles, EveryEraLoadsAndEveryFrameDecodesInsideItsBank) {
    for (int32_t era = 0; era < 4; ++era) {
        ASSERT_TRUE(load(era)) << "era " << era;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(SpriteBank) % 4, 0u);
        // The limit is four bytes under the block's size, which leaves room for moving the start
        // of the bank up to a multiple of 4.
        EXPECT_LE(SpriteBankSize, SPRITE_BANK_BYTES - 4);
        // Every frame number any record shows lies in the table.
        int32_t highest = 0;
        // Each view's frame list ends with a negative number, so the walk needs no length.
        for (int32_t r = 0; r < ANIM_RECORDS; ++r) {
            for (int32_t v = 0; v < ANIM_VIEWS; ++v) {
                for (const int16_t* f = AnimSequences[r].views[v].frames; *f >= 0; ++f)
                    highest = std::max<int32_t>(highest, *f);
            }
        }
        EXPECT_LT(uint32_t(highest), count_) << "era " << era;
        // 4096 bytes hold the largest figure allowed below, 40 by 56 or 2240 pixels.
        std::vector<uint8_t> out(64 * 64);
        for (uint32_t i = 0; i < count_; ++i) {
            const AnimFrame& f = table_[i];
            ASSERT_EQ(f.width % 8, 0) << "era " << era << " frame " << i;
            ASSERT_EQ(f.placement, 0);
            if (f.width > 8) {
                EXPECT_GE(f.width, 24);
                EXPECT_LE(f.width, 40);
                EXPECT_GE(f.height, 44);
                EXPECT_LE(f.height, 56);
                EXPECT_EQ(f.y_offset, 60);
            }
            ASSERT_EQ(sprite_decode_frame(int32_t(i), out.data(), uint32_t(out.size())), 1)
                << "era " << era << " frame " << i;
            // The figure is drawn, and stands in the lower half of its frame.
            if (f.width > 8) {
                // Rows are scanned from the top, so the last nonzero pixel met leaves the lowest
                // drawn row here. A blank frame leaves -1 and fails, since half the height is at
                // least 22.
                int32_t lowest = -1;
                for (int32_t y = 0; y < f.height; ++y) {
                    for (int32_t x = 0; x < f.width; ++x)
                        if (out[size_t(y * f.width + x)]) lowest = y;
                }
                EXPECT_GE(lowest, f.height / 2) << "era " << era << " frame " << i;
            }
            // Pixels are palette indices below 32. The sheet test depends on this when it uses
            // index 255 for its background.
            for (uint32_t p = 0; p < uint32_t(f.width) * f.height; ++p) ASSERT_LT(out[p], 32) << "frame " << i;
        }
    }
}

// Handedness: a figure seen in view 2 faces the screen's right, in view 6 its left: his boots
// (the darkest brown, in the lowest rows) point that way from the centre column.
TEST_F(SpriteBankFiles, ViewTwoFacesRightAndViewSixLeft) {
    for (int32_t era = 0; era < 4; ++era) {
        ASSERT_TRUE(load(era));
        for (int32_t record : {9, 24}) {
            for (int32_t view : {2, 6}) {
                const AnimViewEntry& e = AnimSequences[record].views[view];
                // Decoding gives the stored pixels without applying the mirror flag, so a mirrored
                // view would show the opposite direction here.
                ASSERT_EQ(e.mirror, 0);
                const AnimFrame& f = table_[e.frames[0]];
                std::vector<uint8_t> out(size_t(f.width) * f.height);
                ASSERT_EQ(sprite_decode_frame(e.frames[0], out.data(), uint32_t(out.size())), 1);
                int64_t sum = 0, count = 0;
                for (int32_t y = f.height - 4; y < f.height; ++y) {
                    for (int32_t x = 0; x < f.width; ++x) {
                        if (out[size_t(y * f.width + x)] == 26) sum += x, ++count;
                    }
                }
                ASSERT_GT(count, 0) << "era " << era << " record " << record << " view " << view;
                // Columns run from 0 to width - 1, so a frame 24 wide has its centre at 11.5. The
                // count was asserted above zero first, which keeps the division valid.
                const double mean = double(sum) / double(count), centre = (f.width - 1) / 2.0;
                if (view == 2)
                    EXPECT_GT(mean, centre) << "era " << era << " record " << record;
                else
                    EXPECT_LT(mean, centre) << "era " << era << " record " << record;
            }
        }
    }
}

TEST_F(SpriteBankFiles, AMissingBankOrTableFailsTheLoad) {
    gmtest::TempDir dir;
    // A good load comes first, so the failures below can only come from what is changed
    // afterwards.
    ASSERT_TRUE(load(0));
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    EXPECT_EQ(render_load_sprite_bank(), 0);
    EXPECT_EQ(SpriteBank, nullptr);
    std::vector<uint8_t> out(64 * 64);
    // The table is still in place here; without a bank the decoder must return 0 all the same.
    EXPECT_EQ(sprite_decode_frame(0, out.data(), uint32_t(out.size())), 0);
    datapath_reset();
    datapath_push_root(kGameData.c_str());
    // Only the global is cleared: `table_` keeps the memory for TearDown. The real data root is
    // back, so the missing table is the one cause of failure.
    AnimFrameTable = nullptr;
    EXPECT_EQ(render_load_sprite_bank(), 0);
}

// Hand-made banks: a table of four frames over a small bank.
TEST_F(SpriteBankFiles, DamagedFramesDrawNothing) {
    gmtest::TempDir dir;
    const std::string root = dir.path().string() + "/";
    const std::vector<uint8_t> image(8 * 2, 7);
    std::vector<uint8_t> bank = sprite_encode_run_length(image.data(), uint32_t(image.size()));
    // `cut` is the bank's size before the damaged run is added, and therefore that run's offset.
    const uint32_t good = 0, cut = uint32_t(bank.size());
    bank.push_back(0x90);  // a literal of 16 bytes with 3 of them in the bank
    bank.insert(bank.end(), {1, 2, 3});
    struct Row {
        uint32_t offset;
        uint8_t width, height;
    };
    // The rows are frames 0 to 4, and all but the first break a single rule. The fourth starts 10
    // bytes beyond the end of the finished bank, which is why the rows are built after the last
    // insert.
    const Row rows[] = {{good, 8, 2}, {cut, 8, 2}, {good, 12, 2}, {uint32_t(bank.size()) + 10, 8, 2}, {good, 0, 2}};
    std::vector<uint8_t> def;
    // The table file is a 32-bit row count followed by twelve bytes a row: the offset, a zero
    // word, then width, height and two more bytes. Five rows make 64 bytes.
    le_append_32(def, uint32_t(std::size(rows)));
    for (const Row& r : rows) {
        le_append_32(def, r.offset);
        le_append_32(def, 0);
        def.insert(def.end(), {r.width, r.height, 0, 60});
    }
    std::filesystem::create_directories(dir.path() / "anims");
    ASSERT_TRUE(write_bytes(dir.path() / "anims" / "anim32.def", def));
    ASSERT_TRUE(write_bytes(dir.path() / "anims" / "anim32.bnk", bank));
    // The game's own root has to go, so that the hand-made files are the ones found.
    datapath_reset();
    datapath_push_root(root.c_str());
    // The load succeeds despite the bad rows: frames are checked one by one when they are decoded.
    ASSERT_TRUE(load(0));
    std::vector<uint8_t> out(64, 0xEE);
    const struct {
        int32_t number;
        int32_t drawn;
        const char* what;
    } cases[] = {{0, 1, "a sound frame"},
                 {1, 0, "a run past the bank"},
                 {2, 0, "a width not a multiple of 8"},
                 {3, 0, "an offset outside the bank"},
                 {4, 0, "no width"},
                 {5, 0, "a number beyond the table"},
                 {-1, 0, "a negative number"}};
    for (const auto& c : cases)
        EXPECT_EQ(sprite_decode_frame(c.number, out.data(), uint32_t(out.size())), c.drawn) << c.what;
    // The image needs 8 * 2 = 16 bytes, so 15 is the largest room that must be refused.
    EXPECT_EQ(sprite_decode_frame(0, out.data(), 15), 0) << "an image larger than the room given";
    // A bank larger than the block does not load.
    ASSERT_TRUE(write_bytes(dir.path() / "anims" / "anim32.bnk", std::vector<uint8_t>(SPRITE_BANK_BYTES, 1)));
    EXPECT_EQ(render_load_sprite_bank(), 0);
}

// Sheets of records in all eight views for a person to look at (each pixel three times over):
// standing, running, carrying, throwing, the stance, a fall; the kick, the celebration, blocking,
// lying and the ball; with the home palette of a team.
TEST_F(SpriteBankFiles, WritesSheetsOfFramesToLookAt) {
    constexpr int32_t kScale = 3;
    const std::vector<int32_t> sheets[2] = {{9, 24, 25, 13, 35, 27}, {51, 67, 36, 61, 18, 0}};
    for (int32_t era = 0; era < 4; ++era) {
        ASSERT_TRUE(load(era));
        uint8_t rgb[768] = {};
        ASSERT_TRUE(fileio_read_into("palettes\\h_60.pal", rgb, sizeof rgb));
        for (int32_t part = 0; part < 2; ++part) {
            const std::vector<int32_t>& records = sheets[part];
            // A cell takes the largest figure, 40 by 56, with a margin of two pixels on every
            // side.
            const int32_t cell_w = 44, cell_h = 60;
            hl::Frame sheet;
            // Sixteen columns are eight views with two frames each; six records give a sheet of
            // 2112 by 1080 pixels.
            sheet.width = cell_w * 16 * kScale;
            sheet.height = cell_h * int32_t(records.size()) * kScale;
            sheet.pixels.assign(size_t(sheet.width) * sheet.height, 255);
            for (int32_t i = 0; i < 256; ++i)
                sheet.lut[i] =
                    0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
            // This must follow the loop, which fills entry 255 from the palette; the sheet's
            // background then shows as green.
            sheet.lut[255] = 0xFF70A050u;
            std::vector<uint8_t> out(64 * 64);
            for (size_t row = 0; row < records.size(); ++row) {
                for (int32_t v = 0; v < 8; ++v) {
                    const AnimViewEntry& e = AnimSequences[records[row]].views[v];
                    int32_t n = 0;
                    while (e.frames[n] >= 0) ++n;
                    for (int32_t k = 0; k < 2; ++k) {
                        // The first frame and the middle one: a list of five shows entries 0 and
                        // 2, a list of one shows the same frame twice.
                        const int32_t number = e.frames[k == 0 ? 0 : n / 2];
                        const AnimFrame& f = table_[number];
                        ASSERT_EQ(sprite_decode_frame(number, out.data(), uint32_t(out.size())), 1);
                        // View 1 with k = 1 is column 3, so x0 = (3 * 44 + 2) * 3 = 402; row 1
                        // gives y0 = (60 + 2) * 3 = 186.
                        const int32_t x0 = ((v * 2 + k) * cell_w + 2) * kScale,
                                      y0 = (int32_t(row) * cell_h + 2) * kScale;
                        for (int32_t y = 0; y < f.height * kScale; ++y) {
                            for (int32_t x = 0; x < f.width * kScale; ++x) {
                                // A mirrored view reads its columns from the right: at width 40,
                                // sheet columns 0 to 2 take source column 39.
                                const int32_t sx = e.mirror ? f.width - 1 - x / kScale : x / kScale;
                                const uint8_t t = out[size_t(y / kScale * f.width + sx)];
                                // Pixel 0 is transparent and leaves the background as it is.
                                if (t) sheet.pixels[size_t(y0 + y) * sheet.width + x0 + x] = t;
                            }
                        }
                    }
                }
            }
            char name[64];
            // The name begins with a slash because it is appended directly to the directory.
            std::snprintf(name, sizeof name, "/sprite_sheet_era%d_%d.png", int(era), int(part));
            EXPECT_TRUE(hl::write_png(sheet, std::string(GM_BIN_DIR) + name));
        }
    }
}

}  // namespace
