#include "scan/IndexRows.h"

#include <algorithm>

namespace pelmora {
namespace {

// SQLite stores the ids as signed 64-bit integers and orders them so.
bool IdBefore(const PackedBlockRow& a, const PackedBlockRow& b) { return a.Id < b.Id; }

std::span<const PackedBlockRow> RowsOfId(std::span<const PackedBlockRow> sortedBlocks,
                                         uint64_t id) {
    PackedBlockRow key;
    key.Id = static_cast<int64_t>(id);
    auto [first, last] = std::equal_range(sortedBlocks.begin(), sortedBlocks.end(), key, IdBefore);
    return {first, last};
}

}  // namespace

std::optional<PackedBlockRow> PackedBlockRow::Pack(uint64_t id, uint64_t offset, uint64_t size,
                                                   bool deleted) {
    if (offset > kLargestOffset || size > kLargestSize) return std::nullopt;
    PackedBlockRow row;
    row.Id = static_cast<int64_t>(id);
    row.Place = offset | (uint64_t{deleted} << kDeletedShift) | (size << kSizeShift);
    return row;
}

std::vector<PackedBlockRow> SortedByBlockId(std::span<const PackedBlockRow> rows) {
    std::vector<PackedBlockRow> sorted(rows.begin(), rows.end());
    // The scan mostly meets blocks in id order; rows come in rowid order, so a stable sort
    // leaves equal ids in rowid order.
    if (!std::is_sorted(sorted.begin(), sorted.end(), IdBefore)) {
        std::stable_sort(sorted.begin(), sorted.end(), IdBefore);
    }
    return sorted;
}

KeptBlocks KeepOneRowPerBlockId(std::vector<PackedBlockRow> copies) {
    KeptBlocks kept;
    // A file written from start to end holds its blocks once each, in id order.
    const auto notAfter = [](const PackedBlockRow& a, const PackedBlockRow& b) {
        return !IdBefore(a, b);
    };
    if (std::adjacent_find(copies.begin(), copies.end(), notAfter) == copies.end()) {
        kept.Rows = std::move(copies);
        return kept;
    }

    // Sorting the ids with their positions is cheaper than moving whole rows; the positions
    // keep equal ids in rowid order without a stable sort.
    struct Key {
        int64_t Id;
        std::size_t At;
        bool operator<(const Key& other) const {
            return Id < other.Id || (Id == other.Id && At < other.At);
        }
    };
    std::vector<Key> keys(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i) keys[i] = {copies[i].Id, i};
    std::sort(keys.begin(), keys.end());
    kept.Rows.reserve(copies.size());
    std::size_t lastKept = 0;
    for (std::size_t first = 0; first < keys.size();) {
        // The copies of one id, in rowid order.
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].Id == keys[first].Id) ++end;
        std::size_t keep = first;
        for (std::size_t i = first; i < end; ++i) {
            if (!copies[keys[i].At].IsDeleted()) keep = i;
        }
        for (std::size_t i = first; i < end; ++i) {
            if (i != keep) kept.Dropped.push_back(static_cast<int64_t>(keys[i].At) + 1);
        }
        if (!kept.Rows.empty() && keys[keep].At < lastKept) kept.InRowidOrder = false;
        lastKept = keys[keep].At;
        kept.Rows.push_back(copies[keys[keep].At]);
        first = end;
    }
    std::sort(kept.Dropped.begin(), kept.Dropped.end());
    return kept;
}

std::vector<CombinedTableRow> JoinNodesWithBlocks(std::span<const NodeRow> nodes,
                                                  std::span<const PackedBlockRow> sortedBlocks) {
    std::vector<CombinedTableRow> joined;
    joined.reserve(nodes.size());
    for (const NodeRow& node : nodes) {
        for (const PackedBlockRow& data : RowsOfId(sortedBlocks, node.C4Id)) {
            CombinedTableRow row{
                node.BcId,   node.C4Id,       0, 0, node.IndexId, 0, 0, node.ParentId,
                node.SameId, data.IsDeleted()};
            if (node.C4Id != 0) {
                row.C4IdOffset = data.Offset();
                row.C4IdSize = data.Size();
            }
            const auto subnodes = RowsOfId(sortedBlocks, node.IndexId);
            const bool subnodeKept = row.C4IdOffset != 0 && row.C4IdSize != 0 && node.IndexId != 0;
            if (subnodes.empty()) joined.push_back(row);
            for (const PackedBlockRow& subnode : subnodes) {
                row.IndexIdOffset = subnodeKept ? subnode.Offset() : 0;
                row.IndexIdSize = subnodeKept ? subnode.Size() : 0;
                joined.push_back(row);
            }
        }
    }
    return joined;
}

}  // namespace pelmora
