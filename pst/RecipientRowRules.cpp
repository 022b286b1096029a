#include "pst/RecipientRowRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "format/OneOffEntryId.h"
#include "pst/EntryIdShape.h"

namespace pelmora {
namespace {

constexpr int32_t kRecipientOrder = 0x5FDF;
constexpr int32_t kTrackStatus = 0x5FFF;
// The last track status defined: none, organized, tentative, accepted, declined, not
// responded.
constexpr uint32_t kLastTrackStatus = 5;
constexpr int32_t kRecipientFlags = 0x5FFD;
// The flags defined: sendable, organizer, exceptional response, exceptional deletion, original.
// Sound rows give 1 or 3.
constexpr uint32_t kDefinedFlags = 0x133;
// A recipient's entry id, and the copy of it the row keeps for the recipient itself.
constexpr int32_t kEntryIds[] = {0x0FFF, 0x5FF7};
// The display type: a mail user, a distribution list, and the rest; each entry id gives it too.
constexpr int32_t kDisplayType = 0x3900;
// The extended display type: the local one in its low byte (the display type again), the remote
// one in the next, and two flags (the remote type valid, the entry capable of access lists). The
// samples' and their splits' 110 rows that keep it give 1 or 0x40000000, each beside its display
// type.
constexpr int32_t kDisplayTypeEx = 0x3905;
constexpr uint32_t kDefinedDisplayTypeExBits = 0xC000FFFF;
constexpr uint32_t kLocalDisplayTypeBits = 0xFF;
// Whether the recipient takes rich text, which a one-off entry id gives again: its flags, after
// its own four flag bytes, the provider and a version, keep a bit that says it takes none. Over
// the samples' and their splits' 2,238 rows that keep both, that bit is set and the value false.
constexpr int32_t kSendRichInfo = 0x3A40;
constexpr std::size_t kOneOffFlagsAt = 4 + kOneOffProvider.size() + 2;
constexpr uint16_t kOneOffNoRichInfo = 0x0001;
// How the recipient takes internet mail: a preference, MIME, HTML, text and HTML, and a Mac
// attachment encoding are the only bits defined. The samples' and their splits' 216 rows that
// keep it give 0.
constexpr int32_t kSendInternetEncoding = 0x3A71;
constexpr uint32_t kDefinedEncodingBits = 0x007E0000;

// The row's values of the ids the rules read, found in one pass over the row (the first of
// each, as PropertyRowSet::Find gives it).
struct RowValues {
    const PropertyValue* Order = nullptr;
    const PropertyValue* Status = nullptr;
    const PropertyValue* Flags = nullptr;
    const PropertyValue* DisplayType = nullptr;
    const PropertyValue* RichInfo = nullptr;
    const PropertyValue* Encoding = nullptr;
    const PropertyValue* DisplayTypeEx = nullptr;
    std::array<const PropertyValue*, std::size(kEntryIds)> EntryIds{};

    explicit RowValues(const PropertyRowSet& row) {
        for (const PropertyValue& value : row.Values) {
            if (value.Named) continue;
            const PropertyValue** slot = nullptr;
            switch (value.Id) {
                case kRecipientOrder:
                    slot = &Order;
                    break;
                case kTrackStatus:
                    slot = &Status;
                    break;
                case kRecipientFlags:
                    slot = &Flags;
                    break;
                case kDisplayType:
                    slot = &DisplayType;
                    break;
                case kSendRichInfo:
                    slot = &RichInfo;
                    break;
                case kSendInternetEncoding:
                    slot = &Encoding;
                    break;
                case kDisplayTypeEx:
                    slot = &DisplayTypeEx;
                    break;
                case kEntryIds[0]:
                    slot = &EntryIds[0];
                    break;
                case kEntryIds[1]:
                    slot = &EntryIds[1];
                    break;
                default:
                    continue;
            }
            if (!*slot) *slot = &value;
        }
    }
};

std::optional<uint32_t> Long(const PropertyValue* value) {
    if (!value || value->Size() != 4) return std::nullopt;
    return FixedValue<uint32_t>(*value);
}

// Whether a one-off entry id says its recipient takes no rich text.
bool OneOffTakesNoRichText(const std::vector<uint8_t>& entryId) {
    return entryId.size() >= kOneOffFlagsAt + 2 &&
           std::equal(kOneOffProvider.begin(), kOneOffProvider.end(), entryId.begin() + 4) &&
           (entryId[kOneOffFlagsAt] & kOneOffNoRichInfo) != 0;
}

// A recipient is a one-off address, a directory entry or a contact of the contacts address
// book: the 2,588 recipient entry ids of the samples and the 3,077 of their splits, at every
// depth, all name one of those providers. One that names another is one a moved byte shifted.
bool OfRecipientProvider(const std::vector<uint8_t>& entryId) {
    // The contacts address book provider {0AAA42FE-C718-101A-E885-0B651C240000} as stored.
    constexpr std::array<uint8_t, 16> kContactsProvider = {0xFE, 0x42, 0xAA, 0x0A, 0x18, 0xC7,
                                                           0x1A, 0x10, 0xE8, 0x85, 0x0B, 0x65,
                                                           0x1C, 0x24, 0x00, 0x00};
    return AddressOfEntryId(entryId) ||
           (entryId.size() >= 4 + kContactsProvider.size() &&
            std::equal(kContactsProvider.begin(), kContactsProvider.end(), entryId.begin() + 4));
}

bool TrueValue(const PropertyValue* value) {
    return value && value->Data &&
           std::any_of(value->Data->begin(), value->Data->end(), [](uint8_t b) { return b != 0; });
}

}  // namespace

bool RecipientRowSound(const PropertyRowSet& row, std::size_t position) {
    const RowValues values(row);
    // A store numbers the rows in the order it keeps them.
    if (const auto order = Long(values.Order); order && *order != position) return false;
    if (const auto status = Long(values.Status); status && *status > kLastTrackStatus) return false;
    if (const auto flags = Long(values.Flags); flags && (*flags & ~kDefinedFlags) != 0)
        return false;
    if (const auto encoding = Long(values.Encoding);
        encoding && (*encoding & ~kDefinedEncodingBits) != 0)
        return false;
    const auto displayType = Long(values.DisplayType);
    if (const auto typeEx = Long(values.DisplayTypeEx);
        typeEx && ((*typeEx & ~kDefinedDisplayTypeExBits) != 0 ||
                   (displayType && (*typeEx & kLocalDisplayTypeBits) != *displayType)))
        return false;
    for (const PropertyValue* entryId : values.EntryIds) {
        if (!entryId) continue;
        if (entryId->Size() == 0) return false;
        if (!OfRecipientProvider(*entryId->Data)) return false;
        if (TrueValue(values.RichInfo) && OneOffTakesNoRichText(*entryId->Data)) return false;
        if (displayType &&
            DisplayTypeOfEntryId(*entryId->Data).value_or(*displayType) != *displayType)
            return false;
    }
    return true;
}

}  // namespace pelmora
