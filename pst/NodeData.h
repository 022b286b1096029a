#pragma once
// A node's data as its leaf blocks, and its direct subnodes, read through a block reader. Unlike
// the flattened subnode lists, the children of one subnode block are kept apart from the
// children of their children, so an embedded message's subnodes never mix with its parent's.
// MS-PST 2.2.2.8.3.2 Data Tree and 2.2.2.8.3.3 Subnode BTree.
#include <cstdint>
#include <optional>
#include <vector>

#include "pst/BlockReader.h"
#include "pst/BlockRefs.h"
#include "pst/PropertyContext.h"

namespace pelmora {

// One entry of a node's flattened subnode list.
struct SubnodeEntry {
    uint64_t NodeId = 0;
    BlockRef DataBlock;
};

// The flattened list below subnodeBlock; withoutTables leaves out the attachment and recipient
// tables of this list (not of nested lists) with their subnodes.
std::vector<SubnodeEntry> ReadSubnodeList(const BlockReader& reader, const BlockRef& subnodeBlock,
                                          bool withoutTables);
// The flattened list of node nodeId's own subnodes, searched depth first; empty when no entry
// has that id.
std::vector<SubnodeEntry> FindSubnode(const BlockReader& reader, uint64_t nodeId,
                                      const BlockRef& subnodeBlock);

// One direct subnode: its id, its data and its own subnode list. SubnodeListLost: the entry
// names a subnode list that the index does not hold.
struct SubnodeChild {
    uint32_t NodeId = 0;
    BlockRef DataBlock;
    std::optional<BlockRef> SubnodeBlock;
    bool SubnodeListLost = false;
};

// What a subnode list names but could not give: the subnodes whose data block the index does
// not hold, and whether a block of the list itself could not be read as one.
struct SubnodeLosses {
    std::vector<uint32_t> LostNodes;
    bool ListWhole = true;
    bool Lost(uint32_t nid) const;
};

// The direct subnodes listed by a subnode block (intermediate blocks followed); losses, when
// given, receives what the list names but could not give. An id given twice is lost, neither
// copy read; a list whose ids do not rise is not whole.
std::vector<SubnodeChild> ReadSubnodeChildren(const BlockReader& reader, const BlockRef& block,
                                              SubnodeLosses* losses = nullptr);

// Which values (by stored property id and type) a reader leaves unread.
using UnreadValueTest = bool (*)(uint16_t id, uint16_t type);

// A value kept in a subnode that the source names but could not give whole: the subnode is not
// there, its block cannot be read, or its data tree lacks blocks. Id and Type as stored; both 0
// for a table's rows.
struct UnreadValue {
    uint16_t Id = 0;
    uint16_t Type = 0;
};

// Reads the subnodes of one node for the value decoder. A value that unread names comes out
// present but empty when its subnode is listed, without reading it; as missing when it is not.
// A value that leaveLarge names and whose data tree holds more than LargeValueSize, or lacks
// some of its blocks, comes out present but empty too, and is left in the source
// (LeftInSource) when every block was read; one that lacks blocks is given as not read
// (Unread), as is every other value whose subnode could not be read whole.
class SubnodeChildrenReader : public SubnodeReader {
  public:
    SubnodeChildrenReader(const BlockReader& reader, const std::vector<SubnodeChild>& children,
                          UnreadValueTest unread = nullptr, UnreadValueTest leaveLarge = nullptr)
        : reader_(reader), children_(children), unread_(unread), leaveLarge_(leaveLarge) {}
    const SubnodeChild* Find(uint32_t nid) const;
    std::optional<LeafBlocks> ReadSubnodeBlocks(uint32_t nid) override;
    std::optional<LeafBlocks> ReadValueBlocks(uint16_t id, uint16_t type, uint32_t nid) override;
    // Subnode nid's data read into blocks, or, when it is a data tree of more than
    // LargeValueSize bytes or one that lacks some of its blocks, left in the source: then
    // blocks stays empty and the value is given, so that what it lacks is said rather than a
    // shorter value written.
    std::optional<SourceValue> ReadOrLeave(uint32_t nid, LeafBlocks& blocks) const;
    // The value of property id (as stored) that was left in the source, if any.
    std::optional<SourceValue> LeftInSource(uint16_t id) const;
    // The values read so far whose subnode could not be read whole; they came out empty.
    const std::vector<UnreadValue>& Unread() const { return notRead_; }
    // The first value subnode listed that no read so far asked for, besides also: a record
    // whose reference to its subnode was cleared leaves the subnode there, named by nothing,
    // and its value silently empty. Nothing when every one was asked for.
    std::optional<uint32_t> UnaskedValueSubnode(uint32_t also = 0) const;

  private:
    // Subnode nid's data blocks; an unread value of that id and type when they cannot all be
    // read.
    std::optional<LeafBlocks> ReadWhole(uint32_t nid, UnreadValue as);

    // Subnode nid's data when it is a data tree of more than LargeValueSize bytes.
    std::optional<SourceValue> LargeValue(uint32_t nid) const;

    const BlockReader& reader_;
    const std::vector<SubnodeChild>& children_;
    UnreadValueTest unread_;
    UnreadValueTest leaveLarge_;
    std::vector<std::pair<uint16_t, SourceValue>> leftInSource_;
    std::vector<UnreadValue> notRead_;
    std::vector<uint32_t> asked_;
};

}  // namespace pelmora
