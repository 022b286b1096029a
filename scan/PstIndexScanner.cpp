#include "scan/PstIndexScanner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "format/BlockTrailer.h"
#include "format/BtreePage.h"
#include "format/LittleEndian.h"
#include "format/PstCrc.h"
#include "platform/FullRead.h"
#include "scan/BlockCopyWriter.h"
#include "scan/OrderedPieces.h"

namespace pelmora {
namespace {

constexpr unsigned kSlot = 16;
constexpr unsigned kItemsPerProgressStep = 200;
// Parent written for entries without one: the lost-and-found pseudo folder.
constexpr uint64_t kOrphanParent = 5;
// Bytes kept before each chunk, so that tests reaching back to the start of a page or a block
// see the file's own bytes; longer blocks are read from the file directly.
constexpr uint64_t kBackMargin = 8192 + 512;
constexpr uint64_t kAheadMargin = 32;
constexpr unsigned kCancelPollSlots = 4096;
constexpr unsigned kLargestIdBits = 48;
// Bytes one thread reads and searches at a time.
constexpr uint64_t kPieceBytes = 1u << 20;
constexpr std::size_t kCopiesPerHandOver = 2048;
constexpr std::size_t kFirstNodeRoom = 64;

}  // namespace

ScanGeometry ScanGeometry::For(const PstLayout& layout) {
    if (!layout.IsUnicode()) {
        return {0x43F0, 4, 500, 512, 64, 8180, 12, 16, 31, 4, 4, 500, 64, false, true};
    }
    if (layout.Pages4k) {
        return {0x4000, 8, 4072, 4096, 512, 0xFFFF, 24, 32, 126, 8, 0, 4064, 512, true, false};
    }
    return {0x4200, 0, 496, 512, 64, 8180, 16, 32, 15, 8, 0, 496, 64, true, false};
}

// File bytes from chunk start − margin to chunk end + margin; zeros outside the file.
class PstIndexScanner::Chunk {
  public:
    uint64_t Base = 0;
    std::vector<uint8_t> Bytes;
    std::vector<uint8_t> Spare;  // a block longer than the margins, read on its own

    bool Load(int fd, uint64_t fileSize, uint64_t begin, uint64_t end) {
        Base = begin > kBackMargin ? begin - kBackMargin : 0;
        const uint64_t last = end + kAheadMargin;
        Bytes.resize(last - Base);
        const uint64_t readable = std::min(last, fileSize);
        const uint64_t filled = readable > Base ? readable - Base : 0;
        std::fill(Bytes.begin() + static_cast<std::ptrdiff_t>(filled), Bytes.end(), 0);
        return filled == 0 || ReadFull(fd, Bytes.data(), filled, Base);
    }
    const uint8_t* At(uint64_t offset, uint64_t size) const {
        if (offset < Base || offset - Base > Bytes.size() ||
            Bytes.size() - (offset - Base) < size) {
            return nullptr;
        }
        return Bytes.data() + (offset - Base);
    }
};

bool PstIndexScanner::FreeSlotMap::IsFree(uint64_t offset, const ScanGeometry& geometry) const {
    if (!Valid || offset < PageOffset) return false;
    const uint64_t distance = offset - PageOffset;
    if (distance % geometry.AllocationUnit != 0) return false;
    const uint64_t unit = distance / geometry.AllocationUnit;
    const uint64_t byte = unit / 8;
    if (byte >= Bitmap.size() || (geometry.SkipFirstBitmapByte && byte == 0)) return false;
    return ((Bitmap[byte] >> (7 - unit % 8)) & 1) == 0;
}

PstIndexScanner::PstIndexScanner(ScanIndexDb& db, const PstLayout& layout, int fd,
                                 uint64_t fileSize, const std::atomic<bool>& cancel,
                                 bool trustAllocationMaps)
    : db_(db),
      layout_(layout),
      geometry_(ScanGeometry::For(layout)),
      trailer_(FileLayoutOf(layout)),
      fd_(fd),
      fileSize_(fileSize),
      cancel_(cancel),
      trustAllocationMaps_(trustAllocationMaps),
      nextBlockId_(NextBlockIdInHeader(fd, layout).value_or(0)) {}

uint64_t PstIndexScanner::ReadId(const uint8_t* at) const {
    return geometry_.IdBytes == 8 ? Get64(at) : Get32(at);
}

// What one slot of a piece holds, in slot order.
struct PstIndexScanner::Finding {
    enum class Kind : uint8_t { NodePage, AllocationMap, Block, ChecksumFailedBlock };
    Kind What;
    uint64_t Slot;    // file offset of the slot
    uint64_t Offset;  // start of the page or the block
    uint64_t Id = 0;  // block id without its reserved bit
    uint32_t Size = 0;
    uint32_t First = 0;  // first node entry or bitmap byte of the piece's lists
    uint32_t Count = 0;  // node entries or bitmap bytes
    // A block whose bytes are whole but whose trailer's id may have been altered: its
    // signature does not fit the id, or the id lies beyond any the file has given out.
    bool IdDoubtful = false;
};

struct PstIndexScanner::Piece {
    std::vector<Finding> Findings;
    std::vector<NodeRow> Nodes;
    std::vector<uint8_t> Bitmaps;
    std::vector<LayoutHit> LayoutHits;
    bool ReadFailed = false;
};

bool PstIndexScanner::ScanPages(std::size_t chunkBytes, const std::function<void()>& progressStep,
                                unsigned threads) {
    // Slots stay on the 16-byte grid of the start offset from chunk to chunk.
    chunkBytes = std::max<std::size_t>(kSlot, (chunkBytes + kSlot - 1) / kSlot * kSlot);
    const uint64_t first = geometry_.StartOffset;
    if (first >= fileSize_) return true;
    if (fileSize_ > PackedBlockRow::kLargestOffset) return false;  // 128 TiB: no PST is as long
    posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The last slot is the first slot boundary at or after the end of the file.
    const uint64_t end = first + (fileSize_ - first + kSlot - 1) / kSlot * kSlot;
    const uint64_t pieceBytes = std::min<uint64_t>(chunkBytes, kPieceBytes);
    const auto pieces = static_cast<std::size_t>((end - first + pieceBytes - 1) / pieceBytes);
    if (threads == 0) threads = PieceThreads();
    std::vector<Chunk> buffers(std::min<std::size_t>(threads, pieces));
    if (!db_.BeginScanTables()) return false;
    BlockCopyWriter writer(db_);

    // The progress count starts again with every chunk of chunkBytes, as a chunk-by-chunk read
    // would count.
    uint64_t chunk = ~uint64_t{0};
    unsigned counted = 0;
    bool failed = false;
    auto search = [&](std::size_t index, unsigned worker) {
        Piece found;
        const uint64_t begin = first + index * pieceBytes;
        SearchPiece(begin, std::min(begin + pieceBytes, end), buffers[worker], found);
        return found;
    };
    auto apply = [&](std::size_t, const Piece& found) {
        if (found.ReadFailed) {
            failed = true;
            return false;
        }
        const auto& findings = found.Findings;
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const uint64_t slot = findings[i].Slot;
            if (const uint64_t inChunk = (slot - first) / chunkBytes; inChunk != chunk) {
                chunk = inChunk;
                counted = 0;
            }
            Apply(found, findings[i]);
            ++counted;
            const bool slotDone = i + 1 == findings.size() || findings[i + 1].Slot != slot;
            if (slotDone && counted == kItemsPerProgressStep) {
                counted = 0;
                if (progressStep) progressStep();
                // A cancel from the progress handler stops the scan at once.
                if (Cancelled()) return false;
            }
        }
        for (const LayoutHit& hit : found.LayoutHits) {
            if (layoutHits_.size() < kDecidingHits) layoutHits_.push_back(hit);
        }
        // The writer puts the rows into the index while the next pieces are searched; they go
        // in batches, as every hand-over may wake it.
        if (newCopies_.size() >= kCopiesPerHandOver && !writer.Hand(newCopies_)) {
            failed = true;
            return false;
        }
        return !Cancelled();
    };
    ForEachPieceInOrder<Piece>(pieces, threads, search, apply);
    if (!failed && !Cancelled() && !writer.Hand(newCopies_)) failed = true;
    // The index is this thread's again once the writer is done.
    const bool written = writer.Finish();
    newCopies_ = {};
    blockCopies_ = writer.TakeRuns();
    return written && !failed;
}

void PstIndexScanner::Apply(const Piece& piece, const Finding& finding) {
    switch (finding.What) {
        case Finding::Kind::NodePage:
            for (uint32_t i = 0; i < finding.Count; ++i) AddNode(piece.Nodes[finding.First + i]);
            return;
        case Finding::Kind::AllocationMap: {
            freeSlots_.Valid = trustAllocationMaps_;
            freeSlots_.PageOffset = finding.Offset;
            const auto bitmap = piece.Bitmaps.begin() + finding.First;
            freeSlots_.Bitmap.assign(bitmap, bitmap + finding.Count);
            return;
        }
        case Finding::Kind::Block: {
            const std::optional<DoubtfulId> id =
                finding.IdDoubtful ? LiveIdOf(finding) : DoubtfulId{finding.Id};
            if (!id) return;
            if (id->SignatureDamaged) {
                // Kept as a block whose checksum fails is: only where no sound copy of its id
                // turns up, and counted by the split that reads it.
                checksumFailed_.push_back(
                    *PackedBlockRow::Pack(id->Id, finding.Offset, finding.Size,
                                          freeSlots_.IsFree(finding.Offset, geometry_)));
                return;
            }
            // Rowids of ID2 count the copies in file order. Every copy fits the packed form:
            // sizes are 16-bit and ScanPages reads no file that reaches its largest offset.
            ++blockCount_;
            newCopies_.push_back(
                *PackedBlockRow::Pack(id->Id, finding.Offset, finding.Size,
                                      freeSlots_.IsFree(finding.Offset, geometry_)));
            return;
        }
        case Finding::Kind::ChecksumFailedBlock:
            // Stale (its space reused) or damaged: the index keeps it when no sound copy of its
            // id turns up. The allocation map is no guide here: it marks the blocks of some
            // live items free.
            checksumFailed_.push_back(
                *PackedBlockRow::Pack(finding.Id, finding.Offset, finding.Size,
                                      freeSlots_.IsFree(finding.Offset, geometry_)));
            return;
    }
}

std::optional<PstIndexScanner::DoubtfulId> PstIndexScanner::LiveIdOf(const Finding& block) {
    // Read once, and only for a file that has such a block.
    if (!liveBlocks_) liveBlocks_ = LiveBlockPlaces::Read(fd_, fileSize_, layout_);
    uint8_t trailer[32];
    static_assert(sizeof(trailer) >= kUnicode4kFileLayout.BlockTrailerSize);
    if (!ReadFull(fd_, trailer, trailer_.BlockTrailerSize, block.Slot + geometry_.TrailerShift))
        return std::nullopt;
    // The block the tree lists at this place, where the trailer's signature names it there: its
    // id alone was altered. Else the trailer's own id, where the signature names that one here.
    // Bytes whose signature names neither were written for another place (a disk that put a
    // block where another belongs): they are no block's copy, as the reader would read them as
    // no block, and they must not stand in for a sound copy of either.
    const std::optional<uint64_t> live = liveBlocks_->IdAt(block.Offset, block.Size);
    for (const std::optional<uint64_t> id : {live, std::optional(block.Id)}) {
        if (id && TrailerNamesBlock(trailer_, trailer, block.Offset, *id, block.Size))
            return DoubtfulId{*id};
    }
    // The block the tree lists here, carrying its id with its checksum whole: only the
    // signature was damaged. A block written where another belongs carries that other's id.
    if (!live) return std::nullopt;
    std::vector<uint8_t> data(block.Size);
    if (!ReadFull(fd_, data.data(), block.Size, block.Offset) ||
        !OnlySignatureDamaged(trailer_, trailer, *live, data))
        return std::nullopt;
    return DoubtfulId{*live, true};
}

void PstIndexScanner::SearchPiece(uint64_t begin, uint64_t end, Chunk& chunk, Piece& found) const {
    if (!chunk.Load(fd_, fileSize_, begin, end)) {
        found.ReadFailed = true;
        return;
    }
    // Blocks fill whole alignment units with their trailer at the very end, so only one slot
    // in BlockAlign / 16 can hold a block trailer (the alignments are powers of two).
    const uint64_t alignMask = geometry_.BlockAlign - 1;
    // The page type bytes of each slot's trailer: most slots are passed over on them alone.
    const uint8_t* types = chunk.At(begin + geometry_.TrailerShift, end - begin);
    if (types == nullptr) return;
    unsigned sinceCancelPoll = 0;
    for (uint64_t slot = begin; slot < end; slot += kSlot, types += kSlot) {
        if (++sinceCancelPoll == kCancelPollSlots) {
            sinceCancelPoll = 0;
            if (Cancelled()) break;
        }
        bool skipBlockTest = false;
        const uint64_t trailer = slot + geometry_.TrailerShift;
        if (TrailerNamesType(types, PageType::NodeTree) ||
            TrailerNamesType(types, PageType::AllocationMap)) {
            ParseSlot(chunk, trailer, found, skipBlockTest);
        }
        if (!skipBlockTest && ((trailer + geometry_.BlockTrailerSize) & alignMask) == 0) {
            TryBlockTrailer(chunk, trailer, found);
        }
    }
    if (collectLayoutHits_ && !Cancelled()) ProbeLayoutWindows(begin, end, chunk, found);
}

void PstIndexScanner::ProbeLayoutWindows(uint64_t begin, uint64_t end, const Chunk& chunk,
                                         Piece& found) {
    // Windows lie on the slots' 16-byte grid; the chunk holds 32 bytes past the piece, zeros
    // past the end of the file, as a detection window reads them.
    begin = std::max(begin, kFirstProbeOffset);
    if (begin >= end) return;
    const uint8_t* bytes = chunk.At(begin, end - begin + kAheadMargin);
    if (bytes == nullptr) return;
    for (uint64_t at = 0; at < end - begin; at += kSlot) {
        if (!MayHoldNbtTrailer(bytes + at)) continue;
        const ProbeHit kind = ProbeWindow(std::span<const uint8_t, 32>(bytes + at, 32));
        if (kind == ProbeHit::None) continue;
        found.LayoutHits.push_back({begin + at, kind});
        if (found.LayoutHits.size() == kDecidingHits) return;
    }
}

void PstIndexScanner::ParseSlot(const Chunk& chunk, uint64_t trailerOffset, Piece& found,
                                bool& skipBlockTest) const {
    const uint8_t* t = chunk.At(trailerOffset, 2);
    if (TrailerNamesType(t, PageType::NodeTree)) TryNbtLeafPage(chunk, trailerOffset, found);
    if (TrailerNamesType(t, PageType::AllocationMap))
        TryAllocationMapPage(chunk, trailerOffset, found, skipBlockTest);
}

void PstIndexScanner::TryNbtLeafPage(const Chunk& chunk, uint64_t trailerOffset,
                                     Piece& found) const {
    // A node B-tree leaf: the low byte of its count at most the entries a page holds (read
    // signed in the Unicode layouts), the low byte of that most, the size of a node entry, and
    // a zero a count's width past the entry size: the level in 512-byte pages, in 4 KB pages
    // the padding after the level, which every page keeps zero.
    const uint64_t pageStart = trailerOffset - geometry_.PageTrailerAt;
    const uint8_t* page = chunk.At(pageStart, geometry_.PageSize);
    if (page == nullptr) return;
    const FileLayoutDescription& d = trailer_;
    const uint8_t count = page[d.BtreeCount];
    const bool countFits = layout_.IsUnicode()
                               ? static_cast<int8_t>(count) <= int(geometry_.EntryCount)
                               : count <= geometry_.EntryCount;
    if (!countFits || page[d.BtreeCountMax] != geometry_.EntryCount ||
        page[d.BtreeEntrySize] != geometry_.EntrySize ||
        page[d.BtreeEntrySize + d.BtreeCountWidth] != 0)
        return;
    const unsigned id = geometry_.IdBytes;
    const auto firstNode = static_cast<uint32_t>(found.Nodes.size());
    for (unsigned i = 0; i < geometry_.EntryCount; ++i) {
        const uint8_t* entry = page + i * geometry_.EntrySize;
        // A node id is 32 bits wide in every layout; the Unicode entry pads it to 64, and a
        // bit set in the padding (a failing disk) must not make another node of the same one.
        found.Nodes.push_back(
            {Get32(entry), ReadId(entry + id), ReadId(entry + 2 * id), Get32(entry + 3 * id), 1});
    }
    found.Findings.push_back({Finding::Kind::NodePage, trailerOffset - geometry_.TrailerShift,
                              pageStart, 0, 0, firstNode, geometry_.EntryCount});
}
void PstIndexScanner::AddNode(NodeRow node) {
    if (node.BcId == 0 && node.C4Id == 0) return;
    if (node.BcId == node.C4Id && node.BcId == node.IndexId && node.BcId == node.ParentId) return;
    // A node that names itself as its parent has none (the root folder does so).
    if (node.BcId == node.ParentId) node.ParentId = 0;
    // Until the tables are written, SameId holds the order in which the entries were found.
    node.SameId = nodesFound_++;
    nodes_.push_back(node);
    // Copies of entries (stale node pages) are dropped whenever the entries have doubled.
    if (nodes_.size() >= compactAt_) {
        CompactNodes();
        compactAt_ = std::max(kFirstNodeRoom, 2 * nodes_.size());
    }
}

void PstIndexScanner::CompactNodes() {
    auto key = [](const NodeRow& row) { return std::tuple(row.ParentId == 0, row.BcId); };
    std::sort(nodes_.begin(), nodes_.end(), [&key](const NodeRow& a, const NodeRow& b) {
        return std::tuple_cat(key(a), std::tuple(a.SameId)) <
               std::tuple_cat(key(b), std::tuple(b.SameId));
    });
    auto kept = nodes_.begin();
    for (auto run = nodes_.begin(); run != nodes_.end();) {
        const auto firstKept = kept;
        auto next = run;
        for (; next != nodes_.end() && key(*next) == key(*run); ++next) {
            const bool copy = std::any_of(firstKept, kept, [&next](const NodeRow& known) {
                return known.C4Id == next->C4Id && known.IndexId == next->IndexId &&
                       known.ParentId == next->ParentId;
            });
            if (!copy) *kept++ = *next;
        }
        run = next;
    }
    nodes_.erase(kept, nodes_.end());
}

void PstIndexScanner::TryAllocationMapPage(const Chunk& chunk, uint64_t trailerOffset, Piece& found,
                                           bool& skipBlockTest) const {
    const uint8_t* t = chunk.At(trailerOffset, 16);
    if (Get16(t + 2) != 0) return;  // no allocation-map signature: may be a block trailer
    skipBlockTest = true;
    const uint64_t pageStart = trailerOffset - geometry_.PageTrailerAt;
    const uint64_t pageId = GetId(t + trailer_.PageTrailer.Id, trailer_.IdSize == 8);
    if (pageId != pageStart || pageStart == 0) return;
    const uint8_t* page = chunk.At(pageStart, geometry_.BitmapEnd);
    if (page == nullptr) return;
    Finding map{Finding::Kind::AllocationMap, trailerOffset - geometry_.TrailerShift, pageStart};
    map.First = static_cast<uint32_t>(found.Bitmaps.size());
    // A page whose pad byte is set lists no free units: its bitmap stays empty.
    if (!geometry_.BitmapNeedsZeroPad || page[0] == 0) {
        found.Bitmaps.insert(found.Bitmaps.end(), page + geometry_.BitmapStart,
                             page + geometry_.BitmapEnd);
        map.Count = geometry_.BitmapEnd - geometry_.BitmapStart;
    }
    found.Findings.push_back(map);
}

void PstIndexScanner::TryBlockTrailer(Chunk& chunk, uint64_t trailerOffset, Piece& found) const {
    const uint8_t* t = chunk.At(trailerOffset, 16);
    const unsigned size = Get16(t);
    if (size == 0 || size > geometry_.MaxBlockSize) return;
    const bool ansi = !layout_.IsUnicode();
    const uint64_t id = GetId(t + trailer_.BlockTrailer.Id, !ansi);
    const uint64_t allOnes = ansi ? 0xFFFFFFFFull : ~uint64_t{0};
    if (id == 0 || id == allOnes) return;
    // Block ids count up by 4 from the file's creation; a 64-bit id with any of its top 16
    // bits set is no block's, and testing it would only cost a CRC over random bytes.
    if (!ansi && (id >> kLargestIdBits) != 0) return;
    if (trailerOffset < size) return;
    uint64_t start = trailerOffset - size;
    start -= start % geometry_.BlockAlign;
    if (start == 0 || start >= fileSize_ || fileSize_ - start < size) return;

    // A stored CRC decides; only a block without one is taken on its signature. A copy whose
    // CRC fails while its signature fits is either stale (its space was reused) or damaged:
    // it is noted apart, and the index decides once it knows every copy.
    const uint32_t storedCrc = Get32(t + trailer_.BlockTrailer.Crc);
    const bool signatureFits = BlockSignatureFits(trailer_, t, start, id);
    auto kind = Finding::Kind::Block;
    bool accepted = false;
    if (storedCrc == 0) {
        // Without a CRC the 16-bit signature is weak: the entries of a block B-tree page line
        // up as cb, cRef (as signature), zero padding (as CRC) and the next entry's block id,
        // so a trailer that lies inside a page is not taken.
        accepted = signatureFits && !InsideMarkedPage(chunk, trailerOffset);
    } else {
        const uint8_t* bytes = chunk.At(start, size);
        if (bytes == nullptr) {
            chunk.Spare.resize(size);
            if (ReadFull(fd_, chunk.Spare.data(), size, start)) bytes = chunk.Spare.data();
        }
        accepted = bytes != nullptr && ComputePstCrc({bytes, size}) == storedCrc;
        if (!accepted && bytes != nullptr && signatureFits &&
            !InsideMarkedPage(chunk, trailerOffset)) {
            kind = Finding::Kind::ChecksumFailedBlock;
            accepted = true;
        }
    }
    if (!accepted) return;
    // Bit 0 of a block id is reserved; the index keeps ids without it.
    Finding block{kind, trailerOffset - geometry_.TrailerShift, start};
    block.Id = id & ~uint64_t{1};
    block.Size = size;
    block.IdDoubtful = kind == Finding::Kind::Block && storedCrc != 0 &&
                       (!signatureFits || (nextBlockId_ != 0 && id >= nextBlockId_));
    found.Findings.push_back(block);
}

bool PstIndexScanner::InsideMarkedPage(const Chunk& chunk, uint64_t offset) const {
    const uint64_t trailer = offset - offset % geometry_.PageSize + geometry_.PageTrailerAt;
    uint8_t type[2] = {0, 0};
    if (const uint8_t* inBuffer = chunk.At(trailer, 2)) {
        std::memcpy(type, inBuffer, 2);
    } else if (!ReadFull(fd_, type, 2, trailer)) {
        return false;
    }
    // Page types of the format: block and node B-trees, allocation and page maps, density list.
    return type[0] == type[1] && type[0] >= static_cast<uint8_t>(PageType::BlockTree) &&
           type[0] <= static_cast<uint8_t>(PageType::DensityList);
}

bool PstIndexScanner::WriteIndexTables() {
    CompactNodes();
    // The entries move into the rows as they are taken, so they are never held twice. Only
    // the first entry of an id was found with no other content before it; entries without a
    // parent are written under the lost-and-found folder.
    std::vector<NodeRow> rows;
    rows.reserve(nodes_.size());
    bool lastOrphan = false;
    while (!nodes_.empty()) {
        NodeRow row = nodes_.front();
        nodes_.pop_front();
        const bool orphan = row.ParentId == 0;
        row.SameId = rows.empty() || rows.back().BcId != row.BcId || lastOrphan != orphan;
        if (orphan) row.ParentId = kOrphanParent;
        rows.push_back(row);
        lastOrphan = orphan;
    }
    nodes_ = {};
    freeSlots_ = {};
    const bool written =
        db_.FinishScanTables(rows, std::move(blockCopies_), std::move(checksumFailed_));
    checksumFailed_ = {};
    blockCopies_ = BlockCopyRuns();
    return written;
}

}  // namespace pelmora
