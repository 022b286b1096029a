#pragma once
// Writes rows into the index through prepared INSERT statements inside one transaction that
// is committed every RowsPerCommit rows and on Commit(). The first failure rolls the open
// transaction back and sticks: every later call fails too, so no row is dropped unnoticed.
#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "scan/SqliteStatement.h"

namespace pelmora {

// The tables rows are written to; each has one fixed INSERT statement.
enum class RowTable : std::size_t { Id1, Id2, Combined, Common, Count };

class RowBatchWriter {
  public:
    RowBatchWriter(sqlite3* db, std::size_t rowsPerCommit)
        : db_(db), rowsPerCommit_(rowsPerCommit) {}
    RowBatchWriter(const RowBatchWriter&) = delete;
    RowBatchWriter& operator=(const RowBatchWriter&) = delete;
    // Rolls back rows that were never committed.
    ~RowBatchWriter();

    // Appends one row; values bind to the table's columns in their order.
    bool Insert(RowTable table, std::initializer_list<uint64_t> values);
    // Commits the pending rows (true when there are none).
    bool Commit();

    bool Failed() const { return failed_; }
    int LastResult() const { return lastResult_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(int result);
    bool Run(const char* sql);

    sqlite3* db_;
    std::size_t rowsPerCommit_;
    std::size_t pending_ = 0;
    bool inTransaction_ = false;
    bool failed_ = false;
    int lastResult_ = SQLITE_OK;
    std::string error_;
    std::array<StatementPtr, static_cast<std::size_t>(RowTable::Count)> inserts_;
};

}  // namespace pelmora
