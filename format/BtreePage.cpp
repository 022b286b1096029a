#include "format/BtreePage.h"

#include "format/LittleEndian.h"
#include "format/PstCrc.h"

namespace pelmora {

std::optional<BtreePageCounts> ReadBtreePage(const FileLayoutDescription& layout,
                                             std::span<const uint8_t> page, PageType type) {
    if (page.size() < layout.PageSize || !TrailerNamesType(&page[layout.PageTrailerAt()], type))
        return std::nullopt;
    BtreePageCounts counts;
    counts.Entries =
        layout.BtreeCountWidth == 2 ? Get16(&page[layout.BtreeCount]) : page[layout.BtreeCount];
    counts.EntrySize = page[layout.BtreeEntrySize];
    counts.Level = page[layout.BtreeLevel];
    // Every page a store writes keeps the entry size of its tree and level, and as its most
    // entries what fit ahead of its counts (over the samples' 586 pages and 4 KB pages cut
    // from another file, none otherwise).
    if (counts.EntrySize != BtreeEntrySize(layout, type, counts.Level)) return std::nullopt;
    const unsigned most = layout.BtreeCountWidth == 2 ? Get16(&page[layout.BtreeCountMax])
                                                      : page[layout.BtreeCountMax];
    if (most != layout.BtreeCount / counts.EntrySize || counts.Entries > most) return std::nullopt;
    return counts;
}

unsigned BtreeEntrySize(const FileLayoutDescription& layout, PageType type, unsigned level) {
    // A branch entry: a key, then the child's id and offset. A node B-tree leaf entry: the node
    // (padded to an id's width), its data and subnode blocks, its parent and padding; a block
    // B-tree leaf entry: the block's id and offset, its size and reference count (padded).
    return (level == 0 && type == PageType::NodeTree ? 4 : 3) * layout.IdSize;
}

BtreePageRef RootPageRef(const FileLayoutDescription& layout, const uint8_t* ref) {
    const bool wide = layout.IdSize == 8;
    return {GetId(ref, wide), GetId(ref + layout.IdSize, wide), std::nullopt, std::nullopt};
}

BtreePageRef ChildPageRef(const FileLayoutDescription& layout, const uint8_t* entry,
                          unsigned parentLevel) {
    const bool wide = layout.IdSize == 8;
    return {GetId(entry + layout.IdSize, wide), GetId(entry + 2 * layout.IdSize, wide),
            parentLevel - 1, GetId(entry, wide)};
}

bool PageCarriesId(const FileLayoutDescription& layout, std::span<const uint8_t> page,
                   const BtreePageRef& ref) {
    return GetId(&page[layout.PageTrailerAt() + layout.PageTrailer.Id], layout.IdSize == 8) ==
           ref.Id;
}

std::optional<BtreePageCounts> ReadReferencedBtreePage(const FileLayoutDescription& layout,
                                                       std::span<const uint8_t> page, PageType type,
                                                       const BtreePageRef& ref) {
    std::optional<BtreePageCounts> counts = ReadBtreePage(layout, page, type);
    if (!counts || !PageCarriesId(layout, page, ref)) return std::nullopt;
    if (ref.Level ? counts->Level != *ref.Level : counts->Level > kMostBtreeLevels)
        return std::nullopt;
    // A page above the leaves leads to at least one child, and a child its parent keys holds
    // entries from that key up: one with none, or whose first entry lies below the key, is not
    // the page its reference names (every page of the samples' trees is neither).
    if (counts->Entries == 0 && (ref.Key || counts->Level > 0)) return std::nullopt;
    if (ref.Key && GetId(page.data(), layout.IdSize == 8) < *ref.Key) return std::nullopt;
    return counts;
}

bool PageChecksumFails(const FileLayoutDescription& layout, std::span<const uint8_t> page) {
    const uint32_t stored = Get32(&page[layout.PageTrailerAt() + layout.PageTrailer.Crc]);
    return stored != 0 && ComputePstCrc(page.first(layout.PageTrailerAt())) != stored;
}

}  // namespace pelmora
