#pragma once
// Walks the file's own block B-tree from a page down, handing each leaf entry to a callback:
// the block's id, offset, size and reference count. Pages that fail their checksum, are not
// the pages their references name (ReadReferencedBtreePage) or lie past the file's end are
// passed over, as is a page met before.
// MS-PST 2.2.2.7.7.3 BBTENTRY.
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "format/BtreePage.h"
#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"

namespace pelmora {

class BlockTreeWalk {
  public:
    BlockTreeWalk(int fd, uint64_t fileSize, const PstLayout& layout)
        : fd_(fd),
          fileSize_(fileSize),
          wide_(layout.IsUnicode()),
          fields_(FileLayoutOf(layout)),
          page_(fields_.PageSize) {}

    // From the root the header gives; leaf(id, offset, size, refCount).
    template <typename Leaf>
    void FromRoot(Leaf&& leaf) {
        uint8_t root[16] = {};
        if (!ReadFull(fd_, root, 2 * fields_.IdSize, fields_.HeaderBbtRef)) return;
        Walk(RootPageRef(fields_, root), leaf);
    }

    template <typename Leaf>
    void Walk(const BtreePageRef& ref, Leaf&& leaf) {
        const uint64_t offset = ref.Offset;
        if (!visited_.insert(offset).second || offset > fileSize_ ||
            fileSize_ - offset < fields_.PageSize ||
            !ReadFull(fd_, page_.data(), page_.size(), offset))
            return;
        const std::optional<BtreePageCounts> counts =
            ReadReferencedBtreePage(fields_, page_, PageType::BlockTree, ref);
        if (!counts) return;
        if (PageChecksumFails(fields_, page_)) return;
        const unsigned id = fields_.IdSize;
        if (counts->EntrySize < 2 * id + (counts->Level == 0 ? 4 : id)) return;
        std::vector<BtreePageRef> children;
        for (unsigned i = 0; i < counts->Entries; ++i) {
            const uint8_t* entry = page_.data() + i * counts->EntrySize;
            if (counts->Level == 0) {
                // A leaf entry: the block's id and offset, then its size and reference count.
                leaf(GetId(entry, wide_), GetId(entry + id, wide_), Get16(entry + 2 * id),
                     Get16(entry + 2 * id + 2));
            } else {
                children.push_back(ChildPageRef(fields_, entry, counts->Level));
            }
        }
        for (const BtreePageRef& child : children) Walk(child, leaf);
    }

  private:
    int fd_;
    uint64_t fileSize_;
    bool wide_;
    const FileLayoutDescription& fields_;
    std::vector<uint8_t> page_;
    std::unordered_set<uint64_t> visited_;
};

}  // namespace pelmora
