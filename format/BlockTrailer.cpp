#include "format/BlockTrailer.h"

#include "format/LittleEndian.h"
#include "format/PstCrc.h"

namespace pelmora {

bool BlockSignatureFits(const FileLayoutDescription& fields, const uint8_t* trailer,
                        uint64_t offset, uint64_t id) {
    return Get16(trailer + fields.BlockTrailer.Signature) == ComputeBlockSignature(offset, id);
}

bool TrailerNamesBlock(const FileLayoutDescription& fields, const uint8_t* trailer, uint64_t offset,
                       uint64_t id, uint32_t size) {
    if (Get16(trailer) != size) return false;
    // A writer that signs no block leaves nothing to tell places apart by: such a block is the
    // one the index puts there, as it always was.
    if (Get16(trailer + fields.BlockTrailer.Signature) == 0) return true;
    if (BlockSignatureFits(fields, trailer, offset, id)) return true;
    // A writer that signed the id with its reserved bit set.
    const uint64_t stored = GetId(trailer + fields.BlockTrailer.Id, fields.IdSize == 8);
    return (stored & ~uint64_t{1}) == (id & ~uint64_t{1}) &&
           BlockSignatureFits(fields, trailer, offset, stored);
}

bool OnlySignatureDamaged(const FileLayoutDescription& fields, const uint8_t* trailer, uint64_t id,
                          std::span<const uint8_t> data) {
    const uint64_t stored = GetId(trailer + fields.BlockTrailer.Id, fields.IdSize == 8);
    const uint32_t crc = Get32(trailer + fields.BlockTrailer.Crc);
    return Get16(trailer) == data.size() && (stored & ~uint64_t{1}) == (id & ~uint64_t{1}) &&
           crc != 0 && ComputePstCrc(data) == crc;
}

}  // namespace pelmora
