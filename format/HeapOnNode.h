#pragma once
// A node's heap-on-node: one or more heap pages (the leaf blocks of the node's data), each
// ending its allocations with a page map. Heap ids are resolved to byte ranges inside a page;
// the B-tree-on-heap walk returns the leaf records of a BTH.
// MS-PST 2.3.1 HN (Heap-on-Node) and 2.3.2 BTH (BTree-on-Heap).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// bSig of a heap's first page, and bClientSig: what the heap holds.
inline constexpr uint8_t kHeapSignature = 0xEC;
enum HeapClient : uint8_t {
    HeapTableContext = 0x7C,
    HeapBthHeader = 0xB5,  // bType of a B-tree-on-heap header
    HeapPropertyContext = 0xBC,
};

class HeapOnNode {
  public:
    // Takes the node's data blocks, already decoded, in order. Nothing when the first page
    // does not carry a valid heap header.
    static std::optional<HeapOnNode> Open(std::vector<std::vector<uint8_t>> pages);

    uint8_t ClientSig() const { return clientSig_; }
    uint32_t UserRoot() const { return userRoot_; }

    // The allocation a heap id names; nothing for an id that is not a heap id or that any
    // page bound rules out.
    std::optional<std::span<const uint8_t>> Find(uint32_t hid) const;

    // How many allocations of the heap hold at least a byte.
    std::size_t FilledAllocations() const;

    // The leaf records of the B-tree-on-heap whose header is at hid, of cbKey + cbEnt bytes
    // each, in key order. Intermediate levels are followed. Nothing when the header is not a
    // BTH header with the expected key and entry sizes (0 means any); an empty tree gives an
    // empty list. A branch whose allocation cannot be read is passed over, and the rest read.
    struct BthLeaves {
        unsigned KeySize = 0;
        unsigned EntrySize = 0;
        std::vector<std::span<const uint8_t>> Records;
        // False where a branch was passed over (the records it held are not in the list), or
        // where the header or a node is not of its size (its records may not be its own).
        bool Whole = true;
        // The heap ids of the header and of every node the walk read: the allocations the
        // tree itself names, which no value may name too.
        std::vector<uint32_t> Allocations;
    };
    std::optional<BthLeaves> ReadBth(uint32_t hid, unsigned keySize, unsigned entrySize) const;

  private:
    struct Page {
        std::vector<uint8_t> Data;
        size_t MapOffset = 0;  // ibHnpm
        uint16_t AllocCount = 0;
        bool Valid = false;
    };
    std::vector<Page> pages_;
    uint8_t clientSig_ = 0;
    uint32_t userRoot_ = 0;

    bool CollectBth(uint32_t hid, unsigned level, BthLeaves& leaves, unsigned& visits) const;
};

// True when an HNID names a heap allocation rather than a subnode.
inline bool IsHeapId(uint32_t hnid) { return (hnid & 0x1F) == 0; }

}  // namespace pelmora
