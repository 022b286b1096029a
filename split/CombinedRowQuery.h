#pragma once
// Reading rows of COMBINED (or of a copy of it) as the extraction uses them.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pst/BlockRefs.h"
#include "pst/PropertyValue.h"
#include "pst/TableContext.h"
#include "scan/FolderExtraction.h"

namespace pelmora {

class BlockReader;
class NamedPropMap;

// The columns of a CombinedRow, in the order ReadCombinedRow reads them; the table name and
// any condition follow.
inline constexpr const char* kCombinedColumns =
    "SELECT BcId, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, ParentId, "
    "SameId, C4IdIsDel FROM ";

// The properties the split reads of a folder's hierarchy and contents table rows.
inline constexpr int32_t kRowIdProperty = 0x67F2;
inline constexpr int32_t kSubjectProperty = 0x0037;
inline constexpr int32_t kMessageClassProperty = 0x001A;
inline constexpr int32_t kDeliveryTimeProperty = 0x0E06;
inline constexpr int32_t kLastModificationTimeProperty = 0x3008;
inline constexpr int32_t kContentCountProperty = 0x3602;

// The current row of a query that starts with kCombinedColumns.
CombinedRow ReadCombinedRow(sqlite3_stmt* row);

// The locator of a row's node, under the given parent, for the decoder.
NodeLocator LocatorOf(const CombinedRow& row, uint64_t parentId);

// The rows of a table node as its blocks hold them.
struct TableNodeRows {
    std::vector<PropertyRowSet> Rows;
    // Whether the table gave every row and column its own records list (ParseTableContext): one
    // that did not may be short of rows, and vouches for no count of them.
    bool AllRows = true;
};

// The rows of a table node (a folder's hierarchy or contents table) as the row's blocks hold
// them; nothing when its heap or its table cannot be read.
std::optional<TableNodeRows> ReadTableNode(const BlockReader& reader, const CombinedRow& row,
                                           const NamedPropMap* names);

// ReadTableNode's rows handed to visit one at a time (ForEachTableRow), for a caller that only
// visits them: a large contents table is never held whole. Nothing, and no row handed, when its
// heap or its table cannot be read; else whether the table gave every row (TableNodeRows::
// AllRows).
std::optional<bool> VisitTableNode(const BlockReader& reader, const CombinedRow& row,
                                   const NamedPropMap* names, const TableRowVisitor& visit);

}  // namespace pelmora
