// Reads PST blocks located through the scratch index: data trees expanded, compressed blocks
// inflated and encoded blocks decoded.
#include "pst/BlockReader.h"

#include <unistd.h>

#include <cerrno>

#include "format/BlockEncoding.h"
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

uint64_t ReadLittleEndian(const uint8_t* at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= uint64_t(at[i]) << (8 * i);
    return value;
}

// One expansion of a data tree, with the running total of its bytes.
class DataTreeReader {
  public:
    DataTreeReader(const BlockReader& reader, bool decode) : reader_(reader), decode_(decode) {}

    // Concatenates the children of a tree of the given level; empty when the tree is malformed,
    // none of its children can be read or the total grows beyond MaxDataTreeSize.
    std::vector<uint8_t> Expand(const std::vector<uint8_t>& tree, int level) {
        const int16_t count = static_cast<int16_t>(tree[2] | tree[3] << 8);
        const unsigned idWidth = reader_.Layout().IdWidth();
        if (count <= 0 || DataTreeHeaderSize + uint64_t(count) * idWidth > tree.size()) return {};
        std::vector<uint8_t> gathered;
        for (int i = 0; i < count; ++i) {
            const uint64_t childId =
                ReadLittleEndian(&tree[DataTreeHeaderSize + i * idWidth], idWidth);
            const std::optional<BlockRef> child = reader_.FindBlock(childId);
            if (!child) continue;
            std::vector<uint8_t> bytes = ReadChild(*child, level - 1);
            if (tooLarge_) return {};
            gathered.insert(gathered.end(), bytes.begin(), bytes.end());
        }
        return gathered;
    }

  private:
    // A child of a tree: a data block at level 0, else a tree of exactly that level.
    std::vector<uint8_t> ReadChild(const BlockRef& child, int level) {
        std::vector<uint8_t> bytes = reader_.ReadSourceBytes(child.Offset, child.Size);
        if (bytes.empty()) return {};
        if (level == 0) {
            if (decode_) bytes = reader_.DecodeLeaf(std::move(bytes), child.C4Id);
            total_ += bytes.size();
            tooLarge_ = total_ > MaxDataTreeSize;
            return bytes;
        }
        if (DataTreeLevel(bytes) != level) return {};
        return Expand(bytes, level);
    }

    const BlockReader& reader_;
    bool decode_;
    uint64_t total_ = 0;  // bytes of all data blocks gathered so far
    bool tooLarge_ = false;
};

}  // namespace

std::optional<BlockRef> BlockReader::FindBlock(uint64_t blockId) const {
    if (blockId == 0 || source_.Index == nullptr) return std::nullopt;
    return source_.Index->FindBlock(blockId);
}

std::vector<uint8_t> BlockReader::ReadSourceBytes(uint64_t offset, uint32_t size) const {
    const uint64_t fileSize = source_.Size > 0 ? uint64_t(source_.Size) : 0;
    if (size == 0 || offset >= fileSize || size >= fileSize - offset) return {};
    std::vector<uint8_t> bytes(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got =
            pread(source_.Fd, bytes.data() + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        done += size_t(got);
    }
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

std::vector<uint8_t> BlockReader::ReadBlock(uint64_t offset, uint32_t size, bool decode,
                                            uint8_t allowance, uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(offset, size);
    if (bytes.empty()) return {};
    if (const int level = DataTreeLevel(bytes); level != 0 && allowance != 0) {
        return DataTreeReader(*this, decode).Expand(bytes, level);
    }
    return decode ? DecodeLeaf(std::move(bytes), blockId) : bytes;
}

std::vector<uint8_t> BlockReader::ReadBlockDecodeFirst(uint64_t offset, uint32_t size,
                                                       uint64_t blockId) const {
    std::vector<uint8_t> bytes = ReadSourceBytes(offset, size);
    if (bytes.empty()) return {};
    bytes = DecodeLeaf(std::move(bytes), blockId);
    if (const int level = DataTreeLevel(bytes); level != 0) {
        return DataTreeReader(*this, true).Expand(bytes, level);
    }
    return bytes;
}

}  // namespace pelmora
