/*
 * Keeps each BlockInfo as its raw 16 bytes in the spill file, record n at byte n × 16, so a
 * position maps straight to an offset. At and Replace check the position against the count first,
 * and turn a spill failure into a store error that carries the spill's reason.
 */
#include "pststore/BlockTable.h"

#include <cstring>

#include "pststore/SpillReason.h"

namespace pelmora::pststore {

void BlockTable::Append(const BlockInfo& info) {
    (void)spill_.Append(&info, sizeof info);
    ++count_;
}

Result<BlockInfo> BlockTable::At(uint64_t position) {
    if (position >= count_) return StoreError(StoreReason::BlockPastIndex);
    SpillFailure why;
    const auto bytes = spill_.View(position * sizeof(BlockInfo), sizeof(BlockInfo), &why);
    if (!bytes) return StoreError(StoreReason::KeptBlocksNotReadBack, {}, SpillReason(why));
    BlockInfo info;
    // The record is copied out with memcpy because the viewed bytes need not be aligned for a
    // BlockInfo.
    std::memcpy(&info, bytes->data(), sizeof info);
    return info;
}

Status BlockTable::Replace(uint64_t position, const BlockInfo& info) {
    if (position >= count_) return StoreError(StoreReason::BlockPastIndex);
    uint8_t bytes[sizeof(BlockInfo)];
    std::memcpy(bytes, &info, sizeof bytes);
    if (SpillFailure why; !spill_.Overwrite(position * sizeof(BlockInfo), bytes, &why))
        return StoreError(StoreReason::KeptBlocksNotChanged, {}, SpillReason(why));
    return Status::Ok();
}

}  // namespace pelmora::pststore
