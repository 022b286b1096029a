#pragma once
// Records that locate blocks and nodes of a source PST. One width serves both layouts: the
// ANSI layout's 32-bit ids and offsets widen losslessly.
#include <cstdint>
#include <optional>

namespace pelmora {

struct BlockRef {
    uint64_t C4Id = 0;       // block id (BID) as stored in the index
    uint64_t Offset = 0;     // file offset of the block's first byte
    uint32_t Size = 0;       // bytes stored at that offset, without the trailer
    uint32_t IsDeleted = 0;  // the block lies in space the allocation map marks free
};

struct NodeLocator {
    uint64_t BcId = 0;      // node id (NID)
    uint64_t ParentId = 0;  // parent node id
    std::optional<BlockRef> SubnodeBlock;
    std::optional<BlockRef> DataBlock;
};

// The layout of a source file: 0 not a PST, 1 ANSI, 2 Unicode.
enum class PstFormat : int32_t { NotPst = 0, Ansi = 1, Unicode = 2 };

// Field widths that differ between the two layouts.
struct PstLayout {
    PstFormat Format = PstFormat::Unicode;
    bool Pages4k = false;

    bool IsUnicode() const { return Format == PstFormat::Unicode; }
    // Width of a block or node id, and of a file offset, in bytes.
    unsigned IdWidth() const { return IsUnicode() ? 8 : 4; }
};

}  // namespace pelmora
