#pragma once
// Every block of a scratch index held in memory, 16 bytes a block, so that the reader finds
// blocks without asking SQLite. Loaded once from the index's id-ordered block partitions and
// then only read: any number of threads may look blocks up at the same time. It answers
// exactly as ScanIndexDb::FindBlock64 does.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pst/BlockSource.h"

namespace pelmora {

class ScanIndexDb;

class LoadedBlockIndex final : public BlockIndex {
  public:
    // The blocks of the index's partitions; null when they cannot be read, are not in id
    // order, or hold a block this compact form cannot keep (an offset from 128 TiB on, a size
    // above 65,535 bytes, a free-space mark other than 0 or 1).
    static std::unique_ptr<LoadedBlockIndex> Load(ScanIndexDb& index);

    // The block with this id (bit 0 ignored), or nothing.
    std::optional<BlockRef> FindBlock(uint64_t blockId) override;
    std::size_t BlockCount() const { return entries_.size(); }

  private:
    struct Entry {
        // The id as SQLite orders it, signed.
        int64_t Id = 0;
        // Offset in bits 0-46, the free-space mark in bit 47, the size in bits 48-63.
        uint64_t Place = 0;
    };
    static_assert(sizeof(Entry) == 16);

    std::vector<Entry> entries_;
};

}  // namespace pelmora
