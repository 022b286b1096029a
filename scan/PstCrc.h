#pragma once
// The CRC that PST page and block trailers carry: CRC-32 with the reflected polynomial
// 0xEDB88320, initial value 0 and no final inversion.
#include <cstdint>
#include <span>

namespace pelmora {

uint32_t ComputePstCrc(std::span<const uint8_t> bytes);

}  // namespace pelmora
