#include "format/LtpContexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// The width of the cell a column of the type has: 8 for the 8-byte types, 2 for a 16-bit
// integer, 1 for a boolean, 4 for the other fixed types and for every value kept by an HNID.
unsigned CellWidthOf(uint16_t type) {
    if (IsEightByteType(type)) return 8;
    if (type == PT_SHORT) return 2;
    if (type == PT_BOOLEAN) return 1;
    return 4;
}

// Whether a column's descriptor is one a sound table holds: a type a file may store, a cell of
// that type's width inside the size group of the row the TCINFO's rgib gives it (8- and 4-byte
// cells first, then 2-byte, then 1-byte ones, then the bitmap), aligned within it, and a bit
// inside the bitmap. groupEnds: rgib's four ends.
bool DescriptorFits(const TableColumn& column, const std::array<uint16_t, 4>& groupEnds) {
    if (!IsKnownType(column.Type()) || column.Width != CellWidthOf(column.Type())) return false;
    const size_t end = size_t(column.Offset) + column.Width;
    const size_t groupStart = column.Width >= 4 ? 0 : groupEnds[column.Width == 2 ? 0 : 1];
    const size_t groupEnd = groupEnds[column.Width >= 4 ? 0 : column.Width == 2 ? 1 : 2];
    const bool aligned = column.Offset % std::min<unsigned>(column.Width, 4) == 0;
    const bool bitInBitmap = size_t(groupEnds[2]) + column.Bit / 8 < groupEnds[3];
    return aligned && column.Offset >= groupStart && end <= groupEnd && bitInBitmap;
}

// Leaves out of columns each that shares a byte of its cell or its existence bit with another:
// neither can be told from the other's damage. Every column lies inside the row (rowWidth bytes)
// and names a bit below 256; each byte and bit is counted once per column that claims it (two
// or more read alike), so a table costs its row's width, not its columns' pairs.
void DropSharedCells(std::vector<TableColumn>& columns, size_t rowWidth) {
    std::vector<uint8_t> byteClaims(rowWidth, 0);
    std::array<uint8_t, 256> bitClaims{};
    auto claim = [](uint8_t& claims) { claims = uint8_t(std::min(claims + 1, 2)); };
    for (const TableColumn& column : columns) {
        for (unsigned i = 0; i < column.Width; ++i) claim(byteClaims[column.Offset + i]);
        claim(bitClaims[column.Bit]);
    }
    std::erase_if(columns, [&](const TableColumn& column) {
        if (bitClaims[column.Bit] > 1) return true;
        for (unsigned i = 0; i < column.Width; ++i)
            if (byteClaims[column.Offset + i] > 1) return true;
        return false;
    });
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
    const std::array<uint16_t, 4> groupEnds{*ReadU16(*info, 2), *ReadU16(*info, 4),
                                            *ReadU16(*info, 6), *ReadU16(*info, 8)};
    table.bitmapOffset_ = groupEnds[2];
    table.rowWidth_ = groupEnds[3];
    table.rowIndex_ = *ReadU32(*info, 10);
    table.rowsHnid_ = *ReadU32(*info, 14);
    // Every table a store writes lists its columns in tag order, and a bitmap of one bit for
    // each column and no more bytes than those take.
    const bool groupsInOrder = std::is_sorted(groupEnds.begin(), groupEnds.end());
    bool tagsAscending = true;
    uint32_t previousTag = 0;
    for (size_t c = 0; c < count; ++c) {
        const size_t at = kTcInfoSize + c * kColumnDescriptorSize;
        TableColumn column{*ReadU32(*info, at), *ReadU16(*info, at + 4), (*info)[at + 6],
                           (*info)[at + 7]};
        if (c > 0 && column.Tag <= previousTag) tagsAscending = false;
        previousTag = column.Tag;
        if (groupsInOrder && column.Bit < count && DescriptorFits(column, groupEnds))
            table.columns_.push_back(column);
    }
    DropSharedCells(table.columns_, table.rowWidth_);
    table.layoutSound_ = groupsInOrder && tagsAscending &&
                         size_t(table.rowWidth_) - table.bitmapOffset_ == (count + 7) / 8 &&
                         table.columns_.size() == count;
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
