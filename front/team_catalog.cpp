#include "front/team_catalog.h"

#include <cctype>

const int32_t team_catalog_era_bounds[5] = {0, 8, 21, 47, 77};

namespace {
// Logo placements: each era before 1997 shares one set; the 1997 teams are placed one by one.
#define ERA0_LOGO {{268, 96}, {104, 150}, {472, 150}, {96, 170}, {480, 170}}
#define ERA1_LOGO {{264, 92}, {100, 146}, {468, 146}, {92, 166}, {476, 166}}
#define ERA2_LOGO {{260, 88}, {96, 142}, {464, 142}, {88, 162}, {472, 162}}
#define ERA3_LOGO(dx, dy) {{int16_t(256 + dx), int16_t(84 + dy)}, {int16_t(92 + dx), int16_t(138 + dy)}, \
    {int16_t(460 + dx), int16_t(138 + dy)}, {int16_t(84 + dx), int16_t(158 + dy)}, {int16_t(468 + dx), int16_t(158 + dy)}}
}  // namespace

// clang-format off
const TeamCatalogEntry team_catalog[TEAM_CATALOG_SIZE] = {
    // 1932: one division in each conference.
    {"Ashgrove Anvils",        0, 0, "Anvils",     0, 0, 0, 0,  ERA0_LOGO},
    {"Brimley Bearcats",       0, 0, "Bearcats",   0, 1, 0, 1,  ERA0_LOGO},
    {"Coldwater Colliers",     0, 0, "Colliers",   0, 2, 0, 2,  ERA0_LOGO},
    {"Dunmore Drovers",        0, 0, "Drovers",    0, 3, 0, 3,  ERA0_LOGO},
    {"Eastbrook Engineers",    1, 0, "Engineers",  0, 4, 0, 4,  ERA0_LOGO},
    {"Fairhaven Furnaces",     1, 0, "Furnaces",   0, 5, 0, 5,  ERA0_LOGO},
    {"Granton Millers",        1, 0, "Millers",    0, 6, 0, 6,  ERA0_LOGO},
    {"Halden Haymakers",       1, 0, "Haymakers",  0, 7, 0, 7,  ERA0_LOGO},
    // 1950: six teams in conference 0, seven in conference 1.
    {"Ironbridge Rivermen",    0, 0, "Rivermen",   0, 0, 1, 8,  ERA1_LOGO},
    {"Lakemont Loggers",       0, 0, "Loggers",    0, 1, 1, 9,  ERA1_LOGO},
    {"Port Alder Mariners",    0, 0, "Mariners",   0, 2, 1, 10, ERA1_LOGO},
    {"Northfield Sentinels",   0, 0, "Sentinels",  0, 3, 1, 11, ERA1_LOGO},
    {"Redstone Wranglers",     0, 0, "Wranglers",  0, 4, 1, 12, ERA1_LOGO},
    {"Silverton Comets",       0, 0, "Comets",     0, 5, 1, 13, ERA1_LOGO},
    {"Talbot Blizzards",       1, 0, "Blizzards",  0, 6, 1, 14, ERA1_LOGO},
    {"Underhill Hornets",      1, 0, "Hornets",    0, 7, 1, 15, ERA1_LOGO},
    {"Valemouth Pilots",       1, 0, "Pilots",     0, 8, 1, 16, ERA1_LOGO},
    {"Westmarch Stallions",    1, 0, "Stallions",  0, 9, 1, 17, ERA1_LOGO},
    {"Yarrow Thunder",         1, 0, "Thunder",    0, 10, 1, 18, ERA1_LOGO},
    {"Zephyr City Voyagers",   1, 0, "Voyagers",   0, 11, 1, 19, ERA1_LOGO},
    {"Kingsford Foxes",        1, 0, "Foxes",      0, 12, 1, 20, ERA1_LOGO},
    // 1968: divisions of 4, 4 and 5 teams in each conference.
    {"Amberly Admirals",       0, 0, "Admirals",   0, 0, 2, 21, ERA2_LOGO},
    {"Brookhaven Barons",      0, 0, "Barons",     0, 1, 2, 22, ERA2_LOGO},
    {"Carrick Cyclones",       0, 0, "Cyclones",   0, 2, 2, 23, ERA2_LOGO},
    {"Drayton Dragons",        0, 0, "Dragons",    0, 3, 2, 24, ERA2_LOGO},
    {"Eastwick Explorers",     0, 1, "Explorers",  0, 4, 2, 25, ERA2_LOGO},
    {"Fallowmere Flyers",      0, 1, "Flyers",     0, 5, 2, 26, ERA2_LOGO},
    {"Grantham Gladiators",    0, 1, "Gladiators", 0, 6, 2, 27, ERA2_LOGO},
    {"Hollins Harriers",       0, 1, "Harriers",   0, 7, 2, 28, ERA2_LOGO},
    {"Ingleford Invaders",     0, 2, "Invaders",   0, 8, 2, 29, ERA2_LOGO},
    {"Jessup Jackals",         0, 2, "Jackals",    0, 9, 2, 30, ERA2_LOGO},
    {"Knollwood Knights",      0, 2, "Knights",    0, 10, 2, 31, ERA2_LOGO},
    {"Lockport Lancers",       0, 2, "Lancers",    0, 11, 2, 32, ERA2_LOGO},
    {"Merriton Monarchs",      0, 2, "Monarchs",   0, 12, 2, 33, ERA2_LOGO},
    {"Norcastle Nomads",       1, 0, "Nomads",     0, 13, 2, 34, ERA2_LOGO},
    {"Oakridge Outlaws",       1, 0, "Outlaws",    0, 14, 2, 35, ERA2_LOGO},
    {"Prairie City Pioneers",  1, 0, "Pioneers",   0, 15, 2, 36, ERA2_LOGO},
    {"Quenton Quakes",         1, 0, "Quakes",     0, 16, 2, 37, ERA2_LOGO},
    {"Rushmoor Raptors",       1, 1, "Raptors",    0, 17, 2, 38, ERA2_LOGO},
    {"Sandhaven Stingers",     1, 1, "Stingers",   0, 18, 2, 39, ERA2_LOGO},
    {"Tallow Creek Tornadoes", 1, 1, "Tornadoes",  0, 19, 2, 40, ERA2_LOGO},
    {"Union Falls Unicorns",   1, 1, "Unicorns",   0, 20, 2, 41, ERA2_LOGO},
    {"Vesper Vandals",         1, 2, "Vandals",    0, 21, 2, 42, ERA2_LOGO},
    {"Wexley Wolves",          1, 2, "Wolves",     0, 22, 2, 43, ERA2_LOGO},
    {"Yorkton Yeomen",         1, 2, "Yeomen",     0, 23, 2, 44, ERA2_LOGO},
    {"Zenith Zealots",         1, 2, "Zealots",    0, 24, 2, 45, ERA2_LOGO},
    {"Cobalt City Condors",    1, 2, "Condors",    0, 25, 2, 46, ERA2_LOGO},
    // 1997: three divisions of five in each conference. Within a division the full names sort
    // into the default league's slot order.
    {"Bayford Barracudas",     0, 0, "Barracudas", 0, 0, 3, 47, ERA3_LOGO(0, 0)},
    {"Dorrance Dynamos",       0, 0, "Dynamos",    0, 1, 3, 48, ERA3_LOGO(2, 0)},
    {"Elmstead Express",       0, 0, "Express",    0, 2, 3, 49, ERA3_LOGO(-2, 2)},
    {"Cinder Hill Captains",   0, 0, "Captains",   0, 3, 3, 50, ERA3_LOGO(0, 4)},
    {"Alderport Archers",      0, 0, "Archers",    0, 4, 3, 51, ERA3_LOGO(4, -2)},
    {"Fenwick Fury",           0, 1, "Fury",       0, 5, 3, 52, ERA3_LOGO(8, 0)},
    {"Glenhollow Griffins",    0, 1, "Griffins",   0, 6, 3, 53, ERA3_LOGO(0, -4)},
    {"Harlow Bay Herons",      0, 1, "Herons",     0, 7, 3, 54, ERA3_LOGO(-4, 0)},
    {"Irongate Ironclads",     0, 1, "Ironclads",  0, 8, 3, 55, ERA3_LOGO(2, 2)},
    {"Jasper Point Javelins",  0, 1, "Javelins",   0, 9, 3, 56, ERA3_LOGO(-6, 4)},
    {"Kettle Creek Kodiaks",   0, 2, "Kodiaks",    0, 10, 3, 57, ERA3_LOGO(0, 6)},
    {"Larkspur Lynx",          0, 2, "Lynx",       0, 11, 3, 58, ERA3_LOGO(6, 0)},
    {"Moorhaven Marauders",    0, 2, "Marauders",  0, 12, 3, 59, ERA3_LOGO(-2, -2)},
    {"Northmoor Navigators",   0, 2, "Navigators", 0, 13, 3, 60, ERA3_LOGO(4, 4)},
    {"Ostrander Orcas",        0, 2, "Orcas",      0, 14, 3, 61, ERA3_LOGO(-4, 2)},
    {"Ravenscar Renegades",    1, 0, "Renegades",  0, 15, 3, 62, ERA3_LOGO(2, -4)},
    {"Pinecrest Phantoms",     1, 0, "Phantoms",   0, 16, 3, 63, ERA3_LOGO(0, 2)},
    {"Quillan Quarrymen",      1, 0, "Quarrymen",  0, 17, 3, 64, ERA3_LOGO(-8, 0)},
    {"Stonebridge Storm",      1, 0, "Storm",      0, 18, 3, 65, ERA3_LOGO(6, -2)},
    {"Thornbury Tempest",      1, 0, "Tempest",    0, 19, 3, 66, ERA3_LOGO(0, -6)},
    {"Ulverton Ultras",        1, 1, "Ultras",     0, 20, 3, 67, ERA3_LOGO(-2, 6)},
    {"Valcourt Vipers",        1, 1, "Vipers",     0, 21, 3, 68, ERA3_LOGO(4, 0)},
    {"Westerly Wardens",       1, 1, "Wardens",    0, 22, 3, 69, ERA3_LOGO(0, 0)},
    {"Yellowpine Yetis",       1, 1, "Yetis",      0, 23, 3, 70, ERA3_LOGO(-6, -2)},
    {"Zanesport Zephyrs",      1, 1, "Zephyrs",    0, 24, 3, 71, ERA3_LOGO(2, 4)},
    {"Crestmoor Crusaders",    1, 2, "Crusaders",  0, 25, 3, 72, ERA3_LOGO(-4, -4)},
    {"Marston Mustangs",       1, 2, "Mustangs",   0, 26, 3, 73, ERA3_LOGO(8, 2)},
    {"Pembrook Pumas",         1, 2, "Pumas",      0, 27, 3, 74, ERA3_LOGO(0, -2)},
    {"Saltmarsh Sentries",     1, 2, "Sentries",   0, 28, 3, 75, ERA3_LOGO(-2, 0)},
    {"Tolland Blaze",          1, 2, "Blaze",      0, 29, 3, 76, ERA3_LOGO(2, -6)},
    // Placeholders: never real teams.
    {" ", 0, 0, "", 0, 0, 2, 77, {}},
    {" ", 1, 0, "", 0, 1, 2, 78, {}},
    {" ", 1, 1, "", 0, 2, 2, 79, {}},
    {" ", 0, 1, "", 0, 3, 2, 80, {}},
};
// clang-format on

void team_catalog_art_code(int32_t team_id, char out[5]) {
    out[0] = 0;
    if (team_id < 0 || team_id >= TEAM_CATALOG_SIZE) return;
    const char* nick = team_catalog[team_id].nickname;
    int i = 0;
    for (; i < 4 && nick[i]; ++i) out[i] = char(std::tolower(static_cast<unsigned char>(nick[i])));
    out[i] = 0;
}
