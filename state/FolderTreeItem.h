#pragma once
// A folder shown in the folder tree, kept in ScanResults::TreeItemMap by folder id, and the
// tick of its check box.
#include <cstdint>

#include "format/ItemKind.h"
#include "state/UiPort.h"

namespace pelmora {

// A folder's check box as the user left it, numbered as the tree's state images are.
enum class TickState : int32_t { Clear = 1, Ticked = 2, PartlyTicked = 3 };

struct FolderTreeItemRecord {
    uint64_t Id = 0;
    ItemKind Type = ItemKind::None;
    int32_t MssgCount = 0;
    TreeItemHandle Item = 0;
};

}  // namespace pelmora
