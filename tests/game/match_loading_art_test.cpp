// The kit's loading screen and sky as the match reads them: sizes, and a sky drawn only in the
// colours a match's field palette gives it. Both are written beside the test program for a person
// to look at, the sky in the field palette's colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/pcx.h"

namespace {

namespace hl = host::headless;

const std::string kGameData = std::string(GM_DATA_DIR) + "/game/";

hl::Frame frame_of(const Picture& p, const uint8_t* rgb) {
    hl::Frame f;
    f.width = pcx_width(&p);
    f.height = pcx_height(&p);
    f.pixels.assign(p.pixels, p.pixels + size_t(f.width) * f.height);
    for (int32_t i = 0; i < 256; ++i)
        f.lut[i] = 0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return f;
}

TEST(MatchLoadingArt, TheLoadingScreenAndTheSkyLoadAtTheirSizes) {
    datapath_reset();
    datapath_push_root(kGameData.c_str());
    Picture loading = {}, cloud = {};
    ASSERT_EQ(pcx_load("art\\loading.pcx", &loading), 1);
    ASSERT_EQ(pcx_load("art\\cloud.pcx", &cloud), 1);
    EXPECT_EQ(pcx_width(&loading), 640);
    EXPECT_EQ(pcx_height(&loading), 480);
    EXPECT_EQ(pcx_width(&cloud), 320);
    EXPECT_EQ(pcx_height(&cloud), 240);
    // The sky is drawn with the match's palette: only the field palette's entries.
    for (int32_t i = 0; i < 320 * 240; ++i) ASSERT_TRUE(cloud.pixels[i] >= 192 && cloud.pixels[i] < 240) << i;
    EXPECT_TRUE(hl::write_png(frame_of(loading, loading.palette), std::string(GM_BIN_DIR) + "/match_loading.png"));
    // The sky in the colours of a clear day.
    uint8_t levels[10240] = {};
    ASSERT_EQ(fileio_read_into("palettes\\field.pal", levels, sizeof levels), 1);
    uint8_t rgb[768] = {};
    for (int32_t i = 0; i < 48 * 3; ++i) rgb[192 * 3 + i] = levels[i];
    EXPECT_TRUE(hl::write_png(frame_of(cloud, rgb), std::string(GM_BIN_DIR) + "/match_cloud.png"));
    pcx_free(&loading);
    pcx_free(&cloud);
    datapath_reset();
}

}  // namespace
