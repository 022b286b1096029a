/*
 * SyntheticSource builds a small PST-shaped file in memory for tests. Add appends a block padded
 * to its stored size, with a trailer holding its size, signature, CRC and id. SwapStored and the
 * FlipTrailer methods then damage stored blocks in place. Finish writes the buffer to a scratch
 * file, opens it for the engine and fills a scan database with every indexed block, so all Adds
 * and damage must come before Finish. Read then reads a block back through the engine.
 */
#include "SyntheticSource.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "format/BlockTrailer.h"
#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "scan/CreateScanDatabase.h"
#include "scan/ScanIndexDb.h"
#include "support/Fixtures.h"
#include "support/ScanTables.h"

namespace pelmora::test {

// The buffer starts with 512 zero bytes, so the first block lands at offset 512.
SyntheticSource::SyntheticSource(PstFormat format, uint8_t cryptMethod)
    : scratch_(MakeScratchDir("pelmora-synthetic")),
      file_(scratch_ / "source.pst"),
      frame_(ui_),
      bytes_(512, 0) {
    frame_.IndexTempFolder = scratch_.string();
    frame_.Job.SourceBaseName = "source";
    frame_.Scan.CryptMethod = cryptMethod;
    engine_.MainFrame = &frame_;
    engine_.Reader.Layout = PstLayout{format, false};
}

SyntheticSource::~SyntheticSource() {
    // The scan index is closed before the scratch folder that holds it is removed.
    ScanIndexOf(frame_).Close();
    std::filesystem::remove_all(scratch_);
}

BlockRef SyntheticSource::Add(uint64_t blockId, const std::vector<uint8_t>& bytes, bool indexed) {
    // The block goes at the current end of the buffer; its Size is the unpadded length.
    const BlockRef block{blockId, bytes_.size(), uint32_t(bytes.size()), 0};
    const FileLayoutDescription& fields = FileLayoutOf(engine_.Reader.Layout);
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    // Padding to the stored size leaves the trailer in the last BlockTrailerSize bytes.
    bytes_.resize(block.Offset + StoredBlockSize(fields, block.Size), 0);
    // The block's trailer, as a writer makes it.
    uint8_t* trailer = &bytes_[bytes_.size() - fields.BlockTrailerSize];
    // The size takes its low 16 bits and goes at the trailer's start.
    Put16(trailer, uint16_t(block.Size));
    // The signature depends on the offset, so a block moved by SwapStored no longer matches its
    // own.
    Put16(trailer + fields.BlockTrailer.Signature, ComputeBlockSignature(block.Offset, blockId));
    // The CRC covers the unpadded bytes only.
    Put32(trailer + fields.BlockTrailer.Crc, ComputePstCrc(bytes));
    // The id takes 8 or 4 bytes, according to the layout's IdSize.
    PutId(trailer + fields.BlockTrailer.Id, blockId, fields.IdSize == 8);
    // A block added with indexed false is in the file but missing from the scan tables.
    if (indexed) indexed_.push_back(block);
    return block;
}

void SyntheticSource::SwapStored(const BlockRef& first, const BlockRef& second) {
    const FileLayoutDescription& fields = FileLayoutOf(engine_.Reader.Layout);
    const uint64_t size = StoredBlockSize(fields, first.Size);
    // Blocks of unequal stored size leave the buffer untouched, since the ASSERT returns first.
    // Trailers are swapped along with the data.
    ASSERT_EQ(size, StoredBlockSize(fields, second.Size));
    std::swap_ranges(bytes_.begin() + std::ptrdiff_t(first.Offset),
                     bytes_.begin() + std::ptrdiff_t(first.Offset + size),
                     bytes_.begin() + std::ptrdiff_t(second.Offset));
}

void SyntheticSource::FlipTrailerBit(const BlockRef& block, uint32_t field, unsigned bit) {
    const FileLayoutDescription& fields = FileLayoutOf(engine_.Reader.Layout);
    const uint64_t at =
        block.Offset + StoredBlockSize(fields, block.Size) - fields.BlockTrailerSize + field;
    // Bits count from the field's first byte, low bit first; bit 9 flips bit 1 of the second byte.
    bytes_[at + bit / 8] ^= uint8_t(1u << (bit % 8));
}

void SyntheticSource::FlipTrailerIdBit(const BlockRef& block, unsigned bit) {
    FlipTrailerBit(block, FileLayoutOf(engine_.Reader.Layout).BlockTrailer.Id, bit);
}

void SyntheticSource::FlipTrailerSignatureBit(const BlockRef& block, unsigned bit) {
    FlipTrailerBit(block, FileLayoutOf(engine_.Reader.Layout).BlockTrailer.Signature, bit);
}

void SyntheticSource::Finish() {
    // Only what was added so far is written; later Adds never reach the file.
    std::ofstream(file_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
    engine_.Reader.SourceFd.Reset(::open(file_.c_str(), O_RDONLY | O_CLOEXEC));
    engine_.Reader.SourceSize = int64_t(bytes_.size());
    // If the database cannot be created, the file stays open with no scan tables.
    if (!CreateScanDatabase(frame_)) return;
    std::vector<PackedBlockRow> copies;
    for (const BlockRef& block : indexed_)
        copies.push_back(BlockCopy(block.C4Id, block.Offset, block.Size));
    WriteScanTables(ScanIndexOf(frame_), {}, copies);
}

std::vector<uint8_t> SyntheticSource::Read(const BlockRef& block, bool decode, uint8_t allowance) {
    return engine_.ReadBlock(block.Offset, block.Size, decode, allowance, block.C4Id);
}

// Writes the low width bytes of value, least significant first, and drops higher bytes.
void PutLe(std::vector<uint8_t>& out, uint64_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// A data tree block is type 0x01, the level, a 2-byte child count, a 4-byte total size, then one
// id per child.
std::vector<uint8_t> DataTree(uint8_t level, const std::vector<uint64_t>& children,
                              unsigned idWidth, uint32_t totalSize) {
    std::vector<uint8_t> tree = {0x01, level};
    PutLe(tree, children.size(), 2);
    PutLe(tree, totalSize, 4);
    for (uint64_t child : children) PutLe(tree, child, idWidth);
    return tree;
}

}  // namespace pelmora::test
