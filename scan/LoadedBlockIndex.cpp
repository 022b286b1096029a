#include "scan/LoadedBlockIndex.h"

#include <algorithm>
#include <string>

#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"

namespace pelmora {
std::unique_ptr<LoadedBlockIndex> LoadedBlockIndex::Load(ScanIndexDb& index) {
    if (index.Handle == nullptr) return nullptr;
    auto loaded = std::make_unique<LoadedBlockIndex>();
    for (const char* table : ScanIndexDb::kPartitionTables) {
        int result = SQLITE_OK;
        StatementPtr rows = PrepareStatement(
            index.Handle,
            std::string("SELECT C4Id, Offset, Size, IsDeleted FROM ") + table + " ORDER BY rowid;",
            result);
        if (!rows) return nullptr;
        sqlite3_stmt* row = rows.get();
        while ((result = sqlite3_step(row)) == SQLITE_ROW) {
            if (!loaded->Append(sqlite3_column_int64(row, 0), ColumnU64(row, 1),
                                sqlite3_column_int64(row, 2), sqlite3_column_int64(row, 3))) {
                return nullptr;
            }
        }
        if (result != SQLITE_DONE) return nullptr;
    }
    return loaded;
}

std::unique_ptr<LoadedBlockIndex> LoadedBlockIndex::FromSortedRows(
    std::vector<PackedBlockRow> rows) {
    const auto idBefore = [](const PackedBlockRow& a, const PackedBlockRow& b) {
        return a.Id < b.Id;
    };
    if (!std::is_sorted(rows.begin(), rows.end(), idBefore)) return nullptr;
    auto loaded = std::make_unique<LoadedBlockIndex>();
    loaded->entries_ = std::move(rows);
    return loaded;
}

bool LoadedBlockIndex::Append(int64_t id, uint64_t offset, int64_t size, int64_t deleted) {
    if (size < 0 || deleted < 0 || deleted > 1) return false;
    const auto row = PackedBlockRow::Pack(static_cast<uint64_t>(id), offset,
                                          static_cast<uint64_t>(size), deleted != 0);
    if (!row || (!entries_.empty() && id < entries_.back().Id)) return false;
    entries_.push_back(*row);
    return true;
}

std::optional<BlockRef> LoadedBlockIndex::FindBlock(uint64_t blockId) {
    // Bit 0 of a block id is reserved; readers ignore it.
    const auto key = static_cast<int64_t>(blockId & ~uint64_t{1});
    // The first of equal ids, as SQLite's id index gives it.
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const PackedBlockRow& entry, int64_t id) { return entry.Id < id; });
    if (found == entries_.end() || found->Id != key) return std::nullopt;
    return BlockRef{found->C4Id(), found->Offset(), found->Size(), found->IsDeleted() ? 1u : 0u};
}

}  // namespace pelmora
