#pragma once
// Small owning helpers over SQLite's C API: a prepared statement that finalises itself, and
// typed binding and reading of the unsigned 64-bit ids the index stores as signed integers.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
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

// Whether the database has a table (or a view) of that name; none when SQLite could not tell
// (its code is then sqlite3_errcode's). A query of a table the index may lack asks this
// first, so that only its absence reads as "nothing there" and any other failure stays one.
inline std::optional<bool> HasTable(sqlite3* db, std::string_view name) {
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(
        db, "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1;", result);
    if (!query) return std::nullopt;
    sqlite3_bind_text(query.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    result = sqlite3_step(query.get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    return std::nullopt;
}

// Hands each of query's rows to each; false when a step failed before the rows ran out.
template <typename Each>
bool ForEachRow(sqlite3_stmt* query, Each each) {
    int result = SQLITE_OK;
    while ((result = sqlite3_step(query)) == SQLITE_ROW) each(query);
    return result == SQLITE_DONE;
}

// Ids are unsigned on disk and signed in SQLite; the bit pattern is kept both ways.
inline int BindU64(sqlite3_stmt* statement, int index, uint64_t value) {
    return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
}
inline uint64_t ColumnU64(sqlite3_stmt* statement, int column) {
    return static_cast<uint64_t>(sqlite3_column_int64(statement, column));
}

}  // namespace pelmora
