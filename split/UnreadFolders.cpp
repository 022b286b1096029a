// Folders whose own node the file still lists but whose data (name, kind) cannot be read: a
// zeroed or overwritten block, a trailer that no longer names it. The extraction met such a
// folder only as the parent of its items and subfolders and put it under Lost&Found; it is
// kept where the node B-tree puts it, under the name and kind its parent's hierarchy table
// gives, and noted, so that the split counts it and names it. Its empty subfolders, which the
// extraction dropped as it drops those of a parent the file no longer holds, are kept under it.
// The root is every output's top and gets no row, but an unread root is noted and its empty
// subfolders kept the same way. Only a folder the file no longer lists at all, or lists under
// no folder it gives, stays under Lost&Found.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "format/LittleEndian.h"
#include "platform/CodePage.h"
#include "pst/BlockReader.h"
#include "pst/PropertyMapper.h"
#include "pst/PstItem.h"
#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/NodeVersions.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int32_t kRowIdProperty = 0x67F2;
constexpr int32_t kDisplayNameProperty = 0x3001;
constexpr int32_t kContainerClassProperty = 0x3613;
constexpr uint32_t kHierarchyTableNode = 0x0D;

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
constexpr const char* kFolderVersions = " COMBINED WHERE BcId = ?1 ORDER BY rowid;";
// The folder nodes' entries as the node B-tree pages list them, whether their data block was
// found or not.
constexpr const char* kFolderEntries =
    "SELECT BcId, ParentId, C4Id, rowid FROM ID1 WHERE (BcId & 31) IN (2, 3) ORDER BY rowid;";
constexpr const char* kFolderRowOf = "SELECT 1 FROM FOLDER WHERE Id = ?1 LIMIT 1;";
constexpr const char* kKeepFolder =
    "UPDATE FOLDER SET ParentId = ?1, FolderName = ?2, Type = ?3, C4Id = ?4 WHERE Id = ?5;";
constexpr const char* kAddFolder =
    "INSERT INTO FOLDER (Id, ParentId, FolderName, FolderPath, MssgCount, Level, Type, C4Id) "
    "VALUES (?5, ?1, ?2, '', 0, 0, ?3, ?4);";
constexpr const char* kNoteUnreadFolder = "INSERT INTO UNREAD_FOLDER (Id, C4Id) VALUES (?1, ?2);";

struct HierarchyEntry {
    std::string Name;
    ItemKind Kind = ItemKind::Mail;
};

}  // namespace

bool PstSplitEngine::KeepUnreadFoldersInPlace() {
    ScanIndexDb& index = ScanIndexOf(*MainFrame);
    auto failed = [&index] {
        index.LastError = sqlite3_errmsg(index.Handle);
        return false;
    };
    if (sqlite3_exec(index.Handle, kUnreadFolderTable, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    int result = SQLITE_OK;
    StatementPtr placeholders = PrepareStatement(index.Handle, kPlaceholders, result);
    StatementPtr versions =
        PrepareStatement(index.Handle, std::string(kCombinedColumns) + kFolderVersions, result);
    StatementPtr folderRow = PrepareStatement(index.Handle, kFolderRowOf, result);
    StatementPtr keep = PrepareStatement(index.Handle, kKeepFolder, result);
    StatementPtr add = PrepareStatement(index.Handle, kAddFolder, result);
    StatementPtr withoutData = PrepareStatement(index.Handle, kFoldersWithoutData, result);
    StatementPtr note = PrepareStatement(index.Handle, kNoteUnreadFolder, result);
    StatementPtr entries = PrepareStatement(index.Handle, kFolderEntries, result);
    if (!placeholders || !versions || !folderRow || !keep || !add || !withoutData || !note ||
        !entries)
        return failed();

    // Placeholders have a row to move; folders without data get one, where their parent's
    // hierarchy table still names them.
    std::vector<std::pair<uint64_t, bool>> ids;
    BindU64(placeholders.get(), 1, kLostAndFoundId);
    if (!ForEachRow(placeholders.get(),
                    [&](sqlite3_stmt* row) { ids.emplace_back(ColumnU64(row, 0), true); }) ||
        !ForEachRow(withoutData.get(),
                    [&](sqlite3_stmt* row) { ids.emplace_back(ColumnU64(row, 0), false); }))
        return failed();
    // Of each folder node, the live one of its entries that name a parent: an older node
    // B-tree page left in free space may list a moved folder under its former parent.
    struct OwnEntry {
        NodeVersionRank Rank;
        uint64_t Parent = 0;
        uint64_t DataBlock = 0;
    };
    std::unordered_map<uint64_t, OwnEntry> ownEntries;
    if (!ForEachRow(entries.get(), [&](sqlite3_stmt* row) {
            const uint64_t id = ColumnU64(row, 0);
            const uint64_t parent = ColumnU64(row, 1);
            // The root names no parent; its entry is kept to tell whether it was read.
            if (id != kRootFolderId && (parent == 0 || parent == id || parent == kLostAndFoundId))
                return;
            const uint64_t dataBlock = ColumnU64(row, 2);
            const NodeVersionRank rank =
                RankOfVersion(Reader, {id, parent, dataBlock, false, sqlite3_column_int64(row, 3)});
            const auto [at, added] = ownEntries.try_emplace(id, OwnEntry{rank, parent, dataBlock});
            if (!added && rank > at->second.Rank) at->second = OwnEntry{rank, parent, dataBlock};
        }))
        return failed();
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

    const BlockReader reader(Source());
    CodePageConverter converter;
    PropertyMapper mapper(converter, Reader.LegacyCodePage);
    // The folder's row in its parent's hierarchy table, in the first version that has it.
    auto entryInParent = [&](uint64_t parent, uint64_t folder) -> std::optional<HierarchyEntry> {
        const uint64_t table = (parent & ~uint64_t{0x1F}) | kHierarchyTableNode;
        for (const CombinedRow& row : versionsOf(table)) {
            const auto rows = ReadTableNode(reader, row, Reader.NamedPropMap.get());
            if (!rows) continue;
            for (const PropertyRowSet& child : *rows) {
                const PropertyValue* id = child.Find(kRowIdProperty);
                if (id == nullptr || id->Size() < 4 || Get32(id->Data->data()) != folder) continue;
                HierarchyEntry entry;
                if (const PropertyValue* name = child.Find(kDisplayNameProperty))
                    entry.Name = PrepareFolderName(mapper.DecodeText(*name, 0).value_or(""));
                if (const PropertyValue* kind = child.Find(kContainerClassProperty)) {
                    const ItemKind known = KindOfContainerClass(mapper.DecodeText(*kind, 0));
                    if (known != ItemKind::Other) entry.Kind = known;
                }
                return entry;
            }
        }
        return std::nullopt;
    };
    auto hasFolderRow = [&](uint64_t id) {
        sqlite3_reset(folderRow.get());
        BindU64(folderRow.get(), 1, id);
        const int step = sqlite3_step(folderRow.get());
        stepFailed = stepFailed || (step != SQLITE_ROW && step != SQLITE_DONE);
        return step == SQLITE_ROW;
    };

    auto noteUnread = [&](uint64_t id, uint64_t dataBlock) {
        sqlite3_reset(note.get());
        BindU64(note.get(), 1, id);
        BindU64(note.get(), 2, dataBlock);
        return sqlite3_step(note.get()) == SQLITE_DONE;
    };
    enum class Placed { Not, Read, Unread, Failed };
    auto place = [&](uint64_t id, bool placeholder) {
        // The node's own entry: its parent, and the data block that could not be read.
        const auto own = ownEntries.find(id);
        if (own == ownEntries.end()) return Placed::Not;
        const uint64_t listedParent = own->second.Parent;
        uint64_t parent = listedParent;
        uint64_t dataBlock = own->second.DataBlock;
        // A folder whose row came after its items' is readable: its own name, kind and
        // parent, those of the version under the parent its entry names where there is one.
        std::optional<HierarchyEntry> entry;
        for (const CombinedRow& row : versionsOf(id)) {
            if (entry && row.ParentId != listedParent) continue;
            const std::unique_ptr<PstItem> item =
                ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification);
            if (!item || !item->DisplayName) continue;
            entry = HierarchyEntry{PrepareFolderName(*item->DisplayName), item->Kind};
            dataBlock = row.DataBlock.C4Id;
            parent = row.ParentId;
            if (parent == listedParent) break;
        }
        // A folder whose parent is no folder the file gives cannot be placed either.
        const bool parentKnown =
            parent == kRootFolderId || hasFolderRow(parent) ||
            std::ranges::any_of(ids, [&](const auto& other) { return other.first == parent; });
        if (!parentKnown) return Placed::Not;
        const bool unread = !entry;
        if (!entry) entry = entryInParent(parent, id);
        if (!entry && !placeholder) return Placed::Not;
        if (!entry) entry = HierarchyEntry{PlaceholderFolderName(id)};
        const std::string name = entry->Name.empty() ? PlaceholderFolderName(id) : entry->Name;
        // A parent placed later in this pass is set by the fix-up of root-level folders, as
        // for any folder met before its parent.
        const uint64_t writtenParent = hasFolderRow(parent) ? parent : kRootFolderId;
        sqlite3_stmt* write = placeholder ? keep.get() : add.get();
        sqlite3_reset(write);
        BindU64(write, 1, writtenParent);
        sqlite3_bind_text(write, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        BindU64(write, 3, static_cast<uint64_t>(entry->Kind));
        BindU64(write, 4, dataBlock);
        BindU64(write, 5, id);
        if (sqlite3_step(write) != SQLITE_DONE || (unread && !noteUnread(id, dataBlock)))
            return Placed::Failed;
        Extraction.NodeParents[id] = parent;
        return unread ? Placed::Unread : Placed::Read;
    };

    // Folders whose own data could not be read, whose empty subfolders are sought below.
    std::vector<uint64_t> unreadParents;
    // The root is noted where the file lists it and none of its versions can be read.
    if (const auto root = ownEntries.find(kRootFolderId); root != ownEntries.end()) {
        const std::vector<CombinedRow> versions = versionsOf(kRootFolderId);
        if (std::ranges::none_of(versions, [&](const CombinedRow& row) {
                return ParseItemNode(LocatorOf(row, row.ParentId), DecodeScope::Classification) !=
                       nullptr;
            })) {
            if (!noteUnread(kRootFolderId, root->second.DataBlock)) return failed();
            unreadParents.push_back(kRootFolderId);
        }
    }
    for (const auto& [id, placeholder] : ids) {
        if (!IsFolderNodeId(id) || id == kRootFolderId) continue;
        const Placed placed = place(id, placeholder);
        if (placed == Placed::Failed) return failed();
        if (placed == Placed::Unread) unreadParents.push_back(id);
    }
    // Their subfolders go under them, where the file lists them; one that cannot be read
    // either is kept as they are, and its own subfolders follow.
    for (std::size_t next = 0; next < unreadParents.size(); ++next) {
        std::vector<uint64_t> dropped;
        for (const auto& [id, own] : ownEntries)
            if (own.Parent == unreadParents[next] && IsFolderNodeId(id) && !hasFolderRow(id))
                dropped.push_back(id);
        std::ranges::sort(dropped);
        for (const uint64_t id : dropped) {
            const Placed placed = place(id, false);
            if (placed == Placed::Failed) return failed();
            if (placed == Placed::Unread) unreadParents.push_back(id);
        }
    }
    // The hierarchy tables were read only to name the folders.
    DropChecksumFailedReads();
    return !stepFailed || failed();
}

}  // namespace pelmora
