#pragma once
// Small owning helpers over SQLite's C API: a prepared statement that finalises itself, and
// typed binding and reading of the unsigned 64-bit ids the index stores as signed integers.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace pelmora {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Prepares one statement; result receives SQLite's code. Null on failure.
inline StatementPtr PrepareStatement(sqlite3* db, std::string_view sql, int& result) {
    sqlite3_stmt* statement = nullptr;
    result = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return StatementPtr(statement);
}

// Ids are unsigned on disk and signed in SQLite; the bit pattern is kept both ways.
inline int BindU64(sqlite3_stmt* statement, int index, uint64_t value) {
    return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
}
inline uint64_t ColumnU64(sqlite3_stmt* statement, int column) {
    return static_cast<uint64_t>(sqlite3_column_int64(statement, column));
}

}  // namespace pelmora
