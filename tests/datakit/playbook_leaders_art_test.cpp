/*
 * Loads the "scn08" and "scn14" block files for the art eras 32, 50 and 97 and checks the sizes,
 * colours and layout of the pictures in them. A Block reads and registers one file, and its
 * picture method finds an entry by name and decodes it. The lookup is given no slot, so it depends
 * on the Block that is registered at that moment; each pass of an era loop ends by destroying its
 * own. Decoded pictures are freed separately with pcx_free.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "front/blkfile.h"
#include "front/playdraw.h"
#include "platform/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error; callers must notice that
// themselves.
Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A block file of the data set, registered for as long as the object lives.
struct Block {
    // Held as a member so that the pointer given to blkfile_register stays valid: the destructor's
    // body unregisters the slot before the members are destroyed.
    Bytes bytes;
    // Stays -1 when the file is missing or empty, which the tests catch with ASSERT_GE before they
    // look anything up.
    int32_t slot = -1;
    explicit Block(const std::string& name) : bytes(read_file(fs::path(GM_DATA_DIR) / "front" / "bkfile" / name)) {
        if (!bytes.empty()) slot = blkfile_register(bytes.data(), uint32_t(bytes.size()), 0);
    }
    ~Block() {
        if (slot >= 0) blkfile_unregister(slot);
    }
    // False covers both an absent name and an entry that does not decode; only a result of 1
    // counts as decoded.
    bool picture(const char* name, Picture* p) const {
        uint32_t size = 0;
        const uint8_t* entry = blkfile_find_entry(name, &size);
        return entry && pcx_decode_memory(entry, p, size) == 1;
    }
};

// Straight-line distance between two RGB triples. The bytes widen to int before the subtraction,
// so a negative difference is kept; black to white gives about 441.7.
double distance(const uint8_t* a, const uint8_t* b) {
    return std::sqrt(
        double((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2])));
}

TEST(PlaybookArt, TemplatesBoxesAndPalettesDecodeInEveryEra) {
    for (const char* era : {"32", "50", "97"}) {
        Block block(std::string("scn08") + era + ".blk");
        ASSERT_GE(block.slot, 0) << era;
        Picture base{}, box{}, newpal{}, oldpal{};
        ASSERT_TRUE(block.picture("PLAYBASE.PCX", &base)) << era;
        ASSERT_TRUE(block.picture("PLAYTMPL.PCX", &box)) << era;
        ASSERT_TRUE(block.picture("newpal.pcx", &newpal)) << era;
        ASSERT_TRUE(block.picture("oldpal.pcx", &oldpal)) << era;
        // Three templates of the diagram's size, drawn only in the colours the screen merges.
        EXPECT_EQ(pcx_width(&base), PLAYDRAW_W);
        EXPECT_EQ(pcx_height(&base), 3 * PLAYDRAW_H);
        for (int32_t i = 0; i < 3 * PLAYDRAW_BYTES; ++i) {
            ASSERT_GE(base.pixels[i], 16) << i;
            ASSERT_LE(base.pixels[i], 47) << i;
        }
        // The templates differ at their rims only, so the three modes tell apart.
        EXPECT_NE(base.pixels[0], base.pixels[PLAYDRAW_BYTES]);
        // Row 40, column 50 lies inside the rim. Adding PLAYDRAW_BYTES moves to the same spot one
        // template further down.
        EXPECT_EQ(base.pixels[40 * PLAYDRAW_W + 50], base.pixels[PLAYDRAW_BYTES + 40 * PLAYDRAW_W + 50]);
        EXPECT_EQ(pcx_width(&box), PLAYDRAW_W);
        EXPECT_EQ(pcx_height(&box), PLAYDRAW_H);
        // Four diagram families at 2-4, 5-7, 8-10 and 11-13: each light shade far from the others,
        // each family's shades distinct.
        const uint8_t* pal = newpal.palette;
        // Each colour is packed into one int so that the set counts distinct shades. For family 1,
        // shade 2 the index is 2 + 3 + 2 = 7, which starts at palette byte 21.
        std::set<int> seen;
        for (int f = 0; f < 4; ++f) {
            for (int s = 0; s < 3; ++s)
                seen.insert(pal[(2 + 3 * f + s) * 3] << 16 | pal[(2 + 3 * f + s) * 3 + 1] << 8 |
                            pal[(2 + 3 * f + s) * 3 + 2]);
            // Compares the last shade of each family, entries 4, 7, 10 and 13, pair by pair;
            // starting at f + 1 takes each pair once.
            for (int g = f + 1; g < 4; ++g)
                EXPECT_GT(distance(pal + (4 + 3 * f) * 3, pal + (4 + 3 * g) * 3), 80.0) << f << " " << g;
        }
        EXPECT_EQ(seen.size(), 12u);
        // The interface colours come back from "oldpal": it differs from the diagram colours.
        EXPECT_GT(distance(pal + 4 * 3, oldpal.palette + 4 * 3) + distance(pal + 7 * 3, oldpal.palette + 7 * 3), 0.0);
        for (Picture* p : {&base, &box, &newpal, &oldpal}) pcx_free(p);
        for (const char* name : {"S08T00.PCX", "S08N00.PCX", "S08N01.PCX", "s08p01.pcx", "ovalbut.pcx", "s08p00.pcx"}) {
            Picture p{};
            EXPECT_TRUE(block.picture(name, &p)) << name;
            pcx_free(&p);
        }
    }
}

TEST(LeadersArt, StateStripsHoldAFramePerState) {
    for (const char* era : {"32", "50", "97"}) {
        Block block(std::string("scn14") + era + ".blk");
        ASSERT_GE(block.slot, 0) << era;
        struct Strip {
            const char* name;
            int frames;
        } strips[] = {{"s14m00.pcx", 2}, {"s14m01.pcx", 2}, {"s14m02.pcx", 3}};
        for (const Strip& s : strips) {
            Picture p{};
            ASSERT_TRUE(block.picture(s.name, &p)) << s.name;
            // The frames are stacked vertically, so the height must divide evenly by the number of
            // states. A three-state strip needs at least 60 rows.
            EXPECT_EQ(pcx_height(&p) % s.frames, 0) << s.name;
            EXPECT_GE(pcx_height(&p) / s.frames, 20) << s.name;
            pcx_free(&p);
        }
        Picture panel{}, title{}, pop{};
        ASSERT_TRUE(block.picture("s14n00.pcx", &panel));
        ASSERT_TRUE(block.picture("s14t00.pcx", &title));
        ASSERT_TRUE(block.picture("s14p00.pcx", &pop));
        // The list panel at (26, 90) lies under every row of the list (x 20-610, y 164-376).
        EXPECT_GE(26 + pcx_width(&panel), 600);
        EXPECT_GE(90 + pcx_height(&panel), 376);
        for (Picture* p : {&panel, &title, &pop}) pcx_free(p);
    }
}

}  // namespace
