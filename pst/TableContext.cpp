#include "pst/TableContext.h"

namespace pelmora {

std::optional<std::vector<PropertyRowSet>> ParseTableContext(const PropertyDecodeContext& context,
                                                             std::vector<uint32_t>* columns,
                                                             bool* allRows) {
    bool unused = true;
    bool& all = allRows != nullptr ? *allRows : unused;
    all = true;
    const HeapOnNode& heap = context.Heap;
    auto table = TableContextLayout::Open(heap);
    if (!table) return std::nullopt;
    if (columns) {
        columns->clear();
        for (const TableColumn& column : table->Columns()) columns->push_back(column.Tag);
    }
    bool indexWhole = true;
    auto index = table->ReadRowIndex(heap, 0, &indexWhole);
    if (!index) return std::nullopt;
    all = indexWhole;
    std::vector<PropertyRowSet> rows;
    if (index->empty()) return rows;
    // From here on the index lists rows: a matrix that gives fewer has lost the others.
    all = false;
    const uint32_t rowsId = table->RowsHnid();
    if (rowsId == 0 || table->RowWidth() == 0) return rows;

    LeafBlocks matrix;
    if (IsHeapId(rowsId)) {
        auto bytes = heap.Find(rowsId);
        if (!bytes) return rows;
        matrix.emplace_back(bytes->begin(), bytes->end());
    } else if (context.Subnodes) {
        auto blocks = context.Subnodes->ReadSubnodeBlocks(rowsId);
        if (!blocks) return rows;
        matrix = std::move(*blocks);
    }
    // The rows in the matrix's order; the index gives only how many there are.
    auto rowBytes = table->SplitRows(matrix, index->size());
    all = indexWhole && rowBytes.size() == index->size();

    rows.reserve(rowBytes.size());
    for (auto row : rowBytes) {
        PropertyRowSet set = DecodeRecords(context, table->ReadRow(row), false);
        set.RowCount = static_cast<uint32_t>(rowBytes.size());
        rows.push_back(std::move(set));
    }
    return rows;
}

}  // namespace pelmora
