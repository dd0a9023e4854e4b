/*
 * Checks the season screens' art in two parts: the shadowed team helmets, and the league-table
 * pictures with the places where rows and year are drawn over them. The helmets are plain files,
 * built up by name and read directly. The tables are entries of registered blocks, and their
 * positions come from era_templates and contseas_year_position, so the test measures the picture
 * against the layout data the program holds.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/blkfile.h"
#include "front/league_model.h"
#include "front/team_catalog.h"
#include "front/year_display.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// A missing file yields an empty vector, so the failure shows up at the decode or register check
// that follows.
Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every team of 1950, 1968 and 1997 has its shadowed helmet in each art era's folder, the 1932
// teams one of their own; each keeps to the colours that are merged into the screen's palette.
TEST(SeasonArt, EveryHelmetLoadsInItsMergedColours) {
    // The team's era is part of the file name, while the art era picks the folder. A 1968 team
    // therefore has a file ending in "68hm.pcx" in each of the three folders.
    static const char* const TEAM_ERA[4] = {"32", "50", "68", "97"};
    for (const char* art : {"32", "50", "97"}) {
        // Stands for the teams of era 0, which the loop below skips.
        std::vector<std::string> names = {"gene32hm.pcx"};
        for (int32_t team = 0; team < CATALOG_REAL_TEAMS; ++team) {
            if (team_catalog[team].era == 0) continue;
            char code[5];
            team_catalog_art_code(team, code);
            names.push_back(std::string(code) + TEAM_ERA[team_catalog[team].era] + "hm.pcx");
        }
        for (const std::string& name : names) {
            const Bytes data =
                read_file(fs::path(GM_DATA_DIR) / "front" / "helm" / "shadow" / (std::string("19") + art) / name);
            Picture p{};
            ASSERT_EQ(pcx_decode_memory(data.data(), &p, uint32_t(data.size())), 1) << art << " " << name;
            const int32_t n = pcx_width(&p) * pcx_height(&p);
            EXPECT_GT(n, 0);
            int32_t outside = 0, drawn = 0;
            for (int32_t i = 0; i < n; ++i) {
                // Colour 0 is transparent and counts neither as drawn nor as outside.
                drawn += p.pixels[i] != 0;
                outside += p.pixels[i] != 0 && (p.pixels[i] < 16 || p.pixels[i] > 47);
            }
            EXPECT_EQ(outside, 0) << name;
            // Guards against a nearly blank picture: one of 1600 pixels needs more than 400 drawn.
            EXPECT_GT(drawn, n / 4) << name;
            pcx_free(&p);
        }
    }
}

// Each era's league-table picture, where the Season Play and Edit League screens draw it, lies
// under every row of that era's table and under the year.
TEST(SeasonArt, EachLeagueTableCoversItsRowsAndYear) {
    struct Era {
        int32_t era;
        int32_t last_row_y;  // the last team row of the table
        int32_t right_x;     // where the right column's names end at least
    };
    const Era eras[] = {{0, 269, 540}, {1, 318, 560}, {2, 372, 590}, {3, 381, 570}};
    ASSERT_EQ(compress_alloc_ring(), 1);
    for (const char* art : {"32", "50", "97"}) {
        for (const char* screen : {"2", "4"}) {
            Bytes block =
                read_file(fs::path(GM_DATA_DIR) / "front" / "bkfile" / (std::string("scn0") + screen + art + ".blk"));
            const int32_t slot = blkfile_register(block.data(), uint32_t(block.size()), 0);
            ASSERT_GE(slot, 0);
            for (const Era& e : eras) {
                static const char* const TAG[4] = {"32", "50", "68", "97"};
                // A block holds the tables of all four league eras whatever its own art era;
                // "scn0432.blk", for instance, must contain "s04n68.pcx".
                const std::string name = std::string("s0") + screen + "n" + TAG[e.era] + ".pcx";
                uint32_t size = 0;
                const uint8_t* entry = blkfile_find_entry(name.c_str(), &size);
                ASSERT_NE(entry, nullptr) << name;
                Picture p{};
                ASSERT_EQ(pcx_decode_memory(entry, &p, size), 1) << name;
                const LeagueFormat& f = era_templates[e.era];
                // For era 0 the picture must reach down to 269 + 14 = 283.
                EXPECT_GE(f.w[FMT_TABLE_PICTURE_Y] + pcx_height(&p), e.last_row_y + 14) << name;
                EXPECT_GE(f.w[FMT_TABLE_PICTURE_X] + pcx_width(&p), e.right_x) << name;
                EXPECT_LE(f.w[FMT_TABLE_PICTURE_X] + pcx_width(&p), 640) << name;
                EXPECT_LE(f.w[FMT_TABLE_PICTURE_Y] + pcx_height(&p), 417) << name;  // above the bar
                int32_t year_x = 0, year_y = 0;
                // The digit in the file name is not the screen number: the "scn04" blocks belong
                // to screen 6.
                ASSERT_TRUE(contseas_year_position(screen[0] == '2' ? 2 : 6, e.era, &year_x, &year_y));
                EXPECT_GE(year_x, f.w[FMT_TABLE_PICTURE_X]) << name;
                EXPECT_GE(year_y, f.w[FMT_TABLE_PICTURE_Y]) << name;
                // Leaves 4 * 26 = 104 pixels for the year, which must end within the picture's
                // right edge.
                EXPECT_LE(year_x + 4 * 26, f.w[FMT_TABLE_PICTURE_X] + pcx_width(&p)) << name;
                pcx_free(&p);
            }
            blkfile_unregister(slot);
        }
    }
    compress_free_ring();
}

}  // namespace
