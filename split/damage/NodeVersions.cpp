/*
 * Decides which of a node's several recorded versions is live, and applies that to the COMMON
 * table. RankOfVersion builds a tuple from one version and the node's entries in the live node
 * B-tree, which LiveEntriesOf finds by binary search in source.LiveNodes; comparing tuples left to
 * right is the whole rule. OlderVersionRows walks COMMON rows grouped by node and collects the
 * rowids of every loser. PlaceOlderCopiesInLiveFolders takes that set, so it must be computed
 * first, and moves winners that are older copies to the folder the live tree gives.
 */
#include "split/damage/NodeVersions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"
#include "split/CombinedRowQuery.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

// A COMMON row with the columns ReadCombinedRow reads, then its rowid.
constexpr const char* kItemColumns =
    "SELECT Id, C4Id, C4IdOffset, C4IdSize, IndexId, IndexIdOffset, IndexIdSize, ParentId, "
    "SameId, C4IdIsDel & 255, rowid FROM COMMON ";
// The rows of every node that has more than one, grouped by node.
constexpr const char* kRepeatedNodesCondition =
    "WHERE Id IN (SELECT Id FROM COMMON GROUP BY Id HAVING COUNT(*) > 1) ORDER BY Id, rowid;";

// PlaceOlderCopiesInLiveFolders reads these columns by position: rowid, node, parent, data block.
constexpr const char* kCommonPlaces = "SELECT rowid, Id, ParentId, C4Id FROM COMMON;";
// A folder of the file's own: Lost&Found and the placeholders under it (folders met only as a
// parent, without a block of their own) are not.
constexpr const char* kFolderGiven =
    "SELECT 1 FROM FOLDER WHERE Id = ?1 AND Id <> ?2 AND NOT (ParentId = ?2 AND C4Id = 0) "
    "LIMIT 1;";

// An item without a parent is kept under Lost&Found.
uint64_t ParentOrLostAndFound(uint64_t parent) { return parent != 0 ? parent : kLostAndFoundId; }

// Every entry the live tree gives the node: a damaged tree may list one twice.
std::span<const LiveNodeEntry> LiveEntriesOf(const SourceReadState& source, uint64_t node) {
    // std::ranges::equal_range over these fails to compile with clang 14's reading of the
    // standard library's range concepts.
    const auto first = std::lower_bound(
        source.LiveNodes.begin(), source.LiveNodes.end(), node,
        [](const LiveNodeEntry& entry, uint64_t wanted) { return entry.Node < wanted; });
    // Both searches need source.LiveNodes sorted by Node; entries of one node sit side by side.
    const auto last = std::upper_bound(
        first, source.LiveNodes.end(), node,
        [](uint64_t wanted, const LiveNodeEntry& entry) { return wanted < entry.Node; });
    // Empty where the tree does not list the node (first equals last).
    return {first, last};
}

// Steps through the query's rows (NodeVersionsQuery(VersionsIn::Items)'s columns), which come
// grouped by node, and adds to older each row that is not its node's live version; false when a
// step failed.
bool AddOlderVersions(sqlite3_stmt* rows, const SourceReadState& source,
                      std::unordered_set<int64_t>& older) {
    // The winner so far of the node group being walked; bestRank is read only while best is set.
    std::optional<NodeVersion> best;
    NodeVersionRank bestRank;
    // ForEachRow gives false when a step failed, which OlderVersionRows turns into nullopt.
    return ForEachRow(rows, [&](sqlite3_stmt* row) {
        const NodeVersion version =
            VersionOf(ReadCombinedRow(row), sqlite3_column_int64(row, kItemRowIdColumn));
        const NodeVersionRank rank = RankOfVersion(source, version);
        // A new Id starts a new group, so this relies on the rows being ordered by Id; rows of one
        // node scattered would each start a group and keep a winner of their own.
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
    });
}

}  // namespace

// Of Items the rowid is the eleventh column (index kItemRowIdColumn); of Scan the COMBINED rows
// are matched by BcId.
std::string NodeVersionsQuery(VersionsIn table) {
    if (table == VersionsIn::Items)
        return std::string(kItemColumns) + "WHERE Id = ?1 ORDER BY rowid;";
    return std::string(kCombinedColumns) + " COMBINED WHERE BcId = ?1 ORDER BY rowid;";
}

NodeVersion VersionOf(const CombinedRow& row, int64_t order, bool weighSubnodes) {
    NodeVersion version{row.NodeId, row.ParentId, row.DataBlock.C4Id, row.DataBlock.IsDeleted != 0,
                        order};
    // Without weighSubnodes SubnodeBlock stays empty, so liveSubnodes is false for every version
    // and does not tell them apart.
    if (weighSubnodes) version.SubnodeBlock = row.SubnodeBlock.C4Id;
    return version;
}

// The tuple compares left to right: under the live parent first, then the live data block,
// uncontradicted, live subnode list, not in free space, data block id, and last Order.
NodeVersionRank RankOfVersion(const SourceReadState& source, const NodeVersion& version) {
    const std::span<const LiveNodeEntry> live = LiveEntriesOf(source, version.Node);
    const bool inLiveParent = std::ranges::any_of(live, [&](const LiveNodeEntry& entry) {
        // Parent 0 and Lost&Found compare as one parent.
        return ParentOrLostAndFound(version.Parent) == ParentOrLostAndFound(entry.Parent);
    });
    const bool liveSubnodes =
        version.SubnodeBlock && std::ranges::any_of(live, [&](const LiveNodeEntry& entry) {
            // Only the version's block has bit 0 cleared; the entry's subnode block is compared as
            // stored.
            return (*version.SubnodeBlock & ~uint64_t{1}) == entry.SubnodeBlock;
        });
    // Order is last, so two versions equal in everything else are told apart by which the index
    // met later.
    return {inLiveParent,
            IsLiveTreeVersion(source, version.Node, version.DataBlock),
            !version.Contradicted,  // where the caller weighed it
            liveSubnodes,
            !version.InFreeSpace,
            version.DataBlock & ~uint64_t{1},
            version.Order};
}

// False for a node the live tree does not list, since its span of entries is empty.
bool IsLiveTreeVersion(const SourceReadState& source, uint64_t node, uint64_t dataBlock) {
    return std::ranges::any_of(LiveEntriesOf(source, node), [&](const LiveNodeEntry& entry) {
        return (dataBlock & ~uint64_t{1}) == entry.DataBlock;
    });
}

bool VouchesAsLive(const SourceReadState& source, uint64_t node, uint64_t dataBlock) {
    return IsLiveTreeVersion(source, node, dataBlock) ||
           (!source.LiveNodesWhole && LiveEntriesOf(source, node).empty());
}

bool PlaceOlderCopiesInLiveFolders(sqlite3* db, const SourceReadState& source,
                                   const std::unordered_set<int64_t>& older) {
    int result = SQLITE_OK;
    StatementPtr rows = PrepareStatement(db, kCommonPlaces, result);
    if (!rows) return false;
    // Moves are gathered first and applied after the read ends, so COMMON is not written while the
    // reading statement still steps over it.
    std::vector<std::pair<int64_t, uint64_t>> moves;  // rowid, the folder the live tree gives
    const bool read = ForEachRow(rows.get(), [&](sqlite3_stmt* row) {
        const int64_t rowid = sqlite3_column_int64(row, 0);
        const uint64_t node = ColumnU64(row, 1);
        const LiveNodeEntry* live = source.LiveNodeOf(node);
        // Skipped: nodes the live tree does not list, losing versions, rows already under the live
        // parent, and rows that are the live tree's own version.
        if (live == nullptr || older.contains(rowid) ||
            ParentOrLostAndFound(ColumnU64(row, 2)) == ParentOrLostAndFound(live->Parent) ||
            IsLiveTreeVersion(source, node, ColumnU64(row, 3)))
            return;
        moves.emplace_back(rowid, live->Parent);
    });
    if (!read) return false;
    // No move is due, so no further statement is prepared.
    if (moves.empty()) return true;
    StatementPtr given = PrepareStatement(db, kFolderGiven, result);
    StatementPtr move = PrepareStatement(db, kMoveItemRow, result);
    if (!given || !move) return false;
    // sqlite3_reset keeps bindings, so Lost&Found is bound once to ?2 and only ?1 changes per
    // move.
    BindU64(given.get(), 2, kLostAndFoundId);
    for (const auto& [rowid, folder] : moves) {
        sqlite3_reset(given.get());
        BindU64(given.get(), 1, folder);
        result = sqlite3_step(given.get());
        // No row: the folder is Lost&Found, a placeholder under it, or absent, so the row stays
        // where it is.
        if (result == SQLITE_DONE) continue;
        if (result != SQLITE_ROW) return false;
        sqlite3_reset(move.get());
        BindU64(move.get(), 1, folder);
        sqlite3_bind_int64(move.get(), 2, rowid);
        // Any failed step stops the loop; moves already applied stay applied.
        if (sqlite3_step(move.get()) != SQLITE_DONE) return false;
    }
    return true;
}

std::optional<std::unordered_set<int64_t>> OlderVersionRows(sqlite3* db,
                                                            const SourceReadState& source) {
    int result = SQLITE_OK;
    // Rows come ordered by Id then rowid, which the grouping in AddOlderVersions needs.
    StatementPtr query =
        PrepareStatement(db, std::string(kItemColumns) + kRepeatedNodesCondition, result);
    if (!query) return std::nullopt;
    std::unordered_set<int64_t> older;
    if (!AddOlderVersions(query.get(), source, older)) return std::nullopt;
    return older;
}

std::optional<std::unordered_set<int64_t>> OlderVersionRows(
    sqlite3* db, const SourceReadState& source, std::span<const uint64_t> repeatedNodes) {
    std::unordered_set<int64_t> older;
    // No node repeats, so no row is older and no statement is prepared.
    if (repeatedNodes.empty()) return older;
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, NodeVersionsQuery(VersionsIn::Items), result);
    if (!query) return std::nullopt;
    for (const uint64_t node : repeatedNodes) {
        // Each query yields the rows of one node only, so every node forms its own group; older
        // gathers across all nodes.
        sqlite3_reset(query.get());
        BindU64(query.get(), 1, node);
        if (!AddOlderVersions(query.get(), source, older)) return std::nullopt;
    }
    return older;
}

}  // namespace pelmora
