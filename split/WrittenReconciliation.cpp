// The check at the end of every split of a source: what the file's own records vouch for (the
// live node B-tree, the live hierarchy tables and the live contents tables) against what the
// walk recorded as it wrote. Each path that places, drops or replaces a folder or an item has
// to count what it does; this check is the net under all of them, so that a difference none of
// them counted still leaves the split incomplete and is named in the log. It counts only what
// no earlier stage counted, and it reads no output back: the walk's record is what was written.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/FolderLogName.h"
#include "split/FoldersCounted.h"
#include "split/LiveFolderVersion.h"
#include "split/NodeVersions.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr const char* kNodeVersions = " COMBINED WHERE BcId = ?1 ORDER BY rowid;";
constexpr const char* kFolderRowOf = "SELECT ParentId FROM FOLDER WHERE Id = ?1 LIMIT 1;";

// A folder the file's live records name: its parent, and the name its parent's hierarchy table
// gives (empty where only the node B-tree names it).
struct VouchedFolder {
    uint64_t Parent = 0;
    std::string Name;
    // A live hierarchy table lists it: its parent is that table's folder, whatever the folder's
    // node entry says.
    bool Listed = false;
};

std::string NodeText(uint64_t node) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(node));
    return text;
}

}  // namespace

bool PstSplitEngine::ReconcileWritten(const std::function<bool(uint64_t)>& covered) {
    CMainFrame& frame = *MainFrame;
    ScanIndexDb& index = ScanIndexOf(frame);
    auto failed = [&index] {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    };
    const auto counted = FoldersLossesCountIn(index.Handle, covered);
    if (!counted) return failed();
    const std::function<bool(uint64_t)>& folderWanted = *counted;
    int result = SQLITE_OK;
    StatementPtr versions =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kNodeVersions, result);
    StatementPtr folderRow = PrepareStatement(index.Handle, kFolderRowOf, result);
    if (!versions || !folderRow) return failed();
    bool stepFailed = false;
    auto versionsOf = [&](uint64_t node) {
        std::vector<CombinedRow> rows;
        sqlite3_reset(versions.get());
        BindU64(versions.get(), 1, node);
        stepFailed = !ForEachRow(versions.get(), [&](sqlite3_stmt* row) {
            rows.push_back(ReadCombinedRow(row));
        }) || stepFailed;
        return rows;
    };
    // The parent the index gives a folder; none where it holds no row of it.
    auto parentInIndex = [&](uint64_t id) -> std::optional<uint64_t> {
        sqlite3_reset(folderRow.get());
        BindU64(folderRow.get(), 1, id);
        const int step = sqlite3_step(folderRow.get());
        stepFailed = stepFailed || (step != SQLITE_ROW && step != SQLITE_DONE);
        if (step != SQLITE_ROW) return std::nullopt;
        return ColumnU64(folderRow.get(), 0);
    };
    // The subject of an item named in the log, decoded again only for the few that differ.
    auto subjectOf = [&](uint32_t node) {
        for (const CombinedRow& row : versionsOf(node)) {
            const std::unique_ptr<PstItem> item =
                ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification);
            if (item && item->Message && item->Message->Subject && item->Message->Subject->Text)
                return *item->Message->Subject->Text;
        }
        return std::string();
    };
    auto path = [&](uint64_t folder) { return FolderNameOf(index, folder); };

    // The live tree lists a node twice, giving it two parents or two sets of data: whichever
    // entry the split took, the other is not what was written.
    for (auto entry = Reader.LiveNodes.begin(); entry != Reader.LiveNodes.end(); ++entry) {
        const auto next = std::next(entry);
        if (next == Reader.LiveNodes.end() || next->Node != entry->Node ||
            NodeTypeOf(entry->Node) != NormalMessageNode ||
            (!folderWanted(entry->Parent) && !folderWanted(next->Parent)) ||
            Results.SettledNodes.contains(entry->Node))
            continue;
        if (next->Parent == entry->Parent && next->DataBlock == entry->DataBlock &&
            next->SubnodeBlock == entry->SubnodeBlock)
            continue;
        ++Results.Tally.ItemsNotAsListed;
        Results.NoteLoss(UiText(frame.Ui, sid::ItemListedTwiceByIndex,
                                {path(entry->Parent), subjectOf(entry->Node)}));
        Results.SettledNodes.insert(entry->Node);
    }

    // Items. The walk's record and the contents tables' rows, by node, beside the live tree.
    auto& walked = Results.WalkedRows;
    auto& listed = Results.ListedByTables;
    std::ranges::sort(walked, {}, &WalkedRow::Node);
    std::ranges::sort(listed, {}, &ListedItem::Node);
    std::vector<uint32_t> nodes;
    for (const LiveNodeEntry& entry : Reader.LiveNodes)
        if (NodeTypeOf(entry.Node) == NormalMessageNode) nodes.push_back(entry.Node);
    for (const ListedItem& row : listed) nodes.push_back(row.Node);
    std::ranges::sort(nodes);
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    for (const uint32_t node : nodes) {
        if (Results.SettledNodes.contains(node)) continue;
        const LiveNodeEntry* live = Reader.LiveNodeOf(node);
        const auto tableFirst = std::ranges::lower_bound(listed, node, {}, &ListedItem::Node);
        const auto tableEnd = std::ranges::upper_bound(listed, node, {}, &ListedItem::Node);
        // Where the item stands: its live folder's contents table says so first.
        const uint64_t expected = tableFirst != tableEnd ? tableFirst->Folder : live->Parent;
        if (!folderWanted(expected)) continue;
        const auto first = std::ranges::lower_bound(walked, node, {}, &WalkedRow::Node);
        const auto end = std::ranges::upper_bound(walked, node, {}, &WalkedRow::Node);
        if (std::any_of(first, end,
                        [](const WalkedRow& row) { return row.Outcome == RowOutcome::Counted; }))
            continue;
        const auto times = std::count_if(
            first, end, [](const WalkedRow& row) { return row.Outcome == RowOutcome::Written; });
        // Left out as the job asked (its criteria).
        if (times == 0 && first != end) continue;
        auto differs = [&](uint64_t& count, std::string line) {
            ++count;
            Results.NoteLoss(std::move(line));
        };
        // The file's records disagree: a node entry names one folder, a live contents table
        // another, or two tables list it.
        const bool tablesAgree = std::all_of(tableFirst, tableEnd, [&](const ListedItem& row) {
            return row.Folder == tableFirst->Folder;
        });
        const bool treeAgrees =
            live == nullptr || tableFirst == tableEnd || live->Parent == tableFirst->Folder;
        if (!tablesAgree || !treeAgrees) {
            const uint64_t other = !tablesAgree ? std::prev(tableEnd)->Folder : live->Parent;
            differs(
                Results.Tally.ItemsNotAsListed,
                UiText(frame.Ui, tablesAgree ? sid::ItemRecordsDisagree : sid::ItemTablesDisagree,
                       {path(expected), path(other), subjectOf(node)}));
            continue;
        }
        if (times == 0) {
            differs(Results.Tally.ItemsLeftUnwritten,
                    UiText(frame.Ui, sid::ItemNotWrittenIn, {path(expected), subjectOf(node)}));
            continue;
        }
        const auto written = std::find_if(
            first, end, [](const WalkedRow& row) { return row.Outcome == RowOutcome::Written; });
        if (times > 1) {
            differs(Results.Tally.ItemsNotAsListed,
                    UiText(frame.Ui, sid::ItemWrittenTimes,
                           {std::to_string(times), path(expected), subjectOf(node)}));
        } else if (written->Folder != expected) {
            differs(Results.Tally.ItemsNotAsListed,
                    UiText(frame.Ui, sid::ItemInOtherFolder,
                           {path(written->Folder), path(expected), subjectOf(node)}));
        }
        // A live table lists it and the live tree lost its entry: what was written is a copy
        // that no live record vouches for.
        if (written->NoLiveEntry)
            differs(Results.Tally.ItemsFromOlderCopies,
                    UiText(frame.Ui, sid::ItemFromOlderCopyIn,
                           {path(written->Folder), subjectOf(node)}));
    }

    // Folders: each one the live tree or a live hierarchy table names under a folder that was
    // written is written too, unless the job left it out.
    std::vector<uint32_t>& walkedFolders = Results.WalkedFolders;
    std::ranges::sort(walkedFolders);
    auto present = [&](uint64_t folder) {
        return folder == kRootFolderId || std::ranges::binary_search(walkedFolders, folder);
    };
    std::map<uint64_t, VouchedFolder> vouched;
    for (const LiveNodeEntry& entry : Reader.LiveNodes)
        if (IsFolderNodeId(entry.Node) && entry.Node != kRootFolderId && entry.Parent != entry.Node)
            vouched.try_emplace(entry.Node, VouchedFolder{entry.Parent, {}});
    std::vector<uint64_t> parents(walkedFolders.begin(), walkedFolders.end());
    parents.push_back(kRootFolderId);
    for (const uint64_t parent : parents) {
        const uint64_t table = WithNodeType(parent, HierarchyTableNode);
        if (Reader.LiveNodeOf(table) == nullptr) continue;
        // Only the live tree's own version of the table vouches; the best version is it where
        // it can be read.
        const bool read = ForEachHierarchyTableVersion(
            parent, [&](const CombinedRow& version, const std::vector<HierarchyTableRow>& rows) {
                if (!IsLiveTreeVersion(Reader, table, version.DataBlock.C4Id)) return false;
                for (const HierarchyTableRow& child : rows) {
                    if (!IsFolderNodeId(child.Folder)) continue;
                    VouchedFolder& entry = vouched[child.Folder];
                    if (entry.Listed) continue;
                    entry = {parent, child.Naming.Name, true};
                }
                return false;
            });
        if (!read) return failed();
    }
    // The tables were read only to hold them against what was written.
    DropChecksumFailedReads();
    for (const auto& [folder, entry] : vouched) {
        // A folder under one not written is said by its parent's absence; one the tree shows
        // under a written one stands by its own tick.
        if (!present(entry.Parent)) continue;
        const std::optional<uint64_t> indexParent = parentInIndex(folder);
        // Where a live hierarchy table lists it, it stands under that table's folder, as its
        // contents table places an item: written elsewhere, it is not where the file lists it.
        const bool placed = !entry.Listed || indexParent == entry.Parent;
        if (present(folder) && placed) continue;
        // A folder the index holds where the file lists it and the walk passed by is one the
        // job left out.
        if (!present(folder) && indexParent && placed) continue;
        ++Results.Tally.FoldersNotWritten;
        Results.NoteLoss(
            UiText(frame.Ui, sid::FolderNotWrittenIn,
                   {entry.Name.empty() ? NodeText(folder) : entry.Name, path(entry.Parent)}));
    }
    // The record served its one purpose.
    walked = {};
    listed = {};
    walkedFolders = {};
    return !stepFailed || failed();
}

}  // namespace pelmora
