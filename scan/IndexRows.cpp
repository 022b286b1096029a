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

void KeepOneRowPerBlockId(std::vector<BlockRow>& rows) {
    std::vector<uint32_t> order(rows.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&rows](uint32_t a, uint32_t b) { return IdBefore(rows[a], rows[b]); };
    if (!std::is_sorted(order.begin(), order.end(), before)) {
        std::stable_sort(order.begin(), order.end(), before);
    }
    std::vector<bool> dropped(rows.size(), false);
    bool any = false;
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && rows[order[end]].C4Id == rows[order[first]].C4Id) ++end;
        if (end - first > 1) {
            std::size_t kept = first;
            for (std::size_t i = first; i < end; ++i) {
                if (!rows[order[i]].IsDeleted) kept = i;
            }
            for (std::size_t i = first; i < end; ++i) dropped[order[i]] = i != kept;
            any = true;
        }
        first = end;
    }
    if (!any) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!dropped[i]) rows[out++] = rows[i];
    }
    rows.resize(out);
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
