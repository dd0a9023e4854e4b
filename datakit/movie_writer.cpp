/*
 * Packs every frame with rle8_encode, then builds a complete AVI file in one growing byte vector:
 * headers, interleaved frames and sound, then the index. Packing comes first because the headers
 * state the largest packed frame. Chunk sizes are filled in afterwards: open_chunk leaves a zero
 * and returns its offset, and close_chunk writes the real size there. Nested chunks must therefore
 * be closed innermost first. Nothing here touches the disk or keeps state between calls.
 */
#include "datakit/movie_writer.h"

#include <cstring>
#include <string>

namespace kit {
namespace {

// Low byte first, as RIFF requires: 0x01020304 goes out as 04 03 02 01.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Copies exactly four bytes and looks for no terminator, so an id made of zero bytes works too.
void fourcc(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }
// Overwrites bytes that already exist; at + 3 must lie inside the vector.
void set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Opens a chunk (or a list with its type); returns where its size goes.
size_t open_chunk(std::vector<uint8_t>& out, const char* id, const char* list_type = nullptr) {
    fourcc(out, id);
    const size_t at = out.size();
    put32(out, 0);
    if (list_type) fourcc(out, list_type);
    return at;
}
// The size covers all that follows its own field, including a list type and inner chunks with
// their padding, but not this chunk's pad byte. Five payload bytes give size 5 and one zero after
// them. Testing the whole vector's length works because each chunk starts at an even offset.
void close_chunk(std::vector<uint8_t>& out, size_t at) {
    set32(out, at, uint32_t(out.size() - at - 4));
    if (out.size() & 1u) out.push_back(0);
}

// rate / scale is the number of units per second: 1000000 / 125000 makes 8 frames a second for
// video, while sound passes 1 and its sample rate. length counts those same units.
void stream_header(std::vector<uint8_t>& out, const char* type, const char* handler, uint32_t scale, uint32_t rate,
                   uint32_t length, uint32_t buffer, uint32_t sample_size, int w, int h) {
    const size_t at = open_chunk(out, "strh");
    fourcc(out, type);
    fourcc(out, handler);
    put32(out, 0);  // flags
    put16(out, 0);  // priority
    put16(out, 0);  // language
    put32(out, 0);  // initial frames
    put32(out, scale);
    put32(out, rate);
    put32(out, 0);  // start
    put32(out, length);
    put32(out, buffer);
    put32(out, 0xFFFFFFFFu);  // quality
    put32(out, sample_size);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(w));
    put16(out, uint32_t(h));
    close_chunk(out, at);
}

}  // namespace

// A last row of 5 5 5 5 1 2 3 becomes 4 5 (run), 0 3 1 2 3 0 (literals and pad), 0 1 (end). The
// frame must hold width x height bytes.
std::vector<uint8_t> rle8_encode(const uint8_t* frame, int width, int height) {
    std::vector<uint8_t> out;
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = frame + size_t(height - 1 - r) * size_t(width);
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
            // Fewer than three pixels left also go out as runs, since an absolute run needs at
            // least three.
            if (run >= 3 || width - x < 3) {
                out.push_back(uint8_t(run));
                out.push_back(row[x]);
                x += run;
                continue;
            }
            // Literal bytes up to the next run of three.
            int n = 0;
            // The first three pixels are not all equal here, so n reaches at least 1 and x always
            // advances.
            while (x + n < width && n < 255) {
                if (x + n + 2 < width && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]) break;
                ++n;
            }
            // After a zero byte, 1 and 2 mean end of bitmap and a position jump, so short literals
            // become runs of one.
            if (n < 3) {
                for (int i = 0; i < n; ++i) {
                    out.push_back(1);
                    out.push_back(row[x + i]);
                }
            } else {
                out.push_back(0);
                out.push_back(uint8_t(n));
                out.insert(out.end(), row + x, row + x + n);
                if (n & 1) out.push_back(0);
            }
            x += n;
        }
        out.push_back(0);
        out.push_back(r + 1 < height ? 0 : 1);
    }
    return out;
}

std::vector<uint8_t> avi_image(const MovieSpec& spec) {
    // Sound is all or nothing: a count that differs from the frames drops the stream, which keeps
    // spec.sound[i] in range below.
    const bool sound = !spec.sound.empty() && spec.sound.size() == spec.frames.size();
    std::vector<std::vector<uint8_t>> packed;
    uint32_t largest = 0;
    for (const auto& f : spec.frames) {
        packed.push_back(rle8_encode(f.data(), spec.width, spec.height));
        if (packed.back().size() > largest) largest = uint32_t(packed.back().size());
    }
    std::vector<uint8_t> out;
    const size_t riff = open_chunk(out, "RIFF", "AVI ");
    const size_t hdrl = open_chunk(out, "LIST", "hdrl");
    {
        const size_t at = open_chunk(out, "avih");
        put32(out, spec.frame_us);
        // Peak video bytes per second, in 64 bits so the product cannot overflow: 10000 bytes at
        // 125000 us give 80000. A zero frame time divides by 1.
        put32(out, uint32_t(uint64_t(largest) * 1000000u / (spec.frame_us ? spec.frame_us : 1)));
        put32(out, 0);
        put32(out, 0x10);  // has an index
        put32(out, uint32_t(spec.frames.size()));
        put32(out, 0);  // initial frames
        put32(out, sound ? 2 : 1);
        put32(out, largest);
        put32(out, uint32_t(spec.width));
        put32(out, uint32_t(spec.height));
        for (int i = 0; i < 4; ++i) put32(out, 0);
        close_chunk(out, at);
    }
    {
        const size_t strl = open_chunk(out, "LIST", "strl");
        stream_header(out, "vids", "mrle", spec.frame_us, 1000000, uint32_t(spec.frames.size()), largest, 0, spec.width,
                      spec.height);
        const size_t strf = open_chunk(out, "strf");
        put32(out, 40);
        put32(out, uint32_t(spec.width));
        // A positive height means bottom row first, matching the order rle8_encode writes.
        put32(out, uint32_t(spec.height));
        put16(out, 1);
        put16(out, 8);
        put32(out, 1);  // RLE8
        put32(out, uint32_t(spec.width * spec.height));
        put32(out, 0);
        put32(out, 0);
        put32(out, 256);
        put32(out, 0);
        for (int i = 0; i < 256; ++i) {
            out.push_back(spec.palette[i].b);
            out.push_back(spec.palette[i].g);
            out.push_back(spec.palette[i].r);
            out.push_back(0);
        }
        close_chunk(out, strf);
        close_chunk(out, strl);
    }
    if (sound) {
        const size_t strl = open_chunk(out, "LIST", "strl");
        uint32_t samples = 0;
        for (const auto& s : spec.sound) samples += uint32_t(s.size());
        // One byte is one sample in 8-bit mono, so chunk sizes add up directly to the stream
        // length.
        stream_header(out, "auds", "\0\0\0\0", 1, uint32_t(spec.sample_rate), samples, uint32_t(spec.sample_rate), 1, 0,
                      0);
        const size_t strf = open_chunk(out, "strf");
        put16(out, 1);  // PCM
        put16(out, 1);  // mono
        put32(out, uint32_t(spec.sample_rate));
        put32(out, uint32_t(spec.sample_rate));
        put16(out, 1);
        put16(out, 8);
        put16(out, 0);
        close_chunk(out, strf);
        close_chunk(out, strl);
    }
    close_chunk(out, hdrl);
    const size_t movi = open_chunk(out, "LIST", "movi");
    // Index offsets count from the list type, not from the file's start, so the first chunk has
    // offset 4.
    const size_t movi_type = movi + 4;
    struct Entry {
        char id[4];
        uint32_t flags, offset, size;
    };
    std::vector<Entry> index;
    for (size_t i = 0; i < packed.size(); ++i) {
        // Taken before the chunk is opened, so the offset points at its id; the size leaves out
        // header and padding.
        Entry v{{'0', '0', 'd', 'b'}, 0x10, uint32_t(out.size() - movi_type), uint32_t(packed[i].size())};
        index.push_back(v);
        const size_t at = open_chunk(out, "00db");
        out.insert(out.end(), packed[i].begin(), packed[i].end());
        close_chunk(out, at);
        if (sound) {
            Entry a{{'0', '1', 'w', 'b'}, 0, uint32_t(out.size() - movi_type), uint32_t(spec.sound[i].size())};
            index.push_back(a);
            const size_t sat = open_chunk(out, "01wb");
            out.insert(out.end(), spec.sound[i].begin(), spec.sound[i].end());
            close_chunk(out, sat);
        }
    }
    close_chunk(out, movi);
    const size_t idx1 = open_chunk(out, "idx1");
    for (const Entry& e : index) {
        out.insert(out.end(), e.id, e.id + 4);
        put32(out, e.flags);
        put32(out, e.offset);
        put32(out, e.size);
    }
    close_chunk(out, idx1);
    // Closed last so that the outer size takes in the index as well.
    close_chunk(out, riff);
    return out;
}

}  // namespace kit
