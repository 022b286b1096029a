#pragma once
// Values a store works out from others of the same row and writes beside them: a person's
// search key from the address type and address, an address type with its address, the
// conversation topic with the subject. Where one no longer agrees with what it is worked out
// from, one of them was damaged (cut, lengthened, emptied) and the derived one is not read.
// MS-OXCPRPT PidTagSearchKey; MS-OXOMSG 2.2.1; MS-OXCMSG 2.2.1.5.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "pst/PropertyValue.h"

namespace pelmora {

// The unnamed ids the derived values and what they are worked out from have.
inline constexpr uint16_t kDerivedValueIds[] = {
    0x0C1D, 0x0C1E, 0x0C1F,  // the sender's search key, address type and address
    0x003B, 0x0064, 0x0065,  // the represented sender's
    0x0051, 0x0075, 0x0076,  // who received it
    0x0052, 0x0077, 0x0078,  // whom it was received for
    0x300B, 0x3002, 0x3003,  // a recipient row's own
    0x0037, 0x003D,          // the subject and its prefix
    0x0070, 0x0E1D,          // the topic and the normalized subject
};

// Where the values of those ids stand in a row, noted while the row is decoded, so that the row
// is not read a second time for them.
class DerivedPlaces {
  public:
    static constexpr uint16_t kLastId = 0x300B;

    // The places of the unnamed values of row, read afresh (after values were taken out).
    static DerivedPlaces Of(const PropertyRowSet& row);

    // Notes that the row's value at `at` has the unnamed id.
    void Note(uint16_t id, std::size_t at) {
        // Every value of every row comes here: each id's slot is one load away.
        if (id > kLastId) return;
        const int8_t slot = kSlotOfId[id];
        if (slot < 0) return;
        At[std::size_t(slot)] = std::ptrdiff_t(at);
        any_ = true;
    }
    bool Any() const { return any_; }
    // The place of the value of one of kDerivedValueIds, -1 where the row has none.
    std::ptrdiff_t operator[](uint16_t id) const { return At[std::size_t(kSlotOfId[id])]; }

  private:
    static constexpr auto kSlotOfId = [] {
        std::array<int8_t, kLastId + 1> slots{};
        slots.fill(-1);
        for (std::size_t slot = 0; slot < std::size(kDerivedValueIds); ++slot)
            slots[kDerivedValueIds[slot]] = int8_t(slot);
        return slots;
    }();
    std::array<std::ptrdiff_t, std::size(kDerivedValueIds)> At = [] {
        std::array<std::ptrdiff_t, std::size(kDerivedValueIds)> none{};
        none.fill(-1);
        return none;
    }();
    bool any_ = false;
};

// Moves to row's unread records each search key that its address type and address do not
// give, each address type emptied beside a non-empty address, and a conversation topic emptied
// while the subject gives one. places: where the values of kDerivedValueIds stand in row.
void HoldDerivedValues(PropertyRowSet& row, const DerivedPlaces& places);

}  // namespace pelmora
