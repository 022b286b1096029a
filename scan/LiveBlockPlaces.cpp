#include "scan/LiveBlockPlaces.h"

#include <algorithm>
#include <unordered_set>

#include "format/BtreePage.h"
#include "format/FileLayout.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"

namespace pelmora {
namespace {

class BlockTreeWalk {
  public:
    BlockTreeWalk(int fd, uint64_t fileSize, const PstLayout& layout)
        : fd_(fd),
          fileSize_(fileSize),
          wide_(layout.IsUnicode()),
          fields_(FileLayoutOf(layout)),
          page_(fields_.PageSize) {}

    template <typename Leaf>
    void Walk(uint64_t offset, unsigned levelAbove, Leaf&& leaf) {
        if (!visited_.insert(offset).second || offset > fileSize_ ||
            fileSize_ - offset < fields_.PageSize ||
            !ReadFull(fd_, page_.data(), page_.size(), offset))
            return;
        const std::optional<BtreePageCounts> counts =
            ReadBtreePage(fields_, page_, PageType::BlockTree);
        if (!counts || counts->Level >= levelAbove) return;
        if (PageChecksumFails(fields_, page_)) return;
        const unsigned id = fields_.IdSize;
        if (counts->EntrySize < 2 * id + (counts->Level == 0 ? 2 : id)) return;
        std::vector<uint64_t> children;
        for (unsigned i = 0; i < counts->Entries; ++i) {
            const uint8_t* entry = page_.data() + i * counts->EntrySize;
            if (counts->Level == 0) {
                // A leaf entry: the block's id and offset, then its size.
                leaf(GetId(entry, wide_), GetId(entry + id, wide_), Get16(entry + 2 * id));
            } else {
                children.push_back(GetId(entry + 2 * id, wide_));
            }
        }
        for (uint64_t child : children) Walk(child, counts->Level, leaf);
    }

    const FileLayoutDescription& Fields() const { return fields_; }

  private:
    int fd_;
    uint64_t fileSize_;
    bool wide_;
    const FileLayoutDescription& fields_;
    std::vector<uint8_t> page_;
    std::unordered_set<uint64_t> visited_;
};

}  // namespace

LiveBlockPlaces LiveBlockPlaces::Read(int fd, uint64_t fileSize, const PstLayout& layout) {
    LiveBlockPlaces found;
    BlockTreeWalk walk(fd, fileSize, layout);
    const FileLayoutDescription& fields = walk.Fields();
    uint8_t root[8] = {};
    // The root's reference: its page's id, then its offset.
    if (!ReadFull(fd, root, fields.IdSize, fields.HeaderBbtRef + fields.IdSize)) return found;
    walk.Walk(GetId(root, layout.IsUnicode()), kMostBtreeLevels + 1,
              [&](uint64_t id, uint64_t offset, uint32_t size) {
                  found.places_.push_back({offset, id & ~uint64_t{1}, size});
              });
    std::sort(found.places_.begin(), found.places_.end(),
              [](const Place& a, const Place& b) { return a.Offset < b.Offset; });
    return found;
}

std::optional<uint64_t> LiveBlockPlaces::IdAt(uint64_t offset, uint32_t size) const {
    auto at = std::lower_bound(places_.begin(), places_.end(), offset,
                               [](const Place& place, uint64_t o) { return place.Offset < o; });
    for (; at != places_.end() && at->Offset == offset; ++at)
        if (at->Size == size) return at->Id;
    return std::nullopt;
}

std::optional<uint64_t> NextBlockIdInHeader(int fd, const PstLayout& layout) {
    const FileLayoutDescription& fields = FileLayoutOf(layout);
    // bidNextB follows the crypt method and two reserved bytes in the Unicode header, and the
    // two reserved words in the ANSI one.
    const uint32_t at = layout.IsUnicode() ? fields.HeaderCryptMethod + 3 : 24;
    uint8_t id[8] = {};
    if (!ReadFull(fd, id, fields.IdSize, at)) return std::nullopt;
    return GetId(id, layout.IsUnicode());
}

}  // namespace pelmora
