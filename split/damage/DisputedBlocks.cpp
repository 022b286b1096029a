// Blocks the file's own block B-tree disputes. The scan takes every block from its trailer, so
// two records of a block can disagree without the reader noticing: a trailer that gives another
// size than the block's entry (its checksum made again over the other length), or a tree entry
// pointed at another sound block, which is then named by more trees than its entry's reference
// count allows. In sound files every block's count is one more than the entries that name it
// (node entries, data tree and subnode list entries). The items whose trees name a disputed
// block are counted and named: which of two trees naming one block was altered cannot be told.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "format/LittleEndian.h"
#include "pst/BlockReader.h"
#include "pst/BlockRefs.h"
#include "scan/BlockTreeWalk.h"
#include "scan/LiveBlockPlaces.h"
#include "scan/LoadedBlockIndex.h"
#include "scan/ScanIndexDb.h"
#include "split/FolderLogName.h"
#include "split/PstSplitEngine.h"
#include "split/damage/IdText.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/StringTable.h"

namespace pelmora {
namespace {

// The count of a block one entry names: the most common by far, kept as one bit a block.
constexpr uint32_t kOneNameCount = 2;
// Block numbers (an id without its two low bits) the bits cover at least, and at most one per
// this many bytes of the file beyond that: ids past it are not counted.
constexpr uint64_t kLeastNumbers = 1u << 16;
constexpr uint64_t kFileBytesPerNumber = 256;
// Repeated names kept at most; a file that shares blocks beyond it is counted no further.
constexpr std::size_t kMostRepeats = 1u << 20;
// Depth of internal blocks below a node: an XXBLOCK over XBLOCKs, or subnode lists nested.
constexpr int kMostDepth = 8;

struct Dispute {
    uint64_t Block = 0;
    std::string Line;  // what the log says of it
};

// Each block id an internal block names: a data tree's children, or a subnode list's data and
// subnode blocks (bit 0 cleared); none when its bytes are neither.
template <typename Each>
void ForEachNamedBlock(std::span<const uint8_t> bytes, bool wide, Each&& each) {
    if (bytes.size() < 4) return;
    const unsigned id = wide ? 8 : 4;
    const unsigned count = Get16(bytes.data() + 2);
    auto take = [&](std::size_t at) {
        if (const uint64_t block = GetId(bytes.data() + at, wide) & ~uint64_t{1}) each(block);
    };
    if (bytes[0] == 1 && (bytes[1] == 1 || bytes[1] == 2)) {
        // A data tree: its header, then the ids of the blocks below.
        for (std::size_t i = 0, at = 8; i < count && at + id <= bytes.size(); ++i, at += id)
            take(at);
    } else if (bytes[0] == 2 && bytes[1] <= 1) {
        // A subnode list: node id, data and subnode blocks; above the leaves node id and block.
        const std::size_t header = wide ? 8 : 4;
        const std::size_t entry = bytes[1] == 0 ? 3 * id : 2 * id;
        for (std::size_t i = 0, at = header; i < count && at + entry <= bytes.size();
             ++i, at += entry) {
            take(at + id);
            if (bytes[1] == 0) take(at + 2 * id);
        }
    }
}

// Who names each block, one bit a block for the common case and a list of the repeats.
class BlockNames {
  public:
    explicit BlockNames(uint64_t numbers) : numbers_(numbers), listed_(numbers), named_(numbers) {}

    void Name(uint64_t block) {
        const uint64_t number = block >> 2;
        if (number >= numbers_) return;
        if (!named_[number]) {
            named_[number] = true;
        } else if (repeats_.size() < kMostRepeats) {
            repeats_.push_back(block);
        }
    }
    void List(uint64_t block, uint32_t count) {
        if (count == kOneNameCount) {
            if ((block >> 2) < numbers_) listed_[block >> 2] = true;
        } else {
            counts_.emplace_back(block, count);
        }
    }
    // Each block named more often than its count allows: its id, the names, and the most its
    // count allows. A block the tree does not list has no count to hold them against.
    template <typename Over>
    void ForEachOver(Over&& over) {
        std::sort(repeats_.begin(), repeats_.end());
        std::sort(counts_.begin(), counts_.end());
        for (auto at = repeats_.begin(); at != repeats_.end();) {
            const uint64_t block = *at;
            const auto end = std::upper_bound(at, repeats_.end(), block);
            const auto names = uint64_t(end - at) + 1;
            at = end;
            std::optional<uint32_t> count;
            const auto listed =
                std::lower_bound(counts_.begin(), counts_.end(), std::pair{block, uint32_t{0}});
            if (listed != counts_.end() && listed->first == block) {
                count = listed->second;
            } else if (listed_[block >> 2]) {
                count = kOneNameCount;
            }
            const uint64_t allowed = count && *count > 0 ? *count - 1 : 0;
            if (count && names > allowed) over(block, names, allowed);
        }
    }

  private:
    uint64_t numbers_;
    std::vector<bool> listed_;  // listed with the count of one name
    std::vector<bool> named_;   // named at least once
    std::vector<uint64_t> repeats_;
    std::vector<std::pair<uint64_t, uint32_t>> counts_;  // listed with any other count
};

// The index's copy of each block the block tree lists. The tree lists its leaves in id order, as
// the loaded index keeps its rows: each is found by stepping on from the last rather than by a
// search of its own. A leaf out of that order is searched for.
class RisingBlockLookup {
  public:
    RisingBlockLookup(const BlockReader& reader, LoadedBlockIndex* rows) : reader_(reader) {
        if (rows != nullptr) rows_.emplace(*rows);
    }

    std::optional<BlockRef> Find(uint64_t block) {
        // Bit 0 of a block id is reserved; the index orders ids as signed numbers.
        const auto key = static_cast<int64_t>(block & ~uint64_t{1});
        if (!rows_ || block == 0 || key < last_) return reader_.FindBlock(block);
        last_ = key;
        while (const std::optional<PackedBlockRow> row = rows_->RowAt(place_)) {
            if (row->Id > key) return std::nullopt;
            if (row->Id == key)
                return BlockRef{row->C4Id(), row->Offset(), row->Size(),
                                row->IsDeleted() ? 1u : 0u};
            ++place_;
        }
        // Past the last row, or a page that could not be read: the search answers alike.
        return reader_.FindBlock(block);
    }

  private:
    const BlockReader& reader_;
    std::optional<LoadedBlockIndex::Cursor> rows_;
    std::size_t place_ = 0;
    int64_t last_ = INT64_MIN;
};

// Whether the trees below block reach one of the disputed blocks (sorted).
bool Reaches(const BlockReader& reader, uint64_t block, std::span<const uint64_t> disputed,
             bool wide, int depth) {
    if (block == 0) return false;
    if (std::binary_search(disputed.begin(), disputed.end(), block)) return true;
    if (!IsInternalBlock(block) || depth == kMostDepth) return false;
    const std::optional<BlockRef> ref = reader.FindBlock(block);
    if (!ref) return false;
    std::vector<uint64_t> children;
    ForEachNamedBlock(reader.ReadSourceBytes(*ref), wide,
                      [&](uint64_t child) { children.push_back(child); });
    return std::any_of(children.begin(), children.end(), [&](uint64_t child) {
        return Reaches(reader, child, disputed, wide, depth + 1);
    });
}

// The folder a node's data belongs to: a message's or another record's parent, a folder's own,
// and a folder table's folder.
uint64_t FolderOf(const LiveNodeEntry& node) {
    const uint32_t type = NodeTypeOf(node.Node);
    if (type == NormalFolderNode || type == SearchFolderNode) return node.Node;
    if (type >= HierarchyTableNode && type <= HierarchyTableNode + 3)
        return WithNodeType(node.Node, NormalFolderNode);
    return node.Parent;
}

}  // namespace

void PstSplitEngine::CountDisputedBlocks(const std::function<bool(uint64_t)>& folderWanted) {
    if (MainFrame == nullptr || !Reader.SourceFd.IsOpen() || !Reader.CheckTrailers) return;
    CMainFrame& frame = *MainFrame;
    const int fd = Reader.SourceFd.Get();
    const auto fileSize = static_cast<uint64_t>(Reader.SourceSize);
    const bool wide = Reader.Layout.IsUnicode();
    // Read without noting failed checksums: the split counts those where it uses the blocks.
    BlockSource source = Source();
    source.FailedChecksums = nullptr;
    const BlockReader reader(source);

    const uint64_t most = std::max(kLeastNumbers, fileSize / kFileBytesPerNumber);
    const uint64_t issued = NextBlockIdInHeader(fd, Reader.Layout).value_or(0) >> 2;
    BlockNames names(issued > 0 ? std::min(issued + 1, most) : most);
    for (const LiveNodeEntry& node : Reader.LiveNodes) {
        names.Name(node.DataBlock);
        names.Name(node.SubnodeBlock);
    }
    std::vector<Dispute> disputes;
    RisingBlockLookup lookup(reader, Reader.SourceBlocks.get());
    BlockTreeWalk(fd, fileSize, Reader.Layout)
        .FromRoot([&](uint64_t id, uint64_t offset, uint32_t size, uint32_t count) {
            const uint64_t block = id & ~uint64_t{1};
            names.List(block, count);
            const std::optional<BlockRef> read = lookup.Find(block);
            // The copy read is the one the tree lists there, but its trailer gives another size.
            if (read && read->Offset == offset && read->Size != size) {
                disputes.push_back({block, UiText(frame.Ui, sid::DisputedBlockSize,
                                                  {HexIdText(block), std::to_string(read->Size),
                                                   std::to_string(size)})});
            }
            if (IsInternalBlock(block)) {
                ForEachNamedBlock(reader.ReadSourceBytes(BlockRef{block, offset, size, 0}), wide,
                                  [&](uint64_t named) { names.Name(named); });
            }
        });
    names.ForEachOver([&](uint64_t block, uint64_t named, uint64_t allowed) {
        disputes.push_back(
            {block, UiText(frame.Ui, sid::DisputedBlockShared,
                           {HexIdText(block), std::to_string(named), std::to_string(allowed)})});
    });
    if (disputes.empty()) return;

    std::vector<uint64_t> disputed;
    for (const Dispute& dispute : disputes) disputed.push_back(dispute.Block);
    std::sort(disputed.begin(), disputed.end());
    ScanIndexDb& index = ScanIndexOf(frame);
    for (const Dispute& dispute : disputes) {
        const std::span<const uint64_t> one(&dispute.Block, 1);
        std::vector<std::string> named;
        for (const LiveNodeEntry& node : Reader.LiveNodes) {
            const uint64_t folder = FolderOf(node);
            if (!folderWanted(folder) || (!Reaches(reader, node.DataBlock, one, wide, 0) &&
                                          !Reaches(reader, node.SubnodeBlock, one, wide, 0)))
                continue;
            if (Results.DisputedItemsCounted.insert(node.Node).second)
                ++Results.Tally.ItemsOnDisputedBlocks;
            named.push_back(
                UiText(frame.Ui, sid::ItemNamesDisputedBlock, {FolderNameOf(index, folder)}));
        }
        // A block no live record within the job names was not read for it.
        if (named.empty()) continue;
        Results.NoteLoss(dispute.Line);
        for (std::string& line : named) Results.NoteLoss(std::move(line));
    }
}

}  // namespace pelmora
