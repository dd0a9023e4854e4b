/*
 * Turns one-byte-per-pixel pictures and a palette into complete files in memory, with either a
 * run-length or an LZSS body. The plain path keeps the encoder's whole output; the packed path
 * keeps only its header and sends padded rows through lzss_encode, which asks MatchFinder for
 * earlier copies of the coming bytes. An empty vector means the encoder gave no block, and the
 * write functions then return false without writing.
 */
#include "datakit/pcx_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/heap.h"
#include "platform/lzss.h"
#include "platform/pcx.h"

namespace kit {

namespace {

void append_palette(std::vector<uint8_t>& out, const Palette& palette) {
    std::vector<uint8_t> pal = palette.bytes();
    out.insert(out.end(), pal.begin(), pal.end());
}

// Recent positions of every three-byte prefix, searched newest first.
class MatchFinder {
public:
    explicit MatchFinder(const uint8_t* data, size_t size) : data_(data), size_(size), prev_(size, NONE) {
        head_.fill(NONE);
    }

    void insert(size_t pos) {
        // The hash reads three bytes, so the last two positions of the data are never entered.
        if (pos + LZSS_MIN_MATCH > size_) return;
        uint32_t h = hash(pos);
        prev_[pos] = head_[h];
        head_[h] = pos;
    }

    // The longest earlier match for the bytes at pos whose window slot is still intact.
    void find(size_t pos, size_t& best_pos, size_t& best_len) const {
        best_len = 0;
        if (pos + LZSS_MIN_MATCH > size_) return;
        size_t limit = std::min<size_t>(LZSS_MAX_MATCH, size_ - pos);
        int chain = 256;
        // Trying at most 256 candidates bounds the time spent on repetitive data. Positions are
        // inserted in rising order, so once one candidate is too far back, all later ones are too.
        for (size_t cand = head_[hash(pos)]; cand != NONE && chain-- > 0; cand = prev_[cand]) {
            // A slot is overwritten 4,096 writes later; the copy itself writes up to 18 more.
            if (pos - cand > LZSS_WINDOW - LZSS_MAX_MATCH) break;
            // Bytes are compared in full because different prefixes can share a hash. The match
            // may run past pos into its own output, as in a run of one value. On equal lengths the
            // nearest candidate stays.
            size_t len = 0;
            while (len < limit && data_[cand + len] == data_[pos + len]) ++len;
            if (len > best_len) {
                best_len = len;
                best_pos = cand;
                if (len == limit) break;
            }
        }
    }

private:
    static constexpr size_t NONE = SIZE_MAX;
    // Folds three bytes into 15 bits, the size of head_. Prefixes 0, 1, 0 and 0, 0, 32 both give
    // 32.
    uint32_t hash(size_t pos) const {
        return ((uint32_t(data_[pos]) << 10) ^ (uint32_t(data_[pos + 1]) << 5) ^ data_[pos + 2]) & 0x7FFF;
    }
    const uint8_t* data_;
    size_t size_;
    // head_ holds the newest position for each hash; prev_ links a position to the next older one
    // with the same hash, ending at NONE.
    std::array<size_t, 0x8000> head_;
    std::vector<size_t> prev_;
};

}  // namespace

std::vector<uint8_t> pcx_image(const uint8_t* pixels, int width, int height, const Palette& palette) {
    uint32_t size = 0;
    uint8_t* block = pcxwrite_encode(pixels, width, height, &size);
    if (!block) return {};
    // The bytes are copied before the encoder's block, owned here, is released.
    std::vector<uint8_t> out(block, block + size);
    GM_FREE(block);
    append_palette(out, palette);
    return out;
}

bool write_pcx(const Context& ctx, const std::string& game_name, const uint8_t* pixels, int width, int height,
               const Palette& palette) {
    std::vector<uint8_t> image = pcx_image(pixels, width, height, palette);
    return !image.empty() && ctx.write(game_name, image);
}

std::vector<uint8_t> lzss_encode(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size / 2 + 16);
    // On the heap, as the finder contains a table of 32,768 positions.
    auto finder = std::make_unique<MatchFinder>(data, size);
    size_t flag_at = 0;
    // Starting at 8 makes the first item open a flag byte. Its index is kept rather than a
    // pointer, since out may reallocate as it grows.
    int bit = 8;
    size_t pos = 0;
    while (pos < size) {
        if (bit == 8) {
            flag_at = out.size();
            out.push_back(0);
            bit = 0;
        }
        size_t match_pos = 0, match_len = 0;
        finder->find(pos, match_pos, match_len);
        if (match_len >= LZSS_MIN_MATCH) {
            // Input byte k lands in window slot (4,078 + k) mod 4,096.
            uint32_t slot = uint32_t((LZSS_FIRST_WRITE + match_pos) & (LZSS_WINDOW - 1));
            out.push_back(uint8_t(slot & 0xFF));
            // Slot bits 8 to 11 go in the high half, length minus 3 in the low half. Input
            // position 300 with length 5 is slot 282 (0x11A), stored as 0x1A, 0x12.
            out.push_back(uint8_t(((slot >> 4) & 0xF0) | (match_len - LZSS_MIN_MATCH)));
        } else {
            match_len = 1;
            // A set bit marks a literal; a pair leaves its bit at 0.
            out[flag_at] = uint8_t(out[flag_at] | (1u << bit));
            out.push_back(data[pos]);
        }
        // Positions inside a match are entered too, so later matches can start there. This follows
        // find, or pos would match itself.
        for (size_t k = 0; k < match_len; ++k) finder->insert(pos + k);
        pos += match_len;
        ++bit;
    }
    return out;
}

std::vector<uint8_t> packed_pcx_image(const uint8_t* pixels, int width, int height, const Palette& palette) {
    // The encoder's header is the packed picture's header too; only its body is replaced.
    uint32_t size = 0;
    uint8_t* block = pcxwrite_encode(pixels, width, height, &size);
    if (!block) return {};
    std::vector<uint8_t> out(block, block + PCX_HEADER_SIZE);
    GM_FREE(block);
    // Rounds up to even: width 5 gives 6, width 6 stays 6. The zero-filled rows supply the padding
    // byte.
    const size_t bpl = size_t(width + 1) & ~size_t(1);
    std::vector<uint8_t> rows(bpl * size_t(height), 0);
    for (int r = 0; r < height; ++r) std::copy_n(pixels + size_t(r) * width, width, rows.begin() + r * bpl);
    std::vector<uint8_t> packed = lzss_encode(rows.data(), rows.size());
    const uint32_t n = uint32_t(packed.size());
    // Lowest byte first, over the copied header: a length of 0x1234 becomes 34 12 00 00.
    for (int i = 0; i < 4; ++i) out[72 + i] = uint8_t(n >> (8 * i));
    out.insert(out.end(), packed.begin(), packed.end());
    out.push_back(0x0C);
    append_palette(out, palette);
    return out;
}

bool write_packed_pcx(const Context& ctx, const std::string& game_name, const uint8_t* pixels, int width, int height,
                      const Palette& palette) {
    std::vector<uint8_t> image = packed_pcx_image(pixels, width, height, palette);
    return !image.empty() && ctx.write(game_name, image);
}

}  // namespace kit
