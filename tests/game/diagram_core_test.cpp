#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Game/diagram_core.h"

namespace {

// A 20 x 12 picture.
struct Picture {
    static constexpr int32_t W = 20, H = 12, PITCH = W;
    std::vector<uint8_t> px = std::vector<uint8_t>(PITCH * H, 0);
    uint8_t at(int32_t x, int32_t y) const { return px[size_t(y * PITCH + x)]; }
};

// Every pattern in both sizes: the flipped form is the plain one upside down, the mirrored form the
// plain one left to right, and a shade v shows as colour + v.
TEST(DiagramMarks, FlippedAndMirroredFormsTurnThePlainOne) {
    for (int32_t size : {6, 3})
        for (int32_t pattern = 0; pattern < DIAGRAM_MARK_PATTERNS; ++pattern) {
            Picture plain, flipped, mirrored;
            diagram_put_mark(plain.px.data(), Picture::PITCH, Picture::H, 2, 3, pattern, size, size, 100, false, false);
            diagram_put_mark(flipped.px.data(), Picture::PITCH, Picture::H, 2, 3, pattern, size, size, 100, true,
                             false);
            diagram_put_mark(mirrored.px.data(), Picture::PITCH, Picture::H, 2, 3, pattern, size, size, 100, false,
                             true);
            int32_t drawn = 0;
            for (int32_t j = 0; j < size; ++j)
                for (int32_t i = 0; i < size; ++i) {
                    const uint8_t p = plain.at(2 + i, 3 + j);
                    EXPECT_EQ(flipped.at(2 + i, 3 + size - 1 - j), p) << size << " " << pattern;
                    EXPECT_EQ(mirrored.at(2 + size - 1 - i, 3 + j), p) << size << " " << pattern;
                    if (p != 0) {
                        EXPECT_GE(p, 101);
                        EXPECT_LE(p, 103);
                        ++drawn;
                    }
                }
            EXPECT_GT(drawn, 0) << size << " " << pattern;
            int32_t outside = 0;
            for (int32_t y = 0; y < Picture::H; ++y)
                for (int32_t x = 0; x < Picture::PITCH; ++x)
                    if ((x < 2 || x >= 2 + size || y < 3 || y >= 3 + size) && plain.at(x, y)) ++outside;
            EXPECT_EQ(outside, 0) << size << " " << pattern;
        }
}

// A mark across the picture's edges keeps the part inside and nothing wraps to another row; an
// unknown pattern or a missing picture draws nothing.
TEST(DiagramMarks, MarksAreClippedToThePicture) {
    struct Case {
        int32_t x, y;
    };
    const Case cases[] = {{-3, 2}, {Picture::W - 3, 2}, {5, -3}, {5, Picture::H - 3}};
    for (const Case& c : cases) {
        Picture p;
        diagram_put_mark(p.px.data(), Picture::PITCH, Picture::H, c.x, c.y, 1, 6, 6, 10, false, false);
        // Pattern 1 (the lineman) has no clear cell: exactly the inside part is drawn.
        int32_t drawn = 0, expected = 0;
        for (int32_t y = 0; y < Picture::H; ++y)
            for (int32_t x = 0; x < Picture::PITCH; ++x) drawn += p.at(x, y) != 0;
        for (int32_t j = 0; j < 6; ++j)
            for (int32_t i = 0; i < 6; ++i) {
                const int32_t x = c.x + i, y = c.y + j;
                expected += x >= 0 && x < Picture::PITCH && y >= 0 && y < Picture::H;
            }
        EXPECT_EQ(drawn, expected) << c.x << "," << c.y;
    }
    Picture p;
    diagram_put_mark(p.px.data(), Picture::PITCH, Picture::H, 2, 2, DIAGRAM_MARK_PATTERNS, 6, 6, 10, false, false);
    diagram_put_mark(nullptr, Picture::PITCH, Picture::H, 2, 2, 0, 6, 6, 10, false, false);
    for (uint8_t v : p.px) EXPECT_EQ(v, 0);
}

}  // namespace
