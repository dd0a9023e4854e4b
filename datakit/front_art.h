// The front end's own pictures: its palette, the splash pictures, the credits' background, bars
// and logos, the arrow, and the player faces of "front\pfaces\pfaces.blk".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/kit.h"
#include "datakit/palettes.h"

namespace kit {

// The front end's palette:
//   0          black (transparent in overlays)
//   1-15       interface colours
//   16-111     free for merged art: 16-47 faces, 48-111 the credits' colours and greys
//   112-251    seven art ramps of 20 shades, dark to light (FRONT_RAMP_*)
//   252-255    interface colours (252 light grey, 253 gold, 254 red, 255 white)
enum FrontRamp : int { RAMP_NIGHT, RAMP_GRASS, RAMP_LEATHER, RAMP_GOLD, RAMP_RED, RAMP_GREY, RAMP_STEEL, RAMP_COUNT };
constexpr int FRONT_RAMP_FIRST = 112;
constexpr int FRONT_RAMP_SHADES = 20;
constexpr int front_ramp(FrontRamp r, int shade) { return FRONT_RAMP_FIRST + FRONT_RAMP_SHADES * int(r) + shade; }
constexpr int FRONT_WHITE = 255;
constexpr int FRONT_GOLD = 253;
Palette front_palette();

// Faces: every group of the face file holds this many faces, numbers 0 to FACES_PER_GROUP - 1.
constexpr int32_t FACES_PER_GROUP = 12;
constexpr int FACE_WIDTH = 48;
constexpr int FACE_HEIGHT = 56;
// The face id of a kit player: his team's group (its place in its era) and a number from his id.
int32_t face_id_for(int32_t team_id, uint32_t player_id);
// The face file's image.
std::vector<uint8_t> face_file_image();

// The front end's miscellaneous pictures by their data names, as PCX file images.
struct NamedPicture {
    std::string name;
    std::vector<uint8_t> image;
};
std::vector<NamedPicture> front_pictures();

}  // namespace kit
