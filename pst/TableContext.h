#pragma once
// Table contexts: rows of properties such as a message's recipient and attachment tables.
// MS-PST 2.3.4 TC (Table Context), read by format/LtpContexts.h.
#include <optional>
#include <vector>

#include "pst/PropertyContext.h"

namespace pelmora {

// Parses a heap that holds a table context into its rows, in the table's order. Nothing when
// the heap does not hold a table; a table without rows gives an empty list. `columns`, when
// given, receives the tags of the table's columns in stored order. `allRows`, when given, tells
// whether the row matrix gave every row the row index lists and the index listed every row: a
// matrix that cannot be read, one shorter than the index, or an index that lost a branch gives
// the rows it holds and says so.
std::optional<std::vector<PropertyRowSet>> ParseTableContext(
    const PropertyDecodeContext& context, std::vector<uint32_t>* columns = nullptr,
    bool* allRows = nullptr);

}  // namespace pelmora
