#pragma once
// The checks PST page and block trailers carry.
// MS-PST 5.3 CRC Calculation.
#include <cstdint>
#include <span>

namespace pelmora {

// CRC-32 with the reflected polynomial 0xEDB88320, initial value 0 and no final inversion.
uint32_t ComputePstCrc(std::span<const uint8_t> bytes);

// The signature of a block or B-tree page: the low 32 bits of (offset XOR id), its two halves
// XORed.
inline uint16_t ComputeBlockSignature(uint64_t offset, uint64_t id) {
    const auto mixed = static_cast<uint32_t>(offset ^ id);
    return static_cast<uint16_t>((mixed >> 16) ^ mixed);
}

}  // namespace pelmora
