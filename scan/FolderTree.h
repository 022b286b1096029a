#pragma once
// The folder tree shown to the user after a scan: one row per FOLDER row, with its icon,
// its label and the record the split walk finds it by.
#include <cstdint>
#include <string>

#include "app/state/UiPort.h"

namespace pelmora {

// A folder shown in the tree, kept in CMainFrame::TreeItemMap by folder id.
struct FolderTreeItemRecord {
    uint64_t Id = 0;
    int32_t Type = 0;
    int32_t MssgCount = 0;
    TreeItemHandle Item = 0;
    // The item's check box as the user left it (1 clear, 2 ticked, 3 partly ticked), copied
    // from the tree on the user-interface thread before a split starts; the walk reads this.
    int32_t CheckState = 2;
};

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
int FolderTreeImageOf(const std::string& shownName, int32_t type);
// "Name (12)" for a folder with items, the name alone without.
std::string FolderTreeLabel(const std::string& shownName, uint32_t itemCount);

}  // namespace pelmora
