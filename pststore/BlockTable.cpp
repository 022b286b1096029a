#include "pststore/BlockTable.h"

#include <cstring>
#include <string>

namespace pelmora::pststore {

void BlockTable::Append(const BlockInfo& info) {
    (void)spill_.Append(&info, sizeof info);
    ++count_;
}

Result<BlockInfo> BlockTable::At(uint64_t position) {
    if (position >= count_) return StoreError{"a block past the block index"};
    std::string why;
    const auto bytes = spill_.View(position * sizeof(BlockInfo), sizeof(BlockInfo), &why);
    if (!bytes) return StoreError{"the kept block records could not be read back: " + why};
    BlockInfo info;
    std::memcpy(&info, bytes->data(), sizeof info);
    return info;
}

Status BlockTable::Replace(uint64_t position, const BlockInfo& info) {
    if (position >= count_) return Status::Fail("a block past the block index");
    uint8_t bytes[sizeof(BlockInfo)];
    std::memcpy(bytes, &info, sizeof bytes);
    if (std::string why; !spill_.Overwrite(position * sizeof(BlockInfo), bytes, &why))
        return Status::Fail("the kept block records could not be changed: " + why);
    return Status::Ok();
}

}  // namespace pelmora::pststore
