/*
 * Gathers the block B-tree's leaf entries and sorts them by offset so that IdAt can binary-search
 * a place; NextBlockIdInHeader reads bidNextB straight from the header.
 */
#include "scan/LiveBlockPlaces.h"

#include <algorithm>

#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "scan/BlockTreeWalk.h"

namespace pelmora {

LiveBlockPlaces LiveBlockPlaces::Read(int fd, uint64_t fileSize, const PstLayout& layout) {
    LiveBlockPlaces found;
    BlockTreeWalk(fd, fileSize, layout)
        .FromRoot([&](uint64_t id, uint64_t offset, uint32_t size, uint32_t) {
            // Bit 0 is reserved and is cleared before storing, so IdAt returns ids without it.
            found.places_.push_back({offset, id & ~uint64_t{1}, size});
        });
    // Only offsets are ordered; entries sharing an offset stay in no set order, which is why IdAt
    // checks sizes.
    std::sort(found.places_.begin(), found.places_.end(),
              [](const Place& a, const Place& b) { return a.Offset < b.Offset; });
    return found;
}

std::optional<uint64_t> LiveBlockPlaces::IdAt(uint64_t offset, uint32_t size) const {
    auto at = std::lower_bound(places_.begin(), places_.end(), offset,
                               [](const Place& place, uint64_t o) { return place.Offset < o; });
    // Every entry at that offset is tried; the first whose size matches gives the id.
    for (; at != places_.end() && at->Offset == offset; ++at)
        if (at->Size == size) return at->Id;
    return std::nullopt;
}

std::optional<uint64_t> NextBlockIdInHeader(int fd, const PstLayout& layout) {
    const FileLayoutDescription& fields = FileLayoutOf(layout);
    // bidNextB follows the crypt method and two reserved bytes in the Unicode header, and the
    // two reserved words in the ANSI one.
    const uint32_t at = layout.IsUnicode() ? fields.HeaderCryptMethod + 3 : 24;
    uint8_t id[8] = {};
    if (!ReadFull(fd, id, fields.IdSize, at)) return std::nullopt;
    return GetId(id, layout.IsUnicode());
}

}  // namespace pelmora
