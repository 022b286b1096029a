#include "support/DamagedCopies.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "format/BlockEncoding.h"
#include "format/BlockTrailer.h"
#include "format/FileLayout.h"
#include "format/PstCrc.h"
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

// Writes file to copy when at names the place changed (0 or more); at either way.
int64_t WrittenAt(const fs::path& copy, const std::vector<uint8_t>& file, int64_t at) {
    if (at >= 0) WriteAll(copy, file);
    return at;
}

// A little-endian value of width bytes; the bytes past the end read as zeros.
uint64_t Little(const std::vector<uint8_t>& bytes, std::size_t at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width && at + i < bytes.size(); ++i)
        value |= uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

void SetLittle(std::vector<uint8_t>& bytes, std::size_t at, unsigned width, uint64_t value) {
    for (unsigned i = 0; i < width; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// The layout of a file of 512-byte pages, by its header's wVer: 14 and 15 are the 32-bit one.
const FileLayoutDescription& LayoutOf(const std::vector<uint8_t>& file) {
    return Little(file, 10, 2) <= 15 ? kAnsiFileLayout : kUnicodeFileLayout;
}

// The header's references to the roots of the node and block B-trees: each a block id, then
// the root page's offset.
unsigned NodeRootRef(const FileLayoutDescription& layout) {
    return layout.HeaderNbtRef + layout.IdSize;
}
unsigned BlockRootRef(const FileLayoutDescription& layout) {
    return layout.HeaderBbtRef + layout.IdSize;
}

constexpr uint8_t kNodeTreePage = 0x81;
// A node B-tree entry's key is its 32-bit node id; a block's ignores the reserved bit 0.
constexpr uint64_t kNodeKey = 0xFFFFFFFF;
constexpr uint64_t kBlockKey = ~uint64_t{1};

// The byte offset, in a leaf page, of the entry whose key (its first field, masked) is key; -1
// when the page does not list it.
int EntryOf(const std::vector<uint8_t>& file, const FileLayoutDescription& layout, uint64_t page,
            uint64_t key, uint64_t mask) {
    const unsigned size = file[page + layout.BtreeEntrySize];
    for (unsigned i = 0; i < file[page + layout.BtreeCount]; ++i)
        if ((Little(file, page + i * size, layout.IdSize) & mask) == key) return int(i * size);
    return -1;
}

// The leaf page of a B-tree, walked down from the header's root reference at rootRef, that
// holds the entry keyed key, and the entry's offset in it.
struct LeafEntry {
    int64_t Page = -1;
    int Entry = -1;
};
LeafEntry FindLeafEntry(const std::vector<uint8_t>& file, const FileLayoutDescription& layout,
                        unsigned rootRef, uint64_t key, uint64_t mask) {
    uint64_t page = Little(file, rootRef, layout.IdSize);
    for (int depth = 0; depth < 8 && page + layout.PageSize <= file.size(); ++depth) {
        if (file[page + layout.BtreeLevel] == 0) {
            const int entry = EntryOf(file, layout, page, key, mask);
            return entry >= 0 ? LeafEntry{int64_t(page), entry} : LeafEntry{};
        }
        const unsigned size = file[page + layout.BtreeEntrySize];
        uint64_t child = 0;
        for (unsigned i = 0; i < file[page + layout.BtreeCount] &&
                             Little(file, page + i * size, layout.IdSize) <= key;
             ++i)
            child = Little(file, page + i * size + 2 * layout.IdSize, layout.IdSize);
        page = child;
    }
    return {};
}

LeafEntry FindNode(const std::vector<uint8_t>& file, uint32_t node) {
    const FileLayoutDescription& layout = LayoutOf(file);
    return FindLeafEntry(file, layout, NodeRootRef(layout), node, kNodeKey);
}

// Makes the checksum of the B-tree page at page match its entries again.
void RewritePageCrc(std::vector<uint8_t>& file, const FileLayoutDescription& layout,
                    uint64_t page) {
    const uint32_t trailer = layout.PageTrailerAt();
    SetLittle(file, page + trailer + layout.PageTrailer.Crc, 4,
              BitwiseCrc(file.data() + page, trailer));
}

// The first allocation map of a Unicode file of 512-byte pages, the 64-byte units it maps, and
// how many.
constexpr uint64_t kFirstMap = 0x4400;
constexpr uint64_t kMapUnit = 64;
constexpr uint64_t kMapUnits = 496 * 8;

// Whether the first map marks unit free.
bool UnitFree(const std::vector<uint8_t>& file, uint64_t unit) {
    return ((file[kFirstMap + unit / 8] >> (7 - unit % 8)) & 1) == 0;
}

// Sets the field of width bytes at field in the entry at entry of the leaf page at page, whose
// checksum is then made to match.
void SetEntryField(std::vector<uint8_t>& file, const FileLayoutDescription& layout, uint64_t page,
                   int entry, unsigned field, unsigned width, uint64_t value) {
    SetLittle(file, page + entry + field, width, value);
    RewritePageCrc(file, layout, page);
}

// A node entry: its id, data block, subnode block, then its parent's 32-bit id.
void SetParent(std::vector<uint8_t>& file, const FileLayoutDescription& layout, uint64_t page,
               int entry, uint32_t parent) {
    SetEntryField(file, layout, page, entry, 3 * layout.IdSize, 4, parent);
}

// A block as the block B-tree lists it: its entry there, its id, where it lies and its size.
struct ListedBlock {
    LeafEntry Entry;
    uint64_t Id = 0;
    uint64_t Offset = 0;
    uint32_t Size = 0;
};
// Block id as the tree lists it; nothing when the tree does not, or when its stored bytes
// (its data, padding and trailer) pass the end of the file.
std::optional<ListedBlock> ListedBlockOf(const std::vector<uint8_t>& file, uint64_t id) {
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry entry =
        FindLeafEntry(file, layout, BlockRootRef(layout), id & kBlockKey, kBlockKey);
    if (entry.Page < 0) return std::nullopt;
    const uint64_t at = uint64_t(entry.Page) + entry.Entry;
    const ListedBlock block{entry, Little(file, at, layout.IdSize),
                            Little(file, at + layout.IdSize, layout.IdSize),
                            uint32_t(Little(file, at + 2 * layout.IdSize, 2))};
    if (block.Offset + StoredBlockSize(layout, block.Size) > file.size()) return std::nullopt;
    return block;
}

// Where a field of the trailer of block lies in the file.
uint64_t TrailerField(const FileLayoutDescription& layout, const ListedBlock& block,
                      uint32_t field) {
    return block.Offset + StoredBlockSize(layout, block.Size) - layout.BlockTrailerSize + field;
}

// A block of a copy being edited: where it lies and its stored bytes, decoded with Method
// when it has one.
struct EditedBlock {
    ListedBlock Where;
    std::vector<uint8_t> Bytes;
    std::optional<uint8_t> Method;
};

std::optional<EditedBlock> ReadBlock(const std::vector<uint8_t>& file, uint64_t id,
                                     std::optional<uint8_t> method = std::nullopt) {
    const auto block = ListedBlockOf(file, id);
    if (!block) return std::nullopt;
    EditedBlock read{*block,
                     {file.begin() + std::ptrdiff_t(block->Offset),
                      file.begin() + std::ptrdiff_t(block->Offset + block->Size)},
                     method};
    if (method) DecodePstBlock(read.Bytes, *method, block->Id);
    return read;
}

// Writes an edited block back in its place, encoded again when it was decoded, at its new
// size (none longer than its place): its padding zeroed, its trailer (the same id and
// signature, the new size, a checksum made again) at the end of its new 64-byte units, and
// its block B-tree entry given the new size, the page's checksum made to match. False when the
// block is empty or longer than its place.
bool WriteBlock(std::vector<uint8_t>& file, EditedBlock block) {
    const FileLayoutDescription& layout = LayoutOf(file);
    const ListedBlock& where = block.Where;
    std::vector<uint8_t>& bytes = block.Bytes;
    const uint64_t extent = StoredBlockSize(layout, where.Size);
    if (bytes.empty() || StoredBlockSize(layout, uint32_t(bytes.size())) > extent) return false;
    if (block.Method) EncodePstBlock(bytes, *block.Method, where.Id);
    const auto trailerAt = [&](uint32_t size) {
        return file.begin() + std::ptrdiff_t(where.Offset + StoredBlockSize(layout, size) -
                                             layout.BlockTrailerSize);
    };
    std::vector<uint8_t> trailer(trailerAt(where.Size),
                                 trailerAt(where.Size) + layout.BlockTrailerSize);
    std::fill_n(file.begin() + std::ptrdiff_t(where.Offset), extent, 0);
    std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(where.Offset));
    // The trailer starts with the size of the data.
    SetLittle(trailer, 0, 2, bytes.size());
    SetLittle(trailer, layout.BlockTrailer.Crc, 4, BitwiseCrc(bytes.data(), bytes.size()));
    std::copy(trailer.begin(), trailer.end(), trailerAt(uint32_t(bytes.size())));
    SetEntryField(file, layout, uint64_t(where.Entry.Page), where.Entry.Entry, 2 * layout.IdSize, 2,
                  bytes.size());
    return true;
}

// The entry of subnode in the one-level subnode list block listId (type 2, level 0, its entry
// count, then entries of id, data block and subnode block): the list, read, and where the entry
// lies in it.
struct SubnodeEntry {
    EditedBlock List;
    std::size_t At = 0;
    unsigned Width = 8;
    std::size_t Count = 0;
    uint64_t DataBlock() const { return Little(List.Bytes, At + Width, Width); }
};
std::optional<SubnodeEntry> FindSubnode(const std::vector<uint8_t>& file, uint64_t listId,
                                        uint64_t subnode) {
    auto list = ReadBlock(file, listId);
    if (!list) return std::nullopt;
    const std::vector<uint8_t>& bytes = list->Bytes;
    const unsigned width = LayoutOf(file).IdSize;
    const std::size_t first = width;
    const std::size_t count = Little(bytes, 2, 2);
    if (bytes.size() < 8 || bytes[0] != 2 || bytes[1] != 0 ||
        first + count * 3 * width > bytes.size())
        return std::nullopt;
    for (std::size_t at = first; at < first + count * 3 * width; at += 3 * width)
        if (Little(bytes, at, width) == subnode)
            return SubnodeEntry{std::move(*list), at, width, count};
    return std::nullopt;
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
    // A property context's record (id, type, value: 8 bytes) of property, in the one leaf of
    // its tree that the heap's user root heads; 0 when it has none.
    std::size_t PropertyRecord(uint16_t property) const {
        const auto header = Range(uint32_t(Little(Bytes, 4, 4)));
        if (header.second < header.first + 8) return 0;
        const auto records = Range(uint32_t(Little(Bytes, header.first + 4, 4)));
        for (std::size_t at = records.first; at + 8 <= records.second; at += 8)
            if (Little(Bytes, at, 2) == property) return at;
        return 0;
    }
    void Cut(std::size_t at, std::size_t count) {
        const std::size_t map = MapAt();
        for (std::size_t i = 0; i <= Allocations(); ++i) {
            const std::size_t field = map + 4 + 2 * i;
            const auto offset = std::size_t(Little(Bytes, field, 2));
            if (offset > at) SetLittle(Bytes, field, 2, offset - count);
        }
        Bytes.erase(Bytes.begin() + std::ptrdiff_t(at), Bytes.begin() + std::ptrdiff_t(at + count));
        SetLittle(Bytes, 0, 2, map > at ? map - count : map);
    }
};

// The node entry of node in a source of 512-byte pages, the copy's bytes and their encoding.
struct NodeInCopy {
    BTreeNode Node;
    std::vector<uint8_t> File;
    uint8_t Method = 0;
};
std::optional<NodeInCopy> NodeOf(const fs::path& source, uint32_t node) {
    const auto trees = ReadPstBTrees(source);
    if (!trees || trees->Layout.Pages4k) return std::nullopt;
    const auto own = std::ranges::find(trees->Nodes, uint64_t{node}, &BTreeNode::NodeId);
    if (own == trees->Nodes.end()) return std::nullopt;
    return NodeInCopy{*own, ReadAll(source), trees->CryptMethod};
}

// Loses the block blockId to a reader as CopyWithNodeBlockLost tells; the offset of the trailer
// byte changed, -1 when the block is not found.
int64_t LoseBlock(std::vector<uint8_t>& file, uint64_t blockId) {
    const FileLayoutDescription& layout = LayoutOf(file);
    // The id changed names no block the tree lists.
    constexpr uint64_t kFlippedBit = 0x1000;
    const auto block = ListedBlockOf(file, blockId);
    if (!block || FindLeafEntry(file, layout, BlockRootRef(layout),
                                (blockId ^ kFlippedBit) & kBlockKey, kBlockKey)
                          .Page >= 0)
        return -1;
    const uint64_t idAt = TrailerField(layout, *block, layout.BlockTrailer.Id);
    file[idAt + 1] ^= uint8_t(kFlippedBit >> 8);
    // The block B-tree's entry: its offset moved by a 64-byte unit.
    file[uint64_t(block->Entry.Page) + block->Entry.Entry + layout.IdSize] ^= 0x40;
    RewritePageCrc(file, layout, uint64_t(block->Entry.Page));
    return int64_t(idAt + 1);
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
    const FileLayoutDescription& layout = LayoutOf(file);
    const uint64_t root = Little(file, NodeRootRef(layout), layout.IdSize);
    ZeroedLeaf best;
    if (root + layout.PageSize > file.size() || file[root + layout.BtreeLevel] != 1) return best;
    for (unsigned i = 0; i < file[root + layout.BtreeCount]; ++i) {
        const uint64_t child = Little(
            file, root + i * file[root + layout.BtreeEntrySize] + 2 * layout.IdSize, layout.IdSize);
        if (child + layout.PageSize > file.size()) continue;
        int messages = 0;
        for (unsigned e = 0; e < file[child + layout.BtreeCount]; ++e) {
            const uint64_t node = Little(file, child + e * file[child + layout.BtreeEntrySize], 4);
            if ((node & 0x1F) == 0x04) ++messages;
        }
        if (messages > best.Messages) best = {int64_t(child), messages};
    }
    if (best.Offset < 0) return best;
    std::fill_n(file.begin() + best.Offset, layout.PageSize, 0);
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
    std::vector<uint8_t> file = ReadAll(source);
    for (const BTreeNode& node : trees->Nodes) {
        if ((node.NodeId & 0x1F) != 0x04 || node.SubnodeBlockId == 0) continue;
        const auto entry = FindSubnode(file, node.SubnodeBlockId, kRecipientTable);
        if (!entry) continue;
        auto table = ReadBlock(file, entry->DataBlock());
        if (!table || table->Bytes.size() < 4) return -1;
        table->Bytes[2] = 0;
        const uint64_t offset = table->Where.Offset;
        return WrittenAt(copy, file, WriteBlock(file, *table) ? int64_t(offset + 2) : -1);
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
    const FileLayoutDescription& layout = LayoutOf(file);
    const uint64_t kPage = layout.PageSize;
    if (layout.IdSize != 8 || file.size() < kFirstMap + kPage) return -1;
    const LeafEntry live = FindNode(file, node);
    if (live.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    // The last whole page behind the live leaf that the map marks free (its bits 0), or the
    // first ahead of it, skipping the map's own unit.
    int64_t free = -1;
    for (uint64_t at = kFirstMap + kPage;
         at + kPage <= std::min<uint64_t>(file.size(), kFirstMap + kMapUnits * kMapUnit);
         at += kPage) {
        bool allFree = true;
        for (uint64_t unit = (at - kFirstMap) / kMapUnit;
             unit < (at + kPage - kFirstMap) / kMapUnit; ++unit)
            allFree = allFree && UnitFree(file, unit);
        if (allFree && (beforeLive ? at < page && free < 0 : at > page)) free = int64_t(at);
    }
    if (free < 0) return -1;
    std::copy_n(file.begin() + std::ptrdiff_t(page), kPage, file.begin() + free);
    // The trailer's signature mixes the page's place with its id.
    const uint64_t trailer = uint64_t(free) + layout.PageTrailerAt();
    const uint64_t id = Little(file, trailer + layout.PageTrailer.Id, layout.IdSize);
    SetLittle(file, trailer + layout.PageTrailer.Signature, 2,
              ComputeBlockSignature(uint64_t(free), id));
    SetParent(file, layout, uint64_t(free), live.Entry, oldParent);
    WriteAll(copy, file);
    return free;
}

int CopyWithOlderEntriesMoved(const fs::path& source, const fs::path& copy, uint32_t node,
                              uint32_t oldParent) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const int64_t live = FindNode(file, node).Page;
    if (live < 0) return 0;
    int moved = 0;
    const uint32_t trailer = layout.PageTrailerAt();
    for (uint64_t page = 0; page + layout.PageSize <= file.size(); page += layout.PageSize) {
        // The trailer's page type, and the same again.
        if (int64_t(page) == live || file[page + trailer] != kNodeTreePage ||
            file[page + trailer + 1] != kNodeTreePage || file[page + layout.BtreeLevel] != 0)
            continue;
        const int entry = EntryOf(file, layout, page, node, kNodeKey);
        if (entry < 0) continue;
        SetParent(file, layout, page, entry, oldParent);
        ++moved;
    }
    if (moved > 0) WriteAll(copy, file);
    return moved;
}

int64_t CopyWithLiveParent(const fs::path& source, const fs::path& copy, uint32_t node,
                           uint32_t parent) {
    std::vector<uint8_t> file = ReadAll(source);
    const LeafEntry live = FindNode(file, node);
    if (live.Page < 0) return -1;
    SetParent(file, LayoutOf(file), uint64_t(live.Page), live.Entry, parent);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveNodeRenamed(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint32_t id) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    if (live.Page < 0) return -1;
    SetEntryField(file, layout, uint64_t(live.Page), live.Entry, 0, layout.IdSize, id);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithNodeLeafCount(const fs::path& source, const fs::path& copy, uint32_t node,
                              uint32_t FileLayoutDescription::*count, uint8_t value) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    if (live.Page < 0) return -1;
    file[uint64_t(live.Page) + layout.*count] = value;
    RewritePageCrc(file, layout, uint64_t(live.Page));
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithNodeLeafLevel(const fs::path& source, const fs::path& copy, uint32_t node,
                              uint8_t level) {
    return CopyWithNodeLeafCount(source, copy, node, &FileLayoutDescription::BtreeLevel, level);
}

int64_t CopyWithOlderTreePage(const fs::path& source, const fs::path& copy, bool nodeTree,
                              bool child) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const unsigned id = layout.IdSize;
    const uint8_t type = nodeTree ? kNodeTreePage : kNodeTreePage - 1;
    std::size_t ref = (nodeTree ? layout.HeaderNbtRef : layout.HeaderBbtRef) + id;
    const uint64_t root = Little(file, ref, id);
    if (root + layout.PageSize > file.size()) return -1;
    // A root's level is its own: any other page of the tree may stand in for it.
    std::optional<unsigned> level;
    if (child) {
        if (file[root + layout.BtreeLevel] == 0) return -1;
        level = file[root + layout.BtreeLevel] - 1u;
        ref = root + 2 * id;  // the first entry's offset: a key, the page's id, then its offset
    }
    // The tree's own pages: a child's stand-in is none of them.
    std::vector<uint64_t> live{root};
    for (std::size_t i = 0; i < live.size(); ++i) {
        const uint64_t page = live[i];
        if (page + layout.PageSize > file.size() || file[page + layout.BtreeLevel] == 0) continue;
        const unsigned size = file[page + layout.BtreeEntrySize];
        for (unsigned e = 0; e < file[page + layout.BtreeCount]; ++e)
            live.push_back(Little(file, page + e * size + 2 * id, id));
    }
    const uint32_t trailer = layout.PageTrailerAt();
    int64_t other = -1;
    uint64_t otherId = 0;
    for (uint64_t page = 0; page + layout.PageSize <= file.size(); page += layout.PageSize) {
        const uint64_t pageId = Little(file, page + trailer + layout.PageTrailer.Id, id);
        if (file[page + trailer] != type || file[page + trailer + 1] != type ||
            (level && file[page + layout.BtreeLevel] != *level) || page == root ||
            (child && std::find(live.begin(), live.end(), page) != live.end()) ||
            Little(file, page + trailer + layout.PageTrailer.Crc, 4) !=
                BitwiseCrc(file.data() + page, trailer) ||
            (other >= 0 && pageId < otherId))
            continue;
        other = int64_t(page);
        otherId = pageId;
    }
    if (other < 0) return -1;
    SetLittle(file, ref, id, uint64_t(other));
    if (child) RewritePageCrc(file, layout, root);
    WriteAll(copy, file);
    return other;
}

int64_t CopyWithLiveEntryDropped(const fs::path& source, const fs::path& copy, uint32_t node) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    if (live.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    const unsigned size = file[page + layout.BtreeEntrySize];
    const unsigned count = file[page + layout.BtreeCount];
    // The entries after it move up one place, and the freed last place is zeroed.
    const auto first = file.begin() + std::ptrdiff_t(page) + live.Entry;
    const auto end = file.begin() + std::ptrdiff_t(page + count * size);
    std::copy(first + size, end, first);
    std::fill(end - size, end, uint8_t{0});
    file[page + layout.BtreeCount] = uint8_t(count - 1);
    RewritePageCrc(file, layout, page);
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveSubnodesCleared(const fs::path& source, const fs::path& copy, uint32_t node) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    const unsigned field = 2 * layout.IdSize;
    if (live.Page < 0 || Little(file, uint64_t(live.Page) + live.Entry + field, layout.IdSize) == 0)
        return -1;
    SetEntryField(file, layout, uint64_t(live.Page), live.Entry, field, layout.IdSize, 0);
    WriteAll(copy, file);
    return live.Page;
}

namespace {

// Where a node B-tree leaf entry's data block id stands, its subnode block id right after.
std::vector<uint8_t>::iterator BlockIdsOf(std::vector<uint8_t>& file,
                                          const FileLayoutDescription& layout,
                                          const LeafEntry& entry) {
    return file.begin() + std::ptrdiff_t(entry.Page + entry.Entry + layout.IdSize);
}

}  // namespace

int64_t CopyWithLiveDataOf(const fs::path& source, const fs::path& copy, uint32_t node,
                           uint32_t from) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    const LeafEntry other = FindNode(file, from);
    if (live.Page < 0 || other.Page < 0) return -1;
    std::copy_n(BlockIdsOf(file, layout, other), 2 * layout.IdSize, BlockIdsOf(file, layout, live));
    RewritePageCrc(file, layout, uint64_t(live.Page));
    WriteAll(copy, file);
    return live.Page;
}

int64_t CopyWithLiveDataSwapped(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint32_t other) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry one = FindNode(file, node);
    const LeafEntry two = FindNode(file, other);
    if (one.Page < 0 || two.Page < 0) return -1;
    const auto first = BlockIdsOf(file, layout, one);
    std::swap_ranges(first, first + 2 * layout.IdSize, BlockIdsOf(file, layout, two));
    RewritePageCrc(file, layout, uint64_t(one.Page));
    RewritePageCrc(file, layout, uint64_t(two.Page));
    WriteAll(copy, file);
    return one.Page;
}

int64_t CopyWithSecondLiveEntry(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint32_t parent, uint32_t from, bool ahead) {
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry live = FindNode(file, node);
    const LeafEntry other = FindNode(file, from);
    if (live.Page < 0 || other.Page < 0) return -1;
    const auto page = uint64_t(live.Page);
    const unsigned size = file[page + layout.BtreeEntrySize];
    const unsigned count = file[page + layout.BtreeCount];
    if ((count + 1) * size > layout.BtreeCount) return -1;
    std::vector<uint8_t> entry(file.begin() + std::ptrdiff_t(page) + live.Entry,
                               file.begin() + std::ptrdiff_t(page) + live.Entry + size);
    std::copy_n(file.begin() + std::ptrdiff_t(other.Page + other.Entry + layout.IdSize),
                2 * layout.IdSize, entry.begin() + layout.IdSize);
    const int place = live.Entry + (ahead ? 0 : int(size));
    const auto at = file.begin() + std::ptrdiff_t(page) + place;
    std::copy_backward(at, file.begin() + std::ptrdiff_t(page + count * size),
                       file.begin() + std::ptrdiff_t(page + (count + 1) * size));
    std::copy(entry.begin(), entry.end(), at);
    file[page + layout.BtreeCount] = uint8_t(count + 1);
    SetParent(file, layout, page, place, parent);
    WriteAll(copy, file);
    return live.Page;
}

namespace {

// The first place of size bytes (whole units) that the first allocation map marks free, then
// marked in use, the map's checksum made to match; -1 when there is none.
int64_t AllocateInFirstMap(std::vector<uint8_t>& file, const FileLayoutDescription& layout,
                           uint64_t size) {
    const uint64_t units = (size + kMapUnit - 1) / kMapUnit;
    const uint64_t last = std::min<uint64_t>(kMapUnits, (file.size() - kFirstMap) / kMapUnit);
    for (uint64_t first = 0; first + units <= last; ++first) {
        uint64_t run = 0;
        while (run < units && UnitFree(file, first + run)) ++run;
        if (run < units) {
            first += run;
            continue;
        }
        for (uint64_t unit = first; unit < first + units; ++unit)
            file[kFirstMap + unit / 8] |= uint8_t(0x80 >> (unit % 8));
        RewritePageCrc(file, layout, kFirstMap);
        return int64_t(kFirstMap + first * kMapUnit);
    }
    return -1;
}

// The live node B-tree's entry of node that names parent; none when the tree has no such entry.
LeafEntry FindNodeUnder(const std::vector<uint8_t>& file, uint32_t node, uint32_t parent) {
    const FileLayoutDescription& layout = LayoutOf(file);
    const LeafEntry first = FindNode(file, node);
    if (first.Page < 0) return {};
    const auto page = uint64_t(first.Page);
    const unsigned size = file[page + layout.BtreeEntrySize];
    for (unsigned i = 0; i < file[page + layout.BtreeCount]; ++i) {
        const uint64_t at = page + i * size;
        if ((Little(file, at, layout.IdSize) & kNodeKey) == node &&
            Little(file, at + 3 * layout.IdSize, 4) == parent)
            return {first.Page, int(i * size)};
    }
    return {};
}

}  // namespace

int64_t CopyWithDataCopiedBelow(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint32_t parent) {
    const auto trees = ReadPstBTrees(source);
    std::vector<uint8_t> file = ReadAll(source);
    const FileLayoutDescription& layout = LayoutOf(file);
    // Data block ids step by 4: bit 0 is reserved, bit 1 marks a block of the tree's own.
    constexpr uint64_t kIdStep = 4;
    const LeafEntry entry = FindNodeUnder(file, node, parent);
    if (!trees || layout.IdSize != 8 || file.size() < kFirstMap + layout.PageSize || entry.Page < 0)
        return -1;
    const uint64_t blockId = Little(file, uint64_t(entry.Page) + entry.Entry + layout.IdSize, 8);
    const auto original = ReadBlock(file, blockId, trees->CryptMethod);
    if (!original || original->Where.Entry.Entry == 0) return -1;
    // The id below the block's in its own leaf page, after the entry ahead of it: the page's
    // place in the tree above it holds the new id too.
    const auto leaf = uint64_t(original->Where.Entry.Page);
    const int at = original->Where.Entry.Entry;
    const unsigned size = file[leaf + layout.BtreeEntrySize];
    const unsigned count = file[leaf + layout.BtreeCount];
    const uint64_t ahead = Little(file, leaf + at - size, 8) & kBlockKey;
    const uint64_t id = (original->Where.Id & kBlockKey) - kIdStep;
    if (id <= ahead || (count + 1) * size > layout.BtreeCount) return -1;
    const int64_t place =
        AllocateInFirstMap(file, layout, StoredBlockSize(layout, original->Where.Size));
    if (place < 0) return -1;
    std::vector<uint8_t> bytes = original->Bytes;
    EncodePstBlock(bytes, trees->CryptMethod, id);
    std::copy(bytes.begin(), bytes.end(), file.begin() + place);
    // The trailer: the size, the signature of the id at its place, the checksum, the id.
    const uint64_t trailer =
        uint64_t(place) + StoredBlockSize(layout, original->Where.Size) - layout.BlockTrailerSize;
    SetLittle(file, trailer, 2, bytes.size());
    SetLittle(file, trailer + layout.BlockTrailer.Signature, 2,
              ComputeBlockSignature(uint64_t(place), id));
    SetLittle(file, trailer + layout.BlockTrailer.Crc, 4, BitwiseCrc(bytes.data(), bytes.size()));
    SetLittle(file, trailer + layout.BlockTrailer.Id, 8, id);
    // Its block B-tree entry, made from the original's, ahead of it.
    std::vector<uint8_t> listed(file.begin() + std::ptrdiff_t(leaf) + at,
                                file.begin() + std::ptrdiff_t(leaf) + at + size);
    SetLittle(listed, 0, 8, id);
    SetLittle(listed, 8, 8, uint64_t(place));
    const auto into = file.begin() + std::ptrdiff_t(leaf) + at;
    std::copy_backward(into, file.begin() + std::ptrdiff_t(leaf + count * size),
                       file.begin() + std::ptrdiff_t(leaf + (count + 1) * size));
    std::copy(listed.begin(), listed.end(), into);
    file[leaf + layout.BtreeCount] = uint8_t(count + 1);
    RewritePageCrc(file, layout, leaf);
    SetEntryField(file, layout, uint64_t(entry.Page), entry.Entry, layout.IdSize, 8, id);
    WriteAll(copy, file);
    return place;
}

void CopyTruncated(const fs::path& source, const fs::path& copy, uint64_t size) {
    std::vector<uint8_t> file = ReadAll(source);
    file.resize(std::min<std::size_t>(file.size(), size));
    WriteAll(copy, file);
}

int64_t CopyWithNodeBlockLost(const fs::path& source, const fs::path& copy, uint32_t node) {
    auto own = NodeOf(source, node);
    if (!own) return -1;
    return WrittenAt(copy, own->File, LoseBlock(own->File, own->Node.DataBlockId & kBlockKey));
}

int64_t CopyWithValueHeapIdLost(const fs::path& source, const fs::path& copy, uint32_t node,
                                uint16_t property) {
    auto own = NodeOf(source, node);
    if (!own || (own->Node.DataBlockId & 2) != 0) return -1;
    auto block = ReadBlock(own->File, own->Node.DataBlockId, own->Method);
    if (!block) return -1;
    const OnePageHeap heap{block->Bytes};
    const std::size_t record = heap.Valid() ? heap.PropertyRecord(property) : 0;
    if (record == 0) return -1;
    SetLittle(block->Bytes, record + 4, 4, (heap.Allocations() + 1) << 5);
    const uint64_t at = block->Where.Offset + record + 4;
    return WrittenAt(copy, own->File, WriteBlock(own->File, *block) ? int64_t(at) : -1);
}

int64_t CopyWithPropertyRecordSet(const fs::path& source, const fs::path& copy, uint32_t node,
                                  uint16_t property, RecordField field, uint32_t value) {
    auto own = NodeOf(source, node);
    if (!own || (own->Node.DataBlockId & 2) != 0) return -1;
    auto block = ReadBlock(own->File, own->Node.DataBlockId, own->Method);
    if (!block) return -1;
    const OnePageHeap heap{block->Bytes};
    const std::size_t record = heap.Valid() ? heap.PropertyRecord(property) : 0;
    if (record == 0) return -1;
    const auto at = record + unsigned(field);
    SetLittle(block->Bytes, at, field == RecordField::Value ? 4 : 2, value);
    return WrittenAt(copy, own->File,
                     WriteBlock(own->File, *block) ? int64_t(block->Where.Offset + at) : -1);
}

int64_t CopyWithPropertyValueEdited(const fs::path& source, const fs::path& copy, uint32_t node,
                                    uint16_t property,
                                    const std::function<void(std::vector<uint8_t>&)>& edit) {
    auto own = NodeOf(source, node);
    if (!own || (own->Node.DataBlockId & 2) != 0) return -1;
    auto block = ReadBlock(own->File, own->Node.DataBlockId, own->Method);
    if (!block) return -1;
    OnePageHeap heap{block->Bytes};
    const std::size_t record = heap.Valid() ? heap.PropertyRecord(property) : 0;
    const auto [first, end] = record ? heap.Range(uint32_t(Little(block->Bytes, record + 4, 4)))
                                     : std::pair<std::size_t, std::size_t>{0, 0};
    if (end <= first) return -1;
    std::vector<uint8_t> value(block->Bytes.begin() + std::ptrdiff_t(first),
                               block->Bytes.begin() + std::ptrdiff_t(end));
    edit(value);
    if (value.size() > end - first) return -1;
    heap.Cut(first + value.size(), end - first - value.size());
    std::copy(value.begin(), value.end(), block->Bytes.begin() + std::ptrdiff_t(first));
    const uint64_t offset = block->Where.Offset;
    return WrittenAt(copy, own->File, WriteBlock(own->File, *block) ? int64_t(offset) : -1);
}

int64_t CopyWithSubnodeDropped(const fs::path& source, const fs::path& copy, uint32_t node,
                               uint32_t subnode) {
    auto own = NodeOf(source, node);
    if (!own || own->Node.SubnodeBlockId == 0) return -1;
    auto entry = FindSubnode(own->File, own->Node.SubnodeBlockId, subnode);
    if (!entry) return -1;
    std::vector<uint8_t>& list = entry->List.Bytes;
    list.erase(list.begin() + std::ptrdiff_t(entry->At),
               list.begin() + std::ptrdiff_t(entry->At + 3 * entry->Width));
    SetLittle(list, 2, 2, entry->Count - 1);
    const uint64_t offset = entry->List.Where.Offset;
    return WrittenAt(copy, own->File, WriteBlock(own->File, entry->List) ? int64_t(offset) : -1);
}

int64_t CopyWithSubnodeRenamed(const fs::path& source, const fs::path& copy, uint32_t node,
                               uint32_t subnode, uint32_t id) {
    auto own = NodeOf(source, node);
    if (!own || own->Node.SubnodeBlockId == 0) return -1;
    auto entry = FindSubnode(own->File, own->Node.SubnodeBlockId, subnode);
    if (!entry) return -1;
    SetLittle(entry->List.Bytes, entry->At, 4, id);
    const uint64_t offset = entry->List.Where.Offset;
    return WrittenAt(copy, own->File, WriteBlock(own->File, entry->List) ? int64_t(offset) : -1);
}

namespace {

// Takes the row keyed key (its row id) out of the table whose heap is the one block tableBlock:
// out of its rows and its row index, the block's size and checksum, and its block B-tree entry,
// made to match. The offset of the block; -1 when the table has no such row.
int64_t DropTableRow(std::vector<uint8_t>& file, uint8_t method, uint64_t tableBlock,
                     uint32_t key) {
    if ((tableBlock & 2) != 0) return -1;
    auto table = ReadBlock(file, tableBlock, method);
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
        if (Little(bytes, r, 4) == key) record = r, row = Little(bytes, r + 4, valueSize);
    if (record == 0) return -1;
    for (std::size_t r = index.first; r + recordSize <= index.second; r += recordSize) {
        const uint64_t place = Little(bytes, r + 4, valueSize);
        if (place > row) SetLittle(bytes, r + 4, valueSize, place - 1);
    }
    heap.Cut(record, recordSize);
    const auto rows = heap.Range(rowsHid);
    if (rows.first + (row + 1) * rowSize > rows.second ||
        Little(bytes, rows.first + row * rowSize, 4) != key)
        return -1;
    heap.Cut(rows.first + row * rowSize, rowSize);
    const uint64_t offset = table->Where.Offset;
    return WriteBlock(file, *table) ? int64_t(offset) : -1;
}

}  // namespace

int64_t CopyWithAttachmentRowDropped(const fs::path& source, const fs::path& copy, uint32_t node,
                                     uint32_t attachment) {
    constexpr uint64_t kAttachmentTable = 0x671;
    auto own = NodeOf(source, node);
    if (!own || own->Node.SubnodeBlockId == 0) return -1;
    const auto entry = FindSubnode(own->File, own->Node.SubnodeBlockId, kAttachmentTable);
    if (!entry) return -1;
    return WrittenAt(copy, own->File,
                     DropTableRow(own->File, own->Method, entry->DataBlock(), attachment));
}

int64_t CopyWithTableRowDropped(const fs::path& source, const fs::path& copy, uint32_t table,
                                uint32_t row) {
    auto own = NodeOf(source, table);
    if (!own) return -1;
    return WrittenAt(copy, own->File,
                     DropTableRow(own->File, own->Method, own->Node.DataBlockId, row));
}

namespace {

// The data block id of the subnode nid met after `occurrence` others of its id, searching the
// one-level subnode list listId and the lists its entries name, depth first; 0 when none.
uint64_t NestedSubnodeData(const std::vector<uint8_t>& file, uint64_t listId, uint64_t nid,
                           unsigned& occurrence, int depth = 0) {
    const auto list = ReadBlock(file, listId);
    const unsigned width = LayoutOf(file).IdSize;
    if (!list || depth > 8) return 0;
    const std::vector<uint8_t>& bytes = list->Bytes;
    const std::size_t count = Little(bytes, 2, 2);
    if (bytes.size() < 8 || bytes[0] != 2 || bytes[1] != 0 ||
        width + count * 3 * width > bytes.size())
        return 0;
    for (std::size_t at = width; at < width + count * 3 * width; at += 3 * width) {
        // A node id takes the low four bytes of its field; the rest is padding, not always 0.
        if (Little(bytes, at, 4) == nid && occurrence-- == 0)
            return Little(bytes, at + width, width);
        const uint64_t nested = Little(bytes, at + 2 * width, width);
        if (nested == 0) continue;
        if (const uint64_t found = NestedSubnodeData(file, nested, nid, occurrence, depth + 1))
            return found;
    }
    return 0;
}

// A table context's TCINFO in a one-page heap: where it starts, and the heap ids it names.
struct TableInfo {
    std::size_t At = 0;
    std::size_t Columns = 0;
    std::size_t RowWidth = 0;
    uint32_t RowIndex = 0;
    uint32_t Rows = 0;
};
std::optional<TableInfo> TableInfoOf(const OnePageHeap& heap) {
    const auto info = heap.Range(uint32_t(Little(heap.Bytes, 4, 4)));
    if (info.second < info.first + 22 || heap.Bytes[info.first] != 0x7C) return std::nullopt;
    const std::size_t columns = heap.Bytes[info.first + 1];
    if (info.first + 22 + 8 * columns > info.second) return std::nullopt;
    return TableInfo{info.first, columns, Little(heap.Bytes, info.first + 8, 2),
                     uint32_t(Little(heap.Bytes, info.first + 10, 4)),
                     uint32_t(Little(heap.Bytes, info.first + 14, 4))};
}

}  // namespace

TableHeapEdit RowIndexEntryDropped() {
    return [](std::vector<uint8_t>& bytes) {
        OnePageHeap heap{bytes};
        const auto info = heap.Valid() ? TableInfoOf(heap) : std::nullopt;
        if (!info) return false;
        const auto header = heap.Range(info->RowIndex);
        if (header.second < header.first + 8 || bytes[header.first + 3] != 0) return false;
        const unsigned keySize = bytes[header.first + 1];
        const unsigned valueSize = bytes[header.first + 2];
        if (keySize != 4 || (valueSize != 2 && valueSize != 4)) return false;
        const auto index = heap.Range(uint32_t(Little(bytes, header.first + 4, 4)));
        const unsigned recordSize = keySize + valueSize;
        std::size_t last = 0;
        uint64_t place = 0;
        for (std::size_t r = index.first; r + recordSize <= index.second; r += recordSize) {
            if (last == 0 || Little(bytes, r + 4, valueSize) >= place)
                last = r, place = Little(bytes, r + 4, valueSize);
        }
        if (last == 0) return false;
        heap.Cut(last, recordSize);
        return true;
    };
}

namespace {

// The descriptor of the column of property in a table's one-page heap changed by edit, given
// the descriptor's place in the heap.
TableHeapEdit ColumnDescriptorEdited(uint16_t property,
                                     std::function<void(std::vector<uint8_t>&, std::size_t)> edit) {
    return [=](std::vector<uint8_t>& bytes) {
        OnePageHeap heap{bytes};
        const auto info = heap.Valid() ? TableInfoOf(heap) : std::nullopt;
        if (!info) return false;
        for (std::size_t c = 0; c < info->Columns; ++c) {
            const std::size_t at = info->At + 22 + 8 * c;
            if (Little(bytes, at + 2, 2) != property) continue;
            edit(bytes, at);
            return true;
        }
        return false;
    };
}

}  // namespace

TableHeapEdit ColumnMovedTo(uint16_t property, uint16_t offset) {
    return ColumnDescriptorEdited(property, [offset](std::vector<uint8_t>& bytes, std::size_t at) {
        SetLittle(bytes, at + 4, 2, offset);
    });
}

TableHeapEdit ColumnTagSetTo(uint16_t property, uint32_t tag) {
    return ColumnDescriptorEdited(property, [tag](std::vector<uint8_t>& bytes, std::size_t at) {
        SetLittle(bytes, at, 4, tag);
    });
}

TableHeapEdit FirstRowBitmapZeroed(std::size_t zeroed) {
    return [zeroed](std::vector<uint8_t>& bytes) {
        OnePageHeap heap{bytes};
        const auto info = heap.Valid() ? TableInfoOf(heap) : std::nullopt;
        if (!info || info->Rows == 0 || (info->Rows & 0x1F) != 0) return false;
        const auto matrix = heap.Range(info->Rows);
        // rgib[TCI_1b] and rgib[TCI_bm]: where the bitmap starts and ends in a row.
        const std::size_t bitmap = Little(bytes, info->At + 6, 2);
        if (bitmap >= info->RowWidth || matrix.first + info->RowWidth > matrix.second) return false;
        const std::size_t end = std::min<std::size_t>(
            info->RowWidth, bitmap + std::min(zeroed, info->RowWidth - bitmap));
        std::fill(bytes.begin() + std::ptrdiff_t(matrix.first + bitmap),
                  bytes.begin() + std::ptrdiff_t(matrix.first + end), uint8_t{0});
        return true;
    };
}

namespace {

// Where row's cell of property lies in a one-page table heap, and its width; nothing where the
// heap holds no such table, row or column.
std::optional<std::pair<std::size_t, unsigned>> CellPlace(const std::vector<uint8_t>& bytes,
                                                          const OnePageHeap& heap, std::size_t row,
                                                          uint16_t property) {
    const auto info = heap.Valid() ? TableInfoOf(heap) : std::nullopt;
    if (!info || info->Rows == 0 || (info->Rows & 0x1F) != 0) return std::nullopt;
    const auto matrix = heap.Range(info->Rows);
    const std::size_t start = matrix.first + row * info->RowWidth;
    if (start + info->RowWidth > matrix.second) return std::nullopt;
    for (std::size_t c = 0; c < info->Columns; ++c) {
        const std::size_t at = info->At + 22 + 8 * c;
        if (Little(bytes, at + 2, 2) == property)
            return std::pair{start + Little(bytes, at + 4, 2), unsigned(bytes[at + 6])};
    }
    return std::nullopt;
}

}  // namespace

TableHeapEdit CellSetTo(std::size_t row, uint16_t property, uint32_t value) {
    return [=](std::vector<uint8_t>& bytes) {
        OnePageHeap heap{bytes};
        const auto cell = CellPlace(bytes, heap, row, property);
        if (!cell || cell->second > 4) return false;
        SetLittle(bytes, cell->first, cell->second, value);
        return true;
    };
}

TableHeapEdit CellValueStartMovedBack(std::size_t row, uint16_t property) {
    return [=](std::vector<uint8_t>& bytes) {
        OnePageHeap heap{bytes};
        const auto cell = CellPlace(bytes, heap, row, property);
        if (!cell || cell->second != 4) return false;
        const auto hid = uint32_t(Little(bytes, cell->first, 4));
        const std::size_t index = (hid >> 5) & 0x7FF;
        const auto value = heap.Range(hid);
        // The allocation before it must keep a byte.
        if (index < 2 || value.second == 0 ||
            heap.Range(hid - 0x20).second - 1 <= heap.Range(hid - 0x20).first)
            return false;
        const std::size_t field = heap.MapAt() + 4 + 2 * (index - 1);
        SetLittle(bytes, field, 2, value.first - 1);
        return true;
    };
}

TableHeapEdit PropertyRecordSetTo(uint16_t property, RecordField field, uint32_t value) {
    return [=](std::vector<uint8_t>& bytes) {
        const OnePageHeap heap{bytes};
        const std::size_t record = heap.Valid() ? heap.PropertyRecord(property) : 0;
        if (record == 0) return false;
        SetLittle(bytes, record + unsigned(field), field == RecordField::Value ? 4 : 2, value);
        return true;
    };
}

TableHeapEdit PropertyValueCut(uint16_t property, unsigned bytes) {
    return [=](std::vector<uint8_t>& decoded) {
        OnePageHeap heap{decoded};
        const std::size_t record = heap.Valid() ? heap.PropertyRecord(property) : 0;
        const auto value = record ? heap.Range(uint32_t(Little(decoded, record + 4, 4)))
                                  : std::pair<std::size_t, std::size_t>{0, 0};
        if (value.second == 0 || value.second - value.first < bytes) return false;
        heap.Cut(value.second - bytes, bytes);
        return true;
    };
}

TableHeapEdit PropertyTreeEmptied() {
    return [](std::vector<uint8_t>& bytes) {
        const OnePageHeap heap{bytes};
        const auto header = heap.Valid() ? heap.Range(uint32_t(Little(bytes, 4, 4)))
                                         : std::pair<std::size_t, std::size_t>{0, 0};
        if (header.second < header.first + 8 || bytes[header.first] != 0xB5) return false;
        SetLittle(bytes, header.first + 4, 4, 0);
        return true;
    };
}

int64_t CopyWithTableEdited(const fs::path& source, const fs::path& copy, uint32_t node,
                            uint32_t table, unsigned occurrence, const TableHeapEdit& edit) {
    auto own = NodeOf(source, node);
    if (!own || own->Node.SubnodeBlockId == 0) return -1;
    const uint64_t tableBlock =
        NestedSubnodeData(own->File, own->Node.SubnodeBlockId, table, occurrence);
    if (tableBlock == 0 || (tableBlock & 2) != 0) return -1;
    auto block = ReadBlock(own->File, tableBlock, own->Method);
    if (!block || !edit(block->Bytes)) return -1;
    const uint64_t offset = block->Where.Offset;
    return WrittenAt(copy, own->File, WriteBlock(own->File, *block) ? int64_t(offset) : -1);
}

namespace {

// Copies source to copy with node's property context (a one-block heap whose BTH is one leaf)
// changed by edit, given the block's bytes, its heap and where the BTH header starts: edit gives
// the offset in the block of the field it changed, or nothing where the context is not laid out
// as it needs. The block's checksum is made to match. The field's offset in the file; -1 when
// the context is not so laid out.
int64_t CopyWithOneLeafContextEdited(
    const fs::path& source, const fs::path& copy, uint32_t node,
    const std::function<std::optional<std::size_t>(std::vector<uint8_t>&, const OnePageHeap&,
                                                   std::size_t)>& edit) {
    auto own = NodeOf(source, node);
    if (!own || (own->Node.DataBlockId & 2) != 0) return -1;
    auto block = ReadBlock(own->File, own->Node.DataBlockId, own->Method);
    if (!block) return -1;
    std::vector<uint8_t>& bytes = block->Bytes;
    const OnePageHeap heap{bytes};
    if (!heap.Valid()) return -1;
    const auto header = heap.Range(uint32_t(Little(bytes, 4, 4)));
    if (header.second < header.first + 8 || bytes[header.first + 3] != 0) return -1;
    const auto field = edit(bytes, heap, header.first);
    if (!field) return -1;
    const uint64_t at = block->Where.Offset + *field;
    return WrittenAt(copy, own->File, WriteBlock(own->File, *block) ? int64_t(at) : -1);
}

}  // namespace

int64_t CopyWithPropertyRecordsPastMap(const fs::path& source, const fs::path& copy,
                                       uint32_t node) {
    return CopyWithOneLeafContextEdited(
        source, copy, node,
        [](std::vector<uint8_t>& bytes, const OnePageHeap& heap,
           std::size_t header) -> std::optional<std::size_t> {
            const auto leaf = uint32_t(Little(bytes, header + 4, 4));
            if (((leaf >> 5) & 0x7FF) != heap.Allocations()) return std::nullopt;
            // The last allocation ends where the map's last offset says.
            const std::size_t field = heap.MapAt() + 4 + 2 * heap.Allocations();
            SetLittle(bytes, field, 2, heap.MapAt() + 2);
            return field;
        });
}

int64_t CopyWithPropertyTreeEmptied(const fs::path& source, const fs::path& copy, uint32_t node) {
    return CopyWithOneLeafContextEdited(source, copy, node,
                                        [](std::vector<uint8_t>& bytes, const OnePageHeap&,
                                           std::size_t header) -> std::optional<std::size_t> {
                                            // A tree whose root is heap id 0 holds no record: a
                                            // context with no value at all.
                                            SetLittle(bytes, header + 4, 4, 0);
                                            return header + 4;
                                        });
}

int64_t CopyWithHeapPageLost(const fs::path& source, const fs::path& copy, uint32_t node,
                             unsigned page) {
    auto own = NodeOf(source, node);
    if (!own || (own->Node.DataBlockId & 2) == 0) return -1;
    // A one-level data tree: type 1, level 1, its entry count, its total size, then the ids of
    // its leaf blocks, the heap's pages in order.
    const auto tree = ReadBlock(own->File, own->Node.DataBlockId);
    const unsigned width = LayoutOf(own->File).IdSize;
    if (!tree || tree->Bytes.size() < 8 || tree->Bytes[0] != 1 || tree->Bytes[1] != 1 ||
        page >= Little(tree->Bytes, 2, 2) || 8 + (page + 1) * width > tree->Bytes.size())
        return -1;
    return WrittenAt(copy, own->File,
                     LoseBlock(own->File, Little(tree->Bytes, 8 + page * width, width)));
}

int64_t CopyWithBlockRewritten(const fs::path& source, const fs::path& copy, uint64_t blockId,
                               const std::function<void(std::vector<uint8_t>&)>& edit) {
    std::vector<uint8_t> file = ReadAll(source);
    auto block = ReadBlock(file, blockId);
    if (!block) return -1;
    edit(block->Bytes);
    const uint64_t offset = block->Where.Offset;
    return WrittenAt(copy, file, WriteBlock(file, *block) ? int64_t(offset) : -1);
}

int CopyWithDecodedBlocksEdited(
    const fs::path& source, const fs::path& copy,
    const std::function<bool(std::vector<uint8_t>& bytes, const PstBTrees& trees)>& edit) {
    const auto trees = ReadPstBTrees(source);
    if (!trees) return 0;
    fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
    int edited = 0;
    for (const BlockRef& block : trees->Blocks) {
        const uint8_t method = IsInternalBlock(block.C4Id) ? 0 : trees->CryptMethod;
        const auto rewrite = [&](std::vector<uint8_t>& bytes) {
            DecodePstBlock(bytes, method, block.C4Id);
            if (!edit(bytes, *trees)) return bytes.clear();
            EncodePstBlock(bytes, method, block.C4Id);
        };
        if (CopyWithBlockRewritten(copy, copy, block.C4Id, rewrite) >= 0) ++edited;
    }
    return edited;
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
        std::vector<uint8_t> decoded = block;
        DecodePstBlock(decoded, method, blockId);
        if (!PropertyValueCut(id, bytes)(decoded)) return block.clear();
        EncodePstBlock(decoded, method, blockId);
        block = std::move(decoded);
    };
}

int64_t CopyWithTrailerSignatureFlipped(const fs::path& source, const fs::path& copy,
                                        uint64_t blockId) {
    std::vector<uint8_t> file = ReadAll(source);
    const auto block = ListedBlockOf(file, blockId);
    if (!block) return -1;
    const FileLayoutDescription& layout = LayoutOf(file);
    const uint64_t signature = TrailerField(layout, *block, layout.BlockTrailer.Signature);
    file[signature] ^= 0x04;
    WriteAll(copy, file);
    return int64_t(signature);
}

int64_t CopyWithTrailerSizeMoved(const fs::path& source, const fs::path& copy, uint64_t blockId,
                                 int delta) {
    std::vector<uint8_t> file = ReadAll(source);
    const auto block = ListedBlockOf(file, blockId);
    if (!block) return -1;
    const FileLayoutDescription& layout = LayoutOf(file);
    const auto size = uint32_t(int64_t(block->Size) + delta);
    if (size == 0 || StoredBlockSize(layout, size) != StoredBlockSize(layout, block->Size))
        return -1;
    const uint64_t trailer = TrailerField(layout, *block, 0);
    SetLittle(file, trailer, 2, size);
    SetLittle(file, trailer + layout.BlockTrailer.Crc, 4,
              BitwiseCrc(file.data() + block->Offset, size));
    return WrittenAt(copy, file, int64_t(trailer));
}

int64_t CopyWithTreeEntryRepointed(const fs::path& source, const fs::path& copy, uint64_t treeId,
                                   uint64_t from, uint64_t to) {
    std::vector<uint8_t> file = ReadAll(source);
    auto tree = ReadBlock(file, treeId);
    if (!tree) return -1;
    const unsigned width = LayoutOf(file).IdSize;
    std::vector<uint8_t>& bytes = tree->Bytes;
    for (std::size_t at = width; at + width <= bytes.size(); at += width) {
        if ((Little(bytes, at, width) & ~uint64_t{1}) != from) continue;
        SetLittle(bytes, at, width, to);
        const auto offset = int64_t(tree->Where.Offset + at);
        return WriteBlock(file, std::move(*tree)) ? WrittenAt(copy, file, offset) : -1;
    }
    return -1;
}

}  // namespace pelmora::test
