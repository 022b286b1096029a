#include "pst/TableContext.h"

#include <span>

#include "format/ByteReader.h"

namespace pelmora {

namespace {

constexpr uint8_t kTableType = 0x7C;
constexpr size_t kTcInfoSize = 22;
constexpr size_t kColumnDescriptorSize = 8;

struct ColumnDescriptor {
    uint16_t Type = 0;
    uint16_t Id = 0;
    uint16_t Offset = 0;  // ibData
    uint8_t Width = 0;    // cbData
    uint8_t Bit = 0;      // iBit, the cell-existence bit
};

// The rows of a row matrix: whole rows of each block, the padding at a block's end dropped.
std::vector<std::span<const uint8_t>> SplitRows(const LeafBlocks& blocks, size_t rowWidth,
                                                size_t wanted) {
    std::vector<std::span<const uint8_t>> rows;
    for (const auto& block : blocks) {
        for (size_t at = 0; at + rowWidth <= block.size() && rows.size() < wanted; at += rowWidth)
            rows.emplace_back(block.data() + at, rowWidth);
    }
    return rows;
}

bool CellExists(std::span<const uint8_t> row, size_t bitmapOffset, uint8_t bit) {
    auto byte = ReadU8(row, bitmapOffset + bit / 8);
    return byte && (*byte & (0x80 >> (bit % 8)));
}

}  // namespace

std::optional<std::vector<PropertyRowSet>> ParseTableContext(const PropertyDecodeContext& context) {
    const HeapOnNode& heap = context.Heap;
    if (heap.ClientSig() != HeapTableContext) return std::nullopt;
    auto info = heap.Find(heap.UserRoot());
    if (!info || info->size() < kTcInfoSize || (*info)[0] != kTableType) return std::nullopt;
    unsigned columnCount = (*info)[1];
    if (kTcInfoSize + columnCount * kColumnDescriptorSize > info->size()) return std::nullopt;
    size_t rowWidth = *ReadU16(*info, 8);      // rgib[TCI_bm]: the end of the cell bitmap
    size_t bitmapOffset = *ReadU16(*info, 6);  // rgib[TCI_1b]: where the bitmap starts
    uint32_t rowIndex = *ReadU32(*info, 10);
    uint32_t rowsId = *ReadU32(*info, 14);

    std::vector<ColumnDescriptor> columns;
    for (unsigned c = 0; c < columnCount; ++c) {
        size_t at = kTcInfoSize + c * kColumnDescriptorSize;
        ColumnDescriptor column{*ReadU16(*info, at), *ReadU16(*info, at + 2),
                                *ReadU16(*info, at + 4), (*info)[at + 6], (*info)[at + 7]};
        // A cell must lie inside the row, before the bitmap's end.
        if (size_t(column.Offset) + column.Width > rowWidth) continue;
        columns.push_back(column);
    }

    auto index = heap.ReadBth(rowIndex, 4, 0);
    if (!index) return std::nullopt;
    std::vector<PropertyRowSet> rows;
    if (index->Records.empty() || rowsId == 0 || rowWidth == 0) return rows;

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
    auto rowBytes = SplitRows(matrix, rowWidth, index->Records.size());

    rows.reserve(rowBytes.size());
    for (auto row : rowBytes) {
        PropertyRowSet set;
        set.RowCount = static_cast<uint32_t>(rowBytes.size());
        for (const auto& column : columns) {
            if (!CellExists(row, bitmapOffset, column.Bit)) continue;
            auto cell = row.subspan(column.Offset, column.Width);
            if (IsEightByteType(column.Type) && column.Width == 8) {
                PropertyValue value;
                value.Id = column.Id;
                value.MapId = column.Id;
                TranslateNamedId(context, value);
                value.Type = column.Type;
                value.Data = std::vector<uint8_t>(cell.begin(), cell.end());
                set.Values.push_back(std::move(value));
                continue;
            }
            if (column.Width == 0 || column.Width > 4 || column.Width == 3) continue;
            uint32_t slot = static_cast<uint32_t>(*ReadUnsigned(cell, 0, column.Width));
            if (auto value = DecodeSlotValue(context, column.Id, column.Type, slot))
                set.Values.push_back(std::move(*value));
        }
        rows.push_back(std::move(set));
    }
    return rows;
}

}  // namespace pelmora
