// The kit's art around a match: every fly-over movie that the tables can name plays to its end
// with its still's colours, and the logos, the versus picture and the frame keep to the palette
// ranges the screens merge them into.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "front/avi.h"
#include "front/cointoss.h"
#include "front/team_catalog.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/pcx.h"
#include "platform/timer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns the game's name into a path on disk, with backslashes as folders and letters in lower
// case. A file that cannot be opened gives an empty result, which colours_of relies on.
Bytes read_file(const std::string& game_name) {
    std::string path = game_name;
    for (char& c : path) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    std::ifstream in(std::filesystem::path(GM_DATA_DIR) / path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The colours a picture uses.
std::set<int> colours_of(const std::string& game_name, Picture* out = nullptr) {
    const Bytes file = read_file(game_name);
    Picture p{};
    std::set<int> used;
    // On failure the set is empty and *out is left as it was, so callers check the set before they
    // touch the picture.
    if (file.empty() || !pcx_decode_memory(file.data(), &p, uint32_t(file.size()))) return used;
    const size_t n = size_t(pcx_width(&p)) * size_t(pcx_height(&p));
    for (size_t i = 0; i < n; ++i) used.insert(p.pixels[i]);
    // With out given, the pixels pass to the caller, who must free them; otherwise they are freed
    // here.
    if (out)
        *out = p;
    else
        heap_free(p.pixels, __FILE_NAME__, __LINE__);
    return used;
}

// A clock that moves only when the player idles. The movies' pacing can thus be measured in full
// without any real waiting.
uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }
void test_idle(uint32_t ms) { g_now += ms; }

// Gathers the picture numbers the choice can return, then plays each movie once and compares it
// with its still.
TEST(MatchScreensArt, EveryFlyOverPlaysToItsEndInTheColoursOfItsStill) {
    timer_set_clock(test_clock, test_idle);
    std::set<int> pictures;
    // Four eras, thirteen years and the two flags make 208 combinations for each team, and the set
    // reduces them all to 45 distinct pictures.
    for (int era = 0; era < 4; ++era)
        for (int home = 0; home < CATALOG_REAL_TEAMS; ++home)
            for (int year : {1932, 1949, 1955, 1968, 1969, 1970, 1980, 1996, 1997, 1998, 1999, 2000, 2005})
                for (bool exhibition : {false, true})
                    for (bool championship : {false, true})
                        pictures.insert(menu_fly_over_choice(era, home, exhibition, championship, year).picture);
    EXPECT_EQ(pictures.size(), 45u);
    for (int n : pictures) {
        char name[32];
        std::snprintf(name, sizeof name, "front\\avi\\%02d.pcx", n);
        Picture still{};
        const std::set<int> still_colours = colours_of(name, &still);
        // The palette and pixels of the still are used below, so the test must stop here if it did
        // not decode.
        ASSERT_FALSE(still_colours.empty()) << name;
        std::snprintf(name, sizeof name, "front\\avi\\%02d.avi", n);
        const Bytes movie = read_file(name);
        ASSERT_EQ(avi_open_memory(movie.data(), uint32_t(movie.size()), 0), 1) << name;
        const AviCounters c = avi_counters();
        EXPECT_EQ(c.width, 320);
        EXPECT_EQ(c.height, 240);
        EXPECT_EQ(c.compression, 1u);
        EXPECT_GE(c.audio_stream, 0);
        // The movie's colour table is the still's palette, which the fly-over shows it with.
        const uint8_t* table = avi_colour_table();
        // The movie's table has four bytes an entry in the order blue, green, red, while the
        // still's palette has three in the order red, green, blue. For colour 5, red is byte 22 of
        // the table and byte 15 of the palette.
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(table[4 * i + 2], still.palette[3 * i]) << name << " colour " << i;
            ASSERT_EQ(table[4 * i + 1], still.palette[3 * i + 1]) << name << " colour " << i;
            ASSERT_EQ(table[4 * i], still.palette[3 * i + 2]) << name << " colour " << i;
        }
        int frames = 0;
        const uint32_t start = g_now;
        // The limit of 1000 ends the loop if a movie never reports its end; the frame count below
        // then fails.
        while (avi_next_frame(0, 0, 0) && frames < 1000) {
            ++frames;
            // Colours 16-95 stay free for the logos and the versus picture.
            const uint8_t* f = avi_frame_buffer();
            // Every seventh pixel is enough here. The width of 320 is not a multiple of 7, so the
            // sampled columns shift from row to row instead of forming fixed stripes.
            for (int i = 0; i < 320 * 240; i += 7) ASSERT_TRUE(f[i] < 16 || f[i] > 95) << name;
        }
        EXPECT_EQ(avi_counters().frames, 16) << name;
        EXPECT_EQ(avi_counters().skipped, 0) << name;
        // Measured on the test's own clock: 16 frames in at least 2000 ms is an average of 125 ms
        // or more a frame.
        EXPECT_GE(g_now - start, 2000u) << name;  // a few seconds, paced
        avi_close();
        // The still is checked in full, since its set holds the colour of each pixel.
        for (int k : still_colours) EXPECT_TRUE(k < 16 || k > 95) << name << " uses " << k;
        heap_free(still.pixels, __FILE_NAME__, __LINE__);
    }
    // Takes the test's clock out again, as it would stand still for any code that does not idle
    // through it.
    timer_set_clock(nullptr);
}

// Pins the palette bands that let these pictures share one screen: logos in 16 to 47, the versus
// picture in 64 to 79, the frame in 48 to 79. Colour 0 is allowed in each of them.
TEST(MatchScreensArt, LogosVersusAndFrameKeepToTheirColours) {
    for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        char name[40];
        ASSERT_TRUE(cointoss_logo_name(team, name));
        Picture p{};
        // The picture is asked for as well as its colours, because the width is checked too; that
        // makes this loop responsible for freeing the pixels.
        const std::set<int> used = colours_of(name, &p);
        ASSERT_FALSE(used.empty()) << name;
        EXPECT_EQ(pcx_width(&p), 128) << name;
        for (int k : used) EXPECT_TRUE(k == 0 || (k >= 16 && k <= 47)) << name << " uses " << k;
        heap_free(p.pixels, __FILE_NAME__, __LINE__);
    }
    for (int k : colours_of("front\\miscart\\versus.pcx")) EXPECT_TRUE(k == 0 || (k >= 64 && k <= 79)) << k;
    for (int k : colours_of("front\\logo\\1997\\frame.pcx")) EXPECT_TRUE(k == 0 || (k >= 48 && k <= 79)) << k;
    char name[40];
    EXPECT_FALSE(cointoss_logo_name(77, name));  // placeholders have none
    ASSERT_TRUE(cointoss_logo_name(0, name));
    EXPECT_STREQ(name, "front\\logo\\1932\\anvi0003.pcx");
    ASSERT_TRUE(cointoss_logo_name(53, name));
    // The prefix is 16 characters long and the four after it are left open, so this pins the
    // folder and the numbered ending but not the letters between them.
    EXPECT_EQ(std::string(name).substr(0, 16), "front\\logo\\1997\\");
    EXPECT_EQ(std::string(name).substr(20), "0004.pcx");
}

}  // namespace
