// Fills the home form's folder tree from the finished FOLDER table, parents before children.
#include "scan/FolderExtraction.h"
#include "scan/FolderTree.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {

// Rows come by level, so a parent's tree item is already registered by path before any child looks
// it up.
bool PstSplitEngine::BuildFolderTree() {
    CMainFrame& frame = *MainFrame;
    frame.Scan.TreeItemMap.clear();
    const auto rows = ScanIndexOf(frame).ReadFolderRows(FolderRowOrder::ByLevelThenId);
    if (!rows) return false;
    for (const FolderRow& row : *rows) {
        // A stopped tree is never shown: the caller sees the stop and says nothing is ready.
        if (frame.Run.PollStop()) return true;
        const std::string& path = row.FolderPath;
        // For "Inbox/Work" the shown name is "Work" and the parent path is "Inbox". A path without
        // a slash shows the row's own name and looks up the parent under "".
        const auto slash = path.rfind('/');
        const std::string shownName =
            slash == std::string::npos ? row.FolderName : path.substr(slash + 1);
        const std::string parentPath = slash == std::string::npos ? "" : path.substr(0, slash);

        TreeItemHandle parentItem = 0;
        if (auto parent = Extraction.FolderTreeItems.find(parentPath);
            parent != Extraction.FolderTreeItems.end()) {
            parentItem = parent->second;
        } else if (auto lost = Extraction.FolderTreeItems.find(kLostAndFoundPath);
                   lost != Extraction.FolderTreeItems.end()) {
            parentItem = lost->second;
        }
        const std::string label = FolderTreeLabel(shownName, row.MssgCount);
        const TreeItemHandle item =
            frame.Ui.InsertTreeItem(parentItem, label, FolderTreeImageOf(shownName, row.Type));
        if (frame.Job.Mode == SplitMode::Folders) {
            frame.Ui.SetControlText(FormControl::StatusLine,
                                    UiText(frame.Ui, sid::AddingFolder, {label}));
            frame.Ui.StepProgress(FormControl::ProgressBar);
        }
        // On a repeated id the first record is kept.
        frame.Scan.TreeItemMap.try_emplace(
            row.Id,
            FolderTreeItemRecord{row.Id, row.Type, static_cast<int32_t>(row.MssgCount), item});
        frame.Ui.SetTreeItemFolder(item, row.Id, kTickedStateImage, row.MssgCount > 0);
        frame.Ui.SendFrameMessage(UM_TREE_SELECT, item);
        // A later row with the same path replaces the lookup, so children below attach to the
        // newest item.
        Extraction.FolderTreeItems.insert_or_assign(path, item);
    }
    return true;
}

}  // namespace pelmora
