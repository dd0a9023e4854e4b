// Palettes of the data set: the colour type every picture writer takes, the kit's common palette,
// ".pal" files (256 x red, green, blue, 768 bytes) and the field palette of a match.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/kit.h"

namespace kit {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

struct Palette {
    std::array<Rgb, 256> colours{};
    Rgb& operator[](int i) { return colours[size_t(i)]; }
    const Rgb& operator[](int i) const { return colours[size_t(i)]; }
    // 768 bytes: red, green, blue of entries 0 to 255.
    std::vector<uint8_t> bytes() const;
};

// Sets `count` entries from `first` on to an even blend from `from` to `to`, both included.
void palette_ramp(Palette& palette, int first, int count, Rgb from, Rgb to);

// The kit's common palette for its pictures:
//   0          black (the transparent colour of sprites and overlays)
//   1-31       greys from dark to light
//   32-239     13 hue ramps of 16 shades each, dark to light: ramp h starts at 32 + 16 h
//   240-254    greens of grass
//   255        white
enum Hue : int {
    HUE_RED,
    HUE_ORANGE,
    HUE_YELLOW,
    HUE_LIME,
    HUE_GREEN,
    HUE_TEAL,
    HUE_CYAN,
    HUE_SKY,
    HUE_BLUE,
    HUE_INDIGO,
    HUE_VIOLET,
    HUE_MAGENTA,
    HUE_BROWN,
    HUE_COUNT
};
constexpr int BASE_GREY_FIRST = 1;
constexpr int BASE_GREY_COUNT = 31;
constexpr int BASE_HUE_FIRST = 32;
constexpr int BASE_HUE_SHADES = 16;
constexpr int BASE_GRASS_FIRST = 240;
constexpr int BASE_GRASS_COUNT = 15;
constexpr int BASE_WHITE = 255;
Palette base_palette();
// The entry of a hue ramp's shade (0 darkest to 15 lightest) in the common palette.
constexpr int base_hue(Hue hue, int shade) { return BASE_HUE_FIRST + BASE_HUE_SHADES * int(hue) + shade; }

// Writes a whole palette as a ".pal" data file.
bool write_palette(const Context& ctx, const std::string& game_name, const Palette& palette);

// "palettes\field.pal": FIELD_LEVELS levels of FIELD_COLOURS colours (red, green, blue), level n
// at byte 144 n. In a match, colours 0-40 of the current level fill palette entries 192-232 and
// colours 41-47 of level 0 fill 233-239. The colours of a level (entry = 192 + colour):
//   0      a dark shade for text
//   1-7    grass, dark to light (193-199)
//   8-36   grey to white (200-228): rain uses 200-219, snow 213-228, the field's lines 215
//   37-40  sky (229-232): the only colours that storm levels change
//   41-47  colours that whiten under snow (233-239, read from level 0 only)
// Level 0 is a clear day; 1-35 whiten the grass step by step to a full cover at 35; 36 is the
// storm's start (every colour darker than on a clear day) and 37-59 its steps: the sky darker
// with each, with flashes of lightning between, every other colour as at level 36. Field textures are stored 64
// above these entries (the loader lowers them).
constexpr int FIELD_LEVELS = 60;
constexpr int FIELD_COLOURS = 48;
constexpr int FIELD_TEXT = 0;
constexpr int FIELD_GRASS_FIRST = 1;
constexpr int FIELD_GRASS_COUNT = 7;
constexpr int FIELD_GREY_FIRST = 8;
constexpr int FIELD_GREY_COUNT = 29;
constexpr int FIELD_LINE = 23;
constexpr int FIELD_SKY_FIRST = 37;
constexpr int FIELD_SKY_COUNT = 4;
constexpr int FIELD_STANDS_FIRST = 41;
constexpr int FIELD_SNOW_LAST = 35;
constexpr int FIELD_STORM_FIRST = 36;
std::vector<uint8_t> field_palette_levels();

}  // namespace kit
