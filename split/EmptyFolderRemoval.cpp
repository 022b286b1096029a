// Empty-folder removal: before a size split leaves a full output, the folders of that output
// whose whole subtree received no item are found and deleted, so each output holds only
// folders that carry items.
#include <optional>

#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// The number of items saved in a folder; nothing when the store does not tell.
std::optional<int32_t> ItemCountOf(const DispatchDriver& folder) {
    const Called<DispatchDriver> items = folder.CallObject(calls::FolderItems);
    if (!items.Ok || items.Value.IsEmpty()) return std::nullopt;
    const Called<int32_t> count = items.Value.CallInt32(calls::ItemsCount);
    if (!count.Ok) return std::nullopt;
    return count.Value;
}

// Calls visit on each subfolder of folder until it answers false or a stop is requested.
template <typename Visit>
void ForEachSubfolder(const DispatchDriver& folder, const CMainFrame& frame, Visit visit) {
    const Called<DispatchDriver> subfolders = folder.CallObject(calls::FolderSubfolders);
    if (!subfolders.Ok || subfolders.Value.IsEmpty()) return;
    const DispatchDriver& children = subfolders.Value;
    for (DispatchDriver child = children.CallObject(calls::SubfoldersFirst).Value;
         !child.IsEmpty() && !frame.Run.StopRequested;
         child = children.CallObject(calls::SubfoldersNext).Value) {
        if (!visit(FolderDispatch(child))) return;
    }
}

}  // namespace

void PstSplitEngine::CollectEmptyFolders(FolderDispatch folder) {
    ForEachSubfolder(folder, *MainFrame, [this](const FolderDispatch& child) {
        Output.OutputFolderItemCount = 0;
        const std::optional<int32_t> count = ItemCountOf(child);
        if (!count) {
            // A folder whose count cannot be read may hold items: it is kept.
            Output.OutputFolderItemCount = 1;
        } else if (*count > 0) {
            Output.OutputFolderItemCount += *count;
        } else {
            CountSubtreeItems(child);
        }
        if (Output.OutputFolderItemCount == 0) {
            const Called<std::string> entryId = child.CallText(calls::FolderEntryId);
            if (entryId.Ok && !entryId.Value.empty())
                Output.EmptyFolderIds.push_back(entryId.Value);
        }
        CollectEmptyFolders(child);
        Output.OutputFolderItemCount = 0;
        return true;
    });
}

void PstSplitEngine::CountSubtreeItems(const FolderDispatch& folder) {
    ForEachSubfolder(folder, *MainFrame, [this](const FolderDispatch& child) {
        const std::optional<int32_t> count = ItemCountOf(child);
        if (!count || *count > 0) {
            Output.OutputFolderItemCount += count ? *count : 1;
            return false;
        }
        CountSubtreeItems(child);
        // Only whether anything was found matters.
        return Output.OutputFolderItemCount == 0;
    });
}

void PstSplitEngine::RemoveEmptyFolders() {
    Output.EmptyFolderIds.clear();
    CollectEmptyFolders(Output.RootFolder);
    const DispatchDriver store = Output.RootFolder.CallObject(calls::FolderCleanupObject).Value;
    if (!Output.EmptyFolderIds.empty()) {
        // Last found first, so every subfolder goes before its parent. A folder the store
        // refuses to delete (one of its own fixed folders) is passed over.
        for (auto id = Output.EmptyFolderIds.rbegin(); id != Output.EmptyFolderIds.rend(); ++id) {
            const Called<DispatchDriver> opened = Output.RdoSession.CallObject(
                calls::SessionOpenFolder, {*id, MissingArgument{}, MissingArgument{}});
            if (opened.Ok && !opened.Value.IsEmpty()) opened.Value.Call(calls::FolderDelete);
        }
        store.Call(calls::CleanupObjectFinish);
    }
    Output.EmptyFolderIds.clear();
}

}  // namespace pelmora
