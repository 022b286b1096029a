/*
 * Fills a PST's scan index for tests straight from the file's own block and node B-trees.
 * ReadPstBTrees checks the header and picks the layout and root offsets by version. It then walks
 * each tree, collecting leaf rows, while ParseBTreePage decodes one page at the offsets FormatOf
 * gives. FillIndexFromBTrees opens the file on the engine's reader and records the layout and
 * encryption on the frame. It then creates the scan database and writes the rows as its tables.
 */
#include "support/IndexFiller.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <unordered_set>

#include "scan/CreateScanDatabase.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"
#include "support/ScanTables.h"

namespace pelmora::test {
namespace {

constexpr uint8_t BlockTreePage = 0x80;
constexpr uint8_t NodeTreePage = 0x81;
constexpr int MaxTreeDepth = 8;

// Little-endian, so bytes 01 02 read with width 2 give 0x0201. The caller keeps at + width inside
// bytes.
uint64_t Read(std::span<const uint8_t> bytes, size_t at, unsigned width) {
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= uint64_t(bytes[at + i]) << (8 * i);
    return value;
}

// Where a B-tree page keeps its counts and its type, per page format.
struct PageFormat {
    size_t PageSize, CountAt, CountWidth, EntrySizeAt, LevelAt, TypeAt;
};

// ANSI and plain Unicode pages are both 512 bytes but keep their trailer fields at different
// offsets. 4 KB pages widen the count to two bytes.
PageFormat FormatOf(const PstLayout& layout) {
    if (!layout.IsUnicode()) return {512, 496, 1, 498, 499, 500};
    if (layout.Pages4k) return {4096, 4056, 2, 4060, 4061, 4072};
    return {512, 488, 1, 490, 491, 496};
}

class BTreeWalker {
  public:
    BTreeWalker(std::ifstream& file, const PstLayout& layout, PstBTrees& out)
        : file_(file), layout_(layout), out_(out) {}

    bool Walk(uint64_t offset, uint8_t wantedType, int depth = 0) {
        // The visited set stops a page reached twice, and the depth cap stops chains deeper than
        // eight. Either case fails the whole walk.
        if (depth > MaxTreeDepth || !visited_.insert(offset).second) return false;
        std::vector<uint8_t> bytes(FormatOf(layout_).PageSize);
        // A failed earlier read leaves the stream in a failed state, and clear lets this seek
        // work.
        file_.clear();
        file_.seekg(std::streamoff(offset));
        if (!file_.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
            return false;
        const auto page = ParseBTreePage(bytes, layout_);
        // A page of the wrong tree's type fails the walk.
        if (!page || page->PageType != wantedType) return false;
        for (const auto& row : page->Rows) {
            if (page->Level > 0) {
                // In a branch row, the third field is the child page's offset.
                if (!Walk(row[2], wantedType, depth + 1)) return false;
            } else if (wantedType == BlockTreePage) {
                out_.Blocks.push_back(BlockRef{row[0], row[1], uint32_t(row[2]), 0});
            } else {
                out_.Nodes.push_back(BTreeNode{row[0], row[1], row[2], row[3]});
            }
        }
        return true;
    }

  private:
    std::ifstream& file_;
    const PstLayout& layout_;
    PstBTrees& out_;
    std::unordered_set<uint64_t> visited_;
};

}  // namespace

std::optional<BTreePage> ParseBTreePage(std::span<const uint8_t> page, const PstLayout& layout) {
    const PageFormat format = FormatOf(layout);
    if (page.size() < format.PageSize) return std::nullopt;
    BTreePage parsed;
    parsed.PageType = page[format.TypeAt];
    parsed.Level = page[format.LevelAt];
    const size_t count = Read(page, format.CountAt, unsigned(format.CountWidth));
    const size_t entrySize = page[format.EntrySizeAt];
    const unsigned w = layout.IdWidth();
    size_t needed = 3 * w;  // branch entries and BBT leaves: three fields (a BBT size is 2 bytes)
    // With w of 8, a block leaf needs 18 bytes and a node leaf needs 28.
    if (parsed.Level == 0) needed = parsed.PageType == BlockTreePage ? 2 * w + 2 : 3 * w + 4;
    // Entries must end before the count field. On a 512-byte Unicode page, 20 entries of 24 bytes
    // take 480, under 488, while 21 would take 504 and are refused.
    if (entrySize < needed || count * entrySize > format.CountAt) return std::nullopt;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i * entrySize;
        if (parsed.Level > 0) {
            parsed.Rows.push_back(
                {Read(page, at, w), Read(page, at + w, w), Read(page, at + 2 * w, w)});
        } else if (parsed.PageType == BlockTreePage) {
            parsed.Rows.push_back(
                {Read(page, at, w), Read(page, at + w, w), Read(page, at + 2 * w, 2)});
        } else {
            parsed.Rows.push_back({Read(page, at, w), Read(page, at + w, w),
                                   Read(page, at + 2 * w, w), Read(page, at + 3 * w, 4)});
        }
    }
    return parsed;
}

std::optional<PstBTrees> ReadPstBTrees(const std::filesystem::path& pst) {
    std::ifstream file(pst, std::ios::binary);
    // These 564 bytes cover every header field read below, the furthest being the Unicode crypt
    // byte at 513.
    std::vector<uint8_t> header(564);
    if (!file.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size())))
        return std::nullopt;
    if (header[0] != '!' || header[1] != 'B' || header[2] != 'D' || header[3] != 'N')
        return std::nullopt;
    PstBTrees trees;
    const uint64_t version = Read(header, 10, 2);
    uint64_t nodeRoot = 0, blockRoot = 0;
    // Versions 14 and 15 are ANSI with 4-byte roots, and 23 and 36 are Unicode with 8-byte roots.
    // Only 36 uses 4 KB pages, and any other version is refused.
    if (version == 14 || version == 15) {
        trees.Layout = PstLayout{PstFormat::Ansi, false};
        nodeRoot = Read(header, 188, 4);
        blockRoot = Read(header, 196, 4);
        trees.CryptMethod = header[461];
    } else if (version == 23 || version == 36) {
        trees.Layout = PstLayout{PstFormat::Unicode, version == 36};
        nodeRoot = Read(header, 224, 8);
        blockRoot = Read(header, 240, 8);
        trees.CryptMethod = header[513];
    } else {
        return std::nullopt;
    }
    // Each tree gets its own walker, so pages seen in one tree do not stop the other.
    if (!BTreeWalker(file, trees.Layout, trees).Walk(blockRoot, BlockTreePage)) return std::nullopt;
    if (!BTreeWalker(file, trees.Layout, trees).Walk(nodeRoot, NodeTreePage)) return std::nullopt;
    return trees;
}

bool FillIndexFromBTrees(const std::filesystem::path& pst, CMainFrame& frame,
                         PstSplitEngine& engine) {
    const auto trees = ReadPstBTrees(pst);
    if (!trees) return false;

    // The engine's reader gets its own descriptor, and fstat gives it the file size.
    engine.Reader.SourceFd.Reset(::open(pst.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!engine.Reader.SourceFd.IsOpen() || fstat(engine.Reader.SourceFd.Get(), &info) != 0)
        return false;
    engine.Reader.SourceSize = info.st_size;
    engine.Reader.Layout = trees->Layout;
    engine.MainFrame = &frame;
    frame.Scan.CryptMethod = trees->CryptMethod;
    frame.Scan.PstFormat = trees->Layout.Format;
    frame.Scan.Uses4kPages = trees->Layout.Pages4k;

    frame.Job.SourceBaseName = pst.stem().string();
    if (!CreateScanDatabase(frame)) return false;
    // The B-trees' entries as the scan would write them: each block once, each node once
    // with its parent.
    std::vector<PackedBlockRow> blocks;
    for (const BlockRef& block : trees->Blocks) {
        const auto row = PackedBlockRow::Pack(block.C4Id, block.Offset, block.Size, false);
        // A single block that Pack refuses fails the whole fill.
        if (!row) return false;
        blocks.push_back(*row);
    }
    std::vector<NodeRow> nodes;
    for (const BTreeNode& node : trees->Nodes) {
        // The parent id is cut to 32 bits here.
        nodes.push_back({node.NodeId, node.DataBlockId, node.SubnodeBlockId,
                         static_cast<uint32_t>(node.ParentId), 1});
    }
    return WriteScanTables(ScanIndexOf(frame), nodes, blocks);
}

}  // namespace pelmora::test
