// A node's data and its subnodes, read through a block reader: the subnode blocks (SLBLOCKs,
// and the SIBLOCKs above them in large lists) as direct children or as one flat list.
#include "pst/NodeData.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "format/LittleEndian.h"
#include "pst/DataTree.h"

namespace pelmora {
namespace {

constexpr uint8_t SubnodeBlockType = 0x02;
constexpr uint64_t AttachmentTableId = 0x671;
constexpr uint64_t RecipientTableId = 0x692;
// Lists nest per embedded message and attachment; deeper chains only come from damaged files.
constexpr int MaxNestingDepth = 64;

// One entry of a subnode block. In an SIBLOCK, ChildBlockId names an SLBLOCK.
struct RawSubnodeEntry {
    uint64_t NodeId = 0;
    uint64_t DataBlockId = 0;  // SLBLOCK: the subnode's data; SIBLOCK: the child list block
    uint64_t SubnodeBlockId = 0;
};

struct ParsedSubnodeBlock {
    int Level = 0;  // 0 SLBLOCK, 1 SIBLOCK
    std::vector<RawSubnodeEntry> Entries;
};

uint32_t LowId(uint64_t nodeId) { return static_cast<uint32_t>(nodeId); }

// Parses a subnode block's header and the entries that lie wholly inside it. Leaf blocks give at
// most 339 (Unicode) or 680 (ANSI) entries when capped.
std::optional<ParsedSubnodeBlock> ParseSubnodeBlock(const std::vector<uint8_t>& bytes,
                                                    const PstLayout& layout, bool capLeafEntries) {
    const unsigned width = layout.IdWidth();
    const size_t headerSize = layout.IsUnicode() ? 8 : 4;
    if (bytes.size() < headerSize || bytes[0] != SubnodeBlockType || bytes[1] > 1)
        return std::nullopt;
    ParsedSubnodeBlock block;
    block.Level = bytes[1];
    size_t count = bytes[2] | bytes[3] << 8;
    if (count == 0) return std::nullopt;
    if (block.Level == 0 && capLeafEntries)
        count = std::min<size_t>(count, layout.IsUnicode() ? 339 : 680);
    const size_t entrySize = (block.Level == 0 ? 3 : 2) * width;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = headerSize + i * entrySize;
        if (at + entrySize > bytes.size()) break;
        RawSubnodeEntry entry;
        entry.NodeId = GetId(&bytes[at], width == 8);
        entry.DataBlockId = GetId(&bytes[at + width], width == 8);
        if (block.Level == 0) entry.SubnodeBlockId = GetId(&bytes[at + 2 * width], width == 8);
        block.Entries.push_back(entry);
    }
    return block;
}

// One walk over the subnode blocks below one block. Every block is read at most once, so
// blocks that point back to themselves or to each other end the walk.
class SubnodeWalk {
  public:
    explicit SubnodeWalk(const BlockReader& reader) : reader_(reader) {}

    // Appends the flattened entries of the list at block; with skipTables the attachment and
    // recipient tables of this list (not of nested lists) are left out with their subnodes.
    void Flatten(const BlockRef& block, bool skipTables, std::vector<SubnodeEntry>& out,
                 int wantedLevel = -1, int depth = 0) {
        if (depth > MaxNestingDepth) return;
        const auto parsed = Read(block, true);
        if (!parsed || (wantedLevel >= 0 && parsed->Level != wantedLevel)) return;
        for (const RawSubnodeEntry& entry : parsed->Entries) {
            if (parsed->Level == 1) {
                if (auto child = Find(entry.DataBlockId))
                    Flatten(*child, skipTables, out, 0, depth + 1);
                continue;
            }
            if (entry.DataBlockId == 0) continue;
            if (skipTables && (LowId(entry.NodeId) == AttachmentTableId ||
                               LowId(entry.NodeId) == RecipientTableId)) {
                continue;
            }
            const std::optional<BlockRef> data = Find(entry.DataBlockId);
            if (!data) continue;
            out.push_back(SubnodeEntry{entry.NodeId, *data});
            if (auto nested = Find(entry.SubnodeBlockId))
                Flatten(*nested, false, out, -1, depth + 1);
        }
    }

    // The flattened list of the wanted node's own subnodes, searched depth first; nothing when
    // no entry has that id.
    std::optional<std::vector<SubnodeEntry>> Search(uint64_t nodeId, const BlockRef& block,
                                                    int wantedLevel = -1, int depth = 0) {
        if (depth > MaxNestingDepth) return std::nullopt;
        const auto parsed = Read(block, false);
        if (!parsed || (wantedLevel >= 0 && parsed->Level != wantedLevel)) return std::nullopt;
        for (const RawSubnodeEntry& entry : parsed->Entries) {
            if (parsed->Level == 1) {
                if (auto child = Find(entry.DataBlockId)) {
                    if (auto found = Search(nodeId, *child, 0, depth + 1)) return found;
                }
                continue;
            }
            const std::optional<BlockRef> nested = Find(entry.SubnodeBlockId);
            if (LowId(entry.NodeId) == LowId(nodeId)) {
                std::vector<SubnodeEntry> list;
                if (nested) SubnodeWalk(reader_).Flatten(*nested, false, list);
                return list;
            }
            if (nested) {
                if (auto found = Search(nodeId, *nested, -1, depth + 1)) return found;
            }
        }
        return std::nullopt;
    }

    // The direct subnodes listed at block, SIBLOCKs followed to their SLBLOCKs; what the list
    // names but cannot give goes into losses. A block met again (a list that points back into
    // itself) adds nothing and loses nothing.
    void Children(const BlockRef& block, std::vector<SubnodeChild>& out, SubnodeLosses& losses,
                  int wantedLevel = -1, int depth = 0) {
        if (depth > MaxNestingDepth || visited_.contains(block.Offset)) return;
        const auto parsed = Read(block, false);
        if (!parsed || (wantedLevel >= 0 && parsed->Level != wantedLevel)) {
            losses.ListWhole = false;
            return;
        }
        for (const RawSubnodeEntry& entry : parsed->Entries) {
            if (parsed->Level == 1) {
                if (auto child = Find(entry.DataBlockId))
                    Children(*child, out, losses, 0, depth + 1);
                else
                    losses.ListWhole = false;
                continue;
            }
            // A list's entries rise by node id (so do all 2,127 lists of the samples and their
            // outputs): one that does not stands where no entry of its id belongs.
            if (previous_ && LowId(entry.NodeId) <= *previous_) losses.ListWhole = false;
            previous_ = LowId(entry.NodeId);
            const std::optional<BlockRef> data = Find(entry.DataBlockId);
            if (!data) {
                losses.LostNodes.push_back(LowId(entry.NodeId));
                continue;
            }
            const std::optional<BlockRef> subnodes = Find(entry.SubnodeBlockId);
            out.push_back(SubnodeChild{LowId(entry.NodeId), *data, subnodes,
                                       entry.SubnodeBlockId != 0 && !subnodes});
        }
    }

  private:
    std::optional<BlockRef> Find(uint64_t blockId) { return reader_.FindBlock(blockId); }

    std::optional<ParsedSubnodeBlock> Read(const BlockRef& block, bool capLeafEntries) {
        if (!visited_.insert(block.Offset).second) return std::nullopt;
        return ParseSubnodeBlock(reader_.ReadSourceBytes(block), reader_.Layout(), capLeafEntries);
    }

    const BlockReader& reader_;
    std::unordered_set<uint64_t> visited_;
    std::optional<uint32_t> previous_;  // the node id of the last leaf entry Children met
};

// An id the list gives twice names two subnodes, and no record tells which one the values that
// name it mean: neither is read, and both are lost.
void LeaveOutTwiceGiven(std::vector<SubnodeChild>& children, SubnodeLosses& losses) {
    std::vector<uint32_t> ids;
    ids.reserve(children.size());
    for (const SubnodeChild& child : children) ids.push_back(child.NodeId);
    std::sort(ids.begin(), ids.end());
    std::vector<uint32_t> twice;
    for (size_t i = 1; i < ids.size(); ++i)
        if (ids[i] == ids[i - 1] && (twice.empty() || twice.back() != ids[i]))
            twice.push_back(ids[i]);
    if (twice.empty()) return;
    std::erase_if(children, [&twice](const SubnodeChild& child) {
        return std::binary_search(twice.begin(), twice.end(), child.NodeId);
    });
    losses.LostNodes.insert(losses.LostNodes.end(), twice.begin(), twice.end());
    losses.ListWhole = false;
}

}  // namespace

bool SubnodeLosses::Lost(uint32_t nid) const {
    return std::find(LostNodes.begin(), LostNodes.end(), nid) != LostNodes.end();
}

std::vector<SubnodeChild> ReadSubnodeChildren(const BlockReader& reader, const BlockRef& block,
                                              SubnodeLosses* losses) {
    std::vector<SubnodeChild> children;
    SubnodeLosses found;
    SubnodeLosses& kept = losses ? *losses : found;
    SubnodeWalk(reader).Children(block, children, kept);
    LeaveOutTwiceGiven(children, kept);
    return children;
}

const SubnodeChild* SubnodeChildrenReader::Find(uint32_t nid) const {
    for (const auto& child : children_)
        if (child.NodeId == nid) return &child;
    return nullptr;
}

std::optional<LeafBlocks> SubnodeChildrenReader::ReadSubnodeBlocks(uint32_t nid) {
    asked_.push_back(nid);
    return ReadWhole(nid, UnreadValue{});
}

std::optional<LeafBlocks> SubnodeChildrenReader::ReadWhole(uint32_t nid, UnreadValue as) {
    const SubnodeChild* child = Find(nid);
    if (!child) {
        notRead_.push_back(as);
        return std::nullopt;
    }
    bool whole = true;
    LeafBlocks blocks = reader_.ReadLeafBlocks(child->DataBlock, &whole);
    if (!whole) notRead_.push_back(as);
    return blocks;
}

std::optional<LeafBlocks> SubnodeChildrenReader::ReadValueBlocks(uint16_t id, uint16_t type,
                                                                 uint32_t nid) {
    asked_.push_back(nid);
    if (unread_ != nullptr && unread_(id, type)) {
        if (!Find(nid)) return std::nullopt;
        return LeafBlocks{};
    }
    if (leaveLarge_ != nullptr && leaveLarge_(id, type)) {
        if (!Find(nid)) {
            notRead_.push_back({id, type});
            return std::nullopt;
        }
        LeafBlocks blocks;
        if (std::optional<SourceValue> left = ReadOrLeave(nid, blocks)) {
            // A value that lacks blocks is not carried shorter: it is said to be unread.
            if (left->Whole)
                leftInSource_.emplace_back(id, *left);
            else
                notRead_.push_back({id, type});
        }
        return blocks;
    }
    return ReadWhole(nid, {id, type});
}

std::optional<SourceValue> SubnodeChildrenReader::ReadOrLeave(uint32_t nid,
                                                              LeafBlocks& blocks) const {
    blocks.clear();
    if (std::optional<SourceValue> large = LargeValue(nid)) return large;
    const SubnodeChild* child = Find(nid);
    if (!child) return std::nullopt;
    bool whole = true;
    blocks = reader_.ReadLeafBlocks(child->DataBlock, &whole);
    if (whole) return std::nullopt;
    SourceValue left{child->DataBlock, 0, false};
    for (const auto& block : blocks) left.Size += block.size();
    blocks.clear();
    return left;
}

std::optional<SourceValue> SubnodeChildrenReader::LargeValue(uint32_t nid) const {
    const SubnodeChild* child = Find(nid);
    // Only a data tree can hold more than one block; a value in a single data block is read
    // whole, as every other value.
    if (!child || !IsInternalBlock(child->DataBlock.C4Id)) return std::nullopt;
    // The tree's own header gives its total: one that claims little is read whole, within the
    // bound every read in memory keeps. Anything else is measured block by block. A tree read
    // whole reads its top block again.
    const std::vector<uint8_t> top = reader_.ReadSourceBytes(child->DataBlock);
    const int level = DataTreeLevel(top);
    if (level == 0 || (level == 1 && Get32(&top[4]) <= LargeValueSize)) return std::nullopt;
    // A tree that claims more but cannot be read whole stays in the source too, so that what
    // it lacks is said rather than a shorter value written.
    std::optional<SourceValue> value = MeasureDataTree(reader_, child->DataBlock);
    if (!value || (value->Whole && value->Size <= LargeValueSize)) return std::nullopt;
    return value;
}

std::optional<uint32_t> SubnodeChildrenReader::UnaskedValueSubnode(uint32_t also) const {
    for (const SubnodeChild& child : children_) {
        if (NodeTypeOf(child.NodeId) != ValueSubnodeNode || child.NodeId == also) continue;
        if (std::find(asked_.begin(), asked_.end(), child.NodeId) == asked_.end())
            return child.NodeId;
    }
    return std::nullopt;
}

std::optional<SourceValue> SubnodeChildrenReader::LeftInSource(uint16_t id) const {
    for (const auto& [leftId, value] : leftInSource_)
        if (leftId == id) return value;
    return std::nullopt;
}

std::vector<SubnodeEntry> ReadSubnodeList(const BlockReader& reader, const BlockRef& subnodeBlock,
                                          bool withoutTables) {
    std::vector<SubnodeEntry> list;
    SubnodeWalk(reader).Flatten(subnodeBlock, withoutTables, list);
    return list;
}

std::vector<SubnodeEntry> FindSubnode(const BlockReader& reader, uint64_t nodeId,
                                      const BlockRef& subnodeBlock) {
    return SubnodeWalk(reader).Search(nodeId, subnodeBlock).value_or(std::vector<SubnodeEntry>{});
}

}  // namespace pelmora
