#pragma once
// The block index of a file being written: a record for every block id handed out, in id
// order, until closing writes the block B-tree and the allocation maps from it. Records are
// kept in a SpillFile, so past its buffer they live in a temporary file: a store of any number
// of blocks holds about a megabyte of them in memory. Old records are read back only when an
// old block is read or released, and all of them once, in order, when the file is closed.
#include <cstdint>

#include "platform/SpillFile.h"
#include "pststore/StoreResult.h"

namespace pelmora::pststore {

// One block of the block index. Block ids are handed out in steps of 4, so the index is a
// list by id / 4; a freed block keeps its slot with no references.
struct BlockInfo {
    uint64_t Ib = 0;
    uint16_t Size = 0;      // bytes of data, without trailer
    uint16_t Inflated = 0;  // bytes once inflated; equals Size for a block stored whole
    uint32_t Refs : 31 = 0;
    uint32_t Internal : 1 = 0;
};
static_assert(sizeof(BlockInfo) == 16);

class BlockTable {
  public:
    uint64_t Count() const { return count_; }
    void Append(const BlockInfo& info);
    // The record at a position (id / 4 - 1); position < Count().
    Result<BlockInfo> At(uint64_t position);
    Status Replace(uint64_t position, const BlockInfo& info);
    size_t MemoryBytes() const { return spill_.MemoryBytes(); }
    uint64_t FileBytes() const { return spill_.FileBytes(); }

  private:
    // An old record is looked up alone, or with its neighbours as a freed tree releases them.
    static constexpr size_t kReadAhead = 4096;
    SpillFile spill_{SpillFile::kBufferBytes, kReadAhead};
    uint64_t count_ = 0;
};

}  // namespace pelmora::pststore
