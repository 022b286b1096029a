#pragma once
// The contents-table rows of a folder, packed until the store is closed: a saved message costs
// an index entry here and the bytes of its row's values in the store's SpillFile, not a property
// bag of its own, so a store of many messages stays small in memory. A replaced or erased row's
// bytes stay behind in the spill unread.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/SpillFile.h"
#include "pststore/PropertyValue.h"
#include "pststore/StoreResult.h"

namespace pelmora::pststore {

class PackedRows {
  public:
    // Adds or replaces the row of rowId, its values kept in spill.
    void Set(SpillFile& spill, uint32_t rowId, const PropertyBag& row, bool unread);
    bool Erase(uint32_t rowId);
    size_t Size() const { return index_.size(); }
    uint32_t UnreadCount() const { return unread_; }
    // Bytes of the packed values of the rows there are now.
    uint64_t LiveBytes() const { return live_; }
    // Row ids in rising order, and the row at a position of that order.
    uint32_t IdAt(size_t position) const { return index_[position].RowId; }
    Status RowAt(SpillFile& spill, size_t position, PropertyBag& row) const;
    std::vector<uint32_t> Ids() const;

  private:
    // 16 bytes a row: a folder of a million messages keeps 16 MB of them.
    struct Entry {
        uint32_t RowId = 0;
        uint32_t Length = 0;
        uint64_t Offset : 63 = 0;
        uint64_t Unread : 1 = 0;
    };
    static_assert(sizeof(Entry) == 16);
    std::deque<Entry>::iterator Find(uint32_t rowId);

    // In blocks, so that growing never holds the entries twice or room for as many again.
    std::deque<Entry> index_;
    uint32_t unread_ = 0;
    uint64_t live_ = 0;
};

}  // namespace pelmora::pststore
