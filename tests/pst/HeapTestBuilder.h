#pragma once
// Builds heap-on-node pages, BTHs, property contexts and table contexts in memory, laid out
// as the published format stores them, for the reader's tests.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pst/PropertyContext.h"

namespace pelmora::test {

using Bytes = std::vector<uint8_t>;

void PutU16(Bytes& bytes, uint16_t value);
void PutU32(Bytes& bytes, uint32_t value);
Bytes Utf16(const std::u16string& text);

// A heap of one or more pages. Allocations are added to a page; each gets its heap id.
class HeapBuilder {
  public:
    explicit HeapBuilder(uint8_t clientSig, size_t pages = 1)
        : clientSig_(clientSig), pages_(pages) {}

    uint32_t Add(const Bytes& allocation, size_t page = 0);
    void SetUserRoot(uint32_t hid) { userRoot_ = hid; }
    // The pages as the node's data blocks hold them.
    LeafBlocks Build() const;

    // A BTH header allocation over the given leaf records (key + entry bytes each), split into
    // index levels of at most fanout records per allocation.
    uint32_t AddBth(unsigned keySize, unsigned entrySize, const std::vector<Bytes>& records,
                    size_t fanout = 1000, size_t page = 0);

  private:
    uint8_t clientSig_;
    std::vector<std::vector<Bytes>> pages_;
    uint32_t userRoot_ = 0;
};

// Where the allocation of a heap id starts in its page.
size_t AllocationOffset(const LeafBlocks& pages, uint32_t hid);

// One property of a property context: a stored id, a type and its 32-bit slot or the bytes
// that the builder puts on the heap for it.
struct PcProperty {
    uint16_t Id;
    uint16_t Type;
    std::optional<uint32_t> Slot;  // inline value, subnode id, or a raw HNID
    Bytes HeapValue;               // used when Slot is absent
};
LeafBlocks BuildPropertyContext(const std::vector<PcProperty>& properties);

// A table context column and its cells, one per row (absent: the cell does not exist).
struct TcColumn {
    uint16_t Id;
    uint16_t Type;
    uint8_t Width;                            // cbData
    std::vector<std::optional<Bytes>> Cells;  // width bytes each, or heap bytes for HNID cells
};
struct TcBuild {
    LeafBlocks Heap;
    std::vector<Bytes> MatrixBlocks;  // when the matrix lives in a subnode
};
// matrixSubnode: when non-zero, the row matrix is put in that subnode, split into blocks of at
// most rowsPerBlock rows, each padded with padding bytes.
TcBuild BuildTableContext(const std::vector<TcColumn>& columns, size_t rowCount,
                          uint32_t matrixSubnode = 0, size_t rowsPerBlock = 0, size_t padding = 0,
                          size_t indexFanout = 1000);

// A subnode reader over fixed data.
class FakeSubnodes : public SubnodeReader {
  public:
    std::map<uint32_t, LeafBlocks> Nodes;
    std::optional<LeafBlocks> ReadSubnodeBlocks(uint32_t nid) override {
        auto found = Nodes.find(nid);
        if (found == Nodes.end()) return std::nullopt;
        return found->second;
    }
};

}  // namespace pelmora::test
