#pragma once
// Every block of a scratch index, 16 bytes a block, so that the reader finds blocks without
// asking SQLite. Made once, from the index's id-ordered block partitions or from the rows the
// scan wrote to them, and then only read: any number of threads may look blocks up at the same
// time. It answers exactly as ScanIndexDb::FindBlock64 does.
//
// The rows are kept in pages of kRowsPerPage in an unnamed temporary file under the user's cache
// folder, with only the first id of each page and a few recently read pages in memory, so that a
// source of any size costs about the same memory (a 10 GB source has some two million blocks).
// Look-ups go mostly from one block to the next, so the pages read last answer most of them.
// Where no such file can be made or written, the rows stay in memory.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/UniqueFd.h"
#include "pst/BlockSource.h"
#include "scan/IndexRows.h"

namespace pelmora {

class ScanIndexDb;

class LoadedBlockIndex final : public BlockIndex {
  public:
    static constexpr std::size_t kRowsPerPage = 256;  // 4 KB

    // The blocks of the index's partitions; null when they cannot be read, are not in id
    // order, or hold a block this compact form cannot keep (an offset from 128 TiB on, a size
    // above 65,535 bytes, a free-space mark other than 0 or 1).
    static std::unique_ptr<LoadedBlockIndex> Load(ScanIndexDb& index);
    // Takes the rows the partitions are written from, in their order (as SortedByBlockId gives
    // them), and lets them go once kept; null when they are not in id order.
    static std::unique_ptr<LoadedBlockIndex> FromSortedRows(std::vector<PackedBlockRow> rows);

    // The block with this id (bit 0 ignored), or nothing.
    std::optional<BlockRef> FindBlock(uint64_t blockId) override;
    std::size_t BlockCount() const { return count_; }
    // Bytes of rows held in memory, and in the file.
    std::size_t MemoryBytes() const;
    uint64_t FileBytes() const { return filePages_ * kRowsPerPage * sizeof(PackedBlockRow); }

  private:
    // Appends a block after the last one; false when it does not fit the compact form or
    // comes before the last one in id order.
    bool Append(int64_t id, uint64_t offset, int64_t size, int64_t deleted);
    bool Append(const PackedBlockRow& row);
    // Writes the whole pages of the tail to the file, when there is one.
    void WriteOutTail();
    using Page = std::array<PackedBlockRow, kRowsPerPage>;
    // The rows of a page: from the tail, or from the cache, read from the file when missing;
    // null when it cannot be read. Called with lock_ held.
    const PackedBlockRow* PageRows(std::size_t page);

    std::size_t count_ = 0;
    int64_t lastId_ = 0;
    std::vector<int64_t> firstIds_;  // of every page
    UniqueFd file_;
    bool fileFailed_ = false;    // no file could be made or written: the tail keeps the rest
    std::size_t filePages_ = 0;  // pages in the file; the tail's rows follow them
    std::vector<PackedBlockRow> tail_;

    std::mutex lock_;
    static constexpr std::size_t kCachedPages = 16;
    std::array<Page, kCachedPages> cache_{};
    std::array<std::size_t, kCachedPages> cachedPage_{};  // page number + 1; 0 for none
    std::size_t nextSlot_ = 0;
};

}  // namespace pelmora
