#pragma once
// A node's subnode blocks (SLBLOCKs, and the SIBLOCKs above them in large lists) as one flat
// list: each subnode is followed directly by its own subnodes.
#include <cstdint>
#include <vector>

#include "pst/BlockReader.h"

namespace pelmora {

// One entry of a node's flattened subnode list.
struct SubnodeEntry {
    uint64_t NodeId = 0;
    BlockRef DataBlock;
};

// The flattened list below subnodeBlock; withoutTables leaves out the attachment and recipient
// tables of this list (not of nested lists) with their subnodes.
std::vector<SubnodeEntry> ReadSubnodeList(const BlockReader& reader, const BlockRef& subnodeBlock,
                                          bool withoutTables);
// The flattened list of node nodeId's own subnodes, searched depth first; empty when no entry
// has that id.
std::vector<SubnodeEntry> FindSubnode(const BlockReader& reader, uint64_t nodeId,
                                      const BlockRef& subnodeBlock);

}  // namespace pelmora
