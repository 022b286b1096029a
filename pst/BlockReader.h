#pragma once
// Raw reads of blocks from the source file, shared by the block and subnode readers.
#include <cstdint>
#include <vector>

namespace pelmora {

class PstSplitEngine;

// The largest total size of one expanded data tree.
inline constexpr uint64_t MaxDataTreeSize = 256ull * 1024 * 1024;

// The size bytes stored at offset, as read; empty when the size is 0, the block does not end
// before the file's last byte, or it cannot be read in full. Real files hold data blocks of
// only a few bytes.
std::vector<uint8_t> ReadSourceBytes(const PstSplitEngine& engine, uint64_t offset, uint32_t size);

}  // namespace pelmora
