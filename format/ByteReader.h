#pragma once
// Bounds-checked little-endian reads from a byte range. Every read outside the range yields
// nothing, so a damaged structure can never be read past its end.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace pelmora {

inline std::optional<uint8_t> ReadU8(std::span<const uint8_t> bytes, size_t offset) {
    if (offset >= bytes.size()) return std::nullopt;
    return bytes[offset];
}

inline std::optional<uint16_t> ReadU16(std::span<const uint8_t> bytes, size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::optional<uint32_t> ReadU32(std::span<const uint8_t> bytes, size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

inline std::optional<uint64_t> ReadU64(std::span<const uint8_t> bytes, size_t offset) {
    auto low = ReadU32(bytes, offset);
    auto high = ReadU32(bytes, offset + 4);
    if (!low || !high) return std::nullopt;
    return (static_cast<uint64_t>(*high) << 32) | *low;
}

// Reads a little-endian unsigned value of 1, 2, 4 or 8 bytes.
inline std::optional<uint64_t> ReadUnsigned(std::span<const uint8_t> bytes, size_t offset,
                                            unsigned width) {
    switch (width) {
        case 1:
            return ReadU8(bytes, offset);
        case 2:
            return ReadU16(bytes, offset);
        case 4:
            return ReadU32(bytes, offset);
        case 8:
            return ReadU64(bytes, offset);
        default:
            return std::nullopt;
    }
}

// The sub-range [offset, offset + length), or nothing when it does not lie inside bytes.
inline std::optional<std::span<const uint8_t>> SubRange(std::span<const uint8_t> bytes,
                                                        size_t offset, size_t length) {
    if (offset > bytes.size() || bytes.size() - offset < length) return std::nullopt;
    return bytes.subspan(offset, length);
}

}  // namespace pelmora
