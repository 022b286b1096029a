/*
 * Picks one live row for each node that COMMON lists more than once, and returns the rowids of all
 * the others. Both OlderVersionRows overloads run a query whose rows come grouped by node in rowid
 * order. AddOlderVersions keeps a running best for each node through RankOfVersion. One overload
 * covers every repeated Id; the other covers only the nodes it is given.
 */
#include "split/NodeVersions.h"

#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

constexpr const char* kNodeVersionQuery =
    "SELECT rowid, Id, C4IdIsDel, C4Id, ParentId FROM COMMON WHERE Id IN "
    "(SELECT Id FROM COMMON GROUP BY Id HAVING COUNT(*) > 1) ORDER BY Id, rowid;";
constexpr const char* kVersionsOfNodeQuery =
    "SELECT rowid, Id, C4IdIsDel, C4Id, ParentId FROM COMMON WHERE Id = ?1 ORDER BY rowid;";

// An item without a parent is kept under Lost&Found.
uint64_t ParentOrLostAndFound(uint64_t parent) { return parent != 0 ? parent : kLostAndFoundId; }

// Steps through the query's rows (rowid, Id, C4IdIsDel, C4Id, ParentId), which come grouped by
// node, and adds to older each row that is not its node's live version; the last step's result.
int AddOlderVersions(sqlite3_stmt* row, const SourceReadState& source,
                     std::unordered_set<int64_t>& older) {
    int result = SQLITE_OK;
    std::optional<NodeVersion> best;
    NodeVersionRank bestRank;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        // Built from Id, ParentId, C4Id, the low byte of C4IdIsDel and rowid. A C4IdIsDel of 0x100
        // therefore reads as not in free space.
        const NodeVersion version{ColumnU64(row, 1), ColumnU64(row, 4), ColumnU64(row, 3),
                                  (sqlite3_column_int64(row, 2) & 0xFF) != 0,
                                  sqlite3_column_int64(row, 0)};
        const NodeVersionRank rank = RankOfVersion(source, version);
        // A new node starts a fresh best, and bestRank is read only after that. A later version
        // that outranks the best pushes the old best into older; otherwise the later version goes
        // there.
        if (!best || version.Node != best->Node) {
            best = version;
            bestRank = rank;
        } else if (rank > bestRank) {
            older.insert(best->Order);
            best = version;
            bestRank = rank;
        } else {
            older.insert(version.Order);
        }
    }
    return result;
}

}  // namespace

NodeVersionRank RankOfVersion(const SourceReadState& source, const NodeVersion& version) {
    const LiveNodeEntry* live = source.LiveNodeOf(version.Node);
    // A parent of 0 counts as Lost&Found on both sides, so a version with no parent matches a live
    // entry filed there.
    const bool inLiveParent = live != nullptr && ParentOrLostAndFound(version.Parent) ==
                                                     ParentOrLostAndFound(live->Parent);
    return {inLiveParent, IsLiveTreeVersion(source, version.Node, version.DataBlock),
            !version.InFreeSpace, version.DataBlock & ~uint64_t{1}, version.Order};
}

bool IsLiveTreeVersion(const SourceReadState& source, uint64_t node, uint64_t dataBlock) {
    const LiveNodeEntry* live = source.LiveNodeOf(node);
    // The low bit is cleared first, so blocks 0x1235 and 0x1234 both match a live 0x1234. A node
    // the live tree lacks matches nothing.
    return live != nullptr && (dataBlock & ~uint64_t{1}) == live->DataBlock;
}

std::optional<std::unordered_set<int64_t>> OlderVersionRows(sqlite3* db,
                                                            const SourceReadState& source) {
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, kNodeVersionQuery, result);
    if (!query) return std::nullopt;
    std::unordered_set<int64_t> older;
    // Any step that ends with something other than SQLITE_DONE gives nullopt, not a partial set.
    if (AddOlderVersions(query.get(), source, older) != SQLITE_DONE) return std::nullopt;
    return older;
}

std::optional<std::unordered_set<int64_t>> OlderVersionRows(
    sqlite3* db, const SourceReadState& source, std::span<const uint64_t> repeatedNodes) {
    std::unordered_set<int64_t> older;
    // An empty list returns an empty set without preparing a statement.
    if (repeatedNodes.empty()) return older;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, kVersionsOfNodeQuery, result);
    if (!query) return std::nullopt;
    for (const uint64_t node : repeatedNodes) {
        sqlite3_reset(query.get());
        BindU64(query.get(), 1, node);
        if (AddOlderVersions(query.get(), source, older) != SQLITE_DONE) return std::nullopt;
    }
    return older;
}

}  // namespace pelmora
