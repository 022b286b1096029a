#include "pst/FailedChecksumBlocks.h"

#include <algorithm>

namespace pelmora {

FailedChecksumBlocks::FailedChecksumBlocks(std::vector<BlockRef> blocks)
    : byOffset_(std::move(blocks)) {
    std::sort(byOffset_.begin(), byOffset_.end(),
              [](const BlockRef& a, const BlockRef& b) { return a.Offset < b.Offset; });
}

void FailedChecksumBlocks::NoteRead(uint64_t offset, uint32_t size) {
    const auto at = std::lower_bound(
        byOffset_.begin(), byOffset_.end(), offset,
        [](const BlockRef& block, uint64_t wanted) { return block.Offset < wanted; });
    if (at == byOffset_.end() || at->Offset != offset || at->Size != size) return;
    const std::lock_guard lock(mutex_);
    read_.insert(at->C4Id);
}

std::vector<uint64_t> FailedChecksumBlocks::TakeRead() {
    const std::lock_guard lock(mutex_);
    std::vector<uint64_t> taken(read_.begin(), read_.end());
    read_.clear();
    return taken;
}

}  // namespace pelmora
