// The icons and labels of the folder tree's rows.
#include "scan/FolderTree.h"

#include <algorithm>
#include <cctype>

namespace pelmora {
namespace {

// Both texts must have the same length; each byte goes to tolower as an unsigned char, the range
// tolower accepts besides EOF.
bool EqualsIgnoringCase(const std::string& text, std::string_view name) {
    return std::ranges::equal(text, name, [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    });
}

}  // namespace

// The item type wins over the name: a contact folder named Inbox still gets ContactsImage.
int FolderTreeImageOf(const std::string& shownName, ItemKind type) {
    switch (type) {
        case ItemKind::Appointment:
            return AppointmentsImage;
        case ItemKind::Contact:
            return ContactsImage;
        case ItemKind::Journal:
            return JournalImage;
        case ItemKind::StickyNote:
            return StickyNotesImage;
        case ItemKind::Task:
            return TasksImage;
        default:
            break;
    }
    // Only these five names are recognised, in any mix of case, e.g. "SENT ITEMS" gives
    // SentItemsImage.
    static constexpr std::pair<std::string_view, int> kNamedFolders[] = {
        {"Inbox", InboxImage},          {"Outbox", OutboxImage},
        {"Sent Items", SentItemsImage}, {"Deleted Items", DeletedItemsImage},
        {"Drafts", DraftsImage},
    };
    for (const auto& [name, image] : kNamedFolders) {
        if (EqualsIgnoringCase(shownName, name)) return image;
    }
    // Any other name, the empty one too, falls back to the generic icon.
    return OtherFolderImage;
}

std::string FolderTreeLabel(const std::string& shownName, uint32_t itemCount) {
    if (itemCount == 0) return shownName;
    return shownName + " (" + std::to_string(itemCount) + ")";
}

}  // namespace pelmora
