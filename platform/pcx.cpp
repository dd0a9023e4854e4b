/*
 * Reads 8-bit PCX pictures into tightly packed pixel blocks and writes pixel blocks back out as
 * PCX files. A load reads the whole file, copies header and palette into the Picture, checks the
 * fields against the data length, and only then allocates and decodes the pixels. A second reader
 * takes the same header with an LZSS body and depends on the ring of the LZSS decoder. Picture
 * sizes are worked out from the stored header each time, so header and pixel block must stay in
 * step. Screen capture runs the encoder and appends the palette.
 */
#include "platform/pcx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/host_fs.h"
#include "platform/lzss.h"
#include "platform/message.h"
#include "platform/winmain.h"

namespace {

// Header fields.
constexpr uint32_t HDR_MANUFACTURER = 0;
constexpr uint32_t HDR_VERSION = 1;
constexpr uint32_t HDR_ENCODING = 2;
constexpr uint32_t HDR_BITS_PER_PIXEL = 3;
constexpr uint32_t HDR_XMAX = 8;
constexpr uint32_t HDR_YMAX = 10;
constexpr uint32_t HDR_HRES = 12;
constexpr uint32_t HDR_VRES = 14;
constexpr uint32_t HDR_PLANES = 65;
constexpr uint32_t HDR_BYTES_PER_LINE = 66;
constexpr uint32_t HDR_PALETTE_TYPE = 68;
// Used by pcx_decode_packed alone: the length of the LZSS data that follows the header.
constexpr uint32_t HDR_PACKED_LENGTH = 72;

// Stands between the run-length body and the 768 palette bytes.
constexpr uint8_t PALETTE_MARKER = 0x0C;
// The largest picture the loaders accept: its pixel block must stay addressable by the heap.
constexpr uint64_t MAX_PIXELS = 0x7FFFFFFFu;

// Copies header and palette (the last 768 bytes) of a file image; the caller checked its size.
void take_header_and_palette(Picture* picture, const uint8_t* data, uint32_t size) {
    std::memcpy(picture->header, data, PCX_HEADER_SIZE);
    std::memcpy(picture->palette, data + size - PCX_PALETTE_SIZE, PCX_PALETTE_SIZE);
}

// The header fields the loaders use.
struct PcxFields {
    uint8_t manufacturer, encoding, bits_per_pixel, planes;
    uint16_t xmin, ymin, xmax, ymax, bytes_per_line;
    uint32_t packed_length;
};

// Reads the fields in file order, skipping the version and jumping over the stretches that the
// loaders do not need.
PcxFields read_fields(const uint8_t* header) {
    ByteCursor c(header, PCX_HEADER_SIZE);
    PcxFields f{};
    f.manufacturer = c.u8();
    c.skip(1);  // version
    f.encoding = c.u8();
    f.bits_per_pixel = c.u8();
    f.xmin = c.u16();
    f.ymin = c.u16();
    f.xmax = c.u16();
    f.ymax = c.u16();
    c.seek(HDR_PLANES);
    f.planes = c.u8();
    f.bytes_per_line = c.u16();
    c.seek(HDR_PACKED_LENGTH);
    f.packed_length = c.u32();
    return f;
}

// The extent of the picture's window, Xmin..Xmax or Ymin..Ymax inclusive; 0 or less when the
// window is empty.
int32_t window_extent(uint16_t low, uint16_t high) { return int32_t(high) - int32_t(low) + 1; }

// The pixel block of a picture; without one, the loader's text goes to the message routine.
uint8_t* take_pixels(uint64_t count, const char* failure) {
    // The count is narrowed to 32 bits here, so callers check it against MAX_PIXELS first.
    auto* pixels = static_cast<uint8_t*>(GM_ALLOC(uint32_t(count)));
    if (!pixels) debug_message(failure, "DirectError");
    return pixels;
}

// Returns the loaders' failure value, so that a check can log and leave in one statement.
int32_t reject(const char* what) {
    winmain_debug_printf("pcx: %s\n", what);
    return 0;
}

// Writes the run-length body of the picture (rows `stride` bytes apart) to `out`, or only
// counts it when `out` is null. Lines of odd width end in a padding byte of 0.
uint64_t encode_body(const uint8_t* pixels, int32_t width, int32_t height, int64_t stride, uint8_t* out) {
    const int32_t bpl = (width + 1) & ~1;
    uint64_t n = 0;
    // The same code counts and writes, so the size from the first pass is exactly what the second
    // one fills.
    auto put = [&](uint8_t b) {
        if (out) out[n] = b;
        ++n;
    };
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* line = pixels + row * stride;
        auto at = [&](int32_t c) -> uint8_t { return c < width ? line[c] : 0; };
        int32_t c = 0;
        while (c < bpl) {
            uint8_t v = at(c);
            int32_t run = 1;
            while (c + run < bpl && at(c + run) == v) ++run;
            c += run;
            // Bytes of 0xC0 and up mark a run, so a single pixel of such a colour must be written
            // as a run of one: colour 0xC5 becomes 0xC1 0xC5.
            if (run == 1 && v < 0xC0) {
                put(v);
                continue;
            }
            // A run count has six bits, 63 at most. A run of 130 is written as 63, 63 and 4, that
            // is 0xFF v 0xFF v 0xC4 v. Runs never cross a line, since the scan stops at bpl.
            while (run > 63) {
                put(0xFF);
                put(v);
                run -= 63;
            }
            put(uint8_t(0xC0 + run));
            put(v);
        }
    }
    return n;
}

// The encoder behind pcxwrite_encode: header, body and marker in one block with `tail` spare
// bytes after them.
uint8_t* encode_block(const uint8_t* pixels, int32_t width, int32_t height, int64_t stride, uint32_t tail,
                      uint32_t* size_out) {
    // The width stops at 65,534 because the line length, rounded up to even, must fit in 16 bits;
    // a height of 65,536 still stores as 65,535. The stride may exceed the width, as with a screen
    // pitch.
    if (!pixels || width <= 0 || height <= 0 || width > 65534 || height > 65536 || stride < width) {
        return nullptr;
    }
    uint64_t body = encode_body(pixels, width, height, stride, nullptr);
    uint64_t size = PCX_HEADER_SIZE + body + 1;
    if (size + tail > 0xFFFFFFFFu) return nullptr;
    auto* block = static_cast<uint8_t*>(GM_ALLOC(uint32_t(size + tail)));
    if (!block) return nullptr;
    // Fields not set below stay 0, among them the window's start, so the last column and row are
    // width - 1 and height - 1.
    std::memset(block, 0, PCX_HEADER_SIZE);
    block[HDR_MANUFACTURER] = 10;
    block[HDR_VERSION] = 5;
    block[HDR_ENCODING] = 1;
    block[HDR_BITS_PER_PIXEL] = 8;
    le_set_16(block + HDR_XMAX, uint32_t(width - 1));
    le_set_16(block + HDR_YMAX, uint32_t(height - 1));
    le_set_16(block + HDR_HRES, 72);
    le_set_16(block + HDR_VRES, 72);
    block[HDR_PLANES] = 1;
    le_set_16(block + HDR_BYTES_PER_LINE, uint32_t((width + 1) & ~1));
    le_set_16(block + HDR_PALETTE_TYPE, 1);
    encode_body(pixels, width, height, stride, block + PCX_HEADER_SIZE);
    block[size - 1] = PALETTE_MARKER;
    // The reported size leaves out the spare tail, so the caller finds the tail at block + size.
    // The block is the caller's to release with GM_FREE.
    if (size_out) *size_out = uint32_t(size);
    return block;
}

bool file_exists(const char* name) {
    std::error_code ec;
    // The error_code form does not throw; a failed lookup counts as no such file.
    return std::filesystem::exists(host::map_path(name), ec);
}

int32_t g_capture_counter = 0;

}  // namespace

int32_t pcx_width(const Picture* picture) {
    const PcxFields f = read_fields(picture->header);
    return window_extent(f.xmin, f.xmax);
}
int32_t pcx_height(const Picture* picture) {
    const PcxFields f = read_fields(picture->header);
    return window_extent(f.ymin, f.ymax);
}
int32_t pcx_bytes_per_line(const Picture* picture) { return read_fields(picture->header).bytes_per_line; }

// Unpacks the body into rows of `width` bytes with no padding between them. The result counts the
// pixels stored, not the bytes consumed, so a caller can compare it with width * height to detect
// a short body.
uint32_t pcx_decode_rle(const uint8_t* body, uint32_t body_length, int32_t bytes_per_line, uint8_t* destination,
                        int32_t width, int32_t height) {
    if (!body || !destination || width <= 0 || height <= 0 || bytes_per_line <= 0) return 0;
    const uint32_t bpl = uint32_t(bytes_per_line);
    const uint32_t w = uint32_t(width);
    uint32_t written = 0;
    uint32_t column = 0;
    int32_t row = 0;
    uint8_t* line = destination;
    uint32_t i = 0;
    while (i < body_length && row < height) {
        uint8_t b = body[i++];
        if (b < 0xC0) {
            // One pixel, the most common token of detailed pictures: stored directly.
            if (column < w) {
                line[column] = b;
                ++written;
            }
            // The column counts padding too, so the row ends at bytes_per_line and not at the
            // visible width.
            if (++column == bpl) {
                column = 0;
                ++row;
                line += w;
            }
            continue;
        }
        // A run marker as the last byte has no colour to repeat.
        if (i >= body_length) break;
        uint32_t count = b & 0x3Fu;
        const uint8_t value = body[i++];
        // A run fills the rest of its line at most; the part that passes the right edge (the
        // padding) is dropped, and a run that goes on past the line's end continues on the next.
        while (count > 0 && row < height) {
            // With width 5 and 6 bytes per line, a run of 4 at column 4 takes 2 bytes here, stores
            // 1 pixel, drops 1 as padding and carries the other 2 to the next line.
            uint32_t take = std::min(count, bpl - column);
            if (column < w) {
                uint32_t n = std::min(take, w - column);
                std::memset(line + column, value, n);
                written += n;
            }
            column += take;
            count -= take;
            if (column == bpl) {
                column = 0;
                ++row;
                line += w;
            }
        }
    }
    return written;
}

int32_t pcx_decode_memory(const void* image, Picture* picture, uint32_t size) {
    if (!picture) return 0;
    // Cleared first, so a failed load leaves no pixel pointer to free. Header and palette may
    // already be replaced by then.
    picture->pixels = nullptr;
    const auto* data = static_cast<const uint8_t*>(image);
    if (!data || size < PCX_MIN_FILE_SIZE) return reject("file too short");
    take_header_and_palette(picture, data, size);
    const PcxFields f = read_fields(picture->header);
    if (f.manufacturer != 10 || f.encoding != 1 || f.bits_per_pixel != 8 || f.planes != 1) {
        return reject("not an 8-bit single-plane run-length picture");
    }
    if (window_extent(f.xmin, f.xmax) < 1 || window_extent(f.ymin, f.ymax) < 1) {
        return reject("window ends before it starts");
    }
    const uint64_t width = uint64_t(window_extent(f.xmin, f.xmax));
    const uint64_t height = uint64_t(window_extent(f.ymin, f.ymax));
    const uint64_t bpl = f.bytes_per_line;
    if (bpl < width) return reject("lines shorter than the picture is wide");
    const uint32_t body_length = size - PCX_MIN_FILE_SIZE;
    // Two body bytes give at most 63 line bytes, so a body too short to fill the picture shows
    // a damaged file before any memory is taken for it.
    const uint64_t most = uint64_t(body_length / 2) * 63 + body_length % 2;
    // The last line may lack its padding, so only its visible width is required. On the other
    // side, 5 body bytes could give at most 2 * 63 + 1 = 127.
    const uint64_t needed = bpl * (height - 1) + width;
    if (needed > most || width * height > MAX_PIXELS) return reject("body too short for the picture size");
    uint8_t* pixels = take_pixels(width * height, "Cannot Allocate Memory to Decode Image File");
    if (!pixels) return 0;
    uint32_t written =
        pcx_decode_rle(data + PCX_HEADER_SIZE, body_length, int32_t(bpl), pixels, int32_t(width), int32_t(height));
    // Passing the length check does not prove that the body fills the picture, so the real count
    // decides.
    if (written != width * height) {
        GM_FREE(pixels);
        return reject("body ends before the picture is complete");
    }
    picture->pixels = pixels;
    return 1;
}

int32_t pcx_load(const char* name, Picture* picture) {
    if (!picture) return 0;
    picture->pixels = nullptr;
    uint32_t size = 0;
    void* data = fileio_read_file(name, &size);
    if (!data) {
        winmain_debug_printf("pcx: cannot read %s\n", name ? name : "(null)");
        return 0;
    }
    int32_t ok = pcx_decode_memory(data, picture, size);
    // The file image can go at once: header, palette and pixels are all copies.
    GM_FREE(data);
    if (!ok) winmain_debug_printf("pcx: %s not loaded\n", name);
    return ok;
}

// Clearing the pointer makes a second call do nothing. The pointer must be null or a heap block on
// entry, which the loaders ensure.
void pcx_free(Picture* picture) {
    if (!picture || !picture->pixels) return;
    GM_FREE(picture->pixels);
    picture->pixels = nullptr;
}

void pcx_shift_colors(Picture* picture, uint8_t offset) {
    if (!picture || !picture->pixels) return;
    uint64_t n = uint64_t(pcx_width(picture)) * uint64_t(pcx_height(picture));
    uint8_t* p = picture->pixels;
    for (uint64_t i = 0; i < n; ++i) {
        // Colour 0 stays as it is. The sum wraps at 8 bits, so colour 250 with offset 10 becomes
        // 4. The palette is not moved along.
        if (p[i]) p[i] = uint8_t(p[i] + offset);
    }
}

// The LZSS ring must be allocated before this is called, or the decode fails. The body is plain
// pixel rows of even length, so no line-by-line unpacking follows.
int32_t pcx_decode_packed(const void* image, Picture* picture, uint32_t size) {
    if (!picture) return 0;
    picture->pixels = nullptr;
    const auto* data = static_cast<const uint8_t*>(image);
    if (!data || size < PCX_HEADER_SIZE + PCX_PALETTE_SIZE) return reject("packed file too short");
    take_header_and_palette(picture, data, size);
    const PcxFields f = read_fields(picture->header);
    const uint32_t packed = f.packed_length;
    if (packed > size - PCX_HEADER_SIZE - PCX_PALETTE_SIZE) return reject("packed length past the palette");
    if (f.xmax < f.xmin || f.ymax < f.ymin) return reject("window ends before it starts");
    // Measured from the window's start, as in a run-length picture.
    const uint64_t xmax = uint64_t(f.xmax - f.xmin);
    const uint64_t ymax = uint64_t(f.ymax - f.ymin);
    const uint64_t bpl = f.bytes_per_line;
    // The value is the last column counted from 0, so an even one means an odd width. A window of
    // 0-638 is 639 wide, is stored as 640, and needs bytes_per_line to be 640.
    const bool odd = (xmax & 1) == 0;
    const uint64_t width = xmax + 1 + (odd ? 1 : 0);
    const uint64_t height = ymax + 1;
    if (bpl != width) return reject("packed lines do not match the picture width");
    // One flag byte and eight pairs (17 bytes) give at most 144 bytes.
    const uint64_t most = uint64_t(packed) / 17 * 144 + (packed % 17) * 9;
    // One column and one row more than the window, which leaves room for the padding column; the
    // decoder may fill the block up to this size.
    const uint64_t capacity = (xmax + 2) * (ymax + 2);
    if (width * height > most || capacity > MAX_PIXELS) return reject("packed data too short for the picture size");
    uint8_t* pixels = take_pixels(capacity, "cannot Allocate Memory to Decode Image File");
    if (!pixels) return 0;
    int32_t written = compress_lzss_decode(data + PCX_HEADER_SIZE, pixels, packed, uint32_t(capacity));
    if (written < 0 || uint64_t(written) < width * height) {
        GM_FREE(pixels);
        return reject(written < 0 ? "no LZSS ring" : "packed data ends before the picture is complete");
    }
    if (odd) {
        // The padding column becomes part of the picture, as colour 0 (transparent).
        le_set_16(picture->header + HDR_XMAX, uint32_t(f.xmax) + 1);
        // Whatever the file held in the padding is overwritten in the last column of each row.
        for (uint64_t row = 0; row < height; ++row) pixels[row * bpl + bpl - 1] = 0;
    }
    picture->pixels = pixels;
    return 1;
}

uint8_t* pcxwrite_encode(const uint8_t* pixels, int32_t width, int32_t height, uint32_t* size_out) {
    return encode_block(pixels, width, height, width, 0, size_out);
}

// Takes the first free name from the counter on, so 7 gives CAP00007.PCX. The counter moves past
// each number tried, even when the capture then fails. The palette must be 768 bytes.
int32_t pcxwrite_capture(int32_t* counter, const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                         const uint8_t* palette_rgb) {
    if (!counter || !pixels || !palette_rgb) return 0;
    char name[32];
    do {
        std::snprintf(name, sizeof name, "CAP%05i.PCX", *counter);
        ++*counter;
    } while (file_exists(name));
    uint32_t size = 0;
    // The tail reserves room for the palette right behind the marker, so the file goes out in one
    // write.
    uint8_t* block = encode_block(pixels, width, height, pitch, PCX_PALETTE_SIZE, &size);
    if (!block) return 0;
    std::memcpy(block + size, palette_rgb, PCX_PALETTE_SIZE);
    int32_t failed = fileio_save_file(name, block, size + PCX_PALETTE_SIZE);
    GM_FREE(block);
    if (failed) {
        char text[64];
        std::snprintf(text, sizeof text, "File Does Not Exist: %s", name);
        debug_message(text, "File I/O Error");
        return 0;
    }
    return 1;
}

void utils_capture_screen() {
    uint8_t rgb[PCX_PALETTE_SIZE];
    winmain_get_palette(rgb);
    // The counter starts at 0 in each run, and the name search steps over captures already on
    // disk.
    pcxwrite_capture(&g_capture_counter, display_state.work_buffer, display_state.width, display_state.height,
                     display_state.pitch, rgb);
}
