#include "pst/TableContext.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "format/ByteReader.h"

namespace pelmora {

namespace {

// The blocks of a table's row matrix; nothing when the matrix the table names cannot be read.
// A table that names none has an empty one.
std::optional<LeafBlocks> ReadRowMatrix(const PropertyDecodeContext& context,
                                        const TableContextLayout& table) {
    const uint32_t rowsId = table.RowsHnid();
    if (rowsId == 0) return LeafBlocks{};
    if (IsHeapId(rowsId)) {
        auto bytes = context.Heap.Find(rowsId);
        if (!bytes) return std::nullopt;
        return LeafBlocks{std::vector<uint8_t>(bytes->begin(), bytes->end())};
    }
    if (!context.Subnodes) return std::nullopt;
    return context.Subnodes->ReadSubnodeBlocks(rowsId);
}

// Whether the row index and the matrix list the same rows: one entry for each row the matrix
// holds, each naming a row of the matrix that starts with the entry's row id.
bool IndexAgreesWithRows(const std::vector<TableRowId>& index,
                         const std::vector<std::span<const uint8_t>>& rows) {
    if (index.size() != rows.size()) return false;
    for (const TableRowId& entry : index) {
        if (entry.Position >= rows.size() || ReadU32(rows[entry.Position], 0) != entry.RowId)
            return false;
    }
    return true;
}

// The row id column (PidTagLtpRowId), which every row of a table carries.
constexpr uint16_t kRowIdColumn = 0x67F2;

// The most rows whose cells are held between reading them and decoding them.
constexpr std::size_t kKeptCellRows = 256;

bool HasColumn(const TableContextLayout& table, uint16_t id) {
    return std::any_of(table.Columns().begin(), table.Columns().end(),
                       [id](const TableColumn& column) { return column.Id() == id; });
}

}  // namespace

bool ForEachTableRow(const PropertyDecodeContext& context, const TableRowVisitor& visit,
                     std::vector<uint32_t>* columns, bool* allRows,
                     const TableRowDemands& demands) {
    bool unused = true;
    bool& all = allRows != nullptr ? *allRows : unused;
    all = true;
    const HeapOnNode& heap = context.Heap;
    auto table = TableContextLayout::Open(heap);
    if (!table) return false;
    if (columns) {
        columns->clear();
        for (const TableColumn& column : table->Columns()) columns->push_back(column.Tag);
    }
    bool indexWhole = true;
    // What the table's own structures name: its TCINFO, its row index and its matrix; the cells
    // of every row add theirs below.
    NamedIdsBuffer& buffer = NamedIdsBuffer::OfThisThread();
    std::vector<uint32_t> named = buffer.Take();
    auto index = table->ReadRowIndex(heap, 0, &indexWhole, &named);
    if (!index) return false;
    // A column whose descriptor is damaged is lost from every row.
    all = indexWhole && table->LayoutSound();

    auto matrix = ReadRowMatrix(context, *table);
    if (!matrix) {
        // A table whose index lists no rows lacks nothing its matrix held.
        if (!index->empty()) all = false;
        return true;
    }
    // The matrix holds the rows, in its order; the index only finds them. Rows the matrix
    // holds and the index lost are read all the same, and the disagreement is said.
    auto rowBytes = table->SplitRows(*matrix);
    if (!IndexAgreesWithRows(*index, rowBytes)) all = false;

    // Every row's cells name their heap ids before any row is decoded (a heap id named twice is
    // damage, whichever rows name it). A small table's cells are kept for the decoding; a large
    // one's are read again there, so that they are never held together.
    const bool keepCells = rowBytes.size() <= kKeptCellRows;
    // A row whose existence bitmap marks its own row id absent has a damaged bitmap: the cells
    // it marks present or absent cannot be trusted, and the table is not read whole.
    // So does one that lacks a column its table's kind has in every row, or that marks absent
    // a cell holding bytes.
    std::vector<uint16_t> required;
    if (HasColumn(*table, kRowIdColumn)) required.push_back(kRowIdColumn);
    for (const uint16_t id : demands.Columns)
        if (HasColumn(*table, id)) required.push_back(id);
    std::vector<std::vector<LtpProperty>> cellsOfRows;
    if (keepCells) cellsOfRows.reserve(rowBytes.size());
    named.push_back(heap.UserRoot());
    named.push_back(table->RowsHnid());
    for (auto row : rowBytes) {
        std::vector<LtpProperty> cells =
            table->ReadRow(row, demands.AbsentCellsClear ? &all : nullptr);
        AddNamedIds(cells, named);
        if (keepCells) cellsOfRows.push_back(std::move(cells));
    }
    KeepShared(named);

    for (std::size_t at = 0; at < rowBytes.size(); ++at) {
        std::vector<LtpProperty> cells =
            keepCells ? std::move(cellsOfRows[at]) : table->ReadRow(rowBytes[at]);
        for (const uint16_t id : required)
            if (std::none_of(cells.begin(), cells.end(),
                             [id](const LtpProperty& cell) { return cell.Id == id; }))
                all = false;
        PropertyRowSet set = DecodeRecords(context, cells, false, named);
        set.RowCount = static_cast<uint32_t>(rowBytes.size());
        visit(set);
    }
    buffer.Keep(std::move(named));
    return true;
}

std::optional<std::vector<PropertyRowSet>> ParseTableContext(const PropertyDecodeContext& context,
                                                             std::vector<uint32_t>* columns,
                                                             bool* allRows,
                                                             const TableRowDemands& demands) {
    std::vector<PropertyRowSet> rows;
    if (!ForEachTableRow(
            context, [&rows](PropertyRowSet& row) { rows.push_back(std::move(row)); }, columns,
            allRows, demands))
        return std::nullopt;
    return rows;
}

}  // namespace pelmora
