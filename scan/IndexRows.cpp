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

std::vector<CombinedTableRow> JoinNodesWithBlocks(std::span<const NodeRow> nodes,
                                                  std::span<const PackedBlockRow> sortedBlocks) {
    std::vector<CombinedTableRow> joined;
    joined.reserve(nodes.size());
    JoinNodesWithBlocks(
        nodes, [&](uint64_t id) { return RowsOfId(sortedBlocks, id); },
        [&](const CombinedTableRow& row) { joined.push_back(row); });
    return joined;
}

}  // namespace pelmora
