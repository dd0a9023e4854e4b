// The kit's stadiums "teams\%02d.std" (one per team 0-76), the uniform palettes of the teams and
// the stadium file writer that tests use for their own small stadiums.
//
// Stadium palette entries the file sets (the rest belong to the uniforms, the art and the field):
//   32-47   the team's first colour, dark to light      48-55   its second colour
//   56      pylon orange                                 57      goalpost yellow
//   58-63   concrete, dark to light
//   176-179 crowd shirts    180 the fatigue bar    181-186 steel, wood and roof shades
//   187     the substitution bar                         188-191 dome panels
//   240-254 stands and concrete, dark to light
// Uniform palettes (entries 0-31 of "palettes\h_NN.pal", "v_NN.pal" and "s_NN.pal"):
//   0 black (transparent)   1-8 jersey   9-14 trim   15-20 pants   21-25 helmet   26-31 skin
#pragma once
#include <cstdint>
#include <vector>

#include "datakit/palettes.h"

namespace kit {

struct StadiumTexture {
    int width = 8;  // a multiple of 8, at most 504
    int height = 1;
    uint16_t transparent = 0;
    uint16_t shift = 0;
    std::vector<uint8_t> pixels;  // width x height, as stored in the file
};

struct StadiumPolygonRecord {
    uint16_t vertex[4];
    uint16_t group;     // index into the group map and the texture lists
    uint16_t selector;  // entry of that texture list
};

struct StadiumFile {
    uint16_t domed = 0;
    uint16_t scoreboard = 0xFFFF;  // stadium texture row of the scoreboard
    uint16_t background = 230;
    uint16_t highest_texture = 0;
    uint16_t groups = 1;
    Palette palette;
    std::vector<uint16_t> group_map;
    std::vector<std::vector<uint16_t>> texture_lists;
    std::vector<float> vertices;  // x, y, z
    std::vector<StadiumPolygonRecord> polygons;
    std::vector<StadiumTexture> list1, list2, list3;  // list 3's scoreboard row is written as a skip block
};
std::vector<uint8_t> stadium_file_bytes(const StadiumFile& file);

// The kit's stadium of a team, the same for the same seed.
StadiumFile kit_stadium(int32_t number, uint32_t seed);
// 0 1932, 1 1950, 2 1968, 3 1997.
int32_t stadium_era(int32_t number);
bool stadium_is_domed(int32_t number);
bool stadium_has_turf(int32_t number);

// A team's uniform palette: 'h' home, 'v' away, 's' the away set of two clashing teams.
Palette uniform_palette(int32_t team, char kind);

}  // namespace kit
