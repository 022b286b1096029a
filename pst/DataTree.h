#pragma once
// Data trees (XBLOCKs and XXBLOCKs) walked one data block at a time, so that a value of any size
// the format holds can be measured and copied without holding it whole.
// MS-PST 2.2.2.8.3.2 Data Tree.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "pst/BlockReader.h"
#include "pst/BlockRefs.h"

namespace pelmora {

// Values kept in a data tree larger than this are left in the source and copied from it piece by
// piece; smaller ones are read whole, as every other value.
inline constexpr uint64_t LargeValueSize = 8ull << 20;

// The bytes of a data tree block's header: its type, level, entry count and the total size of
// the data below it.
inline constexpr uint32_t DataTreeHeaderSize = 8;

// The level of a data tree's top block: 1 (XBLOCK) or 2 (XXBLOCK); 0 when the bytes are not one.
int DataTreeLevel(std::span<const uint8_t> bytes);

// The data blocks below a tree block, in order. A child that is not in the index, cannot be
// read, or is not of the kind its place asks (a tree of exactly the level below under an
// XXBLOCK, a data block under an XBLOCK) is passed over and counted. Each tree block's total is
// held against the data blocks found below it: a tree that lost an entry, or a block stored
// shorter or longer than it was, gives fewer or more bytes than its records say.
class DataTreeCursor {
  public:
    // tree: the top block's bytes as read; decode: data blocks come decoded (inflated or
    // unencoded). A top block whose entries do not fit it gives no block. keepPlaces: a data
    // block that cannot be read gives empty bytes in its place rather than being passed over,
    // and the walk ends at a lower tree block that cannot be read, whose blocks have no known
    // places: a heap's ids count its blocks, and a block passed over would hand each later id
    // the bytes of the block after its own.
    DataTreeCursor(const BlockReader& reader, std::vector<uint8_t> tree, bool decode,
                   bool keepPlaces = false);

    // The next data block's bytes; nothing at the end.
    std::optional<std::vector<uint8_t>> Next();
    // The next data block's length once decoded, read only as far as needed to know it.
    std::optional<uint64_t> NextLength();
    // False when the top block was malformed.
    bool Valid() const { return valid_; }
    // Children passed over so far.
    uint64_t Skipped() const { return skipped_; }
    // Whether every block was read and each tree block's total agrees with the data below it;
    // known once the walk has ended.
    bool Whole() const { return skipped_ == 0 && wrongTotals_ == 0; }

  private:
    struct Level {
        std::vector<uint8_t> Tree;
        int Depth = 0;
        int Count = 0;
        int Next = 0;
        uint32_t Total = 0;  // the size of the data below, as the tree block records it
        uint64_t Found = 0;  // the size of the data blocks handed out below it
    };
    bool Enter(std::vector<uint8_t> tree);
    std::optional<BlockRef> NextDataBlock();
    // Adds a data block's decoded length to the tree blocks above it.
    void Count(uint64_t length);

    const BlockReader& reader_;
    bool decode_;
    bool keepPlaces_;
    bool valid_ = false;
    uint64_t skipped_ = 0;
    uint64_t wrongTotals_ = 0;
    std::vector<Level> stack_;
};

// The size of the value a data tree stores, and whether all of it can be read; nothing when
// block is not a data tree. Reads the tree's own blocks, and of its data blocks only what tells
// their lengths.
std::optional<SourceValue> MeasureDataTree(const BlockReader& reader, const BlockRef& block);

// Reads a value left in the source from its data tree, a piece at a time. Reads that follow
// each other go on from where the last one ended; any other offset starts the tree again.
class DataTreeStream {
  public:
    DataTreeStream(const BlockSource& source, const SourceValue& value)
        : reader_(source), value_(value) {}
    // The cursor refers to this stream's own reader.
    DataTreeStream(const DataTreeStream&) = delete;
    DataTreeStream& operator=(const DataTreeStream&) = delete;

    // Fills out with the value's bytes from offset; false when they cannot all be read.
    bool Read(uint64_t offset, std::span<uint8_t> out);
    uint64_t Size() const { return value_.Size; }

  private:
    bool Restart();

    BlockReader reader_;
    SourceValue value_;
    std::optional<DataTreeCursor> cursor_;
    std::vector<uint8_t> block_;  // the data block being read
    size_t inBlock_ = 0;          // bytes of it already handed out
    uint64_t position_ = 0;       // the value's offset of the next byte
};

}  // namespace pelmora
