#pragma once
// The PST block check computed one bit at a time, as the format describes it (the reflected
// CRC-32 polynomial, register 0, no final inversion): the tests' reference, independent of
// the program's table and folding code.
#include <cstddef>
#include <cstdint>

namespace pelmora::test {

inline uint32_t BitwiseCrc(const uint8_t* data, std::size_t size) {
    uint32_t reg = 0;
    for (std::size_t i = 0; i < size; ++i) {
        reg ^= data[i];
        for (int bit = 0; bit < 8; ++bit) reg = (reg >> 1) ^ (0xEDB88320u & (0u - (reg & 1u)));
    }
    return reg;
}

}  // namespace pelmora::test
