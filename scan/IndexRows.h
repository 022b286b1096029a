#pragma once
// The rows of the scan's index tables held in memory, and the choices and joins that make the
// derived tables from them. Built this way, each table is written in one pass; the results are
// the rows SQLite itself would give for the same statements over ID1 and ID2 (ids compared as
// SQLite's signed integers, equal ids in rowid order).
#include <cstdint>
#include <span>
#include <vector>

namespace pelmora {

// One row of ID1.
struct NodeRow {
    uint64_t BcId = 0;
    uint64_t C4Id = 0;
    uint64_t IndexId = 0;
    uint64_t ParentId = 0;
    uint64_t SameId = 0;
};

// One row of ID2 with its rowid.
struct BlockRow {
    int64_t RowId = 0;
    uint64_t C4Id = 0;
    uint64_t Offset = 0;
    uint32_t Size = 0;
    bool IsDeleted = false;

    bool operator==(const BlockRow&) const = default;
};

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

// The rows in the order of SQLite's "ORDER BY C4Id": ids as signed values, equal ids in rowid
// order.
std::vector<BlockRow> SortedByBlockId(std::span<const BlockRow> rows);

// Of rows in rowid order, keeps for each block id the last copy found in allocated space, or
// the first copy when every copy lies in free space. Gives the kept rows as SortedByBlockId
// orders them, and the rowids of the others, ascending, in dropped.
std::vector<BlockRow> KeepOneRowPerBlockId(std::vector<BlockRow> rows,
                                           std::vector<int64_t>& dropped);

// "ID1 INNER JOIN ID2 ON the data block LEFT JOIN ID2 ON the subnode block", node rows in their
// order and, for each, the matching block rows in rowid order. sortedBlocks as SortedByBlockId
// gives them. The block columns are kept only where the join rules take them: a data block
// with an id, offset and size lets its subnode block's offset and size through.
std::vector<CombinedTableRow> JoinNodesWithBlocks(std::span<const NodeRow> nodes,
                                                  std::span<const BlockRow> sortedBlocks);

}  // namespace pelmora
