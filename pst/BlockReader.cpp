// Reads PST blocks located through the scratch index: data trees expanded, compressed blocks
// inflated and encoded blocks decoded.
#include "pst/BlockReader.h"

#include "format/BlockEncoding.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "pst/Inflate.h"

namespace pelmora {
namespace {

constexpr uint8_t DataTreeType = 0x01;
constexpr size_t DataTreeHeaderSize = 8;
constexpr uint64_t InternalBlockBit = 0x2;

bool IsInternalBlock(uint64_t blockId) { return (blockId & InternalBlockBit) != 0; }

// The level of an XBLOCK (1) or XXBLOCK (2), or 0 when the bytes are not a data tree.
int DataTreeLevel(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < DataTreeHeaderSize || bytes[0] != DataTreeType) return 0;
    return (bytes[1] == 1 || bytes[1] == 2) ? bytes[1] : 0;
}

// A heap stored without encoding: its signature sits at bytes 2-3.
bool HasPlainHeapHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 4 && bytes[2] == 0xEC && (bytes[3] == 0xBC || bytes[3] == 0x7C);
}

// One walk over a data tree: its data blocks in order, with the running total of their bytes.
class DataTreeWalk {
  public:
    DataTreeWalk(const BlockReader& reader, bool decode) : reader_(reader), decode_(decode) {}

    // Hands each data block below a tree of the given level to leaf, in order; false when the
    // tree is malformed or the total grows beyond MaxDataTreeSize. Children that cannot be
    // read, or that are not trees of exactly the level below, are passed over.
    template <typename Leaf>
    bool Walk(const std::vector<uint8_t>& tree, int level, Leaf&& leaf) {
        const int16_t count = static_cast<int16_t>(tree[2] | tree[3] << 8);
        const unsigned idWidth = reader_.Layout().IdWidth();
        if (count <= 0 || DataTreeHeaderSize + uint64_t(count) * idWidth > tree.size())
            return false;
        for (int i = 0; i < count; ++i) {
            const uint64_t childId = GetId(&tree[DataTreeHeaderSize + i * idWidth], idWidth == 8);
            const std::optional<BlockRef> child = reader_.FindBlock(childId);
            if (!child) continue;
            std::vector<uint8_t> bytes = reader_.ReadSourceBytes(child->Offset, child->Size);
            if (bytes.empty()) continue;
            if (level > 1) {
                if (DataTreeLevel(bytes) == level - 1 && !Walk(bytes, level - 1, leaf)) {
                    if (tooLarge_) return false;
                }
                continue;
            }
            if (decode_) bytes = reader_.DecodeLeaf(std::move(bytes), child->C4Id);
            total_ += bytes.size();
            if (total_ > MaxDataTreeSize) {
                tooLarge_ = true;
                return false;
            }
            leaf(std::move(bytes));
        }
        return true;
    }

  private:
    const BlockReader& reader_;
    bool decode_;
    uint64_t total_ = 0;
    bool tooLarge_ = false;
};

// The data blocks of a tree joined; empty when the tree is malformed or too large.
std::vector<uint8_t> Expand(const BlockReader& reader, bool decode,
                            const std::vector<uint8_t>& tree, int level) {
    std::vector<uint8_t> gathered;
    const bool whole =
        DataTreeWalk(reader, decode).Walk(tree, level, [&](std::vector<uint8_t> bytes) {
            gathered.insert(gathered.end(), bytes.begin(), bytes.end());
        });
    return whole ? gathered : std::vector<uint8_t>{};
}

}  // namespace

std::optional<BlockRef> BlockReader::FindBlock(uint64_t blockId) const {
    if (blockId == 0 || source_.Index == nullptr) return std::nullopt;
    return source_.Index->FindBlock(blockId);
}

std::vector<uint8_t> BlockReader::ReadSourceBytes(uint64_t offset, uint32_t size) const {
    const uint64_t fileSize = source_.Size > 0 ? uint64_t(source_.Size) : 0;
    if (size == 0 || offset >= fileSize || size >= fileSize - offset) return {};
    std::vector<uint8_t> bytes(size);
    if (!ReadFull(source_.Fd, bytes.data(), size, offset)) return {};
    return bytes;
}

std::vector<uint8_t> BlockReader::DecodeLeaf(std::vector<uint8_t> bytes, uint64_t blockId) const {
    if (IsInternalBlock(blockId)) return bytes;
    if (source_.Layout.IsUnicode() && bytes.size() >= 2 && bytes[0] == 0x78 && bytes[1] == 0x9C) {
        if (auto inflated = InflateBlock(bytes)) return std::move(*inflated);
        // Not a zlib stream after all: an encoded block that happens to start this way.
    }
    const uint8_t method = source_.Encoding;
    if (method != CryptNone && !HasPlainHeapHeader(bytes)) DecodePstBlock(bytes, method, blockId);
    return bytes;
}

LeafBlocks BlockReader::ReadLeafBlocks(const BlockRef& block) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(block.Offset, block.Size);
    if (bytes.empty()) return {};
    const int level = DataTreeLevel(bytes);
    if (!IsInternalBlock(block.C4Id) || level == 0)
        return {DecodeLeaf(std::move(bytes), block.C4Id)};
    LeafBlocks leaves;
    const bool whole = DataTreeWalk(*this, true).Walk(bytes, level, [&](std::vector<uint8_t> leaf) {
        leaves.push_back(std::move(leaf));
    });
    return whole ? leaves : LeafBlocks{};
}

std::vector<uint8_t> BlockReader::ReadBlock(uint64_t offset, uint32_t size, bool decode,
                                            uint8_t allowance, uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(offset, size);
    if (bytes.empty()) return {};
    if (const int level = DataTreeLevel(bytes); level != 0 && allowance != 0) {
        return Expand(*this, decode, bytes, level);
    }
    return decode ? DecodeLeaf(std::move(bytes), blockId) : bytes;
}

std::vector<uint8_t> BlockReader::ReadBlockDecodeFirst(uint64_t offset, uint32_t size,
                                                       uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(offset, size);
    if (bytes.empty()) return {};
    bytes = DecodeLeaf(std::move(bytes), blockId);
    if (const int level = DataTreeLevel(bytes); level != 0) {
        return Expand(*this, true, bytes, level);
    }
    return bytes;
}

}  // namespace pelmora
