#include "pst/FailedChecksumBlocks.h"

#include <algorithm>

namespace pelmora {

FailedChecksumBlocks::FailedChecksumBlocks(std::vector<BlockRef> blocks)
    : byOffset_(std::move(blocks)) {
    std::sort(byOffset_.begin(), byOffset_.end(),
              [](const BlockRef& a, const BlockRef& b) { return a.Offset < b.Offset; });
}

const BlockRef* FailedChecksumBlocks::Find(uint64_t offset, uint32_t size) const {
    // A stale block left in free space may start where a live one was written later: several
    // blocks can share an offset, told apart by their size.
    for (auto at = std::lower_bound(
             byOffset_.begin(), byOffset_.end(), offset,
             [](const BlockRef&block, uint64_t wanted) { return block.Offset < wanted; });
         at != byOffset_.end() && at->Offset == offset; ++at) {
        if (at->Size == size) return &*at;
    }
    return nullptr;
}

bool FailedChecksumBlocks::Holds(uint64_t offset, uint32_t size) const {
    return Find(offset, size) != nullptr;
}

void FailedChecksumBlocks::NoteRead(uint64_t offset, uint32_t size) {
    const BlockRef* failed = Find(offset, size);
    if (failed == nullptr) return;
    const std::lock_guard lock(mutex_);
    read_.insert(failed->C4Id);
}

std::vector<uint64_t> FailedChecksumBlocks::TakeRead() {
    const std::lock_guard lock(mutex_);
    std::vector<uint64_t> taken(read_.begin(), read_.end());
    read_.clear();
    return taken;
}

}  // namespace pelmora
