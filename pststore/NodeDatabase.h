#pragma once
// The node database of a PST file being written: blocks appended to the file, data trees and
// subnode lists built from them, the node and block B-trees kept in memory, and at the end the
// B-tree pages, the allocation maps and the header.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"
#include "pststore/FileFormat.h"
#include "pststore/PstWriter.h"

namespace pelmora::pststore {

struct BlockInfo {
    uint64_t Ib = 0;
    uint32_t Size = 0;  // bytes of data, without trailer
    uint32_t Refs = 0;
    uint32_t Inflated = 0;  // bytes once inflated; equals Size for a block stored whole
};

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
    BlockEncoding Encoding() const { return encoding_; }

    // Appends one block with one reference. External blocks are encoded.
    Result<uint64_t> WriteBlock(std::span<const uint8_t> data, bool internal);
    Result<uint64_t> WriteData(std::span<const uint8_t> data);
    // Subnode list of a node; entries need not be sorted. Empty gives 0.
    Result<uint64_t> WriteSubnodes(std::vector<SubnodeEntry> entries);

    void AddRef(uint64_t bid);
    // Drops one reference; a block without references is freed, and an internal block
    // releases the blocks it lists.
    Status Release(uint64_t bid);

    Result<Bytes> ReadBlock(uint64_t bid);
    // The leaves of a data tree, in order.
    Result<std::vector<Bytes>> ReadDataLeaves(uint64_t bid);
    Result<Bytes> ReadData(uint64_t bid);
    Result<std::vector<SubnodeEntry>> ReadSubnodes(uint64_t bid);

    uint32_t NewNid(uint8_t type);
    void SetNode(uint32_t nid, const NodeInfo& info);
    const NodeInfo* FindNode(uint32_t nid) const;
    // Removes the node and releases its blocks.
    Status RemoveNode(uint32_t nid);

    // Writes buffered blocks to the file.
    Status Flush();
    // Writes the B-trees, maps and finally the header, and closes the file.
    Status Finish();
    bool IsOpen() const { return fd_.IsOpen(); }
    uint64_t SizeOnDisk() const;
    const std::string& Path() const { return path_; }

  private:
    NodeDatabase(const std::string& path, Layout layout, BlockEncoding encoding, uint64_t sizeLimit,
                 UniqueFd fd);
    uint64_t ReservedBytes(uint64_t range) const;
    Result<uint64_t> Allocate(uint64_t size, uint64_t align);
    Status Place(uint64_t ib, std::span<const uint8_t> bytes);
    Status WriteAt(uint64_t ib, std::span<const uint8_t> bytes);
    Result<uint64_t> WriteIdList(const std::vector<uint64_t>& ids, uint64_t total, uint8_t level);
    Status ReleaseChildren(const Bytes& block);
    void FinishPage(uint8_t* page, uint8_t type, uint64_t ib, uint64_t bid) const;
    template <typename Entry, typename Key>
    Result<std::pair<uint64_t, uint64_t>> WriteBtree(const std::vector<Entry>& leaves, uint8_t type,
                                                     uint32_t leafBytes, Key key);
    Bytes MakeHeader(uint64_t fileEof, uint64_t lastAMap, uint64_t amapFree,
                     std::pair<uint64_t, uint64_t> nbt, std::pair<uint64_t, uint64_t> bbt) const;

    std::string path_;
    FileFormat format_;
    BlockEncoding encoding_;
    uint64_t sizeLimit_;
    UniqueFd fd_;
    uint64_t eof_ = 0;
    uint64_t bufferStart_ = 0;
    Bytes buffer_;
    uint64_t written_ = 0;  // bytes known to be on disk
    uint64_t nextBid_ = 4;
    uint64_t nextPageBid_ = 1;
    std::map<uint64_t, BlockInfo> blocks_;
    std::map<uint32_t, NodeInfo> nodes_;
    std::vector<std::pair<uint64_t, uint32_t>> pages_;  // B-tree pages written by Finish
    uint32_t nextNidIndex_[32];
};

}  // namespace pelmora::pststore
