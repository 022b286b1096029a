#pragma once
// A node's data as its leaf blocks, and its direct subnodes, read through a block reader. Unlike
// the flattened subnode lists, the children of one subnode block are kept apart from the
// children of their children, so an embedded message's subnodes never mix with its parent's.
#include <cstdint>
#include <optional>
#include <vector>

#include "pst/BlockReader.h"
#include "pst/BlockRefs.h"
#include "pst/PropertyContext.h"

namespace pelmora {

struct SubnodeChild {
    uint32_t NodeId = 0;
    BlockRef DataBlock;
    std::optional<BlockRef> SubnodeBlock;
};

// The leaf blocks of a data block, decoded; data trees are followed without decoding their
// own blocks. Empty when nothing could be read.
LeafBlocks ReadLeafBlocks(const BlockReader& reader, const BlockRef& block);

// The direct subnodes listed by a subnode block (intermediate blocks followed).
std::vector<SubnodeChild> ReadSubnodeChildren(const BlockReader& reader, const BlockRef& block);

// Reads the subnodes of one node for the value decoder.
class SubnodeChildrenReader : public SubnodeReader {
  public:
    SubnodeChildrenReader(const BlockReader& reader, const std::vector<SubnodeChild>& children)
        : reader_(reader), children_(children) {}
    const SubnodeChild* Find(uint32_t nid) const;
    std::optional<LeafBlocks> ReadSubnodeBlocks(uint32_t nid) override;

  private:
    const BlockReader& reader_;
    const std::vector<SubnodeChild>& children_;
};

}  // namespace pelmora
