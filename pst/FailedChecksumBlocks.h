#pragma once
// Blocks the index could take only as a copy whose checksum fails. They are read as they are,
// so what they hold may be altered; the reader notes each one it reads, so that a split counts
// and names the blocks that went into what it wrote, and only those: a file also holds stale
// copies in its free space that nothing reads.
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "pst/BlockRefs.h"

namespace pelmora {

class FailedChecksumBlocks {
  public:
    explicit FailedChecksumBlocks(std::vector<BlockRef> blocks);

    // Notes a read of the size bytes at offset when they are a failed block's. A live block
    // may start where a stale copy did, shorter than it: the size tells them apart. Any thread
    // may read through the same record.
    void NoteRead(uint64_t offset, uint32_t size);
    // Whether the size bytes at offset are a failed block's: the one test for every caller.
    bool Holds(uint64_t offset, uint32_t size) const;
    // The ids of the failed blocks read since the last call, each once, in id order.
    std::vector<uint64_t> TakeRead();

  private:
    const BlockRef* Find(uint64_t offset, uint32_t size) const;

    std::vector<BlockRef> byOffset_;  // never changed after construction
    std::mutex mutex_;
    std::set<uint64_t> read_;
};

}  // namespace pelmora
