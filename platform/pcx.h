// PCX pictures: 256-colour ZSoft PCX (version 5, 8 bits per pixel, one plane, run-length
// encoded, the 768-byte palette at the end of the file after the byte 0x0C), the packed variant
// whose pixels are LZSS-compressed instead, the encoder, and the screen capture.
#pragma once
#include <cstdint>

constexpr uint32_t PCX_HEADER_SIZE = 128;
constexpr uint32_t PCX_PALETTE_SIZE = 768;
// Header, palette and the 0x0C byte before it: no PCX file is shorter.
constexpr uint32_t PCX_MIN_FILE_SIZE = PCX_HEADER_SIZE + PCX_PALETTE_SIZE + 1;

// A loaded picture. The caller provides the record; the loaders fill it.
struct Picture {
    uint8_t header[PCX_HEADER_SIZE];    // the file's header as read
    uint8_t palette[PCX_PALETTE_SIZE];  // 256 x (red, green, blue)
    uint8_t* pixels;                    // width x height palette indices, rows top to bottom, no padding; null when
                                        // not loaded
};

// Width (Xmax - Xmin + 1), height (Ymax - Ymin + 1) and bytes per line from a picture's header: the
// picture's window need not start at 0,0. A window that ends before it starts gives 0 or less.
int32_t pcx_width(const Picture* picture);
int32_t pcx_height(const Picture* picture);
int32_t pcx_bytes_per_line(const Picture* picture);

// Reads a data file (platform/fileio.h) and decodes it into the picture. A missing, short or
// damaged file leaves the picture without pixels (null). Returns 1 when the pixels were loaded.
int32_t pcx_load(const char* name, Picture* picture);
// The same for a file image already in memory; the caller keeps the image.
int32_t pcx_decode_memory(const void* image, Picture* picture, uint32_t size);
// Decodes a run-length body into width-wide rows of `destination` (width x height bytes). The
// padding bytes that lines of more than `width` bytes carry are read and dropped; a run that
// passes the right edge is cut there. Returns the number of pixels written: width x height when
// the body filled the picture.
uint32_t pcx_decode_rle(const uint8_t* body, uint32_t body_length, int32_t bytes_per_line, uint8_t* destination,
                        int32_t width, int32_t height);
// Frees the pixels, if any, and clears the pointer.
void pcx_free(Picture* picture);
// Adds the offset (mod 256) to every pixel that is not 0, moving a picture into another palette
// range; 0 stays 0 (the transparent colour).
void pcx_shift_colors(Picture* picture, uint8_t offset);

// Decodes a packed picture: the PCX header with the length of the packed pixels as u32 at
// offset 72, the LZSS-packed rows (bytes per line each) from offset 128, and the palette in the
// last 768 bytes. A picture of odd width comes out one column wider, that column 0. Needs the
// LZSS ring (platform/lzss.h). Returns 1 when the pixels were loaded.
int32_t pcx_decode_packed(const void* image, Picture* picture, uint32_t size);

// Encodes width x height packed pixels as a PCX file image without its palette: a new heap
// block holding header, run-length body and the 0x0C byte; the caller appends the 768 palette
// bytes. Its size goes to *size_out. Lines of odd width get a padding byte of 0. Null for an
// empty or oversized picture or when the block cannot be had.
uint8_t* pcxwrite_encode(const uint8_t* pixels, int32_t width, int32_t height, uint32_t* size_out);

// Writes a picture (rows `pitch` bytes apart) and its 256 (red, green, blue) colours as the
// capture file "CAP%05i.PCX" into the current folder. The number comes from *counter, which
// grows with every attempt; numbers whose file exists already are skipped, so no capture the
// user kept is overwritten. Returns 1 when the file was written.
int32_t pcxwrite_capture(int32_t* counter, const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                         const uint8_t* palette_rgb);

// Writes the work buffer with the current palette as the next capture file of this run (the
// numbers start at 00000 in each run of the program).
void utils_capture_screen();
