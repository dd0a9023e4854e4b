/*
 * Checks the kit's front-end pictures and player faces by decoding them with the game's own
 * readers. The first test works on images in memory. The second writes the packed face file into a
 * temporary folder, makes that folder the data root and loads faces by id through the game's
 * loader, so the file layout is tested along with the pixels. It also leaves a contact sheet of
 * faces in the build's output folder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "datakit/front_art.h"
#include "datakit/team_roster.h"
#include "front/blkfile.h"
#include "front/team_catalog.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/lzss.h"
#include "platform/pcx.h"
#include "tests/common/temp_dir.h"

namespace {

TEST(KitFrontArt, EveryPictureDecodesAtItsSize) {
    // The order matters: the kit's list is compared with this one entry by entry, names included.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"front\\miscart\\splash02.pcx", {640, 480}}, {"front\\miscart\\splashlo.pcx", {640, 480}},
        {"front\\miscart\\credit.pcx", {640, 480}},   {"front\\miscart\\creditt.pcx", {464, 76}},
        {"front\\miscart\\creditb.pcx", {464, 76}},   {"front\\miscart\\veltrano.pcx", {320, 240}},
        {"front\\miscart\\quillfen.pcx", {320, 240}}, {"front\\miscart\\arrow.pcx", {24, 24}},
    };
    const std::vector<kit::NamedPicture> pictures = kit::front_pictures();
    // Must be an assertion that stops the test, because the loop uses the same index in both
    // lists.
    ASSERT_EQ(pictures.size(), std::size(sizes));
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].name, sizes[i].first);
        Picture p{};
        ASSERT_EQ(pcx_decode_memory(pictures[i].image.data(), &p, uint32_t(pictures[i].image.size())), 1)
            << pictures[i].name;
        EXPECT_EQ(pcx_width(&p), sizes[i].second.first) << pictures[i].name;
        EXPECT_EQ(pcx_height(&p), sizes[i].second.second) << pictures[i].name;
        // Drawn, not empty: more than a handful of colours.
        std::set<uint8_t> colours(p.pixels, p.pixels + size_t(pcx_width(&p)) * size_t(pcx_height(&p)));
        EXPECT_GE(colours.size(), 3u) << pictures[i].name;
        pcx_free(&p);
    }
}

TEST(KitFrontArt, FacesArePackedInTheirColoursAndEveryPlayersFaceIsFound) {
    // The ring is allocated before the first packed picture is decoded and freed after the last.
    ASSERT_EQ(compress_alloc_ring(), 1);
    const std::vector<uint8_t> file = kit::face_file_image();
    uint32_t count = 0;
    ASSERT_EQ(blkfile_check(file.data(), uint32_t(file.size()), &count), 1);
    EXPECT_EQ(count, uint32_t(BKFACE_GROUPS * kit::FACES_PER_GROUP));

    gmtest::TempDir dir;
    kit::Context ctx;
    ctx.root = dir.path();
    ASSERT_TRUE(ctx.write(BKFACE_FILE, file));
    // Earlier roots are dropped first, so the loader finds the file just written and not one from
    // another folder.
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    // A sheet of the first faces of every group, for a person to look at.
    host::headless::Frame sheet;
    sheet.width = kit::FACE_WIDTH * 12;
    sheet.height = kit::FACE_HEIGHT * 5;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0);
    const kit::Palette pal = kit::front_palette();
    // Packs each colour as opaque alpha, red, green, blue from the top byte down: red 255, green
    // 128, blue 0 gives 0xFFFF8000.
    for (int i = 0; i < 256; ++i)
        sheet.lut[i] = 0xFF000000u | uint32_t(pal[i].r) << 16 | uint32_t(pal[i].g) << 8 | pal[i].b;
    // A face id is its group times 100 plus its place in the group, so group 3, place 7 is face
    // 307. Each group fills one row of the sheet.
    for (int g = 0; g < 5; ++g) {
        for (int k = 0; k < 12; ++k) {
            uint32_t size = 0;
            uint8_t* face = bkface_load_face(g * 100 + k, &size);
            Picture p{};
            ASSERT_EQ(pcx_decode_packed(face, &p, size), 1);
            // Copies the face into its cell: group 1, place 2 starts one face height down and two
            // face widths across.
            for (int y = 0; y < kit::FACE_HEIGHT; ++y)
                for (int x = 0; x < kit::FACE_WIDTH; ++x)
                    sheet.pixels[size_t((g * kit::FACE_HEIGHT + y) * sheet.width + k * kit::FACE_WIDTH + x)] =
                        p.pixels[y * kit::FACE_WIDTH + x];
            pcx_free(&p);
        }
    }
    EXPECT_TRUE(host::headless::write_png(sheet, GM_BIN_DIR "/kit_faces.png"));
    // A set, since players share faces and each picture needs decoding only once.
    std::set<int32_t> ids;
    for (int32_t team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        for (const PlayerRecord& p : kit::team_roster(1998, team)) ids.insert(p.face);
    }
    // Guards the loop below against passing on a roster with hardly any faces in it.
    EXPECT_GT(ids.size(), 100u);
    for (int32_t id : ids) {
        uint32_t size = 0;
        uint8_t* face = bkface_load_face(id, &size);
        ASSERT_NE(face, nullptr) << id;
        Picture p{};
        ASSERT_EQ(pcx_decode_packed(face, &p, size), 1) << id;
        EXPECT_EQ(pcx_width(&p), kit::FACE_WIDTH);
        EXPECT_EQ(pcx_height(&p), kit::FACE_HEIGHT);
        // Zero fails as well, so a face fills its whole rectangle and leaves no transparent pixel.
        for (int i = 0; i < kit::FACE_WIDTH * kit::FACE_HEIGHT; ++i) {
            ASSERT_TRUE(p.pixels[i] >= 16 && p.pixels[i] <= 47) << id << " pixel " << i;
        }
        pcx_free(&p);
    }
    // The loader owns the face buffer: the test frees the decoded pictures itself but releases the
    // loaded face only here.
    bkface_free_face();
    datapath_reset();
    compress_free_ring();
}

}  // namespace
