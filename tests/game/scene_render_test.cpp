// The kit's stadiums drawn by the render pass: one of each era (and a domed one), at both screen
// sizes, from three eyes; the frames are written as PNG files for a person to look at, and the
// picture is checked where it must show the field, its lines and the stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Game/raster.h"
#include "Game/scene.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"

namespace {

namespace hl = host::headless;

class SceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        match_state_reset();
        block_.assign(TEXTURE_BLOCK_BYTES, 0);
        work_.assign(640 * 480, 0);
        TextureBlock = block_.data();
        display_state.work_buffer = work_.data();
        display_state.width = 640;
        display_state.height = 480;
        display_state.pitch = 640;
        render_alloc_mirror_buffer();
        hud_build_reciprocals();  // as the match start's art loading does
    }
    void TearDown() override {
        scene_free_stadium();
        // A stadium load also loads the HUD's fonts: they go with the test's heap.
        hud_unload_fonts();
        render_free_mirror_buffer();
        TextureBlock = nullptr;
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
    }

    // Starts the scene of a stadium for its own team's match in its era.
    void start(int32_t stadium) {
        Stadium = int16_t(stadium);
        HomeTeamId = int8_t(stadium);
        AwayTeamId = int8_t(stadium == 76 ? 75 : stadium + 1);
        Era = stadium < 8 ? 0 : stadium < 21 ? 1 : stadium < 47 ? 2 : 3;
        HashMarkDistance = Era == 0 ? 99 : Era == 3 ? 35 : 56;
        ScreenWidth = 640;
        ScreenHeight = 480;
        DrawListSetting = 2;  // textured, as every match starts
        ASSERT_EQ(scene_init(), 1);
        ASSERT_EQ(Stadium, stadium);
    }

    // One frame from an eye towards a target (whole units), at a screen size.
    hl::Frame draw(const ViewPoint& eye, const ViewPoint& target, int32_t width) {
        ScreenWidth = width;
        ScreenHeight = width * 3 / 4;
        display_state.pitch = width;
        Camera.eye = {eye.x * 65536, eye.y * 65536, eye.z * 65536};
        Camera.target = {target.x * 65536, target.y * 65536, target.z * 65536};
        scene_transform();
        view_sort_depth();
        render_list_stadium();
        render_list_field();
        render_decode_sprites();
        render_frame();
        hl::Frame f;
        f.width = ScreenWidth;
        f.height = ScreenHeight;
        f.pixels.assign(work_.begin(), work_.begin() + ScreenWidth * ScreenHeight);
        for (int32_t i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        return f;
    }

    std::vector<uint8_t> block_, work_;
};

bool grass(uint8_t c) { return c >= 193 && c <= 199; }

TEST_F(SceneRender, StadiumsOfEveryEraFromThreeEyes) {
    struct Eye {
        const char* name;
        ViewPoint eye, target;
    };
    const Eye eyes[] = {
        {"side", {0, -256, 96}, {0, 0, 0}},
        {"endzone", {-330, -150, 70}, {-560, 60, 0}},
        {"corner", {-640, -360, 260}, {150, 250, 60}},
    };
    for (int32_t stadium : {3, 12, 30, 39, 60, 71}) {
        start(stadium);
        for (const Eye& e : eyes) {
            for (int32_t width : {640, 320}) {
                const hl::Frame f = draw(e.eye, e.target, width);
                const std::string path = std::string(GM_BIN_DIR) + "/scene_" + std::to_string(stadium) + "_" + e.name +
                                         "_" + std::to_string(width) + ".png";
                EXPECT_TRUE(hl::write_png(f, path)) << path;
                int32_t field = 0, stands = 0, lines = 0;
                for (uint8_t c : f.pixels) {
                    field += grass(c) ? 1 : 0;
                    lines += c == LINE_COLOUR ? 1 : 0;
                    stands += (c >= 32 && c < 64) || (c >= 176 && c < 192) || c >= 240 ? 1 : 0;
                }
                const int32_t all = f.width * f.height;
                EXPECT_GT(field, all / 10) << path;
                EXPECT_GT(stands, all / 50) << path;
                if (stadium >= 8) {
                    EXPECT_GT(lines, 0) << path;  // the 1932 field has no one-yard ticks
                }
            }
        }
        // From the side the middle of the bottom row is the near half of the field.
        const hl::Frame f = draw(eyes[0].eye, eyes[0].target, 640);
        const uint8_t centre = f.pixels[size_t(470 * 640 + 300)];
        EXPECT_TRUE(grass(centre)) << stadium << ": " << int(centre);
        scene_free_stadium();
    }
}

}  // namespace
