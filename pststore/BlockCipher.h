#pragma once
// The two encodings of external data blocks: a byte permutation and a cyclic coding keyed by
// the block id. Internal blocks (trees of blocks, subnode lists) are never encoded.
#include <cstdint>
#include <span>

#include "pststore/PstWriter.h"

namespace pelmora::pststore {

void EncodeBlock(std::span<uint8_t> bytes, BlockEncoding encoding, uint64_t bid);
void DecodeBlock(std::span<uint8_t> bytes, BlockEncoding encoding, uint64_t bid);

}  // namespace pelmora::pststore
