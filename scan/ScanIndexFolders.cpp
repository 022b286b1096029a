// The FOLDER and COMMON side of the scratch index: the rows the extraction writes, the folder
// paths, item counts and depths computed from them, and the clean-up of empty placeholders.
#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"

namespace pelmora {
namespace {

// Binds one statement parameter; ids keep their bit pattern, texts are copied.
void Bind(sqlite3_stmt* statement, int index, uint64_t value) { BindU64(statement, index, value); }
// The length is passed explicitly, so SQLite takes exactly value.size() bytes. SQLITE_TRANSIENT
// lets the argument be a temporary that dies before the step, such as
// std::string(kLostAndFoundName) or PlaceholderFolderName(id).
void Bind(sqlite3_stmt* statement, int index, const std::string& value) {
    sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

// The fold binds values left to right to parameters 1, 2, 3 and so on, so the argument order must
// follow the ?N numbers in the SQL. UpdateFolderRow passes id last because its WHERE uses ?5.
template <class... Values>
void BindAll(sqlite3_stmt* statement, const Values&... values) {
    int index = 1;
    (Bind(statement, index++, values), ...);
}

// A NULL column gives an empty string. The byte count is asked after sqlite3_column_text, so it is
// the length of the text form just read.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// ReadFolderRows reads these columns by position 0 to 8, so any change to this list must be
// matched there.
constexpr const char* kFolderColumns =
    "SELECT Id, ParentId, FolderName, FolderPath, MssgCount, Level, Type, C4Id, DeletedFolder "
    "FROM FOLDER";

// Every order except UnderRoot sorts; UnderRoot filters and leaves the row order to SQLite. A
// value outside the enum reads every row, unsorted.
const char* FolderQuery(FolderRowOrder order) {
    switch (order) {
        case FolderRowOrder::ById:
            return " ORDER BY Id;";
        case FolderRowOrder::ByParentThenId:
            return " ORDER BY ParentId, Id;";
        case FolderRowOrder::ByLevelThenId:
            return " ORDER BY Level, Id;";
        case FolderRowOrder::UnderRoot:
            return " WHERE ParentId = 290;";
    }
    return ";";
}

// Runs one statement with its values bound; true when it completed.
template <class... Values>
bool RunBound(ScanIndexDb& db, const char* sql, const Values&... values) {
    // With no handle, neither LastResult nor LastError changes. Only SQLITE_DONE counts as
    // success, so a statement that yields a row reports failure, while an UPDATE that matches no
    // row still returns true.
    if (db.Handle == nullptr) return false;
    int result = SQLITE_OK;
    StatementPtr statement = PrepareStatement(db.Handle, sql, result);
    if (statement) {
        BindAll(statement.get(), values...);
        result = sqlite3_step(statement.get());
    }
    db.LastResult = result;
    if (result == SQLITE_DONE) return true;
    db.LastError = sqlite3_errmsg(db.Handle);
    return false;
}

}  // namespace

// FlushRows writes the buffered rows first, so the copy is taken after them.
bool ScanIndexDb::CreateUnindexedCombined() {
    // A second extraction on the same index starts from a fresh copy.
    return FlushRows() && ExecChecked("DROP TABLE IF EXISTS COMBINED_UNINDEXED;") &&
           ExecChecked(
               "CREATE TABLE COMBINED_UNINDEXED AS SELECT * FROM COMBINED "
               "WHERE (BcId > 0x8000 AND BcId <= 0x200024) OR "
               "((BcId & 31) IN (2, 3) AND BcId <> 0x122);");
}

bool ScanIndexDb::CreateCombinedIndex() {
    return ExecChecked("CREATE INDEX IF NOT EXISTS COMBINED_TBL_INDX ON COMBINED(BcId, ParentId);");
}

// Flushing first writes the pending rows before the deletes, so none of them survive the clear.
bool ScanIndexDb::ClearExtractedRows() {
    return FlushRows() && ExecChecked("DELETE FROM FOLDER;") && ExecChecked("DELETE FROM COMMON;");
}

// The row starts with an empty path, a zero count and level 0; ComputeFolderPaths fills these in
// later.
bool ScanIndexDb::InsertLostAndFoundFolder() {
    return RunBound(*this,
                    "INSERT INTO FOLDER (Id, ParentId, FolderName, FolderPath, MssgCount, Level, "
                    "Type, C4Id) VALUES (?1, ?2, ?3, '', 0, 0, 0, 0);",
                    kLostAndFoundId, kRootFolderId, std::string(kLostAndFoundName));
}

bool ScanIndexDb::InsertFolderRow(uint64_t id, uint64_t parentId, const std::string& name,
                                  ItemKind type, uint64_t dataBlockId) {
    return RunBound(*this,
                    "INSERT INTO FOLDER (Id, ParentId, FolderName, FolderPath, MssgCount, Level, "
                    "Type, C4Id) VALUES (?1, ?2, ?3, '', 0, 0, ?4, ?5);",
                    id, parentId, name, static_cast<uint64_t>(type), dataBlockId);
}

// FolderPath, MssgCount and Level are left as they are. The id is bound last because the WHERE
// uses ?5.
bool ScanIndexDb::UpdateFolderRow(uint64_t id, uint64_t parentId, const std::string& name,
                                  ItemKind type, uint64_t dataBlockId) {
    return RunBound(*this,
                    "UPDATE FOLDER SET ParentId = ?1, FolderName = ?2, Type = ?3, C4Id = ?4 "
                    "WHERE Id = ?5;",
                    parentId, name, static_cast<uint64_t>(type), dataBlockId, id);
}

// Each placeholder hangs under Lost&Found with Type 1. One that ends up with no items and no child
// folder can be removed by PruneEmptyLostAndFound.
bool ScanIndexDb::InsertPlaceholderFolder(uint64_t id) {
    return RunBound(*this,
                    "INSERT INTO FOLDER (Id, ParentId, FolderName, FolderPath, MssgCount, Level, "
                    "Type, C4Id) VALUES (?1, ?2, ?3, '', 0, 0, 1, 0);",
                    id, kLostAndFoundId, PlaceholderFolderName(id));
}

// The row goes to the buffered writer rather than through SQL, so queries see it only after
// FlushRows. That is why the readers and index builders here flush first. The values follow the
// column order of kCommonRows.
bool ScanIndexDb::InsertCommonRow(uint64_t id, uint64_t parentId, ItemKind type,
                                  const BlockRef& data, const BlockRef& subnodes) {
    if (Handle == nullptr) return false;
    if (Rows().Insert(kCommonRows,
                      {id, parentId, static_cast<uint64_t>(type), data.C4Id, data.Offset, data.Size,
                       subnodes.C4Id, subnodes.Offset, subnodes.Size, data.IsDeleted})) {
        return true;
    }
    return WriterFailed();
}

// Returns each repeated id once, in ascending order. For example, ids 3, 3, 3, 7, 9, 9 give [3,
// 9], because the third 3 finds 3 already at the back.
std::optional<std::vector<uint64_t>> ScanIndexDb::RepeatedCommonIds() {
    if (Handle == nullptr || !FlushRows()) return std::nullopt;
    // Asked of the index rather than kept in memory as the rows go in, which would grow with
    // the items; COMMON_TBL_INDX leads with Id, so the ids come in order without a sort, and a
    // repeat follows its first (cheaper than SQL's grouping, which counts every id).
    StatementPtr query = PrepareStatement(Handle, "SELECT Id FROM COMMON ORDER BY Id;", LastResult);
    std::vector<uint64_t> repeated;
    std::optional<uint64_t> previous;
    auto noteRepeat = [&](sqlite3_stmt* row) {
        const uint64_t id = ColumnU64(row, 0);
        // On the first row previous is empty, and comparing an empty optional with a value is
        // false, so the first id is never counted as a repeat.
        if (id == previous && (repeated.empty() || repeated.back() != id)) repeated.push_back(id);
        previous = id;
    };
    // A failed step leaves LastResult holding the prepare code, so only LastError tells what went
    // wrong.
    if (!query || !ForEachRow(query.get(), noteRepeat)) {
        LastError = sqlite3_errmsg(Handle);
        return std::nullopt;
    }
    return repeated;
}

// all_of stops at the first statement that fails and leaves the later indexes unbuilt. IF NOT
// EXISTS lets a second call build only those.
bool ScanIndexDb::CreateTableIndexes() {
    if (!FlushRows()) return false;
    static const char* const statements[] = {
        "CREATE INDEX IF NOT EXISTS FOLDER_TBL_INDX ON FOLDER(Id, ParentId, Level, Type, C4Id);",
        "CREATE INDEX IF NOT EXISTS MAIL_TBL_INDX ON MAIL(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS APPOINTMENT_TBL_INDX ON APPOINTMENT(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS CONTACT_TBL_INDX ON CONTACT(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS NOTE_TBL_INDX ON NOTE(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS JOURNAL_TBL_INDX ON JOURNAL(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS TASK_TBL_INDX ON TASK(Id, ParentId, C4Id);",
        "CREATE INDEX IF NOT EXISTS DISTLIST_TBL_INDX ON DISTLIST(Id, ParentId, C4Id);",
        ("CREATE INDEX IF NOT EXISTS COMMON_TBL_INDX ON COMMON(Id, ParentId, Type, C4Id, "
         "C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, SameId, C4IdIsDel);"),
    };
    return std::all_of(std::begin(statements), std::end(statements),
                       [this](const char* sql) { return ExecChecked(sql); });
}

// nodeId is bound to ?1 and compared with ParentId; parentId is bound to ?2 and compared with
// BcId. The result is the BcId of some matching row, 0 when no row matches, and none on an SQLite
// error.
std::optional<uint64_t> ScanIndexDb::HasChildOrNode(uint64_t nodeId, uint64_t parentId) {
    if (Handle == nullptr) return std::nullopt;
    StatementPtr query = PrepareStatement(
        Handle, "SELECT BcId FROM COMBINED WHERE (ParentId = ?1 OR BcId = ?2) LIMIT 1;",
        LastResult);
    if (!query) return Fail(LastResult), std::nullopt;
    BindAll(query.get(), nodeId, parentId);
    LastResult = sqlite3_step(query.get());
    if (LastResult == SQLITE_ROW) return ColumnU64(query.get(), 0);
    if (LastResult == SQLITE_DONE) return uint64_t{0};
    Fail(LastResult);
    return std::nullopt;
}

// Flushing first means the complete mark is set only once the buffered rows are written.
bool ScanIndexDb::MarkScanComplete() {
    return FlushRows() && ExecChecked("UPDATE FILE_SCAN_STATUS SET FileScanComplete = 1;");
}

// MssgCount is narrowed to 32 bits, and Type is cast to ItemKind without a range check.
std::optional<std::vector<FolderRow>> ScanIndexDb::ReadFolderRows(FolderRowOrder order) {
    if (Handle == nullptr) return std::nullopt;
    StatementPtr query =
        PrepareStatement(Handle, std::string(kFolderColumns) + FolderQuery(order), LastResult);
    if (!query) return Fail(LastResult), std::nullopt;
    std::vector<FolderRow> rows;
    sqlite3_stmt* row = query.get();
    // The loop ends on the first code other than SQLITE_ROW; anything other than SQLITE_DONE drops
    // the rows read so far.
    while ((LastResult = sqlite3_step(row)) == SQLITE_ROW) {
        FolderRow folder;
        folder.Id = ColumnU64(row, 0);
        folder.ParentId = ColumnU64(row, 1);
        folder.FolderName = ColumnText(row, 2);
        folder.FolderPath = ColumnText(row, 3);
        folder.MssgCount = static_cast<uint32_t>(sqlite3_column_int64(row, 4));
        folder.Level = sqlite3_column_int(row, 5);
        folder.Type = static_cast<ItemKind>(sqlite3_column_int64(row, 6));
        folder.C4Id = ColumnU64(row, 7);
        folder.DeletedFolder = sqlite3_column_int(row, 8) != 0;
        rows.push_back(std::move(folder));
    }
    if (LastResult != SQLITE_DONE) return Fail(LastResult), std::nullopt;
    return rows;
}

// The parent must match too, so a row whose ParentId has since changed is left as it is. No match
// still returns true.
bool ScanIndexDb::SetFolderDeleted(uint64_t id, uint64_t parentId, bool deleted) {
    return RunBound(*this, "UPDATE FOLDER SET DeletedFolder = ?1 WHERE Id = ?2 AND ParentId = ?3;",
                    uint64_t{deleted}, id, parentId);
}

bool ScanIndexDb::SetFolderParent(uint64_t id, uint64_t parentId) {
    return RunBound(*this, "UPDATE FOLDER SET ParentId = ?1 WHERE Id = ?2;", parentId, id);
}

// One pass over COMMON for all folders: counting each folder's rows on its own read the whole
// table once per folder, as no index leads with ParentId.
std::optional<std::unordered_map<uint64_t, uint32_t>> ScanIndexDb::CountItemsByParent(
    const std::unordered_set<int64_t>& uncounted) {
    // Rows whose rowid is in uncounted are skipped. The map holds only parents with at least one
    // counted row, so a missing key means zero.
    if (Handle == nullptr) return std::nullopt;
    StatementPtr query = PrepareStatement(
        Handle, "SELECT rowid, ParentId FROM COMMON WHERE ParentId IS NOT NULL;", LastResult);
    if (!query) return Fail(LastResult), std::nullopt;
    std::unordered_map<uint64_t, uint32_t> counts;
    while ((LastResult = sqlite3_step(query.get())) == SQLITE_ROW) {
        if (!uncounted.contains(sqlite3_column_int64(query.get(), 0)))
            ++counts[ColumnU64(query.get(), 1)];
    }
    if (LastResult != SQLITE_DONE) return Fail(LastResult), std::nullopt;
    return counts;
}

// Level is the number of '/' characters in path, so "Top/Inbox/Sub" gets Level 2.
bool ScanIndexDb::UpdateFolderPath(uint64_t id, const std::string& path, uint32_t itemCount) {
    const auto level = static_cast<uint64_t>(std::count(path.begin(), path.end(), '/'));
    return RunBound(*this,
                    "UPDATE FOLDER SET FolderPath = ?1, MssgCount = ?2, Level = ?3 WHERE Id = ?4;",
                    path, uint64_t{itemCount}, level, id);
}

// Unlike the paths UpdateFolderPath stores, the result always ends with '/', so a caller can
// append a child name directly. One prepared statement is reset and rebound for each step up the
// tree.
std::optional<std::string> ScanIndexDb::FolderPathOf(uint64_t id) {
    if (Handle == nullptr) return std::nullopt;
    // The root has no row: it is the top of every path.
    if (id == kRootFolderId) return kRootPath + std::string("/");
    StatementPtr query = PrepareStatement(
        Handle, "SELECT ParentId, FolderName FROM FOLDER WHERE Id = ?1 LIMIT 1;", LastResult);
    if (!query) return Fail(LastResult), std::nullopt;

    // Walk up to the root; a folder whose parent has no row, and a cycle of parent ids, end
    // the walk under Lost&Found.
    std::vector<std::string> names;
    std::unordered_set<uint64_t> visited;
    std::string prefix = kLostAndFoundPath + std::string("/");
    // insert returns false for an id already seen, which ends a cycle. With A under B and B under
    // A, the walk from A collects A and B, meets A again and gives the Lost&Found path + "/B/A/".
    for (uint64_t current = id; visited.insert(current).second;) {
        sqlite3_reset(query.get());
        BindAll(query.get(), current);
        LastResult = sqlite3_step(query.get());
        // A folder with no row takes kLostAndFoundName as its name in the path, under the
        // Lost&Found prefix.
        if (LastResult == SQLITE_DONE) {
            names.emplace_back(kLostAndFoundName);
            break;
        }
        if (LastResult != SQLITE_ROW) return Fail(LastResult), std::nullopt;
        const uint64_t parent = ColumnU64(query.get(), 0);
        names.push_back(ColumnText(query.get(), 1));
        if (parent == kRootFolderId) {
            prefix = kRootPath + std::string("/");
            break;
        }
        if (parent == kLostAndFoundId) break;
        current = parent;
    }
    std::string path = prefix;
    // The names were collected child first; reading them in reverse gives the path in root-first
    // order.
    for (auto name = names.rbegin(); name != names.rend(); ++name) path += *name + "/";
    return path;
}

// Rows come ordered by ParentId, then Id, and HandledFolderIds keeps only the first row of an id
// that appears more than once. Item counts are read once for all folders before the loop, and only
// if the rows were read.
bool ScanIndexDb::ComputeFolderPaths(const std::unordered_set<int64_t>& uncounted) {
    HandledFolderIds.clear();
    const auto rows = ReadFolderRows(FolderRowOrder::ByParentThenId);
    const auto counts = rows ? CountItemsByParent(uncounted) : std::nullopt;
    if (!counts) return false;
    for (const FolderRow& row : *rows) {
        if (!HandledFolderIds.insert(row.Id).second) continue;
        std::string path;
        // Folders directly under the root or under Lost&Found get their path without a walk. Only
        // deeper folders call FolderPathOf, once per folder.
        if (row.Id == kLostAndFoundId && row.ParentId == kRootFolderId) {
            path = kLostAndFoundPath;
        } else if (row.ParentId == kRootFolderId) {
            path = kRootPath + std::string("/") + row.FolderName;
        } else if (row.ParentId == kLostAndFoundId) {
            path = kLostAndFoundPath + std::string("/") + row.FolderName;
        } else {
            const auto parentPath = FolderPathOf(row.ParentId);
            if (!parentPath) return false;
            path = *parentPath + row.FolderName;
        }
        const auto count = counts->find(row.Id);
        if (!UpdateFolderPath(row.Id, path, count == counts->end() ? 0 : count->second)) {
            return false;
        }
    }
    return true;
}

// This must run after ComputeFolderPaths, because every row is inserted with MssgCount 0. It makes
// one pass only, so a folder whose only child is removed here stays.
bool ScanIndexDb::PruneEmptyLostAndFound() {
    return ExecChecked(
        "DELETE FROM FOLDER WHERE MssgCount = 0 AND ParentId = 5 "
        "AND Id NOT IN (SELECT DISTINCT ParentId FROM FOLDER);");
}

}  // namespace pelmora
