// Folders whose own node the file still lists but whose data (name, kind) cannot be read: a
// zeroed or overwritten block, a trailer that no longer names it. The extraction met such a
// folder only as the parent of its items and subfolders, or as a folder no version of which
// decodes, and put it under Lost&Found; it is kept where the node B-tree puts it, under the name
// and kind its parent's hierarchy table gives, and noted, so that the split counts it and names
// it. Its empty subfolders, which the extraction dropped as it drops those of a parent the file
// no longer holds, are kept under it. The root is every output's top and gets no row, but an
// unread root is noted and its empty subfolders kept the same way. Only a folder the file no
// longer lists at all, or lists under no folder it gives, stays under Lost&Found.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/PstSplitEngine.h"
#include "split/damage/LiveFolderVersion.h"
#include "split/damage/NodeVersions.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr const char* kUnreadFolderTable =
    "CREATE TABLE IF NOT EXISTS UNREAD_FOLDER (Id INTEGER, C4Id INTEGER);"
    "DELETE FROM UNREAD_FOLDER;";
// Placeholders: folders met only as a parent, under Lost&Found, without a block of their own.
constexpr const char* kPlaceholders =
    "SELECT Id FROM FOLDER WHERE ParentId = ?1 AND C4Id = 0 AND Id <> ?1 ORDER BY Id;";
// Folder nodes the node B-tree pages list whose data block the scan did not find at all, and
// that nothing refers to as a parent: an empty folder whose block was lost.
constexpr const char* kFoldersWithoutData =
    "SELECT DISTINCT BcId FROM ID1 WHERE (BcId & 31) IN (2, 3) AND BcId NOT IN "
    "(SELECT Id FROM FOLDER) AND BcId NOT IN (SELECT BcId FROM COMBINED) ORDER BY BcId;";
// The folder nodes' entries as the node B-tree pages list them, whether their data block was
// found or not.
constexpr const char* kFolderEntries =
    "SELECT BcId, ParentId, C4Id, rowid FROM ID1 WHERE (BcId & 31) IN (2, 3) ORDER BY rowid;";
constexpr const char* kNoteUnreadFolder = "INSERT INTO UNREAD_FOLDER (Id, C4Id) VALUES (?1, ?2);";

// A folder to place: a placeholder has a row to move, a folder without data gets one.
struct FolderToPlace {
    uint64_t Id = 0;
    bool Placeholder = false;
};

// Where a folder stands and what it is called, once decided.
struct FolderPlace {
    uint64_t Parent = 0;
    uint64_t DataBlock = 0;
    FolderNaming Naming;
    bool Unread = false;
};

enum class Placed { Not, Read, Unread };

// What is decided of a folder: its place, or none where the file does not list it or nothing
// names it and it has no row to keep; IndexFailed where SQLite failed.
struct FolderDecision {
    bool IndexFailed = false;
    std::optional<FolderPlace> Place;
};
constexpr FolderDecision kIndexFailed{true, std::nullopt};

// The steps of KeepUnreadFoldersInPlace over one index. Each step that touches the index gives
// nothing (or false) when SQLite failed; the index's LastError then says why.
class UnreadFolderKeeper {
  public:
    UnreadFolderKeeper(PstSplitEngine& engine, ScanIndexDb& index)
        : engine_(engine), index_(index) {}

    bool Run() {
        if (sqlite3_exec(index_.Handle, kUnreadFolderTable, nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            !Prepare() || !ReadFoldersToPlace() || !ReadLiveEntries())
            return Failed();
        // Folders whose own data could not be read, whose empty subfolders are sought below.
        std::vector<uint64_t> unreadParents;
        const std::optional<bool> rootUnread = NoteRootWhereUnread();
        if (!rootUnread) return Failed();
        if (*rootUnread) unreadParents.push_back(kRootFolderId);
        // A stop leaves the folders as they stand: the split that follows stops before it
        // writes anything.
        for (const FolderToPlace& folder : toPlace_) {
            if (engine_.MainFrame->Run.PollStop()) return true;
            if (!IsFolderNodeId(folder.Id) || folder.Id == kRootFolderId) continue;
            if (!PlaceInto(folder, unreadParents)) return Failed();
        }
        // Their subfolders go under them, where the file lists them; one that cannot be read
        // either is kept as they are, and its own subfolders follow.
        for (std::size_t next = 0; next < unreadParents.size(); ++next) {
            if (engine_.MainFrame->Run.PollStop()) return true;
            const std::optional<std::vector<uint64_t>> dropped =
                DroppedSubfolders(unreadParents[next]);
            if (!dropped) return Failed();
            for (const uint64_t id : *dropped)
                if (!PlaceInto({id, false}, unreadParents)) return Failed();
        }
        // The hierarchy tables were read only to name the folders.
        engine_.DropChecksumFailedReads();
        return true;
    }

  private:
    PstSplitEngine& engine_;
    ScanIndexDb& index_;
    StatementPtr placeholders_, withoutData_, entries_, versions_, folderRow_, note_;
    std::vector<FolderToPlace> toPlace_;
    std::unordered_set<uint64_t> toPlaceIds_;
    // Of each folder node, the live one of its entries that name a parent: an older node
    // B-tree page left in free space may list a moved folder under its former parent.
    std::unordered_map<uint64_t, NodeVersion> liveEntries_;
    // The folder nodes of each parent by those entries, in node order.
    std::unordered_map<uint64_t, std::vector<uint64_t>> childrenOf_;
    // Of each parent met, how its hierarchy table names each folder it lists: read once, not
    // once for every folder it names, which made many unread siblings cost the square of
    // their number.
    std::unordered_map<uint64_t, std::unordered_map<uint32_t, FolderNaming>> namingsIn_;

    bool Failed() {
        index_.LastError = sqlite3_errmsg(index_.Handle);
        return false;
    }

    bool Prepare() {
        int result = SQLITE_OK;
        placeholders_ = PrepareStatement(index_.Handle, kPlaceholders, result);
        withoutData_ = PrepareStatement(index_.Handle, kFoldersWithoutData, result);
        entries_ = PrepareStatement(index_.Handle, kFolderEntries, result);
        versions_ = PrepareStatement(index_.Handle, NodeVersionsQuery(), result);
        folderRow_ = PrepareStatement(index_.Handle, kFolderParentQuery, result);
        note_ = PrepareStatement(index_.Handle, kNoteUnreadFolder, result);
        return placeholders_ && withoutData_ && entries_ && versions_ && folderRow_ && note_;
    }

    bool ReadFoldersToPlace() {
        BindU64(placeholders_.get(), 1, kLostAndFoundId);
        const bool read = ForEachRow(placeholders_.get(),
                                     [&](sqlite3_stmt* row) {
                                         toPlace_.push_back({ColumnU64(row, 0), true});
                                     }) &&
                          ForEachRow(withoutData_.get(), [&](sqlite3_stmt* row) {
                              toPlace_.push_back({ColumnU64(row, 0), false});
                          });
        for (const FolderToPlace& folder : toPlace_) toPlaceIds_.insert(folder.Id);
        return read;
    }

    bool ReadLiveEntries() {
        std::unordered_map<uint64_t, std::vector<FolderVersionRead>> entries;
        const bool read = ForEachRow(entries_.get(), [&](sqlite3_stmt* row) {
            const uint64_t id = ColumnU64(row, 0);
            const uint64_t parent = ColumnU64(row, 1);
            // The root names no parent; its entry is kept to tell whether it was read.
            if (id != kRootFolderId && (parent == 0 || parent == id || parent == kLostAndFoundId))
                return;
            entries[id].push_back(
                {{id, parent, ColumnU64(row, 2), false, sqlite3_column_int64(row, 3)}, {}});
        });
        if (!read) return false;
        for (const auto& [id, versions] : entries) {
            const NodeVersion& live =
                liveEntries_.emplace(id, LiveFolderVersion(engine_.Reader, versions)->Version)
                    .first->second;
            if (IsFolderNodeId(id)) childrenOf_[live.Parent].push_back(id);
        }
        for (auto& [parent, children] : childrenOf_) std::ranges::sort(children);
        return true;
    }

    // How parent's hierarchy table names folder, from the best version of it that lists the
    // folder (as FolderNamingInParent has it); null when no version does, nothing when the
    // index failed.
    std::optional<const FolderNaming*> NamingInParent(uint64_t parent, uint64_t folder) {
        auto known = namingsIn_.find(parent);
        if (known == namingsIn_.end()) {
            std::unordered_map<uint32_t, FolderNaming> namings;
            if (!engine_.ForEachHierarchyTableVersion(
                    parent, [&](const CombinedRow&, const std::vector<HierarchyTableRow>& rows) {
                        for (const HierarchyTableRow& row : rows)
                            namings.emplace(row.Folder, row.Naming);
                        return true;
                    }))
                return std::nullopt;
            known = namingsIn_.emplace(parent, std::move(namings)).first;
        }
        const auto row = known->second.find(uint32_t(folder));
        return row != known->second.end() ? &row->second : nullptr;
    }

    std::optional<std::vector<CombinedRow>> VersionsOf(uint64_t node) {
        std::vector<CombinedRow> rows;
        sqlite3_reset(versions_.get());
        BindU64(versions_.get(), 1, node);
        if (!ForEachRow(versions_.get(),
                        [&](sqlite3_stmt* row) { rows.push_back(ReadCombinedRow(row)); }))
            return std::nullopt;
        return rows;
    }

    std::optional<bool> HasFolderRow(uint64_t id) {
        sqlite3_reset(folderRow_.get());
        BindU64(folderRow_.get(), 1, id);
        const int step = sqlite3_step(folderRow_.get());
        if (step != SQLITE_ROW && step != SQLITE_DONE) return std::nullopt;
        return step == SQLITE_ROW;
    }

    bool NoteUnread(uint64_t id, uint64_t dataBlock) {
        sqlite3_reset(note_.get());
        BindU64(note_.get(), 1, id);
        BindU64(note_.get(), 2, dataBlock);
        return sqlite3_step(note_.get()) == SQLITE_DONE;
    }

    // The root is noted where the file lists it and none of its versions can be read; whether
    // it was.
    std::optional<bool> NoteRootWhereUnread() {
        const auto root = liveEntries_.find(kRootFolderId);
        if (root == liveEntries_.end()) return false;
        const std::optional<std::vector<CombinedRow>> versions = VersionsOf(kRootFolderId);
        if (!versions) return std::nullopt;
        if (std::ranges::any_of(*versions, [&](const CombinedRow& row) {
                return engine_.ParseItemNode(LocatorOf(row, row.ParentId),
                                             DecodeScope::Classification) != nullptr;
            }))
            return false;
        if (!NoteUnread(kRootFolderId, root->second.DataBlock)) return std::nullopt;
        return true;
    }

    // The live version of a folder that the file lists, where one decodes (a folder whose row
    // came after its items'); otherwise its live entry, named by its parent's hierarchy table.
    FolderDecision Decide(const FolderToPlace& folder) {
        const auto own = liveEntries_.find(folder.Id);
        if (own == liveEntries_.end()) return {};
        const std::optional<std::vector<CombinedRow>> rows = VersionsOf(folder.Id);
        if (!rows) return kIndexFailed;
        std::vector<FolderVersionRead> versions;
        int64_t order = 0;
        for (const CombinedRow& row : *rows) {
            FolderVersionRead& read =
                versions.emplace_back(FolderVersionRead{VersionOf(row, ++order), {}});
            const std::unique_ptr<PstItem> item =
                engine_.ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification);
            if (item && item->DisplayName)
                read.Naming = FolderNaming{PrepareFolderName(*item->DisplayName), item->Kind};
        }
        const FolderVersionRead* live = LiveFolderVersion(engine_.Reader, versions);
        if (live != nullptr && live->Naming) {
            const CombinedRow& row = (*rows)[live - versions.data()];
            FolderPlace place{row.ParentId, row.DataBlock.C4Id, *live->Naming, false};
            if (!engine_.NameDamagedFolderFromParent(row, place.Naming)) return kIndexFailed;
            return {false, place};
        }
        FolderPlace place{own->second.Parent, own->second.DataBlock, {}, true};
        const std::optional<const FolderNaming*> listed = NamingInParent(place.Parent, folder.Id);
        if (!listed) return kIndexFailed;
        if (!*listed && !folder.Placeholder) return {};
        if (*listed) place.Naming = **listed;
        if (place.Naming.Kind == ItemKind::Other) place.Naming.Kind = ItemKind::Mail;
        return {false, place};
    }

    // Whether the folder's parent is one the file gives: the root, a folder with a row, or
    // one placed in this pass.
    std::optional<bool> ParentKnown(uint64_t parent) {
        if (parent == kRootFolderId || toPlaceIds_.contains(parent)) return true;
        return HasFolderRow(parent);
    }

    // Writes the folder's row where it is decided and its parent is known, and notes it where
    // its own data could not be read.
    std::optional<Placed> Place(const FolderToPlace& folder) {
        const FolderDecision decision = Decide(folder);
        if (decision.IndexFailed) return std::nullopt;
        if (!decision.Place) return Placed::Not;
        const FolderPlace* place = &*decision.Place;
        const std::optional<bool> parentKnown = ParentKnown(place->Parent);
        if (!parentKnown) return std::nullopt;
        // A folder whose parent is no folder the file gives cannot be placed either.
        if (!*parentKnown) return Placed::Not;
        const std::string name =
            place->Naming.Name.empty() ? PlaceholderFolderName(folder.Id) : place->Naming.Name;
        // A parent placed later in this pass is set by the fix-up of root-level folders, as
        // for any folder met before its parent.
        const std::optional<bool> parentHasRow = HasFolderRow(place->Parent);
        if (!parentHasRow) return std::nullopt;
        const uint64_t writtenParent = *parentHasRow ? place->Parent : kRootFolderId;
        const bool written = folder.Placeholder
                                 ? index_.UpdateFolderRow(folder.Id, writtenParent, name,
                                                          place->Naming.Kind, place->DataBlock)
                                 : index_.InsertFolderRow(folder.Id, writtenParent, name,
                                                          place->Naming.Kind, place->DataBlock);
        if (!written || (place->Unread && !NoteUnread(folder.Id, place->DataBlock)))
            return std::nullopt;
        engine_.Extraction.NodeParents[folder.Id] = place->Parent;
        return place->Unread ? Placed::Unread : Placed::Read;
    }

    // Places the folder; one that could not be read joins unreadParents. False when the index
    // failed.
    bool PlaceInto(const FolderToPlace& folder, std::vector<uint64_t>& unreadParents) {
        const std::optional<Placed> placed = Place(folder);
        if (!placed) return false;
        if (*placed == Placed::Unread) unreadParents.push_back(folder.Id);
        return true;
    }

    // The folders the file lists under parent that have no row: the empty subfolders the
    // extraction dropped.
    std::optional<std::vector<uint64_t>> DroppedSubfolders(uint64_t parent) {
        std::vector<uint64_t> dropped;
        const auto children = childrenOf_.find(parent);
        if (children == childrenOf_.end()) return dropped;
        for (const uint64_t id : children->second) {
            const std::optional<bool> hasRow = HasFolderRow(id);
            if (!hasRow) return std::nullopt;
            if (!*hasRow) dropped.push_back(id);
        }
        return dropped;
    }
};

}  // namespace

bool PstSplitEngine::KeepUnreadFoldersInPlace() {
    return UnreadFolderKeeper(*this, ScanIndexOf(*MainFrame)).Run();
}

}  // namespace pelmora
