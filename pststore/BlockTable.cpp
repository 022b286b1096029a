#include "pststore/BlockTable.h"

#include <cstring>

namespace pelmora::pststore {

void BlockTable::Append(const BlockInfo& info) {
    uint8_t bytes[sizeof(BlockInfo)];
    std::memcpy(bytes, &info, sizeof bytes);
    (void)spill_.Append(bytes);
    ++count_;
}

Result<BlockInfo> BlockTable::At(uint64_t position) {
    if (position >= count_) return StoreError{"a block past the block index"};
    auto bytes = spill_.View(position * sizeof(BlockInfo), sizeof(BlockInfo));
    if (!bytes) return bytes.ToStatus();
    BlockInfo info;
    std::memcpy(&info, bytes->data(), sizeof info);
    return info;
}

Status BlockTable::Replace(uint64_t position, const BlockInfo& info) {
    if (position >= count_) return Status::Fail("a block past the block index");
    uint8_t bytes[sizeof(BlockInfo)];
    std::memcpy(bytes, &info, sizeof bytes);
    return spill_.Overwrite(position * sizeof(BlockInfo), bytes);
}

}  // namespace pelmora::pststore
