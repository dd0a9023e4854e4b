// Little-endian fields of the game's files, read from and written to byte buffers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline uint16_t le_get_u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline int16_t le_get_i16(const uint8_t* p) { return int16_t(le_get_u16(p)); }
inline uint32_t le_get_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The low 16 or all 32 bits of v (a negative value is written in two's complement).
inline void le_set_16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void le_set_32(uint8_t* p, uint32_t v) {
    le_set_16(p, v);
    le_set_16(p + 2, v >> 16);
}

inline void le_append_16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void le_append_32(std::vector<uint8_t>& out, uint32_t v) {
    le_append_16(out, v);
    le_append_16(out, v >> 16);
}

// A bounded reader over a byte buffer. Every read past the end yields 0 (or zero bytes), leaves
// the position at the end and marks the cursor failed; the failure sticks, so a loader reads its
// fields one after another and checks `ok()` once when it is done.
class ByteCursor {
public:
    ByteCursor() = default;
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    size_t remaining() const { return size_ - pos_; }
    bool ok() const { return !failed_; }
    bool failed() const { return failed_; }
    // Marks the cursor failed, as a loader does for a value it cannot accept.
    void fail() { failed_ = true; }
    // True when n more bytes can be read.
    bool has(size_t n) const { return n <= remaining(); }

    uint8_t u8() {
        const uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return p ? le_get_u16(p) : 0;
    }
    int16_t i16() { return int16_t(u16()); }
    uint32_t u32() {
        const uint8_t* p = take(4);
        return p ? le_get_u32(p) : 0;
    }
    int32_t i32() { return int32_t(u32()); }

    // The next n bytes in place and steps over them; null (and failed) when fewer remain.
    const uint8_t* take(size_t n) {
        if (failed_ || !has(n)) {
            failed_ = true;
            pos_ = size_;
            return nullptr;
        }
        const uint8_t* p = data_ ? data_ + pos_ : nullptr;  // an empty cursor may have no buffer
        pos_ += n;
        return p;
    }
    // Copies the next n bytes; when fewer remain the destination is zero-filled.
    bool copy(void* out, size_t n) {
        const uint8_t* p = take(n);
        if (n == 0) return ok();
        if (ok()) {
            std::memcpy(out, p, n);
        } else {
            std::memset(out, 0, n);
        }
        return ok();
    }
    void skip(size_t n) { take(n); }
    // Moves to an absolute position; past the end fails.
    void seek(size_t to) {
        if (failed_ || to > size_) {
            failed_ = true;
            pos_ = size_;
            return;
        }
        pos_ = to;
    }
    // A cursor over the next n bytes, stepped over in this one (failed when fewer remain).
    ByteCursor sub(size_t n) {
        const uint8_t* p = take(n);
        ByteCursor c(p, ok() ? n : 0);
        if (!ok()) c.fail();
        return c;
    }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool failed_ = false;
};
