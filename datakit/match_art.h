// The match engine's pictures below "art\": the scoreboard and its digits, the team tiles, the
// play clock, the ground markers, the fatigue meter, the notices, the time-out box, the helmets and
// the kicking meter. Every one of them shares one art palette:
//   0          transparent
//   96-127     the HUD colours: text colours 96-99, 102, 106 and 112-121, and the play diagrams'
//              four families of four shades at 112-127 (ART_FAMILY_*)
//   128-143    in a helmet picture the team's eight helmet shades, twice: a home helmet (shelm,
//              rhelm) is drawn in 128-135, an away helmet (lhelm, thelm) in 136-143; in every other
//              picture 143 is the light text colour
//   255        white
// No picture uses another entry, and what the 3D scene shows (scoreboard, digits, ball, tiles,
// markers, fatigue meter) keeps to 0 and 96-127.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/palettes.h"

namespace kit {

constexpr int ART_SHADOW = 96;
constexpr int ART_DARK_GREY = 97;
constexpr int ART_GREY = 98;
constexpr int ART_LIGHT_GREY = 99;
constexpr int ART_PANEL_DARK = 100;
constexpr int ART_PANEL = 101;
constexpr int ART_YELLOW = 102;
constexpr int ART_PANEL_LIGHT = 103;
constexpr int ART_HIGHLIGHT = 104;
constexpr int ART_BORDER = 105;
constexpr int ART_RED = 106;
constexpr int ART_DARK_RED = 107;
constexpr int ART_DARK_GREEN = 108;
constexpr int ART_GREEN = 109;
constexpr int ART_GOLD_DARK = 110;
constexpr int ART_GOLD = 111;
constexpr int ART_FAMILY_FIRST = 112;  // family f, shade s (0 light to 3 dark): 112 + 4 f + s
constexpr int ART_HOME_HELMET = 128;
constexpr int ART_AWAY_HELMET = 136;
constexpr int ART_LIGHT_TEXT = 143;
constexpr int ART_WHITE = 255;

// The art palette; helmet pictures of a team carry its helmet shades at 128-135 and 136-143.
Palette match_art_palette();
Palette helmet_palette(int32_t team_id);

// Every match picture by its engine name ("art\\kickh.pcx"), as PCX file images.
std::vector<NamedPicture> match_pictures();

}  // namespace kit
