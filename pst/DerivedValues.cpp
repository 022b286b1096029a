#include "pst/DerivedValues.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "format/PropertyTypes.h"
#include "pst/TextUnits.h"

namespace pelmora {
namespace {

// A search key, and the address type and address it is worked out from.
struct KeyedAddress {
    uint16_t Key;
    uint16_t Type;
    uint16_t Address;
};
constexpr KeyedAddress kAddresses[] = {
    {0x0C1D, 0x0C1E, 0x0C1F},  // the sender
    {0x003B, 0x0064, 0x0065},  // the represented sender
    {0x0051, 0x0075, 0x0076},  // who received it
    {0x0052, 0x0077, 0x0078},  // whom it was received for
    {0x300B, 0x3002, 0x3003},  // a recipient row's own
};
// The search key of a message or any other object that is not a person names it by 16 bytes.
constexpr uint16_t kOwnSearchKey = 0x300B;
constexpr uint32_t kOwnSearchKeySize = 16;
constexpr uint16_t kSubject = 0x0037;
constexpr uint16_t kSubjectPrefix = 0x003D;
constexpr uint16_t kTopic = 0x0070;
constexpr uint16_t kNormalizedSubject = 0x0E1D;

constexpr uint8_t Capital(uint16_t unit) {
    return unit >= 'a' && unit <= 'z' ? uint8_t(unit - 'a' + 'A') : uint8_t(unit);
}

// Whether key is an address type and the address in capitals joined by ':', ended by a NUL.
// The type it gives is not held against the type beside it: this program's own outputs of
// earlier versions give a directory sender the type "SMTP" and keep its key "EX:...". Letters
// beyond the ASCII range are capitalised by rules not known here: such keys are taken as given.
bool KeyGivesAddress(const PropertyValue& key, const TextUnits& address) {
    if (!address.Ascii()) return true;
    const std::span<const uint8_t> bytes =
        key.Data ? std::span<const uint8_t>(*key.Data) : std::span<const uint8_t>();
    if (bytes.size() < address.Count() + 3 || bytes.back() != 0) return false;
    const std::size_t typeLength = bytes.size() - address.Count() - 2;
    const auto type = bytes.first(typeLength);
    if (std::find(type.begin(), type.end(), ':') != type.end() ||
        std::find(type.begin(), type.end(), 0) != type.end() || bytes[typeLength] != ':')
        return false;
    for (std::size_t i = 0; i < address.Count(); ++i)
        if (bytes[typeLength + 1 + i] != Capital(address.At(i))) return false;
    return true;
}

// Whether a subject holds more than its prefix: a stored subject may start with the mark 0x01
// and one unit giving the prefix's length plus one; else the prefix, of prefixLength units,
// is given beside it.
bool SubjectGivesTopic(const PropertyValue& subject, std::size_t prefixLength) {
    const TextUnits units(subject);
    if (units.Count() >= 2 && units.At(0) == 0x01) {
        const std::size_t marked = units.At(1) == 0 ? 0 : units.At(1) - 1u;
        return units.Count() > 2 + marked;
    }
    return units.Count() > prefixLength;
}

}  // namespace

DerivedPlaces DerivedPlaces::Of(const PropertyRowSet& row) {
    DerivedPlaces places;
    for (std::size_t at = 0; at < row.Values.size(); ++at) {
        const PropertyValue& value = row.Values[at];
        if (!value.Named && value.Id >= 0 && value.Id <= kLastId)
            places.Note(uint16_t(value.Id), at);
    }
    return places;
}

void HoldDerivedValues(PropertyRowSet& row, const DerivedPlaces& places) {
    if (!places.Any()) return;

    std::vector<std::pair<std::size_t, UnreadReason>> held;
    for (const KeyedAddress& pair : kAddresses) {
        const std::ptrdiff_t typeAt = places[pair.Type], addressAt = places[pair.Address];
        if (typeAt < 0 || addressAt < 0) continue;
        const TextUnits type(row.Values[size_t(typeAt)]), address(row.Values[size_t(addressAt)]);
        if (address.Count() == 0) continue;
        if (type.Count() == 0) {
            held.emplace_back(size_t(typeAt), UnreadReason::EmptyBesideAddress);
            continue;
        }
        const std::ptrdiff_t keyAt = places[pair.Key];
        if (keyAt >= 0 && row.Values[size_t(keyAt)].Type == PT_BINARY &&
            !KeyGivesAddress(row.Values[size_t(keyAt)], address))
            held.emplace_back(size_t(keyAt), UnreadReason::DisagreesWithAddress);
    }
    // An object's own search key, with no address beside it, is 16 bytes.
    const std::ptrdiff_t ownKeyAt = places[kOwnSearchKey];
    if (ownKeyAt >= 0 && places[0x3003] < 0 && places[0x3002] < 0 &&
        row.Values[size_t(ownKeyAt)].Type == PT_BINARY &&
        row.Values[size_t(ownKeyAt)].Size() != kOwnSearchKeySize)
        held.emplace_back(size_t(ownKeyAt), UnreadReason::SizeNotOfType);

    // The topic and the normalized subject are the subject without its prefix.
    const std::ptrdiff_t subjectAt = places[kSubject];
    if (subjectAt >= 0 &&
        SubjectGivesTopic(row.Values[size_t(subjectAt)],
                          places[kSubjectPrefix] >= 0
                              ? TextUnits(row.Values[size_t(places[kSubjectPrefix])]).Count()
                              : 0)) {
        for (const uint16_t id : {kTopic, kNormalizedSubject}) {
            const std::ptrdiff_t at = places[id];
            if (at >= 0 && IsTextType(row.Values[size_t(at)].Type) &&
                TextUnits(row.Values[size_t(at)]).Count() == 0)
                held.emplace_back(size_t(at), UnreadReason::EmptyBesideSubject);
        }
    }
    std::sort(held.begin(), held.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [at, why] : held) {
        const PropertyValue& value = row.Values[at];
        row.Unread.push_back({value.MapId, uint16_t(value.Type), why});
        row.Values.erase(row.Values.begin() + std::ptrdiff_t(at));
    }
}

}  // namespace pelmora
