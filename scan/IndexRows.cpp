#include "scan/IndexRows.h"

#include <algorithm>

namespace pelmora {
namespace {

// SQLite stores the ids as signed 64-bit integers and orders them so.
bool IdBefore(const BlockRow& a, const BlockRow& b) {
    return static_cast<int64_t>(a.C4Id) < static_cast<int64_t>(b.C4Id);
}

std::span<const BlockRow> RowsOfId(std::span<const BlockRow> sortedBlocks, uint64_t id) {
    BlockRow key;
    key.C4Id = id;
    auto [first, last] = std::equal_range(sortedBlocks.begin(), sortedBlocks.end(), key, IdBefore);
    return {first, last};
}

}  // namespace

std::vector<BlockRow> SortedByBlockId(std::span<const BlockRow> rows) {
    std::vector<BlockRow> sorted(rows.begin(), rows.end());
    // The scan mostly meets blocks in id order; rows come in rowid order, so a stable sort
    // leaves equal ids in rowid order.
    if (!std::is_sorted(sorted.begin(), sorted.end(), IdBefore)) {
        std::stable_sort(sorted.begin(), sorted.end(), IdBefore);
    }
    return sorted;
}

std::vector<BlockRow> KeepOneRowPerBlockId(std::span<const BlockRow> rows,
                                           std::vector<int64_t>& dropped) {
    std::vector<BlockRow> sorted = SortedByBlockId(rows);
    dropped.clear();
    std::size_t out = 0;
    for (std::size_t first = 0; first < sorted.size();) {
        // The copies of one id, in rowid order.
        std::size_t end = first + 1;
        while (end < sorted.size() && sorted[end].C4Id == sorted[first].C4Id) ++end;
        std::size_t kept = first;
        for (std::size_t i = first; i < end; ++i) {
            if (!sorted[i].IsDeleted) kept = i;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (i != kept) dropped.push_back(sorted[i].RowId);
        }
        sorted[out++] = sorted[kept];
        first = end;
    }
    sorted.resize(out);
    std::sort(dropped.begin(), dropped.end());
    return sorted;
}

std::vector<CombinedTableRow> JoinNodesWithBlocks(std::span<const NodeRow> nodes,
                                                  std::span<const BlockRow> sortedBlocks) {
    std::vector<CombinedTableRow> joined;
    joined.reserve(nodes.size());
    for (const NodeRow& node : nodes) {
        for (const BlockRow& data : RowsOfId(sortedBlocks, node.C4Id)) {
            CombinedTableRow row{
                node.BcId,   node.C4Id,     0, 0, node.IndexId, 0, 0, node.ParentId,
                node.SameId, data.IsDeleted};
            if (node.C4Id != 0) {
                row.C4IdOffset = data.Offset;
                row.C4IdSize = data.Size;
            }
            const auto subnodes = RowsOfId(sortedBlocks, node.IndexId);
            const bool subnodeKept = row.C4IdOffset != 0 && row.C4IdSize != 0 && node.IndexId != 0;
            if (subnodes.empty()) joined.push_back(row);
            for (const BlockRow& subnode : subnodes) {
                row.IndexIdOffset = subnodeKept ? subnode.Offset : 0;
                row.IndexIdSize = subnodeKept ? subnode.Size : 0;
                joined.push_back(row);
            }
        }
    }
    return joined;
}

}  // namespace pelmora
