#include "format/LtpContexts.h"

#include <algorithm>
#include <array>
#include <bitset>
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

// The bytes of a row, one bit a byte: a row is at most 65535 bytes, and only the words a
// table's row spans are cleared, so a table costs its row's width in words, not in bytes.
class RowByteSet {
  public:
    explicit RowByteSet(size_t rowWidth) : words_((rowWidth + 63) / 64) {
        std::fill_n(bits_.begin(), words_, 0);
    }
    // The cell of width bytes (at most 8) at offset, as a mask over the two words it may span.
    struct Cell {
        size_t Word;
        uint64_t Low, High;
    };
    static Cell CellAt(size_t offset, unsigned width) {
        const uint64_t ones = (uint64_t{1} << width) - 1;
        const unsigned shift = offset % 64;
        return {offset / 64, ones << shift, shift + width > 64 ? ones >> (64 - shift) : 0};
    }
    bool Any(const Cell& cell) const {
        return (bits_[cell.Word] & cell.Low) != 0 ||
               (cell.High != 0 && (bits_[cell.Word + 1] & cell.High) != 0);
    }
    void Add(const Cell& cell) {
        bits_[cell.Word] |= cell.Low;
        if (cell.High != 0) bits_[cell.Word + 1] |= cell.High;
    }

  private:
    size_t words_;
    std::array<uint64_t, 1024> bits_;  // uninitialised beyond words_
};

// Leaves out of columns each that shares a byte of its cell or its existence bit with another:
// neither can be told from the other's damage. Every column lies inside the row (rowWidth bytes)
// and names a bit below 256. Each byte and bit is noted as claimed, and as shared once a second
// column claims it.
void DropSharedCells(std::vector<TableColumn>& columns, size_t rowWidth) {
    RowByteSet claimed(rowWidth), shared(rowWidth);
    std::bitset<256> bitClaimed, bitShared;
    bool anyShared = false;
    for (const TableColumn& column : columns) {
        const auto cell = RowByteSet::CellAt(column.Offset, column.Width);
        // Marking the later column's whole cell is enough: a column that reaches into it shares
        // a byte with that column.
        if (claimed.Any(cell)) {
            shared.Add(cell);
            anyShared = true;
        }
        claimed.Add(cell);
        if (bitClaimed[column.Bit]) {
            bitShared[column.Bit] = true;
            anyShared = true;
        }
        bitClaimed[column.Bit] = true;
    }
    if (!anyShared) return;
    std::erase_if(columns, [&](const TableColumn& column) {
        return bitShared[column.Bit] || shared.Any(RowByteSet::CellAt(column.Offset, column.Width));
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
    // each column and no more bytes than those take; its TCINFO ends with its last descriptor
    // (so do all 1,377 tables of the samples).
    const bool groupsInOrder = std::is_sorted(groupEnds.begin(), groupEnds.end());
    bool tagsAscending = true;
    uint32_t previousTag = 0;
    table.columns_.reserve(count);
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
                         info->size() == kTcInfoSize + count * kColumnDescriptorSize &&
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

std::vector<LtpProperty> TableContextLayout::ReadRow(std::span<const uint8_t> row,
                                                     bool* absentCellsClear) const {
    std::vector<LtpProperty> cells;
    if (row.size() < rowWidth_) return cells;
    cells.reserve(columns_.size());
    for (const TableColumn& column : columns_) {
        // Open keeps only columns whose bit and cell lie inside the row.
        const auto cell = row.subspan(column.Offset, column.Width);
        if (!(row[bitmapOffset_ + column.Bit / 8] & (0x80 >> (column.Bit % 8)))) {
            if (absentCellsClear != nullptr &&
                std::any_of(cell.begin(), cell.end(), [](uint8_t byte) { return byte != 0; }))
                *absentCellsClear = false;
            continue;
        }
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
