// Fills the home form's folder tree from the finished FOLDER table, parents before children.
#include "scan/FolderTree.h"

#include <algorithm>
#include <cctype>

#include "app/state/MainFrame.h"
#include "scan/FolderExtraction.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

bool EqualsIgnoringCase(const std::string& text, std::string_view name) {
    return std::ranges::equal(text, name, [](unsigned char a, unsigned char b) {
        return std::tolower(a) == std::tolower(b);
    });
}

}  // namespace

int FolderTreeImageOf(const std::string& shownName, int32_t type) {
    switch (type) {
        case 2:
            return AppointmentsImage;
        case 3:
            return ContactsImage;
        case 4:
            return JournalImage;
        case 5:
            return StickyNotesImage;
        case 6:
            return TasksImage;
        default:
            break;
    }
    static constexpr std::pair<std::string_view, int> kNamedFolders[] = {
        {"Inbox", InboxImage},          {"Outbox", OutboxImage},
        {"Sent Items", SentItemsImage}, {"Deleted Items", DeletedItemsImage},
        {"Drafts", DraftsImage},
    };
    for (const auto& [name, image] : kNamedFolders) {
        if (EqualsIgnoringCase(shownName, name)) return image;
    }
    return OtherFolderImage;
}

std::string FolderTreeLabel(const std::string& shownName, uint32_t itemCount) {
    if (itemCount == 0) return shownName;
    return shownName + " (" + std::to_string(itemCount) + ")";
}

bool PstSplitEngine::BuildFolderTree() {
    CMainFrame& frame = *MainFrame;
    frame.TreeItemMap.clear();
    const auto rows = frame.ScanIndex.ReadFolderRows(FolderRowOrder::ByLevelThenId);
    if (!rows) return false;
    for (const FolderRow& row : *rows) {
        const std::string& path = row.FolderPath;
        const auto slash = path.rfind('/');
        const std::string shownName =
            slash == std::string::npos ? row.FolderName : path.substr(slash + 1);
        const std::string parentPath = slash == std::string::npos ? "" : path.substr(0, slash);

        TreeItemHandle parentItem = 0;
        if (auto parent = FolderTreeItems.find(parentPath); parent != FolderTreeItems.end()) {
            parentItem = parent->second;
        } else if (auto lost = FolderTreeItems.find(kLostAndFoundPath);
                   lost != FolderTreeItems.end()) {
            parentItem = lost->second;
        }
        const auto type = static_cast<int32_t>(row.Type);
        const std::string label = FolderTreeLabel(shownName, row.MssgCount);
        const TreeItemHandle item =
            frame.Ui.InsertTreeItem(parentItem, label, FolderTreeImageOf(shownName, type));
        if (frame.FolderSplit != 0) {
            frame.Ui.SetControlText(FormControl::StatusLine, "Adding folder " + label + " ...");
            frame.Ui.StepProgress(FormControl::ProgressBar);
        }
        frame.TreeItemMap.try_emplace(
            row.Id, FolderTreeItemRecord{row.Id, type, static_cast<int32_t>(row.MssgCount), item});
        frame.Ui.SetTreeItemFolder(item, row.Id, kTickedStateImage);
        frame.Ui.SendFrameMessage(UM_TREE_SELECT, item);
        FolderTreeItems.insert_or_assign(path, item);
    }
    return true;
}

}  // namespace pelmora
