// The match's loading screen ("art\loading.pcx": a floodlit field at night with the game's name
// and a football, in its own palette) and its sky ("art\cloud.pcx": 320 x 240 of the field
// palette's sky blues with white clouds, drawn behind the stadium).
#include <cmath>
#include <cstdint>

#include "datakit/art_tools.h"
#include "datakit/kit.h"
#include "datakit/palettes.h"
#include "datakit/pcx_writer.h"

namespace kit {

namespace {

// Field palette entries a match shows at 192-239: the greys from 200, the sky blues at 229-232.
constexpr int SKY_FIRST = 192 + FIELD_SKY_FIRST;
constexpr int GREY_FIRST = 192 + FIELD_GREY_FIRST;

bool write_loading(const Context& ctx) {
    Canvas c(640, 480);
    stadium(c, 250);
    Typesetter type;
    if (!type.ok()) return false;
    const std::string bold = std::string("DejaVuSans-Bold.ttf");
    type.text(c, bold.c_str(), 64, "GRIDMOOR 98", 320, 150, front_ramp(RAMP_GOLD, 16), front_ramp(RAMP_NIGHT, 0), 4);
    football(c, 320, 330, 70, 40);
    type.text(c, bold.c_str(), 28, "LOADING THE GAME", 320, 440, FRONT_WHITE, front_ramp(RAMP_NIGHT, 0), 2);
    return write_pcx(ctx, match_file("art\\loading.pcx"), c.px.data(), c.w, c.h, front_palette());
}

// Soft-edged clouds of a few overlapping puffs, lighter on top.
bool write_cloud(const Context& ctx) {
    Canvas c(320, 240);
    for (int y = 0; y < c.h; ++y) {
        const int shade = 3 - std::min(3, y * 4 / c.h);  // lighter towards the horizon
        for (int x = 0; x < c.w; ++x) c.set(x, y, SKY_FIRST + (3 - shade));
    }
    uint32_t seed = ctx.seed;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 16) % uint32_t(n));
    };
    for (int cloud = 0; cloud < 9; ++cloud) {
        const double cx = next(c.w), cy = 20 + next(130), size = 10 + next(14);
        for (int puff = 0; puff < 6; ++puff) {
            const double px = cx + (puff - 2.5) * size * 0.8 + next(8), py = cy + next(8) - 4;
            const double r = size * (0.7 + 0.1 * next(5));
            for (int y = int(py - r); y <= int(py + r); ++y) {
                for (int x = int(px - r * 1.4); x <= int(px + r * 1.4); ++x) {
                    const double dx = (x - px) / 1.4, dy = y - py;
                    if (dx * dx + dy * dy > r * r || x < 0 || y < 0 || x >= c.w || y >= c.h) continue;
                    const double lit = 0.5 - dy / (2 * r);  // 0 at the bottom, 1 at the top
                    c.set(x, y, GREY_FIRST + FIELD_GREY_COUNT - 8 + std::min(7, int(lit * 8)));
                }
            }
        }
    }
    return write_pcx(ctx, match_file("art\\cloud.pcx"), c.px.data(), c.w, c.h, front_palette());
}

bool write_match_loading_art(const Context& ctx) { return write_loading(ctx) && write_cloud(ctx); }

}  // namespace

}  // namespace kit

KIT_STEP("match-loading-art", kit::write_match_loading_art);
