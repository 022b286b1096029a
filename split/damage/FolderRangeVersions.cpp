/*
 * Each node's rows are read from the table in one pass and grouped by node id in memory; Of then
 * answers any node without touching the database.
 */
#include "split/damage/FolderRangeVersions.h"

#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"

namespace pelmora {

std::optional<FolderRangeVersions> FolderRangeVersions::Load(sqlite3* db) {
    int result = SQLITE_OK;
    StatementPtr query =
        PrepareStatement(db, std::string(kCombinedColumns) + "COMBINED_UNINDEXED;", result);
    if (!query) return std::nullopt;
    FolderRangeVersions versions;
    while ((result = sqlite3_step(query.get())) == SQLITE_ROW) {
        const CombinedRow row = ReadCombinedRow(query.get());
        // push_back keeps each node's rows in the order the query returned them.
        versions.rows_[row.NodeId].push_back(row);
    }
    // A step that fails mid-table discards the partial map rather than returning some nodes' rows.
    if (result != SQLITE_DONE) return std::nullopt;
    return versions;
}

std::span<const CombinedRow> FolderRangeVersions::Of(uint64_t nodeId) const {
    const auto found = rows_.find(nodeId);
    if (found == rows_.end()) return {};
    return found->second;
}

}  // namespace pelmora
