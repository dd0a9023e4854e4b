/*
 * Checks the art and data behind the roster screens: the logo block of each catalogue team, the
 * logo buttons in each style and era, and the file with the starting free agents. The logo test
 * goes from catalogue entry to file name to registered block and then decodes its entries in
 * order, with the decompression ring held throughout. The button and free agent tests read whole
 * files and need neither a block nor the ring.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/blkfile.h"
#include "tests/datakit/data_files.h"
#include "front/team_catalog.h"
#include "front/teamscr.h"
#include "leaguedb/records.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;

using kittest::read_data;

// The Team Screen merges only colours 16-47 of a logo: every drawn pixel must be one of them.
bool logo_colours_only(const Picture& p) { return kittest::drawn_only_in(p, 16, 47); }

TEST(RosterArt, EveryTeamsLogoBlockHoldsItsTurningFramesAndItsPicture) {
    ASSERT_EQ(compress_alloc_ring(), 1);
    static const char* const ERA_DIGITS[4] = {"32", "50", "68", "97"};
    for (int32_t team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        SCOPED_TRACE(team);
        char code[5];
        team_catalog_art_code(team, code);
        // The mask keeps the index within the four digit strings. A team of era 2 is looked for in
        // the folder "front\logo\1968".
        const std::string name =
            std::string("front\\logo\\19") + ERA_DIGITS[team_catalog[team].era & 3] + "\\" + code + ".blk";
        Bytes data = read_data(name);
        ASSERT_EQ(blkfile_check(data.data(), uint32_t(data.size()), nullptr), 1) << name;
        const int32_t slot = blkfile_register(data.data(), uint32_t(data.size()), 0);
        ASSERT_GE(slot, 0);
        // Teams of era 3 turn through four frames and earlier ones through three. The plain
        // picture follows as one more entry, so the blocks hold five or four.
        const uint32_t frames = team_catalog[team].era >= 3 ? 4u : 3u;
        ASSERT_EQ(blkfile_entry_count(slot), frames + 1) << name;
        for (uint32_t f = 0; f <= frames; ++f) {
            uint32_t size = 0;
            const uint8_t* entry = blkfile_get_entry(int32_t(f), &size, slot);
            Picture p{};
            // The turning frames come first and are packed; the entry at index "frames" is the
            // plain picture and takes the other decoder.
            const int32_t ok = f < frames ? pcx_decode_packed(entry, &p, size) : pcx_decode_memory(entry, &p, size);
            ASSERT_EQ(ok, 1) << name << " entry " << f;
            EXPECT_TRUE(logo_colours_only(p)) << name << " entry " << f;
            pcx_free(&p);
        }
        blkfile_unregister(slot);
    }
    compress_free_ring();
}

TEST(RosterArt, EveryLogoButtonOfEveryStyleAndEraLoads) {
    for (int32_t team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        for (int32_t era = 0; era < 4; ++era) {
            // The pairs are depth and trade: neither set, depth alone, trade alone. With four eras
            // and two names each, that makes 24 files to load per team.
            for (const auto& [depth, trade] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
                char first[64], second[64];
                teamscr_button_names(team, era, depth, trade, first, second, int32_t(sizeof first));
                for (const char* name : {first, second}) {
                    const Bytes data = read_data(name);
                    Picture p{};
                    ASSERT_EQ(pcx_decode_memory(data.data(), &p, uint32_t(data.size())), 1) << name;
                    EXPECT_GT(pcx_width(&p), 0) << name;
                    pcx_free(&p);
                }
            }
        }
    }
}

TEST(RosterArt, TheStartingFreeAgentPoolIsAWholePlayerList) {
    const Bytes data = read_data("102.fpf");
    // The four count bytes are read next, so a shorter file must stop here.
    ASSERT_GE(data.size(), 4u);
    const uint32_t count =
        uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    EXPECT_GT(count, 0u);
    EXPECT_LE(count, uint32_t(FREE_AGENT_CAPACITY));
    // The size must match exactly, so a cut-off last record or stray bytes at the end both fail.
    EXPECT_EQ(data.size(), 4 + size_t(count) * sizeof(PlayerRecord));
}

}  // namespace
