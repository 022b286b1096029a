/*
 * Loads the ID2 rows of every partition table as packed 16-byte rows in rows_, split into pages of
 * kRowsPerPage rows, and records each page's first id in firstIds_. Lookups binary-search
 * firstIds_, read the page through a small cache guarded by lock_, then binary-search inside it.
 * Cursor walks rows in order by copying whole pages out with CopyPage, so it holds no pointer into
 * the shared cache.
 */
#include "scan/LoadedBlockIndex.h"

#include <algorithm>
#include <string>

#include "scan/ScanIndexDb.h"
#include "scan/SqliteStatement.h"

namespace pelmora {

std::unique_ptr<LoadedBlockIndex> LoadedBlockIndex::Load(ScanIndexDb& index) {
    if (index.Handle == nullptr) return nullptr;
    auto loaded = std::make_unique<LoadedBlockIndex>();
    // Tables are read in kPartitionTables order; because Append refuses a falling id, the tables
    // taken together must run in id order or the load yields nothing.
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
        // A step that ends in an error rather than SQLITE_DONE drops the whole load.
        if (result != SQLITE_DONE) return nullptr;
    }
    return loaded;
}

bool LoadedBlockIndex::Append(int64_t id, uint64_t offset, int64_t size, int64_t deleted) {
    // A negative size, or a deleted flag other than 0 or 1, is refused rather than cast.
    if (size < 0 || deleted < 0 || deleted > 1) return false;
    const auto row = PackedBlockRow::Pack(static_cast<uint64_t>(id), offset,
                                          static_cast<uint64_t>(size), deleted != 0);
    return row && Append(*row);
}

bool LoadedBlockIndex::Append(const PackedBlockRow& row) {
    // Equal ids are allowed and kept in arrival order, which FindRow relies on to return the first
    // of them.
    if (count_ > 0 && row.Id < lastId_) return false;
    lastId_ = row.Id;
    if (count_ % kRowsPerPage == 0) firstIds_.push_back(row.Id);
    (void)rows_.Append(&row, sizeof row);
    ++count_;
    return true;
}

std::size_t LoadedBlockIndex::MemoryBytes() const {
    return rows_.MemoryBytes() + firstIds_.capacity() * sizeof(int64_t) + sizeof(cache_);
}

const PackedBlockRow* LoadedBlockIndex::PageRows(std::size_t page) {
    for (std::size_t slot = 0; slot < kCachedPages; ++slot)
        if (cachedPage_[slot] == page + 1) return cache_[slot].data();
    // The slots are reused in turn: the oldest read goes first.
    const std::size_t slot = nextSlot_;
    nextSlot_ = (nextSlot_ + 1) % kCachedPages;
    // The slot is emptied before the read, so a failed read leaves no stale page to be found under
    // it.
    cachedPage_[slot] = 0;
    const std::size_t rows = std::min(kRowsPerPage, count_ - page * kRowsPerPage);
    if (!rows_.Read(uint64_t(page) * sizeof(Page), cache_[slot].data(),
                    rows * sizeof(PackedBlockRow))) {
        readFailed_ = true;
        return nullptr;
    }
    cachedPage_[slot] = page + 1;
    return cache_[slot].data();
}

std::optional<BlockRef> LoadedBlockIndex::FindBlock(uint64_t blockId) {
    // Bit 0 of a block id is reserved; readers ignore it.
    const auto found = FindRow(static_cast<int64_t>(blockId & ~uint64_t{1}));
    if (!found) return std::nullopt;
    return BlockRef{found->C4Id(), found->Offset(), found->Size(), found->IsDeleted() ? 1u : 0u};
}

std::optional<PackedBlockRow> LoadedBlockIndex::FindRow(int64_t key) {
    // The first of equal ids, as SQLite's id index gives it: in the last page that starts
    // before the id, or else first in the page after it.
    const auto after = std::lower_bound(firstIds_.begin(), firstIds_.end(), key);
    // With firstIds_ {10, 20, 20, 30} and key 20, lower_bound points at page 1, and page 0 is
    // searched first because its tail may hold 20s too.
    std::size_t page = after == firstIds_.begin() ? 0 : std::size_t(after - firstIds_.begin()) - 1;
    std::lock_guard guard(lock_);
    for (; page < firstIds_.size(); ++page) {
        const PackedBlockRow* rows = PageRows(page);
        if (rows == nullptr) return std::nullopt;
        const std::size_t size = std::min(kRowsPerPage, count_ - page * kRowsPerPage);
        const PackedBlockRow* found =
            std::lower_bound(rows, rows + size, key,
                             [](const PackedBlockRow& entry, int64_t id) { return entry.Id < id; });
        // Every row of this page is below the key, so the first match can only open the next page.
        if (found == rows + size) continue;
        if (found->Id != key) return std::nullopt;
        return *found;
    }
    return std::nullopt;
}

bool LoadedBlockIndex::ReadFailed() {
    std::lock_guard guard(lock_);
    return readFailed_;
}

std::size_t LoadedBlockIndex::CopyPage(std::size_t page, PackedBlockRow* out) {
    if (page >= (count_ + kRowsPerPage - 1) / kRowsPerPage) return 0;
    std::lock_guard guard(lock_);
    const PackedBlockRow* rows = PageRows(page);
    if (rows == nullptr) return 0;
    const std::size_t held = std::min(kRowsPerPage, count_ - page * kRowsPerPage);
    std::copy_n(rows, held, out);
    return held;
}

std::optional<PackedBlockRow> LoadedBlockIndex::Cursor::RowAt(std::size_t place) {
    // A place before first_ wraps around to a large number: it is read like any other.
    if (place - first_ < held_) return rows_[place - first_];
    // Otherwise the row's whole page is copied in: place 2 × kRowsPerPage + 3 reads page 2 and
    // serves its row 3.
    const std::size_t page = place / kRowsPerPage;
    first_ = page * kRowsPerPage;
    held_ = index_.CopyPage(page, rows_.data());
    if (place - first_ < held_) return rows_[place - first_];
    return std::nullopt;
}

}  // namespace pelmora
