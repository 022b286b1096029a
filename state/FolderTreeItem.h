#pragma once
// A folder shown in the folder tree, kept in ScanResults::TreeItemMap by folder id.
#include <cstdint>

#include "format/ItemKind.h"
#include "state/UiPort.h"

namespace pelmora {

struct FolderTreeItemRecord {
    uint64_t Id = 0;
    ItemKind Type = ItemKind::None;
    int32_t MssgCount = 0;
    TreeItemHandle Item = 0;
    // The item's check box as the user left it (1 clear, 2 ticked, 3 partly ticked), copied
    // from the tree on the user-interface thread before a split starts; the walk reads this.
    int32_t CheckState = 2;
};

}  // namespace pelmora
