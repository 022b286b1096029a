#pragma once
// What the reader needs of a source file: the open file with its size, layout and block
// encoding, and an index that finds a block's place by its id. The scan's scratch index
// implements BlockIndex; tests and fuzz targets can hand the reader any other.
#include <cstdint>
#include <optional>

#include "pst/BlockRefs.h"

namespace pelmora {

class FailedChecksumBlocks;

class BlockIndex {
  public:
    // The offset and size of the block with this id; nothing when the index does not know it.
    virtual std::optional<BlockRef> FindBlock(uint64_t blockId) = 0;

  protected:
    ~BlockIndex() = default;
};

struct BlockSource {
    int Fd = -1;
    int64_t Size = 0;
    PstLayout Layout;
    uint8_t Encoding = 0;  // 0 none, 1 permutative, 2 cyclic
    BlockIndex* Index = nullptr;
    // Where reads of blocks that failed their checksum are noted; none when null.
    FailedChecksumBlocks* FailedChecksums = nullptr;
    // Whether a block is read only where its trailer names it. Only the fuzz targets read
    // without: they lay blocks over one another on fuzzed bytes, where no trailer could fit.
    bool CheckTrailers = true;
};

}  // namespace pelmora
