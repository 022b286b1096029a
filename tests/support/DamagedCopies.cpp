#include "support/DamagedCopies.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "format/BlockEncoding.h"
#include "format/BlockTrailer.h"
#include "support/BitwiseCrc.h"
#include "support/IndexFiller.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint64_t Little(const std::vector<uint8_t>& bytes, std::size_t at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width && at + i < bytes.size(); ++i)
        value |= uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

// Where a B-tree page keeps its entry count, entry size and level, from its trailer back, and
// where the trailer, the page's checksum (of the bytes before the trailer) and the header's
// node and block B-tree roots lie (512-byte pages).
struct PageShape {
    unsigned IdSize, TrailerAt, CrcAt, RootRef, BlockRootRef;
    int Count, EntrySize, Level;
};
PageShape ShapeOf(const std::vector<uint8_t>& file) {
    // wVer of the header: 14 and 15 are the 32-bit layout.
    const bool ansi = Little(file, 10, 2) <= 15;
    return ansi ? PageShape{4, 500, 508, 188, 196, -4, -2, -1}
                : PageShape{8, 496, 500, 224, 240, -8, -6, -5};
}

constexpr std::size_t kPage = 512;
constexpr uint8_t kNodeTreePage = 0x81;
// A node B-tree entry's key is its 32-bit node id.
constexpr uint64_t kNodeKey = 0xFFFFFFFF;

uint8_t PageField(const std::vector<uint8_t>& file, const PageShape& shape, uint64_t page,
                  int back) {
    return file[page + shape.TrailerAt + back];
}

// The byte offset, in a leaf page, of the entry whose key (its first field, masked) is key; -1
// when the page does not list it.
int EntryOf(const std::vector<uint8_t>& file, const PageShape& shape, uint64_t page, uint64_t key,
            uint64_t mask) {
    const unsigned size = PageField(file, shape, page, shape.EntrySize);
    for (unsigned i = 0; i < PageField(file, shape, page, shape.Count); ++i)
        if ((Little(file, page + i * size, shape.IdSize) & mask) == key) return int(i * size);
    return -1;
}

// The leaf page of a B-tree, walked down from the header's root reference at rootRef, that
// holds the entry keyed key, and the entry's offset in it.
struct LeafEntry {
    int64_t Page = -1;
    int Entry = -1;
};
LeafEntry FindLeafEntry(const std::vector<uint8_t>& file, const PageShape& shape, unsigned rootRef,
                        uint64_t key, uint64_t mask) {
    uint64_t page = Little(file, rootRef, shape.IdSize);
    for (int depth = 0; depth < 8 && page + kPage <= file.size(); ++depth) {
        if (PageField(file, shape, page, shape.Level) == 0) {
            const int entry = EntryOf(file, shape, page, key, mask);
            return entry >= 0 ? LeafEntry{int64_t(page), entry} : LeafEntry{};
        }
        const unsigned size = PageField(file, shape, page, shape.EntrySize);
        uint64_t child = 0;
        for (unsigned i = 0; i < PageField(file, shape, page, shape.Count) &&
                             Little(file, page + i * size, shape.IdSize) <= key;
             ++i)
            child = Little(file, page + i * size + 2 * shape.IdSize, shape.IdSize);
        page = child;
    }
    return {};
}

// Makes the checksum of the B-tree page at page match its entries again.
void RewritePageCrc(std::vector<uint8_t>& file, const PageShape& shape, uint64_t page) {
    const uint32_t crc = BitwiseCrc(file.data() + page, shape.TrailerAt);
    for (unsigned i = 0; i < 4; ++i) file[page + shape.CrcAt + i] = uint8_t(crc >> (8 * i));
}

// Sets the field of width bytes at field in the entry at entry of the leaf page at page, whose
// checksum is then made to match.
void SetEntryField(std::vector<uint8_t>& file, const PageShape& shape, uint64_t page, int entry,
                   unsigned field, unsigned width, uint64_t value) {
    for (unsigned i = 0; i < width; ++i) file[page + entry + field + i] = uint8_t(value >> (8 * i));
    RewritePageCrc(file, shape, page);
}

// A node entry: its id, data block, subnode block, then its parent's 32-bit id.
void SetParent(std::vector<uint8_t>& file, const PageShape& shape, uint64_t page, int entry,
               uint32_t parent) {
    SetEntryField(file, shape, page, entry, 3 * shape.IdSize, 4, parent);
}

}  // namespace

int64_t CopyWithTextPatched(const fs::path& source, const fs::path& copy,
                            const std::string& asciiText) {
    std::vector<uint8_t> file = ReadAll(source);
    std::vector<uint8_t> wide;
    for (char c : asciiText) wide.insert(wide.end(), {uint8_t(c), 0});
    const auto found = std::search(file.begin(), file.end(), wide.begin(), wide.end());
    if (found == file.end()) return -1;
    *found ^= 0x20;
    WriteAll(copy, file);
    return found - file.begin();
}

ZeroedLeaf CopyWithNodeLeafZeroed(const fs::path& source, const fs::path& copy) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    constexpr std::size_t kPage = 512;
    auto field = [&](uint64_t page, int back) { return file[page + shape.TrailerAt + back]; };
    const uint64_t root = Little(file, shape.RootRef, shape.IdSize);
    ZeroedLeaf best;
    if (root + kPage > file.size() || field(root, shape.Level) != 1) return best;
    for (unsigned i = 0; i < field(root, shape.Count); ++i) {
        const uint64_t child =
            Little(file, root + i * field(root, shape.EntrySize) + 2 * shape.IdSize, shape.IdSize);
        if (child + kPage > file.size()) continue;
        int messages = 0;
        for (unsigned e = 0; e < field(child, shape.Count); ++e) {
            const uint64_t node = Little(file, child + e * field(child, shape.EntrySize), 4);
            if ((node & 0x1F) == 0x04) ++messages;
        }
        if (messages > best.Messages) best = {int64_t(child), messages};
    }
    if (best.Offset < 0) return best;
    std::fill_n(file.begin() + best.Offset, kPage, 0);
    WriteAll(copy, file);
    return best;
}

void CopyWithTailZeroed(const fs::path& source, const fs::path& copy) {
    std::vector<uint8_t> file = ReadAll(source);
    std::fill(file.begin() + std::ptrdiff_t(file.size() / 2), file.end(), 0);
    WriteAll(copy, file);
}

bool CopyWithBitFlipped(const fs::path& source, const fs::path& copy, uint64_t offset,
                        unsigned bit) {
    std::vector<uint8_t> file = ReadAll(source);
    if (offset >= file.size() || bit > 7) return false;
    file[offset] ^= uint8_t(1u << bit);
    WriteAll(copy, file);
    return true;
}

void CopyWithPagesSwapped(const fs::path& source, const fs::path& copy, uint64_t first,
                          uint64_t second, uint64_t size) {
    std::vector<uint8_t> file = ReadAll(source);
    std::swap_ranges(file.begin() + std::ptrdiff_t(first),
                     file.begin() + std::ptrdiff_t(first + size),
                     file.begin() + std::ptrdiff_t(second));
    WriteAll(copy, file);
}

void CopyWithRangeCopiedOver(const fs::path& source, const fs::path& copy, uint64_t from,
                             uint64_t to, uint64_t size) {
    std::vector<uint8_t> file = ReadAll(source);
    std::copy_n(file.begin() + std::ptrdiff_t(from), size, file.begin() + std::ptrdiff_t(to));
    WriteAll(copy, file);
}

int64_t CopyWithRecipientHeapSpoiled(const fs::path& source, const fs::path& copy) {
    constexpr uint64_t kRecipientTable = 0x692;
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    const bool ansi = trees->Layout.Format == PstFormat::Ansi;
    // A 32-bit file's ids and its subnode entries are half as wide; its trailer keeps the
    // block id before the checksum.
    const unsigned id = ansi ? 4 : 8;
    const unsigned trailer = ansi ? 12 : 16;
    const unsigned crcAt = ansi ? 8 : 4;
    auto blockOf = [&](uint64_t blockId) -> const BlockRef* {
        for (const BlockRef& block : trees->Blocks)
            if ((block.C4Id & ~uint64_t{1}) == (blockId & ~uint64_t{1})) return &block;
        return nullptr;
    };
    std::vector<uint8_t> file = ReadAll(source);
    for (const BTreeNode& node : trees->Nodes) {
        if ((node.NodeId & 0x1F) != 0x04 || node.SubnodeBlockId == 0) continue;
        const BlockRef* list = blockOf(node.SubnodeBlockId);
        // A one-level subnode list: type 2, level 0, its entry count, then its entries.
        if (!list || list->Offset + list->Size > file.size() || file[list->Offset] != 2 ||
            file[list->Offset + 1] != 0)
            continue;
        const uint64_t count = Little(file, list->Offset + 2, 2);
        const uint64_t first = list->Offset + (ansi ? 4 : 8);
        for (uint64_t e = 0; e < count; ++e) {
            const uint64_t entry = first + e * 3 * id;
            if (Little(file, entry, id) != kRecipientTable) continue;
            const BlockRef* table = blockOf(Little(file, entry + id, id));
            if (!table || table->Size < 4) return -1;
            const uint64_t end = table->Offset + ((table->Size + trailer + 63) / 64) * 64;
            if (end > file.size()) return -1;
            file[table->Offset + 2] = 0;
            const uint32_t crc = BitwiseCrc(file.data() + table->Offset, table->Size);
            for (unsigned i = 0; i < 4; ++i)
                file[end - trailer + crcAt + i] = uint8_t(crc >> (8 * i));
            WriteAll(copy, file);
            return int64_t(table->Offset + 2);
        }
    }
    return -1;
}

void CopyWithRangeZeroed(const fs::path& source, const fs::path& copy, uint64_t offset,
                         uint64_t size) {
    std::vector<uint8_t> file = ReadAll(source);
    std::fill_n(file.begin() + std::ptrdiff_t(offset), size, 0);
    WriteAll(copy, file);
}

void CopyWithRangeScrambled(const fs::path& source, const fs::path& copy, uint64_t offset,
                            uint64_t size, uint32_t seed) {
    std::vector<uint8_t> file = ReadAll(source);
    std::minstd_rand noise(seed);
    for (uint64_t i = 0; i < size; ++i) file[offset + i] = uint8_t(noise() >> 7);
    WriteAll(copy, file);
}

int64_t CopyWithOldNodeLeaf(const fs::path& source, const fs::path& copy, uint32_t node,
                            uint32_t oldParent, bool beforeLive) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    // The first allocation map of a Unicode file, and the 64-byte units it maps.
    constexpr uint64_t kFirstMap = 0x4400;
    constexpr uint64_t kUnit = 64;
    if (shape.IdSize != 8 || file.size() < kFirstMap + kPage) return -1;
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    if (live.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    // The last whole page behind the live leaf that the map marks free (its bits 0), or the
    // first ahead of it, skipping the map's own unit.
    int64_t free = -1;
    for (uint64_t at = kFirstMap + kPage;
         at + kPage <= std::min<uint64_t>(file.size(), kFirstMap + 496 * 8 * kUnit); at += kPage) {
        bool allFree = true;
        for (uint64_t unit = (at - kFirstMap) / kUnit; unit < (at + kPage - kFirstMap) / kUnit;
             ++unit)
            allFree = allFree && ((file[kFirstMap + unit / 8] >> (7 - unit % 8)) & 1) == 0;
        if (allFree && (beforeLive ? at < page && free < 0 : at > page)) free = int64_t(at);
    }
    if (free < 0) return -1;
    std::copy_n(file.begin() + std::ptrdiff_t(page), kPage, file.begin() + free);
    // The trailer's signature mixes the page's place with its id.
    const uint64_t id = Little(file, uint64_t(free) + 504, 8);
    const uint64_t mixed = uint64_t(free) ^ id;
    const auto signature = uint16_t((mixed >> 16) ^ mixed);
    file[uint64_t(free) + 498] = uint8_t(signature);
    file[uint64_t(free) + 499] = uint8_t(signature >> 8);
    SetParent(file, shape, uint64_t(free), live.Entry, oldParent);
    WriteAll(copy, file);
    return free;
}

int CopyWithOlderEntriesMoved(const fs::path& source, const fs::path& copy, uint32_t node,
                              uint32_t oldParent) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const int64_t live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey).Page;
    if (live < 0) return 0;
    int moved = 0;
    for (uint64_t page = 0; page + kPage <= file.size(); page += kPage) {
        if (int64_t(page) == live || PageField(file, shape, page, 0) != kNodeTreePage ||
            PageField(file, shape, page, 1) != kNodeTreePage ||
            PageField(file, shape, page, shape.Level) != 0)
            continue;
        const int entry = EntryOf(file, shape, page, node, kNodeKey);
        if (entry < 0) continue;
        SetParent(file, shape, page, entry, oldParent);
        ++moved;
    }
    if (moved > 0) WriteAll(copy, file);
    return moved;
}

int64_t CopyWithLiveParent(const fs::path& source, const fs::path& copy, uint32_t node,
                           uint32_t parent) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    if (live.Page < 0) return -1;
    SetParent(file, shape, uint64_t(live.Page), live.Entry, parent);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveEntryDropped(const fs::path& source, const fs::path& copy, uint32_t node) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    if (live.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    const unsigned size = PageField(file, shape, page, shape.EntrySize);
    const unsigned count = PageField(file, shape, page, shape.Count);
    // The entries after it move up one place, and the freed last place is zeroed.
    const auto first = file.begin() + std::ptrdiff_t(page) + live.Entry;
    const auto end = file.begin() + std::ptrdiff_t(page + count * size);
    std::copy(first + size, end, first);
    std::fill(end - size, end, uint8_t{0});
    file[page + shape.TrailerAt + shape.Count] = uint8_t(count - 1);
    RewritePageCrc(file, shape, page);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveSubnodesCleared(const fs::path& source, const fs::path& copy, uint32_t node) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    if (live.Page < 0 ||
        Little(file, uint64_t(live.Page) + live.Entry + 2 * shape.IdSize, shape.IdSize) == 0)
        return -1;
    SetEntryField(file, shape, uint64_t(live.Page), live.Entry, 2 * shape.IdSize, shape.IdSize, 0);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveDataOf(const fs::path& source, const fs::path& copy, uint32_t node,
                           uint32_t from) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    const LeafEntry other = FindLeafEntry(file, shape, shape.RootRef, from, kNodeKey);
    if (live.Page < 0 || other.Page < 0) return -1;
    const auto blocks = file.begin() + std::ptrdiff_t(other.Page + other.Entry + shape.IdSize);
    std::copy_n(blocks, 2 * shape.IdSize,
                file.begin() + std::ptrdiff_t(live.Page + live.Entry + shape.IdSize));
    RewritePageCrc(file, shape, uint64_t(live.Page));
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithSecondLiveEntry(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint32_t parent, uint32_t from, bool ahead) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry live = FindLeafEntry(file, shape, shape.RootRef, node, kNodeKey);
    const LeafEntry other = FindLeafEntry(file, shape, shape.RootRef, from, kNodeKey);
    if (live.Page < 0 || other.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    const unsigned size = PageField(file, shape, page, shape.EntrySize);
    const unsigned count = PageField(file, shape, page, shape.Count);
    if (int((count + 1) * size) > int(shape.TrailerAt) + shape.Count) return -1;
    std::vector<uint8_t> entry(file.begin() + std::ptrdiff_t(page) + live.Entry,
                               file.begin() + std::ptrdiff_t(page) + live.Entry + size);
    std::copy_n(file.begin() + std::ptrdiff_t(other.Page + other.Entry + shape.IdSize),
                2 * shape.IdSize, entry.begin() + shape.IdSize);
    const int place = live.Entry + (ahead ? 0 : int(size));
    const auto at = file.begin() + std::ptrdiff_t(page) + place;
    std::copy_backward(at, file.begin() + std::ptrdiff_t(page + count * size),
                       file.begin() + std::ptrdiff_t(page + (count + 1) * size));
    std::copy(entry.begin(), entry.end(), at);
    file[page + shape.TrailerAt + shape.Count] = uint8_t(count + 1);
    SetParent(file, shape, page, place, parent);
    WriteAll(copy, file);
    return live.Page;
}

void CopyTruncated(const fs::path& source, const fs::path& copy, uint64_t size) {
    std::vector<uint8_t> file = ReadAll(source);
    file.resize(std::min<std::size_t>(file.size(), size));
    WriteAll(copy, file);
}

namespace {

// Loses the block blockId to a reader as CopyWithNodeBlockLost tells; the offset of the trailer
// byte changed, -1 when the block is not found.
int64_t LoseBlock(std::vector<uint8_t>& file, const PstBTrees& trees, uint64_t blockId) {
    const PageShape shape = ShapeOf(file);
    const std::vector<BlockRef>& blocks = trees.Blocks;
    auto blockNamed = [&](uint64_t id) {
        return std::ranges::find_if(
            blocks, [&](const BlockRef& ref) { return (ref.C4Id & ~uint64_t{1}) == id; });
    };
    const auto found = blockNamed(blockId);
    if (found == blocks.end()) return -1;
    // The trailer ends the block's 64-byte units; a 32-bit file keeps the id before the
    // checksum, a Unicode file after it. The id changed names no block the tree lists.
    const unsigned trailer = shape.IdSize == 4 ? 12 : 16;
    const uint64_t end = found->Offset + (found->Size + trailer + 63) / 64 * 64;
    const uint64_t idAt = end - trailer + (shape.IdSize == 4 ? 4 : 8);
    constexpr uint64_t kFlippedBit = 0x1000;
    if (end > file.size() || blockNamed(blockId ^ kFlippedBit) != blocks.end()) return -1;
    file[idAt + 1] ^= uint8_t(kFlippedBit >> 8);
    // The block B-tree's entry: its offset moved by a 64-byte unit.
    const LeafEntry entry = FindLeafEntry(file, shape, shape.BlockRootRef, blockId, ~uint64_t{1});
    if (entry.Page < 0) return -1;
    file[uint64_t(entry.Page) + entry.Entry + shape.IdSize] ^= 0x40;
    RewritePageCrc(file, shape, uint64_t(entry.Page));
    return int64_t(idAt + 1);
}

}  // namespace

int64_t CopyWithNodeBlockLost(const fs::path& source, const fs::path& copy, uint32_t node) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end()) return -1;
    const int64_t changed = LoseBlock(file, *trees, own->DataBlockId & ~uint64_t{1});
    if (changed >= 0) WriteAll(copy, file);
    return changed;
}

namespace {

// A block of a copy being edited: where it lies and its stored bytes, decoded when it is a data
// block of an encoded file.
struct EditedBlock {
    BlockRef Ref;
    std::vector<uint8_t> Bytes;
};

const BlockRef* BlockNamed(const PstBTrees& trees, uint64_t id) {
    for (const BlockRef& block : trees.Blocks)
        if ((block.C4Id & ~uint64_t{1}) == (id & ~uint64_t{1})) return &block;
    return nullptr;
}

std::optional<EditedBlock> ReadBlock(const std::vector<uint8_t>& file, const PstBTrees& trees,
                                     uint64_t id, bool decode) {
    const BlockRef* block = BlockNamed(trees, id);
    if (!block || block->Offset + block->Size > file.size()) return std::nullopt;
    EditedBlock read{*block,
                     {file.begin() + std::ptrdiff_t(block->Offset),
                      file.begin() + std::ptrdiff_t(block->Offset + block->Size)}};
    if (decode) DecodePstBlock(read.Bytes, trees.CryptMethod, block->C4Id);
    return read;
}

// Writes an edited block back in its place, encoded again when it was decoded, at its new
// size (at most its old one): its trailer (size, checksum) moves to the end of its new 64-byte
// units, and its block B-tree entry takes the new size.
bool WriteBlock(std::vector<uint8_t>& file, const PstBTrees& trees, EditedBlock block,
                bool encode) {
    const PageShape shape = ShapeOf(file);
    const bool ansi = shape.IdSize == 4;
    const unsigned trailer = ansi ? 12 : 16;
    const unsigned crcAt = ansi ? 8 : 4;
    auto endOf = [&](uint64_t size) { return block.Ref.Offset + (size + trailer + 63) / 64 * 64; };
    const uint64_t oldEnd = endOf(block.Ref.Size);
    if (block.Bytes.size() > block.Ref.Size || oldEnd > file.size()) return false;
    if (encode) EncodePstBlock(block.Bytes, trees.CryptMethod, block.Ref.C4Id);
    const std::vector<uint8_t> oldTrailer(file.begin() + std::ptrdiff_t(oldEnd - trailer),
                                          file.begin() + std::ptrdiff_t(oldEnd));
    std::fill(file.begin() + std::ptrdiff_t(block.Ref.Offset),
              file.begin() + std::ptrdiff_t(oldEnd), 0);
    std::copy(block.Bytes.begin(), block.Bytes.end(),
              file.begin() + std::ptrdiff_t(block.Ref.Offset));
    const uint64_t end = endOf(block.Bytes.size());
    std::copy(oldTrailer.begin(), oldTrailer.end(), file.begin() + std::ptrdiff_t(end - trailer));
    const auto size = uint16_t(block.Bytes.size());
    file[end - trailer] = uint8_t(size);
    file[end - trailer + 1] = uint8_t(size >> 8);
    const uint32_t crc = BitwiseCrc(block.Bytes.data(), block.Bytes.size());
    for (unsigned i = 0; i < 4; ++i) file[end - trailer + crcAt + i] = uint8_t(crc >> (8 * i));
    if (size == block.Ref.Size) return true;
    const LeafEntry entry =
        FindLeafEntry(file, shape, shape.BlockRootRef, block.Ref.C4Id & ~uint64_t{1}, ~uint64_t{1});
    if (entry.Page < 0) return false;
    SetEntryField(file, shape, uint64_t(entry.Page), entry.Entry, 2 * shape.IdSize, 2, size);
    return true;
}

// The entries of a one-level subnode list block: id, data block, subnode block.
struct SubnodeEntries {
    unsigned Width = 8;
    std::size_t First = 8;
    std::size_t Count = 0;
    std::size_t At(const std::vector<uint8_t>& bytes, uint64_t nid) const {
        for (std::size_t e = 0; e < Count; ++e)
            if (Little(bytes, First + e * 3 * Width, Width) == nid) return First + e * 3 * Width;
        return 0;
    }
};
std::optional<SubnodeEntries> SubnodeEntriesOf(const std::vector<uint8_t>& list, bool ansi) {
    if (list.size() < 8 || list[0] != 2 || list[1] != 0) return std::nullopt;
    SubnodeEntries entries{ansi ? 4u : 8u, ansi ? 4u : 8u, Little(list, 2, 2)};
    if (entries.First + entries.Count * 3 * entries.Width > list.size()) return std::nullopt;
    return entries;
}

// A one-page heap of a block, decoded: its allocations by heap id, and the cutting of bytes out
// of one with the page map moved to match.
struct OnePageHeap {
    std::vector<uint8_t>& Bytes;
    std::size_t MapAt() const { return Little(Bytes, 0, 2); }
    std::size_t Allocations() const { return Little(Bytes, MapAt(), 2); }
    bool Valid() const {
        return Bytes.size() >= 8 && Bytes[2] == 0xEC && MapAt() + 4 <= Bytes.size() &&
               MapAt() + 4 + 2 * (Allocations() + 1) <= Bytes.size();
    }
    // The allocation of hid: its first byte and its end; {0, 0} when the page has none.
    std::pair<std::size_t, std::size_t> Range(uint32_t hid) const {
        const std::size_t index = (hid >> 5) & 0x7FF;
        if ((hid & 0x1F) != 0 || (hid >> 16) != 0 || index == 0 || index > Allocations())
            return {0, 0};
        return {Little(Bytes, MapAt() + 4 + 2 * (index - 1), 2),
                Little(Bytes, MapAt() + 4 + 2 * index, 2)};
    }
    void Cut(std::size_t at, std::size_t count) {
        const std::size_t map = MapAt();
        for (std::size_t i = 0; i <= Allocations(); ++i) {
            const std::size_t field = map + 4 + 2 * i;
            const auto offset = std::size_t(Little(Bytes, field, 2));
            if (offset > at) SetU16(field, offset - count);
        }
        Bytes.erase(Bytes.begin() + std::ptrdiff_t(at), Bytes.begin() + std::ptrdiff_t(at + count));
        SetU16(0, map > at ? map - count : map);
    }
    void SetU16(std::size_t at, std::size_t value) {
        Bytes[at] = uint8_t(value);
        Bytes[at + 1] = uint8_t(value >> 8);
    }
};

}  // namespace

int64_t CopyWithValueHeapIdLost(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint16_t property) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end() || (own->DataBlockId & 2) != 0) return -1;
    auto block = ReadBlock(file, *trees, own->DataBlockId, true);
    if (!block) return -1;
    OnePageHeap heap{block->Bytes};
    if (!heap.Valid()) return -1;
    // The property context's tree: its header, then one leaf of 8-byte records (id, type, value).
    const auto header = heap.Range(uint32_t(Little(block->Bytes, 4, 4)));
    if (header.second < header.first + 8) return -1;
    const auto records = heap.Range(uint32_t(Little(block->Bytes, header.first + 4, 4)));
    for (std::size_t at = records.first; at + 8 <= records.second; at += 8) {
        if (Little(block->Bytes, at, 2) != property) continue;
        const auto lost = uint32_t((heap.Allocations() + 1) << 5);
        for (unsigned i = 0; i < 4; ++i) block->Bytes[at + 4 + i] = uint8_t(lost >> (8 * i));
        if (!WriteBlock(file, *trees, *block, true)) return -1;
        WriteAll(copy, file);
        return int64_t(block->Ref.Offset + at + 4);
    }
    return -1;
}

int64_t CopyWithSubnodeDropped(const fs::path& source, const fs::path& copy, uint32_t node,
                               uint32_t subnode) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end() || own->SubnodeBlockId == 0) return -1;
    auto list = ReadBlock(file, *trees, own->SubnodeBlockId, false);
    const bool ansi = trees->Layout.Format == PstFormat::Ansi;
    const auto entries = list ? SubnodeEntriesOf(list->Bytes, ansi) : std::nullopt;
    const std::size_t at = entries ? entries->At(list->Bytes, subnode) : 0;
    if (at == 0) return -1;
    list->Bytes.erase(list->Bytes.begin() + std::ptrdiff_t(at),
                      list->Bytes.begin() + std::ptrdiff_t(at + 3 * entries->Width));
    const std::size_t count = entries->Count - 1;
    list->Bytes[2] = uint8_t(count);
    list->Bytes[3] = uint8_t(count >> 8);
    if (!WriteBlock(file, *trees, *list, false)) return -1;
    WriteAll(copy, file);
    return int64_t(list->Ref.Offset);
}

int64_t CopyWithAttachmentRowDropped(const fs::path& source, const fs::path& copy, uint32_t node,
                                     uint32_t attachment) {
    constexpr uint64_t kAttachmentTable = 0x671;
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end() || own->SubnodeBlockId == 0) return -1;
    const auto list = ReadBlock(file, *trees, own->SubnodeBlockId, false);
    const bool ansi = trees->Layout.Format == PstFormat::Ansi;
    const auto entries = list ? SubnodeEntriesOf(list->Bytes, ansi) : std::nullopt;
    const std::size_t at = entries ? entries->At(list->Bytes, kAttachmentTable) : 0;
    if (at == 0) return -1;
    const uint64_t tableBlock = Little(list->Bytes, at + entries->Width, entries->Width);
    if ((tableBlock & 2) != 0) return -1;
    auto table = ReadBlock(file, *trees, tableBlock, true);
    if (!table) return -1;
    OnePageHeap heap{table->Bytes};
    if (!heap.Valid()) return -1;
    std::vector<uint8_t>& bytes = table->Bytes;
    // The table's header: its type, the row size at 8, its row index at 10 and its rows at 14.
    const auto info = heap.Range(uint32_t(Little(bytes, 4, 4)));
    if (info.second < info.first + 22 || bytes[info.first] != 0x7C) return -1;
    const std::size_t rowSize = Little(bytes, info.first + 8, 2);
    const auto rowsHid = uint32_t(Little(bytes, info.first + 14, 4));
    const auto indexHeader = heap.Range(uint32_t(Little(bytes, info.first + 10, 4)));
    if (rowSize == 0 || indexHeader.second < indexHeader.first + 8) return -1;
    const unsigned keySize = bytes[indexHeader.first + 1];
    const unsigned valueSize = bytes[indexHeader.first + 2];
    const auto indexHid = uint32_t(Little(bytes, indexHeader.first + 4, 4));
    if (keySize != 4 || (valueSize != 2 && valueSize != 4)) return -1;
    // The row index: the record of the row goes, the rows behind it move up one place.
    const auto index = heap.Range(indexHid);
    const unsigned recordSize = keySize + valueSize;
    std::size_t record = 0;
    uint64_t row = 0;
    for (std::size_t r = index.first; r + recordSize <= index.second; r += recordSize)
        if (Little(bytes, r, 4) == attachment) record = r, row = Little(bytes, r + 4, valueSize);
    if (record == 0) return -1;
    for (std::size_t r = index.first; r + recordSize <= index.second; r += recordSize) {
        const uint64_t place = Little(bytes, r + 4, valueSize);
        if (place > row)
            for (unsigned i = 0; i < valueSize; ++i)
                bytes[r + 4 + i] = uint8_t((place - 1) >> (8 * i));
    }
    heap.Cut(record, recordSize);
    const auto rows = heap.Range(rowsHid);
    if (rows.first + (row + 1) * rowSize > rows.second ||
        Little(bytes, rows.first + row * rowSize, 4) != attachment)
        return -1;
    heap.Cut(rows.first + row * rowSize, rowSize);
    if (!WriteBlock(file, *trees, *table, true)) return -1;
    WriteAll(copy, file);
    return int64_t(table->Ref.Offset);
}

int64_t CopyWithHeapPageLost(const fs::path& source, const fs::path& copy, uint32_t node,
                             unsigned page) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end() || (own->DataBlockId & 2) == 0) return -1;
    // A one-level data tree: type 1, level 1, its entry count, its total size, then the ids of
    // its leaf blocks, the heap's pages in order.
    const auto tree = ReadBlock(file, *trees, own->DataBlockId, false);
    const unsigned width = trees->Layout.Format == PstFormat::Ansi ? 4 : 8;
    if (!tree || tree->Bytes.size() < 8 || tree->Bytes[0] != 1 || tree->Bytes[1] != 1 ||
        page >= Little(tree->Bytes, 2, 2) || 8 + (page + 1) * width > tree->Bytes.size())
        return -1;
    const int64_t changed = LoseBlock(file, *trees, Little(tree->Bytes, 8 + page * width, width));
    if (changed >= 0) WriteAll(copy, file);
    return changed;
}

namespace {

// The block geometry of a 512-byte-page file of the header's layout.
const FileLayoutDescription& BlockFieldsOf(const PageShape& shape) {
    return shape.IdSize == 4 ? kAnsiFileLayout : kUnicodeFileLayout;
}

void SetLittle(std::vector<uint8_t>& bytes, std::size_t at, unsigned width, uint64_t value) {
    for (unsigned i = 0; i < width; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

}  // namespace

int64_t CopyWithBlockRewritten(const fs::path& source, const fs::path& copy, uint64_t blockId,
                               const std::function<void(std::vector<uint8_t>&)>& edit) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const FileLayoutDescription& fields = BlockFieldsOf(shape);
    const LeafEntry entry =
        FindLeafEntry(file, shape, shape.BlockRootRef, blockId & ~uint64_t{1}, ~uint64_t{1});
    if (entry.Page < 0) return -1;
    const uint64_t at = uint64_t(entry.Page) + entry.Entry;
    const uint64_t offset = Little(file, at + shape.IdSize, shape.IdSize);
    const auto size = unsigned(Little(file, at + 2 * shape.IdSize, 2));
    const uint64_t extent = StoredBlockSize(fields, size);
    const unsigned trailerSize = fields.BlockTrailerSize;
    if (offset + extent > file.size()) return -1;
    const uint64_t oldTrailer = offset + extent - trailerSize;
    std::vector<uint8_t> bytes(file.begin() + std::ptrdiff_t(offset),
                               file.begin() + std::ptrdiff_t(offset + size));
    edit(bytes);
    if (bytes.empty() || StoredBlockSize(fields, uint32_t(bytes.size())) > extent) return -1;
    // The trailer keeps its id and signature; its size and checksum follow the new bytes.
    std::vector<uint8_t> kept(file.begin() + std::ptrdiff_t(oldTrailer),
                              file.begin() + std::ptrdiff_t(oldTrailer + trailerSize));
    std::fill_n(file.begin() + std::ptrdiff_t(offset), extent, 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(offset));
    SetLittle(kept, 0, 2, bytes.size());
    SetLittle(kept, fields.BlockTrailer.Crc, 4, BitwiseCrc(bytes.data(), bytes.size()));
    const uint64_t newTrailer =
        offset + StoredBlockSize(fields, uint32_t(bytes.size())) - trailerSize;
    std::copy(kept.begin(), kept.end(), file.begin() + std::ptrdiff_t(newTrailer));
    SetEntryField(file, shape, uint64_t(entry.Page), entry.Entry, 2 * shape.IdSize, 2,
                  bytes.size());
    WriteAll(copy, file);
    return int64_t(offset);
}

std::function<void(std::vector<uint8_t>&)> TreeEntryDropped(unsigned index, unsigned idSize) {
    return [=](std::vector<uint8_t>& tree) {
        const auto count = unsigned(Little(tree, 2, 2));
        if (index >= count || tree.size() < 8 + count * idSize) return tree.clear();
        const auto entry = tree.begin() + std::ptrdiff_t(8 + index * idSize);
        tree.erase(entry, entry + idSize);
        tree.resize(8 + (count - 1) * idSize);
        SetLittle(tree, 2, 2, count - 1);
    };
}

std::function<void(std::vector<uint8_t>&)> TreeEntryNaming(unsigned index, unsigned idSize,
                                                           uint64_t child) {
    return [=](std::vector<uint8_t>& tree) {
        if (index >= Little(tree, 2, 2) || tree.size() < 8 + (index + 1) * idSize)
            return tree.clear();
        SetLittle(tree, 8 + index * idSize, idSize, child);
    };
}

std::function<void(std::vector<uint8_t>&)> BlockShortened(unsigned bytes) {
    return [=](std::vector<uint8_t>& block) {
        block.resize(block.size() > bytes ? block.size() - bytes : 0);
    };
}

std::function<void(std::vector<uint8_t>&)> HeapValueShortened(uint8_t method, uint64_t blockId,
                                                              uint16_t id, unsigned bytes) {
    return [=](std::vector<uint8_t>& block) {
        std::vector<uint8_t> heap = block;
        DecodePstBlock(heap, method, blockId);
        // The page map: its allocation count, free count, then the allocations' starts.
        const auto map = size_t(Little(heap, 0, 2));
        if (map + 4 > heap.size()) return block.clear();
        const auto count = unsigned(Little(heap, map, 2));
        auto start = [&](unsigned i) { return size_t(Little(heap, map + 4 + 2 * i, 2)); };
        // The user root is the BTH header, whose root allocation holds the 8-byte records.
        const auto index = [](uint64_t hid) { return unsigned((hid >> 5) & 0x7FF); };
        const unsigned header = index(Little(heap, 4, 4));
        if (header == 0 || header > count) return block.clear();
        const unsigned records = index(Little(heap, start(header - 1) + 4, 4));
        if (records == 0 || records > count) return block.clear();
        unsigned value = 0;
        for (size_t at = start(records - 1); at + 8 <= start(records); at += 8)
            if (Little(heap, at, 2) == id) value = index(Little(heap, at + 4, 4));
        if (value == 0 || value > count || start(value) - start(value - 1) < bytes)
            return block.clear();
        std::vector<size_t> starts;
        for (unsigned i = 0; i <= count; ++i) starts.push_back(start(i));
        heap.erase(heap.begin() + std::ptrdiff_t(starts[value] - bytes),
                   heap.begin() + std::ptrdiff_t(starts[value]));
        const size_t moved = map - bytes;
        for (unsigned i = value; i <= count; ++i)
            SetLittle(heap, moved + 4 + 2 * i, 2, starts[i] - bytes);
        SetLittle(heap, 0, 2, moved);
        EncodePstBlock(heap, method, blockId);
        block = std::move(heap);
    };
}

int64_t CopyWithTrailerSignatureFlipped(const fs::path& source, const fs::path& copy,
                                        uint64_t blockId) {
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const LeafEntry entry =
        FindLeafEntry(file, shape, shape.BlockRootRef, blockId & ~uint64_t{1}, ~uint64_t{1});
    if (entry.Page < 0) return -1;
    const uint64_t at = uint64_t(entry.Page) + entry.Entry;
    const uint64_t offset = Little(file, at + shape.IdSize, shape.IdSize);
    const uint64_t size = Little(file, at + 2 * shape.IdSize, 2);
    const FileLayoutDescription& fields = BlockFieldsOf(shape);
    const uint64_t signature = offset + StoredBlockSize(fields, uint32_t(size)) -
                               fields.BlockTrailerSize + fields.BlockTrailer.Signature;
    if (signature >= file.size()) return -1;
    file[signature] ^= 0x04;
    WriteAll(copy, file);
    return int64_t(signature);
}

}  // namespace pelmora::test
