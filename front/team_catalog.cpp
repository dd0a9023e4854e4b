/*
 * Holds the fixed table of teams for four eras, followed by four placeholder rows, and derives a
 * short art code from a team's nickname. A team id is the row's index in the table, and the last
 * number before the logo repeats it, from 0 to 80. Three macros give each earlier era one shared
 * set of logo places, and a fourth shifts a base set for a single team. The table is constant, so
 * reading it needs no set-up call and no lock.
 */
#include "front/team_catalog.h"

#include <cctype>

namespace {
// Logo placements: each era before 1997 shares one set; the 1997 teams are placed one by one.
#define ERA0_LOGO                                                  \
    {                                                              \
        {268, 96}, {104, 150}, {472, 150}, {96, 170}, { 480, 170 } \
    }
// Each of the five pairs is 4 less than its 1932 counterpart in both numbers: {268, 96} becomes
// {264, 92}. Initialisers are matched by position, so the pairs must keep the same order in all
// four macros. Each macro expands to a braced list and can stand only where an initialiser may.
#define ERA1_LOGO                                                  \
    {                                                              \
        {264, 92}, {100, 146}, {468, 146}, {92, 166}, { 476, 166 } \
    }
// Again 4 less in both numbers, so {264, 92} becomes {260, 88}. All 26 teams of 1968 use this set,
// so changing a number here moves the logo of each of them.
#define ERA2_LOGO                                                 \
    {                                                             \
        {260, 88}, {96, 142}, {464, 142}, {88, 162}, { 472, 162 } \
    }
// The base is the 1968 set less 4, {256, 84} for the first pair, and one shift is added to all
// five pairs, so a team's places move together. ERA3_LOGO(-6, 4) gives {250, 88}, {86, 142}, {454,
// 142}, {78, 162} and {462, 162}. The casts bring each sum to 16 bits, so a shift must keep it
// within that range. The namespace does not confine a macro: these names last to the end of the
// file.
#define ERA3_LOGO(dx, dy)                                                                            \
    {                                                                                                \
        {int16_t(256 + (dx)), int16_t(84 + (dy))}, {int16_t(92 + (dx)), int16_t(138 + (dy))},        \
            {int16_t(460 + (dx)), int16_t(138 + (dy))}, {int16_t(84 + (dx)), int16_t(158 + (dy))}, { \
            int16_t(468 + (dx)), int16_t(158 + (dy))                                                 \
        }                                                                                            \
    }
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
    {"Granton Haymakers",      1, 0, "Haymakers",  0, 6, 0, 6,  ERA0_LOGO},
    {"Halden Millers",         1, 0, "Millers",    0, 7, 0, 7,  ERA0_LOGO},
    // 1950: six teams in conference 0, seven in conference 1.
    {"Ironbridge Hornets",     0, 0, "Hornets",    0, 0, 1, 8,  ERA1_LOGO},
    {"Lakemont Foxes",         0, 0, "Foxes",      0, 1, 1, 9,  ERA1_LOGO},
    {"Port Alder Pilots",      0, 0, "Pilots",     0, 2, 1, 10, ERA1_LOGO},
    {"Northfield Mariners",    0, 0, "Mariners",   0, 3, 1, 11, ERA1_LOGO},
    {"Redstone Voyagers",      0, 0, "Voyagers",   0, 4, 1, 12, ERA1_LOGO},
    {"Silverton Thunder",      0, 0, "Thunder",    0, 5, 1, 13, ERA1_LOGO},
    {"Talbot Loggers",         1, 0, "Loggers",    0, 6, 1, 14, ERA1_LOGO},
    {"Underhill Comets",       1, 0, "Comets",     0, 7, 1, 15, ERA1_LOGO},
    {"Valemouth Rivermen",     1, 0, "Rivermen",   0, 8, 1, 16, ERA1_LOGO},
    {"Westmarch Sentinels",    1, 0, "Sentinels",  0, 9, 1, 17, ERA1_LOGO},
    {"Yarrow Stallions",       1, 0, "Stallions",  0, 10, 1, 18, ERA1_LOGO},
    {"Zephyr City Wranglers",  1, 0, "Wranglers",  0, 11, 1, 19, ERA1_LOGO},
    {"Kingsford Blizzards",    1, 0, "Blizzards",  0, 12, 1, 20, ERA1_LOGO},
    // 1968: divisions of 4, 4 and 5 teams in each conference.
    {"Amberly Jackals",        0, 0, "Jackals",    0, 0, 2, 21, ERA2_LOGO},
    {"Brookhaven Nomads",      0, 0, "Nomads",     0, 1, 2, 22, ERA2_LOGO},
    {"Carrick Lancers",        0, 0, "Lancers",    0, 2, 2, 23, ERA2_LOGO},
    {"Drayton Vandals",        0, 0, "Vandals",    0, 3, 2, 24, ERA2_LOGO},
    {"Eastwick Explorers",     0, 1, "Explorers",  0, 4, 2, 25, ERA2_LOGO},
    {"Fallowmere Wolves",      0, 1, "Wolves",     0, 5, 2, 26, ERA2_LOGO},
    {"Grantham Yeomen",        0, 1, "Yeomen",     0, 6, 2, 27, ERA2_LOGO},
    {"Hollins Flyers",         0, 1, "Flyers",     0, 7, 2, 28, ERA2_LOGO},
    {"Ingleford Barons",       0, 2, "Barons",     0, 8, 2, 29, ERA2_LOGO},
    {"Jessup Pioneers",        0, 2, "Pioneers",   0, 9, 2, 30, ERA2_LOGO},
    {"Knollwood Raptors",      0, 2, "Raptors",    0, 10, 2, 31, ERA2_LOGO},
    {"Lockport Zealots",       0, 2, "Zealots",    0, 11, 2, 32, ERA2_LOGO},
    {"Merriton Monarchs",      0, 2, "Monarchs",   0, 12, 2, 33, ERA2_LOGO},
    {"Norcastle Invaders",     1, 0, "Invaders",   0, 13, 2, 34, ERA2_LOGO},
    {"Oakridge Tornadoes",     1, 0, "Tornadoes",  0, 14, 2, 35, ERA2_LOGO},
    {"Prairie City Admirals",  1, 0, "Admirals",   0, 15, 2, 36, ERA2_LOGO},
    {"Quenton Stingers",       1, 0, "Stingers",   0, 16, 2, 37, ERA2_LOGO},
    {"Rushmoor Cyclones",      1, 1, "Cyclones",   0, 17, 2, 38, ERA2_LOGO},
    {"Sandhaven Quakes",       1, 1, "Quakes",     0, 18, 2, 39, ERA2_LOGO},
    {"Tallow Creek Knights",   1, 1, "Knights",    0, 19, 2, 40, ERA2_LOGO},
    {"Union Falls Outlaws",    1, 1, "Outlaws",    0, 20, 2, 41, ERA2_LOGO},
    {"Vesper Condors",         1, 2, "Condors",    0, 21, 2, 42, ERA2_LOGO},
    {"Wexley Dragons",         1, 2, "Dragons",    0, 22, 2, 43, ERA2_LOGO},
    {"Yorkton Harriers",       1, 2, "Harriers",   0, 23, 2, 44, ERA2_LOGO},
    {"Zenith Unicorns",        1, 2, "Unicorns",   0, 24, 2, 45, ERA2_LOGO},
    {"Cobalt City Gladiators", 1, 2, "Gladiators", 0, 25, 2, 46, ERA2_LOGO},
    // 1997: three divisions of five in each conference. Within a division the full names sort
    // into the default league's slot order. In every era the nicknames sort in the order of the
    // Edit League screen's team lists.
    {"Bayford Ironclads",      0, 0, "Ironclads",  0, 0, 3, 47, ERA3_LOGO(0, 0)},
    {"Dorrance Kodiaks",       0, 0, "Kodiaks",    0, 1, 3, 48, ERA3_LOGO(2, 0)},
    {"Elmstead Ultras",        0, 0, "Ultras",     0, 2, 3, 49, ERA3_LOGO(-2, 2)},
    {"Cinder Hill Marauders",  0, 0, "Marauders",  0, 3, 3, 50, ERA3_LOGO(0, 4)},
    {"Alderport Express",      0, 0, "Express",    0, 4, 3, 51, ERA3_LOGO(4, -2)},
    {"Fenwick Zephyrs",        0, 1, "Zephyrs",    0, 5, 3, 52, ERA3_LOGO(8, 0)},
    {"Glenhollow Pumas",       0, 1, "Pumas",      0, 6, 3, 53, ERA3_LOGO(0, -4)},
    {"Harlow Bay Dynamos",     0, 1, "Dynamos",    0, 7, 3, 54, ERA3_LOGO(-4, 0)},
    {"Irongate Barracudas",    0, 1, "Barracudas", 0, 8, 3, 55, ERA3_LOGO(2, 2)},
    {"Jasper Point Orcas",     0, 1, "Orcas",      0, 9, 3, 56, ERA3_LOGO(-6, 4)},
    {"Kettle Creek Archers",   0, 2, "Archers",    0, 10, 3, 57, ERA3_LOGO(0, 6)},
    {"Larkspur Vipers",        0, 2, "Vipers",     0, 11, 3, 58, ERA3_LOGO(6, 0)},
    {"Moorhaven Lynx",         0, 2, "Lynx",       0, 12, 3, 59, ERA3_LOGO(-2, -2)},
    {"Northmoor Storm",        0, 2, "Storm",      0, 13, 3, 60, ERA3_LOGO(4, 4)},
    {"Ostrander Quarrymen",    0, 2, "Quarrymen",  0, 14, 3, 61, ERA3_LOGO(-4, 2)},
    {"Ravenscar Javelins",     1, 0, "Javelins",   0, 15, 3, 62, ERA3_LOGO(2, -4)},
    {"Pinecrest Captains",     1, 0, "Captains",   0, 16, 3, 63, ERA3_LOGO(0, 2)},
    {"Quillan Herons",         1, 0, "Herons",     0, 17, 3, 64, ERA3_LOGO(-8, 0)},
    {"Stonebridge Renegades",  1, 0, "Renegades",  0, 18, 3, 65, ERA3_LOGO(6, -2)},
    {"Thornbury Navigators",   1, 0, "Navigators", 0, 19, 3, 66, ERA3_LOGO(0, -6)},
    {"Ulverton Yetis",         1, 1, "Yetis",      0, 20, 3, 67, ERA3_LOGO(-2, 6)},
    {"Valcourt Phantoms",      1, 1, "Phantoms",   0, 21, 3, 68, ERA3_LOGO(4, 0)},
    {"Westerly Blaze",         1, 1, "Blaze",      0, 22, 3, 69, ERA3_LOGO(0, 0)},
    {"Yellowpine Tempest",     1, 1, "Tempest",    0, 23, 3, 70, ERA3_LOGO(-6, -2)},
    {"Zanesport Mustangs",     1, 1, "Mustangs",   0, 24, 3, 71, ERA3_LOGO(2, 4)},
    {"Crestmoor Fury",         1, 2, "Fury",       0, 25, 3, 72, ERA3_LOGO(-4, -4)},
    {"Marston Griffins",       1, 2, "Griffins",   0, 26, 3, 73, ERA3_LOGO(8, 2)},
    {"Pembrook Crusaders",     1, 2, "Crusaders",  0, 27, 3, 74, ERA3_LOGO(0, -2)},
    {"Saltmarsh Sentries",     1, 2, "Sentries",   0, 28, 3, 75, ERA3_LOGO(-2, 0)},
    {"Tolland Wardens",        1, 2, "Wardens",    0, 29, 3, 76, ERA3_LOGO(2, -6)},
    // Placeholders: never real teams.
    {" ", 0, 0, "", 0, 0, 2, 77, {}},
    {" ", 1, 0, "", 0, 1, 2, 78, {}},
    {" ", 1, 1, "", 0, 2, 2, 79, {}},
    {" ", 0, 1, "", 0, 3, 2, 80, {}},
};
// clang-format on

void team_catalog_art_code(int32_t team_id, char out[5]) {
    // The empty string is stored before the id is checked, so out can be read as text even when
    // there is no code. The caller supplies all five bytes: four letters and the terminator.
    out[0] = 0;
    // Both ends are tested because the id indexes the table directly. The team -1 of an empty
    // league slot leaves here with an empty code.
    if (team_id < 0 || team_id >= TEAM_CATALOG_SIZE) return;
    // Rows must stay in id order for this to find the right team: one inserted in the middle would
    // shift the id of each later team. The placeholders, 77 to 80, pass the check above but have
    // an empty nickname, so their code is empty too.
    const char* nick = team_catalog[team_id].nickname;
    // Declared outside the loop because its final value is where the terminator goes.
    int i = 0;
    // Stops at four letters or the nickname's end, so Ironclads gives iron and Fury gives fury.
    // Codes differ within an era but not across eras: Sentinels, id 17, and Sentries, id 75, both
    // give sent. The cast is there because tolower is undefined for negative values other than
    // EOF, which a signed char can hold.
    for (; i < 4 && nick[i]; ++i) out[i] = char(std::tolower(static_cast<unsigned char>(nick[i])));
    // The index is at most 4, the last byte of out.
    out[i] = 0;
}
