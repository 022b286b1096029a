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

// The size of an entry of a page of type at level in the layout.
unsigned BtreeEntrySize(const FileLayoutDescription& layout, PageType type, unsigned level);

// The counts of a B-tree page whose trailer names it of type (the node or the block B-tree).
// None when the bytes are shorter than the layout's page, the trailer names another type, the
// entry size is not the one of its tree at its level, the most entries it gives is not what
// fits ahead of the counts, or it counts more entries than that: given counts, the page's
// Entries entries of EntrySize bytes from its start can be read.
std::optional<BtreePageCounts> ReadBtreePage(const FileLayoutDescription& layout,
                                             std::span<const uint8_t> page, PageType type);

// What names a B-tree page: the reference (a page id and the page's offset) that the header gives
// for a tree's root and an entry of the page above gives for a child, and the level the page
// must have there, one below its parent's (none for a root, whose level is its own).
struct BtreePageRef {
    uint64_t Id = 0;
    uint64_t Offset = 0;
    std::optional<unsigned> Level;
    // A child's key in its parent: every entry of the child is keyed at or above it.
    std::optional<uint64_t> Key;
};

// The reference in the header's bytes at ref (a page id, then its offset): a root's.
BtreePageRef RootPageRef(const FileLayoutDescription& layout, const uint8_t* ref);
// The reference of an entry of a page at parentLevel above the leaves (a key, then the child's
// id and offset).
BtreePageRef ChildPageRef(const FileLayoutDescription& layout, const uint8_t* entry,
                          unsigned parentLevel);

// The counts of the page that ref names in a tree of type, as ReadBtreePage gives them, where
// the page is the one named: its trailer carries the reference's id, and it sits at the level
// the reference gives (a root at most kMostBtreeLevels). A page whose trailer carries another
// id is another page at that place, an older copy of the page the tree replaced, whole and with
// a checksum that fits, or a page of the other tree: what it lists is none of the tree's.
std::optional<BtreePageCounts> ReadReferencedBtreePage(const FileLayoutDescription& layout,
                                                       std::span<const uint8_t> page, PageType type,
                                                       const BtreePageRef& ref);
// Whether the trailer of the page the bytes hold carries the reference's id.
bool PageCarriesId(const FileLayoutDescription& layout, std::span<const uint8_t> page,
                   const BtreePageRef& ref);

// Whether a whole page's trailer stores a checksum that its bytes do not match (a stored 0 is no
// checksum).
bool PageChecksumFails(const FileLayoutDescription& layout, std::span<const uint8_t> page);

}  // namespace pelmora
