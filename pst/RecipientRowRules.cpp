#include "pst/RecipientRowRules.h"

#include <cstdint>
#include <optional>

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

std::optional<uint32_t> Long(const PropertyRowSet& row, int32_t id) {
    const PropertyValue* value = row.Find(id);
    if (!value || value->Size() != 4) return std::nullopt;
    return FixedValue<uint32_t>(*value);
}

}  // namespace

bool RecipientRowSound(const PropertyRowSet& row, std::size_t position) {
    // A store numbers the rows in the order it keeps them.
    if (const auto order = Long(row, kRecipientOrder); order && *order != position) return false;
    if (const auto status = Long(row, kTrackStatus); status && *status > kLastTrackStatus)
        return false;
    if (const auto flags = Long(row, kRecipientFlags); flags && (*flags & ~kDefinedFlags) != 0)
        return false;
    const auto displayType = Long(row, kDisplayType);
    for (const int32_t id : kEntryIds) {
        const PropertyValue* entryId = row.Find(id);
        if (!entryId) continue;
        if (entryId->Size() == 0) return false;
        if (displayType &&
            DisplayTypeOfEntryId(*entryId->Data).value_or(*displayType) != *displayType)
            return false;
    }
    return true;
}

}  // namespace pelmora
