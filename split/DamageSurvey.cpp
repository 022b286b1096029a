// What a damaged source lost before any item reaches a writer: message nodes that no version
// of decodes whole, items that a folder's contents table names but the file no longer holds,
// and blocks the scan could take only with a failed checksum. A split counts them so that a run
// that lost items never reads as complete.
#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "format/LittleEndian.h"
#include "platform/CodePage.h"
#include "pst/NodeData.h"
#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "pst/TableContext.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/NodeVersions.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int32_t kRowIdProperty = 0x67F2;
constexpr int32_t kSubjectProperty = 0x0037;

// Every version of the message nodes that have no COMMON row, by node.
constexpr const char* kUnlistedMessages =
    " COMBINED WHERE (BcId & 31) = 4 AND BcId NOT IN (SELECT Id FROM COMMON) ORDER BY BcId;";
constexpr const char* kContentsTables = " COMBINED WHERE (BcId & 31) = 14 ORDER BY BcId;";
constexpr const char* kNodeKnown = "SELECT 1 FROM COMBINED WHERE BcId = ?1 LIMIT 1;";
// Folders whose own data block (name, kind) is a block that failed its checksum; the table
// exists only when there were any.
constexpr const char* kChecksumFailedFolders =
    "SELECT FOLDER.Id, CHECKSUM_FAILED.C4Id FROM FOLDER JOIN CHECKSUM_FAILED ON "
    "CHECKSUM_FAILED.C4Id = FOLDER.C4Id ORDER BY FOLDER.Id;";
// The table exists only when the scan kept such blocks.
constexpr const char* kChecksumFailedBlocks = "SELECT C4Id FROM CHECKSUM_FAILED;";

// A folder's display path for the log, or its node id when the index has no path for it.
std::string FolderNameOf(ScanIndexDb& index, uint64_t folderId) {
    auto path = index.FolderPathOf(folderId);
    if (path && !path->empty()) return *path;
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(folderId));
    return text;
}

// The run's block index, watched while a node is decoded: whether the decode asked for a block
// the file no longer holds, or one whose only copy failed its checksum. What such a decode
// gives is the damage's, not the item's.
class FailedBlockWatch final : public BlockIndex {
  public:
    FailedBlockWatch(BlockIndex* index, const std::unordered_set<uint64_t>& failed)
        : index_(index), failed_(failed) {}

    std::optional<BlockRef> FindBlock(uint64_t blockId) override {
        std::optional<BlockRef> found =
            index_ != nullptr ? index_->FindBlock(blockId) : std::nullopt;
        if (blockId != 0 && (!found || failed_.contains(blockId & ~uint64_t{1}))) damaged_ = true;
        return found;
    }
    // Starts a decode of a row: its own data and subnode blocks, which the decoder is handed
    // without asking the index, are looked at here.
    void Start(const CombinedRow& row) {
        damaged_ = failed_.contains(row.DataBlock.C4Id) ||
                   (row.SubnodeBlock.C4Id != 0 &&
                    (row.SubnodeBlock.Size == 0 || failed_.contains(row.SubnodeBlock.C4Id)));
    }
    bool Damaged() const { return damaged_; }

  private:
    BlockIndex* index_;
    const std::unordered_set<uint64_t>& failed_;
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

}  // namespace

bool PstSplitEngine::SurveyDamage(const std::function<bool(uint64_t folderId)>& folderWanted) {
    CMainFrame& frame = *MainFrame;
    ScanIndexDb& index = ScanIndexOf(frame);
    auto note = [&](std::string line) { Results.NoteLoss(std::move(line)); };

    int result = SQLITE_OK;
    std::unordered_set<uint64_t> failedBlocks;
    if (StatementPtr failed = PrepareStatement(index.Handle, kChecksumFailedBlocks, result)) {
        while (sqlite3_step(failed.get()) == SQLITE_ROW)
            failedBlocks.insert(ColumnU64(failed.get(), 0));
    }
    const BlockSource source = Source();
    FailedBlockWatch watch(source.Index, failedBlocks);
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
    if (!messages) return false;
    // Unreadable nodes by node, with their folder; named once the contents tables have given
    // their subjects.
    std::map<uint32_t, std::pair<uint64_t, std::string>> unreadable;
    auto nameUnreadable = [&] {
        for (const auto& [node, lost] : unreadable)
            note(UiText(frame.Ui, sid::UnreadableItemIn,
                        {FolderNameOf(index, lost.first), lost.second}));
        unreadable.clear();
    };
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
            if (!decodes) {
                ++Results.Tally.UnreadableNodes;
                unreadable[uint32_t(rows.front().NodeId)] = {folder, {}};
            }
            return !frame.Run.PollStop();
        });
    if (!messagesRead) {
        nameUnreadable();
        return false;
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
        return false;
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
        return false;
    }
    const BlockReader reader(source);
    PropertyMapper mapper(converter, Reader.LegacyCodePage);
    const bool tablesRead = ForEachNode(tables.get(), [&](const std::vector<CombinedRow>& rows) {
        const uint64_t folder = WithNodeType(rows.front().NodeId, NormalFolderNode);
        if (!folderWanted(folder)) return true;
        std::optional<std::map<uint32_t, std::string>> taken;
        NodeVersionRank takenRank;
        // The blocks of the taken version that failed their checksum; those of the others
        // decide nothing.
        std::vector<uint64_t> takenFailed;
        int64_t order = 0;
        for (const CombinedRow& row : rows) {
            const NodeVersionRank rank =
                RankOfVersion(Reader, {row.NodeId, row.ParentId, row.DataBlock.C4Id,
                                       row.DataBlock.IsDeleted != 0, ++order});
            if (taken && rank < takenRank) continue;
            DropChecksumFailedReads();
            auto heap = HeapOnNode::Open(reader.ReadLeafBlocks(row.DataBlock));
            if (!heap) continue;
            std::vector<SubnodeChild> children;
            if (row.SubnodeBlock.C4Id != 0 && row.SubnodeBlock.Size != 0)
                children = ReadSubnodeChildren(reader, row.SubnodeBlock);
            SubnodeChildrenReader subnodes(reader, children);
            const auto table = ParseTableContext({*heap, &subnodes, Reader.NamedPropMap.get()});
            std::vector<uint64_t> failed = TakeChecksumFailedReads();
            if (!table) continue;
            std::map<uint32_t, std::string> gone;
            for (const PropertyRowSet& item : *table) {
                const PropertyValue* id = item.Find(kRowIdProperty);
                if (id == nullptr || id->Size() < 4) continue;
                const uint32_t node = Get32(id->Data->data());
                if (NodeTypeOf(node) != NormalMessageNode) continue;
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
        }
        CountChecksumFailures(takenFailed, UiText(frame.Ui, sid::ChecksumFailedFolder,
                                                  {FolderNameOf(index, folder)}));
        for (auto& [node, subject] : taken.value_or(std::map<uint32_t, std::string>{}))
            missing[node] = {folder, std::move(subject)};
        return !frame.Run.PollStop();
    });
    nameUnreadable();
    if (!tablesRead || lookupFailed) return false;
    Results.Tally.MissingItems = missing.size();
    for (const auto& [node, lost] : missing)
        note(
            UiText(frame.Ui, sid::MissingItemIn, {FolderNameOf(index, lost.Folder), lost.Subject}));

    // A folder's name and kind come from its own data block, read when the folders were
    // extracted; one that failed its checksum is counted for each folder the run covers.
    if (StatementPtr failed = PrepareStatement(index.Handle, kChecksumFailedFolders, result)) {
        while (sqlite3_step(failed.get()) == SQLITE_ROW) {
            const uint64_t folder = ColumnU64(failed.get(), 0);
            if (folderWanted(folder))
                CountChecksumFailures(
                    {ColumnU64(failed.get(), 1)},
                    UiText(frame.Ui, sid::ChecksumFailedFolder, {FolderNameOf(index, folder)}));
        }
    }
    return true;
}

}  // namespace pelmora
