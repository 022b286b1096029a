#include "scan/NodeTreeLeafHits.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>

#include "format/BtreePage.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"

namespace pelmora {
namespace {

constexpr std::size_t kHeaderBytes = 256;  // reaches past the node B-tree reference of both
constexpr std::size_t kLeafWindow = 32;
constexpr std::size_t kLeafStep = 16;

// The layout the header's version names; none without the file magic.
std::optional<PstLayout> HeaderLayout(const uint8_t* header) {
    if (std::memcmp(header, "!BDN", 4) != 0) return std::nullopt;
    const uint16_t version = Get16(header + 10);
    if (version == 14 || version == 15) return PstLayout{PstFormat::Ansi, false};
    if (version >= 23 && version < 36) return PstLayout{PstFormat::Unicode, false};
    if (version == 36) return PstLayout{PstFormat::Unicode, true};
    return std::nullopt;
}

// Offsets of the leaf pages under the root, unsorted. Each page is read once and must be the
// page its reference names, one level below its parent, so a tree whose references loop or
// wander ends.
std::vector<uint64_t> LeafPages(int fd, uint64_t fileSize, const PstLayout& layout,
                                const BtreePageRef& root) {
    const FileLayoutDescription& d = FileLayoutOf(layout);
    const unsigned id = d.IdSize;
    std::vector<uint64_t> leaves;
    std::vector<BtreePageRef> pending{root};
    std::unordered_set<uint64_t> seen;
    std::vector<uint8_t> page(d.PageSize);
    while (!pending.empty()) {
        const BtreePageRef ref = pending.back();
        const uint64_t at = ref.Offset;
        pending.pop_back();
        if (at % kLeafStep != 0 || at > fileSize || fileSize - at < d.PageSize) continue;
        if (!seen.insert(at).second || !ReadFull(fd, page.data(), page.size(), at)) continue;
        const std::optional<BtreePageCounts> counts =
            ReadReferencedBtreePage(d, page, PageType::NodeTree, ref);
        if (!counts) continue;
        if (counts->Level == 0) {
            leaves.push_back(at);
            continue;
        }
        if (counts->EntrySize != 3 * id) continue;
        for (unsigned i = 0; i < counts->Entries; ++i)
            pending.push_back(ChildPageRef(d, page.data() + i * 3 * id, counts->Level));
    }
    return leaves;
}

}  // namespace

std::vector<LayoutHit> NodeTreeLeafHits(int fd, uint64_t fileSize, uint64_t from,
                                        std::size_t wanted) {
    std::vector<LayoutHit> hits;
    std::array<uint8_t, kHeaderBytes> header{};
    if (wanted == 0 || !ReadFull(fd, header.data(), header.size(), 0)) return hits;
    const std::optional<PstLayout> layout = HeaderLayout(header.data());
    if (!layout) return hits;
    const FileLayoutDescription& d = FileLayoutOf(*layout);
    std::vector<uint64_t> leaves =
        LeafPages(fd, fileSize, *layout, RootPageRef(d, header.data() + d.HeaderNbtRef));
    std::sort(leaves.begin(), leaves.end());
    // The last window of a page reaches into the next one, and pages of a damaged tree may
    // overlap: windows are taken once, in file order.
    uint64_t next = std::max(from, kFirstProbeOffset);
    std::vector<uint8_t> bytes(d.PageSize + kLeafWindow - kLeafStep);
    for (uint64_t leaf : leaves) {
        if (leaf + d.PageSize <= next) continue;
        const std::size_t got = ReadUpTo(fd, bytes.data(), bytes.size(), leaf);
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(got), bytes.end(), 0);
        for (std::size_t at = 0; at < d.PageSize; at += kLeafStep) {
            if (leaf + at < next) continue;
            next = leaf + at + kLeafStep;
            if (!MayHoldNbtTrailer(&bytes[at])) continue;
            const ProbeHit kind =
                ProbeWindow(std::span<const uint8_t, kLeafWindow>(&bytes[at], kLeafWindow));
            if (kind == ProbeHit::None) continue;
            hits.push_back({leaf + at, kind});
            if (hits.size() == wanted) return hits;
        }
    }
    return hits;
}

}  // namespace pelmora
