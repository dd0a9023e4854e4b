// The per-frame lists of the sprites: the decoded sprite and shadow images, the ground marks and
// name labels at both screen widths, the goalposts seen from behind an end, and the chain that
// paints sprites and goalposts far to near.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/raster.h"
#include "Game/scene.h"
#include "Game/sprite_bank.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace {

class SpriteLists : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        match_state_reset();
        block_.assign(TEXTURE_BLOCK_BYTES, 0);
        bank_.assign(SPRITE_BANK_BYTES, 0);
        TextureBlock = block_.data();
        hud_build_reciprocals();
        Stadium = 60;
        HomeTeamId = 60;
        AwayTeamId = 61;
        Era = 3;
        DrawListSetting = 2;
        ScreenWidth = 640;
        ScreenHeight = 480;
        ASSERT_EQ(scene_init(), 1);
        table_ = fileio_load_anim_table(Era, &count_);
        SpriteBankBlock = bank_.data();
        AnimFrameTable = table_;
        AnimFrameCount = count_;
        ASSERT_EQ(render_load_sprite_bank(), 1);
        // The players in a block round the middle of the field, every other one running.
        for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
            const int32_t x = (n % 6) * 30 - 75, y = (n / 6) * 25 - 40;
            FieldObjects[n].PosX = x * 65536;
            FieldObjects[n].PosY = y * 65536;
            if (n < PLAYER_OBJECTS) {
                ViewPositions.player_x[n] = x;
                ViewPositions.player_y[n] = y;
                ViewPositions.player_facing[n] = n & 7;
            }
            const int32_t record = n == BALL_OBJECT ? 65 : n % 2 ? 24 : 9;
            AnimRecord[n] = &AnimSequences[record];
            AnimNumber[n] = record;
            AnimFrameCounter[n] = n % 2;
        }
        ViewPositions.ball_x = 10;
        ViewPositions.ball_y = 5;
        ViewPositions.ball_z = 8;
        look({0, -220, 70}, {0, 0, 0});
    }
    void TearDown() override {
        render_free_sprite_bank();
        if (table_) GM_FREE(table_);
        scene_free_stadium();
        // A stadium load also loads the HUD's fonts and pictures: they go with the heap.
        hud_unload_fonts();
        hud_free_art();
        TextureBlock = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
    }

    // The frame's lists from an eye towards a target (whole units).
    void look(ViewPoint eye, ViewPoint target) {
        Camera.eye = {eye.x * 65536, eye.y * 65536, eye.z * 65536};
        Camera.target = {target.x * 65536, target.y * 65536, target.z * 65536};
        scene_transform();
        view_sort_depth();
        render_decode_sprites();
    }

    // The entries the chain visits from the closing entry of the marks to the first label.
    std::vector<int32_t> chain() const {
        std::vector<int32_t> visited;
        int32_t at = DrawListStart.closing;
        for (int32_t steps = 0; steps < 64; ++steps) {
            const DrawListEntry& e = DrawList[at];
            if (!(e.type & DL_LINK)) break;
            at = e.link / 4;
            if (at == DrawListStart.labels) return visited;
            visited.push_back(at);
        }
        return {};  // the chain does not reach the labels
    }

    std::vector<uint8_t> block_, bank_;
    AnimFrame* table_ = nullptr;
    uint32_t count_ = 0;
};

TEST_F(SpriteLists, SpritesAndShadowsAreDecodedAfterTheTexturesInsideTheBlock) {
    uint32_t previous_end = TextureMemoryEnd;
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        for (int32_t start : {DrawListStart.sprites, DrawListStart.shadows}) {
            const DrawListEntry& e = DrawList[start + n];
            ASSERT_NE(e.size, 0) << "object " << n;
            const uint32_t offset = e.texture * 8, bytes = uint32_t(e.size >> 8) * 8 * (e.size & 255);
            EXPECT_GE(offset, previous_end);
            previous_end = offset + bytes;
        }
        // The sprite holds the object's frame of its view as the bank has it.
        AnimFrame frame = {};
        int32_t mirror = 0;
        const int32_t facing = n < PLAYER_OBJECTS ? ViewPositions.player_facing[n] & 7 : 0;
        ASSERT_EQ(anim_view_frame(n, (facing + CameraOctant) & 7, &frame, &mirror), 1);
        const DrawListEntry& s = DrawList[DrawListStart.sprites + n];
        EXPECT_EQ(s.size, uint16_t((frame.width / 8) << 8 | frame.height)) << "object " << n;
    }
    EXPECT_LE(SpriteMemoryEnd, TEXTURE_BLOCK_BYTES);
    EXPECT_GE(SpriteMemoryEnd, previous_end);
    // Shadows: drawn (7, or 23 for a mirrored view), with their images.
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        const uint16_t type = DrawList[DrawListStart.shadows + n].type;
        EXPECT_TRUE(type == 7 || type == 23) << "object " << n << " type " << type;
    }
}

TEST_F(SpriteLists, ImagesThatWouldOverrunTheBlockAreLeftOut) {
    TextureMemoryEnd = TEXTURE_BLOCK_BYTES - 4000;  // room for two player images
    render_decode_sprites();
    int32_t with_image = 0, without = 0;
    uint32_t bytes = 0;
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        for (int32_t start : {DrawListStart.sprites, DrawListStart.shadows}) {
            const DrawListEntry& e = DrawList[start + n];
            if (e.size == 0) {
                ++without;
                continue;
            }
            ++with_image;
            bytes += uint32_t(e.size >> 8) * 8 * (e.size & 255);
            EXPECT_EQ(render_texture_in_block(e.texture, e.size), 1);
        }
    }
    EXPECT_GE(with_image, 2);
    EXPECT_GT(without, 30);
    EXPECT_LE(bytes, 4000u);
    EXPECT_LE(SpriteMemoryEnd, TEXTURE_BLOCK_BYTES);
}

TEST_F(SpriteLists, TheChainVisitsEverySpriteAndGoalpostOnceFarToNear) {
    for (int32_t draw_ball : {1, 0}) {
        DrawBall = draw_ball;
        render_decode_sprites();
        const std::vector<int32_t> visited = chain();
        ASSERT_EQ(visited.size(), size_t(DRAW_ORDER_COUNT)) << "DrawBall " << draw_ball;
        EXPECT_EQ(std::set<int32_t>(visited.begin(), visited.end()).size(), visited.size());
        int32_t last_depth = INT32_MAX;
        for (int32_t entry : visited) {
            const bool sprite = entry < DrawListStart.goalposts;
            ASSERT_TRUE(sprite ? entry >= DrawListStart.sprites : entry < DrawListStart.labels);
            if (sprite) {
                const int32_t depth = ObjectViewPoints[entry - DrawListStart.sprites][2];
                EXPECT_LE(depth, last_depth);
                last_depth = depth;
            }
        }
        EXPECT_EQ(DrawList[DrawListStart.closing].type, 0x5001);
        const uint16_t ball = DrawList[DrawListStart.sprites + BALL_OBJECT].type;
        const uint16_t ball_shadow = DrawList[DrawListStart.shadows + BALL_OBJECT].type;
        EXPECT_EQ((ball & DL_SKIP) != 0, draw_ball == 0);
        EXPECT_TRUE(ball & DL_LINK);
        EXPECT_EQ(ball_shadow == 0x4001, draw_ball == 0);
    }
}

TEST_F(SpriteLists, GroundMarksFollowTheMarkerNumbers) {
    const int32_t markers[] = {0, 1, 2, 3, 4, 0, 9};
    for (int32_t n = 0; n < int32_t(std::size(markers)); ++n) ControllerMarker[n] = markers[n];
    render_decode_sprites();
    for (int32_t n = 0; n < int32_t(std::size(markers)); ++n) {
        const DrawListEntry& e = DrawList[DrawListStart.marks + n];
        if (markers[n] == 0 || markers[n] > int32_t(MARKER_IMAGES)) {
            EXPECT_EQ(e.type, 0x4002) << "box " << n;
            continue;
        }
        EXPECT_EQ(e.type, 2) << "box " << n;
        EXPECT_EQ(e.texture * 8, MARKER_IMAGES_OFFSET + uint32_t(markers[n] - 1) * MARKER_IMAGE_BYTES);
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_EQ(e.corner[k][0], GroundBoxes[n].projected[k].x);
            EXPECT_EQ(e.corner[k][1], GroundBoxes[n].projected[k].y);
        }
    }
    EXPECT_EQ(DrawList[DrawListStart.marks + 10].type, 0x4002);
}

TEST_F(SpriteLists, LabelsSitUnderThePlayersAtBothWidths) {
    struct Width {
        int32_t width, span, drop, room;
    };
    for (const Width& w : {Width{640, 255, 20, 256}, Width{320, 127, 10, 128}}) {
        ScreenWidth = w.width;
        ScreenHeight = w.width * 3 / 4;
        for (int32_t n = 0; n < PLAYER_OBJECTS; ++n) LabelShown[n] = n % 3 != 0;
        look({0, -220, 70}, {0, 0, 0});
        for (int32_t n = 0; n < PLAYER_OBJECTS; ++n) {
            const DrawListEntry& e = DrawList[DrawListStart.labels + n];
            if (!LabelShown[n]) {
                EXPECT_EQ(e.type, 0x4001);
                continue;
            }
            int32_t low = INT32_MAX, high = INT32_MIN, bottom = INT32_MIN;
            for (const ScreenPos& p : GroundBoxes[n].projected) {
                low = std::min(low, p.x);
                high = std::max(high, p.x);
                bottom = std::max(bottom, p.y);
            }
            EXPECT_EQ(e.type, 1);
            EXPECT_EQ(e.corner[0][0], (low + high - w.span) / 2) << w.width;
            EXPECT_EQ(e.corner[2][0], e.corner[0][0] + w.room) << w.width;
            EXPECT_EQ(e.corner[0][1], bottom);
            EXPECT_EQ(e.corner[2][1], bottom + w.drop) << w.width;
        }
    }
}

// An eye behind the near end (scene X below the post line there): at the kick-off the goal of
// that end is drawn from behind; after the first reset between plays it is not. The far goal,
// seen from the field, is drawn throughout.
TEST_F(SpriteLists, GoalpostsBehindTheEyeAreDrawnOnlyUntilTheFirstResetBetweenPlays) {
    const GoalpostShape& g = scene_goalpost_shape(Era);
    Reset = 1;  // the match's first frame runs the between-plays step
    look({-g.post_line - 80, 0, 60}, {0, 0, 0});
    const DrawListEntry* near_goal = &DrawList[DrawListStart.goalposts];
    const DrawListEntry* far_goal = &DrawList[DrawListStart.goalposts + 4];
    auto drawn = [](const DrawListEntry& e) { return !(e.type & DL_SKIP) && (e.type & DL_LINK); };
    EXPECT_EQ(BehindPostsFlag, 1);
    for (int32_t k = 0; k < 4; ++k) EXPECT_TRUE(drawn(far_goal[k])) << "far part " << k;
    const int32_t near_drawn = drawn(near_goal[0]) + drawn(near_goal[1]) + drawn(near_goal[2]) + drawn(near_goal[3]);
    EXPECT_GE(near_drawn, 2);  // in front of the eye: the post and the crossbar at least
    Reset = 0;                 // the kick-off
    look({-g.post_line - 80, 0, 60}, {0, 0, 0});
    EXPECT_EQ(BehindPostsFlag, 1);
    Reset = 1;  // the play is over
    look({-g.post_line - 80, 0, 60}, {0, 0, 0});
    EXPECT_EQ(BehindPostsFlag, 0);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FALSE(drawn(near_goal[k])) << "near part " << k;
        EXPECT_TRUE(near_goal[k].type & DL_LINK) << "near part " << k << " left the chain";
        EXPECT_TRUE(drawn(far_goal[k])) << "far part " << k;
    }
    // The match start sets the flag again.
    ASSERT_EQ(render_load_sprite_bank(), 1);
    EXPECT_EQ(BehindPostsFlag, 1);
}

}  // namespace
