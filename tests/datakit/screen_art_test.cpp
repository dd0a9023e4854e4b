/*
 * Ties the screens' picture and sound lists to the block files that are meant to supply them. For
 * each screen the list is fetched once, then each of its blocks is read, checked, registered,
 * searched for the listed names and unregistered again. The lookup by name takes no slot, so only
 * the block under test should be registered at that time. The decompression ring is held for the
 * whole run, since some listed pictures are packed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/blkfile.h"
#include "front/flufflog.h"
#include "front/ui.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowers the name first, because the table below mixes cases and a case-sensitive file system
// would not find "SCN10.BLK" under "scn10.blk". An unreadable file gives an empty vector.
Bytes read_block(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    std::ifstream in(std::filesystem::path(GM_DATA_DIR) / "front" / "bkfile" / lower, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every screen's block file of every art era holds each picture and sound that the screen's
// list names, as often as it names it, and each picture decodes.
TEST(ScreenArt, EveryScreenFindsItsPicturesAndSoundsInEveryArtEra) {
    struct Row {
        // Used both to fetch the picture list and as the index into screen_table, so it must be
        // the program's own screen number, which often differs from the number in the block's
        // name.
        int32_t screen;
        const char* blocks[3];  // art eras 1932, 1950 and 1997 (one name: the same for all)
    } rows[] = {
        {0, {"scn00.blk"}},
        {1, {"scn0132.blk", "scn0150.blk", "scn0197.blk"}},
        {2, {"scn0232.blk", "scn0250.blk", "scn0297.blk"}},
        {3, {"scn0332.blk", "scn0350.blk", "scn0397.blk"}},
        {4, {"default.blk"}},
        {5, {"scn1432.blk", "scn1450.blk", "scn1497.blk"}},
        {6, {"scn0432.blk", "scn0450.blk", "scn0497.blk"}},
        {7, {"scn0532.blk", "scn0550.blk", "scn0597.blk"}},
        {8, {"scn0632.blk", "scn0650.blk", "scn0697.blk"}},
        {9, {"scn0732.blk", "scn0750.blk", "scn0797.blk"}},
        {10, {"SCN10.BLK"}},
        {11, {"SCN1132.BLK", "SCN1150.BLK", "SCN1197.BLK"}},
        {12, {"SCN2632.BLK", "SCN2650.BLK", "SCN2697.BLK"}},
        {13, {"default.blk"}},
        {14, {"scn13.blk"}},
        {15, {"scn15.blk"}},
        {16, {"default.blk"}},
        {17, {"default.blk"}},
        {18, {"default.blk"}},
        {19, {"default.blk"}},
        {20, {"default.blk"}},
        {21, {"default.blk"}},
        {22, {"default.blk"}},
        {23, {"default.blk"}},
        {24, {"scn0832.blk", "scn0850.blk", "scn0897.blk"}},
        {25, {"default.blk"}},
        {26, {"scn16.blk"}},
        {27, {"scn2232.blk", "scn2250.blk", "scn2297.blk"}},
        {28, {"scn2332.blk", "scn2350.blk", "scn2397.blk"}},
        {29, {"scn2797.blk"}},
        {30, {"default.blk"}},
    };
    // One buffer is reused for each screen, so only its first n entries belong to the current one.
    static PictureListEntry list[PICTURE_LIST_MAX];
    ASSERT_EQ(compress_alloc_ring(), 1);
    for (const Row& r : rows) {
        const int32_t n = ui_list_screen_pictures(r.screen, list);
        const ScreenRecord& s = screen_table[r.screen];
        for (const char* block : r.blocks) {
            // A row with a single name leaves its other two pointers null, and those are passed
            // over.
            if (!block) continue;
            Bytes data = read_block(block);
            ASSERT_EQ(blkfile_check(data.data(), uint32_t(data.size()), nullptr), 1) << block;
            const int32_t slot = blkfile_register(data.data(), uint32_t(data.size()), 0);
            ASSERT_GE(slot, 0) << block;
            for (int32_t i = 0; i < n; ++i) {
                uint32_t size = 0;
                const uint8_t* entry = blkfile_find_entry(list[i].name, &size);
                ASSERT_NE(entry, nullptr) << block << " for screen " << r.screen << ": " << list[i].name;
                Picture p{};
                const int32_t ok =
                    list[i].kind == PK_PACKED ? pcx_decode_packed(entry, &p, size) : pcx_decode_memory(entry, &p, size);
                EXPECT_EQ(ok, 1) << block << ": " << list[i].name;
                EXPECT_GT(pcx_width(&p), 0) << list[i].name;
                pcx_free(&p);
            }
            // The names end at the first null or empty one, or at SCREEN_SOUNDS. The bound is
            // tested first, so the array is not read past its end.
            for (int32_t i = 0; i < SCREEN_SOUNDS && s.sounds[i] && s.sounds[i][0]; ++i) {
                uint32_t size = 0;
                const uint8_t* entry = blkfile_find_entry(s.sounds[i], &size);
                ASSERT_NE(entry, nullptr) << block << ": " << s.sounds[i];
                // A WAV image opens with these four letters. The length is passed because the
                // entry is raw data without a closing zero.
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry), 4), "RIFF");
            }
            // Several screens share "default.blk", which is registered afresh for each of them.
            blkfile_unregister(slot);
        }
    }
    compress_free_ring();
}

}  // namespace
