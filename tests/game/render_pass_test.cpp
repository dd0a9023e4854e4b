// The render pass over hand-made draw lists: the end mark, scaled sprites taller than the
// screen, triangles whose corners are all off the screen, mirrored shadows, links and skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Game/raster.h"
#include "Game/scene.h"
#include "platform/display.h"
#include "platform/host/headless.h"
#include "platform/winmain.h"

namespace {

constexpr uint8_t kBackground = 0xC4;  // a field colour, so that shadows show
constexpr uint32_t kTexture = TEXTURE_MEMORY_OFFSET;

class RenderPass : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        block_.assign(TEXTURE_BLOCK_BYTES, 0);
        work_.assign(640 * 480, 0x55);
        TextureBlock = block_.data();
        display_state.work_buffer = work_.data();
        display_state.width = 640;
        display_state.height = 480;
        display_state.pitch = 640;
        ScreenWidth = 640;
        ScreenHeight = 480;
        StadiumScene.background = kBackground;
        StadiumScene.domed = 1;
        hud_build_reciprocals();
        render_alloc_mirror_buffer();
        render_clear_list();
        // An 8 x 8 texture: the left half colour 9, the right half 0.
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) block_[kTexture + uint32_t(8 * y + x)] = x < 4 ? 9 : 0;
    }
    void TearDown() override {
        render_free_mirror_buffer();
        render_clear_list();
        StadiumScene = StadiumModel{};
        TextureBlock = nullptr;
        display_state.work_buffer = nullptr;
    }
    // Appends an entry with the test texture.
    void add(uint16_t type, uint16_t mode, const int16_t (&corners)[4][2], uint32_t clip = 0) {
        DrawListEntry e = {};
        e.type = type;
        e.mode = mode;
        e.texture = kTexture / 8;
        e.size = 0x0108;
        std::memcpy(e.corner, corners, sizeof e.corner);
        render_set_entry(&e, next_);
        DrawList[next_].clip = clip;
        ++next_;
    }
    uint8_t at(int32_t x, int32_t y) const { return work_[size_t(y * 640 + x)]; }

    std::vector<uint8_t> block_, work_;
    int32_t next_ = 0;
};

TEST_F(RenderPass, AnEndMarkFirstStillClearsAndPresents) {
    host::headless::reset();
    host::use_backend(host::Backend::headless);
    ASSERT_TRUE(winmain_create_window());
    ASSERT_TRUE(winmain_init_directdraw());
    display_state.work_buffer = work_.data();
    const uint32_t frames = host::headless::frame_count();
    render_frame();
    for (uint8_t p : work_) ASSERT_EQ(p, kBackground);
    EXPECT_EQ(host::headless::frame_count(), frames + 1);
    display_state.work_buffer = nullptr;
    winmain_release_directdraw();
    winmain_destroy_window();
    host::headless::reset();
}

TEST_F(RenderPass, ATallSpriteWithItsLeftEdgeOnTheScreenIsDrawn) {
    add(1, MODE_SPRITE, {{100, -50}, {0, 0}, {140, 600}, {0, 0}});
    add(1, MODE_SPRITE, {{200, -50}, {0, 0}, {240, 300}, {0, 0}});  // does not span the height
    add(1, MODE_SPRITE, {{300, 10}, {0, 0}, {340, 20}, {0, 0}});    // on the screen
    add(1, MODE_SPRITE, {{400, -900}, {0, 0}, {440, -800}, {0, 0}});
    add(1 | DL_SKIP, MODE_SPRITE, {{500, 10}, {0, 0}, {540, 20}, {0, 0}});
    render_frame();
    EXPECT_EQ(at(105, 240), 9);  // texel columns 0-3 are colour 9
    EXPECT_EQ(at(205, 100), 9);  // its lower corners are on the screen
    EXPECT_EQ(at(305, 15), 9);
    EXPECT_EQ(at(505, 15), kBackground);  // skipped
}

TEST_F(RenderPass, TrianglesWithEveryCornerOffTheScreenAreDrawnWhenTheyReachIt) {
    // A band across the screen: every corner off, the edges cross it.
    add(2, MODE_OPAQUE, {{-100, 200}, {800, 180}, {800, 300}, {-100, 320}});
    // Around the whole screen: no edge meets it, nor does its bounding box have a corner on it.
    add(2, MODE_OPAQUE, {{-300, -1}, {940, -1}, {320, 1270}, {-300, -1}});
    render_frame();
    EXPECT_NE(at(320, 250), kBackground);
    EXPECT_NE(at(5, 5), kBackground);
    EXPECT_NE(at(635, 475), kBackground);
}

TEST_F(RenderPass, OffScreenTrianglesAreRejectedAndFacesTurnedAwayAreNotDrawn) {
    add(2, MODE_OPAQUE, {{-300, -200}, {-10, -200}, {-10, 700}, {-300, 700}});  // left of the screen
    add(2, MODE_OPAQUE, {{100, 100}, {200, 100}, {200, 50}, {100, 50}}, 15);    // anticlockwise
    render_frame();
    for (uint8_t p : work_) ASSERT_EQ(p, kBackground);
    // The outcode test and the crossing test by themselves.
    EXPECT_EQ(render_triangle_overlaps_screen(-10, -10, -20, 500, -30, 900), 0);
    EXPECT_EQ(render_triangle_overlaps_screen(-10, -10, 700, -20, 300, 600), 1);
    EXPECT_EQ(render_edge_crosses_screen(1, 2, -5, 100, 700, 120), 1);
    EXPECT_EQ(render_edge_crosses_screen(8, 4, 100, -5, 120, 600), 1);
    EXPECT_EQ(render_edge_crosses_screen(1 | 8, 2 | 8, -5, -5, 700, -1), 0);
    EXPECT_EQ(render_edge_crosses_screen(1 | 8, 4, -50, -5, 200, 900), 1);
    EXPECT_EQ(render_edge_crosses_screen(1 | 8, 2, -50, -5, 700, 10), 1);
    EXPECT_EQ(render_edge_crosses_screen(1 | 8, 2, -500, -5, 700, -1), 0);
    EXPECT_EQ(render_point_on_screen(639, 479), 1);
    EXPECT_EQ(render_point_on_screen(640, 0), 0);
    ScreenWidth = 320;
    ScreenHeight = 240;
    EXPECT_EQ(render_point_on_screen(320, 0), 0);
    EXPECT_EQ(render_point_on_screen(319, 239), 1);
}

TEST_F(RenderPass, AMirroredShadowIsDrawnFromACopyAndTheTextureStays) {
    const std::vector<uint8_t> texture(block_.begin() + kTexture, block_.begin() + kTexture + 64);
    add(7, MODE_SHADOW, {{100, 100}, {180, 100}, {180, 180}, {100, 180}}, 15);
    add(7 | DL_MIRROR, MODE_SHADOW, {{300, 100}, {380, 100}, {380, 180}, {300, 180}}, 15);
    render_frame();
    const uint8_t dark = uint8_t(0x90 + ((kBackground - 0xC0) >> 1));
    EXPECT_EQ(at(110, 140), dark);  // the texture's left half
    EXPECT_EQ(at(170, 140), kBackground);
    EXPECT_EQ(at(310, 140), kBackground);  // mirrored: its right half
    EXPECT_EQ(at(370, 140), dark);
    EXPECT_TRUE(std::equal(texture.begin(), texture.end(), block_.begin() + kTexture));
}

TEST_F(RenderPass, LinksSendTheWalkOnAndImagesOutsideTheBlockAreNotDrawn) {
    add(6, MODE_OPAQUE, {{10, 10}, {50, 10}, {0, 0}, {0, 0}});
    DrawList[0].colour = 3;
    DrawList[0].type = 6 | DL_LINK;
    DrawList[0].link = 4 * 3;                                   // on to entry 3
    add(6, MODE_OPAQUE, {{10, 20}, {50, 20}, {0, 0}, {0, 0}});  // jumped over
    DrawList[1].colour = 4;
    add(6, MODE_OPAQUE, {{10, 30}, {50, 30}, {0, 0}, {0, 0}});  // jumped over
    add(2, MODE_OPAQUE, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 15);
    DrawList[3].texture = TEXTURE_BLOCK_BYTES / 8 - 4;  // its pixels would run past the block
    add(5, MODE_OPAQUE, {{300, 300}, {340, 300}, {340, 340}, {300, 340}});
    DrawList[4].colour = 7;
    render_frame();
    EXPECT_EQ(at(30, 10), 3);
    EXPECT_EQ(at(30, 20), kBackground);
    EXPECT_EQ(at(150, 150), kBackground);
    EXPECT_EQ(at(320, 300), 7);  // the outline's top
    EXPECT_EQ(at(340, 320), 7);
    EXPECT_EQ(at(320, 320), kBackground);
}

}  // namespace
