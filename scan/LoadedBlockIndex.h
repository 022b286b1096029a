#pragma once
// Every block of a scratch index held in memory, 16 bytes a block, so that the reader finds
// blocks without asking SQLite. Made once, from the index's id-ordered block partitions or from
// the rows the scan wrote to them, and then only read: any number of threads may look blocks up at
// the same time. It answers exactly as ScanIndexDb::FindBlock64 does.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pst/BlockSource.h"
#include "scan/IndexRows.h"

namespace pelmora {

class ScanIndexDb;

class LoadedBlockIndex final : public BlockIndex {
  public:
    // The blocks of the index's partitions; null when they cannot be read, are not in id
    // order, or hold a block this compact form cannot keep (an offset from 128 TiB on, a size
    // above 65,535 bytes, a free-space mark other than 0 or 1).
    static std::unique_ptr<LoadedBlockIndex> Load(ScanIndexDb& index);
    // Takes the rows the partitions are written from, in their order (as SortedByBlockId gives
    // them), without copying them; null when they are not in id order.
    static std::unique_ptr<LoadedBlockIndex> FromSortedRows(std::vector<PackedBlockRow> rows);

    // The block with this id (bit 0 ignored), or nothing.
    std::optional<BlockRef> FindBlock(uint64_t blockId) override;
    std::size_t BlockCount() const { return entries_.size(); }

  private:
    // Appends a block after the last one; false when it does not fit the compact form or
    // comes before the last one in id order.
    bool Append(int64_t id, uint64_t offset, int64_t size, int64_t deleted);

    std::vector<PackedBlockRow> entries_;
};

}  // namespace pelmora
