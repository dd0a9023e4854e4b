// The point transform, the perspective table, the projection and the depth sort.
#include "Game/project.h"

#include "Game/engine.h"

int32_t persp_table[PERSP_ENTRIES] = {};

namespace {

constexpr int32_t NEAREST_DEPTH = -100;
constexpr int32_t FARTHEST_DEPTH = 2899;
constexpr int32_t TABLE_FAR_START = 150;  // index of depth 50, where the reciprocal begins
// The step of the near part grows by this much per entry towards the eye; the first step is 0,
// so every match builds the same table.
constexpr int32_t NEAR_STEP_GROWTH = 100;

// The half-width of the visible wedge at depth z: twice the whole depth plus 100 units.
int32_t wedge(int32_t z) { return (z >> 15) + 100; }

int64_t magnitude(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

void view_build_persp_table() {
    for (int32_t n = PERSP_ENTRIES - 1; n >= TABLE_FAR_START; --n) persp_table[n] = 41943040 / (n - 100);
    int32_t step = 0;
    for (int32_t n = TABLE_FAR_START - 1; n >= 0; --n) {
        persp_table[n] = persp_table[n + 1] + step;
        step += NEAR_STEP_GROWTH;
    }
}

void view_transform_point(ViewPoint* out, const ViewMatrix* matrix, const ViewPoint* point) {
    int32_t result[3];
    for (int32_t r = 0; r < 3; ++r) {
        const int32_t* row = matrix->m[r];
        // A 64-bit sum that wraps as the hardware's does, without signed overflow.
        const uint64_t sum = uint64_t(int64_t(row[0]) * point->x) + uint64_t(int64_t(row[1]) * point->y) +
                             uint64_t(int64_t(row[2]) * point->z);
        result[r] = int32_t((int64_t(sum) >> 16) + row[3]);
    }
    out->x = result[0];
    out->y = result[1];
    out->z = result[2];
}

void view_project_points(ScreenPos* out, const ViewPoint* points, uint8_t* flags, int32_t count) {
    const int32_t shift_x = ScreenWidth == 320 ? 17 : 16;
    const int32_t shift_y = ScreenHeight == 240 ? 17 : 16;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t x = points[i].x;
        const int64_t neg_y = -int64_t(points[i].y);  // 64 bits: -INT32_MIN
        const int32_t z = points[i].z;
        if (z < NEAREST_DEPTH * 65536 || z > FARTHEST_DEPTH * 65536 || magnitude(x >> 16) > wedge(z) ||
            magnitude(neg_y >> 16) > wedge(z)) {
            flags[i] = VIS_HIDDEN;
            continue;
        }
        const int32_t zi = z >> 16;
        const int32_t f = z & 0xFFFF;
        const int32_t a = persp_table[zi - NEAREST_DEPTH];
        int32_t p = a;
        if (f != 0) {
            const int32_t b = persp_table[zi - NEAREST_DEPTH + 1];
            p = a - ((((a - b) >> 8) * f) >> 8);
        }
        p >>= 7;
        // Inside the wedge both products fit 32 bits.
        out[i].x = ((((x >> 7) * p) >> 2) + 320 * 65536) >> shift_x;
        out[i].y = (240 * 65536 - (((int32_t(neg_y) >> 7) * p) >> 2)) >> shift_y;
        flags[i] = VIS_PROJECTED;
    }
}

void view_sort_depth() {
    int32_t keys[DRAW_ORDER_COUNT];
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) keys[i] = ObjectViewPoints[i][2];
    for (int32_t goal = 0; goal < 2; ++goal) {
        const int32_t(*v)[3] = GoalpostViewPoints[goal];
        int32_t* k = keys + OBJECT_COUNT + 4 * goal;
        k[0] = v[0][2];                                                         // the post, by its top
        k[1] = int32_t((int64_t(v[2][2]) + v[3][2] + v[4][2] + v[5][2]) >> 2);  // the crossbar's mean
        k[2] = v[6][2];                                                         // the uprights, by their tops
        k[3] = v[8][2];
    }
    int32_t order[DRAW_ORDER_COUNT];
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) order[i] = i;
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) {
        int32_t far = i;
        for (int32_t j = i + 1; j < DRAW_ORDER_COUNT; ++j) {
            if (keys[j] > keys[far]) far = j;
        }
        const int32_t key = keys[i];
        keys[i] = keys[far];
        keys[far] = key;
        const int32_t object = order[i];
        order[i] = order[far];
        order[far] = object;
    }
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) draw_order[i] = order[i];
}
