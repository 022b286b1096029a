#pragma once
// A person's address given twice: in a one-off entry id, and in the address properties beside
// it (the sender's, the represented sender's, the receivers', a recipient row's own). A file writes
// both from one address, so where they disagree, or the property is gone while the entry id gives
// one, the property was damaged (retagged, cut, its heap id lost) and is not read.
// MS-OXCDATA 2.2.5.1 One-Off EntryID; MS-OXOMSG 2.2.1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "pst/PropertyValue.h"

namespace pelmora {

// An entry id, and the property that gives its address again. (The address types are not held
// against each other: this program's own outputs of earlier versions gave a directory entry's
// sender the type "SMTP".)
struct AddressPair {
    uint16_t EntryId;
    uint16_t Address;
};
inline constexpr AddressPair kAddressPairs[] = {
    {0x0C19, 0x0C1F},  // the sender
    {0x0041, 0x0065},  // the represented sender
    {0x0FFF, 0x3003},  // a recipient row's own
    {0x003F, 0x0076},  // the receiver
    {0x0043, 0x0078},  // the represented receiver
};

// Where the values of the pairs' ids stand in a row, noted while the row is decoded, so that
// the row is not read a second time for them.
class AddressPlaces {
  public:
    // Notes that the row's value at `at` has the unnamed id.
    void Note(uint16_t id, std::size_t at) {
        // Every value of a scan comes here: an id past the pairs' is passed over at once.
        if (id > kLastId) return;
        for (std::size_t pair = 0; pair < std::size(kAddressPairs); ++pair) {
            if (id == kAddressPairs[pair].EntryId) {
                EntryIds[pair] = int32_t(at);
                anyEntryId_ = true;
            } else if (id == kAddressPairs[pair].Address) {
                Addresses[pair] = int32_t(at);
            }
        }
    }
    bool AnyEntryId() const { return anyEntryId_; }

    // The place of each pair's value, -1 where the row has none.
    using Places = std::array<int32_t, std::size(kAddressPairs)>;
    Places EntryIds = None();
    Places Addresses = None();

  private:
    static constexpr Places None() {
        Places none{};
        none.fill(-1);
        return none;
    }
    static constexpr uint16_t kLastId = 0x3003;
    bool anyEntryId_ = false;
};

// Moves each address property of row that a one-off entry id of row does not give alike to its
// unread records, and lists there each one the row lacks though the entry id gives it. places:
// where the pairs' values stand in row.
void HoldAddressesToEntryIds(PropertyRowSet& row, const AddressPlaces& places);

}  // namespace pelmora
