/*
 * Keeps the walk's record of item rows in a scratch SQLite table. Start drops and remakes the
 * table and prepares its two statements, Note counts each row and holds it in a pending batch, and
 * Flush writes the batch when it is full or when RowsOf is about to read a node back. Any failed
 * step sets failed_, after which Sound is false, pending rows are discarded and RowsOf returns
 * nothing.
 */
#include "split/damage/WalkRecord.h"

namespace pelmora {
namespace {

// Rows held before they go to the index together.
constexpr std::size_t kPendingRows = 1024;

// Dropping first means each Start begins with an empty table; the index on Node serves RowsOf.
constexpr const char* kWalkedTable =
    "DROP TABLE IF EXISTS WALKED_ROW;"
    "CREATE TABLE WALKED_ROW (Node INTEGER, Folder INTEGER, Outcome INTEGER, "
    "NoLiveEntry INTEGER);"
    "CREATE INDEX WALKED_ROW_NODE ON WALKED_ROW (Node);";
constexpr const char* kNoteRow =
    "INSERT INTO WALKED_ROW (Node, Folder, Outcome, NoLiveEntry) VALUES (?1, ?2, ?3, ?4);";
// The index on Node keeps each node's rows in rowid order: no sort.
constexpr const char* kRowsOfNode =
    "SELECT Folder, Outcome, NoLiveEntry FROM WALKED_ROW WHERE Node = ?1 ORDER BY rowid;";

}  // namespace

void WalkRecord::Start(sqlite3* db) {
    Clear();
    db_ = db;
    int result = sqlite3_exec(db, kWalkedTable, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) insert_ = PrepareStatement(db, kNoteRow, result);
    if (result == SQLITE_OK) rowsOf_ = PrepareStatement(db, kRowsOfNode, result);
    // A failure is kept rather than returned: Note still counts rows, and Flush discards them once
    // Sound is false.
    failed_ = result != SQLITE_OK || !insert_ || !rowsOf_;
    pending_.reserve(kPendingRows);
}

void WalkRecord::Clear() {
    insert_.reset();
    rowsOf_.reset();
    db_ = nullptr;
    pending_ = {};
    count_ = 0;
    failed_ = false;
}

void WalkRecord::Note(const WalkedRow& row) {
    ++count_;
    pending_.push_back(row);
    if (pending_.size() >= kPendingRows) Flush();
}

void WalkRecord::Flush() {
    if (pending_.empty()) return;
    if (!Sound()) {
        failed_ = true;
        pending_.clear();
        return;
    }
    // Where the index already has a transaction open, the rows join it.
    const bool own = sqlite3_get_autocommit(db_) != 0;
    // A failed BEGIN sets failed_, so the loop below writes nothing.
    if (own) failed_ = sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK;
    for (const WalkedRow& row : pending_) {
        if (failed_) break;
        sqlite3_reset(insert_.get());
        BindU64(insert_.get(), 1, row.Node);
        BindU64(insert_.get(), 2, row.Folder);
        BindU64(insert_.get(), 3, static_cast<uint64_t>(row.Outcome));
        BindU64(insert_.get(), 4, row.NoLiveEntry ? 1 : 0);
        failed_ = sqlite3_step(insert_.get()) != SQLITE_DONE;
    }
    sqlite3_reset(insert_.get());
    if (own && !failed_)
        failed_ = sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK;
    // Only a transaction this call began, and that is still open, is rolled back; an outer one is
    // left to whoever opened it.
    if (own && failed_ && sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    pending_.clear();
}

std::vector<WalkedRow> WalkRecord::RowsOf(uint32_t node) {
    // Flushing first brings in rows still pending: with 1500 noted, 1024 are already in the table
    // and 476 wait here.
    Flush();
    std::vector<WalkedRow> rows;
    if (!Sound()) return rows;
    sqlite3_reset(rowsOf_.get());
    BindU64(rowsOf_.get(), 1, node);
    // A failed read marks the record failed, yet rows read before the failure are still returned.
    failed_ = !ForEachRow(rowsOf_.get(), [&](sqlite3_stmt* row) {
        rows.push_back({node, uint32_t(ColumnU64(row, 0)), RowOutcome(ColumnU64(row, 1)),
                        ColumnU64(row, 2) != 0});
    });
    return rows;
}

}  // namespace pelmora
