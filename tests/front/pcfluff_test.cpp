/*
 * Builds small pictures, sounds and block files in memory and runs the front end's picture, text,
 * key and sound helpers on them. The fixture supplies a zeroed work buffer, an LZSS ring and a
 * temporary data folder, and resets the shared globals afterwards. Loading goes from a written
 * block file through the data root into the picture slots; drawing goes from a slot into the work
 * buffer, where single pixels are compared. Heap counts taken before and after show whether a load
 * gave its memory back. The key, art choice and volume tests do without the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "front/blkfile.h"
#include "front/front_end.h"
#include "front/ui.h"
#include "Game/engine.h"
#include "Game/sndlib/snddriv.h"
#include "datakit/blkf_writer.h"
#include "front/pcfluff.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/lzss.h"
#include "platform/menu_flags.h"
#include "platform/pcx.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A packed picture written by hand: header, the rows as LZSS literals (a flag byte of 0xFF
// before every eight bytes), the palette. Rows of odd width carry a padding byte.
Bytes packed_picture(int w, int h, uint8_t colour, uint16_t resolution = 72) {
    const int bpl = w + (w & 1);
    Bytes rows;
    for (int y = 0; y < h; ++y) {
        // Colours repeat every three columns, so a test can tell which column it hit: colour 40 at
        // width 4 gives 40, 41, 42, 40. The padding byte is 0, the transparent value.
        for (int x = 0; x < bpl; ++x) rows.push_back(x < w ? uint8_t(colour + x % 3) : 0);
    }
    Bytes packed;
    // The last group may hold fewer than eight bytes but still gets a full flag byte. An 8 by 4
    // picture has 32 row bytes and packs to 36.
    for (size_t i = 0; i < rows.size(); i += 8) {
        packed.push_back(0xFF);
        for (size_t k = i; k < i + 8 && k < rows.size(); ++k) packed.push_back(rows[k]);
    }
    Bytes out(128, 0);
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The header stores the last column and row, not the size, so width 8 is written as 7.
    le_set_16(&out[8], uint32_t(w - 1));
    le_set_16(&out[10], uint32_t(h - 1));
    le_set_16(&out[12], resolution);
    out[65] = 1;
    le_set_16(&out[66], uint32_t(bpl));
    le_set_32(&out[72], uint32_t(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    out.push_back(0x0C);
    // Entry n of the palette is the grey (n, n, n), after the 0x0C marker that precedes a PCX
    // palette.
    for (int i = 0; i < 768; ++i) out.push_back(uint8_t(i / 3));
    return out;
}

// A plain PCX picture of one colour.
Bytes plain_picture(int w, int h, uint8_t colour) {
    std::vector<uint8_t> px(size_t(w) * size_t(h), colour);
    uint32_t size = 0;
    uint8_t* block = pcxwrite_encode(px.data(), w, h, &size);
    Bytes out(block, block + size);
    // The encoder's block belongs to the caller, so it is released once its bytes are copied. The
    // palette is not part of that block and is appended below.
    GM_FREE(block);
    for (int i = 0; i < 768; ++i) out.push_back(uint8_t(255 - i / 3));
    return out;
}

// A block file through the kit's own writer (the loader's own tests use hand-made files).
Bytes block_file(const std::vector<kit::BlkfEntry>& entries) { return kit::blkf_image(entries); }

// Fixture for tests that touch picture slots, the work buffer or files. It owns the memory behind
// display_state.work_buffer, so TearDown must reset display_state before the vector goes away.
class Pcfluff : public ::testing::Test {
protected:
    void SetUp() override {
        screen.assign(WORK_BUFFER_BYTES, 0);
        display_state = DisplayState{};
        display_state.work_buffer = screen.data();
        ASSERT_EQ(compress_alloc_ring(), 1);
        pcfluff_set_origin(0, 0);
        datapath_reset();
        datapath_push_root((dir.path().string() + "/").c_str());
        // Counted after the ring is allocated, so the ring is part of the baseline and a test can
        // compare with this number while the ring still exists.
        blocks_before = heap_stats().allocated_blocks;
        current_screen = 0;
        previous_screen = -1;
    }
    void TearDown() override {
        pcfluff_free_all_pictures();
        winblock_free_all();
        pcfluff_set_screen_table(nullptr);
        compress_free_ring();
        datapath_reset();
        display_state = DisplayState{};
        current_screen = 0;
        previous_screen = -1;
        menu_no_sound = 0;
    }
    void write(const std::string& rel, const Bytes& b) {
        std::filesystem::path p = dir.path() / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before a loader opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    uint8_t at(int x, int y) const { return screen[size_t(y * 640 + x)]; }
    std::vector<uint8_t> screen;
    gmtest::TempDir dir;
    uint32_t blocks_before = 0;
};

TEST(KeyHook, BitsOfTheMaskCountOnlyWhenTheyBecomeSet) {
    ui_reset_runtime();  // no screen's bar or widgets take the keys
    struct Case {
        const char* what;
        std::vector<uint32_t> raw;
        std::vector<uint32_t> edges;
    };
    // Each list of raw masks is one run of polls. With 0x01 held, 0x03 reports only the new 0x02;
    // dropping to 0x02 reports nothing, and 0x0A then reports 0x08. Bits 0x40, 0x80 and 0x400 are
    // not edge-filtered and come through on every poll.
    const Case cases[] = {
        {"held select", {0x10, 0x10, 0x10, 0x00, 0x10}, {0x10, 0, 0, 0, 0x10}},
        {"direction then another", {0x01, 0x03, 0x02, 0x0A}, {0x01, 0x02, 0, 0x08}},
        {"third button passes while held", {0x40, 0x40, 0x41}, {0x40, 0x40, 0x41}},
        {"cancel and the high bits", {0x20, 0x320, 0x300, 0x100}, {0x20, 0x300, 0, 0}},
        {"bits outside the mask", {0x400, 0x480, 0x080}, {0x400, 0x480, 0x080}},
    };
    for (const Case& c : cases) {
        // The hook remembers the mask of the poll before, so without a reset the end of one case
        // would count as held keys in the next.
        menu_reset_key_hook();
        for (size_t i = 0; i < c.raw.size(); ++i) {
            int32_t x = 3, y = 4;
            EXPECT_EQ(menu_key_hook(c.raw[i], &x, &y), c.edges[i]) << c.what << " poll " << i;
            EXPECT_EQ(x, 3);
        }
    }
    menu_reset_key_hook();
}

TEST(ArtChoice, KeepFadeSkipAndLoadPerScreenAndWay) {
    struct Case {
        const char* what;
        ArtSituation s;
        bool keep, skip, load;
    };
    // screen, previous, week, game, reload, first entry a background, previous has one, 3's back link
    const Case cases[] = {
        {"an ordinary screen", {12, 4, 3, 1, false, true, true, 1}, false, false, true},
        {"entered by a back move", {12, -1, 3, 1, false, true, true, 1}, false, false, true},
        {"the reload mark", {8, 9, 0, 0, true, true, true, 2}, false, false, true},
        {"Roster back to the Team Screen", {8, 9, 3, 1, false, true, true, 1}, true, true, false},
        {"Continue Season back to Season Play", {2, 3, 3, 1, false, true, true, 1}, true, true, false},
        {"Season Play with 3 linked back to it", {2, 5, 3, 1, false, true, true, 2}, true, true, false},
        {"Continue Season in week 0 after Win Lose", {3, -1, 0, 0, false, true, true, 27}, true, true, true},
        {"Continue Season in week 0 otherwise", {3, -1, 0, 0, false, true, true, 1}, true, true, false},
        {"Continue Season in week 0, a game played", {3, -1, 0, 2, false, true, true, 1}, false, false, true},
        {"Roster entered by a back move", {9, -1, 3, 1, false, true, true, 1}, true, true, false},
        {"a list without background", {12, 4, 3, 1, false, false, true, 1}, true, false, false},
        {"after a screen without background", {12, 20, 3, 1, false, true, false, 1}, true, true, false},
    };
    // Without keep, these cases load a background and skip nothing. With keep, the first entry is
    // skipped when it is a background, so a list without one is loaded from its start. Week 0 with
    // 3 linked back to 27 is the one case that keeps and loads at once.
    for (const Case& c : cases) {
        const ArtChoice got = pcfluff_art_choice(c.s);
        EXPECT_EQ(got.keep, c.keep) << c.what;
        EXPECT_EQ(got.skip_first, c.skip) << c.what;
        EXPECT_EQ(got.load_background, c.load) << c.what;
    }
}

TEST_F(Pcfluff, PackedPicturesDecodeSafely) {
    // An odd width gets a transparent last column.
    Bytes odd = packed_picture(5, 3, 20);
    // Width 5 is stored in lines of 6 bytes and the slot reports 6, so the padding becomes a real
    // column of zeros. Row 1 therefore starts at pixel 6.
    ASSERT_EQ(pcfluff_decode_packed_pcx(odd.data(), 4, uint32_t(odd.size())), 1);
    int32_t w = 0, h = 0;
    uint8_t* px = pcfluff_picture_info(4, &w, &h);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(px[y * 6 + 0], 20);
        EXPECT_EQ(px[y * 6 + 5], 0);
    }
    pcx_free(&picture_slots[4].picture);

    const Bytes good = packed_picture(8, 4, 30);
    // Copies the good picture and overwrites one little-endian header field, so each bad case
    // differs from a decodable picture in a single place.
    auto changed = [&good](size_t at, uint32_t value, int bytes) {
        Bytes b = good;
        bytes == 2 ? le_set_16(&b[at], value) : le_set_32(&b[at], value);
        return b;
    };
    // The good picture takes 128 + 36 + 1 + 768 = 933 bytes. 895 is one less than header plus
    // palette; a packed length of 933 exceeds the 36 bytes present; 10 bytes a line do not fit
    // width 8; last row 400 asks for 401 rows where the data fills 4.
    const std::pair<const char*, Bytes> bad[] = {
        {"shorter than header and palette", Bytes(good.begin(), good.begin() + 895)},
        {"packed length past its data", changed(72, uint32_t(good.size()), 4)},
        {"lines wider than the picture", changed(66, 10, 2)},
        {"a picture the data cannot fill", changed(10, 400, 2)},
    };
    for (const auto& [what, bytes] : bad) {
        // A refused picture must also leave slot 5 empty, so that nothing half decoded can be
        // drawn from it.
        EXPECT_EQ(pcfluff_decode_packed_pcx(bytes.data(), 5, uint32_t(bytes.size())), 0) << what;
        EXPECT_EQ(pcfluff_picture_info(5, nullptr, nullptr), nullptr) << what;
    }
    // No slot 70.
    EXPECT_EQ(pcfluff_decode_packed_pcx(good.data(), PICTURE_SLOTS, uint32_t(good.size())), 0);
    EXPECT_EQ(pcfluff_picture_info(PICTURE_SLOTS, &w, &h), nullptr);
}

TEST_F(Pcfluff, PicturesDrawTransparentFramesAndDoubleAtResolution36) {
    Bytes strip = packed_picture(4, 6, 40);  // three frames of two rows
    Bytes twice = packed_picture(2, 2, 50, 36);
    ASSERT_EQ(pcfluff_decode_packed_pcx(strip.data(), 0, uint32_t(strip.size())), 1);
    ASSERT_EQ(pcfluff_decode_packed_pcx(twice.data(), 1, uint32_t(twice.size())), 1);
    picture_count = 2;
    picture_slots[0].picture.pixels[0] = 0;  // a transparent pixel
    std::fill(screen.begin(), screen.end(), 9);
    // A frame count of 0 draws all six rows, down to y 15. Pixel (10, 10) keeps the 9 beneath it
    // because the picture's value there is 0.
    pcfluff_draw_picture(10, 10, 0, 0, 0);
    EXPECT_EQ(at(10, 10), 9);
    EXPECT_EQ(at(11, 10), 41);
    EXPECT_EQ(at(11, 15), 41);  // the whole picture as one frame
    pcfluff_set_origin(100, 0);
    // Six rows in three frames make two rows each, so only y 40 and 41 are drawn and 42 keeps its
    // 9. The origin adds 100 to x, which puts column 1 at 101.
    pcfluff_draw_picture(0, 40, 0, 2, 3);  // frame 2: rows 4 and 5
    EXPECT_EQ(at(101, 40), 41);
    EXPECT_EQ(at(101, 42), 9);
    pcfluff_set_origin(0, 0);
    // At resolution 36 each pixel becomes a 2 by 2 square: column 0 covers x 200 and 201, column 1
    // covers 202 and 203, and 204 stays untouched.
    pcfluff_draw_picture(200, 200, 1, 0, 1);
    for (auto [x, y] : {std::pair{200, 200}, {201, 201}}) EXPECT_EQ(at(x, y), 50);
    for (auto [x, y] : {std::pair{202, 200}, {203, 203}}) EXPECT_EQ(at(x, y), 51);
    EXPECT_EQ(at(204, 200), 9);
    // Frames out of range and empty slots draw nothing.
    std::fill(screen.begin(), screen.end(), 9);
    pcfluff_draw_picture(0, 0, 0, 3, 3);
    pcfluff_draw_picture(0, 0, 7, 0, 1);
    pcfluff_draw_picture(0, 0, -1, 0, 1);
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 9), ptrdiff_t(screen.size()));
}

TEST_F(Pcfluff, BlockPicturesFillTheSlotsAndLeaveNothingBehind) {
    std::vector<kit::BlkfEntry> entries;
    // Three more pictures than there are slots; the load must still report success and stop at the
    // table's end.
    for (int i = 0; i < PICTURE_SLOTS + 3; ++i) entries.push_back({"p" + std::to_string(i), packed_picture(3, 2, 10)});
    write("front/helm/many.blk", block_file(entries));
    int32_t block = -5;
    EXPECT_EQ(pcfluff_load_block_pictures("front\\helm\\many.blk", &block), 0);
    EXPECT_GE(block, 0);
    EXPECT_EQ(picture_count, PICTURE_SLOTS);  // the table ends at slot 69
    // With the table full there is no slot for a face, which the loader reports as -1.
    EXPECT_EQ(pcfluff_load_face(1), -1);
    ASSERT_NE(pcfluff_picture_info(PICTURE_SLOTS - 1, nullptr, nullptr), nullptr);
    // Freeing one in the middle moves the later ones down.
    uint8_t* third = pcfluff_picture_info(3, nullptr, nullptr);
    // The pixel address once seen in slot 3 turns up in slot 2, so the slots move while the pixels
    // stay where they are. Slot numbers held across a free can therefore go stale.
    pcfluff_free_picture(2);
    EXPECT_EQ(pcfluff_picture_info(2, nullptr, nullptr), third);
    EXPECT_EQ(picture_count, PICTURE_SLOTS - 1);
    pcfluff_free_block_pictures(block);
    EXPECT_EQ(picture_count, 0);
    EXPECT_EQ(blkfile_slot_count(), 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before);

    // A missing file returns -1 and also overwrites the block number, so the old, already freed
    // block is not left in the caller's variable.
    EXPECT_EQ(pcfluff_load_block_pictures("front\\helm\\none.blk", &block), -1);
    EXPECT_EQ(block, -1);
}

TEST_F(Pcfluff, TextIsShownInCapitalsExceptOnSomeScreens) {
    struct Case {
        int16_t screen;
        const char* text;
        const char* drawn;
    };
    // " empty " and " EMPTY " come out unchanged, while " empty" without the trailing blank is
    // turned to capitals like other text, so the match covers the whole string.
    const Case cases[] = {
        {3, "Season Play", "SEASON PLAY"}, {5, "Season Play", "Season Play"},  {7, "Season Play", "Season Play"},
        {8, "Season Play", "Season Play"}, {29, "Season Play", "Season Play"}, {CREDITS_SCREEN, "Qt 6", "Qt 6"},
        {3, " empty ", " empty "},         {3, " EMPTY ", " EMPTY "},          {3, " empty", " EMPTY"},
    };
    for (const Case& c : cases) {
        current_screen = c.screen;
        char out[TEXT_MAX + 1];
        bool keep = false;
        // The function does not decide by itself which screens keep their case; the caller passes
        // that in, so the test works out the flag from its own list.
        for (int32_t s : {5, 7, 8, 29, CREDITS_SCREEN}) keep |= s == c.screen;
        pcfluff_shown_text(c.text, keep, out);
        EXPECT_STREQ(out, c.drawn) << c.screen;
    }
    // 400 letters are cut to TEXT_MAX, which with the closing zero fills the buffer exactly.
    std::string longer(400, 'a');
    char out[TEXT_MAX + 1];
    pcfluff_shown_text(longer.c_str(), false, out);
    EXPECT_EQ(std::strlen(out), size_t(TEXT_MAX));
    EXPECT_EQ(out[0], 'A');

    // Width and drawing follow their own screens: capitals are wider in the fonts.
    datapath_reset();
    datapath_push_root(GM_DATA_DIR "/");
    font_load("front\\font\\FONT16.FNT", 0);
    pcfluff_set_font(0, 1);
    const std::pair<int16_t, bool> widths[] = {{3, false}, {5, true}, {7, true}, {8, true}, {29, false}};
    for (auto [s, keep] : widths) {
        current_screen = s;
        // The measured width equals the lower case width only where keep is true. Screen 29 draws
        // lower case but measures capitals, so its entry is false.
        EXPECT_EQ(pcfluff_text_width("season") == font_text_width(0, "season"), keep) << s;
    }
    current_screen = 29;
    // Pixels of value 1 are counted for the front end's drawing and then, on a cleared buffer, for
    // the same lower case text drawn directly. Capitals would give another count.
    pcfluff_draw_text(10, 10, "abc");
    const ptrdiff_t drawn = std::count(screen.begin(), screen.end(), 1);
    std::fill(screen.begin(), screen.end(), 0);
    font_draw_text(10, 10, 1, 1, 0, "abc");
    EXPECT_EQ(std::count(screen.begin(), screen.end(), 1), drawn);  // lower case on screen 29
    font_free_all();
}

TEST_F(Pcfluff, WithoutASoundCardNothingIsPlayedOrStarted) {
    menu_no_sound = 1;
    // Music is asked for, so menu_no_sound alone has to keep the calls below from creating a
    // buffer.
    music_wanted = 1;
    Bytes wav(44 + 100, 0);
    le_set_16(&wav[22], 1);
    le_set_32(&wav[24], 22050);
    le_set_16(&wav[34], 8);
    le_set_32(&wav[40], 100000);  // more than the entry holds
    pcfluff_load_screen_sound(wav.data(), uint32_t(wav.size()), EFFECT_COUNT);
    pcfluff_play_sound(0);
    // A slot number beyond the effect table is ignored as well.
    pcfluff_play_sound(EFFECT_SLOTS + 4);
    pcfluff_set_music_volume(10);
    pcfluff_set_effects_volume(10);
    pcfluff_fade_music();
    pcfluff_keep_music();
    EXPECT_EQ(menu_music_buffer, nullptr);
    EXPECT_EQ(effect_buffers[EFFECT_COUNT], nullptr);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before);
}

// A screen's sound out of a block file: the WAV image's chunks are walked, so a tag chunk before
// the samples is not played, and a format the mixer cannot play makes no buffer.
TEST_F(Pcfluff, ScreenSoundsTakeOnlyTheSamplesOfAPlayableImage) {
    // Builds a RIFF image with the chunks fmt, LIST and data. The five letters of "a tag" take a
    // padding byte, so the samples start at byte 58 instead of the usual 44, and a loader with
    // fixed offsets would fail here.
    auto image = [](uint16_t format, const char* extra) {
        Bytes w{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        le_append_32(w, 16);
        le_append_16(w, format);
        le_append_16(w, 1);
        le_append_32(w, 22050);
        le_append_32(w, 22050);
        le_append_16(w, 1);
        le_append_16(w, 8);
        w.insert(w.end(), {'L', 'I', 'S', 'T'});
        le_append_32(w, uint32_t(std::strlen(extra)));
        w.insert(w.end(), extra, extra + std::strlen(extra));
        if (std::strlen(extra) % 2) w.push_back(0);  // chunks start on even bytes
        w.insert(w.end(), {'d', 'a', 't', 'a'});
        le_append_32(w, 100000);  // more than the entry holds
        w.insert(w.end(), 60, 0x80);
        // The RIFF size leaves out the first eight bytes: the 118-byte image stores 110.
        le_set_32(&w[4], uint32_t(w.size() - 8));
        return w;
    };
    menu_no_sound = 0;
    ASSERT_EQ(SND_init(), 1);
    const Bytes pcm = image(1, "a tag");
    pcfluff_load_screen_sound(pcm.data(), uint32_t(pcm.size()), EFFECT_COUNT);
    ASSERT_NE(effect_buffers[EFFECT_COUNT], nullptr);
    // The chunk claims 100000 bytes but 60 are there, so the length is cut to what the entry
    // holds.
    EXPECT_EQ(effect_buffers[EFFECT_COUNT]->length, 60u);
    // The buffer is taken out of the mixer before it is destroyed, so the mixer does not keep a
    // pointer to freed memory.
    SND_remove_buffer(effect_buffers[EFFECT_COUNT]);
    SB_destroy_buffer(&effect_buffers[EFFECT_COUNT]);

    // Format 6 is A-law, not PCM. The slot must still be null after the load, which also relies on
    // the destroy call above having cleared it.
    const Bytes alaw = image(6, "a tag");
    pcfluff_load_screen_sound(alaw.data(), uint32_t(alaw.size()), EFFECT_COUNT);
    EXPECT_EQ(effect_buffers[EFFECT_COUNT], nullptr);
    // The driver is shut down before the heap is counted, so that its own blocks do not spoil the
    // comparison.
    SND_shutdown();
    EXPECT_EQ(heap_stats().allocated_blocks, blocks_before);
}

TEST(VolumeLevels, FollowTheLevelCurve) {
    // Levels of 0 and below share the floor of -9995. The steps above it shrink, from 750 between
    // levels 1 and 2 to 562 between 2 and 3.
    const std::pair<int32_t, int32_t> cases[] = {{-3, -9995}, {0, -9995}, {1, -2995}, {2, -2245}, {3, -1683}};
    for (auto [level, volume] : cases) EXPECT_EQ(pcfluff_volume_of_level(level), volume) << level;
    EXPECT_GT(pcfluff_volume_of_level(15), pcfluff_volume_of_level(14));
}

const char* const SOUNDS[] = {"click.wav"};
const ScreenArtInfo SCREEN_12{"s12.blk", "back.pcx", 4, SOUNDS, 1};
const ScreenArtInfo SCREEN_4{"s4.blk", "", 0, nullptr, 0};
// Stands in for the screen table: 12 has a background and a sound, 4 has neither, and other
// numbers give null.
const ScreenArtInfo* screens(int32_t screen) { return screen == 12 ? &SCREEN_12 : screen == 4 ? &SCREEN_4 : nullptr; }

TEST_F(Pcfluff, ScreenArtLoadsTheBackgroundAndEveryListedPicture) {
    write("front/bkfile/s12.blk", block_file({{"back.pcx", plain_picture(640, 480, 77)},
                                              {"a.prx", packed_picture(4, 4, 10)},
                                              {"b.prx", packed_picture(6, 2, 20)}}));
    write("front/bkfile/s4.blk",
          block_file({{"a.prx", packed_picture(4, 4, 10)}, {"b.prx", packed_picture(6, 2, 20)}}));
    pcfluff_set_screen_table(screens);
    std::vector<uint8_t> background(WORK_BUFFER_BYTES, 0);
    background_buffer = background.data();
    // Screen 12 lists a sound that its block file does not hold, so sound is turned off for this
    // test.
    menu_no_sound = 1;

    const ArtListEntry with_background[] = {{"back.pcx", 0}, {"a.prx", 3}, {"b.prx", 3}};
    current_screen = 12;
    previous_screen = -1;
    pcfluff_load_screen_art(12, 3, with_background);
    // Slots follow the order of the list. The widths 640, 4 and 6 differ, so they identify which
    // picture landed in which slot.
    EXPECT_EQ(picture_count, 3);
    int32_t w = 0, h = 0;
    ASSERT_NE(pcfluff_picture_info(0, &w, &h), nullptr);
    EXPECT_EQ(w, 640);
    ASSERT_NE(pcfluff_picture_info(1, &w, &h), nullptr);
    EXPECT_EQ(w, 4);
    ASSERT_NE(pcfluff_picture_info(2, &w, &h), nullptr);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(background[1000], 77);  // the background is kept for the presents
    EXPECT_EQ(blkfile_slot_count(), 0);
    EXPECT_EQ(art_kept_mark, 0);

    // A list without background keeps the old one and loads every picture behind it. What the
    // screen before drew over its background in its last frame is not kept with it.
    std::memset(display_state.work_buffer, 5, WORK_BUFFER_BYTES);
    const ArtListEntry pictures_only[] = {{"a.prx", 3}, {"b.prx", 3}};
    current_screen = 4;
    previous_screen = 12;
    // Two entries are listed but three slots end up filled: slot 0 keeps the background of screen
    // 12 and the new pictures follow it. The work buffer, filled with 5 above, gets its 77 back
    // from background_buffer.
    pcfluff_load_screen_art(4, 2, pictures_only);
    EXPECT_EQ(art_kept_mark, 1);
    EXPECT_EQ(background[1000], 77);
    EXPECT_EQ(display_state.work_buffer[1000], 77);
    EXPECT_EQ(picture_count, 3);
    ASSERT_NE(pcfluff_picture_info(0, &w, &h), nullptr);
    EXPECT_EQ(w, 640);
    ASSERT_NE(pcfluff_picture_info(2, &w, &h), nullptr);
    EXPECT_EQ(w, 6);
    // The vector is local to this test, so the global pointer must be cleared before it goes out
    // of scope.
    background_buffer = nullptr;
}

// F7's debug mode: while its flag is on every present stops the match engine and hands the debug
// page the menu controller; with the flag off a present lets the engine go again.
TEST_F(Pcfluff, TheDebugFlagHoldsTheEngineOnItsPlayerPageUntilItIsOff) {
    AIPause = DebugPage = DebugPageShown = 0;
    MenuController = -1;
    menu_debug_flag = 1;
    pcfluff_present();
    EXPECT_EQ(AIPause, 1);
    EXPECT_EQ(DebugPage, 1);
    EXPECT_EQ(DebugPageShown, 1);
    EXPECT_EQ(MenuController, 22);
    // The same present call undoes the hold once the flag is off. Only the three engine flags are
    // checked for that; the test puts MenuController back by hand.
    menu_debug_flag = 0;
    pcfluff_present();
    EXPECT_EQ(AIPause, 0);
    EXPECT_EQ(DebugPage, 0);
    EXPECT_EQ(DebugPageShown, 0);
    MenuController = -1;
}

}  // namespace
