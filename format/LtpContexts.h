#pragma once
// Property contexts and table contexts as they lie on a node's heap: the records of a PC, and
// a TC's columns, row index and row matrix, down to the stored form of each value. The reader
// and the store library each turn these into values of their own.
// MS-PST 2.3.3 PC (Property Context): 2.3.3.3 PC BTH record.
// MS-PST 2.3.4 TC (Table Context): 2.3.4.1 TCINFO, 2.3.4.2 TCOLDESC, 2.3.4.3 the row index
// (TCROWID), 2.3.4.4 the row matrix and its cell existence block.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "format/HeapOnNode.h"

namespace pelmora {

// One property of a PC record or a TC cell before its bytes are fetched: the value itself when
// its type keeps it in place, or else the HNID that names its bytes (0: no bytes stored).
struct LtpProperty {
    uint16_t Id = 0;
    uint16_t Type = 0;
    bool InPlace = false;
    uint32_t Hnid = 0;
    // In place: a 4-byte slot for the small fixed types, 8 bytes for the 8-byte ones.
    std::array<uint8_t, 8> Bytes{};
    uint8_t Size = 0;

    std::span<const uint8_t> Value() const { return {Bytes.data(), Size}; }
};

// The records of a heap that holds a property context, in id order. Nothing when the heap
// holds no PC or its BTH is not one of 2-byte keys and 6-byte entries. `whole`, when given,
// tells whether the BTH gave every record: a branch that cannot be read loses those it held.
// `allocations`, when given, receives the heap ids its BTH itself names (BthLeaves).
std::optional<std::vector<LtpProperty>> ReadPropertyContextRecords(
    const HeapOnNode& heap, bool* whole = nullptr, std::vector<uint32_t>* allocations = nullptr);

// A column of a table (TCOLDESC).
struct TableColumn {
    uint32_t Tag = 0;     // the property id in the high 16 bits, the type in the low
    uint16_t Offset = 0;  // ibData
    uint8_t Width = 0;    // cbData
    uint8_t Bit = 0;      // iBit, the cell's bit in the row's existence bitmap

    uint16_t Id() const { return uint16_t(Tag >> 16); }
    uint16_t Type() const { return uint16_t(Tag); }
};

// One entry of a table's row index (TCROWID): a row id and the row's place in the matrix.
struct TableRowId {
    uint32_t RowId = 0;
    uint32_t Position = 0;
};

// The TCINFO of a table context and what follows from it.
class TableContextLayout {
  public:
    // Nothing when the heap holds no table or its TCINFO is cut short.
    static std::optional<TableContextLayout> Open(const HeapOnNode& heap);

    // The columns whose descriptor is sound, in stored order: a type a file may store, a cell
    // of its type's width, aligned, inside its size group of the row ahead of the existence
    // bitmap, sharing no byte with another, and a bit of its own inside that bitmap. A damaged
    // descriptor leaves its column out, and one that shares its cell or bit its neighbour too.
    const std::vector<TableColumn>& Columns() const { return columns_; }
    // Whether the descriptors agree with each other and the TCINFO as a store writes them:
    // every column kept, in tag order, the bitmap one bit a column, the TCINFO no longer than
    // its descriptors. False means some descriptor, or the column count, is damaged.
    bool LayoutSound() const { return layoutSound_; }
    // cCols: more than Columns() holds when some descriptor was left out.
    size_t StoredColumnCount() const { return storedColumns_; }
    uint16_t RowWidth() const { return rowWidth_; }
    uint32_t RowsHnid() const { return rowsHnid_; }  // hnidRows: where the matrix lies

    // The row index in row-id order. entrySize is the width of a record's row position
    // (0: any). Nothing when the index is not a BTH of 4-byte keys of that entry size.
    // `whole`, when given, tells whether the BTH gave every entry; `allocations` receives
    // the heap ids the index's BTH itself names (BthLeaves).
    std::optional<std::vector<TableRowId>> ReadRowIndex(
        const HeapOnNode& heap, unsigned entrySize = 0, bool* whole = nullptr,
        std::vector<uint32_t>* allocations = nullptr) const;

    // Up to wanted rows of the matrix, in stored order. Rows never span blocks: what is left
    // at a block's end is padding.
    std::vector<std::span<const uint8_t>> SplitRows(
        const std::vector<std::vector<uint8_t>>& blocks,
        size_t wanted = std::numeric_limits<size_t>::max()) const;

    // The cells of one row (RowWidth bytes) that its bitmap marks present, by column.
    // absentCellsClear, when given, is set false where a cell whose existence bit is clear holds
    // other bytes than zeros (every writer leaves an absent cell so); it is left alone otherwise.
    std::vector<LtpProperty> ReadRow(std::span<const uint8_t> row,
                                     bool* absentCellsClear = nullptr) const;

  private:
    std::vector<TableColumn> columns_;
    size_t storedColumns_ = 0;
    bool layoutSound_ = false;
    uint16_t rowWidth_ = 0;      // rgib[TCI_bm]: the end of the bitmap
    uint16_t bitmapOffset_ = 0;  // rgib[TCI_1b]: where the bitmap starts
    uint32_t rowIndex_ = 0;      // hidRowIndex
    uint32_t rowsHnid_ = 0;
};

}  // namespace pelmora
