#pragma once
// The folder tree shown to the user after a scan: one row per FOLDER row, with its icon,
// its label and the record the split walk finds it by.
#include <cstdint>
#include <string>

#include "state/FolderTreeItem.h"

namespace pelmora {

// Image indexes of the tree's image list.
enum FolderTreeImage : int {
    InboxImage = 0,
    OutboxImage = 1,
    SentItemsImage = 2,
    DeletedItemsImage = 3,
    DraftsImage = 4,
    AppointmentsImage = 5,
    ContactsImage = 6,
    JournalImage = 7,
    StickyNotesImage = 8,
    TasksImage = 9,
    OtherFolderImage = 10,
    RootItemImage = 11,
};
// State image of a ticked check box.
inline constexpr int kTickedStateImage = 2;

// The icon of a folder: by its type first, then by its shown name (case ignored).
int FolderTreeImageOf(const std::string& shownName, ItemKind type);
// "Name (12)" for a folder with items, the name alone without.
std::string FolderTreeLabel(const std::string& shownName, uint32_t itemCount);

}  // namespace pelmora
