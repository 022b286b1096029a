// What a damaged source lost before any item reaches a writer: message nodes that no version
// of decodes whole, items that a folder's contents table names but the file no longer holds,
// and blocks the scan could take only with a failed checksum. A split counts them so that a run
// that lost items never reads as complete.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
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
#include "split/PstSplitEngine.h"
#include "split/damage/FoldersCounted.h"
#include "split/damage/ListedRows.h"
#include "split/damage/NodeVersions.h"
#include "split/damage/TableVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// Every version of the message nodes that have no COMMON row, by node.
constexpr const char* kUnlistedMessages =
    " COMBINED WHERE (BcId & 31) = 4 AND BcId NOT IN (SELECT Id FROM COMMON) ORDER BY BcId;";
constexpr const char* kContentsTables = " COMBINED WHERE (BcId & 31) = 14 ORDER BY BcId;";
constexpr const char* kHierarchyTables = " COMBINED WHERE (BcId & 31) = 13 ORDER BY BcId;";
constexpr const char* kNodeKnown = "SELECT 1 FROM COMBINED WHERE BcId = ?1 LIMIT 1;";
// The message entries of every node B-tree page the scan found, with the folder each names,
// where the folder's own data was not read: a folder read gives its own count of its items.
constexpr const char* kListedMessages =
    "SELECT DISTINCT BcId, ParentId FROM ID1 WHERE (BcId & 31) = 4 AND ParentId NOT IN "
    "(SELECT Id FROM FOLDER WHERE C4Id <> 0) ORDER BY BcId, ParentId;";
// Folders and the data block (name, kind) each was read from.
constexpr const char* kFolderBlocks = "SELECT Id, C4Id FROM FOLDER WHERE C4Id <> 0 ORDER BY Id;";
// Folders the file lists whose own data could not be read (KeepUnreadFoldersInPlace).
constexpr const char* kUnreadFolders = "SELECT Id FROM UNREAD_FOLDER ORDER BY Id;";
// Rows of items under Lost&Found or a folder there.
constexpr const char* kItemsUnderLostAndFound =
    "SELECT rowid, Id, ParentId FROM COMMON WHERE ParentId = ?1 OR ParentId IN "
    "(SELECT Id FROM FOLDER WHERE ParentId = ?1);";
// The rows of a folder's items the split found, whether or not they decode.
constexpr const char* kItemsFound = "SELECT rowid, Id FROM COMMON WHERE ParentId = ?1;";
// Pages are numbered apart from blocks: a page's id is counted with this bit so that it never
// meets a block's.
constexpr uint64_t kIndexPageMark = uint64_t{1} << 63;

// Data blocks the allocation map keeps in use that no node entry the scan found names: where
// the node B-tree could not be read whole, the entries of its lost pages named them.
constexpr const char* kUnnamedBlocks =
    "SELECT C4Id, Offset, Size FROM ID2 WHERE IsDeleted = 0 AND (C4Id & 2) = 0 AND C4Id NOT IN "
    "(SELECT C4Id FROM COMBINED) ORDER BY C4Id;";
constexpr const char* kFolderHeld = "SELECT 1 FROM FOLDER WHERE Id = ?1;";
// The property that names a folder in its parent's hierarchy table.
constexpr int32_t kDisplayNameProperty = 0x3001;

// A folder as its parent's hierarchy table lists it.
struct ListedFolder {
    uint64_t Parent = 0;
    uint32_t ContentCount = 0;
    // Listed by a hierarchy table that no node entry names any more (its parent unknown, 0),
    // under the name its row gives.
    bool Unplaced = false;
    std::string Name;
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

// The folders the index does not hold that hierarchy tables no node entry names list, added
// to listed where no named table lists them: the node B-tree lost the pages that named the
// tables, the folders and their items, and those rows are all that is left of what the
// folders held. A table's block and the blocks it names are read as a node's would be; a
// block that is no hierarchy table (its rows name no folder, or give no count) names nothing.
// Of several such rows of one folder the largest count is taken. False when the index failed.
bool UnplacedContentCounts(PstSplitEngine& engine, ScanIndexDb& index, const BlockReader& reader,
                           PropertyMapper& mapper, std::map<uint64_t, ListedFolder>& listed) {
    int result = SQLITE_OK;
    StatementPtr blocks = PrepareStatement(index.Handle, kUnnamedBlocks, result);
    if (!blocks) return false;
    std::map<uint64_t, ListedFolder> unplaced;
    const bool read = ForEachRow(blocks.get(), [&](sqlite3_stmt* row) {
        if (engine.MainFrame != nullptr && engine.MainFrame->Run.PollStop()) return;
        CombinedRow version;
        version.DataBlock = {ColumnU64(row, 0), ColumnU64(row, 1), uint32_t(ColumnU64(row, 2)), 0};
        const auto table = ReadTableNode(reader, version, engine.Reader.NamedPropMap.get());
        engine.DropChecksumFailedReads();
        if (!table) return;
        for (const PropertyRowSet& child : table->Rows) {
            const PropertyValue* id = child.Find(kRowIdProperty);
            const PropertyValue* count = child.Find(kContentCountProperty);
            if (id == nullptr || id->Size() < 4 || count == nullptr || count->Size() < 4) continue;
            const uint32_t folder = Get32(id->Data->data());
            if (NodeTypeOf(folder) != NormalFolderNode || listed.contains(folder)) continue;
            ListedFolder& entry = unplaced[folder];
            entry.Unplaced = true;
            entry.ContentCount = std::max(entry.ContentCount, Get32(count->Data->data()));
            const PropertyValue* name = child.Find(kDisplayNameProperty);
            if (entry.Name.empty() && name != nullptr && name->Data)
                entry.Name =
                    mapper.DecodeText(*name, engine.Reader.LegacyCodePage).value_or(std::string());
        }
    });
    StatementPtr held = PrepareStatement(index.Handle, kFolderHeld, result);
    if (!read || !held) return false;
    for (auto& [folder, entry] : unplaced) {
        sqlite3_reset(held.get());
        BindU64(held.get(), 1, folder);
        const int step = sqlite3_step(held.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE) return false;
        if (step == SQLITE_DONE) listed.emplace(folder, std::move(entry));
    }
    return true;
}

// Each folder a live hierarchy table lists, with that table's folder and the row's count of the
// folder's items; where the node B-tree was not read whole, those that tables no node entry
// names list too. None when the index failed.
std::optional<std::map<uint64_t, ListedFolder>> ListedContentCounts(PstSplitEngine& engine,
                                                                    ScanIndexDb& index,
                                                                    const BlockReader& reader,
                                                                    PropertyMapper& mapper) {
    int result = SQLITE_OK;
    StatementPtr tables =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kHierarchyTables, result);
    if (!tables) return std::nullopt;
    std::map<uint64_t, ListedFolder> listed;
    const bool read = ForEachNode(tables.get(), [&](const std::vector<CombinedRow>& rows) {
        // A table the live tree does not list vouches for nothing: it is not read. Where the
        // tree was read only in part, its best version still says what the folders held.
        if (engine.Reader.LiveNodesWhole &&
            engine.Reader.LiveNodeOf(rows.front().NodeId) == nullptr)
            return true;
        const auto table =
            BestReadableTableVersion(engine.Reader, rows, [&](const CombinedRow& row) {
                return ReadTableNode(reader, row, engine.Reader.NamedPropMap.get());
            });
        // Read only to be counted against what the split found.
        engine.DropChecksumFailedReads();
        if (!table || !table->Claims) return true;
        for (const PropertyRowSet& child : table->Rows) {
            const PropertyValue* id = child.Find(kRowIdProperty);
            const PropertyValue* count = child.Find(kContentCountProperty);
            if (id == nullptr || id->Size() < 4 || count == nullptr || count->Size() < 4) continue;
            const uint32_t folder = Get32(id->Data->data());
            if (NodeTypeOf(folder) == NormalFolderNode)
                listed[folder] = {WithNodeType(rows.front().NodeId, NormalFolderNode),
                                  Get32(count->Data->data()),
                                  false,
                                  {}};
        }
        return true;
    });
    if (!read) return std::nullopt;
    if (!engine.Reader.LiveNodesWhole &&
        !UnplacedContentCounts(engine, index, reader, mapper, listed))
        return std::nullopt;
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
    // The message nodes the live tree places in each of those folders, gathered in one pass.
    std::map<uint64_t, std::vector<uint32_t>> liveItems;
    for (const LiveNodeEntry& entry : engine.Reader.LiveNodes)
        if (NodeTypeOf(entry.Node) == NormalMessageNode && expected.contains(entry.Parent) &&
            !namedNodes.contains(entry.Node))
            liveItems[entry.Parent].push_back(entry.Node);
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
        if (const auto live = liveItems.find(folder); live != liveItems.end())
            items.insert(live->second.begin(), live->second.end());
        const auto at = named.find(folder);
        const uint64_t given = items.size() + (at == named.end() ? 0 : at->second);
        if (count > given) short_[folder] = count - given;
    }
    return short_;
}

// One survey of what a damaged source lost, in the folders whose losses the split counts: the
// index, the log and what the steps hand on to one another.
class Survey {
  public:
    Survey(PstSplitEngine& engine, std::function<bool(uint64_t)> folderWanted,
           const std::unordered_set<int64_t>& older, ListedRows& listed)
        : engine_(engine),
          frame_(*engine.MainFrame),
          index_(ScanIndexOf(frame_)),
          results_(engine.Results),
          folderWanted_(std::move(folderWanted)),
          older_(older),
          listed_(listed),
          source_(engine.Source()),
          reader_(source_),
          mapper_(converter_, engine.Reader.LegacyCodePage) {}

    // Each step counts and names one kind of loss; false ends the survey, at a stop or where
    // the index failed (Failed()).
    bool UnreadableMessages();
    bool MessagesWithoutData();
    bool ContentsTables();
    bool UnreachedMessagesWithoutData();
    void NameUnreadable();
    bool MissingItems();
    bool ShortOfContentCounts();
    bool FailedFolderBlocks();
    bool UnreadFolders();
    bool ItemsInLostAndFound();

    bool Failed() const { return failed_; }

  private:
    // The reason is kept while the statement that failed still holds it.
    bool Fail() {
        index_.LastError = sqlite3_errmsg(index_.Handle);
        failed_ = true;
        return false;
    }
    StatementPtr Prepare(const std::string& sql) {
        int result = SQLITE_OK;
        return PrepareStatement(index_.Handle, sql, result);
    }
    void Note(std::string line) { results_.NoteLoss(std::move(line)); }
    // Whether the scan found data of node (a row of COMBINED); a lookup that failed is noted
    // in lookupFailed_. Needs held_, which MessagesWithoutData prepares.
    bool Held(uint32_t node);

    PstSplitEngine& engine_;
    CMainFrame& frame_;
    ScanIndexDb& index_;
    SplitResults& results_;
    const std::function<bool(uint64_t)> folderWanted_;
    const std::unordered_set<int64_t>& older_;
    ListedRows& listed_;
    const BlockSource source_;
    const BlockReader reader_;
    CodePageConverter converter_;
    PropertyMapper mapper_;
    StatementPtr held_;
    bool failed_ = false;
    bool lookupFailed_ = false;

    // Unreadable nodes by node, with their folder and (once the contents tables gave it) the
    // subject; named once the contents tables were read.
    std::map<uint32_t, std::pair<uint64_t, std::string>> unreadable_;
    // Mails the extraction turned down as empty whose data gave no subject, by node, with their
    // folder and what their data gave; few, as a healthy file holds few such mails.
    struct TurnedDown {
        uint64_t Folder = 0;
        std::unique_ptr<PstItem> Item;
    };
    std::map<uint32_t, TurnedDown> turnedDown_;
    struct Lost {
        uint64_t Folder = 0;
        std::string Subject;
    };
    // Items the file names and no longer holds, by node.
    std::map<uint32_t, Lost> missing_;
    // Items already counted as unreadable or missing, by folder, and the nodes so counted.
    std::map<uint64_t, uint64_t> namedIn_;
    std::set<uint32_t> namedNodes_;
    // Folders whose live contents table was read.
    std::set<uint64_t> tablesRead_;
};

bool Survey::Held(uint32_t node) {
    sqlite3_reset(held_.get());
    BindU64(held_.get(), 1, node);
    const int step = sqlite3_step(held_.get());
    lookupFailed_ = lookupFailed_ || (step != SQLITE_ROW && step != SQLITE_DONE);
    return step != SQLITE_DONE;
}

// A message node in no COMMON row was either turned down by the extraction (an empty mail),
// which a whole decoding of it shows, or none of its versions decodes whole: its data is gone,
// or what it gave was read from blocks the file no longer holds or that fail their checksum (a
// moved page, a flipped bit), and the item was lost to the damage, unless it is a deleted item
// the scan recovered.
bool Survey::UnreadableMessages() {
    StatementPtr messages = Prepare(std::string(kCombinedColumns) + kUnlistedMessages);
    if (!messages) return Fail();
    FailedBlockWatch watch(source_.Index, engine_);
    BlockSource watched = source_;
    watched.Index = &watch;
    const bool read = ForEachNode(messages.get(), [&](const std::vector<CombinedRow>& rows) {
        const uint64_t folder = rows.front().ParentId;
        if (!folderWanted_(folder) || engine_.RecoveredDeletedItem(rows.front().NodeId, listed_))
            return true;
        bool decodes = false;
        bool keeps = false;
        bool untitled = false;
        std::unique_ptr<PstItem> empty;
        for (const CombinedRow& row : rows) {
            watch.Start(row);
            PstSplitEngine::DecodedItem decoded = PstSplitEngine::DecodeItemNode(
                watched, converter_, engine_.Reader.LegacyCodePage,
                engine_.Reader.NamedPropMap.get(), nullptr, LocatorOf(row, row.ParentId), {},
                DecodeScope::Classification);
            if (decoded.Item == nullptr || watch.Damaged()) continue;
            decodes = true;
            keeps = engine_.KeepsMessage(row, *decoded.Item);
            if (keeps) break;
            const auto& message = decoded.Item->Message;
            untitled = !message || !message->Subject || !message->Subject->Text;
            empty = std::move(decoded.Item);
        }
        // A mail turned down as empty is held against its folder's contents table, which may
        // still give it the subject, class or times its own data lost.
        if (decodes && !keeps && untitled)
            turnedDown_.emplace(uint32_t(rows.front().NodeId),
                                TurnedDown{folder, std::move(empty)});
        // A node that decodes and that the extraction turned down is one the split does not
        // carry. One it would have kept and that still got no row is not settled here: the
        // check at the split's end counts it as not written.
        if (!keeps) listed_.Settle(uint32_t(rows.front().NodeId));
        if (!decodes) {
            ++results_.Tally.UnreadableNodes;
            ++namedIn_[folder];
            namedNodes_.insert(uint32_t(rows.front().NodeId));
            unreadable_[uint32_t(rows.front().NodeId)] = {folder, {}};
        }
        return !frame_.Run.PollStop();
    });
    if (!read || !listed_.Sound()) return Fail();
    // Those versions were decoded only to tell why no row took them; nothing of them is
    // written.
    engine_.DropChecksumFailedReads();
    return true;
}

// Message nodes of the live node B-tree, in folders the run covers, whose data block the scan
// did not find.
bool Survey::MessagesWithoutData() {
    held_ = Prepare(kNodeKnown);
    if (!held_) return Fail();
    for (const LiveNodeEntry& entry : engine_.Reader.LiveNodes) {
        if (NodeTypeOf(entry.Node) == NormalMessageNode && folderWanted_(entry.Parent) &&
            !Held(entry.Node))
            missing_[entry.Node] = {entry.Parent, {}};
        if (frame_.Run.PollStop()) return false;
    }
    return true;
}

// Where the node B-tree could not be read whole from the header (a file cut short), a leaf page
// of it the walk no longer reaches may be all that names an item whose data is gone: the
// message entries of every node B-tree page the scan found count as the live tree's do, the
// first entry of a node naming its folder. A folder whose contents table or own data was read
// is left to them: the table, or the folder's own count of its items, says what it holds, and
// an entry of an older page in free space names a deleted item.
bool Survey::UnreachedMessagesWithoutData() {
    if (engine_.Reader.LiveNodesWhole) return true;
    StatementPtr listed = Prepare(kListedMessages);
    if (!listed) return Fail();
    const bool read = ForEachRow(listed.get(), [&](sqlite3_stmt* row) {
        const auto node = uint32_t(ColumnU64(row, 0));
        const uint64_t parent = ColumnU64(row, 1);
        if (engine_.Reader.LiveNodeOf(node) == nullptr && !missing_.contains(node) &&
            !tablesRead_.contains(parent) && folderWanted_(parent) && !Held(node))
            missing_[node] = {parent, {}};
    });
    return read || Fail();
}

// Each live contents table of a folder the run covers: the items it lists that the file no
// longer holds (by the subject the table gives), the subjects of the unreadable ones, what it
// vouches for (listed_), and its blocks that failed their checksum. Of a table's
// versions the best readable one is taken: an older copy left in free space neither adds
// losses nor hides them, and says nothing of what the folder holds now.
bool Survey::ContentsTables() {
    StatementPtr tables = Prepare(std::string(kCombinedColumns) + kContentsTables);
    if (!tables) return Fail();
    listed_.Begin();
    const bool read = ForEachNode(tables.get(), [&](const std::vector<CombinedRow>& rows) {
        const uint64_t folder = WithNodeType(rows.front().NodeId, NormalFolderNode);
        if (!folderWanted_(folder)) return true;
        // The blocks of the taken version that failed their checksum; those of the others
        // decide nothing.
        std::vector<uint64_t> failed;
        // A search folder's table lists items of other folders and vouches for none of them.
        const bool searchFolder =
            engine_.Reader.LiveNodeOf(WithNodeType(folder, SearchFolderNode)) != nullptr;
        // Each row is handled as it is read: a large folder's table is never held whole.
        const auto visitItem = [&](const TableVersionRead& version, const PropertyRowSet& item) {
            const PropertyValue* id = item.Find(kRowIdProperty);
            if (id == nullptr || id->Size() < 4) return;
            const uint32_t node = Get32(id->Data->data());
            if (NodeTypeOf(node) != NormalMessageNode) return;
            std::optional<ListedClaim> claim;
            if (version.Claims && !searchFolder) {
                claim =
                    ClaimOf(node, uint32_t(folder), item, mapper_, engine_.Reader.LegacyCodePage);
                // A version the live tree may only have listed places the item, but an older
                // copy it may be says nothing of the item's data.
                if (!version.Vouches) {
                    claim->Subject = claim->Class = claim->Delivered = claim->Modified = 0;
                    claim->Values.clear();
                }
                listed_.Note(*claim);
            }
            const auto subjectOf = [&] {
                const PropertyValue* text = item.Find(kSubjectProperty);
                return text ? mapper_.DecodeSubject(*text, 0).Text.value_or(std::string())
                            : std::string();
            };
            // The row of a mail whose data holds nothing gives it a subject, or a class or times
            // its data does not: its values were lost to damage, and the item with them.
            if (const auto empty = turnedDown_.find(node); empty != turnedDown_.end()) {
                std::string listed = subjectOf();
                if (!listed.empty() ||
                    (claim && MismatchOf(*claim, *empty->second.Item) != ListedMismatch::None)) {
                    ++results_.Tally.UnreadableNodes;
                    ++namedIn_[empty->second.Folder];
                    namedNodes_.insert(node);
                    unreadable_[node] = {empty->second.Folder, std::move(listed)};
                }
                turnedDown_.erase(empty);
            }
            const auto unread = unreadable_.find(node);
            if (unread == unreadable_.end() && Held(node)) return;
            std::string subject = subjectOf();
            // A node the file holds and no version of which decodes is named by the subject
            // its folder's row gives.
            if (unread != unreadable_.end()) {
                if (unread->second.second.empty()) unread->second.second = std::move(subject);
                return;
            }
            missing_[node] = {folder, std::move(subject)};
        };
        const auto table = VisitBestReadableTableVersion(
            engine_.Reader, rows,
            [&](const CombinedRow& row, const TableRowVisitor& visit) {
                engine_.DropChecksumFailedReads();
                auto read = VisitTableNode(reader_, row, engine_.Reader.NamedPropMap.get(), visit);
                failed = engine_.TakeChecksumFailedReads();
                return read;
            },
            visitItem);
        if (!table) failed.clear();
        // An older version read in place of a lost live one says nothing of what the folder
        // holds now, and a table that lost rows does not say all of it: the folder's own count
        // of its items does.
        if (table && table->Vouches && table->AllRows) tablesRead_.insert(folder);
        engine_.CountChecksumFailures(
            failed, UiText(frame_.Ui, sid::ChecksumFailedFolder, {FolderNameOf(index_, folder)}));
        return !frame_.Run.PollStop();
    });
    listed_.End();
    if (!read || lookupFailed_ || !listed_.Sound()) return Fail();
    return true;
}

// Names the unreadable items, with the subjects the contents tables gave.
void Survey::NameUnreadable() {
    for (const auto& [node, lost] : unreadable_)
        Note(UiText(frame_.Ui, sid::UnreadableItemIn,
                    {FolderNameOf(index_, lost.first), lost.second}));
    unreadable_.clear();
}

// Counts and names the items the file names and no longer holds.
bool Survey::MissingItems() {
    results_.Tally.MissingItems = missing_.size();
    for (const auto& [node, lost] : missing_) {
        listed_.Settle(node);
        ++namedIn_[lost.Folder];
        namedNodes_.insert(node);
        Note(UiText(frame_.Ui, sid::MissingItemIn,
                    {FolderNameOf(index_, lost.Folder), lost.Subject}));
    }
    return listed_.Sound() || Fail();
}

// The items each folder whose live contents table is lost holds by its own count beyond those
// the file still gives.
bool Survey::ShortOfContentCounts() {
    const auto listed = ListedContentCounts(engine_, index_, reader_, mapper_);
    if (!listed) return Fail();
    const auto shortOf = pelmora::ShortOfContentCounts(engine_, index_, tablesRead_, namedIn_,
                                                       namedNodes_, older_, *listed, folderWanted_);
    if (!shortOf) return Fail();
    for (const auto& [folder, count] : *shortOf) {
        results_.Tally.MissingItems += count;
        // A folder the index lost is named as the table that still lists it names it.
        const auto row = listed->find(folder);
        const bool unplaced = row != listed->end() && row->second.Unplaced;
        Note(UiText(frame_.Ui, sid::MissingByContentCountIn,
                    {unplaced && !row->second.Name.empty() ? row->second.Name
                                                           : FolderNameOf(index_, folder),
                     std::to_string(count)}));
    }
    return true;
}

// A folder's name and kind come from its own data block, read when the folders were extracted;
// one that failed its checksum is counted for each folder the run covers.
bool Survey::FailedFolderBlocks() {
    if (!engine_.Reader.FailedChecksums || source_.Index == nullptr) return true;
    StatementPtr folders = Prepare(kFolderBlocks);
    if (!folders) return Fail();
    if (!ForEachRow(folders.get(), [&](sqlite3_stmt* row) {
            const uint64_t folder = ColumnU64(row, 0);
            const std::optional<BlockRef> block = source_.Index->FindBlock(ColumnU64(row, 1));
            if (block && engine_.ReadDespiteFailedChecksum(*block) && folderWanted_(folder))
                engine_.CountChecksumFailures(
                    {block->C4Id},
                    UiText(frame_.Ui, sid::ChecksumFailedFolder, {FolderNameOf(index_, folder)}));
        }))
        return Fail();
    return true;
}

// A folder whose own data could not be read was kept where the file lists it, with its items;
// what it lost (its own values) is counted and the folder named. The root is the top of every
// output, whichever folders the run covers.
bool Survey::UnreadFolders() {
    StatementPtr unread = Prepare(kUnreadFolders);
    if (!unread) return Fail();
    if (!ForEachRow(unread.get(), [&](sqlite3_stmt* row) {
            const uint64_t folder = ColumnU64(row, 0);
            if (folder != kRootFolderId && !folderWanted_(folder)) return;
            ++results_.Tally.UnreadFolders;
            Note(UiText(frame_.Ui, sid::UnreadFolderKept, {FolderNameOf(index_, folder)}));
        }))
        return Fail();
    return true;
}

// Only items whose folder the file no longer gives are written under Lost&Found; a live one was
// moved there by the damage, whichever of its versions the split writes (an older copy left in
// free space may name its folder while the live entry names none). Deleted items recovered from
// free space are not counted. Where a live folder's contents table lists such an item, that
// folder is where it stands: it is written there, and the end of the split names the records'
// disagreement. A folder the file no longer gives (its placeholder under Lost&Found) places
// nothing.
bool Survey::ItemsInLostAndFound() {
    StatementPtr orphans = Prepare(kItemsUnderLostAndFound);
    if (!orphans) return Fail();
    BindU64(orphans.get(), 1, kLostAndFoundId);
    std::map<uint64_t, std::vector<int64_t>> lostAndFound;  // node -> its rows written there
    if (!ForEachRow(orphans.get(), [&](sqlite3_stmt* row) {
            const uint64_t node = ColumnU64(row, 1);
            const int64_t rowId = sqlite3_column_int64(row, 0);
            if (!older_.contains(rowId) && !engine_.RecoveredDeletedItem(node, listed_) &&
                folderWanted_(ColumnU64(row, 2)))
                lostAndFound[node].push_back(rowId);
        }))
        return Fail();
    StatementPtr folderRow = Prepare(kFolderParentQuery);
    StatementPtr moveRow = Prepare(kMoveItemRow);
    if (!folderRow || !moveRow) return Fail();
    for (const auto& [node, rowIds] : lostAndFound) {
        const std::span<const ListedClaim> rows = listed_.RowsOf(uint32_t(node));
        bool placed = false;
        if (!rows.empty()) {
            sqlite3_reset(folderRow.get());
            BindU64(folderRow.get(), 1, rows.front().Folder);
            const int step = sqlite3_step(folderRow.get());
            if (step != SQLITE_ROW && step != SQLITE_DONE) return Fail();
            placed = step == SQLITE_ROW && ColumnU64(folderRow.get(), 0) != kLostAndFoundId;
        }
        for (const int64_t rowId : rowIds) {
            if (!placed) break;
            sqlite3_reset(moveRow.get());
            BindU64(moveRow.get(), 1, rows.front().Folder);
            sqlite3_bind_int64(moveRow.get(), 2, rowId);
            if (sqlite3_step(moveRow.get()) != SQLITE_DONE) return Fail();
        }
        if (placed) continue;
        ++results_.Tally.ItemsInLostAndFound;
        listed_.Settle(uint32_t(node));
    }
    return listed_.Sound() || Fail();
}

}  // namespace

bool PstSplitEngine::SurveyDamage(const std::function<bool(uint64_t folderId)>& covered,
                                  const std::unordered_set<int64_t>& older, ListedRows& listed) {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    const auto counted = FoldersLossesCountIn(index.Handle, covered);
    if (!counted) {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    }
    Survey survey(*this, *counted, older, listed);
    // The unreadable items are named once the contents tables gave their subjects, however
    // far the survey got.
    const bool read = survey.UnreadableMessages() && survey.MessagesWithoutData() &&
                      survey.ContentsTables() && survey.UnreachedMessagesWithoutData();
    survey.NameUnreadable();
    if (!read) return !survey.Failed();
    if (!survey.MissingItems() || !survey.ShortOfContentCounts() || !survey.FailedFolderBlocks() ||
        !survey.UnreadFolders() || !survey.ItemsInLostAndFound())
        return false;
    CountFailedIndexPages(*counted);
    CountDisputedBlocks(*counted);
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
