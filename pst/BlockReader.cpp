// Reads PST blocks located through the scratch index: data trees expanded, compressed blocks
// inflated and encoded blocks decoded.
#include "pst/BlockReader.h"

#include <span>

#include "format/BlockEncoding.h"
#include "format/BlockTrailer.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "pst/DataTree.h"
#include "pst/FailedChecksumBlocks.h"
#include "pst/Inflate.h"

namespace pelmora {
namespace {

// A heap stored without encoding: its signature sits at bytes 2-3.
bool HasPlainHeapHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[2] == 0xEC && (bytes[3] == 0xBC || bytes[3] == 0x7C);
}

bool IsZlibStream(std::span<const uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x78 && bytes[1] == 0x9C;
}

// Hands each data block below a tree to leaf, in order, and gives whether the tree was read
// whole (DataTreeCursor::Whole); nothing when the tree is malformed or its data grows beyond
// MaxDataTreeSize.
template <typename Leaf>
std::optional<bool> WalkDataTree(const BlockReader& reader, bool decode, std::vector<uint8_t> tree,
                                 Leaf&& leaf, bool keepPlaces = false) {
    DataTreeCursor cursor(reader, std::move(tree), decode, keepPlaces);
    if (!cursor.Valid()) return std::nullopt;
    uint64_t total = 0;
    while (std::optional<std::vector<uint8_t>> bytes = cursor.Next()) {
        total += bytes->size();
        if (total > MaxDataTreeSize) return std::nullopt;
        leaf(std::move(*bytes));
    }
    return cursor.Whole();
}

// The data blocks of a tree joined; empty when the tree is malformed or too large.
std::vector<uint8_t> Expand(const BlockReader& reader, bool decode, std::vector<uint8_t> tree) {
    std::vector<uint8_t> gathered;
    const bool walked =
        WalkDataTree(reader, decode, std::move(tree), [&](std::vector<uint8_t> bytes) {
            gathered.insert(gathered.end(), bytes.begin(), bytes.end());
        }).has_value();
    return walked ? gathered : std::vector<uint8_t>{};
}

}  // namespace

std::optional<BlockRef> BlockReader::FindBlock(uint64_t blockId) const {
    if (blockId == 0 || source_.Index == nullptr) return std::nullopt;
    return source_.Index->FindBlock(blockId);
}

std::vector<uint8_t> BlockReader::ReadStored(uint64_t offset, uint32_t size) const {
    if (!Holds(BlockRef{0, offset, size, 0})) return {};
    std::vector<uint8_t> bytes(size);
    if (!ReadFull(source_.Fd, bytes.data(), size, offset)) return {};
    return bytes;
}

std::vector<uint8_t> BlockReader::ReadSourceBytes(const BlockRef& block) const {
    std::vector<uint8_t> bytes;
    if (!source_.CheckTrailers) {
        bytes = ReadStored(block.Offset, block.Size);
    } else if (const uint64_t stored = StoredExtent(block)) {
        // The data, its padding and its trailer in one read: the trailer costs nothing more.
        const FileLayoutDescription& fields = FileLayoutOf(source_.Layout);
        bytes.resize(stored);
        if (!ReadFull(source_.Fd, bytes.data(), stored, block.Offset)) return {};
        const uint8_t* trailer = bytes.data() + stored - fields.BlockTrailerSize;
        if (!TrailerNamesBlock(fields, trailer, block.Offset, block.C4Id, block.Size) &&
            !OnlySignatureDamaged(fields, trailer, block.C4Id, {bytes.data(), block.Size}))
            return {};
        bytes.resize(block.Size);
    }
    if (!bytes.empty() && source_.FailedChecksums != nullptr)
        source_.FailedChecksums->NoteRead(block.Offset, block.Size);
    return bytes;
}

bool BlockReader::TrailerNamesIt(const BlockRef& block) const {
    if (!source_.CheckTrailers) return Holds(block);
    const uint64_t stored = StoredExtent(block);
    if (stored == 0) return false;
    const FileLayoutDescription& fields = FileLayoutOf(source_.Layout);
    uint8_t trailer[32];
    static_assert(sizeof(trailer) >= kUnicode4kFileLayout.BlockTrailerSize);
    if (!ReadFull(source_.Fd, trailer, fields.BlockTrailerSize,
                  block.Offset + stored - fields.BlockTrailerSize))
        return false;
    // A trailer damaged in its signature alone needs the data to tell: read the block whole.
    return TrailerNamesBlock(fields, trailer, block.Offset, block.C4Id, block.Size) ||
           !ReadSourceBytes(block).empty();
}

uint64_t BlockReader::StoredExtent(const BlockRef& block) const {
    const uint64_t stored = StoredBlockSize(FileLayoutOf(source_.Layout), block.Size);
    const uint64_t fileSize = source_.Size > 0 ? uint64_t(source_.Size) : 0;
    if (block.Size == 0 || block.Offset > fileSize || stored > fileSize - block.Offset) return 0;
    return stored;
}

bool BlockReader::Holds(const BlockRef& block) const {
    const uint64_t fileSize = source_.Size > 0 ? uint64_t(source_.Size) : 0;
    return block.Size != 0 && block.Offset < fileSize && block.Size < fileSize - block.Offset;
}

bool BlockReader::MayBeCompressed(const BlockRef& block) const {
    if (!source_.Layout.IsUnicode() || IsInternalBlock(block.C4Id)) return false;
    return IsZlibStream(ReadStored(block.Offset, 2));
}

std::vector<uint8_t> BlockReader::DecodeLeaf(std::vector<uint8_t> bytes, uint64_t blockId) const {
    if (IsInternalBlock(blockId)) return bytes;
    if (source_.Layout.IsUnicode() && IsZlibStream(bytes)) {
        if (auto inflated = InflateBlock(bytes)) return std::move(*inflated);
        // Not a zlib stream after all: an encoded block that happens to start this way.
    }
    const uint8_t method = source_.Encoding;
    if (method != CryptNone && !HasPlainHeapHeader(bytes)) DecodePstBlock(bytes, method, blockId);
    return bytes;
}

LeafBlocks BlockReader::ReadLeafBlocks(const BlockRef& block, bool* whole, bool keepPlaces) const {
    if (whole != nullptr) *whole = true;
    std::vector<uint8_t> bytes = ReadSourceBytes(block);
    if (bytes.empty()) {
        // A block of some length that the file does not hold gives nothing, and says so.
        if (whole != nullptr) *whole = block.Size == 0;
        return {};
    }
    if (!IsInternalBlock(block.C4Id)) return {DecodeLeaf(std::move(bytes), block.C4Id)};
    // An internal block holds a data tree or a subnode list, never data: one whose header is no
    // data tree (its type or level damaged, or a subnode list named where data belongs) gives
    // nothing rather than its own bytes as data.
    if (DataTreeLevel(bytes) == 0) {
        if (whole != nullptr) *whole = false;
        return {};
    }
    LeafBlocks leaves;
    const std::optional<bool> walked = WalkDataTree(
        *this, true, std::move(bytes),
        [&](std::vector<uint8_t> leaf) { leaves.push_back(std::move(leaf)); }, keepPlaces);
    if (whole != nullptr) *whole = walked == true;
    return walked ? leaves : LeafBlocks{};
}

std::vector<uint8_t> BlockReader::ReadBlock(uint64_t offset, uint32_t size, bool decode,
                                            uint8_t allowance, uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(BlockRef{blockId, offset, size, 0});
    if (bytes.empty()) return {};
    if (DataTreeLevel(bytes) != 0 && allowance != 0) return Expand(*this, decode, std::move(bytes));
    return decode ? DecodeLeaf(std::move(bytes), blockId) : bytes;
}

std::vector<uint8_t> BlockReader::ReadBlockDecodeFirst(uint64_t offset, uint32_t size,
                                                       uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(BlockRef{blockId, offset, size, 0});
    if (bytes.empty()) return {};
    bytes = DecodeLeaf(std::move(bytes), blockId);
    if (DataTreeLevel(bytes) != 0) return Expand(*this, true, std::move(bytes));
    return bytes;
}

}  // namespace pelmora
