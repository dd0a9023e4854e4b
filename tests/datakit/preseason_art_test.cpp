/*
 * Decodes the helmets and name labels for the teams before a season starts. For each team it asks
 * the front end's own functions for the file names, then checks the single home and away helmets
 * and the two blocks of turning frames. After that it goes through the label strips of three art
 * eras. The ring from compress_alloc_ring is obtained before the first packed picture is decoded
 * and released after the last block.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/blkfile.h"
#include "tests/datakit/data_files.h"
#include "front/teamsel.h"
#include "front/userset.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;

using kittest::read_data;

// Every pixel of a helmet is transparent or one of the helmet colours, which the screens move.
bool helmet_colours_only(const Picture& p) { return kittest::drawn_only_in(p, 16, 63); }

TEST(PreSeasonArt, EveryTeamHasItsMediumHelmetsTurningHelmetsAndLabel) {
    ASSERT_EQ(compress_alloc_ring(), 1);
    for (int32_t team = 0; team < PRESEASON_TEAMS; ++team) {
        SCOPED_TRACE(team);
        for (const bool home : {true, false}) {
            char name[48];
            userset_helmet_name(team, home, name);
            const Bytes data = read_data(name);
            Picture p{};
            ASSERT_EQ(pcx_decode_memory(data.data(), &p, uint32_t(data.size())), 1) << name;
            EXPECT_TRUE(helmet_colours_only(p)) << name;
            pcx_free(&p);
        }
        for (const bool left : {true, false}) {
            char name[48];
            teamsel_helmet_block_name(team, left, name);
            Bytes data = read_data(name);
            // The block is checked before it is registered, so a damaged file stops the test under
            // its own name.
            ASSERT_EQ(blkfile_check(data.data(), uint32_t(data.size()), nullptr), 1) << name;
            const int32_t slot = blkfile_register(data.data(), uint32_t(data.size()), 0);
            ASSERT_GE(slot, 0);
            ASSERT_EQ(blkfile_entry_count(slot), 5u) << name;
            for (int32_t f = 0; f < 5; ++f) {
                uint32_t size = 0;
                const uint8_t* entry = blkfile_get_entry(f, &size, slot);
                Picture p{};
                // Frames inside a turning block are stored packed and need pcx_decode_packed,
                // while the single helmets above are plain PCX data.
                ASSERT_EQ(pcx_decode_packed(entry, &p, size), 1) << name << " frame " << f;
                EXPECT_TRUE(helmet_colours_only(p)) << name << " frame " << f;
                pcx_free(&p);
            }
            blkfile_unregister(slot);
        }
    }
    // The labels: ten teams a strip, seven in the last one, each in the interface colours 1-15.
    for (const char* era : {"32", "50", "97"}) {
        Bytes data = read_data(std::string("front\\bkfile\\scn01") + era + ".blk");
        const int32_t slot = blkfile_register(data.data(), uint32_t(data.size()), 0);
        ASSERT_GE(slot, 0) << era;
        for (int32_t strip = 0; strip < 8; ++strip) {
            // Strip 3 is looked up as "tset30.pcx".
            const std::string label = "tset" + std::to_string(strip) + "0.pcx";
            uint32_t size = 0;
            const uint8_t* entry = blkfile_find_entry(label.c_str(), &size);
            ASSERT_NE(entry, nullptr) << label;
            Picture p{};
            ASSERT_EQ(pcx_decode_memory(entry, &p, size), 1) << label;
            // Seven strips of ten and one of seven make 77 labels.
            const int32_t frames = strip == 7 ? 7 : 10;
            EXPECT_EQ(pcx_height(&p) % frames, 0) << label;
            const int32_t frame_h = pcx_height(&p) / frames;
            const int32_t w = pcx_width(&p);
            for (int32_t f = 0; f < frames; ++f) {
                // Counted anew for each frame, because a total for the whole strip would hide one
                // blank label among full ones.
                int32_t inked = 0, foreign = 0;
                for (int32_t y = f * frame_h; y < (f + 1) * frame_h; ++y) {
                    for (int32_t x = 0; x < w; ++x) {
                        // Pixels are stored row after row without padding. With a width of 100,
                        // row 2, column 5 is at index 205.
                        const uint8_t c = p.pixels[size_t(y) * size_t(w) + size_t(x)];
                        inked += c != 0;
                        foreign += c > 15;
                    }
                }
                EXPECT_GT(inked, 50) << label << " frame " << f;
                EXPECT_EQ(foreign, 0) << label << " frame " << f;
            }
            pcx_free(&p);
        }
        // The label names are the same in each era and the lookup takes no slot, so this block is
        // taken out before the next one is registered.
        blkfile_unregister(slot);
    }
    compress_free_ring();
}

}  // namespace
