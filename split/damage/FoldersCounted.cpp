/*
 * Builds the folder filter for a split's loss count from one read of the FOLDER table's ids,
 * shared by the returned function.
 */
#include "split/damage/FoldersCounted.h"

#include <memory>
#include <unordered_set>

#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"

namespace pelmora {
namespace {

constexpr const char* kFoldersHeld = "SELECT Id FROM FOLDER;";

}  // namespace

std::optional<std::function<bool(uint64_t folderId)>> FoldersLossesCountIn(
    sqlite3* db, const std::function<bool(uint64_t folderId)>& covered) {
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, kFoldersHeld, result);
    if (!query) return std::nullopt;
    // A shared pointer lets each copy of the returned function keep the set alive after this call
    // returns.
    auto held = std::make_shared<std::unordered_set<uint64_t>>();
    if (!ForEachRow(query.get(), [&](sqlite3_stmt* row) { held->insert(ColumnU64(row, 0)); }))
        return std::nullopt;
    return [held, covered](uint64_t folder) {
        // An uncovered folder absent from FOLDER still counts; the root counts only when covered.
        return covered(folder) || (folder != kRootFolderId && !held->contains(folder));
    };
}

}  // namespace pelmora
