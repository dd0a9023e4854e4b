/*
 * Computes colour tables as raw red, green, blue bytes from a few anchor colours and integer
 * blends. base_palette fills a 256-entry Palette, which Palette::bytes flattens for writing.
 * field_palette_levels keeps its own clear-day table and derives each weather level from that
 * table, not from the level before, so rounding errors do not add up from level to level.
 */
#include "datakit/palettes.h"

#include <algorithm>

namespace kit {

namespace {

// Works in int so that a falling channel (b below a) gives a negative step. With num from 0 to den
// the ends are exact and the division drops the fraction: 8 to 240 at 1/30 gives 8 + 232 / 30 =
// 15. den must not be 0.
uint8_t mix(uint8_t a, uint8_t b, int num, int den) { return uint8_t(a + (int(b) - int(a)) * num / den); }

Rgb blend(Rgb a, Rgb b, int num, int den) {
    return {mix(a.r, b.r, num, den), mix(a.g, b.g, num, den), mix(a.b, b.b, num, den)};
}

// Percentages from 0 to 100 keep a channel in range; larger ones could wrap in the cast to a byte.
Rgb scale(Rgb c, int percent) {
    return {uint8_t(c.r * percent / 100), uint8_t(c.g * percent / 100), uint8_t(c.b * percent / 100)};
}

// The middle shade of each hue ramp.
constexpr Rgb HUE_COLOURS[HUE_COUNT] = {
    {200, 30, 30},  {230, 120, 20}, {235, 210, 40}, {140, 210, 40}, {40, 160, 50},  {30, 150, 130}, {40, 200, 220},
    {90, 160, 230}, {40, 70, 200},  {75, 50, 160},  {140, 60, 190}, {210, 50, 150}, {130, 85, 45},
};

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb SNOW{235, 240, 250};

}  // namespace

std::vector<uint8_t> Palette::bytes() const {
    std::vector<uint8_t> out;
    out.reserve(768);
    for (const Rgb& c : colours) out.insert(out.end(), {c.r, c.g, c.b});
    return out;
}

void palette_ramp(Palette& palette, int first, int count, Rgb from, Rgb to) {
    // A single entry takes `from`, because count - 1 would divide by zero. The index is not
    // checked, so first + count must stay within 256.
    for (int i = 0; i < count; ++i) {
        palette[first + i] = count == 1 ? from : blend(from, to, i, count - 1);
    }
}

Palette base_palette() {
    Palette p;
    p[0] = BLACK;
    palette_ramp(p, BASE_GREY_FIRST, BASE_GREY_COUNT, {8, 8, 8}, {240, 240, 240});
    for (int h = 0; h < HUE_COUNT; ++h) {
        // Dark half from near black to the hue, light half from the hue to near white.
        Rgb mid = HUE_COLOURS[h];
        int first = base_hue(Hue(h), 0);
        // The two ramps share shade 8, and both write exactly mid there, so the halves join
        // without a step. For red, entries 32 to 47, the red channel runs from 40 through 200 at
        // entry 40 to 241.
        palette_ramp(p, first, 9, scale(mid, 20), mid);
        palette_ramp(p, first + 8, 8, mid, blend(mid, WHITE, 3, 4));
    }
    palette_ramp(p, BASE_GRASS_FIRST, BASE_GRASS_COUNT, {20, 70, 20}, {110, 190, 80});
    p[BASE_WHITE] = WHITE;
    return p;
}

bool write_palette(const Context& ctx, const std::string& game_name, const Palette& palette) {
    return ctx.write(game_name, palette.bytes());
}

std::vector<uint8_t> field_palette_levels() {
    Rgb clear[FIELD_COLOURS];
    std::fill(std::begin(clear), std::end(clear), BLACK);
    clear[FIELD_TEXT] = {28, 30, 36};
    for (int i = 0; i < FIELD_GRASS_COUNT; ++i)
        clear[FIELD_GRASS_FIRST + i] = blend({30, 88, 30}, {100, 172, 68}, i, FIELD_GRASS_COUNT - 1);
    for (int i = 0; i < FIELD_GREY_COUNT; ++i)
        clear[FIELD_GREY_FIRST + i] = blend({70, 72, 78}, {250, 250, 250}, i, FIELD_GREY_COUNT - 1);
    // Colour 23 lies inside the grey ramp, so it must be set after that ramp or be overwritten.
    clear[FIELD_LINE] = {238, 238, 234};
    for (int i = 0; i < FIELD_SKY_COUNT; ++i)
        clear[FIELD_SKY_FIRST + i] = blend({95, 140, 205}, {180, 210, 240}, i, FIELD_SKY_COUNT - 1);
    // Seven entries, 41 to 47, hence the divisor of 6.
    for (int i = 0; i < FIELD_COLOURS - FIELD_STANDS_FIRST; ++i)
        clear[FIELD_STANDS_FIRST + i] = blend({70, 65, 60}, {160, 150, 140}, i, 6);

    std::vector<uint8_t> out;
    out.reserve(size_t(FIELD_LEVELS) * FIELD_COLOURS * 3);
    for (int level = 0; level < FIELD_LEVELS; ++level) {
        for (int c = 0; c < FIELD_COLOURS; ++c) {
            Rgb col = clear[c];
            // Storm steps darken the sky only.
            bool storm_part = c >= FIELD_SKY_FIRST && c < FIELD_SKY_FIRST + FIELD_SKY_COUNT;
            bool grass = c >= FIELD_GRASS_FIRST && c < FIELD_GRASS_FIRST + FIELD_GRASS_COUNT;
            if (level >= 1 && level <= FIELD_SNOW_LAST && grass) {
                // Snow settles on the grass: at level 35 it is fully covered.
                col = blend(col, SNOW, level, FIELD_SNOW_LAST);
            } else if (level >= FIELD_STORM_FIRST && storm_part) {
                int step = level - FIELD_STORM_FIRST;  // 0 to 23
                // Brightness falls from 85 percent at step 0 to 16 at step 23.
                Rgb dark = scale(blend(col, {90, 90, 100}, 1, 2), 85 - step * 3);
                // Flashes fall on steps 6, 12 and 18, levels 42, 48 and 54. At step 6 the first
                // sky colour's red goes 95, 93 after the blend, 62 at 67 percent, then 126 with
                // the flash.
                bool flash = step > 0 && step % 6 == 0;
                col = flash ? blend(dark, WHITE, 1, 3) : dark;
            } else if (level >= FIELD_STORM_FIRST) {
                col = scale(col, 80);  // wet and dark under the storm, the same at every step
            }
            out.insert(out.end(), {col.r, col.g, col.b});
        }
    }
    return out;
}

namespace {
bool write_field_palette(const Context& ctx) {
    return ctx.write(match_file("palettes\\field.pal"), field_palette_levels());
}
}  // namespace

}  // namespace kit

KIT_STEP("palettes", kit::write_field_palette);
