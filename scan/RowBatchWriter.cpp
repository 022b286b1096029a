#include "scan/RowBatchWriter.h"

namespace pelmora {
namespace {

constexpr std::array<const char*, static_cast<std::size_t>(RowTable::Count)> kInsertSql = {
    "INSERT INTO ID1 (BcId, C4Id, IndexId, ParentId, SameId) VALUES (?1, ?2, ?3, ?4, ?5);",
    "INSERT INTO ID2 (C4Id, Offset, Size, IsDeleted) VALUES (?1, ?2, ?3, ?4);",
    "INSERT INTO COMBINED (BcId, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, "
    "IndexIdSize, ParentId, SameId, C4IdIsDel) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);",
    "INSERT INTO COMMON (Id, ParentId, Type, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, "
    "IndexIdSize, C4IdIsDel) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10);",
};

}  // namespace

RowBatchWriter::~RowBatchWriter() {
    if (inTransaction_) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
}

bool RowBatchWriter::Fail(int result) {
    lastResult_ = result;
    error_ = sqlite3_errmsg(db_);
    failed_ = true;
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

bool RowBatchWriter::Insert(RowTable table, std::initializer_list<uint64_t> values) {
    if (failed_) return false;
    auto& statement = inserts_[static_cast<std::size_t>(table)];
    if (!statement) {
        int result = SQLITE_OK;
        statement = PrepareStatement(db_, kInsertSql[static_cast<std::size_t>(table)], result);
        if (!statement) return Fail(result);
    }
    if (!inTransaction_) {
        if (!Run("BEGIN;")) return false;
        inTransaction_ = true;
    }
    sqlite3_stmt* insert = statement.get();
    int column = 1;
    for (uint64_t value : values) BindU64(insert, column++, value);
    int result = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (result != SQLITE_DONE) return Fail(result);
    lastResult_ = result;
    if (++pending_ >= rowsPerCommit_) return Commit();
    return true;
}

bool RowBatchWriter::Commit() {
    if (failed_) return false;
    if (!inTransaction_) return true;
    if (!Run("COMMIT;")) return false;
    inTransaction_ = false;
    pending_ = 0;
    return true;
}

}  // namespace pelmora
