#include "writers/StoredValueCarry.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "format/PropertySets.h"
#include "state/NamedStrings.h"
#include "writers/ItemWriterFrame.h"

namespace pelmora {
namespace {

// Values the store makes for every new object, or that tie an object to its own file: keys
// and ids, sizes, row and attachment numbers, change tracking, the parent and the store, the
// class and flags the frame creates the item with, the code page of 8-bit texts (the copy
// stores every text in Unicode) and how an attachment holds its bytes (the store decides that).
constexpr std::array<uint16_t, 23> kMadeByTheStore = {
    0x001A, 0x0E07, 0x0E08, 0x0E09, 0x0E20, 0x0E21, 0x0E27, 0x0FF4, 0x0FF6, 0x0FF7, 0x0FF8, 0x0FF9,
    0x0FFA, 0x0FFB, 0x0FFE, 0x3000, 0x3705, 0x3FFD, 0x65E2, 0x65E3, 0x67F2, 0x67F3, 0x0FFF,
};
// The times an object was created and last changed: an item keeps its own, whatever its kind
// (the store would give it the moment of the copy); an attachment or a row is the store's.
constexpr uint16_t PR_CREATION_TIME = 0x3007;
constexpr uint16_t PR_LAST_MODIFICATION_TIME = 0x3008;
// The members of a distribution list and their checksum: the list's writer adds the members one
// by one, and the store sums them up.
constexpr uint32_t kListMemberLids[] = {0x8054, 0x8055, 0x804C};

// A recipient row's entry id names the recipient, not the row: it is carried.
constexpr uint16_t PR_ENTRYID = 0x0FFF;

bool MadeByTheStore(uint16_t id, StoredValueOwner owner) {
    if (id == PR_ENTRYID) return owner != StoredValueOwner::Recipient;
    if (id == PR_CREATION_TIME || id == PR_LAST_MODIFICATION_TIME)
        return owner != StoredValueOwner::Item;
    return std::find(kMadeByTheStore.begin(), kMadeByTheStore.end(), id) != kMadeByTheStore.end();
}

// What the store derives on adding: a recipient row's transmittable and recipient display
// names and its SMTP address; an attachment's display name, file names and extension.
constexpr uint32_t kDerivedOnRows[] = {0x3A20001F, 0x5FF6001F, 0x39FE001F};
constexpr uint32_t kDerivedOnAttachments[] = {0x3001001F, 0x3704001F, 0x3707001F, 0x3703001F};

}  // namespace

void RemoveDerivedValues(ItemWriterFrame& frame, const StoredProperties& values,
                         StoredValueOwner owner, const std::function<bool(int32_t)>& remove) {
    // An object made from fields alone (no value read from a file) is new: it keeps them all.
    if (values.empty()) return;
    const std::span<const uint32_t> derived =
        owner == StoredValueOwner::Recipient    ? std::span<const uint32_t>(kDerivedOnRows)
        : owner == StoredValueOwner::Attachment ? std::span<const uint32_t>(kDerivedOnAttachments)
                                                : std::span<const uint32_t>();
    for (uint32_t tag : derived) {
        const bool stored = std::ranges::any_of(values, [tag](const StoredProperty& value) {
            return !value.Named && value.Id == tag >> 16;
        });
        if (!stored) frame.Check(remove(int32_t(tag)), sid::StoreRefusedRemoval, HexText(tag));
    }
}

void PutStoredValues(ItemWriterFrame& frame, const StoredProperties& values, StoredValueOwner owner,
                     const std::function<bool(int32_t, DispatchValue)>& put) {
    if (frame.NewItem.IsEmpty()) return;
    for (const StoredProperty& value : values) {
        uint32_t id = value.Id;
        std::string what;
        if (value.Named && !value.Name && value.Set == kPsetIdAddress.Bytes &&
            std::ranges::find(kListMemberLids, value.Lid) != std::end(kListMemberLids)) {
            continue;
        }
        if (value.Named) {
            // The output's map gives the id; the set and name are what identify the property.
            auto named = frame.NewItem.GetNamedPropertyId(
                Guid{value.Set}.ToString(),
                value.Name ? DispatchValue(*value.Name) : DispatchValue(int32_t(value.Lid)));
            id = uint32_t(named.Value) >> 16;
            what = value.Name ? *value.Name : HexText(value.Lid);
            if (!frame.Check(named.Ok && id >= 0x8000 && id != 0xFFFF, sid::StoreGaveNoNamedId,
                             what))
                continue;
        } else {
            if (MadeByTheStore(value.Id, owner)) continue;
            what = HexText(value.Id);
        }
        frame.Check(put(int32_t((id << 16) | value.Type), value.Bytes), sid::StoreRefusedProperty,
                    what);
    }
}

}  // namespace pelmora
