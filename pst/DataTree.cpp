// Data trees walked one data block at a time: the shared walk of the block reader, and the
// measuring and piecewise reading of values left in the source.
#include "pst/DataTree.h"

#include <algorithm>
#include <cstring>

#include "format/LittleEndian.h"

namespace pelmora {
namespace {

constexpr uint8_t DataTreeType = 0x01;

}  // namespace

int DataTreeLevel(std::span<const uint8_t> bytes) {
    if (bytes.size() < DataTreeHeaderSize || bytes[0] != DataTreeType) return 0;
    return (bytes[1] == 1 || bytes[1] == 2) ? bytes[1] : 0;
}

DataTreeCursor::DataTreeCursor(const BlockReader& reader, std::vector<uint8_t> tree, bool decode,
                               bool keepPlaces)
    : reader_(reader), decode_(decode), keepPlaces_(keepPlaces) {
    valid_ = Enter(std::move(tree));
}

bool DataTreeCursor::Enter(std::vector<uint8_t> tree) {
    const int depth = DataTreeLevel(tree);
    if (depth == 0) return false;
    const int16_t count = static_cast<int16_t>(tree[2] | tree[3] << 8);
    const unsigned idWidth = reader_.Layout().IdWidth();
    if (count <= 0 || DataTreeHeaderSize + uint64_t(count) * idWidth > tree.size()) return false;
    const uint32_t total = Get32(&tree[4]);
    stack_.push_back({std::move(tree), depth, count, 0, total, 0});
    return true;
}

std::optional<BlockRef> DataTreeCursor::NextDataBlock() {
    const unsigned idWidth = reader_.Layout().IdWidth();
    while (!stack_.empty()) {
        Level& level = stack_.back();
        if (level.Next >= level.Count) {
            if (level.Found != level.Total) ++wrongTotals_;
            stack_.pop_back();
            continue;
        }
        const uint64_t childId =
            GetId(&level.Tree[DataTreeHeaderSize + size_t(level.Next++) * idWidth], idWidth == 8);
        const std::optional<BlockRef> child = reader_.FindBlock(childId);
        const bool held = child && reader_.Holds(*child);
        if (level.Depth == 1) {
            // An XBLOCK lists data blocks: a tree named there (itself, or another) is no data.
            if (held && !IsInternalBlock(childId)) return child;
            // Kept in its place, a block the file does not give reads as nothing; Next counts it.
            if (keepPlaces_) return BlockRef{childId, 0, 0, 0};
            ++skipped_;
            continue;
        }
        // A child of an XXBLOCK is an XBLOCK; anything else there is passed over.
        std::vector<uint8_t> bytes = held && IsInternalBlock(childId)
                                         ? reader_.ReadSourceBytes(*child)
                                         : std::vector<uint8_t>{};
        if (DataTreeLevel(bytes) != 1 || !Enter(std::move(bytes))) {
            ++skipped_;
            if (keepPlaces_) stack_.clear();
        }
    }
    return std::nullopt;
}

void DataTreeCursor::Count(uint64_t length) {
    for (Level& level : stack_) level.Found += length;
}

std::optional<std::vector<uint8_t>> DataTreeCursor::Next() {
    while (const std::optional<BlockRef> block = NextDataBlock()) {
        std::vector<uint8_t> bytes = reader_.ReadSourceBytes(*block);
        if (bytes.empty()) {
            ++skipped_;
            if (keepPlaces_) return bytes;
            continue;
        }
        if (decode_) bytes = reader_.DecodeLeaf(std::move(bytes), block->C4Id);
        Count(bytes.size());
        return bytes;
    }
    return std::nullopt;
}

std::optional<uint64_t> DataTreeCursor::NextLength() {
    while (const std::optional<BlockRef> block = NextDataBlock()) {
        // Decoding keeps a block's length; only an inflated block's length needs the inflation.
        if (decode_ && reader_.MayBeCompressed(*block)) {
            std::vector<uint8_t> bytes = reader_.ReadSourceBytes(*block);
            if (!bytes.empty()) {
                const uint64_t length = reader_.DecodeLeaf(std::move(bytes), block->C4Id).size();
                Count(length);
                return length;
            }
        } else if (reader_.TrailerNamesIt(*block)) {
            Count(block->Size);
            return block->Size;
        }
        // Passed over as Next passes it over, so that a tree measured whole reads whole.
        ++skipped_;
    }
    return std::nullopt;
}

std::optional<SourceValue> MeasureDataTree(const BlockReader& reader, const BlockRef& block) {
    if (!IsInternalBlock(block.C4Id)) return std::nullopt;
    std::vector<uint8_t> top = reader.ReadSourceBytes(block);
    if (DataTreeLevel(top) == 0) return std::nullopt;
    DataTreeCursor cursor(reader, std::move(top), true);
    SourceValue value{block, 0, cursor.Valid()};
    while (const std::optional<uint64_t> length = cursor.NextLength()) value.Size += *length;
    value.Whole = value.Whole && cursor.Whole();
    return value;
}

bool DataTreeStream::Restart() {
    cursor_.reset();
    block_.clear();
    inBlock_ = 0;
    position_ = 0;
    std::vector<uint8_t> top = reader_.ReadSourceBytes(value_.Tree);
    if (DataTreeLevel(top) == 0) return false;
    cursor_.emplace(reader_, std::move(top), true);
    return cursor_->Valid();
}

bool DataTreeStream::Read(uint64_t offset, std::span<uint8_t> out) {
    if (offset > value_.Size || out.size() > value_.Size - offset) return false;
    if (!cursor_ || offset < position_) {
        if (!Restart()) return false;
    }
    size_t filled = 0;
    while (filled < out.size()) {
        if (inBlock_ == block_.size()) {
            std::optional<std::vector<uint8_t>> next = cursor_->Next();
            // A tree that reads differently now than when it was measured ends the copy.
            if (!next || cursor_->Skipped() != 0) {
                cursor_.reset();
                return false;
            }
            block_ = std::move(*next);
            inBlock_ = 0;
            continue;
        }
        const size_t available = block_.size() - inBlock_;
        if (position_ < offset) {
            const size_t skip = size_t(std::min<uint64_t>(available, offset - position_));
            inBlock_ += skip;
            position_ += skip;
            continue;
        }
        const size_t take = std::min(available, out.size() - filled);
        std::memcpy(out.data() + filled, block_.data() + inBlock_, take);
        inBlock_ += take;
        position_ += take;
        filled += take;
    }
    return true;
}

}  // namespace pelmora
