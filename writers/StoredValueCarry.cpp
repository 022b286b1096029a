#include "writers/StoredValueCarry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "writers/ItemWriterFrame.h"

namespace pelmora {
namespace {

// Values the store makes for every new object, or that tie an object to its own file: keys
// and ids, sizes, row and attachment numbers, the times of creation and change, change
// tracking, the parent and the store, the class and flags the frame creates the item with,
// the code page of 8-bit texts (the copy stores every text in Unicode) and how an attachment
// holds its bytes (the store decides that).
constexpr std::array<uint16_t, 25> kMadeByTheStore = {
    0x001A, 0x0E07, 0x0E08, 0x0E09, 0x0E20, 0x0E21, 0x0E27, 0x0FF4, 0x0FF6,
    0x0FF7, 0x0FF8, 0x0FF9, 0x0FFA, 0x0FFB, 0x0FFE, 0x3000, 0x3007, 0x3008,
    0x3705, 0x3FFD, 0x65E2, 0x65E3, 0x67F2, 0x67F3, 0x0FFF,
};
// The members of a distribution list and their checksum: the list's writer adds the members one
// by one, and the store sums them up.
constexpr uint32_t kListMemberLids[] = {0x8054, 0x8055, 0x804C};
constexpr std::array<uint8_t, 16> kPsetIdAddress = {0x04, 0x20, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                    0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// A recipient row's entry id names the recipient, not the row: it is carried.
constexpr uint16_t PR_ENTRYID = 0x0FFF;

bool MadeByTheStore(uint16_t id, StoredValueOwner owner) {
    if (id == PR_ENTRYID) return owner != StoredValueOwner::Recipient;
    return std::find(kMadeByTheStore.begin(), kMadeByTheStore.end(), id) != kMadeByTheStore.end();
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" of a GUID's stored bytes (the first three fields
// little-endian).
std::string GuidText(const std::array<uint8_t, 16>& g) {
    char text[40];
    std::snprintf(text, sizeof text,
                  "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[3],
                  g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                  g[14], g[15]);
    return text;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace

void PutStoredValues(ItemWriterFrame& frame, const StoredProperties& values, StoredValueOwner owner,
                     const std::function<bool(int32_t, DispatchValue)>& put) {
    if (frame.NewItem.IsEmpty()) return;
    for (const StoredProperty& value : values) {
        uint32_t id = value.Id;
        std::string what;
        if (value.Named && !value.Name && value.Set == kPsetIdAddress &&
            std::ranges::find(kListMemberLids, value.Lid) != std::end(kListMemberLids)) {
            continue;
        }
        if (value.Named) {
            // The output's map gives the id; the set and name are what identify the property.
            auto named = frame.NewItem.GetNamedPropertyId(
                GuidText(value.Set),
                value.Name ? DispatchValue(*value.Name) : DispatchValue(int32_t(value.Lid)));
            id = uint32_t(named.Value) >> 16;
            what = "named " + (value.Name ? *value.Name : Hex(value.Lid));
            if (!frame.Check(named.Ok && id >= 0x8000 && id != 0xFFFF, "an id for " + what))
                continue;
        } else {
            if (MadeByTheStore(value.Id, owner)) continue;
            what = "tag " + Hex(value.Id);
        }
        frame.Check(put(int32_t((id << 16) | value.Type), value.Bytes), "stored value " + what);
    }
}

}  // namespace pelmora
