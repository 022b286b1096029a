#pragma once
// Table contexts: rows of properties such as a message's recipient and attachment tables.
// MS-PST 2.3.4 TC (Table Context), read by format/LtpContexts.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pst/PropertyContext.h"

namespace pelmora {

// Parses a heap that holds a table context into its rows, in the table's order. Nothing when
// the heap does not hold a table; a table without rows gives an empty list. `columns`, when
// given, receives the tags of the table's columns in stored order. The rows are those the row
// matrix holds. `allRows`, when given, tells whether the table agrees with itself: whether the
// row index lists exactly the matrix's rows (its row count by the matrix's size and the row
// width, each entry naming a row that carries its row id) and every column descriptor fits the
// row and its existence bitmap. A matrix that cannot be read, one shorter or longer than the
// index, an index that lost a branch or a column left out gives what can be read and says so.
// What every row of a table of a known kind shows where it is sound: the columns it carries
// wherever the table has them, and absent cells that hold only zeros. A row that shows
// otherwise has a damaged existence bitmap, and the table is not read whole.
struct TableRowDemands {
    std::span<const uint16_t> Columns;
    bool AbsentCellsClear = false;
};

std::optional<std::vector<PropertyRowSet>> ParseTableContext(
    const PropertyDecodeContext& context, std::vector<uint32_t>* columns = nullptr,
    bool* allRows = nullptr, const TableRowDemands& demands = {});

// One decoded row of a table, handed over as soon as it is read; the visitor may take it.
using TableRowVisitor = std::function<void(PropertyRowSet& row)>;

// ParseTableContext's rows handed to visit one at a time, in the table's order, so that a large
// table's rows are never held together. False, and no row handed, when the heap does not hold a
// table. `allRows` is final once it returns.
bool ForEachTableRow(const PropertyDecodeContext& context, const TableRowVisitor& visit,
                     std::vector<uint32_t>* columns = nullptr, bool* allRows = nullptr,
                     const TableRowDemands& demands = {});

}  // namespace pelmora
