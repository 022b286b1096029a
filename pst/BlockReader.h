#pragma once
// Reads blocks of a source file: raw bytes, data trees expanded, compressed blocks inflated and
// encoded blocks decoded. Every read is bounded by the file's size; any failure gives nothing.
// MS-PST 2.2.2.8 Blocks.
#include <cstdint>
#include <optional>
#include <vector>

#include "pst/BlockSource.h"

namespace pelmora {

// The largest total size of one data tree expanded in memory; larger values are read a piece at
// a time (pst/DataTree.h).
inline constexpr uint64_t MaxDataTreeSize = 256ull * 1024 * 1024;

class BlockReader {
  public:
    explicit BlockReader(const BlockSource& source) : source_(source) {}

    const PstLayout& Layout() const { return source_.Layout; }

    // The block with this id, as the index knows it; nothing for id 0, an unknown id or
    // when there is no index.
    std::optional<BlockRef> FindBlock(uint64_t blockId) const;

    // The block's bytes as stored, read where the index puts it: every read of a block's bytes
    // comes here. Empty when its size is 0, the file does not hold it whole with its trailer, it
    // cannot be read in full, or its trailer does not name it (TrailerNamesBlock): bytes a disk
    // wrote to the wrong place are another block's, checksum and all, and never pass for the
    // block asked for. A trailer damaged in its signature alone (OnlySignatureDamaged) still
    // names its block. Real files hold data blocks of only a few bytes.
    std::vector<uint8_t> ReadSourceBytes(const BlockRef& block) const;
    // Whether the block's trailer names it, as ReadSourceBytes asks, read without its data.
    bool TrailerNamesIt(const BlockRef& block) const;

    // Whether the file holds the block's bytes whole, as ReadSourceBytes needs them.
    bool Holds(const BlockRef& block) const;
    // Whether the data block may be stored compressed, so that decoding may change its length.
    bool MayBeCompressed(const BlockRef& block) const;

    // A block's bytes; a data tree is expanded when allowance is not 0, and data blocks are
    // decoded when decode is set.
    std::vector<uint8_t> ReadBlock(uint64_t offset, uint32_t size, bool decode, uint8_t allowance,
                                   uint64_t blockId) const;
    // A block decoded first, then expanded when the decoded bytes are a data tree.
    std::vector<uint8_t> ReadBlockDecodeFirst(uint64_t offset, uint32_t size,
                                              uint64_t blockId) const;
    // The data blocks of a block, decoded: the block itself, or the data blocks below it when
    // it is an internal block holding a data tree. Empty when nothing could be read. whole, when
    // given, tells whether every block was read and the tree's totals agree with them
    // (DataTreeCursor::Whole): a tree that lacks some gives the others, and a block the file
    // does not hold, or an internal block whose header is no data tree, gives none. keepPlaces:
    // a data block of the tree that cannot be read is kept as empty bytes in its place, as a
    // heap's pages must be (DataTreeCursor).
    LeafBlocks ReadLeafBlocks(const BlockRef& block, bool* whole = nullptr,
                              bool keepPlaces = false) const;
    // Inflates or decodes the bytes of one data block as the file's layout and encoding ask.
    // Internal blocks (trees and subnode lists) are stored as they are.
    std::vector<uint8_t> DecodeLeaf(std::vector<uint8_t> bytes, uint64_t blockId) const;

  private:
    // The size bytes at offset, as read, unchecked; empty when the file does not hold them.
    std::vector<uint8_t> ReadStored(uint64_t offset, uint32_t size) const;
    // The bytes the block takes with its padding and trailer; 0 when the file does not hold
    // them all, or the block has no size.
    uint64_t StoredExtent(const BlockRef& block) const;

    BlockSource source_;
};

}  // namespace pelmora
