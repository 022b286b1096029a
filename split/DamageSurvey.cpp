// What a damaged source lost before any item reaches a writer: message nodes that no version
// of decodes whole, items that a folder's contents table names but the file no longer holds,
// and blocks the scan could take only with a failed checksum. A split counts them so that a run
// that lost items never reads as complete.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>
#include <vector>

#include "format/LittleEndian.h"
#include "platform/CodePage.h"
#include "pst/NodeData.h"
#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/FolderLogName.h"
#include "split/FoldersCounted.h"
#include "split/NodeVersions.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int32_t kRowIdProperty = 0x67F2;
constexpr int32_t kSubjectProperty = 0x0037;
constexpr int32_t kContentCountProperty = 0x3602;

// Every version of the message nodes that have no COMMON row, by node.
constexpr const char* kUnlistedMessages =
    " COMBINED WHERE (BcId & 31) = 4 AND BcId NOT IN (SELECT Id FROM COMMON) ORDER BY BcId;";
constexpr const char* kContentsTables = " COMBINED WHERE (BcId & 31) = 14 ORDER BY BcId;";
constexpr const char* kHierarchyTables = " COMBINED WHERE (BcId & 31) = 13 ORDER BY BcId;";
constexpr const char* kNodeKnown = "SELECT 1 FROM COMBINED WHERE BcId = ?1 LIMIT 1;";
// Folders and the data block (name, kind) each was read from.
constexpr const char* kFolderBlocks = "SELECT Id, C4Id FROM FOLDER WHERE C4Id <> 0 ORDER BY Id;";
// Folders the file lists whose own data could not be read (KeepUnreadFoldersInPlace).
constexpr const char* kUnreadFolders = "SELECT Id FROM UNREAD_FOLDER ORDER BY Id;";
// Rows of items under Lost&Found or a folder there.
constexpr const char* kItemsUnderLostAndFound =
    "SELECT rowid, Id, ParentId FROM COMMON WHERE ParentId = ?1 OR ParentId IN "
    "(SELECT Id FROM FOLDER WHERE ParentId = ?1);";
constexpr const char* kFolderParent = "SELECT ParentId FROM FOLDER WHERE Id = ?1 LIMIT 1;";
constexpr const char* kMoveItemRow = "UPDATE COMMON SET ParentId = ?1 WHERE rowid = ?2;";
// The rows of a folder's items the split found, whether or not they decode.
constexpr const char* kItemsFound = "SELECT rowid, Id FROM COMMON WHERE ParentId = ?1;";
// Pages are numbered apart from blocks: a page's id is counted with this bit so that it never
// meets a block's.
constexpr uint64_t kIndexPageMark = uint64_t{1} << 63;

// A folder as its parent's hierarchy table lists it.
struct ListedFolder {
    uint64_t Parent = 0;
    uint32_t ContentCount = 0;
};

// The run's block index, watched while a node is decoded: whether the decode asked for a block
// the file no longer holds, or one whose only copy failed its checksum. What such a decode
// gives is the damage's, not the item's.
class FailedBlockWatch final : public BlockIndex {
  public:
    FailedBlockWatch(BlockIndex* index, const PstSplitEngine& engine)
        : index_(index), engine_(engine) {}

    std::optional<BlockRef> FindBlock(uint64_t blockId) override {
        std::optional<BlockRef> found =
            index_ != nullptr ? index_->FindBlock(blockId) : std::nullopt;
        if (blockId != 0 && (!found || engine_.ReadDespiteFailedChecksum(*found))) damaged_ = true;
        return found;
    }
    // Starts a decode of a row: its own data and subnode blocks, which the decoder is handed
    // without asking the index, are looked at here.
    void Start(const CombinedRow& row) {
        damaged_ =
            engine_.ReadDespiteFailedChecksum(row.DataBlock) ||
            (row.SubnodeBlock.C4Id != 0 &&
             (row.SubnodeBlock.Size == 0 || engine_.ReadDespiteFailedChecksum(row.SubnodeBlock)));
    }
    bool Damaged() const { return damaged_; }

  private:
    BlockIndex* index_;
    const PstSplitEngine& engine_;
    bool damaged_ = false;
};

// Hands each the rows of all versions of one node, from a query ordered by node, until each
// returns false. False when the query failed.
template <typename Each>
bool ForEachNode(sqlite3_stmt* query, Each each) {
    std::vector<CombinedRow> versions;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(query)) == SQLITE_ROW) {
        CombinedRow row = ReadCombinedRow(query);
        if (!versions.empty() && versions.front().NodeId != row.NodeId) {
            if (!each(versions)) return true;
            versions.clear();
        }
        versions.push_back(row);
    }
    if (result != SQLITE_DONE) return false;
    if (!versions.empty()) each(versions);
    return true;
}

// Each folder a live hierarchy table lists, with that table's folder and the row's count of the
// folder's items. None when the index failed.
std::optional<std::map<uint64_t, ListedFolder>> ListedContentCounts(PstSplitEngine& engine,
                                                                    ScanIndexDb& index,
                                                                    const BlockReader& reader) {
    int result = SQLITE_OK;
    StatementPtr tables =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kHierarchyTables, result);
    if (!tables) return std::nullopt;
    std::map<uint64_t, ListedFolder> listed;
    const bool read = ForEachNode(tables.get(), [&](const std::vector<CombinedRow>& rows) {
        for (const CombinedRow& row : rows) {
            if (!IsLiveTreeVersion(engine.Reader, row.NodeId, row.DataBlock.C4Id)) continue;
            const auto table = ReadTableNode(reader, row, engine.Reader.NamedPropMap.get());
            // Read only to be counted against what the split found.
            engine.DropChecksumFailedReads();
            if (!table) break;
            for (const PropertyRowSet& child : *table) {
                const PropertyValue* id = child.Find(kRowIdProperty);
                const PropertyValue* count = child.Find(kContentCountProperty);
                if (id == nullptr || id->Size() < 4 || count == nullptr || count->Size() < 4)
                    continue;
                const uint32_t folder = Get32(id->Data->data());
                if (NodeTypeOf(folder) == NormalFolderNode)
                    listed[folder] = {WithNodeType(row.NodeId, NormalFolderNode),
                                      Get32(count->Data->data())};
            }
            break;
        }
        return true;
    });
    if (!read) return std::nullopt;
    return listed;
}

// The items a folder holds by its own count beyond those the file still gives, for each folder
// the run covers whose live contents table could not be read: with the table gone, the count is
// all that tells how many of its items went with it. The count is the folder's own value where
// its live data is read, else its parent's live hierarchy table row's (the folder itself lost,
// or only an older copy of it left), else an older copy's. `named` holds the items of each
// folder already counted as unreadable or missing (the nodes: `namedNodes`). An item whose row
// here is an older version (`older`) stands where its chosen version does: a mail moved out of
// the folder gives it nothing. None when the index failed.
std::optional<std::map<uint64_t, uint64_t>> ShortOfContentCounts(
    PstSplitEngine& engine, ScanIndexDb& index, const std::set<uint64_t>& tablesRead,
    const std::map<uint64_t, uint64_t>& named, const std::set<uint32_t>& namedNodes,
    const std::unordered_set<int64_t>& older, const std::map<uint64_t, ListedFolder>& listed,
    const std::function<bool(uint64_t folderId)>& folderWanted) {
    int result = SQLITE_OK;
    StatementPtr folders = PrepareStatement(index.Handle, kFolderBlocks, result);
    StatementPtr found = PrepareStatement(index.Handle, kItemsFound, result);
    if (!folders || !found) return std::nullopt;
    const BlockSource source = engine.Source();
    // Each folder's own count, and whether it is of the live tree's version.
    std::map<uint64_t, std::pair<uint32_t, bool>> own;
    const bool read = ForEachRow(folders.get(), [&](sqlite3_stmt* row) {
        const uint64_t folder = ColumnU64(row, 0);
        // A search folder's count is of items that stand in other folders.
        if (NodeTypeOf(folder) != NormalFolderNode || tablesRead.contains(folder) ||
            !folderWanted(folder) || source.Index == nullptr) {
            return;
        }
        NodeLocator locator;
        locator.BcId = folder;
        locator.DataBlock = source.Index->FindBlock(ColumnU64(row, 1));
        if (!locator.DataBlock) return;
        const std::unique_ptr<PstItem> item =
            engine.ParseItemNode(locator, DecodeScope::Classification);
        engine.DropChecksumFailedReads();
        if (item && item->Folder)
            own[folder] = {item->Folder->ContentCount,
                           IsLiveTreeVersion(engine.Reader, folder, locator.DataBlock->C4Id)};
    });
    if (!read) return std::nullopt;
    std::map<uint64_t, uint32_t> expected;
    for (const auto& [folder, count] : own) expected[folder] = count.first;
    for (const auto& [folder, row] : listed) {
        const auto at = own.find(folder);
        if (tablesRead.contains(folder) || (at != own.end() && at->second.second)) continue;
        // A folder the index no longer holds is the run's where its parent is.
        if (at == own.end() && !folderWanted(folder) && !folderWanted(row.Parent)) continue;
        expected[folder] = row.ContentCount;
    }
    std::map<uint64_t, uint64_t> short_;
    for (const auto& [folder, count] : expected) {
        if (count == 0) continue;
        sqlite3_reset(found.get());
        BindU64(found.get(), 1, folder);
        std::set<uint64_t> items;
        if (!ForEachRow(found.get(), [&](sqlite3_stmt* row) {
                if (!older.contains(sqlite3_column_int64(row, 0))) items.insert(ColumnU64(row, 1));
            }))
            return std::nullopt;
        // Its items the live tree still places in it, wherever the split writes them.
        for (const LiveNodeEntry& entry : engine.Reader.LiveNodes)
            if (entry.Parent == folder && NodeTypeOf(entry.Node) == NormalMessageNode &&
                !namedNodes.contains(entry.Node))
                items.insert(entry.Node);
        const auto at = named.find(folder);
        const uint64_t given = items.size() + (at == named.end() ? 0 : at->second);
        if (count > given) short_[folder] = count - given;
    }
    return short_;
}

}  // namespace

bool PstSplitEngine::SurveyDamage(const std::function<bool(uint64_t folderId)>& covered,
                                  const std::unordered_set<int64_t>& older) {
    CMainFrame& frame = *MainFrame;
    ScanIndexDb& index = ScanIndexOf(frame);
    auto note = [&](std::string line) { Results.NoteLoss(std::move(line)); };
    // The reason is kept while the statement that failed still holds it.
    auto failed = [&index] {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    };
    const auto counted = FoldersLossesCountIn(index.Handle, covered);
    if (!counted) return failed();
    const std::function<bool(uint64_t)>& folderWanted = *counted;

    int result = SQLITE_OK;
    const BlockSource source = Source();
    FailedBlockWatch watch(source.Index, *this);
    BlockSource watched = source;
    watched.Index = &watch;
    CodePageConverter converter;

    // A message node in no COMMON row was either turned down by the extraction (an empty
    // mail), which a whole decoding of it shows, or none of its versions decodes whole: its
    // data is gone, or what it gave was read from blocks the file no longer holds or that fail
    // their checksum (a moved page, a flipped bit), and the item was lost to the damage, unless
    // it is a deleted item the scan recovered.
    StatementPtr messages =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kUnlistedMessages, result);
    if (!messages) return failed();
    // Unreadable nodes by node, with their folder; named once the contents tables have given
    // their subjects.
    std::map<uint32_t, std::pair<uint64_t, std::string>> unreadable;
    auto nameUnreadable = [&] {
        for (const auto& [node, lost] : unreadable)
            note(UiText(frame.Ui, sid::UnreadableItemIn,
                        {FolderNameOf(index, lost.first), lost.second}));
        unreadable.clear();
    };
    // Items already counted as unreadable or missing, by folder, and the nodes so counted.
    std::map<uint64_t, uint64_t> namedIn;
    std::set<uint32_t> namedNodes;
    const bool messagesRead =
        ForEachNode(messages.get(), [&](const std::vector<CombinedRow>& rows) {
            const uint64_t folder = rows.front().ParentId;
            if (!folderWanted(folder) || RecoveredDeletedItem(rows.front().NodeId)) return true;
            const bool decodes = std::any_of(rows.begin(), rows.end(), [&](const CombinedRow& row) {
                watch.Start(row);
                const DecodedItem decoded = DecodeItemNode(
                    watched, converter, Reader.LegacyCodePage, Reader.NamedPropMap.get(), nullptr,
                    LocatorOf(row, row.ParentId), {}, DecodeScope::Classification);
                return decoded.Item != nullptr && !watch.Damaged();
            });
            // A node that decodes and got no row is one the split does not carry.
            Results.SettledNodes.insert(uint32_t(rows.front().NodeId));
            if (!decodes) {
                ++Results.Tally.UnreadableNodes;
                ++namedIn[folder];
                namedNodes.insert(uint32_t(rows.front().NodeId));
                unreadable[uint32_t(rows.front().NodeId)] = {folder, {}};
            }
            return !frame.Run.PollStop();
        });
    if (!messagesRead) {
        nameUnreadable();
        return failed();
    }
    // Those versions were decoded only to tell why no row took them; nothing of them is
    // written.
    DropChecksumFailedReads();

    // Items the file names and no longer holds: message nodes of the node B-tree whose data
    // block the scan did not find, and rows of folders' contents tables whose node is gone.
    // The latter give the subject.
    StatementPtr known = PrepareStatement(index.Handle, kNodeKnown, result);
    if (!known) {
        nameUnreadable();
        return failed();
    }
    bool lookupFailed = false;
    auto held = [&](uint32_t node) {
        sqlite3_reset(known.get());
        BindU64(known.get(), 1, node);
        const int step = sqlite3_step(known.get());
        lookupFailed = lookupFailed || (step != SQLITE_ROW && step != SQLITE_DONE);
        return step != SQLITE_DONE;
    };
    struct Lost {
        uint64_t Folder = 0;
        std::string Subject;
    };
    std::map<uint32_t, Lost> missing;
    for (const LiveNodeEntry& entry : Reader.LiveNodes) {
        if (NodeTypeOf(entry.Node) == NormalMessageNode && folderWanted(entry.Parent) &&
            !held(entry.Node))
            missing[entry.Node] = {entry.Parent, {}};
        if (frame.Run.PollStop()) {
            nameUnreadable();
            return true;
        }
    }

    // Of a contents table's versions that can be read, the live one is taken: an older copy
    // left in free space neither adds losses nor hides them.
    StatementPtr tables =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kContentsTables, result);
    if (!tables) {
        nameUnreadable();
        return failed();
    }
    const BlockReader reader(source);
    PropertyMapper mapper(converter, Reader.LegacyCodePage);
    std::set<uint64_t> tablesRead;
    const bool tablesGiven = ForEachNode(tables.get(), [&](const std::vector<CombinedRow>& rows) {
        const uint64_t folder = WithNodeType(rows.front().NodeId, NormalFolderNode);
        if (!folderWanted(folder)) return true;
        std::optional<std::map<uint32_t, std::string>> taken;
        NodeVersionRank takenRank;
        // The blocks of the taken version that failed their checksum; those of the others
        // decide nothing.
        std::vector<uint64_t> takenFailed;
        // The items the taken version lists, and whether it is the version the live tree
        // lists: only a live table vouches for what a folder holds.
        std::vector<uint32_t> takenListed;
        bool takenLive = false;
        int64_t order = 0;
        for (const CombinedRow& row : rows) {
            const NodeVersionRank rank = RankOfVersion(
                Reader, {row.NodeId, row.ParentId, row.DataBlock.C4Id, row.DataBlock.IsDeleted != 0,
                         ++order, row.SubnodeBlock.C4Id});
            if (taken && rank < takenRank) continue;
            DropChecksumFailedReads();
            const auto table = ReadTableNode(reader, row, Reader.NamedPropMap.get());
            std::vector<uint64_t> failed = TakeChecksumFailedReads();
            if (!table) continue;
            std::map<uint32_t, std::string> gone;
            std::vector<uint32_t> listed;
            for (const PropertyRowSet& item : *table) {
                const PropertyValue* id = item.Find(kRowIdProperty);
                if (id == nullptr || id->Size() < 4) continue;
                const uint32_t node = Get32(id->Data->data());
                if (NodeTypeOf(node) != NormalMessageNode) continue;
                listed.push_back(node);
                const auto unread = unreadable.find(node);
                if (unread == unreadable.end() && held(node)) continue;
                std::string subject;
                if (const PropertyValue* text = item.Find(kSubjectProperty))
                    subject = mapper.DecodeSubject(*text, 0).Text.value_or(std::string());
                // A node the file holds and no version of which decodes is named by the
                // subject its folder's row gives.
                if (unread != unreadable.end()) {
                    if (unread->second.second.empty()) unread->second.second = std::move(subject);
                    continue;
                }
                gone[node] = subject;
            }
            taken = std::move(gone);
            takenRank = rank;
            takenFailed = std::move(failed);
            takenListed = std::move(listed);
            takenLive = IsLiveTreeVersion(Reader, row.NodeId, row.DataBlock.C4Id);
        }
        // A search folder's table lists items of other folders and vouches for none of them.
        const bool searchFolder =
            Reader.LiveNodeOf(WithNodeType(folder, SearchFolderNode)) != nullptr;
        if (takenLive && !searchFolder)
            for (const uint32_t node : takenListed)
                Results.ListedByTables.push_back({node, uint32_t(folder)});
        // An older version read in place of a lost live one says nothing of what the folder
        // holds now: the folder's own count of its items does.
        if (taken && takenLive) tablesRead.insert(folder);
        CountChecksumFailures(takenFailed, UiText(frame.Ui, sid::ChecksumFailedFolder,
                                                  {FolderNameOf(index, folder)}));
        for (auto& [node, subject] : taken.value_or(std::map<uint32_t, std::string>{}))
            missing[node] = {folder, std::move(subject)};
        return !frame.Run.PollStop();
    });
    nameUnreadable();
    if (!tablesGiven || lookupFailed) return failed();
    // By node, so that the walk tells a live item from a recovered deleted one.
    std::ranges::sort(Results.ListedByTables, {}, &ListedItem::Node);
    Results.Tally.MissingItems = missing.size();
    for (const auto& [node, lost] : missing) {
        Results.SettledNodes.insert(node);
        ++namedIn[lost.Folder];
        namedNodes.insert(node);
        note(
            UiText(frame.Ui, sid::MissingItemIn, {FolderNameOf(index, lost.Folder), lost.Subject}));
    }
    const auto listed = ListedContentCounts(*this, index, reader);
    if (!listed) return failed();
    const auto shortOf = ShortOfContentCounts(*this, index, tablesRead, namedIn, namedNodes, older,
                                              *listed, folderWanted);
    if (!shortOf) return failed();
    for (const auto& [folder, count] : *shortOf) {
        Results.Tally.MissingItems += count;
        note(UiText(frame.Ui, sid::MissingByContentCountIn,
                    {FolderNameOf(index, folder), std::to_string(count)}));
    }

    // A folder's name and kind come from its own data block, read when the folders were
    // extracted; one that failed its checksum is counted for each folder the run covers.
    auto failedBlockOf = [&](uint64_t blockId) -> std::optional<uint64_t> {
        if (source.Index == nullptr || !Reader.FailedChecksums) return std::nullopt;
        const std::optional<BlockRef> block = source.Index->FindBlock(blockId);
        if (!block || !ReadDespiteFailedChecksum(*block)) return std::nullopt;
        return block->C4Id;
    };
    if (Reader.FailedChecksums) {
        StatementPtr folders = PrepareStatement(index.Handle, kFolderBlocks, result);
        if (!folders) return failed();
        if (!ForEachRow(folders.get(), [&](sqlite3_stmt* row) {
                const uint64_t folder = ColumnU64(row, 0);
                const std::optional<uint64_t> block = failedBlockOf(ColumnU64(row, 1));
                if (block && folderWanted(folder))
                    CountChecksumFailures({*block}, UiText(frame.Ui, sid::ChecksumFailedFolder,
                                                           {FolderNameOf(index, folder)}));
            }))
            return failed();
    }
    // A folder whose own data could not be read was kept where the file lists it, with its
    // items; what it lost (its own values) is counted and the folder named. The root is the
    // top of every output, whichever folders the run covers.
    StatementPtr unread = PrepareStatement(index.Handle, kUnreadFolders, result);
    if (!unread) return failed();
    if (!ForEachRow(unread.get(), [&](sqlite3_stmt* row) {
            const uint64_t folder = ColumnU64(row, 0);
            if (folder != kRootFolderId && !folderWanted(folder)) return;
            ++Results.Tally.UnreadFolders;
            note(UiText(frame.Ui, sid::UnreadFolderKept, {FolderNameOf(index, folder)}));
        }))
        return failed();
    // Only items whose folder the file no longer gives are written under Lost&Found; a live
    // one was moved there by the damage, whichever of its versions the split writes (an older
    // copy left in free space may name its folder while the live entry names none). Deleted
    // items recovered from free space are not counted.
    StatementPtr orphans = PrepareStatement(index.Handle, kItemsUnderLostAndFound, result);
    if (!orphans) return failed();
    BindU64(orphans.get(), 1, kLostAndFoundId);
    std::map<uint64_t, std::vector<int64_t>> lostAndFound;  // node -> its rows written there
    if (!ForEachRow(orphans.get(), [&](sqlite3_stmt* row) {
            const uint64_t node = ColumnU64(row, 1);
            const int64_t rowId = sqlite3_column_int64(row, 0);
            if (!older.contains(rowId) && !RecoveredDeletedItem(node) &&
                folderWanted(ColumnU64(row, 2)))
                lostAndFound[node].push_back(rowId);
        }))
        return failed();
    // Where a live folder's contents table lists such an item, that folder is where it stands:
    // it is written there, and the end of the split names the records' disagreement. A folder
    // the file no longer gives (its placeholder under Lost&Found) places nothing.
    StatementPtr folderRow = PrepareStatement(index.Handle, kFolderParent, result);
    StatementPtr moveRow = PrepareStatement(index.Handle, kMoveItemRow, result);
    if (!folderRow || !moveRow) return failed();
    for (const auto& [node, rowIds] : lostAndFound) {
        const auto listed =
            std::ranges::lower_bound(Results.ListedByTables, uint32_t(node), {}, &ListedItem::Node);
        bool placed = false;
        if (listed != Results.ListedByTables.end() && listed->Node == node) {
            sqlite3_reset(folderRow.get());
            BindU64(folderRow.get(), 1, listed->Folder);
            const int step = sqlite3_step(folderRow.get());
            if (step != SQLITE_ROW && step != SQLITE_DONE) return failed();
            placed = step == SQLITE_ROW && ColumnU64(folderRow.get(), 0) != kLostAndFoundId;
        }
        for (const int64_t rowId : rowIds) {
            if (!placed) break;
            sqlite3_reset(moveRow.get());
            BindU64(moveRow.get(), 1, listed->Folder);
            sqlite3_bind_int64(moveRow.get(), 2, rowId);
            if (sqlite3_step(moveRow.get()) != SQLITE_DONE) return failed();
        }
        if (placed) continue;
        ++Results.Tally.ItemsInLostAndFound;
        Results.SettledNodes.insert(uint32_t(node));
    }
    CountFailedIndexPages(folderWanted);
    return true;
}

void PstSplitEngine::CountFailedIndexPages(const std::function<bool(uint64_t)>& folderWanted) {
    CMainFrame& frame = *MainFrame;
    ScanIndexDb& index = ScanIndexOf(frame);
    // The node B-tree places every item and folder: a page of it that fails its checksum is
    // counted where it lists what the run covers, and each item and folder it lists is named,
    // as its place may have been altered.
    for (const FailedIndexPage& page : Reader.FailedIndexPages) {
        std::vector<std::string> named;
        for (const auto& [node, parent] : page.Listed) {
            if (NodeTypeOf(node) == NormalMessageNode && folderWanted(parent)) {
                named.push_back(
                    UiText(frame.Ui, sid::ItemOnFailedIndexPage, {FolderNameOf(index, parent)}));
            } else if (IsFolderNodeId(node) && folderWanted(node)) {
                named.push_back(
                    UiText(frame.Ui, sid::FolderOnFailedIndexPage, {FolderNameOf(index, node)}));
            }
        }
        // A page above the leaves leads to them all.
        if (named.empty() && !page.Listed.empty()) continue;
        if (!Results.ChecksumFailedCounted.insert(page.PageId | kIndexPageMark).second) continue;
        Results.Tally.ChecksumFailedBlocks = Results.ChecksumFailedCounted.size();
        Results.NoteLoss(
            UiText(frame.Ui, sid::ChecksumFailedIndexPage, {std::to_string(page.Listed.size())}));
        for (std::string& line : named) Results.NoteLoss(std::move(line));
    }
}

}  // namespace pelmora
