#pragma once
// A folder shown in the folder tree, kept in ScanResults::TreeItemMap by folder id, and the
// tick of its own items.
#include <cstdint>

#include "format/ItemKind.h"
#include "state/UiPort.h"

namespace pelmora {

// Whether the user chose a folder's own items in the folder tree (its box may show its
// subfolders' choice besides).
enum class TickState : int32_t { Clear = 1, Ticked = 2 };

struct FolderTreeItemRecord {
    uint64_t Id = 0;
    ItemKind Type = ItemKind::None;
    int32_t MssgCount = 0;
    TreeItemHandle Item = 0;
};

}  // namespace pelmora
