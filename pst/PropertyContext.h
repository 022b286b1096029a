#pragma once
// Property contexts (one set of properties) and the value decoding they share with table
// contexts: inline values, heap allocations and values kept in subnodes. The structures
// themselves are read by format/LtpContexts.h.
// MS-PST 2.3.3 PC (Property Context); 2.3.3.2 HNID.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "format/HeapOnNode.h"
#include "format/LtpContexts.h"
#include "pst/BlockRefs.h"
#include "pst/NamedPropMap.h"
#include "pst/PropertyValue.h"

namespace pelmora {

// Gives the data of the subnodes of the node being parsed.
class SubnodeReader {
  public:
    virtual ~SubnodeReader() = default;
    // The data of subnode nid as its leaf blocks; nothing when the subnode is not known.
    virtual std::optional<LeafBlocks> ReadSubnodeBlocks(uint32_t nid) = 0;
    // The data of subnode nid as the value of property id (the id as stored) of this type. A
    // reader may leave bytes its caller has no use for unread by giving no blocks for a
    // subnode it knows: the value is then present but empty.
    virtual std::optional<LeafBlocks> ReadValueBlocks(uint16_t /*id*/, uint16_t /*type*/,
                                                      uint32_t nid) {
        return ReadSubnodeBlocks(nid);
    }
};

// What value decoding needs besides the heap: subnode data and the named-property map (each
// may be absent), whether the ids below 0x8000 are the standard tags, whose types and
// addresses are held against what is known of them (the name map's own node keeps its
// streams under ids of its own), and whether the file is of the 8-bit layout, whose stores keep
// every text as 8-bit: there a UTF-16 record whose bytes are all printable ASCII is an 8-bit
// text retyped (a UTF-16 text that a tool wrote into such a file keeps a zero byte in each
// unit of the ASCII range).
struct PropertyDecodeContext {
    const HeapOnNode& Heap;
    SubnodeReader* Subnodes = nullptr;
    const NamedPropMap* Names = nullptr;
    bool StandardTags = true;
    bool EightBitTexts = false;
};

// Decodes the stored properties of one property context, or of one table row, each against
// its type and the heap: its bytes in place, or those its HNID names. A property that cannot be
// read as its record says (a heap id that names no allocation, a type the format does not
// define, bytes that are no value of its type, a property given by two records, an allocation
// or subnode another record names too) is left out and listed in Unread: no value is trimmed
// to fit, none is taken from another record. A context keeps its records in key order
// (keyOrdered): a record out of that order stands where no record of its key belongs, and is
// left out too. shared: the HNIDs the heap names more than once, sorted (see KeepShared); each
// allocation and each subnode has one owner, so one named twice belongs to neither record for
// sure.
PropertyRowSet DecodeRecords(const PropertyDecodeContext& context,
                             const std::vector<LtpProperty>& records, bool keyOrdered,
                             std::span<const uint32_t> shared);

// Adds the HNIDs that records name (heap allocations and subnodes) to named, unsorted.
void AddNamedIds(const std::vector<LtpProperty>& records, std::vector<uint32_t>& named);
// Leaves in named, sorted, each HNID it holds more than once, once: what DecodeRecords takes.
// Found once for a whole heap, so that a table's rows are not each held against all of it.
void KeepShared(std::vector<uint32_t>& named);

// The room of the named-id lists of the heaps one thread reads, kept from one heap to the next:
// a list is made for every item's every context and table. A list taken while another is out
// starts empty, so nothing relies on one list at a time.
class NamedIdsBuffer {
  public:
    static NamedIdsBuffer& OfThisThread();
    // An empty list, with the room the last one kept.
    std::vector<uint32_t> Take();
    // Gives a list's room back; that of a very large table's list is let go.
    void Keep(std::vector<uint32_t>&& named);

  private:
    static constexpr std::size_t kKeptIds = 4096;
    std::vector<uint32_t> spare_;
};

// Replaces a value's named-property id by its LID or name.
void TranslateNamedId(const PropertyDecodeContext& context, PropertyValue& value);

// Parses a heap that holds a property context; nothing when it does not hold one. Its records
// are decoded by DecodeRecords.
// `allRecords`, when given, tells whether its BTH listed every value: values a branch that
// cannot be read held are lost, and not even counted.
std::optional<PropertyRowSet> ParsePropertyContext(const PropertyDecodeContext& context,
                                                   bool* allRecords = nullptr);

}  // namespace pelmora
