#pragma once
// The node database of a PST file being written: blocks appended to the file, data trees and
// subnode lists built from them, the node index kept in a compact sorted vector and the block
// index in a BlockTable, and at the end the B-tree pages, the allocation maps and the header.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/SpillFile.h"
#include "platform/UniqueFd.h"
#include "platform/WriteBehind.h"
#include "pststore/BlockTable.h"
#include "pststore/FileFormat.h"
#include "pststore/PstWriter.h"

namespace pelmora::pststore {

struct NodeInfo {
    uint64_t DataBid = 0;
    uint64_t SubnodeBid = 0;
    uint32_t Parent = 0;
};

struct SubnodeEntry {
    uint32_t Nid = 0;
    uint64_t DataBid = 0;
    uint64_t SubnodeBid = 0;
};

class NodeDatabase;

// Writes one node's data as a tree of blocks: leaves of at most MaxBlockData bytes, above them
// one or two levels of block-id lists when there is more than one leaf.
class DataTreeWriter {
  public:
    explicit DataTreeWriter(NodeDatabase& db) : db_(db) {}
    // Bytes cut into full leaves.
    Status Append(std::span<const uint8_t> bytes);
    // One leaf holding exactly these bytes (heap pages, table rows).
    Status AppendLeaf(std::span<const uint8_t> bytes);
    // The root block id (0 for no data).
    Result<uint64_t> Finish();

  private:
    Status FlushPending();
    NodeDatabase& db_;
    Bytes pending_;
    std::vector<uint64_t> leaves_;
    uint64_t total_ = 0;
};

class NodeDatabase {
  public:
    static Result<std::unique_ptr<NodeDatabase>> Create(const std::string& path, Layout layout,
                                                        BlockEncoding encoding, uint64_t sizeLimit);
    ~NodeDatabase();

    const FileFormat& Format() const { return format_; }

    // Appends one block with one reference. External blocks are encoded.
    Result<uint64_t> WriteBlock(std::span<const uint8_t> data, bool internal);
    Result<uint64_t> WriteData(std::span<const uint8_t> data);
    // Subnode list of a node; entries need not be sorted. Empty gives 0.
    Result<uint64_t> WriteSubnodes(std::vector<SubnodeEntry> entries);

    // Drops one reference; a block without references is freed, and an internal block
    // releases the blocks it lists.
    Status Release(uint64_t bid);

    Result<Bytes> ReadBlock(uint64_t bid);
    // The leaves of a data tree, in order.
    Result<std::vector<Bytes>> ReadDataLeaves(uint64_t bid);
    Result<std::vector<SubnodeEntry>> ReadSubnodes(uint64_t bid);

    uint32_t NewNid(uint8_t type);
    void SetNode(uint32_t nid, const NodeInfo& info);
    std::optional<NodeInfo> FindNode(uint32_t nid) const;
    // Removes the node and releases its blocks.
    Status RemoveNode(uint32_t nid);

    // Writes buffered blocks to the file.
    Status Flush();
    // The first write or lengthening of the file that failed, Ok while none has: after it the
    // file's bytes on disk are not known, so nothing more is written and it is never finished.
    const Status& Failure() const { return failure_; }
    // Writes the B-trees, maps and finally the header, and closes the file.
    Status Finish();
    // Closes the file as it stands, without a header: after a failed Finish, so that nothing
    // writes to it again (a later close would write the structures twice).
    void Abandon();
    bool IsOpen() const { return fd_.IsOpen(); }
    uint64_t SizeOnDisk() const;
    // Bytes of the B-tree pages closing would write for the nodes and blocks there are now and
    // the given number more.
    uint64_t BtreeBytes(uint64_t moreNodes, uint64_t moreBlocks) const;
    // Lengthens the file (sparsely) to what it will be once closed, were closing to add
    // closingBytes now, rounded up to whole allocation-map ranges as closing rounds it: its
    // size on disk never falls behind what it will be, so a writer filling it up to a size can
    // watch it grow. Never shortens it; closing gives it its exact length.
    Status KeepLengthAhead(uint64_t closingBytes);
    const std::string& Path() const { return path_; }

  private:
    NodeDatabase(const std::string& path, Layout layout, BlockEncoding encoding, uint64_t sizeLimit,
                 UniqueFd fd);
    uint64_t ReservedBytes(uint64_t range) const;
    Result<uint64_t> Allocate(uint64_t size, uint64_t align);
    // Room for size bytes at ib in the write buffer, which gathers the file's bytes into large
    // sequential writes; the caller fills every byte, then calls Placed.
    Result<uint8_t*> Reserve(uint64_t ib, size_t size);
    Status Placed();
    Status Place(uint64_t ib, std::span<const uint8_t> bytes);
    Status WriteAt(uint64_t ib, std::span<const uint8_t> bytes);
    Status ReleaseChildren(const Bytes& block);
    void FinishPage(uint8_t* page, PageType type, uint64_t ib, uint64_t bid) const;
    // A B-tree of count leaf entries; next(out) appends the following entry and returns its key,
    // or the failure to read it.
    template <typename Next>
    Result<std::pair<uint64_t, uint64_t>> WriteBtree(uint64_t count, PageType type,
                                                     uint32_t leafBytes, Next next);
    Bytes MakeHeader(uint64_t fileEof, uint64_t lastAMap, uint64_t amapFree,
                     std::pair<uint64_t, uint64_t> nbt, std::pair<uint64_t, uint64_t> bbt) const;

    std::string path_;
    FileFormat format_;
    BlockEncoding encoding_;
    uint64_t sizeLimit_;
    UniqueFd fd_;
    uint64_t eof_ = 0;
    uint64_t bufferStart_ = 0;
    std::unique_ptr<uint8_t[]> buffer_;
    size_t bufferUsed_ = 0;
    uint64_t written_ = 0;  // bytes known to be on disk
    uint64_t lengthAhead_ = 0;
    Status failure_ = Status::Ok();
    uint64_t nextBid_ = 4;
    uint64_t nextPageBid_ = 1;
    // The live block of this id and kind.
    Result<BlockInfo> FindBlock(uint64_t bid);
    // Blocks by id / 4 - 1; nodes sorted by id, a removed node kept as a gap until closing.
    BlockTable blocks_;
    uint64_t liveBlocks_ = 0;
    struct NodeEntry {
        uint32_t Nid = 0;
        bool Live = false;
        NodeInfo Info;
    };
    std::vector<NodeEntry> nodes_;
    // Messages, the one kind of node a store holds any number of, are kept apart from the
    // other nodes: their ids come from one counter, so each has a fixed place in a spill, by
    // its id's index from the first message index, and a store of any number of messages holds
    // only a buffer of them in memory. A message whose id did not come from the counter stays
    // with the other nodes.
    struct MessageSlot {
        uint64_t DataBid = 0;
        uint64_t SubnodeBid = 0;
        uint32_t Parent = 0;
        uint32_t Live = 0;  // 0 for a message not saved yet or removed
    };
    // The place of a message node id in the spill, or nothing for any other node.
    std::optional<uint64_t> MessageSlotOf(uint32_t nid) const;
    std::optional<MessageSlot> ReadMessageSlot(uint64_t slot) const;
    Status WriteMessageSlot(uint64_t slot, const MessageSlot& kept);
    // Messages are looked up one at a time, and read in order once when the file is closed.
    SpillFile messageNodes_{SpillFile::kBufferBytes / 4, 4096};
    uint64_t messageSlots_ = 0;
    uint64_t liveNodes_ = 0;
    // Adjacent pages written by Finish; one range's map page sits between two ranges' pages,
    // so a run never crosses a range's end.
    struct PageRun {
        uint64_t Ib = 0;
        uint64_t Pages = 0;
    };
    void AddPage(std::vector<PageRun>& runs, uint64_t ib) const;
    std::vector<PageRun> pageRuns_;  // the B-tree pages written by Finish
    uint32_t nextNidIndex_[32];
    WriteBehind writeBehind_;
};

}  // namespace pelmora::pststore
