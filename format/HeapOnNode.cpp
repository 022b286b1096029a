#include "format/HeapOnNode.h"

#include "format/ByteReader.h"

namespace pelmora {

namespace {
// The header a heap's page opens with, which its first allocation follows: the heap's own on
// its first page, a bitmap page's on the 9th and every 128th after, a plain page's elsewhere.
constexpr size_t kFirstPageHeader = 12, kBitmapPageHeader = 66, kPageHeader = 2;
size_t PageHeaderSize(size_t index) {
    if (index == 0) return kFirstPageHeader;
    return index % 128 == 8 ? kBitmapPageHeader : kPageHeader;
}
// A BTH deeper than this, or one whose walk visits more allocations, is taken as damaged.
constexpr unsigned kMaxBthLevels = 8;
constexpr unsigned kMaxBthVisits = 1u << 16;
constexpr size_t kBthHeaderSize = 8;
}  // namespace

std::optional<HeapOnNode> HeapOnNode::Open(std::vector<std::vector<uint8_t>> pages) {
    if (pages.empty()) return std::nullopt;
    std::span<const uint8_t> first(pages[0]);
    auto signature = ReadU8(first, 2);
    auto client = ReadU8(first, 3);
    auto userRoot = ReadU32(first, 4);
    if (!signature || *signature != kHeapSignature || !client || !userRoot) return std::nullopt;

    HeapOnNode heap;
    heap.clientSig_ = *client;
    heap.userRoot_ = *userRoot;
    heap.pages_.reserve(pages.size());
    for (auto& data : pages) {
        Page page;
        page.Data = std::move(data);
        std::span<const uint8_t> bytes(page.Data);
        auto mapOffset = ReadU16(bytes, 0);
        auto count = mapOffset ? ReadU16(bytes, *mapOffset) : std::nullopt;
        if (count) {
            // rgibAlloc holds cAlloc + 1 offsets after cAlloc and cFree, the first where the
            // page's header ends: a map whose first allocation starts elsewhere moved a
            // boundary into the header or past an allocation's first bytes.
            size_t mapEnd = size_t(*mapOffset) + 4 + 2 * (size_t(*count) + 1);
            if (mapEnd <= bytes.size() &&
                ReadU16(bytes, size_t(*mapOffset) + 4) == PageHeaderSize(heap.pages_.size())) {
                page.MapOffset = *mapOffset;
                page.AllocCount = *count;
                page.Valid = true;
            }
        }
        heap.pages_.push_back(std::move(page));
    }
    return heap;
}

std::optional<std::span<const uint8_t>> HeapOnNode::Find(uint32_t hid) const {
    if (!IsHeapId(hid)) return std::nullopt;
    uint32_t index = (hid >> 5) & 0x7FF;
    uint32_t pageIndex = hid >> 16;
    if (index == 0 || pageIndex >= pages_.size()) return std::nullopt;
    const Page& page = pages_[pageIndex];
    if (!page.Valid || index > page.AllocCount) return std::nullopt;
    std::span<const uint8_t> bytes(page.Data);
    size_t entry = page.MapOffset + 4 + 2 * (size_t(index) - 1);
    auto start = ReadU16(bytes, entry);
    auto end = ReadU16(bytes, entry + 2);
    if (!start || !end || *start > *end || *end > page.MapOffset) return std::nullopt;
    return bytes.subspan(*start, size_t(*end) - *start);
}

std::size_t HeapOnNode::FilledAllocations() const {
    std::size_t filled = 0;
    for (uint32_t page = 0; page < pages_.size(); ++page)
        for (uint32_t index = 1; pages_[page].Valid && index <= pages_[page].AllocCount; ++index)
            if (const auto bytes = Find(page << 16 | index << 5); bytes && !bytes->empty())
                ++filled;
    return filled;
}

std::optional<HeapOnNode::BthLeaves> HeapOnNode::ReadBth(uint32_t hid, unsigned keySize,
                                                         unsigned entrySize) const {
    auto header = Find(hid);
    if (!header || header->size() < 8) return std::nullopt;
    auto bytes = *header;
    if (bytes[0] != HeapBthHeader) return std::nullopt;
    unsigned cbKey = bytes[1];
    unsigned cbEnt = bytes[2];
    unsigned levels = bytes[3];
    if (cbKey == 0 || cbEnt == 0 || cbKey > 16 || cbEnt > 32 || levels > kMaxBthLevels)
        return std::nullopt;
    if ((keySize && cbKey != keySize) || (entrySize && cbEnt != entrySize)) return std::nullopt;
    BthLeaves leaves;
    leaves.KeySize = cbKey;
    leaves.EntrySize = cbEnt;
    leaves.Allocations.push_back(hid);
    // A header is 8 bytes, and a node holds whole records: an allocation of another size took
    // a byte from the one beside it or gave it one, so a record may have been read from bytes
    // that were not its own.
    if (bytes.size() != kBthHeaderSize) leaves.Whole = false;
    uint32_t root = *ReadU32(bytes, 4);
    if (root == 0) return leaves;
    unsigned visits = 0;
    if (!CollectBth(root, levels, leaves, visits)) leaves.Whole = false;
    return leaves;
}

bool HeapOnNode::CollectBth(uint32_t hid, unsigned level, BthLeaves& leaves,
                            unsigned& visits) const {
    if (++visits > kMaxBthVisits) return false;
    auto node = Find(hid);
    if (!node) {
        // A damaged branch is passed over and the rest still read; what it held is lost.
        leaves.Whole = false;
        return true;
    }
    leaves.Allocations.push_back(hid);
    const size_t width = leaves.KeySize + (level == 0 ? leaves.EntrySize : 4);
    if (node->size() % width != 0) leaves.Whole = false;
    if (level == 0) {
        for (size_t at = 0; at + width <= node->size(); at += width)
            leaves.Records.push_back(node->subspan(at, width));
        return true;
    }
    // An index level: each record is a key and the heap id of the next level down. The level
    // falls by one each step, so the walk always ends.
    for (size_t at = 0; at + width <= node->size(); at += width) {
        uint32_t next = *ReadU32(*node, at + leaves.KeySize);
        if (!CollectBth(next, level - 1, leaves, visits)) return false;
    }
    return true;
}

}  // namespace pelmora
