#pragma once
// Heaps on nodes, their B-trees, property contexts and table contexts: building them into the
// blocks of a node, and reading them back through the format core's readers
// (format/HeapOnNode.h, format/LtpContexts.h).
// MS-PST 2.3.1 HN, 2.3.2 BTH, 2.3.3 PC, 2.3.4 TC.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "format/HeapOnNode.h"
#include "format/LtpContexts.h"
#include "platform/SpillFile.h"
#include "pststore/FileFormat.h"
#include "pststore/NodeDatabase.h"
#include "pststore/PropertyValue.h"
#include "pststore/StoreResult.h"

namespace pelmora::pststore {

constexpr size_t kMaxHeapAllocation = 3580;
constexpr uint32_t kTagLtpRowId = 0x67F20003;
constexpr uint32_t kTagLtpRowVer = 0x67F30003;

class HeapBuilder {
  public:
    HeapBuilder(uint8_t clientSignature, size_t pageSize);
    uint32_t Allocate(Bytes data);
    void Replace(uint32_t hid, Bytes data);
    void SetUserRoot(uint32_t hid) { userRoot_ = hid; }
    size_t PageCount() const { return pages_.size(); }
    // The finished page as it is written; a failure only where a page left in the spill cannot
    // be read back.
    Result<Bytes> PageAt(size_t index) const;

  private:
    // A page's allocations one after the other, with where each ends: a table of many rows
    // holds its values in a few large buffers, not in one small buffer per value. A page the
    // builder has moved on from, but the first (whose header is filled in last), goes to the
    // spill, its ends and then its bytes from SpillOffset, so that a heap of any size (the
    // contents table of a folder of any number of messages) holds about a buffer of them.
    struct Page {
        Bytes Data;
        std::vector<uint16_t> Ends;
        std::optional<uint64_t> SpillOffset;
        uint16_t DataSize = 0;  // of a page in the spill
        uint16_t EndCount = 0;
    };
    size_t HeaderSize(size_t page) const;
    size_t FinishedSize(size_t page) const;
    // The page with its bytes in memory: itself, or else read back into loaded; null when it
    // cannot be read back.
    const Page* Loaded(size_t index, Page& loaded) const;
    void Spill(Page& page);
    uint8_t clientSignature_;
    size_t pageSize_;
    uint32_t userRoot_ = 0;
    std::vector<Page> pages_;
    SpillFile spill_{SpillFile::kBufferBytes / 4};
    bool readFailed_ = false;  // a page could not be read back for a change
};

// Reserves a heap B-tree's header. Contexts reserve theirs first, so that it sits at the
// heap's first id (0x20) as readers expect.
uint32_t ReserveHeapTree(HeapBuilder& heap);
// Builds the B-tree from count records sorted by key under a reserved header: record(i, data)
// appends the data of the i-th record (dataSize bytes) and returns its key.
using HeapTreeRecord = std::function<uint32_t(size_t i, Bytes& data)>;
void BuildHeapTree(HeapBuilder& heap, uint32_t header, uint8_t keySize, uint8_t dataSize,
                   size_t count, const HeapTreeRecord& record);

// Collects the subnodes of one node while its heap is built. Subnode ids come from a counter
// that the caller may share between the nested nodes of one message, so that no id repeats
// anywhere inside the message (some readers look subnodes up in one flat list).
class NodeBuilder {
  public:
    explicit NodeBuilder(NodeDatabase& db) : db_(db), nextIndex_(ownIndex_) {}
    NodeBuilder(NodeDatabase& db, uint32_t& sharedIndex) : db_(db), nextIndex_(sharedIndex) {}
    NodeDatabase& Db() { return db_; }
    uint32_t NewSubnodeNid(uint8_t type) { return MakeNid(type, nextIndex_++); }
    void AddSubnode(const SubnodeEntry& entry) { subnodes_.push_back(entry); }
    // A heap value, or a subnode when it is larger than a heap allocation.
    Result<uint32_t> StoreValue(HeapBuilder& heap, Bytes bytes);
    // Writes the heap's pages; returns the data and subnode block ids.
    Result<std::pair<uint64_t, uint64_t>> Finish(const HeapBuilder& heap);

  private:
    NodeDatabase& db_;
    uint32_t ownIndex_ = 1;
    uint32_t& nextIndex_;
    std::vector<SubnodeEntry> subnodes_;
};

// Property values as the heap stores them; strings are UTF-16.
Bytes EncodeVariableValue(const PropertyValue& value);
size_t TableCellSize(uint16_t type);

// A property context from a bag. Values already stored by the caller (object references,
// streamed attachment data) come in presets: property id -> (type, HNID); a caller that
// allocates such values reserves the tree header before them and passes it in.
Status BuildPropertyContext(NodeBuilder& node, HeapBuilder& heap, const PropertyBag& properties,
                            const std::map<uint16_t, std::pair<uint16_t, uint32_t>>& presets = {},
                            uint32_t reservedTree = 0);

struct TableRow {
    uint32_t RowId = 0;
    const PropertyBag* Values = nullptr;
};

// Row r of a table being built; the values may live in scratch until the next call.
using TableRowSource = std::function<TableRow(size_t r, PropertyBag& scratch)>;

// A table context with the given columns (LtpRowId and LtpRowVer are added).
Status BuildTableContext(NodeBuilder& node, HeapBuilder& heap, std::vector<uint32_t> columns,
                         size_t rowCount, const TableRowSource& rowAt, bool wideRowIndex);

// ---------------------------------------------------------------------------------------------
// Reading

// Where a reader finds a node's blocks.
struct NodeSource {
    std::function<Result<std::vector<Bytes>>(uint64_t)> ReadLeaves;
    std::function<Result<std::vector<SubnodeEntry>>(uint64_t)> ReadSubnodes;
};

// A node's heap, read with the format core's heap parser, and its subnodes.
struct NodeContent {
    HeapOnNode Heap;
    std::map<uint32_t, SubnodeEntry> Subnodes;
};

Result<NodeContent> OpenNode(const NodeSource& source, uint64_t dataBid, uint64_t subnodeBid);
Result<PropertyBag> ReadPropertyContext(const NodeSource& source, const NodeContent& node,
                                        std::map<uint16_t, uint32_t>* objectNids = nullptr);

struct TableContent {
    std::vector<uint32_t> Columns;
    std::vector<std::pair<uint32_t, PropertyBag>> Rows;  // row id, values
};
Result<TableContent> ReadTableContext(const NodeSource& source, const NodeContent& node,
                                      bool wideRowIndex);
PropertyValue DecodeValue(uint16_t type, std::span<const uint8_t> bytes, bool* ok);

}  // namespace pelmora::pststore
