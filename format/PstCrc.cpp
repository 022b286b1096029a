#include "format/PstCrc.h"

#include <zlib.h>

#include <algorithm>

namespace pelmora {

uint32_t ComputePstCrc(std::span<const uint8_t> bytes) {
    // zlib inverts the register before and after; starting from ~0 and inverting the result
    // leaves the plain register update from 0.
    uLong crc = 0xFFFFFFFFul;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, piece);
        done += piece;
    }
    return static_cast<uint32_t>(~crc);
}

}  // namespace pelmora
