#pragma once
// Test oracle: the blocks and nodes a PST's own B-trees list, read by walking the trees from
// the file header (independently of the whole-file scan).
#include <cstdint>
#include <filesystem>
#include <tuple>
#include <vector>

namespace pelmora::test {

struct TreeBlock {
    uint64_t Id, Offset;
    uint32_t Size;
};
struct TreeNode {
    uint64_t NodeId, DataBlockId, SubnodeBlockId, ParentId;
};
struct TreeContents {
    bool Unicode = false;
    std::vector<TreeBlock> Blocks;
    std::vector<TreeNode> Nodes;
};

// Walks the block and node B-trees of a 512-byte-page PST.
TreeContents WalkPstTrees(const std::filesystem::path& file);

}  // namespace pelmora::test
