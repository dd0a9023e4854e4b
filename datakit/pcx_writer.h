// Picture writers of the data kit: plain PCX files through the game's own encoder, and packed
// pictures (".prx") whose pixels are LZSS-compressed for the game's decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datakit/kit.h"
#include "datakit/palettes.h"

namespace kit {

// A PCX file image of width x height packed pixels: header, run-length body, 0x0C and the
// palette. Empty when the encoder refuses the picture.
std::vector<uint8_t> pcx_image(const uint8_t* pixels, int width, int height, const Palette& palette);
bool write_pcx(const Context& ctx, const std::string& game_name, const uint8_t* pixels, int width, int height,
               const Palette& palette);

// LZSS as the game decodes it (platform/lzss.h): 4,096-byte window of spaces, first write at
// 4,078, literals and (position, length 3-18) pairs, eight items to a flag byte, lowest bit first.
std::vector<uint8_t> lzss_encode(const uint8_t* data, size_t size);

// A packed picture: the PCX header (72 dpi, bytes per line the width rounded up to even) with the
// length of the packed data as u32 at offset 72, the LZSS-packed rows from offset 128 (a padding
// byte of 0 ends each row of odd width), then 0x0C and the palette.
std::vector<uint8_t> packed_pcx_image(const uint8_t* pixels, int width, int height, const Palette& palette);
bool write_packed_pcx(const Context& ctx, const std::string& game_name, const uint8_t* pixels, int width, int height,
                      const Palette& palette);

}  // namespace kit
