// Little-endian fields of the game's files, read from and written to byte buffers.
#pragma once
#include <cstdint>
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
