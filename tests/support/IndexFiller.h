#pragma once
// Test-only: fills a scratch index from a PST's own block and node B-trees, written as the
// scan writes its rows, so the reader can be tried on real files without the whole-file scan.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "pst/BlockRefs.h"

namespace pelmora {
struct CMainFrame;
class PstSplitEngine;
}  // namespace pelmora

namespace pelmora::test {

struct BTreeNode {
    uint64_t NodeId = 0;
    uint64_t DataBlockId = 0;
    uint64_t SubnodeBlockId = 0;
    uint64_t ParentId = 0;
};

struct PstBTrees {
    PstLayout Layout;
    uint8_t CryptMethod = 0;
    std::vector<BlockRef> Blocks;  // BBT leaf entries in tree order
    std::vector<BTreeNode> Nodes;  // NBT leaf entries in tree order
};

// Reads the header and walks both B-trees; nothing when the file is not a PST this walk knows.
std::optional<PstBTrees> ReadPstBTrees(const std::filesystem::path& pst);

// The leaf or branch entries of one B-tree page, as (first id, second id or offset, ...) rows:
// BBT leaf {bid, offset, size}, NBT leaf {nid, data bid, subnode bid, parent}, branch {key, bid,
// offset}. Nothing when the page's counts do not fit it.
struct BTreePage {
    uint8_t PageType = 0;  // 0x80 BBT, 0x81 NBT
    int Level = 0;
    std::vector<std::vector<uint64_t>> Rows;
};
std::optional<BTreePage> ParseBTreePage(std::span<const uint8_t> page, const PstLayout& layout);

// Opens the engine's source descriptor on pst, sets the layout, encoding and frame of the
// engine, and fills the frame's scratch index (created in CMainFrame::IndexTempFolder, which
// the caller sets) with every block and node of the B-trees.
bool FillIndexFromBTrees(const std::filesystem::path& pst, CMainFrame& frame,
                         PstSplitEngine& engine);

}  // namespace pelmora::test
