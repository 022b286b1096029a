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
    if (uint64_t{counts.Entries} * counts.EntrySize > layout.BtreeCount) return std::nullopt;
    return counts;
}

bool PageChecksumFails(const FileLayoutDescription& layout, std::span<const uint8_t> page) {
    const uint32_t stored = Get32(&page[layout.PageTrailerAt() + layout.PageTrailer.Crc]);
    return stored != 0 && ComputePstCrc(page.first(layout.PageTrailerAt())) != stored;
}

}  // namespace pelmora
