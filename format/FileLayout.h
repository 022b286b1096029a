#pragma once
// The three layouts of a PST file (ANSI; Unicode with 512-byte pages; Unicode with 4 KB pages)
// and where each header, page-trailer and block-trailer field lies in each. Header offsets
// are derived from the field widths and checked against the published ones below.
// MS-PST 2.2.2.6 HEADER, 2.2.2.7.1 PAGETRAILER, 2.2.2.7.7.1 BTPAGE and 2.2.2.8.1 BLOCKTRAILER.
#include <cstdint>

namespace pelmora {

// The layout of a source file: 0 not a PST, 1 ANSI, 2 Unicode.
enum class PstFormat : int32_t { NotPst = 0, Ansi = 1, Unicode = 2 };

// Field widths that differ between the two layouts.
struct PstLayout {
    PstFormat Format = PstFormat::Unicode;
    bool Pages4k = false;

    constexpr bool IsUnicode() const { return Format == PstFormat::Unicode; }
    // Width of a block or node id, and of a file offset, in bytes.
    constexpr unsigned IdWidth() const { return IsUnicode() ? 8 : 4; }
};

// The most bytes one data tree (the value of a node or subnode) holds in any layout: its top
// block counts them in 32 bits.
inline constexpr uint64_t MaxDataTreeBytes = 0xFFFFFFFFull;

// The type of a page, which its trailer stores twice: the block and node B-trees, the
// allocation, page and free maps, and the density list.
enum class PageType : uint8_t {
    BlockTree = 0x80,
    NodeTree = 0x81,
    FreeMap = 0x82,
    PageMap = 0x83,
    AllocationMap = 0x84,
    FreePageMap = 0x85,
    DensityList = 0x86,
};

// Offsets within a page or block trailer. A page trailer starts with its type twice, a block
// trailer with its data size; the signature follows at 2 in both.
struct TrailerFields {
    uint32_t Signature = 2;
    uint32_t Crc = 0;
    uint32_t Id = 0;
};

struct FileLayoutDescription {
    uint32_t IdSize = 0;   // block and node ids, file offsets
    uint16_t Version = 0;  // wVer the writer stores

    // Header fields, from the file's start.
    uint32_t HeaderRoot = 0;  // the ROOT structure
    uint32_t HeaderFileEof = 0;
    uint32_t HeaderAmapLast = 0;
    uint32_t HeaderNbtRef = 0;
    uint32_t HeaderBbtRef = 0;
    uint32_t HeaderAmapValid = 0;
    uint32_t HeaderSentinel = 0;
    uint32_t HeaderCryptMethod = 0;

    // Pages.
    uint32_t PageSize = 0;
    uint32_t PageTrailerSize = 0;
    TrailerFields PageTrailer;
    constexpr uint32_t PageTrailerAt() const { return PageSize - PageTrailerSize; }

    // B-tree pages: the entries from the page's start, then their count, the most the page
    // holds (both 16-bit in 4 KB pages, else 8-bit), the size of one entry, the page's level
    // (0 for a leaf) and padding up to the trailer. The entries end before the count.
    uint32_t BtreeCount = 0;
    uint32_t BtreeCountWidth = 0;
    uint32_t BtreeCountMax = 0;
    uint32_t BtreeEntrySize = 0;
    uint32_t BtreeLevel = 0;

    // Blocks: they start on multiples of BlockUnit and end with their trailer.
    uint32_t BlockUnit = 0;
    uint32_t MaxBlockSize = 0;
    uint32_t BlockTrailerSize = 0;
    TrailerFields BlockTrailer;
    uint32_t BlockTrailerInflatedSize = 0;  // 4 KB pages: the data size before compression
};

namespace layout_detail {

constexpr FileLayoutDescription Describe(bool unicode, bool pages4k) {
    FileLayoutDescription d;
    const uint32_t id = unicode ? 8 : 4;
    d.IdSize = id;
    d.Version = unicode ? (pages4k ? 36 : 23) : 14;
    // dwMagic, dwCRCPartial, wMagicClient, wVer, wVerClient, bPlatformCreate, bPlatformAccess,
    // dwReserved1, dwReserved2.
    uint32_t at = 4 + 4 + 2 + 2 + 2 + 1 + 1 + 4 + 4;
    at += unicode ? 8 + id : 4 + id;  // bidUnused and bidNextP, or bidNextB and bidNextP
    at += 4 + 32 * 4;                 // dwUnique, rgnid
    if (unicode) at += 8;             // qwUnused
    d.HeaderRoot = at;
    at += 4;  // dwReserved
    d.HeaderFileEof = at;
    d.HeaderAmapLast = at + id;
    at += 4 * id;  // ibFileEof, ibAMapLast, cbAMapFree, cbPMapFree
    d.HeaderNbtRef = at;
    d.HeaderBbtRef = at + 2 * id;
    at += 4 * id;
    d.HeaderAmapValid = at;
    at += 1 + 1 + 2;       // fAMapValid, bReserved, wReserved
    if (unicode) at += 4;  // dwAlign
    at += 128 + 128;       // rgbFM, rgbFP
    d.HeaderSentinel = at;
    d.HeaderCryptMethod = at + 1;

    d.PageSize = pages4k ? 4096 : 512;
    d.PageTrailerSize = pages4k ? 24 : (unicode ? 16 : 12);
    d.BlockTrailerSize = d.PageTrailerSize;
    // The CRC comes before the id in the Unicode trailers, after it in the ANSI ones.
    const TrailerFields trailer = unicode ? TrailerFields{2, 4, 8} : TrailerFields{2, 8, 4};
    d.PageTrailer = trailer;
    d.BtreeCount = d.PageTrailerAt() - (pages4k ? 16 : (unicode ? 8 : 4));
    d.BtreeCountWidth = pages4k ? 2 : 1;
    d.BtreeCountMax = d.BtreeCount + d.BtreeCountWidth;
    d.BtreeEntrySize = d.BtreeCountMax + d.BtreeCountWidth;
    d.BtreeLevel = d.BtreeEntrySize + 1;
    d.BlockTrailer = trailer;
    d.BlockUnit = pages4k ? 512 : 64;
    d.MaxBlockSize = pages4k ? 65536 : 8192;
    d.BlockTrailerInflatedSize = pages4k ? 18 : 0;
    return d;
}

}  // namespace layout_detail

inline constexpr FileLayoutDescription kAnsiFileLayout = layout_detail::Describe(false, false);
inline constexpr FileLayoutDescription kUnicodeFileLayout = layout_detail::Describe(true, false);
inline constexpr FileLayoutDescription kUnicode4kFileLayout = layout_detail::Describe(true, true);

// The published offsets.
static_assert(kAnsiFileLayout.HeaderRoot == 164 && kUnicodeFileLayout.HeaderRoot == 180);
static_assert(kAnsiFileLayout.HeaderFileEof == 168 && kUnicodeFileLayout.HeaderFileEof == 184);
static_assert(kAnsiFileLayout.HeaderNbtRef == 184 && kUnicodeFileLayout.HeaderNbtRef == 216);
static_assert(kAnsiFileLayout.HeaderBbtRef == 192 && kUnicodeFileLayout.HeaderBbtRef == 232);
static_assert(kAnsiFileLayout.HeaderAmapValid == 200 && kUnicodeFileLayout.HeaderAmapValid == 248);
static_assert(kAnsiFileLayout.HeaderSentinel == 460 && kUnicodeFileLayout.HeaderSentinel == 512);
static_assert(kAnsiFileLayout.HeaderCryptMethod == 461);
static_assert(kUnicodeFileLayout.HeaderCryptMethod == 513);
static_assert(kUnicode4kFileLayout.HeaderCryptMethod == 513);
static_assert(kAnsiFileLayout.PageTrailerAt() == 500 && kUnicodeFileLayout.PageTrailerAt() == 496);
static_assert(kUnicode4kFileLayout.PageTrailerAt() == 4072);
static_assert(kAnsiFileLayout.BtreeCount == 496 && kAnsiFileLayout.BtreeLevel == 499);
static_assert(kUnicodeFileLayout.BtreeCount == 488 && kUnicodeFileLayout.BtreeLevel == 491);
static_assert(kUnicode4kFileLayout.BtreeCount == 4056 && kUnicode4kFileLayout.BtreeLevel == 4061);

constexpr const FileLayoutDescription& FileLayoutOf(const PstLayout& layout) {
    if (!layout.IsUnicode()) return kAnsiFileLayout;
    return layout.Pages4k ? kUnicode4kFileLayout : kUnicodeFileLayout;
}

}  // namespace pelmora
