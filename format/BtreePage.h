#pragma once
// The counts of a node or block B-tree page, which sit in its last bytes before its trailer,
// where the file's layout puts them. MS-PST 2.2.2.7.7.1 BTPAGE.
#include <cstdint>
#include <optional>
#include <span>

#include "format/FileLayout.h"

namespace pelmora {

// Levels a B-tree of the format can have; deeper is damage.
inline constexpr unsigned kMostBtreeLevels = 8;

// Whether a page trailer names its page of type: a page's trailer stores its type twice.
constexpr bool TrailerNamesType(const uint8_t* trailer, PageType type) {
    return trailer[0] == static_cast<uint8_t>(type) && trailer[1] == static_cast<uint8_t>(type);
}

struct BtreePageCounts {
    unsigned Entries = 0;
    unsigned EntrySize = 0;
    unsigned Level = 0;  // 0 for a leaf
};

// The counts of a B-tree page whose trailer names it of type (the node or the block B-tree).
// None when the bytes are shorter than the layout's page, the trailer names another type, or
// the entries would run past their area into the counts and the trailer: given counts, the
// page's Entries entries of EntrySize bytes from its start can be read.
std::optional<BtreePageCounts> ReadBtreePage(const FileLayoutDescription& layout,
                                             std::span<const uint8_t> page, PageType type);

// Whether a whole page's trailer stores a checksum that its bytes do not match (a stored 0 is no
// checksum).
bool PageChecksumFails(const FileLayoutDescription& layout, std::span<const uint8_t> page);

}  // namespace pelmora
