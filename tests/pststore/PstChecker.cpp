/*
 * Opens a PST file read-only and checks it from the header down. Problems go into a CheckReport as
 * text, at most kMaxProblems of them, and no single problem stops the check. Run reads the header
 * to learn the layout and both tree roots, then walks the node and block B-trees to fill the maps
 * that every later step reads. After that it checks blocks, node contents, reference counts,
 * allocation maps, required nodes and folder tables in that order. Node data is read through a
 * NodeSource whose callbacks re-enter the checker's own block readers. Strictness turns on extra
 * checks meant for files this library writes.
 */
#include "pststore/PstChecker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "format/BlockEncoding.h"
#include "format/BtreePage.h"
#include "platform/UniqueFd.h"
#include "pst/Inflate.h"
#include "pststore/FileFormat.h"
#include "pststore/Heap.h"

namespace pelmora::pststore::check {

namespace {

// Problems past this many are dropped without notice, so even a badly damaged file gives a bounded
// report.
constexpr uint32_t kMaxProblems = 50;

// One block-tree leaf entry, keyed by block id in blocks_, with its file offset, stored size and
// stored reference count.
struct Block {
    uint64_t Ib = 0;
    uint16_t Size = 0;
    uint16_t Refs = 0;  // cRef as stored
    // Size the block inflates to. Outside 4 KB files it is set equal to Size, so ReadBlock never
    // tries to inflate those blocks.
    uint16_t Inflated = 0;
};

// One node-tree leaf entry, keyed by node id in nodes_: its data block id, its subnode block id (0
// for none) and its parent node id.
struct Node {
    uint64_t Data = 0;
    uint64_t Sub = 0;
    uint32_t Parent = 0;
};

// All gathered state lives in members that are never reset, so one instance checks one file; a
// second Run would, for example, report every B-tree page as used twice.
class Checker {
  public:
    // strict_ is true only for Strictness::OwnFiles; it enables the reference-count, leak,
    // file-end and node-index checks.
    Checker(CheckReport& report, bool strict) : report_(report), strict_(strict) {}

    // Stops early only when the file cannot be opened or the header is unusable; every later step
    // runs even after earlier steps have reported problems.
    void Run(const std::string& path) {
        fd_ = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat st {};
        // Problem returns void, so "return Problem(...)" both records the text and leaves the
        // method.
        if (!fd_.IsOpen() || ::fstat(fd_.Get(), &st) != 0) return Problem("cannot open the file");
        size_ = uint64_t(st.st_size);
        report_.FileSize = size_;
        if (!ReadHeader()) return;
        // Both walks start at depth 0 with root set, so the root page's level is taken as found
        // instead of being compared to a parent's.
        WalkTree(nbtRoot_, nbtRootBid_, PageType::NodeTree, 0, 0, true);
        WalkTree(bbtRoot_, bbtRootBid_, PageType::BlockTree, 0, 0, true);
        report_.Nodes = uint32_t(nodes_.size());
        report_.Blocks = uint32_t(blocks_.size());
        // The order matters: CheckNodes fills refs_, tableRows_ and folderCounts_, which
        // CheckReferences and CheckContents read. CheckAllocation uses pageIbs_ and blocks_ from
        // the walks.
        CheckBlocks();
        CheckNodes();
        CheckReferences();
        CheckAllocation();
        CheckMinimumNodes();
        CheckContents();
    }

  private:
    void Problem(const std::string& text) {
        if (report_.Problems.size() < kMaxProblems) report_.Problems.push_back(text);
    }

    // Formats without padding, e.g. 255 becomes "0xff".
    static std::string Hex(uint64_t v) {
        std::ostringstream s;
        s << "0x" << std::hex << v;
        return s.str();
    }

    // Sizes out to n zero bytes before anything else, so a caller that ignores failure still
    // indexes a buffer of n bytes. Reads reaching past the end of the file are refused, and pread
    // is looped because one call may return fewer bytes than asked.
    bool Read(uint64_t ib, size_t n, Bytes& out) {
        out.assign(n, 0);
        if (ib + n > size_) return false;
        size_t done = 0;
        while (done < n) {
            const ssize_t r = ::pread(fd_.Get(), out.data() + done, n - done, off_t(ib + done));
            if (r <= 0) return false;
            done += size_t(r);
        }
        return true;
    }

    // -------------------------------------------------------------------------------------
    // Header

    bool ReadHeader() {
        Bytes h;
        // Tries the longer wide-layout header first. A file too short for it falls back to 512
        // bytes, which later passes only for the narrow layout.
        if (!Read(0, 564, h) && !Read(0, 512, h)) {
            Problem("file shorter than a header");
            return false;
        }
        if (std::memcmp(h.data(), "!BDN", 4) != 0) {
            Problem("bad header magic");
            return false;
        }
        if (h[8] != 'S' || h[9] != 'M') Problem("bad client magic");
        // Version 14 or 15 selects the narrow layout, 23 through 35 the Unicode layout and 36 the
        // 4 KB-page layout. Any other version ends the check after the magic tests.
        version_ = Get16(&h[10]);
        report_.Version = version_;
        if (version_ == 14 || version_ == 15) {
            format_ = FileFormat::For(Layout::Ansi);
        } else if (version_ >= 23 && version_ < 36) {
            format_ = FileFormat::For(Layout::Unicode);
        } else if (version_ == 36) {
            format_ = FileFormat::For(Layout::Unicode4K);
        } else {
            Problem("unsupported version " + std::to_string(version_));
            return false;
        }
        wide_ = format_.Wide;
        // The partial checksum covers the 471 bytes from offset 8 in both layouts. A mismatch is
        // reported, but parsing goes on.
        if (Get32(&h[4]) != ComputePstCrc(std::span(&h[8], 471)))
            Problem("header partial checksum wrong");
        uint64_t eof = 0;
        if (wide_) {
            // Reached when only the 512-byte fallback read succeeded; that is too short for the
            // wide fields read below.
            if (h.size() < 564) {
                Problem("short Unicode header");
                return false;
            }
            if (Get32(&h[524]) != ComputePstCrc(std::span(&h[8], 516)))
                Problem("header full checksum wrong");
            // Wide root fields are 64-bit, read from fixed offsets in the root structure; the
            // narrow branch below reads the same fields as 32-bit values from other offsets.
            const uint8_t* root = &h[180];
            eof = Get64(root + 4);
            amapLast_ = Get64(root + 12);
            amapFree_ = Get64(root + 20);
            nbtRootBid_ = Get64(root + 36);
            nbtRoot_ = Get64(root + 44);
            bbtRootBid_ = Get64(root + 52);
            bbtRoot_ = Get64(root + 60);
            amapValid_ = root[68];
            if (h[512] != 0x80) Problem("bad header sentinel");
            crypt_ = h[513];
            nextBid_ = Get64(&h[516]);
            // Thirty-two 32-bit counters, one per node type, later compared against each node's
            // index in CheckMinimumNodes.
            for (int i = 0; i < 32; ++i) nidNext_[i] = Get32(&h[44 + 4 * i]);
        } else {
            const uint8_t* root = &h[164];
            eof = Get32(root + 4);
            amapLast_ = Get32(root + 8);
            amapFree_ = Get32(root + 12);
            nbtRootBid_ = Get32(root + 20);
            nbtRoot_ = Get32(root + 24);
            bbtRootBid_ = Get32(root + 28);
            bbtRoot_ = Get32(root + 32);
            amapValid_ = root[36];
            if (h[460] != 0x80) Problem("bad header sentinel");
            crypt_ = h[461];
            nextBid_ = Get32(&h[24]);
            for (int i = 0; i < 32; ++i) nidNext_[i] = Get32(&h[36 + 4 * i]);
        }
        // An unknown encoding is reported but kept; DecodePstBlock then receives it unchanged for
        // every data block.
        if (crypt_ > 2) Problem("unknown block encoding " + std::to_string(crypt_));
        // The header's end-of-file value must match the real size exactly; a truncated or extended
        // file fails here.
        if (eof != size_)
            Problem("header end of file " + std::to_string(eof) + " differs from the size " +
                    std::to_string(size_));
        return true;
    }

    // -------------------------------------------------------------------------------------
    // Pages and B-trees

    bool CheckPageTrailer(const Bytes& page, uint64_t ib, PageType type, uint64_t bid,
                          bool signed_) {
        // The trailer sits at the end of the page and the checksum covers everything before it.
        // Each mismatch is reported separately, and the combined result tells WalkTree whether to
        // read the page's entries.
        const uint32_t body = format_.PageSize - format_.PageTrailerSize;
        const uint8_t* t = page.data() + body;
        bool ok = true;
        if (!TrailerNamesType(t, type)) {
            Problem("page at " + Hex(ib) + ": type " + Hex(t[0]) + " where " +
                    Hex(static_cast<uint8_t>(type)) + " was expected");
            ok = false;
        }
        // The wide and narrow trailers keep the checksum and the page id in swapped positions, and
        // the narrow id is only 32 bits.
        const uint32_t crc = wide_ ? Get32(t + 4) : Get32(t + 8);
        const uint64_t pageBid = wide_ ? Get64(t + 8) : Get32(t + 4);
        if (crc != ComputePstCrc(std::span(page.data(), body))) {
            Problem("page at " + Hex(ib) + ": checksum wrong");
            ok = false;
        }
        if (pageBid != bid) {
            Problem("page at " + Hex(ib) + ": id " + Hex(pageBid) + " where " + Hex(bid) +
                    " was expected");
            ok = false;
        }
        const uint16_t sig = Get16(t + 2);
        // Map pages pass signed_ false and their own offset as the expected id, so only B-tree
        // pages get their signature checked.
        if (signed_ && sig != ComputeBlockSignature(ib, bid)) {
            Problem("page at " + Hex(ib) + ": signature wrong");
            ok = false;
        }
        return ok;
    }

    // Recursively checks one B-tree page, then its children in entry order; leaf entries fill
    // nodes_ or blocks_. lastKey_ is updated only at leaves and carried across pages, so keys that
    // are out of order between sibling pages are caught as well as keys out of order within a
    // page.
    void WalkTree(uint64_t ib, uint64_t bid, PageType type, int depth, int expectedLevel,
                  bool root) {
        // Bounds the recursion; pagesSeen_ below also stops a page cycle after its first repeat.
        if (depth > 10) return Problem("B-tree too deep");
        // Pages must start on a page boundary and lie entirely inside the file.
        if (ib % format_.PageSize != 0 || ib + format_.PageSize > size_)
            return Problem("B-tree page outside the file at " + Hex(ib));
        if (!pagesSeen_.insert(ib).second) return Problem("B-tree page used twice at " + Hex(ib));
        Bytes page;
        if (!Read(ib, format_.PageSize, page)) return Problem("cannot read page at " + Hex(ib));
        // A page with a bad trailer is not read further, so its subtree contributes no nodes or
        // blocks.
        if (!CheckPageTrailer(page, ib, type, bid, true)) return;
        // Kept for the block-overlap check and for marking slots in CheckAllocation.
        pageIbs_.push_back(ib);
        const bool nodes = type == PageType::NodeTree;
        const FileLayoutDescription& fields = *format_.Fields;
        // Entries fill the page up to the count field, so the field's offset is also the entry
        // area's length. For example, a 488-byte area with 24-byte entries gives a maximum of 20.
        const uint32_t area = fields.BtreeCount;
        // 4 KB pages count their entries in 16 bits.
        const bool big = format_.Pages4k();
        const uint32_t cEnt = big ? Get16(&page[area]) : page[area];
        const uint32_t cEntMax =
            big ? Get16(&page[fields.BtreeCountMax]) : page[fields.BtreeCountMax];
        // Entry size and level are single bytes in every layout; only the counts grow to 16 bits
        // on 4 KB pages.
        const uint8_t cbEnt = page[fields.BtreeEntrySize], level = page[fields.BtreeLevel];
        if (!root && level != expectedLevel)
            Problem("B-tree page at " + Hex(ib) + ": level " + std::to_string(level) +
                    " under a parent expecting " + std::to_string(expectedLevel));
        const uint32_t expectedEntry =
            level > 0 ? format_.BtreeEntryBytes()
                      : (nodes ? format_.NbtLeafBytes() : format_.BbtLeafBytes());
        // A wrong entry size makes the entries unreadable, so the page is abandoned instead of
        // only reported.
        if (cbEnt != expectedEntry)
            return Problem("B-tree page at " + Hex(ib) + ": entry size " + std::to_string(cbEnt));
        if (cEntMax != area / cbEnt)
            Problem("B-tree page at " + Hex(ib) + ": wrong maximum entry count");
        if (cEnt > cEntMax) return Problem("B-tree page at " + Hex(ib) + ": too many entries");
        const uint32_t id = format_.IdSize;
        for (uint32_t i = 0; i < cEnt; ++i) {
            const uint8_t* e = page.data() + i * cbEnt;
            uint64_t key = GetId(e, wide_);
            // Node-tree keys use only their low 32 bits, matching the uint32_t keys of nodes_.
            if (nodes) key &= 0xFFFFFFFFull;
            // haveLastKey_ and its sibling arrays are indexed by the bool: 0 for the block tree, 1
            // for the node tree.
            if (haveLastKey_[nodes] && key <= lastKey_[nodes])
                Problem("B-tree keys out of order at " + Hex(ib) + " (" + Hex(key) + ")");
            if (level > 0) {
                // An index entry holds the key, then the child's block id, then the child's file
                // offset, each IdSize bytes long.
                const uint64_t childBid = GetId(e + id, wide_);
                const uint64_t childIb = GetId(e + 2 * id, wide_);
                // The first key of the child must equal this entry's key.
                firstKeyExpected_[nodes] = key;
                // Only the next leaf entry reached consumes this flag, so with several index
                // levels the key compared is the one on the innermost index page.
                checkFirstKey_[nodes] = true;
                WalkTree(childIb, childBid, type, depth + 1, level - 1, false);
            } else {
                if (checkFirstKey_[nodes]) {
                    if (key != firstKeyExpected_[nodes])
                        Problem("B-tree index key differs from the child's first key at " +
                                Hex(ib));
                    checkFirstKey_[nodes] = false;
                }
                lastKey_[nodes] = key;
                haveLastKey_[nodes] = true;
                if (nodes) {
                    // Node leaf entries hold the data bid and subnode bid as ids, followed by a
                    // 32-bit parent id.
                    Node n{GetId(e + id, wide_), GetId(e + 2 * id, wide_), Get32(e + 3 * id)};
                    nodes_[uint32_t(key)] = n;
                } else {
                    // 4 KB files put the inflated size between the size and the count.
                    const uint16_t size = Get16(e + 2 * id);
                    // The reference count follows the size at +2, or at +4 on 4 KB files, where
                    // the inflated size takes the +2 slot.
                    Block b{GetId(e + id, wide_), size, Get16(e + 2 * id + (big ? 4 : 2)),
                            big ? Get16(e + 2 * id + 2) : size};
                    blocks_[key] = b;
                }
            }
        }
    }

    // -------------------------------------------------------------------------------------
    // Blocks

    void CheckBlocks() {
        std::vector<std::pair<uint64_t, uint64_t>> spans;
        for (const auto& [bid, b] : blocks_) {
            // Bit 0 is stripped whenever a block is looked up, so it must be clear in the index.
            if (bid & 1) Problem("block id " + Hex(bid) + " has its reserved bit set");
            const uint64_t size = format_.BlockSizeFor(b.Size);
            // Blocks must be unit-aligned, fit inside the file and start at or after the first
            // allocation map. A block failing this is neither read nor included in the overlap
            // checks.
            if (b.Ib % format_.BlockUnit != 0 || b.Ib + size > size_ || b.Ib < format_.FirstMap) {
                Problem("block " + Hex(bid) + " outside the file or misaligned");
                continue;
            }
            // An oversized block is reported but still read and checked.
            if (size > format_.MaxBlockSize) Problem("block " + Hex(bid) + " too large");
            spans.emplace_back(b.Ib, size);
            Bytes raw;
            if (!Read(b.Ib, size, raw)) {
                Problem("cannot read block " + Hex(bid));
                continue;
            }
            // The trailer ends the block's on-disk span; cb is the byte count the checksum covers.
            const uint8_t* t = raw.data() + size - format_.BlockTrailerSize;
            const uint16_t cb = Get16(t);
            const uint16_t sig = Get16(t + 2);
            const uint32_t crc = wide_ ? Get32(t + 4) : Get32(t + 8);
            const uint64_t tbid = wide_ ? Get64(t + 8) : Get32(t + 4);
            if (cb != b.Size)
                Problem("block " + Hex(bid) + ": trailer size differs from the index");
            if (tbid != bid) Problem("block " + Hex(bid) + ": trailer id " + Hex(tbid));
            if (sig != ComputeBlockSignature(b.Ib, bid))
                Problem("block " + Hex(bid) + ": signature wrong");
            if (crc != ComputePstCrc(std::span(raw.data(), b.Size)))
                Problem("block " + Hex(bid) + ": checksum wrong");
        }
        // After sorting by offset, only neighbours need comparing. For example, spans (0x4400, 64)
        // and (0x4420, 64) overlap because 0x4400 + 64 = 0x4440 lies past 0x4420.
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            if (spans[i - 1].first + spans[i - 1].second > spans[i].first)
                Problem("blocks overlap at " + Hex(spans[i].first));
        // Each B-tree page is reported at most once, at the first block it meets.
        for (uint64_t ib : pageIbs_)
            for (const auto& [start, len] : spans)
                if (ib < start + len && start < ib + format_.PageSize) {
                    Problem("a B-tree page overlaps a block at " + Hex(ib));
                    break;
                }
    }

    Result<Bytes> ReadBlock(uint64_t bid) {
        // Lookup ignores bit 0 of the id, as the index keys are required to have it clear.
        auto found = blocks_.find(bid & ~uint64_t(1));
        if (found == blocks_.end())
            return StoreError(StoreReason::None,
                              "block " + Hex(bid) + " is not in the block index");
        Bytes data;
        if (!Read(found->second.Ib, found->second.Size, data))
            return StoreError(StoreReason::None, "cannot read block " + Hex(bid));
        // A size mismatch means compression. Blocks with bit 1 of the id set, which the code
        // treats as internal, must not be compressed.
        if (found->second.Inflated != found->second.Size) {
            if (bid & 2)
                return StoreError(StoreReason::None,
                                  "internal block " + Hex(bid) + " is compressed");
            auto inflated = InflateBlock(data);
            if (!inflated || inflated->size() != found->second.Inflated)
                return StoreError(StoreReason::None,
                                  "block " + Hex(bid) + " does not inflate to its inflated size");
            data = std::move(*inflated);
        }
        // Only data blocks are decoded, using the header's encoding and the block id.
        if (!(bid & 2)) DecodePstBlock(data, crypt_, bid);
        return data;
    }

    // Walks a data tree, counting references; returns the leaves.
    Result<std::vector<Bytes>> Leaves(uint64_t bid, int depth = 0) {
        std::vector<Bytes> leaves;
        // A zero id means no data and gives an empty list, not an error.
        if (bid == 0) return leaves;
        auto block = ReadBlock(bid);
        if (!block) return block.ToStatus();
        // A data block is its own single leaf.
        if (!(bid & 2)) {
            leaves.push_back(std::move(*block));
            return leaves;
        }
        const Bytes& b = *block;
        // A list starts with type byte 0x01 and a level of 1 or 2, and depth is capped at one
        // nested list, so data trees are at most two list levels deep.
        if (b.size() < 8 || b[0] != 0x01 || b[1] == 0 || b[1] > 2 || depth > 1)
            return StoreError(StoreReason::None,
                              "block " + Hex(bid) + " is not a valid block list");
        const uint16_t count = Get16(&b[2]);
        const uint32_t total = Get32(&b[4]);
        // The child ids follow an 8-byte head, one IdSize each.
        if (8 + size_t(count) * format_.IdSize > b.size())
            return StoreError(StoreReason::None, "block list " + Hex(bid) + " too short");
        uint64_t sum = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint64_t child = GetId(&b[8 + i * format_.IdSize], wide_);
            // A level-2 list may name only lists and a level-1 list only data blocks, so the level
            // must drop by one at each step.
            if (b[1] == 2 && !(child & 2))
                return StoreError(StoreReason::None, "second-level block list names a data block");
            if (b[1] == 1 && (child & 2))
                return StoreError(StoreReason::None, "block list names another list");
            auto sub = Leaves(child, depth + 1);
            if (!sub) return sub;
            for (auto& leaf : *sub) {
                sum += leaf.size();
                leaves.push_back(std::move(leaf));
            }
        }
        // The header's total must equal the summed leaf sizes; for example, leaves of 8000 and
        // 3000 bytes require a total of 11000.
        if (sum != total)
            return StoreError(StoreReason::None,
                              "block list " + Hex(bid) + " total " + std::to_string(total) +
                                  " differs from its leaves " + std::to_string(sum));
        return leaves;
    }

    // Flattens a subnode tree into one list. Level-0 lists give entries of node id, data bid and
    // subnode bid; level-1 lists name child lists whose entries are spliced in place, so the order
    // follows the index keys.
    Result<std::vector<SubnodeEntry>> Subnodes(uint64_t bid, int depth = 0) {
        std::vector<SubnodeEntry> entries;
        if (bid == 0) return entries;
        if (!(bid & 2))
            return StoreError(StoreReason::None,
                              "subnode list " + Hex(bid) + " is not an internal block");
        auto block = ReadBlock(bid);
        if (!block) return block.ToStatus();
        const Bytes& b = *block;
        // The head is wider in the wide layout; entries start right after it.
        const size_t head = wide_ ? 8 : 4;
        if (b.size() < head || b[0] != 0x02 || b[1] > 1 || depth > 4)
            return StoreError(StoreReason::None, "bad subnode list " + Hex(bid));
        const uint16_t count = Get16(&b[2]);
        const size_t id = format_.IdSize;
        const size_t entry = b[1] == 0 ? 3 * id : 2 * id;
        if (head + count * entry > b.size())
            return StoreError(StoreReason::None, "subnode list " + Hex(bid) + " too short");
        uint32_t last = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* e = &b[head + i * entry];
            const uint32_t nid = uint32_t(GetId(e, wide_));
            // Node ids must rise strictly within each list; a duplicate id also fails this.
            if (i > 0 && nid <= last)
                return StoreError(StoreReason::None, "subnode list " + Hex(bid) + " out of order");
            last = nid;
            if (b[1] == 0) {
                entries.push_back({nid, GetId(e + id, wide_), GetId(e + 2 * id, wide_)});
            } else {
                auto sub = Subnodes(GetId(e + id, wide_), depth + 1);
                if (!sub) return sub;
                // An index key must equal the first node id of the child list it names.
                if (!sub->empty() && sub->front().Nid != nid)
                    return StoreError(StoreReason::None,
                                      "subnode index key differs from its child");
                entries.insert(entries.end(), sub->begin(), sub->end());
            }
        }
        return entries;
    }

    // References held by a tree's blocks to their children, and the tree's own blocks. Every
    // embedded message adds two subnode levels (its attachment and itself) below its owner's,
    // so the cap lies well past the deepest nesting CheckMessage accepts.
    void CountTree(uint64_t bid, bool subnodeList, int depth = 0) {
        // The depth cap bounds recursion; ids of 0 mean no tree and are not counted.
        if (bid == 0 || depth > 64) return;
        // A shared block holds its references to its children once, however many use it.
        if (++refs_[bid & ~uint64_t(1)] > 1 || !(bid & 2)) return;
        auto block = ReadBlock(bid);
        // Unreadable or too-short blocks are skipped here; Leaves and Subnodes report them when
        // CheckNodes reads the same trees.
        if (!block || block->size() < 4) return;
        const Bytes& b = *block;
        const uint16_t count = Get16(&b[2]);
        const size_t id = format_.IdSize;
        if (!subnodeList && b[0] == 0x01) {
            // The loop stops at the block's end even if its count claims more entries.
            for (size_t i = 0; i < count && 8 + (i + 1) * id <= b.size(); ++i)
                CountTree(GetId(&b[8 + i * id], wide_), false, depth + 1);
        } else if (subnodeList && b[0] == 0x02) {
            const size_t head = wide_ ? 8 : 4;
            const size_t entry = b[1] == 0 ? 3 * id : 2 * id;
            for (size_t i = 0; i < count && head + (i + 1) * entry <= b.size(); ++i) {
                const uint8_t* e = &b[head + i * entry];
                // Level-0 subnode entries each own a data tree and a subnode tree; level-1 entries
                // name only a child list.
                if (b[1] == 0) {
                    CountTree(GetId(e + id, wide_), false, depth + 1);
                    CountTree(GetId(e + 2 * id, wide_), true, depth + 1);
                } else {
                    CountTree(GetId(e + id, wide_), true, depth + 1);
                }
            }
        }
    }

    // The callbacks capture this, so a NodeSource must not outlive the checker.
    NodeSource Source() {
        NodeSource s;
        s.ReadLeaves = [this](uint64_t bid) { return Leaves(bid); };
        s.ReadSubnodes = [this](uint64_t bid) { return Subnodes(bid); };
        return s;
    }

    // -------------------------------------------------------------------------------------
    // Nodes

    void CheckNodes() {
        // Every node's trees are counted for CheckReferences before being validated, so nodes
        // whose content fails later still contribute their uses.
        for (const auto& [nid, n] : nodes_) {
            CountTree(n.Data, false);
            CountTree(n.Sub, true);
            auto leaves = Leaves(n.Data);
            if (!leaves) {
                Problem("node " + Hex(nid) + ": " + leaves.Message());
                continue;
            }
            auto subs = Subnodes(n.Sub);
            if (!subs) {
                Problem("node " + Hex(nid) + ": " + subs.Message());
                continue;
            }
            // Subnode trees are validated one level down here; deeper content is checked only
            // through OpenNode and CheckMessage.
            for (const auto& s : *subs) {
                auto l = Leaves(s.DataBid);
                if (!l) Problem("node " + Hex(nid) + " subnode " + Hex(s.Nid) + ": " + l.Message());
                auto ss = Subnodes(s.SubnodeBid);
                if (!ss)
                    Problem("node " + Hex(nid) + " subnode " + Hex(s.Nid) + ": " + ss.Message());
            }
            // Nodes without data have nothing more to read.
            if (n.Data == 0) continue;
            const uint8_t type = NidTypeOf(nid);
            // Chooses which nodes are opened as property contexts and which as tables; all other
            // node types stop after the tree checks.
            const bool pc = type == kNidNormalFolder || type == kNidSearchFolder ||
                            type == kNidNormalMessage || type == kNidAssocMessage ||
                            nid == kNidMessageStore || nid == kNidNameToIdMap;
            const bool tc = type == kNidHierarchyTable || type == kNidContentsTable ||
                            type == kNidAssocContentsTable || type == kNidAttachmentTable ||
                            type == kNidRecipientTable || type == 0x0B || type == 0x0C;
            if (!pc && !tc) continue;
            auto node = OpenNode(Source(), n.Data, n.Sub);
            if (!node) {
                Problem("node " + Hex(nid) + ": " + node.Message());
                continue;
            }
            if (pc) {
                auto bag = ReadPropertyContext(Source(), *node);
                if (!bag) {
                    Problem("node " + Hex(nid) + ": " + bag.Message());
                    continue;
                }
                if (type == kNidNormalFolder) {
                    ++report_.Folders;
                    // The 0x36020003 value is kept for CheckContents to compare against the
                    // folder's message children.
                    if (const PropertyValue* c = bag->Find(0x36020003))
                        folderCounts_[nid] = uint32_t(*c->AsInteger());
                }
                if (type == kNidNormalMessage || type == kNidAssocMessage) {
                    ++report_.Messages;
                    CheckMessage(nid, *node, 0);
                }
            } else {
                auto table = ReadTableContext(Source(), *node, wide_);
                if (!table) {
                    Problem("table " + Hex(nid) + ": " + table.Message());
                    continue;
                }
                // Only row ids are kept, as a set, for CheckContents to compare against node-tree
                // children.
                std::set<uint32_t> ids;
                for (const auto& [rowId, row] : table->Rows) ids.insert(rowId);
                tableRows_[nid] = std::move(ids);
            }
        }
    }

    // Checks a message's recipient table and attachment table, then follows embedded messages
    // through their attachments. Each nesting adds one to depth, and past 8 the message is
    // reported and not followed.
    void CheckMessage(uint32_t nid, const NodeContent& node, int depth) {
        if (depth > 8) return Problem("message " + Hex(nid) + ": embedded messages too deep");
        auto sub = [&](uint32_t id) -> const SubnodeEntry* {
            auto found = node.Subnodes.find(id);
            return found == node.Subnodes.end() ? nullptr : &found->second;
        };
        if (const SubnodeEntry* r = sub(kNidMessageRecipients)) {
            auto content = OpenNode(Source(), r->DataBid, r->SubnodeBid);
            if (!content)
                return Problem("message " + Hex(nid) + " recipients: " + content.Message());
            auto table = ReadTableContext(Source(), *content, wide_);
            if (!table) return Problem("message " + Hex(nid) + " recipients: " + table.Message());
        }
        if (const SubnodeEntry* a = sub(kNidMessageAttachments)) {
            auto content = OpenNode(Source(), a->DataBid, a->SubnodeBid);
            if (!content)
                return Problem("message " + Hex(nid) + " attachments: " + content.Message());
            auto table = ReadTableContext(Source(), *content, wide_);
            if (!table) return Problem("message " + Hex(nid) + " attachments: " + table.Message());
            // Every attachment row id must name a subnode of the message itself.
            for (const auto& [rowId, row] : table->Rows) {
                const SubnodeEntry* e = sub(rowId);
                if (!e) {
                    Problem("message " + Hex(nid) + ": attachment " + Hex(rowId) +
                            " of the table has no node");
                    continue;
                }
                auto attach = OpenNode(Source(), e->DataBid, e->SubnodeBid);
                if (!attach) {
                    Problem("message " + Hex(nid) + " attachment: " + attach.Message());
                    continue;
                }
                std::map<uint16_t, uint32_t> objects;
                auto props = ReadPropertyContext(Source(), *attach, &objects);
                if (!props) {
                    Problem("message " + Hex(nid) + " attachment: " + props.Message());
                    continue;
                }
                const PropertyValue* method = props->Find(0x37050003);
                // For attachments whose 0x37050003 value is 5, the objects map filled by
                // ReadPropertyContext gives, under 0x3701, the subnode holding the embedded
                // message. That subnode is looked up in the attachment's own subnodes.
                if (method && *method->AsInteger() == 5) {
                    auto object = objects.find(0x3701);
                    if (object == objects.end())
                        continue;  // some clients keep embedded items elsewhere
                    auto found = attach->Subnodes.find(object->second);
                    if (found == attach->Subnodes.end()) {
                        Problem("message " + Hex(nid) + ": embedded message node missing");
                        continue;
                    }
                    auto inner =
                        OpenNode(Source(), found->second.DataBid, found->second.SubnodeBid);
                    if (!inner) {
                        Problem("message " + Hex(nid) + " embedded: " + inner.Message());
                        continue;
                    }
                    auto innerProps = ReadPropertyContext(Source(), *inner);
                    if (!innerProps) {
                        Problem("message " + Hex(nid) + " embedded: " + innerProps.Message());
                        continue;
                    }
                    // The embedded message is checked under the outer message's id, so its
                    // problems name the top-level message.
                    CheckMessage(nid, *inner, depth + 1);
                }
            }
        }
    }

    void CheckReferences() {
        for (const auto& [bid, b] : blocks_) {
            // Uses count before indexing so that blocks without uses are not inserted into refs_
            // while it is being read.
            const uint32_t refs = refs_.count(bid) ? refs_[bid] : 0;
            // A stored count of zero is reported in both modes.
            if (b.Refs == 0) Problem("block " + Hex(bid) + " has no references");
            if (!strict_) continue;
            // Our writer counts one reference more than the uses, as the format's own client does.
            if (refs == 0) {
                Problem("block " + Hex(bid) + " is not used by any node");
            } else if (b.Refs != refs + 1) {
                Problem("block " + Hex(bid) + ": reference count " + std::to_string(b.Refs) +
                        " for " + std::to_string(refs) + " uses");
            }
        }
        // Catches ids named by node or list trees that the block index lacks; CountTree counts
        // them even though ReadBlock could not read them.
        for (const auto& [bid, n] : refs_)
            if (!blocks_.count(bid))
                Problem("block " + Hex(bid) + " is used but not in the block index");
    }

    // -------------------------------------------------------------------------------------
    // Allocation maps

    void CheckAllocation() {
        // Each map governs MapRange bytes starting at FirstMap; the number of ranges is rounded
        // up, so a file ending 2.5 ranges in has 3.
        const uint64_t range = format_.MapRange;
        if (size_ < format_.FirstMap) return Problem("file ends before the first allocation map");
        const uint64_t ranges = (size_ - format_.FirstMap + range - 1) / range;
        // Only strict mode requires the file to end exactly on a range boundary.
        if (strict_ && format_.FirstMap + ranges * range != size_)
            Problem("file does not end on an allocation-map boundary");
        if (amapLast_ != format_.FirstMap + (ranges - 1) * range)
            Problem("header names the wrong last allocation map");
        const uint64_t unit = format_.BlockUnit;
        const uint64_t slots = range / unit;
        // One flag per BlockUnit slot, set as pages and blocks are marked, for comparison with the
        // maps' own bits.
        std::vector<std::vector<bool>> used(ranges, std::vector<bool>(slots, false));
        // Marks each unit from ib. It stops at the first slot already taken, reporting the whole
        // span once, and silently ignores anything past the last range or the end of the file.
        auto mark = [&](uint64_t ib, uint64_t len, const std::string& what) {
            for (uint64_t at = ib; at < ib + len && at < size_; at += unit) {
                const uint64_t k = (at - format_.FirstMap) / range;
                const uint64_t slot = (at - format_.FirstMap - k * range) / unit;
                if (k >= ranges) return;
                if (used[k][slot]) return Problem(what + " at " + Hex(ib) + " overlaps other data");
                used[k][slot] = true;
            }
        };
        uint64_t freeBytes = 0;
        for (uint64_t k = 0; k < ranges; ++k) {
            const uint64_t start = format_.FirstMap + k * range;
            Bytes page;
            if (!Read(start, format_.PageSize, page)) {
                Problem("cannot read allocation map at " + Hex(start));
                continue;
            }
            // Map pages are checked unsigned, with their own offset as the expected id, and are
            // used even when the trailer is wrong.
            CheckPageTrailer(page, start, PageType::AllocationMap, start, false);
            // Every range starts with its map page; in non-4 KB files every eighth range also
            // starts with a second map page, which is checked the same way.
            uint64_t reserved = format_.PageSize;
            if (!format_.Pages4k() && k % 8 == 0) {
                Bytes pmap;
                if (Read(start + format_.PageSize, format_.PageSize, pmap))
                    CheckPageTrailer(pmap, start + format_.PageSize, PageType::PageMap,
                                     start + format_.PageSize, false);
                reserved = 2 * format_.PageSize;
            }
            // Further intervals widen the reserved run at the start of certain ranges; these
            // assignments override the one above, and the last applies in every layout.
            if (format_.Pages4k())
                reserved = format_.PageSize;
            else if (k >= 128 && (k - 128) % 496 == 0)
                reserved = 3 * format_.PageSize;
            if (k >= 8192 && (k - 8192) % 31744 == 0) reserved = 4 * format_.PageSize;
            mark(start, reserved, "allocation-map pages");
            // Narrow map pages keep their bits 4 bytes in.
            const uint8_t* bits = page.data() + (wide_ ? 0 : 4);
            for (uint64_t s = 0; s < slots; ++s) {
                // Bits run from the most significant bit down: slot 0 is 0x80 of byte 0, slot 9 is
                // 0x40 of byte 1.
                const bool allocated = bits[s / 8] & (0x80 >> (s % 8));
                if (!allocated) freeBytes += unit;
            }
            // Kept so the maps can be compared with used once every page and block has been
            // marked.
            amapBits_.emplace_back(bits, bits + format_.MapBytes);
        }
        for (uint64_t ib : pageIbs_) mark(ib, format_.PageSize, "B-tree page");
        for (const auto& [bid, b] : blocks_)
            mark(b.Ib, format_.BlockSizeFor(b.Size), "block " + Hex(bid));
        uint32_t unmarked = 0, leaked = 0;
        for (uint64_t k = 0; k < ranges && k < amapBits_.size(); ++k)
            for (uint64_t s = 0; s < slots; ++s) {
                const bool allocated = amapBits_[k][s / 8] & (0x80 >> (s % 8));
                if (used[k][s] && !allocated) ++unmarked;
                if (!used[k][s] && allocated) ++leaked;
            }
        // Used-but-free slots matter only when the header says the maps are valid; leaked slots
        // are reported only in strict mode.
        if (unmarked && amapValid_ != 0)
            Problem(std::to_string(unmarked) + " slots in use are free in the allocation maps");
        if (leaked && strict_) Problem(std::to_string(leaked) + " allocated slots hold nothing");
        if (amapValid_ != 0 && freeBytes != amapFree_)
            Problem("header free space " + std::to_string(amapFree_) + " differs from the maps' " +
                    std::to_string(freeBytes));
    }

    // -------------------------------------------------------------------------------------
    // Messaging layer

    void CheckMinimumNodes() {
        // Required nodes are listed by id, some built from the root folder's id by replacing its
        // low five bits.
        for (uint32_t nid :
             {kNidMessageStore, kNidNameToIdMap, kNidRootFolder, kNidRootFolder | 0xDu,
              (kNidRootFolder & ~0x1Fu) | 0xEu, (kNidRootFolder & ~0x1Fu) | 0xFu,
              kNidSearchManagementQueue, kNidSearchActivityList, kNidSearchDomainObject,
              kNidHierarchyTemplate, kNidContentsTemplate, kNidAssocContentsTemplate,
              kNidSearchContentsTemplate, kNidAttachmentTemplate, kNidRecipientTemplate})
            if (!nodes_.count(nid)) Problem("required node " + Hex(nid) + " is missing");
        // The header keeps, for each node type, the last index given out: the format's own
        // client leaves its newest folder at exactly that index. Our writer is held to the
        // stricter reading, an index below it.
        for (const auto& [nid, n] : nodes_) {
            const uint8_t type = NidTypeOf(nid);
            // Internal nodes are not held to the header's per-type counters.
            if (type == kNidInternal) continue;
            // The index is the id above its low five bits; for example 0x8022 has index 0x401.
            // Strict mode requires it to be below the counter, lenient mode at or below it.
            if (strict_ && (nid >> 5) >= nidNext_[type])
                Problem("node " + Hex(nid) + " is at or past the header's next index for its type");
            else if ((nid >> 5) > nidNext_[type])
                Problem("node " + Hex(nid) + " is past the header's last index for its type");
        }
    }

    // For each folder with data, collects its child nodes by Parent and compares them with the row
    // ids of the folder's hierarchy, contents and associated-contents tables.
    void CheckContents() {
        for (const auto& [nid, n] : nodes_) {
            if (NidTypeOf(nid) != kNidNormalFolder) continue;
            if (n.Data == 0) continue;
            std::set<uint32_t> folders, messages, associated;
            for (const auto& [child, c] : nodes_) {
                if (c.Parent != nid || child == nid) continue;
                const uint8_t type = NidTypeOf(child);
                if (type == kNidNormalFolder || type == kNidSearchFolder) folders.insert(child);
                if (type == kNidNormalMessage) messages.insert(child);
                if (type == kNidAssocMessage) associated.insert(child);
            }
            // A folder's tables share its index and differ only in the low five bits, so OR-ing
            // each table type onto base finds them.
            const uint32_t base = nid & ~0x1Fu;
            // The lambda names the folder by a copy: clang before 16 captures no binding.
            const uint32_t folder = nid;
            auto compare = [&](uint32_t tableNid, const std::set<uint32_t>& expected,
                               const char* what) {
                auto found = tableRows_.find(base | tableNid);
                if (found == tableRows_.end()) {
                    // A missing table is reported only if the folder has children of that kind.
                    if (!expected.empty())
                        Problem(std::string(what) + " table of folder " + Hex(folder) + " missing");
                    return;
                }
                // Sets are compared whole, so a wrong row is caught even when the counts agree;
                // the message states only the two counts.
                if (found->second != expected)
                    Problem(std::string(what) + " table of folder " + Hex(folder) + " lists " +
                            std::to_string(found->second.size()) +
                            " rows where the node tree has " + std::to_string(expected.size()));
            };
            compare(kNidHierarchyTable, folders, "hierarchy");
            compare(kNidContentsTable, messages, "contents");
            compare(kNidAssocContentsTable, associated, "associated contents");
            // The folder's stored count is compared with its normal messages only; associated
            // messages are not included.
            if (auto count = folderCounts_.find(nid);
                count != folderCounts_.end() && count->second != messages.size())
                Problem("folder " + Hex(nid) + " counts " + std::to_string(count->second) +
                        " items but holds " + std::to_string(messages.size()));
        }
    }

    // Held by reference; the report must outlive the checker, as it does in CheckPstFile.
    CheckReport& report_;
    bool strict_ = true;
    UniqueFd fd_;
    uint64_t size_ = 0;
    uint32_t version_ = 0;
    FileFormat format_;
    bool wide_ = true;
    uint8_t crypt_ = 0;
    uint8_t amapValid_ = 0;
    uint64_t amapLast_ = 0, amapFree_ = 0, nextBid_ = 0;
    uint64_t nbtRoot_ = 0, nbtRootBid_ = 0, bbtRoot_ = 0, bbtRootBid_ = 0;
    // Indexed by node type, as NidTypeOf returns it.
    uint32_t nidNext_[32] = {};
    std::set<uint64_t> pagesSeen_;
    std::vector<uint64_t> pageIbs_;
    // Index 0 holds the block tree's state and index 1 the node tree's, following the bool nodes
    // in WalkTree.
    uint64_t lastKey_[2] = {};
    bool haveLastKey_[2] = {};
    uint64_t firstKeyExpected_[2] = {};
    bool checkFirstKey_[2] = {};
    std::map<uint32_t, Node> nodes_;
    std::map<uint64_t, Block> blocks_;
    // Uses per block id with bit 0 cleared, as counted by CountTree.
    std::map<uint64_t, uint32_t> refs_;
    std::map<uint32_t, std::set<uint32_t>> tableRows_;
    std::map<uint32_t, uint32_t> folderCounts_;
    std::vector<Bytes> amapBits_;
};

}  // namespace

// One line of counts, then each problem indented on its own line; a file with no problems gives
// just the first line.
std::string CheckReport::Summary() const {
    std::ostringstream s;
    s << "version " << Version << ", " << Nodes << " nodes, " << Blocks << " blocks, " << Folders
      << " folders, " << Messages << " messages";
    for (const auto& p : Problems) s << "\n  " << p;
    return s.str();
}

// Any strictness other than OwnFiles runs the lenient checks.
CheckReport CheckPstFile(const std::string& path, Strictness strictness) {
    CheckReport report;
    Checker checker(report, strictness == Strictness::OwnFiles);
    checker.Run(path);
    return report;
}

}  // namespace pelmora::pststore::check
