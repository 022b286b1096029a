/*
 * Implements the batching writer. Prepared finds or builds the INSERT for a table, column list and
 * row count, and opens a transaction on first use. Step runs the bound statement and commits once
 * the pending rows reach rowsPerCommit_. Fail records SQLite's message, rolls back and sets
 * failed_, so Prepared and Commit refuse all later work.
 */
#include "scan/RowBatchWriter.h"

#include <algorithm>

namespace pelmora {

RowBatchWriter::~RowBatchWriter() {
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

bool RowBatchWriter::Fail(int result) {
    lastResult_ = result;
    error_ = sqlite3_errmsg(db_);
    failed_ = true;
    // A zero from sqlite3_get_autocommit means a transaction is still open; the check skips a
    // ROLLBACK when SQLite has already ended it.
    if (inTransaction_ && sqlite3_get_autocommit(db_) == 0) {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    inTransaction_ = false;
    pending_ = 0;
    return false;
}

bool RowBatchWriter::Run(const char* sql) {
    int result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    lastResult_ = result;
    return result == SQLITE_OK || Fail(result);
}

sqlite3_stmt* RowBatchWriter::Prepared(const RowShape& shape, std::size_t rows) {
    if (failed_) return nullptr;
    // The cache key is table, columns and row count; for example, table ID2 with columns "a, b",
    // two columns and rows 2 builds "INSERT INTO ID2 (a, b) VALUES (?, ?), (?, ?);".
    auto known = std::find_if(inserts_.begin(), inserts_.end(), [&](const PreparedInsert& insert) {
        return insert.Rows == rows && insert.Table == shape.Table &&
               insert.Columns == shape.Columns;
    });
    if (known == inserts_.end()) {
        std::string sql = "INSERT INTO ";
        sql.append(shape.Table).append(" (").append(shape.Columns).append(") VALUES ");
        for (std::size_t row = 0; row < rows; ++row) {
            sql += row == 0 ? "(" : ", (";
            for (int column = 0; column < shape.ColumnCount; ++column) {
                sql += column == 0 ? "?" : ", ?";
            }
            sql += ')';
        }
        sql += ';';
        int result = SQLITE_OK;
        StatementPtr statement = PrepareStatement(db_, sql, result);
        if (!statement) {
            Fail(result);
            return nullptr;
        }
        // The entry holds its own copies of the table and column text, so later look-ups do not
        // depend on the caller's string views.
        known = inserts_.insert(
            inserts_.end(),
            {std::string(shape.Table), std::string(shape.Columns), rows, std::move(statement)});
    }
    if (!inTransaction_) {
        if (!Run("BEGIN;")) return nullptr;
        inTransaction_ = true;
    }
    return known->Statement.get();
}

bool RowBatchWriter::Step(sqlite3_stmt* statement, std::size_t rows) {
    const int result = sqlite3_step(statement);
    // The statement is reset whatever the step returned, so it can be bound again on its next use.
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) return Fail(result);
    lastResult_ = result;
    pending_ += rows;
    // The threshold counts rows, not statements, so with 64-row statements a commit can come
    // somewhat past rowsPerCommit_.
    if (pending_ >= rowsPerCommit_) return Commit();
    return true;
}

bool RowBatchWriter::Insert(const RowShape& shape, std::initializer_list<uint64_t> values) {
    return InsertRows(shape, 1, [&values](std::size_t, uint64_t* out) {
        std::copy(values.begin(), values.end(), out);
    });
}

bool RowBatchWriter::Commit() {
    // A failed writer stays failed even when nothing is pending.
    if (failed_) return false;
    if (!inTransaction_) return true;
    if (!Run("COMMIT;")) return false;
    inTransaction_ = false;
    pending_ = 0;
    return true;
}

}  // namespace pelmora
