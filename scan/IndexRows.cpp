/*
 * Packs one ID2 row into 16 bytes when its offset and size fit.
 */
#include "scan/IndexRows.h"

namespace pelmora {

std::optional<PackedBlockRow> PackedBlockRow::Pack(uint64_t id, uint64_t offset, uint64_t size,
                                                   bool deleted) {
    if (offset > kLargestOffset || size > kLargestSize) return std::nullopt;
    PackedBlockRow row;
    row.Id = static_cast<int64_t>(id);
    // Offset 0x1000, deleted, size 512 packs as 0x0200800000001000.
    row.Place = offset | (uint64_t{deleted} << kDeletedShift) | (size << kSizeShift);
    return row;
}

}  // namespace pelmora
