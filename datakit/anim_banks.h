// The kit's animation tables and sprite banks ("anims\ANIM32.DEF" and ".BNK", and those of 50,
// 68 and 96): every frame number of the animation records is a picture of a posed figure of the
// era seen in one of eight views, coded with the sprite run-length code.
//
// Texels of every frame follow the uniform palettes' layout: 0 clear, 1-8 jersey, 9-14 trim,
// 15-20 pants, 21-25 helmet, 26-27 ball (and boots), 28-31 skin; each range dark to light.
#pragma once
#include <cstdint>
#include <vector>

namespace kit {

struct AnimSet {
    std::vector<uint8_t> table;  // the ".DEF" file
    std::vector<uint8_t> bank;   // the ".BNK" file
};

// The table and bank of an era (0-3).
AnimSet anim_set(int32_t era);

}  // namespace kit
