// The check at the end of every split of a source: what the file's own records vouch for (the
// live node B-tree, the live hierarchy tables and the live contents tables) against what the
// walk recorded as it wrote. Each path that places, drops or replaces a folder or an item has
// to count what it does; this check is the net under all of them, so that a difference none of
// them counted still leaves the split incomplete and is named in the log. It counts only what
// no earlier stage counted, and it reads no output back: the walk's record is what was written.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/FolderLogName.h"
#include "split/PstSplitEngine.h"
#include "split/damage/FoldersCounted.h"
#include "split/damage/ListedRows.h"
#include "split/damage/LiveFolderVersion.h"
#include "split/damage/NodeVersions.h"
#include "split/damage/TableVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// A folder the file's live records name: its parent, and the name its parent's hierarchy table
// gives (empty where only the node B-tree names it).
struct VouchedFolder {
    uint64_t Parent = 0;
    std::string Name;
    // A live hierarchy table lists it: its parent is that table's folder, whatever the folder's
    // node entry says.
    bool Listed = false;
};

// The parent, the name and the data block of the version written of the folder ?1.
constexpr const char* kFolderWrittenQuery =
    "SELECT ParentId, FolderName, C4Id FROM FOLDER WHERE Id = ?1 LIMIT 1;";

std::string NodeText(uint64_t node) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(node));
    return text;
}

// One end-of-split check: the walk's record, the index and the log, shared by its steps. Each
// step counts and names what it finds and settles nothing another step looks at again.
class Reconciliation {
  public:
    Reconciliation(PstSplitEngine& engine, std::function<bool(uint64_t)> folderWanted,
                   ListedRows& listed)
        : engine_(engine),
          frame_(*engine.MainFrame),
          index_(ScanIndexOf(frame_)),
          results_(engine.Results),
          folderWanted_(std::move(folderWanted)),
          listed_(listed) {
        int result = SQLITE_OK;
        versions_ = PrepareStatement(index_.Handle, NodeVersionsQuery(), result);
        folderRow_ = PrepareStatement(index_.Handle, kFolderWrittenQuery, result);
    }
    // False when a statement could not be prepared or a step of one failed.
    bool Sound() const { return versions_ && folderRow_ && !stepFailed_ && listed_.Sound(); }

    void NodesListedTwice();
    void ItemsAsListed();
    bool FoldersWritten();

  private:
    void Note(uint64_t& count, std::string line) {
        ++count;
        results_.NoteLoss(std::move(line));
    }
    std::string Path(uint64_t folder) { return FolderNameOf(index_, folder); }
    std::vector<CombinedRow> VersionsOf(uint64_t node);
    std::optional<uint64_t> ParentInIndex(uint64_t folder);
    // The name the index gives a folder, else the one its own data gives, else its id.
    std::string FolderNamed(uint64_t folder);
    std::string SubjectOf(uint32_t node);
    // listed: the live contents table rows that list node.
    void ItemAsListed(uint32_t node, std::span<const ListedClaim> listed);
    std::map<uint64_t, VouchedFolder> VouchedFolders(bool& read);

    PstSplitEngine& engine_;
    CMainFrame& frame_;
    ScanIndexDb& index_;
    SplitResults& results_;
    const std::function<bool(uint64_t)> folderWanted_;
    ListedRows& listed_;
    StatementPtr versions_;
    StatementPtr folderRow_;
    bool stepFailed_ = false;
};

std::vector<CombinedRow> Reconciliation::VersionsOf(uint64_t node) {
    std::vector<CombinedRow> rows;
    sqlite3_reset(versions_.get());
    BindU64(versions_.get(), 1, node);
    stepFailed_ = !ForEachRow(versions_.get(), [&](sqlite3_stmt* row) {
        rows.push_back(ReadCombinedRow(row));
    }) || stepFailed_;
    return rows;
}

// The parent the index gives a folder; none where it holds no row of it.
std::optional<uint64_t> Reconciliation::ParentInIndex(uint64_t folder) {
    sqlite3_reset(folderRow_.get());
    BindU64(folderRow_.get(), 1, folder);
    const int step = sqlite3_step(folderRow_.get());
    stepFailed_ = stepFailed_ || (step != SQLITE_ROW && step != SQLITE_DONE);
    if (step != SQLITE_ROW) return std::nullopt;
    return ColumnU64(folderRow_.get(), 0);
}

std::string Reconciliation::FolderNamed(uint64_t folder) {
    if (ParentInIndex(folder)) {
        if (const unsigned char* name = sqlite3_column_text(folderRow_.get(), 1))
            return reinterpret_cast<const char*>(name);
    }
    // A folder the split did not keep: its own data names it.
    for (const CombinedRow& row : VersionsOf(folder)) {
        const std::unique_ptr<PstItem> item =
            engine_.ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification);
        if (item && item->Folder && item->DisplayName) return PrepareFolderName(*item->DisplayName);
    }
    return NodeText(folder);
}

// The subject of an item named in the log, decoded again only for the few that differ.
std::string Reconciliation::SubjectOf(uint32_t node) {
    for (const CombinedRow& row : VersionsOf(node)) {
        const std::unique_ptr<PstItem> item =
            engine_.ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification);
        if (item && item->Message && item->Message->Subject && item->Message->Subject->Text)
            return *item->Message->Subject->Text;
    }
    return std::string();
}

// The live tree lists a node twice, giving it two parents or two sets of data: whichever entry
// the split took, the other is not what was written.
void Reconciliation::NodesListedTwice() {
    const std::vector<LiveNodeEntry>& live = engine_.Reader.LiveNodes;
    for (auto entry = live.begin(); entry != live.end(); ++entry) {
        const auto next = std::next(entry);
        if (next == live.end() || next->Node != entry->Node ||
            NodeTypeOf(entry->Node) != NormalMessageNode ||
            (!folderWanted_(entry->Parent) && !folderWanted_(next->Parent)) ||
            listed_.Settled(entry->Node))
            continue;
        if (next->Parent == entry->Parent && next->DataBlock == entry->DataBlock &&
            next->SubnodeBlock == entry->SubnodeBlock)
            continue;
        Note(results_.Tally.ItemsNotAsListed,
             UiText(frame_.Ui, sid::ItemListedTwiceByIndex,
                    {Path(entry->Parent), SubjectOf(entry->Node)}));
        listed_.Settle(entry->Node);
    }
}

// Each item the live tree or a live contents table lists, in a folder the run covers, was
// written once, in its folder, from a version the live tree lists.
void Reconciliation::ItemsAsListed() {
    std::ranges::sort(results_.WalkedRows, {}, &WalkedRow::Node);
    // The live tree's message nodes and the nodes only a table lists (few), each once, by node.
    std::vector<uint32_t> tableOnly;
    listed_.ForEachNode([&](uint32_t node) {
        if (engine_.Reader.LiveNodeOf(node) == nullptr) tableOnly.push_back(node);
    });
    // The nodes are checked in ascending order, which lets the rows and the settled nodes be
    // read in one pass.
    ListedRows::InOrder inOrder(listed_);
    auto table = tableOnly.begin();
    const auto check = [&](uint32_t node) {
        if (!inOrder.Settled(node)) ItemAsListed(node, inOrder.RowsOf(node));
    };
    uint32_t last = 0;
    for (const LiveNodeEntry& entry : engine_.Reader.LiveNodes) {
        if (NodeTypeOf(entry.Node) != NormalMessageNode || entry.Node == last) continue;
        last = entry.Node;
        for (; table != tableOnly.end() && *table < entry.Node; ++table) check(*table);
        check(entry.Node);
    }
    for (; table != tableOnly.end(); ++table) check(*table);
}

void Reconciliation::ItemAsListed(uint32_t node, std::span<const ListedClaim> listed) {
    const auto& walked = results_.WalkedRows;
    const LiveNodeEntry* live = engine_.Reader.LiveNodeOf(node);
    const auto tableFirst = listed.begin();
    const auto tableEnd = listed.end();
    // Where the item stands: its live folder's contents table says so first.
    const uint64_t expected = tableFirst != tableEnd ? tableFirst->Folder : live->Parent;
    if (!folderWanted_(expected)) return;
    const auto first = std::ranges::lower_bound(walked, node, {}, &WalkedRow::Node);
    const auto end = std::ranges::upper_bound(walked, node, {}, &WalkedRow::Node);
    if (std::any_of(first, end,
                    [](const WalkedRow& row) { return row.Outcome == RowOutcome::Counted; }))
        return;
    const auto written = std::find_if(
        first, end, [](const WalkedRow& row) { return row.Outcome == RowOutcome::Written; });
    // The file's records disagree: a node entry names one folder, a live contents table
    // another, or two tables list it. That is damage whatever the job's criteria made of the
    // item: where it was left out, the folder its entry names may still have been written for
    // it.
    const bool tablesAgree = std::all_of(tableFirst, tableEnd, [&](const ListedClaim& row) {
        return row.Folder == tableFirst->Folder;
    });
    const bool treeAgrees =
        live == nullptr || tableFirst == tableEnd || live->Parent == tableFirst->Folder;
    if (!tablesAgree || !treeAgrees) {
        const uint64_t other = !tablesAgree ? std::prev(tableEnd)->Folder : live->Parent;
        Note(results_.Tally.ItemsNotAsListed,
             UiText(frame_.Ui, tablesAgree ? sid::ItemRecordsDisagree : sid::ItemTablesDisagree,
                    {Path(expected), Path(other), SubjectOf(node)}));
        return;
    }
    // Left out as the job asked (its criteria).
    if (written == end && first != end) return;
    if (written == end) {
        Note(results_.Tally.ItemsLeftUnwritten,
             UiText(frame_.Ui, sid::ItemNotWrittenIn, {Path(expected), SubjectOf(node)}));
        return;
    }
    const auto times = std::count_if(
        first, end, [](const WalkedRow& row) { return row.Outcome == RowOutcome::Written; });
    if (times > 1) {
        Note(results_.Tally.ItemsNotAsListed,
             UiText(frame_.Ui, sid::ItemWrittenTimes,
                    {std::to_string(times), Path(expected), SubjectOf(node)}));
    } else if (written->Folder != expected) {
        Note(results_.Tally.ItemsNotAsListed,
             UiText(frame_.Ui, sid::ItemInOtherFolder,
                    {Path(written->Folder), Path(expected), SubjectOf(node)}));
    }
    // A live table lists it and the live tree lost its entry: what was written is a copy that
    // no live record vouches for.
    if (written->NoLiveEntry)
        Note(results_.Tally.ItemsFromOlderCopies,
             UiText(frame_.Ui, sid::ItemFromOlderCopyIn, {Path(written->Folder), SubjectOf(node)}));
}

// Each folder the live tree names, and each one a live hierarchy table of a written folder (or
// of the root) lists; read is false when the index failed.
std::map<uint64_t, VouchedFolder> Reconciliation::VouchedFolders(bool& read) {
    std::map<uint64_t, VouchedFolder> vouched;
    for (const LiveNodeEntry& entry : engine_.Reader.LiveNodes)
        if (IsFolderNodeId(entry.Node) && entry.Node != kRootFolderId && entry.Parent != entry.Node)
            vouched.try_emplace(entry.Node, VouchedFolder{entry.Parent, {}});
    std::vector<uint64_t> parents(results_.WalkedFolders.begin(), results_.WalkedFolders.end());
    parents.push_back(kRootFolderId);
    read = true;
    for (const uint64_t parent : parents) {
        if (engine_.Reader.LiveNodesWhole &&
            engine_.Reader.LiveNodeOf(WithNodeType(parent, HierarchyTableNode)) == nullptr)
            continue;
        std::optional<std::vector<HierarchyTableRow>> rows;
        if (!VouchedHierarchyRows(engine_, parent, rows)) {
            read = false;
            break;
        }
        for (const HierarchyTableRow& child : rows.value_or(std::vector<HierarchyTableRow>{})) {
            if (!IsFolderNodeId(child.Folder)) continue;
            VouchedFolder& entry = vouched[child.Folder];
            if (entry.Listed) continue;
            entry = {parent, child.Naming.Name, true};
        }
    }
    // The tables were read only to hold them against what was written.
    engine_.DropChecksumFailedReads();
    return vouched;
}

// Each folder the live tree or a live hierarchy table names under a folder that was written is
// written too, where that table lists it, unless the job left it out. False when the index
// failed.
bool Reconciliation::FoldersWritten() {
    std::vector<uint32_t>& walkedFolders = results_.WalkedFolders;
    std::ranges::sort(walkedFolders);
    auto present = [&](uint64_t folder) {
        return folder == kRootFolderId || std::ranges::binary_search(walkedFolders, folder);
    };
    bool read = false;
    const std::map<uint64_t, VouchedFolder> vouched = VouchedFolders(read);
    if (!read) return false;
    for (const auto& [folder, entry] : vouched) {
        // A folder that only the live tree places, and whose parents there lead back to itself,
        // has no place the file gives: wherever the split wrote it, it is not where the file
        // says.
        if (!entry.Listed && engine_.Reader.ParentsLeadBackTo(entry.Parent, folder)) {
            if (present(folder) || folderWanted_(folder))
                Note(results_.Tally.FoldersNotWritten,
                     UiText(frame_.Ui, sid::FolderParentsLoop, {Path(folder)}));
            continue;
        }
        // A folder under one not written is said by its parent's absence; one the tree shows
        // under a written one stands by its own tick. Where nothing else names the parent (its
        // entry and its row in its own parent's table went with the damage), the folder's
        // entry is all that tells of it: the folder is not where the file lists it.
        if (!present(entry.Parent)) {
            if (vouched.contains(entry.Parent) || (!present(folder) && !folderWanted_(folder)))
                continue;
            const std::optional<uint64_t> held = ParentInIndex(entry.Parent);
            Note(results_.Tally.FoldersNotWritten,
                 UiText(frame_.Ui, sid::FolderNotWrittenIn,
                        {entry.Name.empty() ? FolderNamed(folder) : entry.Name,
                         held ? Path(entry.Parent) : NodeText(entry.Parent)}));
            continue;
        }
        const std::optional<uint64_t> indexParent = ParentInIndex(folder);
        const unsigned char* indexName =
            indexParent ? sqlite3_column_text(folderRow_.get(), 1) : nullptr;
        const std::string written =
            indexName != nullptr ? reinterpret_cast<const char*>(indexName) : std::string();
        const uint64_t writtenBlock = indexParent ? ColumnU64(folderRow_.get(), 2) : 0;
        // Where a live hierarchy table lists it, it stands under that table's folder, as its
        // contents table places an item: written elsewhere, it is not where the file lists it.
        const bool placed = !entry.Listed || indexParent == entry.Parent;
        // Written from another version of its node than the one the live tree lists: the live
        // one gave no name (its block unreadable, its name no text), and an older copy named
        // it. What was written, its name too, is what the folder was, not what it is; counted
        // once, whatever name the copy gives.
        if (present(folder) && placed && writtenBlock != 0 &&
            engine_.Reader.LiveNodeOf(folder) != nullptr &&
            !IsLiveTreeVersion(engine_.Reader, folder, writtenBlock)) {
            Note(results_.Tally.UnreadFolders,
                 UiText(frame_.Ui, sid::FolderFromOlderCopy, {Path(folder)}));
            continue;
        }
        // The table gives its name too: a folder written under another name than the one
        // its own data gives was named from damaged data, or the table was.
        if (present(folder) && placed && entry.Listed && !entry.Name.empty() &&
            indexName != nullptr && written != entry.Name) {
            Note(results_.Tally.FoldersNotWritten,
                 UiText(frame_.Ui, sid::FolderNamedOtherwise,
                        {written, entry.Name, Path(entry.Parent)}));
            continue;
        }
        if (present(folder) && placed) continue;
        // A folder the index holds where the file lists it and the walk passed by is one the
        // job left out.
        if (!present(folder) && indexParent && placed) continue;
        Note(results_.Tally.FoldersNotWritten,
             UiText(frame_.Ui, sid::FolderNotWrittenIn,
                    {entry.Name.empty() ? NodeText(folder) : entry.Name, Path(entry.Parent)}));
    }
    return true;
}

}  // namespace

bool PstSplitEngine::ReconcileWritten(const std::function<bool(uint64_t)>& covered,
                                      ListedRows& listed) {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    const auto counted = FoldersLossesCountIn(index.Handle, covered);
    std::optional<Reconciliation> check;
    if (counted) check.emplace(*this, *counted, listed);
    bool sound = check && check->Sound();
    if (sound) {
        check->NodesListedTwice();
        check->ItemsAsListed();
        sound = check->FoldersWritten() && check->Sound();
    }
    // The reason is kept while the statement that failed still holds it.
    if (!sound) index.LastError = sqlite3_errmsg(index.Handle);
    // The record served its one purpose.
    Results.WalkedRows = {};
    Results.WalkedFolders = {};
    return sound;
}

}  // namespace pelmora
