#pragma once
// Little-endian values at a known-good position: the caller has checked the bounds (the
// bounds-checked reads are in format/ByteReader.h). Ids and offsets are 8 bytes wide in the
// Unicode layouts and 4 in the ANSI one.
#include <cstdint>
#include <vector>

namespace pelmora {

inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t Get64(const uint8_t* p) {
    return uint64_t(Get32(p)) | (uint64_t(Get32(p + 4)) << 32);
}
inline uint64_t GetId(const uint8_t* p, bool wide) { return wide ? Get64(p) : Get32(p); }

inline void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void Put64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutId(uint8_t* p, uint64_t v, bool wide) { wide ? Put64(p, v) : Put32(p, uint32_t(v)); }

inline void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void Append64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void AppendId(std::vector<uint8_t>& out, uint64_t v, bool wide) {
    wide ? Append64(out, v) : Append32(out, uint32_t(v));
}

}  // namespace pelmora
