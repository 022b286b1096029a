// Folder fix-ups after the extraction: folders below deleted or search folders are marked,
// and folders that landed under the root only because their parent came later get their
// recorded parent back.
#include <algorithm>

#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {

// Every folder row gets its flag written, false as well as true, so a flag left from an earlier
// pass is overwritten. The first index error aborts the pass.
bool PstSplitEngine::MarkDeletedFolders() {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    const auto rows = index.ReadFolderRows(FolderRowOrder::ById);
    if (!rows) return false;
    for (const FolderRow& row : *rows) {
        bool deleted = false;
        // A parent with no recorded entry leaves the folder unmarked.
        if (Extraction.NodeParents.contains(row.ParentId)) {
            // Walk up from the parent; a walk longer than the map met a cycle.
            uint64_t current = row.ParentId;
            // The bound of the map's size plus one guarantees the walk ends even when the parent
            // links form a loop.
            for (std::size_t steps = 0; steps <= Extraction.NodeParents.size(); ++steps) {
                if (std::ranges::find(kDeletedFolderMarks, current) !=
                    std::end(kDeletedFolderMarks)) {
                    deleted = true;
                    break;
                }
                const auto up = Extraction.NodeParents.find(current);
                if (up == Extraction.NodeParents.end()) break;
                const auto above = Extraction.NodeParents.find(up->second);
                // The walk steps only onto a parent that has its own entry and does not point
                // straight back, so a pair of folders naming each other as parents ends the walk.
                if (above == Extraction.NodeParents.end() || above->second == current) break;
                current = up->second;
            }
        }
        if (!index.SetFolderDeleted(row.Id, row.ParentId, deleted)) return false;
    }
    return true;
}

// Only folders whose recorded parent itself leads up to the root are moved. For example, F,
// recorded under P with P under the root, is set under P. A folder recorded under Lost&Found, or
// not recorded at all, stays at the root.
bool PstSplitEngine::FixRootLevelFolders() {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    const auto rows = index.ReadFolderRows(FolderRowOrder::UnderRoot);
    if (!rows) return false;
    for (const FolderRow& row : *rows) {
        if (row.Id == kLostAndFoundId) continue;
        const auto recorded = Extraction.NodeParents.find(row.Id);
        if (recorded == Extraction.NodeParents.end() || recorded->second == kLostAndFoundId)
            continue;
        if (IsUnderRootFolder(recorded->second) &&
            !index.SetFolderParent(row.Id, recorded->second)) {
            return false;
        }
    }
    return true;
}

// Starts from the folder's recorded parent. It is true on reaching the root before Lost&Found, and
// false on Lost&Found, a missing entry, or after as many steps as the map has entries.
bool PstSplitEngine::IsUnderRootFolder(uint64_t folderId) const {
    auto entry = Extraction.NodeParents.find(folderId);
    for (std::size_t steps = 0;
         entry != Extraction.NodeParents.end() && steps < Extraction.NodeParents.size(); ++steps) {
        const uint64_t parent = entry->second;
        if (parent == kRootFolderId) return true;
        if (parent == kLostAndFoundId) return false;
        entry = Extraction.NodeParents.find(parent);
    }
    return false;
}

}  // namespace pelmora
