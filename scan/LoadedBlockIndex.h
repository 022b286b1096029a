#pragma once
// Every block of a scratch index, 16 bytes a block, so that the reader finds blocks without
// asking SQLite. Made once, from the index's id-ordered block partitions or from the rows the
// scan wrote to them, and then only read: any number of threads may look blocks up at the same
// time. It answers exactly as ScanIndexDb::FindBlock64 does.
//
// The rows are kept in pages of kRowsPerPage in a SpillFile (an unnamed temporary file under the
// user's cache folder), with only the first id of each page and a few recently read pages in
// memory, so that a
// source of any size costs about the same memory (a 10 GB source has some two million blocks).
// Look-ups go mostly from one block to the next, so the pages read last answer most of them.
// Where no such file can be made or written, the rows stay in memory.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/SpillFile.h"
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
    // An index filled by Append, in id order, from the rows the partitions are written from.
    LoadedBlockIndex() = default;
    // Appends a block after the last one; false when it comes before the last one in id order.
    bool Append(const PackedBlockRow& row);

    // The block with this id (bit 0 ignored), or nothing.
    std::optional<BlockRef> FindBlock(uint64_t blockId) override;
    // The first row with exactly this id, or nothing (also when its page cannot be read).
    std::optional<PackedBlockRow> FindRow(int64_t id);
    // Reads rows by their place in id order a page at a time, for a pass that steps from one
    // row to the next: the index's lock and cache are met once a page rather than once a row.
    // One thread's; the index outlives it.
    class Cursor {
      public:
        explicit Cursor(LoadedBlockIndex& index) : index_(index) {}
        // The row at this place; nothing past the end or when it cannot be read.
        std::optional<PackedBlockRow> RowAt(std::size_t place);

      private:
        LoadedBlockIndex& index_;
        std::array<PackedBlockRow, kRowsPerPage> rows_;
        std::size_t first_ = 0;  // the place of rows_[0]
        std::size_t held_ = 0;   // rows of rows_ read
    };
    std::size_t BlockCount() const { return count_; }
    // Whether a page of the file could not be read back: its look-ups answered nothing.
    bool ReadFailed();
    // Bytes of rows held in memory, and in the file.
    std::size_t MemoryBytes() const;
    uint64_t FileBytes() const { return rows_.FileBytes(); }

  private:
    // Append for a partition's columns: false as well when they do not fit the compact form.
    bool Append(int64_t id, uint64_t offset, int64_t size, int64_t deleted);
    using Page = std::array<PackedBlockRow, kRowsPerPage>;
    // The rows of a page from the cache, read from the spill when missing; null when it cannot
    // be read. Called with lock_ held.
    const PackedBlockRow* PageRows(std::size_t page);
    // Copies the rows of a page to out; how many (none past the end or when it cannot be read).
    std::size_t CopyPage(std::size_t page, PackedBlockRow* out);

    std::size_t count_ = 0;
    int64_t lastId_ = 0;
    std::vector<int64_t> firstIds_;  // of every page
    SpillFile rows_;

    std::mutex lock_;
    static constexpr std::size_t kCachedPages = 16;
    std::array<Page, kCachedPages> cache_{};
    std::array<std::size_t, kCachedPages> cachedPage_{};  // page number + 1; 0 for none
    std::size_t nextSlot_ = 0;
    bool readFailed_ = false;
};

}  // namespace pelmora
