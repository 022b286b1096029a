#pragma once
// Reads a whole source PST in chunks and tests every 16-byte slot for the trailers of node
// B-tree leaf pages, allocation-map pages and data blocks, without trusting the file's own
// trees. Every block copy found goes to ID2 as the scan goes, written by a thread of its own
// (BlockCopyWriter); node entries are kept in memory and the copies in sorted runs, mostly in a
// temporary file, and they make the other tables at the end (ScanIndexDb::FinishScanTables,
// which also keeps the copy of each block that counts).
//
// The file is cut into pieces that several threads read and search at once; what they find
// is applied on the calling thread in file order (the allocation map in force, the node
// filter, the rows), so the index is the same whatever the number of threads or the piece
// size.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "pst/BlockRefs.h"
#include "scan/IndexRows.h"
#include "scan/LayoutDetection.h"
#include "scan/LiveBlockPlaces.h"
#include "scan/ScanIndexDb.h"

namespace pelmora {

// Where the fixed bytes of pages and blocks sit in one layout.
struct ScanGeometry {
    uint64_t StartOffset;    // first slot of the scan
    unsigned TrailerShift;   // page and block trailers start this far into a slot
    unsigned PageTrailerAt;  // offset of the page trailer within its page
    unsigned PageSize;
    unsigned BlockAlign;        // blocks start on multiples of this power of two
    unsigned MaxBlockSize;      // largest data size a block trailer may give
    unsigned BlockTrailerSize;  // a block's trailer ends its last alignment unit
    unsigned EntrySize;         // bytes of one node B-tree leaf entry
    unsigned EntryCount;        // entries a leaf page holds
    unsigned IdBytes;           // width of node and block ids
    unsigned BitmapStart;       // allocation-map bitmap within its page
    unsigned BitmapEnd;
    unsigned AllocationUnit;   // bytes one bitmap bit stands for
    bool SkipFirstBitmapByte;  // the page's own units
    bool BitmapNeedsZeroPad;   // byte 0 of the page must be 0 for any unit to count as free

    static ScanGeometry For(const PstLayout& layout);
};

class PstIndexScanner {
  public:
    // trustAllocationMaps false (the header says the maps are not valid): no block counts as
    // lying in free space.
    PstIndexScanner(ScanIndexDb& db, const PstLayout& layout, int fd, uint64_t fileSize,
                    const std::atomic<bool>& cancel, bool trustAllocationMaps = true);

    // Reads the file from the layout's start offset to its end, on `threads` threads (0: as
    // many as pay). progressStep runs after every 200 pages and blocks counted within a chunk.
    // Block copies go to ID2 as they are found. False when the file could not be read or a row
    // could not be written.
    bool ScanPages(std::size_t chunkBytes, const std::function<void()>& progressStep = {},
                   unsigned threads = 0);
    // Makes ScanPages also look at every layout detection window, so that a layout that
    // detection took partly from the header can be confirmed without reading the file again.
    void CollectLayoutHits() { collectLayoutHits_ = true; }
    // What the windows of the whole file count, as layout detection would count them.
    LayoutHits LayoutHitsFound() const { return CountPassHits(layoutHits_, false); }
    // Writes the index tables from what was collected (ID1: entries with a parent in node-id
    // order, then those without, whose parent is written as 5) and forgets it.
    bool WriteIndexTables();

    bool Cancelled() const { return cancel_.load(std::memory_order_relaxed) != 0; }
    bool FoundNodes() const { return !nodes_.empty(); }
    uint64_t BlockCount() const { return blockCount_; }

  private:
    class Chunk;
    struct Piece;
    struct Finding;
    // Free allocation units of the most recent allocation-map page.
    struct FreeSlotMap {
        bool Valid = false;
        uint64_t PageOffset = 0;
        std::vector<uint8_t> Bitmap;
        bool IsFree(uint64_t offset, const ScanGeometry& geometry) const;
    };

    // The search of one piece, on any thread: reads it and records what its slots hold.
    void SearchPiece(uint64_t begin, uint64_t end, Chunk& chunk, Piece& found) const;
    static void ProbeLayoutWindows(uint64_t begin, uint64_t end, const Chunk& chunk, Piece& found);
    void ParseSlot(const Chunk& chunk, uint64_t trailerOffset, Piece& found,
                   bool& skipBlockTest) const;
    void TryNbtLeafPage(const Chunk& chunk, uint64_t trailerOffset, Piece& found) const;
    void TryAllocationMapPage(const Chunk& chunk, uint64_t trailerOffset, Piece& found,
                              bool& skipBlockTest) const;
    // Tests a trailer that ends an alignment unit.
    void TryBlockTrailer(Chunk& chunk, uint64_t trailerOffset, Piece& found) const;
    bool InsideMarkedPage(const Chunk& chunk, uint64_t offset) const;
    // Applies one finding in file order.
    void Apply(const Piece& piece, const Finding& finding);
    // The id of a block whose trailer's id is doubtful: the one the file's block B-tree gives
    // the block at its place, or its trailer's own, whichever its trailer names at its place;
    // else the one the tree gives, where the trailer's signature alone was damaged
    // (SignatureDamaged); nothing when the trailer names neither.
    struct DoubtfulId {
        uint64_t Id = 0;
        bool SignatureDamaged = false;
    };
    std::optional<DoubtfulId> LiveIdOf(const Finding& block);
    void AddNode(NodeRow node);
    // Sorts the entries into the order ID1 takes (those with a parent, then those without,
    // each by node id, equal ids in the order found) and drops the copies of an entry found
    // before.
    void CompactNodes();
    uint64_t ReadId(const uint8_t* at) const;

    ScanIndexDb& db_;
    PstLayout layout_;
    ScanGeometry geometry_;
    const FileLayoutDescription& trailer_;
    int fd_;
    uint64_t fileSize_;
    const std::atomic<bool>& cancel_;
    // The entries collected, parent 0 for none; sorted and without copies up to the last
    // CompactNodes, as found after it. Held in blocks, so that growing never holds them twice.
    std::deque<NodeRow> nodes_;
    uint32_t nodesFound_ = 0;
    std::size_t compactAt_ = 0;
    FreeSlotMap freeSlots_;
    uint64_t blockCount_ = 0;
    std::vector<PackedBlockRow> newCopies_;  // found since the last hand-over to the writer
    // Copies whose checksum fails though their trailer fits.
    std::vector<PackedBlockRow> checksumFailed_;
    BlockCopyRuns blockCopies_;  // all of them, once the reading ends
    bool trustAllocationMaps_;
    uint64_t nextBlockId_;  // from the header; 0 when unread
    std::optional<LiveBlockPlaces> liveBlocks_;
    bool collectLayoutHits_ = false;
    std::vector<LayoutHit> layoutHits_;  // the first of the file, in file order
};

}  // namespace pelmora
