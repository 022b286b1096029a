/*
 * Turns a COMBINED row into block references and a decoder locator, and reads a table node's rows
 * from its heap and subnodes. ReadCombinedRow needs the columns in kCombinedColumns order.
 * LocatorOf and VisitTableNode both skip a subnode block that lacks an id or a size. ReadTableNode
 * gathers the rows that VisitTableNode hands it one at a time.
 */
#include "split/CombinedRowQuery.h"

#include <utility>

#include "pst/BlockReader.h"
#include "pst/NodeData.h"
#include "pst/TableContext.h"
#include "scan/SqliteStatement.h"

namespace pelmora {

CombinedRow ReadCombinedRow(sqlite3_stmt* row) {
    CombinedRow combined;
    combined.NodeId = ColumnU64(row, 0);
    // A missing block reads as NULL, that is 0.
    combined.DataBlock =
        BlockRef{ColumnU64(row, 1), ColumnU64(row, 2), static_cast<uint32_t>(ColumnU64(row, 3)),
                 static_cast<uint32_t>(ColumnU64(row, 9) != 0)};
    combined.SubnodeBlock =
        BlockRef{ColumnU64(row, 4), ColumnU64(row, 5), static_cast<uint32_t>(ColumnU64(row, 6)), 0};
    // Only the low 32 bits of ParentId are kept.
    combined.ParentId = ColumnU64(row, 7) & 0xFFFFFFFFu;
    return combined;
}

NodeLocator LocatorOf(const CombinedRow& row, uint64_t parentId) {
    NodeLocator locator;
    locator.BcId = row.NodeId;
    locator.ParentId = parentId;
    // An id of 0 leaves the locator with no data block.
    if (row.DataBlock.C4Id != 0) locator.DataBlock = row.DataBlock;
    // A subnode block the scan did not find has no offset and no size.
    if (row.SubnodeBlock.C4Id != 0 && row.SubnodeBlock.Size != 0) {
        locator.SubnodeBlock = row.SubnodeBlock;
    }
    return locator;
}

std::optional<bool> VisitTableNode(const BlockReader& reader, const CombinedRow& row,
                                   const NamedPropMap* names, const TableRowVisitor& visit) {
    // Its pages in their places: a page passed over would hand later heap ids the wrong bytes.
    auto heap = HeapOnNode::Open(reader.ReadLeafBlocks(row.DataBlock, nullptr, true));
    if (!heap) return std::nullopt;
    std::vector<SubnodeChild> children;
    if (row.SubnodeBlock.C4Id != 0 && row.SubnodeBlock.Size != 0)
        children = ReadSubnodeChildren(reader, row.SubnodeBlock);
    SubnodeChildrenReader subnodes(reader, children);
    bool allRows = true;
    // ForEachTableRow sets allRows to whether every row and column had its own records list.
    if (!ForEachTableRow({*heap, &subnodes, names}, visit, nullptr, &allRows)) return std::nullopt;
    return allRows;
}

std::optional<TableNodeRows> ReadTableNode(const BlockReader& reader, const CombinedRow& row,
                                           const NamedPropMap* names) {
    TableNodeRows read;
    const auto allRows = VisitTableNode(
        reader, row, names, [&read](PropertyRowSet& one) { read.Rows.push_back(std::move(one)); });
    // A failed read discards any rows collected so far.
    if (!allRows) return std::nullopt;
    read.AllRows = *allRows;
    return read;
}

}  // namespace pelmora
