#include "split/NodeVersions.h"

#include <tuple>

#include "scan/FolderExtraction.h"
#include "scan/SqliteStatement.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

constexpr const char* kNodeVersionQuery =
    "SELECT rowid, Id, C4IdIsDel, C4Id, ParentId FROM COMMON WHERE Id IN "
    "(SELECT Id FROM COMMON GROUP BY Id HAVING COUNT(*) > 1) ORDER BY Id, rowid;";

struct NodeVersion {
    int64_t RowId = 0;
    bool InLiveFolder = false;
    bool LiveData = false;
    bool BlockInUse = false;
    uint64_t BlockId = 0;

    auto Rank() const { return std::tuple(InLiveFolder, LiveData, BlockInUse, BlockId, RowId); }
};

}  // namespace

std::optional<std::unordered_set<int64_t>> OlderVersionRows(sqlite3* db,
                                                            const SourceReadState& source) {
    int result = SQLITE_OK;
    StatementPtr query = PrepareStatement(db, kNodeVersionQuery, result);
    if (!query) return std::nullopt;
    std::unordered_set<int64_t> older;
    uint64_t node = 0;
    std::optional<NodeVersion> best;
    while ((result = sqlite3_step(query.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = query.get();
        const uint64_t id = ColumnU64(row, 1);
        const uint64_t blockId = ColumnU64(row, 3);
        NodeVersion version{sqlite3_column_int64(row, 0), false, false,
                            (sqlite3_column_int64(row, 2) & 0xFF) == 0, blockId};
        if (const LiveMessageEntry* live = source.LiveMessageOf(id)) {
            // An item without a parent is kept under Lost&Found.
            const uint64_t liveFolder = live->Parent != 0 ? live->Parent : kLostAndFoundId;
            version.InLiveFolder = ColumnU64(row, 4) == liveFolder;
            version.LiveData = (blockId & ~uint64_t{1}) == live->DataBlock;
        }
        if (!best || id != node) {
            node = id;
            best = version;
        } else if (version.Rank() > best->Rank()) {
            older.insert(best->RowId);
            best = version;
        } else {
            older.insert(version.RowId);
        }
    }
    if (result != SQLITE_DONE) return std::nullopt;
    return older;
}

}  // namespace pelmora
