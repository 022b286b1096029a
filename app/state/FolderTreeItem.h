#pragma once
// A folder shown in the folder tree, kept in CMainFrame::TreeItemMap by folder id.
#include <cstdint>

#include "app/state/UiPort.h"

namespace pelmora {

struct FolderTreeItemRecord {
    uint64_t Id = 0;
    int32_t Type = 0;
    int32_t MssgCount = 0;
    TreeItemHandle Item = 0;
};

}  // namespace pelmora
