#include "format/LtpContexts.h"

#include <algorithm>

#include "format/ByteReader.h"
#include "format/LittleEndian.h"
#include "format/PropertyTypes.h"

namespace pelmora {

namespace {

constexpr size_t kTcInfoSize = 22;
constexpr size_t kColumnDescriptorSize = 8;

// A property from its 32-bit slot: a PC record's value, or a narrow cell of a table row.
LtpProperty FromSlot(uint16_t id, uint16_t type, uint32_t slot) {
    LtpProperty property;
    property.Id = id;
    property.Type = type;
    if (IsInlineType(type)) {
        property.InPlace = true;
        Put32(property.Bytes.data(), slot);
        property.Size = 4;
    } else {
        property.Hnid = slot;
    }
    return property;
}

// An 8-byte type fills a cell of 8 bytes; every other type a cell of 1, 2 or 4 (an HNID is 4).
bool WidthFitsType(uint16_t type, uint8_t width) {
    if (IsEightByteType(type)) return width == 8;
    return width == 1 || width == 2 || width == 4;
}

}  // namespace

std::optional<std::vector<LtpProperty>> ReadPropertyContextRecords(
    const HeapOnNode& heap, bool* whole, std::vector<uint32_t>* allocations) {
    if (heap.ClientSig() != HeapPropertyContext) return std::nullopt;
    auto leaves = heap.ReadBth(heap.UserRoot(), 2, 6);
    if (!leaves) return std::nullopt;
    if (whole) *whole = leaves->Whole;
    if (allocations) *allocations = std::move(leaves->Allocations);
    std::vector<LtpProperty> records;
    records.reserve(leaves->Records.size());
    for (auto record : leaves->Records)
        records.push_back(FromSlot(*ReadU16(record, 0), *ReadU16(record, 2), *ReadU32(record, 4)));
    return records;
}

std::optional<TableContextLayout> TableContextLayout::Open(const HeapOnNode& heap) {
    if (heap.ClientSig() != HeapTableContext) return std::nullopt;
    auto info = heap.Find(heap.UserRoot());
    if (!info || info->size() < kTcInfoSize || (*info)[0] != HeapTableContext) return std::nullopt;
    const size_t count = (*info)[1];
    if (kTcInfoSize + count * kColumnDescriptorSize > info->size()) return std::nullopt;

    TableContextLayout table;
    table.storedColumns_ = count;
    table.bitmapOffset_ = *ReadU16(*info, 6);
    table.rowWidth_ = *ReadU16(*info, 8);
    table.rowIndex_ = *ReadU32(*info, 10);
    table.rowsHnid_ = *ReadU32(*info, 14);
    for (size_t c = 0; c < count; ++c) {
        const size_t at = kTcInfoSize + c * kColumnDescriptorSize;
        TableColumn column{*ReadU32(*info, at), *ReadU16(*info, at + 4), (*info)[at + 6],
                           (*info)[at + 7]};
        // The cells lie ahead of the existence bitmap, which ends the row.
        const bool cellInRow = size_t(column.Offset) + column.Width <= table.bitmapOffset_ &&
                               table.bitmapOffset_ <= table.rowWidth_;
        const bool bitInRow = size_t(table.bitmapOffset_) + column.Bit / 8 < table.rowWidth_;
        if (cellInRow && bitInRow && WidthFitsType(column.Type(), column.Width))
            table.columns_.push_back(column);
    }
    return table;
}

std::optional<std::vector<TableRowId>> TableContextLayout::ReadRowIndex(
    const HeapOnNode& heap, unsigned entrySize, bool* whole,
    std::vector<uint32_t>* allocations) const {
    auto leaves = heap.ReadBth(rowIndex_, 4, entrySize);
    if (!leaves) return std::nullopt;
    if (whole) *whole = leaves->Whole;
    if (allocations) *allocations = std::move(leaves->Allocations);
    std::vector<TableRowId> index;
    index.reserve(leaves->Records.size());
    for (auto record : leaves->Records) {
        auto position = ReadUnsigned(record, 4, leaves->EntrySize);
        index.push_back({*ReadU32(record, 0), uint32_t(position.value_or(0))});
    }
    return index;
}

std::vector<std::span<const uint8_t>> TableContextLayout::SplitRows(
    const std::vector<std::vector<uint8_t>>& blocks, size_t wanted) const {
    std::vector<std::span<const uint8_t>> rows;
    if (rowWidth_ == 0) return rows;
    for (const auto& block : blocks) {
        for (size_t at = 0; at + rowWidth_ <= block.size() && rows.size() < wanted; at += rowWidth_)
            rows.emplace_back(block.data() + at, rowWidth_);
    }
    return rows;
}

bool TableContextLayout::AbsentCellsClear(std::span<const uint8_t> row) const {
    if (row.size() < rowWidth_) return true;
    for (const TableColumn& column : columns_) {
        if (row[bitmapOffset_ + column.Bit / 8] & (0x80 >> (column.Bit % 8))) continue;
        const auto cell = row.subspan(column.Offset, column.Width);
        if (std::any_of(cell.begin(), cell.end(), [](uint8_t byte) { return byte != 0; }))
            return false;
    }
    return true;
}

std::vector<LtpProperty> TableContextLayout::ReadRow(std::span<const uint8_t> row) const {
    std::vector<LtpProperty> cells;
    if (row.size() < rowWidth_) return cells;
    cells.reserve(columns_.size());
    for (const TableColumn& column : columns_) {
        // Open keeps only columns whose bit and cell lie inside the row.
        if (!(row[bitmapOffset_ + column.Bit / 8] & (0x80 >> (column.Bit % 8)))) continue;
        auto cell = row.subspan(column.Offset, column.Width);
        if (IsEightByteType(column.Type())) {
            LtpProperty property;
            property.Id = column.Id();
            property.Type = column.Type();
            property.InPlace = true;
            std::copy(cell.begin(), cell.end(), property.Bytes.begin());
            property.Size = 8;
            cells.push_back(property);
        } else {
            const uint32_t slot = uint32_t(*ReadUnsigned(cell, 0, column.Width));
            cells.push_back(FromSlot(column.Id(), column.Type(), slot));
        }
    }
    return cells;
}

}  // namespace pelmora
