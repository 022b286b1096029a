#include "support/DamagedCopies.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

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

int64_t CopyWithNodeBlockLost(const fs::path& source, const fs::path& copy, uint32_t node) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return -1;
    std::vector<uint8_t> file = ReadAll(source);
    const PageShape shape = ShapeOf(file);
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end()) return -1;
    const uint64_t blockId = own->DataBlockId & ~uint64_t{1};
    auto blockNamed = [&](uint64_t id) {
        return std::ranges::find_if(trees->Blocks, [&](const BlockRef& block) {
            return (block.C4Id & ~uint64_t{1}) == id;
        });
    };
    const auto block = blockNamed(blockId);
    if (block == trees->Blocks.end()) return -1;
    // The trailer ends the block's 64-byte units; a 32-bit file keeps the id before the
    // checksum, a Unicode file after it. The id changed names no block the tree lists.
    const unsigned trailer = shape.IdSize == 4 ? 12 : 16;
    const uint64_t end = block->Offset + (block->Size + trailer + 63) / 64 * 64;
    const uint64_t idAt = end - trailer + (shape.IdSize == 4 ? 4 : 8);
    constexpr uint64_t kFlippedBit = 0x1000;
    if (end > file.size() || blockNamed(blockId ^ kFlippedBit) != trees->Blocks.end()) return -1;
    file[idAt + 1] ^= uint8_t(kFlippedBit >> 8);
    // The block B-tree's entry: its offset moved by a 64-byte unit.
    const LeafEntry entry = FindLeafEntry(file, shape, shape.BlockRootRef, blockId, ~uint64_t{1});
    if (entry.Page < 0) return -1;
    file[uint64_t(entry.Page) + entry.Entry + shape.IdSize] ^= 0x40;
    RewritePageCrc(file, shape, uint64_t(entry.Page));
    WriteAll(copy, file);
    return int64_t(idAt + 1);
}

}  // namespace pelmora::test
