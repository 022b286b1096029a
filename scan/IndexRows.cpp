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

std::vector<BlockRow> KeepOneRowPerBlockId(std::vector<BlockRow> rows,
                                           std::vector<int64_t>& dropped) {
    dropped.clear();
    // A file written from start to end holds its blocks once each, in id order.
    const auto notAfter = [](const BlockRow& a, const BlockRow& b) { return !IdBefore(a, b); };
    if (std::adjacent_find(rows.begin(), rows.end(), notAfter) == rows.end()) return rows;

    // Sorting the ids with their positions is cheaper than moving whole rows; the positions
    // keep equal ids in rowid order without a stable sort.
    struct Key {
        int64_t Id;
        std::size_t At;
        bool operator<(const Key& other) const {
            return Id < other.Id || (Id == other.Id && At < other.At);
        }
    };
    std::vector<Key> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys[i] = {static_cast<int64_t>(rows[i].C4Id), i};
    std::sort(keys.begin(), keys.end());
    std::vector<BlockRow> kept;
    kept.reserve(rows.size());
    for (std::size_t first = 0; first < keys.size();) {
        // The copies of one id, in rowid order.
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].Id == keys[first].Id) ++end;
        std::size_t keep = first;
        for (std::size_t i = first; i < end; ++i) {
            if (!rows[keys[i].At].IsDeleted) keep = i;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (i != keep) dropped.push_back(rows[keys[i].At].RowId);
        }
        kept.push_back(rows[keys[keep].At]);
        first = end;
    }
    std::sort(dropped.begin(), dropped.end());
    return kept;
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
