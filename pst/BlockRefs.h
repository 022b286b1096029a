#pragma once
// Records that locate blocks and nodes of a source PST. One width serves both layouts: the
// ANSI layout's 32-bit ids and offsets widen losslessly.
// MS-PST 2.2.2.1 NID, 2.2.2.2 BID and 2.2.2.4 BREF.
#include <cstdint>
#include <optional>
#include <vector>

#include "format/FileLayout.h"

namespace pelmora {

// Internal blocks (data trees and subnode lists) carry this bit in their ids; data blocks do not.
inline constexpr uint64_t InternalBlockBit = 0x2;

constexpr bool IsInternalBlock(uint64_t blockId) { return (blockId & InternalBlockBit) != 0; }

// Node id types: the low five bits of a node id.
inline constexpr uint32_t NodeTypeMask = 0x1F;
inline constexpr uint32_t NormalFolderNode = 0x02;
inline constexpr uint32_t SearchFolderNode = 0x03;
inline constexpr uint32_t NormalMessageNode = 0x04;
inline constexpr uint32_t HierarchyTableNode = 0x0D;
// A subnode that keeps one property value (or table cell) too large for the heap.
inline constexpr uint32_t ValueSubnodeNode = 0x1F;

constexpr uint32_t NodeTypeOf(uint64_t nodeId) { return uint32_t(nodeId & NodeTypeMask); }
// The node of the same index with another type, as a folder's contents table and the folder.
constexpr uint64_t WithNodeType(uint64_t nodeId, uint32_t type) {
    return (nodeId & ~uint64_t(NodeTypeMask)) | type;
}

struct BlockRef {
    uint64_t C4Id = 0;       // block id (BID) as stored in the index
    uint64_t Offset = 0;     // file offset of the block's first byte
    uint32_t Size = 0;       // bytes stored at that offset, without the trailer
    uint32_t IsDeleted = 0;  // the block lies in space the allocation map marks free
};

// A value left in the source because it is too large to hold: the data tree that stores it,
// its size once decoded, and whether every block of the tree could be read.
struct SourceValue {
    BlockRef Tree;
    uint64_t Size = 0;
    bool Whole = true;
};

// The data blocks of a node's or subnode's data, decoded, in order.
using LeafBlocks = std::vector<std::vector<uint8_t>>;

struct NodeLocator {
    uint64_t BcId = 0;      // node id (NID)
    uint64_t ParentId = 0;  // parent node id
    std::optional<BlockRef> SubnodeBlock;
    std::optional<BlockRef> DataBlock;
    // The node names a subnode list that the index does not hold.
    bool SubnodeListLost = false;
};

}  // namespace pelmora
