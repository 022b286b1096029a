/*
 * Writes a new PST-format file from start to close. Space is handed out only ever forward from the
 * end of the file, and blocks are built in place in a write buffer that is flushed about a
 * megabyte at a time. Each block gets a record in blocks_ at the position given by its id; the
 * records carry reference counts that Release lowers, recursing through internal blocks. Nodes
 * live in nodes_, sorted by id, except normal messages, which take fixed-size slots in the
 * messageNodes_ spill indexed by node id. Finish then writes the node and block B-trees, the map
 * pages of every range and, last of all after a sync, the header. Once a write or ftruncate has
 * failed, failure_ makes later flushes, KeepLengthAhead and Finish return that failure.
 */
#include "pststore/NodeDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "format/BlockEncoding.h"
#include "platform/FullRead.h"
#include "pststore/SpillReason.h"

namespace pelmora::pststore {

namespace {

// The write buffer is flushed once it holds kBufferLimit bytes; a gap of up to kLargestGap
// zero bytes is filled in rather than skipped, and no single placement passes kLargestPlace.
// A saved message flushes it, so it fills up only while closing (B-tree pages, maps, tables)
// or for a very large message: a megabyte already makes large writes, and every page of the
// buffer that is ever filled stays resident for the life of the store.
constexpr size_t kBufferLimit = 1u << 20;
constexpr size_t kLargestGap = 64u << 10;
constexpr size_t kLargestPlace = 64u << 10;
// Placed flushes as soon as the buffer reaches kBufferLimit, so any one Reserve starts below the
// limit and adds at most a gap plus a placement: 1 MiB + 64 KiB + 64 KiB always fits.
constexpr size_t kBufferCapacity = kBufferLimit + kLargestGap + kLargestPlace;
// The index of the first message's node id.
constexpr uint32_t kFirstMessageIndex = 0x10000;

// What failed on the file at path, with the system's reason (errno); a read that met the file's
// end names none.
StoreError SystemError(StoreReason what, const std::string& path) {
    // errno is taken at once, before the strings below are built. A zero means no system error was
    // set, which is how a read that met the end of the file is told apart.
    const int error = errno;
    return StoreError(what, path,
                      error != 0
                          ? StoreReasonChain{{StoreReason::SystemError, std::to_string(error)}}
                          : StoreReasonChain{{StoreReason::FileEndsEarly, {}}});
}

// Bit 1 of a block id marks an internal block (block list or subnode block). WriteBlock sets this
// bit, and the id's index sits from bit 2 up.
bool IsInternal(uint64_t bid) { return (bid & 2) != 0; }

// A zlib stream of the bytes, or nothing when it would not be smaller.
Bytes Deflate(std::span<const uint8_t> data) {
    // compressBound gives the worst-case size. The output is sized to it and then shrunk, and an
    // equal or larger result returns empty so that the caller stores the bytes raw.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_DEFAULT_COMPRESSION) !=
            Z_OK ||
        size >= data.size())
        return {};
    out.resize(size);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Data trees

Status DataTreeWriter::Append(std::span<const uint8_t> bytes) {
    const size_t max = db_.Format().MaxBlockData;
    while (!bytes.empty()) {
        // When nothing is pending and a whole leaf is available, it is written straight from the
        // caller's span. Example with a maximum of 100: appending 250 bytes writes two leaves
        // directly and leaves 50 bytes pending.
        if (pending_.empty() && bytes.size() >= max) {
            // A whole leaf goes from the caller's bytes to the file without a copy of its own.
            auto bid = db_.WriteBlock(bytes.first(max), false);
            if (!bid) return bid.ToStatus();
            leaves_.push_back(*bid);
            total_ += max;
            bytes = bytes.subspan(max);
            continue;
        }
        const size_t take = std::min(bytes.size(), max - pending_.size());
        pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + take);
        bytes = bytes.subspan(take);
        // The pending bytes are written as soon as they reach the maximum, so every leaf that
        // Append makes, except possibly the last, holds exactly MaxBlockData bytes.
        if (pending_.size() == max) {
            if (Status s = FlushPending(); !s) return s;
        }
    }
    return Status::Ok();
}

Status DataTreeWriter::AppendLeaf(std::span<const uint8_t> bytes) {
    // The pending bytes go out first, so that the leaves stay in the same order as the bytes. A
    // leaf written here may be shorter than the maximum.
    if (Status s = FlushPending(); !s) return s;
    if (bytes.size() > db_.Format().MaxBlockData)
        return StoreError(StoreReason::LeafLargerThanBlock);
    auto bid = db_.WriteBlock(bytes, false);
    if (!bid) return bid.ToStatus();
    leaves_.push_back(*bid);
    total_ += bytes.size();
    return Status::Ok();
}

Status DataTreeWriter::FlushPending() {
    if (pending_.empty()) return Status::Ok();
    auto bid = db_.WriteBlock(pending_, false);
    if (!bid) return bid.ToStatus();
    leaves_.push_back(*bid);
    total_ += pending_.size();
    pending_.clear();
    return Status::Ok();
}

Result<uint64_t> DataTreeWriter::Finish() {
    if (Status s = FlushPending(); !s) return s;
    // No bytes gives id 0. A single leaf is the tree itself, and no block list is written for it.
    if (leaves_.empty()) return uint64_t{0};
    if (leaves_.size() == 1) return leaves_.front();
    if (total_ > MaxDataTreeBytes) return StoreError(StoreReason::ValueOver4Gb);
    const FileFormat& f = db_.Format();
    // Each block list has an 8-byte head (type 0x01, depth, a 16-bit count, a 32-bit total size)
    // followed by child ids.
    const size_t perList = (f.MaxBlockData - 8) / f.IdSize;
    std::vector<uint64_t> level = leaves_;
    uint8_t depth = 1;
    // Sizes covered by each entry of the level being grouped.
    std::vector<uint64_t> sizes;
    {
        const uint64_t max = f.MaxBlockData;
        for (size_t i = 0; i < leaves_.size(); ++i)
            sizes.push_back(i + 1 < leaves_.size() ? max : total_ - max * (leaves_.size() - 1));
    }
    while (level.size() > 1) {
        // At most two levels of lists are built above the leaves; a third level is refused before
        // it is written.
        if (depth > 2) return StoreError(StoreReason::DataTooLargeForTree);
        std::vector<uint64_t> next;
        std::vector<uint64_t> nextSizes;
        for (size_t start = 0; start < level.size(); start += perList) {
            const size_t end = std::min(level.size(), start + perList);
            uint64_t covered = 0;
            for (size_t i = start; i < end; ++i) covered += sizes[i];
            Bytes block;
            block.push_back(0x01);
            block.push_back(depth);
            Append16(block, uint16_t(end - start));
            Append32(block, uint32_t(covered));
            for (size_t i = start; i < end; ++i) AppendId(block, level[i], f.Wide);
            // Lists are written as internal blocks, so their ids get bit 1 and WriteBlock neither
            // encodes nor compresses them.
            auto bid = db_.WriteBlock(block, true);
            if (!bid) return bid;
            next.push_back(*bid);
            nextSizes.push_back(covered);
        }
        level = std::move(next);
        sizes = std::move(nextSizes);
        ++depth;
    }
    return level.front();
}

// ---------------------------------------------------------------------------------------------
// Creation and allocation

NodeDatabase::NodeDatabase(const std::string& path, Layout layout, BlockEncoding encoding,
                           uint64_t sizeLimit, UniqueFd fd)
    : path_(path),
      format_(FileFormat::For(layout)),
      encoding_(encoding),
      sizeLimit_(sizeLimit),
      fd_(std::move(fd)),
      writeBehind_(fd_.Get()) {
    // Each node type numbers its nodes from its own counter, and a few types start from their own
    // index. MessageSlotOf depends on normal messages starting at kFirstMessageIndex.
    for (auto& n : nextNidIndex_) n = 0x400;
    nextNidIndex_[kNidNormalFolder] = 0x404;
    nextNidIndex_[kNidSearchFolder] = 0x4000;
    nextNidIndex_[kNidNormalMessage] = kFirstMessageIndex;
    nextNidIndex_[kNidAssocMessage] = 0x8000;
    // The first data goes right after the pages reserved at the start of the first map range, and
    // the write buffer begins there.
    eof_ = format_.FirstMap + ReservedBytes(0);
    bufferStart_ = eof_;
    buffer_.reset(new uint8_t[kBufferCapacity]);
}

NodeDatabase::~NodeDatabase() = default;

Result<std::unique_ptr<NodeDatabase>> NodeDatabase::Create(const std::string& path, Layout layout,
                                                           BlockEncoding encoding,
                                                           uint64_t sizeLimit) {
    // O_EXCL makes Create fail on an existing path instead of overwriting it.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.IsOpen()) return SystemError(StoreReason::CannotCreate, path);
    return std::unique_ptr<NodeDatabase>(
        new NodeDatabase(path, layout, encoding, sizeLimit, std::move(fd)));
}

// The later tests override the earlier ones. Examples: range 0 reserves 2 pages, range 1 reserves
// 1, range 128 reserves 3, and range 8192 reserves 4.
uint64_t NodeDatabase::ReservedBytes(uint64_t range) const {
    // The allocation-map page opens every range; every 8th range also holds a page map, and
    // at wider intervals free maps and free-page maps follow at fixed slots.
    uint64_t end = format_.PageSize;
    if (format_.Pages4k()) return end;  // 4 KB files keep only allocation maps
    if (range % 8 == 0) end = 2 * format_.PageSize;
    if (range >= 128 && (range - 128) % 496 == 0) end = 3 * format_.PageSize;
    if (range >= 8192 && (range - 8192) % 31744 == 0) end = 4 * format_.PageSize;
    return end;
}

// Rounds the end of the file up to the alignment, steps over the pages reserved at the start of a
// range, and moves to the next range when the size would cross a range's end. Space that was freed
// is never handed out again; eof_ only grows.
Result<uint64_t> NodeDatabase::Allocate(uint64_t size, uint64_t align) {
    const uint64_t range = format_.MapRange;
    uint64_t ib = (eof_ + align - 1) / align * align;
    for (;;) {
        const uint64_t k = (ib - format_.FirstMap) / range;
        const uint64_t start = format_.FirstMap + k * range;
        const uint64_t reservedEnd = start + ReservedBytes(k);
        if (ib < reservedEnd) ib = (reservedEnd + align - 1) / align * align;
        if (ib + size > start + range) {
            ib = start + range;
            continue;
        }
        break;
    }
    // The file ends on an allocation-map range boundary once closed.
    const uint64_t k = (ib + size - 1 - format_.FirstMap) / range;
    if (format_.FirstMap + (k + 1) * range > sizeLimit_)
        return StoreError(StoreReason::FileWouldPassLayoutLimit);
    eof_ = ib + size;
    return ib;
}

Status NodeDatabase::WriteAt(uint64_t ib, std::span<const uint8_t> bytes) {
    size_t done = 0;
    // pwrite may write less than asked or be interrupted, so the loop resumes from done. A return
    // of zero is reported instead of looping for ever.
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd_.Get(), bytes.data() + done, bytes.size() - done, off_t(ib + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError(StoreReason::CannotWrite, path_);
        }
        if (n == 0)
            return StoreError(StoreReason::CannotWrite, path_, {{StoreReason::NoProgress, {}}});
        done += size_t(n);
    }
    return Status::Ok();
}

// Returns a pointer into the buffer where size bytes for offset ib are to be built. The pointer is
// valid until the next flush, and the caller must follow it with Placed.
Result<uint8_t*> NodeDatabase::Reserve(uint64_t ib, size_t size) {
    if (!fd_.IsOpen()) return StoreError(StoreReason::FileClosed);
    if (size > kLargestPlace) return StoreError(StoreReason::PlacementTooLarge);
    const uint64_t end = bufferStart_ + bufferUsed_;
    // Inside the buffer: a page written over reserved zeros.
    if (ib >= bufferStart_ && ib + size <= end) return buffer_.get() + (ib - bufferStart_);
    // An offset before the buffered end, or past a gap that is too large, flushes the buffer and
    // starts it afresh at ib. Example: with the buffer starting at 1000 and holding 200 bytes,
    // Reserve(1300, 50) zeroes 100 bytes and leaves 350 bytes held.
    if (ib < end || ib - end > kLargestGap) {
        if (Status s = Flush(); !s) return s;
        bufferStart_ = ib;
    }
    const size_t gap = size_t(ib - (bufferStart_ + bufferUsed_));
    std::memset(buffer_.get() + bufferUsed_, 0, gap);
    bufferUsed_ += gap + size;
    return buffer_.get() + (ib - bufferStart_);
}

// Flushing only after the caller has filled its reserved bytes keeps a half-built block out of the
// file.
Status NodeDatabase::Placed() { return bufferUsed_ >= kBufferLimit ? Flush() : Status::Ok(); }

Status NodeDatabase::Place(uint64_t ib, std::span<const uint8_t> bytes) {
    auto at = Reserve(ib, bytes.size());
    if (!at) return at.ToStatus();
    std::memcpy(*at, bytes.data(), bytes.size());
    return Placed();
}

Status NodeDatabase::Flush() {
    // Status converts to false on failure. A stored failure is returned again here, so nothing
    // more is written once a write has failed.
    if (!failure_) return failure_;
    if (bufferUsed_ == 0) return Status::Ok();
    if (Status s = WriteAt(bufferStart_, std::span(buffer_.get(), bufferUsed_)); !s) {
        failure_ = s;
        return s;
    }
    writeBehind_.Written(bufferStart_, bufferUsed_);
    // written_ is the highest offset written so far; SizeOnDisk falls back on it when the file
    // cannot be stat'ed.
    written_ = std::max(written_, bufferStart_ + bufferUsed_);
    bufferStart_ += bufferUsed_;
    bufferUsed_ = 0;
    return Status::Ok();
}

// The open descriptor is tried first, then the path after closing. The figure includes any length
// set ahead by KeepLengthAhead.
uint64_t NodeDatabase::SizeOnDisk() const {
    struct stat st {};
    if (fd_.IsOpen() && ::fstat(fd_.Get(), &st) == 0) return uint64_t(st.st_size);
    if (::stat(path_.c_str(), &st) == 0) return uint64_t(st.st_size);
    return written_;
}

uint64_t NodeDatabase::BtreeBytes(uint64_t moreNodes, uint64_t moreBlocks) const {
    // Leaves filled to seven eighths at most; each level above needs at most an eighth of the
    // pages of the one below, plus one.
    const uint64_t usable = format_.PageSize * 7 / 8;
    // Example with 512-byte pages (448 usable): 10000 entry bytes give 23 + 1 = 24 leaf pages,
    // then 24 / 8 + 1 = 4 pages, then 1 page, for 29 pages in all.
    auto pages = [usable](uint64_t entries, uint64_t entryBytes) {
        uint64_t level = (entries * entryBytes + usable - 1) / usable + 1;
        uint64_t total = level;
        while (level > 1) {
            level = level / 8 + 1;
            total += level;
        }
        return total;
    };
    return (pages(liveNodes_ + moreNodes, format_.NbtLeafBytes()) +
            pages(liveBlocks_ + moreBlocks, format_.BbtLeafBytes())) *
           format_.PageSize;
}

// Extends the file ahead of time with ftruncate so that closing has room for closingBytes. The
// length only grows, is rounded up to a whole map range, and a failure is kept in failure_.
Status NodeDatabase::KeepLengthAhead(uint64_t closingBytes) {
    if (!fd_.IsOpen()) return StoreError(StoreReason::FileClosed);
    if (!failure_) return failure_;
    const uint64_t range = format_.MapRange;
    // Closing places its blocks and pages from the end on; each range it enters costs its
    // reserved map pages, and what does not fit before a range's end moves to the next.
    constexpr uint64_t kLargestPlacement = 8192;
    const uint64_t perRange = 4 * uint64_t{format_.PageSize} + kLargestPlacement;
    const uint64_t end = eof_ + closingBytes + (closingBytes / range + 1) * perRange;
    const uint64_t ranges = (end - format_.FirstMap + range - 1) / range;
    const uint64_t length = format_.FirstMap + ranges * range;
    if (length <= lengthAhead_) return Status::Ok();
    if (::ftruncate(fd_.Get(), off_t(length)) != 0) {
        failure_ = SystemError(StoreReason::CannotSize, path_);
        return failure_;
    }
    lengthAhead_ = length;
    return Status::Ok();
}

// ---------------------------------------------------------------------------------------------
// Blocks

Result<uint64_t> NodeDatabase::WriteBlock(std::span<const uint8_t> data, bool internal) {
    if (data.size() > format_.MaxBlockData) return StoreError(StoreReason::BlockDataTooLarge);
    // nextBid_ steps by 4, so the index bid >> 2 is one more than the block's position in blocks_.
    // FindBlock and the block tree written by Finish both rely on this.
    const uint64_t bid = nextBid_ | (internal ? 2 : 0);
    // 4 KB files without encoding keep data blocks as zlib streams where that saves space.
    // Readers differ on whether an encoded block is encoded before or after compression, so
    // encoded files store their blocks whole.
    const bool compress = format_.Pages4k() && !internal && encoding_ == BlockEncoding::None;
    const Bytes packed = compress ? Deflate(data) : Bytes{};
    const std::span<const uint8_t> stored =
        packed.empty() ? data : std::span<const uint8_t>(packed);
    const uint32_t size = format_.BlockSizeFor(uint32_t(stored.size()));
    auto ib = Allocate(size, format_.BlockUnit);
    if (!ib) return ib;
    // The block is built where it goes in the write buffer.
    auto reserved = Reserve(*ib, size);
    if (!reserved) return reserved.ToStatus();
    uint8_t* block = *reserved;
    // Only data blocks stored uncompressed are encoded. Internal and compressed blocks are copied
    // as they are, which matches what ReadBlock undoes.
    if (!internal && packed.empty())
        EncodePstBlockCopy(stored, block, static_cast<uint8_t>(encoding_), bid);
    else
        std::memcpy(block, stored.data(), stored.size());
    uint8_t* t = block + size - format_.BlockTrailerSize;
    // The space between the data and the trailer is zeroed, as is the trailer itself, since the
    // buffer may hold old bytes.
    std::memset(block + stored.size(), 0, t - (block + stored.size()));
    std::memset(t, 0, format_.BlockTrailerSize);
    // The CRC covers the stored bytes as they lie on disk, after encoding or compression.
    const uint32_t crc = ComputePstCrc(std::span<const uint8_t>(block, stored.size()));
    const FileLayoutDescription& fields = *format_.Fields;
    Put16(t, uint16_t(stored.size()));
    Put16(t + fields.BlockTrailer.Signature, ComputeBlockSignature(*ib, bid));
    Put32(t + fields.BlockTrailer.Crc, crc);
    PutId(t + fields.BlockTrailer.Id, bid, format_.Wide);
    // Only layouts with an inflated-size field record the uncompressed length.
    if (fields.BlockTrailerInflatedSize != 0)
        Put16(t + fields.BlockTrailerInflatedSize, uint16_t(data.size()));
    nextBid_ += 4;
    // A record starts with one reference. A stored size that differs from the inflated size is how
    // ReadBlock recognises a compressed block.
    blocks_.Append(
        BlockInfo{*ib, uint16_t(stored.size()), uint16_t(data.size()), 1, internal ? 1u : 0u});
    ++liveBlocks_;
    if (Status s = Placed(); !s) return s;
    return bid;
}

Result<uint64_t> NodeDatabase::WriteData(std::span<const uint8_t> data) {
    DataTreeWriter tree(*this);
    if (Status s = tree.Append(data); !s) return s;
    return tree.Finish();
}

Result<uint64_t> NodeDatabase::WriteSubnodes(std::vector<SubnodeEntry> entries) {
    // An empty list gives id 0. Entries are sorted by node id, because index blocks key each child
    // by its first node id.
    if (entries.empty()) return uint64_t{0};
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.Nid < b.Nid; });
    const bool wide = format_.Wide;
    const size_t head = wide ? 8 : 4;
    // Leaf entries hold node id, data id and subnode id; index entries hold first node id and
    // block id. Wide layouts use 8-byte ids and 4 bytes of padding after the count.
    const size_t leafEntry = wide ? 24 : 12;
    const size_t perLeaf = (format_.MaxBlockData - head) / leafEntry;
    std::vector<std::pair<uint32_t, uint64_t>> level;  // first nid, block id
    for (size_t start = 0; start < entries.size(); start += perLeaf) {
        const size_t end = std::min(entries.size(), start + perLeaf);
        Bytes block{0x02, 0x00};
        Append16(block, uint16_t(end - start));
        if (wide) Append32(block, 0);
        for (size_t i = start; i < end; ++i) {
            AppendId(block, entries[i].Nid, wide);
            AppendId(block, entries[i].DataBid, wide);
            AppendId(block, entries[i].SubnodeBid, wide);
        }
        auto bid = WriteBlock(block, true);
        if (!bid) return bid;
        level.emplace_back(entries[start].Nid, *bid);
    }
    const size_t perIndex = (format_.MaxBlockData - head) / (wide ? 16 : 8);
    // Index levels are added until a single block remains; unlike data trees, there is no depth
    // limit.
    while (level.size() > 1) {
        std::vector<std::pair<uint32_t, uint64_t>> next;
        for (size_t start = 0; start < level.size(); start += perIndex) {
            const size_t end = std::min(level.size(), start + perIndex);
            Bytes block{0x02, 0x01};
            Append16(block, uint16_t(end - start));
            if (wide) Append32(block, 0);
            for (size_t i = start; i < end; ++i) {
                AppendId(block, level[i].first, wide);
                AppendId(block, level[i].second, wide);
            }
            auto bid = WriteBlock(block, true);
            if (!bid) return bid;
            next.emplace_back(level[start].first, *bid);
        }
        level = std::move(next);
    }
    return level.front().second;
}

Result<BlockInfo> NodeDatabase::FindBlock(uint64_t bid) {
    const uint64_t index = bid >> 2;
    // Index 0 and indexes past the records are unknown. Freed records, and ids whose internal bit
    // does not match the record, are refused as well.
    if (index == 0 || index > blocks_.Count()) return StoreError(StoreReason::UnknownBlock);
    auto info = blocks_.At(index - 1);
    if (!info) return info;
    if (info->Refs == 0 || info->Internal != (IsInternal(bid) ? 1u : 0u))
        return StoreError(StoreReason::UnknownBlock);
    return info;
}

Status NodeDatabase::Release(uint64_t bid) {
    if (bid == 0) return Status::Ok();
    auto found = FindBlock(bid);
    if (!found) return found.ToStatus();
    // A shared block only loses a reference. The last release of an internal block first releases
    // every child it lists.
    if (found->Refs > 1) {
        --found->Refs;
        return blocks_.Replace((bid >> 2) - 1, *found);
    }
    if (IsInternal(bid)) {
        auto block = ReadBlock(bid);
        if (!block) return block.ToStatus();
        if (Status s = ReleaseChildren(*block); !s) return s;
    }
    // The children were released in between; this record is its own.
    found->Refs = 0;
    // Only the record changes: the block's bytes stay in the file, since Allocate never reuses
    // space.
    if (Status s = blocks_.Replace((bid >> 2) - 1, *found); !s) return s;
    --liveBlocks_;
    return Status::Ok();
}

Status NodeDatabase::ReleaseChildren(const Bytes& block) {
    if (block.size() < 8) return StoreError(StoreReason::ShortInternalBlock);
    const bool wide = format_.Wide;
    const uint16_t count = Get16(&block[2]);
    // A block list (0x01) holds ids after its 8-byte head. Otherwise the block is a subnode block:
    // a leaf entry releases its data and subnode ids, skipping the node id, and an index entry
    // releases its child block.
    if (block[0] == 0x01) {
        for (size_t i = 0; i < count; ++i) {
            const size_t at = 8 + i * format_.IdSize;
            if (at + format_.IdSize > block.size()) return StoreError(StoreReason::ShortBlockList);
            if (Status s = Release(GetId(&block[at], wide)); !s) return s;
        }
        return Status::Ok();
    }
    const size_t head = wide ? 8 : 4;
    const size_t entry = block[1] == 0 ? (wide ? 24 : 12) : (wide ? 16 : 8);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = head + i * entry;
        if (at + entry > block.size()) return StoreError(StoreReason::ShortSubnodeList);
        if (block[1] == 0) {
            if (Status s = Release(GetId(&block[at + format_.IdSize], wide)); !s) return s;
            if (Status s = Release(GetId(&block[at + 2 * format_.IdSize], wide)); !s) return s;
        } else if (Status s = Release(GetId(&block[at + format_.IdSize], wide)); !s) {
            return s;
        }
    }
    return Status::Ok();
}

Result<Bytes> NodeDatabase::ReadBlock(uint64_t bid) {
    const auto found = FindBlock(bid);
    if (!found) return found.ToStatus();
    const BlockInfo info = *found;
    // The block may still exist only in the write buffer, so the buffer is flushed before reading
    // from the file.
    if (Status s = Flush(); !s) return s;
    Bytes data(info.Size);
    if (!ReadFull(fd_.Get(), data.data(), data.size(), info.Ib)) {
        return SystemError(StoreReason::CannotRead, path_);
    }
    // A compressed block is only inflated. Decoding applies only to uncompressed data blocks,
    // mirroring WriteBlock.
    if (info.Inflated != info.Size) {
        Bytes inflated(info.Inflated);
        uLongf size = uLongf(inflated.size());
        if (uncompress(inflated.data(), &size, data.data(), uLong(data.size())) != Z_OK ||
            size != inflated.size())
            return StoreError(StoreReason::BlockDoesNotInflate);
        return inflated;
    }
    if (!IsInternal(bid)) DecodePstBlock(data, static_cast<uint8_t>(encoding_), bid);
    return data;
}

// Follows block lists depth-first and returns the leaves in order, which concatenate to the node's
// data. Id 0 gives an empty list.
Result<std::vector<Bytes>> NodeDatabase::ReadDataLeaves(uint64_t bid) {
    std::vector<Bytes> leaves;
    if (bid == 0) return leaves;
    auto block = ReadBlock(bid);
    if (!block) return block.ToStatus();
    if (!IsInternal(bid)) {
        leaves.push_back(std::move(*block));
        return leaves;
    }
    const Bytes& list = *block;
    if (list.size() < 8 || list[0] != 0x01) return StoreError(StoreReason::BadBlockList);
    const uint16_t count = Get16(&list[2]);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 8 + i * format_.IdSize;
        if (at + format_.IdSize > list.size()) return StoreError(StoreReason::ShortBlockList);
        auto sub = ReadDataLeaves(GetId(&list[at], format_.Wide));
        if (!sub) return sub;
        for (auto& leaf : *sub) leaves.push_back(std::move(leaf));
    }
    return leaves;
}

// Leaf blocks give their entries, and index blocks recurse into each child, so the result is one
// flat list in the order of the blocks.
Result<std::vector<SubnodeEntry>> NodeDatabase::ReadSubnodes(uint64_t bid) {
    std::vector<SubnodeEntry> entries;
    if (bid == 0) return entries;
    auto block = ReadBlock(bid);
    if (!block) return block.ToStatus();
    const Bytes& b = *block;
    const bool wide = format_.Wide;
    const size_t head = wide ? 8 : 4;
    if (b.size() < head || b[0] != 0x02) return StoreError(StoreReason::BadSubnodeList);
    const uint16_t count = Get16(&b[2]);
    const size_t id = format_.IdSize;
    for (size_t i = 0; i < count; ++i) {
        if (b[1] == 0) {
            const size_t at = head + i * 3 * id;
            if (at + 3 * id > b.size()) return StoreError(StoreReason::ShortSubnodeList);
            entries.push_back({uint32_t(GetId(&b[at], wide)), GetId(&b[at + id], wide),
                               GetId(&b[at + 2 * id], wide)});
        } else {
            const size_t at = head + i * 2 * id;
            if (at + 2 * id > b.size()) return StoreError(StoreReason::ShortSubnodeIndex);
            auto sub = ReadSubnodes(GetId(&b[at + id], wide));
            if (!sub) return sub;
            entries.insert(entries.end(), sub->begin(), sub->end());
        }
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------
// Nodes

uint32_t NodeDatabase::NewNid(uint8_t type) { return MakeNid(type, nextNidIndex_[type & 0x1F]++); }

namespace {

template <typename Nodes>
auto NodeSlot(Nodes& nodes, uint32_t nid) {
    // Nodes arrive mostly in rising order, so the end is tried first.
    if (nodes.empty() || nodes.back().Nid < nid) return nodes.end();
    return std::lower_bound(nodes.begin(), nodes.end(), nid,
                            [](const auto& entry, uint32_t key) { return entry.Nid < key; });
}

}  // namespace

std::optional<uint64_t> NodeDatabase::MessageSlotOf(uint32_t nid) const {
    // Only normal messages from kFirstMessageIndex up to their counter have slots. Example: index
    // 0x10003 is slot 3, and its record sits at 3 × sizeof(MessageSlot) in messageNodes_.
    const uint32_t index = nid >> 5;
    if (NidTypeOf(nid) != kNidNormalMessage || index < kFirstMessageIndex ||
        index >= nextNidIndex_[kNidNormalMessage])
        return std::nullopt;
    return index - kFirstMessageIndex;
}

std::optional<NodeDatabase::MessageSlot> NodeDatabase::ReadMessageSlot(uint64_t slot) const {
    MessageSlot kept;
    // A slot past those written has never been saved and reads as an empty record; nothing is
    // returned only when the spill read fails.
    if (slot >= messageSlots_) return kept;
    if (!messageNodes_.Read(slot * sizeof kept, &kept, sizeof kept)) return std::nullopt;
    return kept;
}

Status NodeDatabase::WriteMessageSlot(uint64_t slot, const MessageSlot& kept) {
    // Places of messages made and not saved yet stay empty.
    for (const MessageSlot empty; messageSlots_ < slot; ++messageSlots_)
        (void)messageNodes_.Append(&empty, sizeof empty);
    if (slot == messageSlots_) {
        (void)messageNodes_.Append(&kept, sizeof kept);
        ++messageSlots_;
        return Status::Ok();
    }
    SpillFailure why;
    if (!messageNodes_.Overwrite(slot * sizeof kept,
                                 std::span(reinterpret_cast<const uint8_t*>(&kept), sizeof kept),
                                 &why))
        return StoreError(StoreReason::KeptNodesNotChanged, {}, SpillReason(why));
    return Status::Ok();
}

// Returns nothing, so a failure to keep a message slot goes into failure_ and surfaces at the next
// Flush, KeepLengthAhead or Finish.
void NodeDatabase::SetNode(uint32_t nid, const NodeInfo& info) {
    if (const auto slot = MessageSlotOf(nid)) {
        const auto old = ReadMessageSlot(*slot);
        const Status written =
            old ? WriteMessageSlot(*slot, {info.DataBid, info.SubnodeBid, info.Parent, 1})
                : Status(StoreError(StoreReason::KeptNodesNotReadBack));
        if (!written) {
            failure_ = written;
            return;
        }
        // liveNodes_ counts a node only when it turns live, so setting the same node twice counts
        // it once.
        if (old->Live == 0) ++liveNodes_;
        return;
    }
    auto at = NodeSlot(nodes_, nid);
    // Inserting at the lower bound keeps nodes_ sorted by id, which lookups and Finish rely on.
    if (at == nodes_.end() || at->Nid != nid) at = nodes_.insert(at, NodeEntry{nid, false, {}});
    if (!at->Live) ++liveNodes_;
    at->Live = true;
    at->Info = info;
}

std::optional<NodeInfo> NodeDatabase::FindNode(uint32_t nid) const {
    if (const auto slot = MessageSlotOf(nid)) {
        const auto kept = ReadMessageSlot(*slot);
        if (!kept || kept->Live == 0) return std::nullopt;
        return NodeInfo{kept->DataBid, kept->SubnodeBid, kept->Parent};
    }
    auto at = NodeSlot(nodes_, nid);
    if (at == nodes_.end() || at->Nid != nid || !at->Live) return std::nullopt;
    return at->Info;
}

// Removing an absent or already removed node does nothing. Otherwise the node is marked dead
// before its data and subnode blocks are released.
Status NodeDatabase::RemoveNode(uint32_t nid) {
    if (const auto slot = MessageSlotOf(nid)) {
        auto kept = ReadMessageSlot(*slot);
        if (!kept) return StoreError(StoreReason::KeptNodesNotReadBack);
        if (kept->Live == 0) return Status::Ok();
        kept->Live = 0;
        if (Status s = WriteMessageSlot(*slot, *kept); !s) return s;
        --liveNodes_;
        if (Status s = Release(kept->DataBid); !s) return s;
        return Release(kept->SubnodeBid);
    }
    auto at = NodeSlot(nodes_, nid);
    if (at == nodes_.end() || at->Nid != nid || !at->Live) return Status::Ok();
    at->Live = false;
    --liveNodes_;
    const NodeInfo info = at->Info;
    if (Status s = Release(info.DataBid); !s) return s;
    return Release(info.SubnodeBid);
}

// ---------------------------------------------------------------------------------------------
// Closing

void NodeDatabase::AddPage(std::vector<PageRun>& runs, uint64_t ib) const {
    // Merges a page into the last run when the page follows it directly. Example with 512-byte
    // pages: a run of 2 pages at 0x4000 followed by a page at 0x4400 becomes 3 pages.
    if (!runs.empty() && runs.back().Ib + runs.back().Pages * format_.PageSize == ib)
        ++runs.back().Pages;
    else
        runs.push_back({ib, 1});
}

void NodeDatabase::FinishPage(uint8_t* page, PageType type, uint64_t ib, uint64_t bid) const {
    // The trailer fills the end of the page, and the CRC covers everything before it. The type
    // byte is written twice, and only B-tree pages get a signature.
    const uint32_t body = format_.PageSize - format_.PageTrailerSize;
    uint8_t* t = page + body;
    const uint32_t crc = ComputePstCrc(std::span<const uint8_t>(page, body));
    const bool btree = type == PageType::BlockTree || type == PageType::NodeTree;
    t[0] = static_cast<uint8_t>(type);
    t[1] = t[0];
    const TrailerFields& fields = format_.Fields->PageTrailer;
    Put16(t + fields.Signature, btree ? ComputeBlockSignature(ib, bid) : 0);
    Put32(t + fields.Crc, crc);
    PutId(t + fields.Id, bid, format_.Wide);
}

// Writes a B-tree of count entries, each produced by next in key order, and returns the root's
// page id and offset. The leaf level is written first, then index levels, until a single page
// remains.
template <typename Next>
Result<std::pair<uint64_t, uint64_t>> NodeDatabase::WriteBtree(uint64_t count, PageType type,
                                                               uint32_t leafBytes, Next next) {
    const bool wide = format_.Wide;
    const FileLayoutDescription& fields = *format_.Fields;
    const uint32_t area = fields.BtreeCount;  // the entries end where their count starts
    // The pages of one level are written one after another: their ids follow each other from
    // the first, and they lie in runs of adjacent pages broken only where a map range begins.
    // So a level is kept as its pages' first keys alone, a few bytes a page, and the level
    // above reads their ids and places back from that.
    struct Level {
        uint64_t FirstBid = 0;
        std::vector<uint64_t> Keys;
        std::vector<PageRun> Runs;
    };
    auto writePage = [&](const Bytes& entries, uint32_t count, uint32_t entryBytes, uint8_t depth,
                         uint64_t key, Level& level) -> Status {
        auto ib = Allocate(format_.PageSize, format_.PageSize);
        if (!ib) return ib.ToStatus();
        const uint64_t bid = nextPageBid_++;
        Bytes page(format_.PageSize, 0);
        std::memcpy(page.data(), entries.data(), entries.size());
        if (fields.BtreeCountWidth == 2) {
            Put16(&page[fields.BtreeCount], uint16_t(count));
            Put16(&page[fields.BtreeCountMax], uint16_t(area / entryBytes));
        } else {
            page[fields.BtreeCount] = uint8_t(count);
            page[fields.BtreeCountMax] = uint8_t(area / entryBytes);
        }
        page[fields.BtreeEntrySize] = uint8_t(entryBytes);
        page[fields.BtreeLevel] = depth;
        FinishPage(page.data(), type, *ib, bid);
        if (Status s = Place(*ib, page); !s) return s;
        AddPage(pageRuns_, *ib);
        AddPage(level.Runs, *ib);
        // Page ids come from one counter and a level's pages are written without interruption, so
        // child k of a level has id FirstBid + k.
        if (level.Keys.empty()) level.FirstBid = bid;
        level.Keys.push_back(key);
        return Status::Ok();
    };
    const uint32_t perLeaf = area / leafBytes;
    Level level;
    level.Keys.reserve(size_t(std::max<uint64_t>(1, (count + perLeaf - 1) / perLeaf)));
    uint64_t i = 0;
    Bytes entries;
    // The do-while writes at least one leaf, so a tree with no entries is a single empty root
    // page.
    do {
        const uint64_t end = std::min(count, i + perLeaf);
        entries.clear();
        uint64_t first = 0;
        for (uint64_t k = i; k < end; ++k) {
            const Result<uint64_t> key = next(entries);
            if (!key) return key.ToStatus();
            // The first key of each page becomes its key in the level above.
            if (k == i) first = *key;
        }
        if (Status s = writePage(entries, uint32_t(end - i), leafBytes, 0, first, level); !s)
            return s;
        i = end;
    } while (i < count);
    uint8_t depth = 1;
    const uint32_t entryBytes = format_.BtreeEntryBytes();
    const uint32_t perPage = area / entryBytes;
    while (level.Keys.size() > 1) {
        Level above;
        above.Keys.reserve((level.Keys.size() + perPage - 1) / perPage);
        size_t run = 0;
        uint64_t inRun = 0;
        for (size_t start = 0; start < level.Keys.size(); start += perPage) {
            const size_t end = std::min(level.Keys.size(), start + perPage);
            entries.clear();
            for (size_t k = start; k < end; ++k) {
                // The runs are walked alongside the keys, so child k's offset comes from its run
                // start plus its place in that run.
                if (inRun == level.Runs[run].Pages) {
                    ++run;
                    inRun = 0;
                }
                AppendId(entries, level.Keys[k], wide);
                AppendId(entries, level.FirstBid + k, wide);
                AppendId(entries, level.Runs[run].Ib + inRun++ * format_.PageSize, wide);
            }
            if (Status s = writePage(entries, uint32_t(end - start), entryBytes, depth,
                                     level.Keys[start], above);
                !s)
                return s;
        }
        level = std::move(above);
        ++depth;
    }
    // The one page left is the root.
    return std::make_pair(level.FirstBid, level.Runs.front().Ib);
}

Status NodeDatabase::Finish() {
    using enum PageType;
    if (!fd_.IsOpen()) return StoreError(StoreReason::FileClosed);
    // Status converts to false on failure, so a stored failure ends Finish before anything of the
    // close is written.
    if (!failure_) return failure_;
    for (const NodeEntry& node : nodes_) {
        if (!node.Live) continue;
        // Counters are raised above every live node id set by callers, so the header's counters
        // never hand out an id already used.
        uint32_t& next = nextNidIndex_[NidTypeOf(node.Nid)];
        next = std::max(next, (node.Nid >> 5) + 1);
    }
    const bool wide = format_.Wide;
    // The other nodes and the messages, each in id order, merged.
    auto node = nodes_.begin();
    uint64_t slot = 0;                 // the next message place to read
    std::optional<NodeEntry> message;  // the next live message, read and not yet written
    SpillFailure why;
    auto nbtRoot = WriteBtree(
        liveNodes_, NodeTree, format_.NbtLeafBytes(), [&](Bytes& out) -> Result<uint64_t> {
            while (node != nodes_.end() && !node->Live) ++node;
            // Message slots are read until a live one is found or the slots run out; dead slots
            // give no entry.
            for (MessageSlot kept; !message && slot < messageSlots_; ++slot) {
                const auto bytes = messageNodes_.View(slot * sizeof kept, sizeof kept, &why);
                if (!bytes)
                    return StoreError(StoreReason::KeptNodesNotReadBack, {}, SpillReason(why));
                std::memcpy(&kept, bytes->data(), sizeof kept);
                if (kept.Live != 0)
                    message =
                        NodeEntry{MakeNid(kNidNormalMessage, uint32_t(kFirstMessageIndex + slot)),
                                  true, NodeInfo{kept.DataBid, kept.SubnodeBid, kept.Parent}};
            }
            NodeEntry e;
            // nodes_ and the message slots are each in id order, so taking the smaller id at each
            // step keeps the tree's keys rising.
            if (message && (node == nodes_.end() || message->Nid < node->Nid)) {
                e = *message;
                message.reset();
            } else {
                e = *node++;
            }
            AppendId(out, e.Nid, wide);
            AppendId(out, e.Info.DataBid, wide);
            AppendId(out, e.Info.SubnodeBid, wide);
            Append32(out, e.Info.Parent);
            if (wide) Append32(out, 0);
            return uint64_t(e.Nid);
        });
    if (!nbtRoot) return nbtRoot.ToStatus();
    uint64_t block = 0;
    auto bbtRoot = WriteBtree(
        liveBlocks_, BlockTree, format_.BbtLeafBytes(), [&](Bytes& out) -> Result<uint64_t> {
            // Freed blocks keep their slots but have no entry.
            Result<BlockInfo> info = blocks_.At(block++);
            while (info && info->Refs == 0) info = blocks_.At(block++);
            if (!info) return info.ToStatus();
            // Position p (block now p + 1) gives id (p + 1) << 2, plus the internal bit, which is
            // the inverse of FindBlock's mapping.
            const uint64_t bid = block << 2 | (info->Internal ? 2 : 0);
            AppendId(out, bid, wide);
            AppendId(out, info->Ib, wide);
            Append16(out, info->Size);
            if (format_.Pages4k()) Append16(out, info->Inflated);
            // One reference more than the nodes and block lists hold, as the file's own client
            // counts.
            Append16(out, uint16_t(std::min<uint32_t>(info->Refs + 1, 0xFFFF)));
            if (format_.Pages4k())
                Append16(out, 0);
            else if (wide)
                Append32(out, 0);
            return bid;
        });
    if (!bbtRoot) return bbtRoot.ToStatus();

    // Allocation maps over every range up to the end of the file.
    const uint64_t range = format_.MapRange;
    const uint64_t ranges = (eof_ - format_.FirstMap + range - 1) / range;
    // The file ends on a range boundary. Example: eof_ one byte into a new range counts that whole
    // range.
    const uint64_t fileEof = format_.FirstMap + ranges * range;
    const uint64_t unit = format_.BlockUnit;
    // One range's map at a time (all of them would take 2 KB for every MB of the file): the
    // space is handed out only ever further on, blocks in id order and the B-tree pages after
    // them, so each range's share of them is the next run of each list. Nothing placed
    // crosses a range's end.
    Bytes map(format_.MapBytes);
    uint64_t start = 0;
    // Sets one bit per allocation unit, high bit first. Example with 64-byte units: offset start +
    // 128 and size 100 mark units 2 and 3, so map[0] |= 0x30.
    auto mark = [&](uint64_t ib, uint64_t size) {
        const uint64_t first = (ib - start) / unit;
        for (uint64_t slot = first; slot < first + (size + unit - 1) / unit; ++slot)
            map[slot / 8] |= uint8_t(0x80 >> (slot % 8));
    };
    uint64_t nextBlock = 0;
    size_t nextPage = 0;
    uint64_t amapFree = 0;
    const uint32_t mapOffset = format_.Wide ? 0 : 4;
    for (uint64_t k = 0; k < ranges; ++k) {
        start = format_.FirstMap + k * range;
        std::fill(map.begin(), map.end(), 0);
        mark(start, ReservedBytes(k));
        // Allocate only moves forward, so blocks in id order lie at rising offsets; the loop stops
        // at the first block past this range. Freed blocks keep their space unmarked.
        for (; nextBlock < blocks_.Count(); ++nextBlock) {
            const auto info = blocks_.At(nextBlock);
            if (!info) return info.ToStatus();
            if (info->Ib >= start + range) break;
            if (info->Refs > 0) mark(info->Ib, format_.BlockSizeFor(info->Size));
        }
        for (; nextPage < pageRuns_.size() && pageRuns_[nextPage].Ib < start + range; ++nextPage)
            mark(pageRuns_[nextPage].Ib, pageRuns_[nextPage].Pages * format_.PageSize);
        // amapFree sums the unmarked units of every range for the header.
        for (uint8_t byte : map) amapFree += uint64_t(8 - __builtin_popcount(byte)) * unit;
        Bytes page(format_.PageSize, 0);
        // Narrow layouts start the map bits 4 bytes into the page.
        std::memcpy(page.data() + mapOffset, map.data(), map.size());
        FinishPage(page.data(), AllocationMap, start, start);
        if (Status s = Place(start, page); !s) return s;
        // 4 KB layouts keep only allocation maps, matching ReservedBytes.
        if (format_.Pages4k()) continue;
        if (k % 8 == 0) {
            Bytes pmap(format_.PageSize, 0);
            // Every page map bit is set.
            std::memset(pmap.data() + mapOffset, 0xFF, format_.MapBytes);
            FinishPage(pmap.data(), PageMap, start + format_.PageSize, start + format_.PageSize);
            if (Status s = Place(start + format_.PageSize, pmap); !s) return s;
        }
        if (k >= 128 && (k - 128) % 496 == 0) {
            Bytes fmap(format_.PageSize, 0);
            FinishPage(fmap.data(), FreeMap, start + 2 * format_.PageSize,
                       start + 2 * format_.PageSize);
            if (Status s = Place(start + 2 * format_.PageSize, fmap); !s) return s;
        }
        if (k >= 8192 && (k - 8192) % 31744 == 0) {
            Bytes fpmap(format_.PageSize, 0);
            FinishPage(fpmap.data(), FreePageMap, start + 3 * format_.PageSize,
                       start + 3 * format_.PageSize);
            if (Status s = Place(start + 3 * format_.PageSize, fpmap); !s) return s;
        }
    }
    if (Status s = Flush(); !s) return s;
    // The closing syncs write the rest, and the file is closed below.
    if (const int failure = writeBehind_.Stop(); failure != 0)
        return StoreError(StoreReason::CannotSync, path_,
                          {{StoreReason::SystemError, std::to_string(failure)}});
    // Truncating to the range boundary also undoes any extra length set by KeepLengthAhead.
    if (::ftruncate(fd_.Get(), off_t(fileEof)) != 0)
        return SystemError(StoreReason::CannotSize, path_);
    // Everything else reaches the disk before the header is written, and the header gets a sync of
    // its own.
    if (::fsync(fd_.Get()) != 0) return SystemError(StoreReason::CannotSync, path_);
    const uint64_t lastAMap = format_.FirstMap + (ranges - 1) * range;
    const Bytes header = MakeHeader(fileEof, lastAMap, amapFree, *nbtRoot, *bbtRoot);
    if (Status s = WriteAt(0, header); !s) return s;
    if (::fsync(fd_.Get()) != 0) return SystemError(StoreReason::CannotSync, path_);
    // Once the descriptor is closed, later Reserve, KeepLengthAhead and Finish calls return
    // FileClosed.
    fd_.Reset();
    return Status::Ok();
}

// Closes without writing trees, maps or a header.
void NodeDatabase::Abandon() {
    (void)writeBehind_.Stop();
    fd_.Reset();
}

// Builds the header at fixed offsets: 564 bytes for wide layouts and 512 for narrow ones. It holds
// the next ids, the per-type node counters, the file end, the last map, the free space and both
// B-tree roots.
Bytes NodeDatabase::MakeHeader(uint64_t fileEof, uint64_t lastAMap, uint64_t amapFree,
                               std::pair<uint64_t, uint64_t> nbt,
                               std::pair<uint64_t, uint64_t> bbt) const {
    const bool wide = format_.Wide;
    Bytes h(wide ? 564 : 512, 0);
    std::memcpy(h.data(), "!BDN", 4);
    h[8] = 'S';
    h[9] = 'M';
    Put16(&h[10], format_.Version);
    Put16(&h[12], 19);
    h[14] = 1;
    h[15] = 1;
    std::random_device random;
    // A fresh random value is taken on each close.
    const uint32_t unique = random();
    if (wide) {
        Put64(&h[24], 0);
        Put64(&h[32], nextPageBid_);
        Put32(&h[40], unique);
        for (int i = 0; i < 32; ++i) Put32(&h[44 + 4 * i], nextNidIndex_[i]);
        uint8_t* root = &h[180];
        Put64(root + 4, fileEof);
        Put64(root + 12, lastAMap);
        Put64(root + 20, amapFree);
        Put64(root + 28, 0);
        Put64(root + 36, nbt.first);
        Put64(root + 44, nbt.second);
        Put64(root + 52, bbt.first);
        Put64(root + 60, bbt.second);
        root[68] = 2;
        std::memset(&h[256], 0xFF, 128);
        std::memset(&h[384], 0xFF, 128);
        h[512] = 0x80;
        h[513] = uint8_t(encoding_);
        Put64(&h[516], nextBid_);
        // The wide header carries two CRCs over spans from byte 8, a shorter one and a longer one
        // covering the fields after it.
        Put32(&h[4], ComputePstCrc(std::span<const uint8_t>(&h[8], 471)));
        Put32(&h[524], ComputePstCrc(std::span<const uint8_t>(&h[8], 516)));
    } else {
        // The narrow header stores ids and offsets in 32 bits, so only their low halves are kept.
        Put32(&h[24], uint32_t(nextBid_));
        Put32(&h[28], uint32_t(nextPageBid_));
        Put32(&h[32], unique);
        for (int i = 0; i < 32; ++i) Put32(&h[36 + 4 * i], nextNidIndex_[i]);
        uint8_t* root = &h[164];
        Put32(root + 4, uint32_t(fileEof));
        Put32(root + 8, uint32_t(lastAMap));
        Put32(root + 12, uint32_t(amapFree));
        Put32(root + 16, 0);
        Put32(root + 20, uint32_t(nbt.first));
        Put32(root + 24, uint32_t(nbt.second));
        Put32(root + 28, uint32_t(bbt.first));
        Put32(root + 32, uint32_t(bbt.second));
        root[36] = 2;
        std::memset(&h[204], 0xFF, 128);
        std::memset(&h[332], 0xFF, 128);
        h[460] = 0x80;
        h[461] = uint8_t(encoding_);
        Put32(&h[4], ComputePstCrc(std::span<const uint8_t>(&h[8], 471)));
    }
    return h;
}

}  // namespace pelmora::pststore
