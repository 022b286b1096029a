#pragma once
// Reading rows of COMBINED (or of a copy of it) as the extraction uses them.
#include <sqlite3.h>

#include "pst/BlockRefs.h"
#include "scan/FolderExtraction.h"

namespace pelmora {

// The columns of a CombinedRow, in the order ReadCombinedRow reads them; the table name and
// any condition follow.
inline constexpr const char* kCombinedColumns =
    "SELECT BcId, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, ParentId, "
    "SameId, C4IdIsDel FROM ";

// The current row of a query that starts with kCombinedColumns.
CombinedRow ReadCombinedRow(sqlite3_stmt* row);

// The locator of a row's node, under the given parent, for the decoder.
NodeLocator LocatorOf(const CombinedRow& row, uint64_t parentId);

}  // namespace pelmora
