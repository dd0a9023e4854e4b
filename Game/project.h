// Projection of camera-space points onto the screen, and the far-to-near order of the objects
// that are drawn as sprites or goalposts.
//
// Camera space: 16.16 units of a tenth of a yard, x to the right, y downwards, z the depth away
// from the eye. The screen is ScreenWidth x ScreenHeight (640 x 480 or 320 x 240); its focal length is the
// screen width and its centre the middle of the screen.
#pragma once
#include <cstdint>

// The camera matrix: three rows of three 16.16 coefficients and a 16.16 translation.
struct ViewMatrix {
    int32_t m[3][4];
};

struct ViewPoint {
    int32_t x, y, z;  // 16.16
};
struct ScreenPos {
    int32_t x, y;  // whole pixels
};

// Whether a point was projected.
enum VisFlag : uint8_t {
    VIS_PROJECTED = 0,  // its screen position was written
    VIS_HIDDEN = 1,     // outside the visible range; its screen position was left as it was
};

// 65536 x 640 / z for the whole depths z = -100 to 2899 (index z + 100): from z = 50 on,
// floor(41943040 / z); nearer, a line continued towards the eye without the pole at 0.
constexpr int32_t PERSP_ENTRIES = 3000;
extern int32_t persp_table[PERSP_ENTRIES];
// Builds persp_table, the same table at every call; once per match, before the first transform.
void view_build_persp_table();

// out = matrix x (point, 1): each row's three products summed exactly in 64 bits, shifted down
// 16 (toward minus infinity), plus the row's translation.
void view_transform_point(ViewPoint* out, const ViewMatrix* matrix, const ViewPoint* point);

// Projects `count` camera-space points. A point with its depth from -100 to 2899 and its x and y
// (whole units) within twice its depth plus 100 of the axis gets its screen position and
// VIS_PROJECTED; any other keeps its screen position and gets VIS_HIDDEN. Nothing for count < 1.
void view_project_points(ScreenPos* out, const ViewPoint* points, uint8_t* flags, int32_t count);

// view_sort_depth (Game/engine.h) orders draw_order far to near by the depth keys of
// ObjectViewPoints and GoalpostViewPoints (Game/match_state.h): a selection sort, so that of
// equal keys the one that stands earlier comes first.
