/*
 * For each pair whose one-off entry id gives a non-empty address, the address property at the
 * place noted in AddressPlaces is checked against it. A property that is absent is recorded as
 * unread, unless its id already is. A text property that differs is recorded as unread and
 * removed. Because the noted places index row.Values, no value is erased during the scan; removals
 * wait until it ends.
 */
#include "pst/AddressAgreement.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "format/PropertyTypes.h"
#include "pst/EntryIdShape.h"
#include "pst/TextUnits.h"

namespace pelmora {
void HoldAddressesToEntryIds(PropertyRowSet& row, const AddressPlaces& places) {
    // Most rows hold none of the entry ids, and are left at that.
    if (!places.AnyEntryId()) return;
    const auto& entryIds = places.EntryIds;
    const auto& addresses = places.Addresses;
    std::vector<std::size_t> disagreeing;
    for (std::size_t pair = 0; pair < std::size(kAddressPairs); ++pair) {
        if (entryIds[pair] < 0) continue;
        const PropertyValue& entryId = row.Values[size_t(entryIds[pair])];
        // A value without data, or one AddressOfEntryId cannot read, gives no address, and the
        // pair is skipped.
        const auto given = entryId.Data ? AddressOfEntryId(*entryId.Data) : std::nullopt;
        if (!given) continue;
        const TextUnits stated(given->Address, given->Wide);
        if (stated.Count() == 0) continue;
        if (addresses[pair] < 0) {
            // Gone: unless its record is unread already, the row lacks it.
            const uint16_t id = kAddressPairs[pair].Address;
            if (std::none_of(row.Unread.begin(), row.Unread.end(),
                             [id](const UnreadRecord& record) { return record.Id == id; }))
                row.Unread.push_back({id, uint16_t(given->Wide ? PT_UNICODE : PT_STRING8),
                                      UnreadReason::DisagreesWithEntryId});
            continue;
        }
        const PropertyValue& value = row.Values[size_t(addresses[pair])];
        // Only text properties are compared; an address property of another type stays in the row.
        if (!IsTextType(value.Type)) continue;
        const std::span<const uint8_t> bytes =
            value.Data ? std::span<const uint8_t>(*value.Data) : std::span<const uint8_t>();
        if (!SameText(TextUnits(bytes, value.Type == PT_UNICODE), stated, true))
            disagreeing.push_back(size_t(addresses[pair]));
    }
    // Taken out from the last, so that the places of the others stay.
    std::sort(disagreeing.rbegin(), disagreeing.rend());
    for (const std::size_t at : disagreeing) {
        const PropertyValue& value = row.Values[at];
        row.Unread.push_back(
            {value.MapId, uint16_t(value.Type), UnreadReason::DisagreesWithEntryId});
        row.Values.erase(row.Values.begin() + std::ptrdiff_t(at));
    }
}

}  // namespace pelmora
