#pragma once
// The contents-table rows of a folder, packed into one buffer until the store is closed: a
// saved message costs the bytes of its row's values and an index entry, not a property bag of
// its own, so a store of many messages stays small in memory.
#include <cstdint>
#include <vector>

#include "pststore/PropertyValue.h"

namespace pelmora::pststore {

class PackedRows {
  public:
    // Adds or replaces the row of rowId.
    void Set(uint32_t rowId, const PropertyBag& row, bool unread);
    bool Erase(uint32_t rowId);
    size_t Size() const { return index_.size(); }
    uint32_t UnreadCount() const { return unread_; }
    // Bytes of the packed values of the rows there are now.
    uint64_t LiveBytes() const { return data_.size() - garbage_; }
    // Row ids in rising order, and the row at a position of that order.
    uint32_t IdAt(size_t position) const { return index_[position].RowId; }
    PropertyBag RowAt(size_t position) const;
    std::vector<uint32_t> Ids() const;

  private:
    struct Entry {
        uint32_t RowId = 0;
        uint32_t Length = 0;
        uint64_t Offset = 0;
        bool Unread = false;
    };
    std::vector<Entry>::iterator Find(uint32_t rowId);
    void Compact();

    std::vector<Entry> index_;
    Bytes data_;
    uint64_t garbage_ = 0;  // bytes of replaced or erased rows still in data_
    uint32_t unread_ = 0;
};

}  // namespace pelmora::pststore
