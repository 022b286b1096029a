#pragma once
// Where a block's trailer lies, and whether it is the trailer of the block a reader asks for.
// A block is known by its trailer: a disk that wrote a block to the wrong place leaves a whole
// block, checksum and all, where another one belongs, and only the trailer tells them apart.
// MS-PST 2.2.2.8.1 BLOCKTRAILER.
#include <cstdint>
#include <span>

#include "format/FileLayout.h"

namespace pelmora {

// The bytes a block of size data bytes takes in the file: its data, the padding and its
// trailer, in whole alignment units. Its trailer is the last BlockTrailerSize of them.
constexpr uint64_t StoredBlockSize(const FileLayoutDescription& fields, uint32_t size) {
    const uint64_t raw = uint64_t(size) + fields.BlockTrailerSize;
    return (raw + fields.BlockUnit - 1) / fields.BlockUnit * fields.BlockUnit;
}

// Whether the signature a block trailer stores is the one the block id gives at offset.
bool BlockSignatureFits(const FileLayoutDescription& fields, const uint8_t* trailer,
                        uint64_t offset, uint64_t id);

// Whether trailer (BlockTrailerSize bytes) ends the block with this id and size stored at
// offset: it gives that size, and the signature the id and the offset give. The id it stores
// may differ by a flipped bit while the signature still names the block asked for; a trailer
// whose signature was made for another place or another id is another block's, whatever id it
// stores. A trailer with no signature (0) names any block of its size. Bit 0 of an id is
// reserved and ignored.
bool TrailerNamesBlock(const FileLayoutDescription& fields, const uint8_t* trailer, uint64_t offset,
                       uint64_t id, uint32_t size);

// Whether a trailer that does not name its block (TrailerNamesBlock) was damaged in its
// signature alone: it stores the size of data, the id asked for and a checksum that fits data.
// A block a disk wrote where another belongs carries that other block's id; one that carries
// the id asked for, whole by its checksum, is the block asked for.
bool OnlySignatureDamaged(const FileLayoutDescription& fields, const uint8_t* trailer, uint64_t id,
                          std::span<const uint8_t> data);

}  // namespace pelmora
