#pragma once
// The rows of the scan's index tables held in memory, and the choices and joins that make the
// derived tables from them. Built this way, each table is written in one pass; the results are
// the rows SQLite itself would give for the same statements over ID1 and ID2 (ids compared as
// SQLite's signed integers, equal ids in rowid order).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// One row of ID1, in 32 bytes: the scan holds one for every node entry it finds. A node
// entry keeps its parent in 32 bits in both layouts.
struct NodeRow {
    uint64_t BcId = 0;
    uint64_t C4Id = 0;
    uint64_t IndexId = 0;
    uint32_t ParentId = 0;
    uint32_t SameId = 0;
};
static_assert(sizeof(NodeRow) == 32);

// One row of ID2 in 16 bytes: how the scan holds every block copy it finds and the loaded
// index every block. Rows are held in rowid order, so the rowid itself is not kept.
struct PackedBlockRow {
    static constexpr uint64_t kLargestOffset = (uint64_t{1} << 47) - 1;
    static constexpr uint64_t kLargestSize = 0xFFFF;

    // Nothing for a row this form cannot hold: an offset from 128 TiB on or a size above
    // 65,535 bytes (a block's size is a 16-bit field, so no block of the format has one).
    static std::optional<PackedBlockRow> Pack(uint64_t id, uint64_t offset, uint64_t size,
                                              bool deleted);

    uint64_t C4Id() const { return static_cast<uint64_t>(Id); }
    uint64_t Offset() const { return Place & kLargestOffset; }
    uint32_t Size() const { return static_cast<uint32_t>(Place >> kSizeShift); }
    bool IsDeleted() const { return ((Place >> kDeletedShift) & 1) != 0; }
    bool operator==(const PackedBlockRow&) const = default;

    // The id as SQLite stores and orders it, signed.
    int64_t Id = 0;
    // The offset in bits 0-46, the free-space mark in bit 47, the size in bits 48-63.
    uint64_t Place = 0;

  private:
    static constexpr int kDeletedShift = 47;
    static constexpr int kSizeShift = 48;
};
static_assert(sizeof(PackedBlockRow) == 16);

// One row of COMBINED.
struct CombinedTableRow {
    uint64_t BcId = 0;
    uint64_t C4Id = 0;
    uint64_t C4IdOffset = 0;
    uint64_t C4IdSize = 0;
    uint64_t IndexId = 0;
    uint64_t IndexIdOffset = 0;
    uint64_t IndexIdSize = 0;
    uint64_t ParentId = 0;
    uint64_t SameId = 0;
    uint64_t C4IdIsDel = 0;
};

// No row or one, as a range: the block rows of an id where each id has one row at most.
struct AtMostOneRow {
    std::optional<PackedBlockRow> Row;
    const PackedBlockRow* begin() const { return Row ? &*Row : nullptr; }
    const PackedBlockRow* end() const { return Row ? &*Row + 1 : nullptr; }
    bool empty() const { return !Row; }
};

// "ID1 INNER JOIN ID2 ON the data block LEFT JOIN ID2 ON the subnode block", row by row: node
// rows in their order and, for each, the matching block rows, which rowsOf(id) gives in rowid
// order (an AtMostOneRow where each id has one row at most); emit takes each joined row. The
// block columns are kept only where the join rules take them: a data block with an id, offset
// and size lets its subnode block's offset and size through.
template <class RowsOf, class Emit>
void JoinNodesWithBlocks(std::span<const NodeRow> nodes, RowsOf&& rowsOf, Emit&& emit) {
    for (const NodeRow& node : nodes) {
        for (const PackedBlockRow& data : rowsOf(node.C4Id)) {
            CombinedTableRow row{
                node.BcId,   node.C4Id,       0, 0, node.IndexId, 0, 0, node.ParentId,
                node.SameId, data.IsDeleted()};
            if (node.C4Id != 0) {
                row.C4IdOffset = data.Offset();
                row.C4IdSize = data.Size();
            }
            const auto subnodes = rowsOf(node.IndexId);
            const bool subnodeKept = row.C4IdOffset != 0 && row.C4IdSize != 0 && node.IndexId != 0;
            if (subnodes.empty()) emit(row);
            for (const PackedBlockRow& subnode : subnodes) {
                row.IndexIdOffset = subnodeKept ? subnode.Offset() : 0;
                row.IndexIdSize = subnodeKept ? subnode.Size() : 0;
                emit(row);
            }
        }
    }
}

}  // namespace pelmora
