#include "pst/NodeData.h"

#include <unordered_set>

#include "pst/ByteReader.h"

namespace pelmora {

namespace {

constexpr uint64_t kInternalBlockBit = 0x2;
constexpr uint8_t kDataTreeType = 0x01;
constexpr uint8_t kSubnodeBlockType = 0x02;

void CollectLeaves(const BlockReader& reader, const BlockRef& block, int level, LeafBlocks& leaves,
                   uint64_t& total) {
    std::vector<uint8_t> bytes = reader.ReadBlock(block.Offset, block.Size, true, 0, block.C4Id);
    if (bytes.empty()) return;
    bool tree = (block.C4Id & kInternalBlockBit) && bytes.size() >= 8 &&
                bytes[0] == kDataTreeType && (bytes[1] == 1 || bytes[1] == 2) &&
                (level < 0 || bytes[1] == level);
    if (!tree) {
        total += bytes.size();
        if (total <= MaxDataTreeSize) leaves.push_back(std::move(bytes));
        return;
    }
    unsigned width = reader.Layout().IdWidth();
    size_t count = *ReadU16(bytes, 2);
    for (size_t i = 0; i < count && total <= MaxDataTreeSize; ++i) {
        auto childId = ReadUnsigned(bytes, 8 + i * width, width);
        if (!childId) break;
        if (auto child = reader.FindBlock(*childId)) {
            // A level-2 tree names level-1 trees; those name data blocks.
            if (bytes[1] == 2) {
                CollectLeaves(reader, *child, 1, leaves, total);
            } else {
                std::vector<uint8_t> leaf =
                    reader.ReadBlock(child->Offset, child->Size, true, 0, child->C4Id);
                if (leaf.empty()) continue;
                total += leaf.size();
                if (total <= MaxDataTreeSize) leaves.push_back(std::move(leaf));
            }
        }
    }
}

void CollectChildren(const BlockReader& reader, const BlockRef& block, std::vector<SubnodeChild>& out,
                     std::unordered_set<uint64_t>& visited) {
    if (!visited.insert(block.Offset).second) return;
    std::vector<uint8_t> bytes = reader.ReadSourceBytes(block.Offset, block.Size);
    if (bytes.size() < 4 || bytes[0] != kSubnodeBlockType || bytes[1] > 1) return;
    bool unicode = reader.Layout().IsUnicode();
    unsigned width = reader.Layout().IdWidth();
    size_t header = unicode ? 8 : 4;
    size_t count = *ReadU16(bytes, 2);
    size_t entrySize = (bytes[1] == 0 ? 3 : 2) * width;
    for (size_t i = 0; i < count; ++i) {
        size_t at = header + i * entrySize;
        if (at + entrySize > bytes.size()) break;
        uint64_t nid = *ReadUnsigned(bytes, at, width);
        uint64_t dataId = *ReadUnsigned(bytes, at + width, width);
        if (bytes[1] == 1) {
            if (auto child = reader.FindBlock(dataId))
                CollectChildren(reader, *child, out, visited);
            continue;
        }
        uint64_t subnodeId = *ReadUnsigned(bytes, at + 2 * width, width);
        auto data = reader.FindBlock(dataId);
        if (!data) continue;
        out.push_back(
            SubnodeChild{static_cast<uint32_t>(nid), *data, reader.FindBlock(subnodeId)});
    }
}

}  // namespace

LeafBlocks ReadLeafBlocks(const BlockReader& reader, const BlockRef& block) {
    LeafBlocks leaves;
    uint64_t total = 0;
    CollectLeaves(reader, block, -1, leaves, total);
    if (total > MaxDataTreeSize) leaves.clear();
    return leaves;
}

std::vector<SubnodeChild> ReadSubnodeChildren(const BlockReader& reader, const BlockRef& block) {
    std::vector<SubnodeChild> children;
    std::unordered_set<uint64_t> visited;
    CollectChildren(reader, block, children, visited);
    return children;
}

const SubnodeChild* SubnodeChildrenReader::Find(uint32_t nid) const {
    for (const auto& child : children_)
        if (child.NodeId == nid) return &child;
    return nullptr;
}

std::optional<LeafBlocks> SubnodeChildrenReader::ReadSubnodeBlocks(uint32_t nid) {
    const SubnodeChild* child = Find(nid);
    if (!child) return std::nullopt;
    return ReadLeafBlocks(reader_, child->DataBlock);
}

}  // namespace pelmora
