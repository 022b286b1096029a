#pragma once
// Writes rows into the index through prepared INSERT statements inside one transaction that
// is committed every RowsPerCommit rows and on Commit(). Long runs of rows go in statements of
// many rows each, which SQLite parses and steps once. The first failure rolls the open
// transaction back and sticks: every later call fails too, so no row is dropped unnoticed.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "scan/SqliteStatement.h"

namespace pelmora {

// A table and the columns its rows fill, in the order their values are given.
struct RowShape {
    std::string_view Table;
    std::string_view Columns;  // comma-separated
    int ColumnCount;
};

class RowBatchWriter {
  public:
    static constexpr int kMaxColumns = 10;
    static constexpr std::size_t kRowsPerStatement = 64;

    RowBatchWriter(sqlite3* db, std::size_t rowsPerCommit)
        : db_(db), rowsPerCommit_(rowsPerCommit) {}
    RowBatchWriter(const RowBatchWriter&) = delete;
    RowBatchWriter& operator=(const RowBatchWriter&) = delete;
    // Rolls back rows that were never committed.
    ~RowBatchWriter();

    // Appends one row; values bind to the shape's columns in their order.
    bool Insert(const RowShape& shape, std::initializer_list<uint64_t> values);
    // Appends count rows; fill(i, values) stores row i's values.
    template <class Fill>
    bool InsertRows(const RowShape& shape, std::size_t count, Fill&& fill);
    // Commits the pending rows (true when there are none).
    bool Commit();

    bool Failed() const { return failed_; }
    int LastResult() const { return lastResult_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(int result);
    bool Run(const char* sql);
    // The statement inserting `rows` rows of the shape, within an open transaction; null on
    // failure.
    sqlite3_stmt* Prepared(const RowShape& shape, std::size_t rows);
    // Runs a bound statement of `rows` rows.
    bool Step(sqlite3_stmt* statement, std::size_t rows);

    sqlite3* db_;
    std::size_t rowsPerCommit_;
    std::size_t pending_ = 0;
    bool inTransaction_ = false;
    bool failed_ = false;
    int lastResult_ = SQLITE_OK;
    std::string error_;
    struct PreparedInsert {
        std::string Table, Columns;
        std::size_t Rows;
        StatementPtr Statement;
    };
    std::vector<PreparedInsert> inserts_;  // a few shapes, each with two row counts
};

template <class Fill>
bool RowBatchWriter::InsertRows(const RowShape& shape, std::size_t count, Fill&& fill) {
    std::array<uint64_t, kMaxColumns> values{};
    for (std::size_t done = 0; done < count;) {
        // Full statements, then the rest one row at a time, so that each shape needs two.
        const std::size_t rows = count - done >= kRowsPerStatement ? kRowsPerStatement : 1;
        sqlite3_stmt* statement = Prepared(shape, rows);
        if (statement == nullptr) return false;
        int parameter = 1;
        for (std::size_t row = 0; row < rows; ++row) {
            fill(done + row, values.data());
            for (int column = 0; column < shape.ColumnCount; ++column) {
                BindU64(statement, parameter++, values[column]);
            }
        }
        if (!Step(statement, rows)) return false;
        done += rows;
    }
    return true;
}

}  // namespace pelmora
