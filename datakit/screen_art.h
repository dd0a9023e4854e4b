// The screens' block files below "front\bkfile\": for every screen and art era every picture and
// sound its list names. The main screen has its own art (background, bar buttons, the era chooser
// with its wheel, the delete-season question, the message box); the pictures of the screens that
// are built later are labelled plates.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/blkf_writer.h"

namespace kit {

// The art era digits of the block-file names: "32", "50", "97".
constexpr const char* SCREEN_ART_DIGITS[3] = {"32", "50", "97"};

struct ScreenBlockFile {
    std::string name;  // the game's name, "front\\bkfile\\scn0132.blk"
    std::vector<BlkfEntry> entries;
};

// Every block file of the screens; a file that several screens share holds each name as often
// as the most demanding of them lists it.
std::vector<ScreenBlockFile> screen_block_files();

}  // namespace kit
