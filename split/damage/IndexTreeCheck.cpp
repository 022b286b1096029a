// Whether the source's own B-trees still lead to pages of their kind. A copy that a crash or a
// pre-allocating tool left with zeros at its full length passes the length check; its header
// and its trees show the damage: a root or a child page that is zeros, or another page, means
// that the nodes or blocks it listed may be missing.
#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "format/BtreePage.h"
#include "format/LittleEndian.h"
#include "platform/FullRead.h"
#include "pst/BlockRefs.h"
#include "scan/FolderExtraction.h"
#include "split/PstSplitEngine.h"
#include "split/damage/IdText.h"
#include "split/damage/ListedRows.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/UiPort.h"

namespace pelmora {
namespace {

// A tree's pages mostly lie close together: they are read in aligned runs of this many bytes
// (or one page, where pages are larger), a call for a few pages where a page each took one.
constexpr std::size_t kReadRun = 4096;

class TreeCheck {
  public:
    TreeCheck(int fd, uint64_t fileSize, const PstLayout& layout)
        : fd_(fd),
          fileSize_(fileSize),
          layout_(layout),
          fields_(FileLayoutOf(layout)),
          page_(fields_.PageSize),
          run_(std::max<std::size_t>(kReadRun, fields_.PageSize)) {}

    // False when a page of the tree whose root ref names is not a page of type, or not the
    // page its reference names. The rest of the tree is still read: what its sound pages list
    // stands.
    bool Sound(const BtreePageRef& root, PageType type) { return PageSound(root, type); }
    // The entries of the node B-tree's leaves read so far.
    std::vector<LiveNodeEntry> Nodes;
    // A page past the file's end was met.
    bool CutShort = false;
    std::vector<FailedIndexPage> FailedPages;
    // The first page met whose trailer carries another id than the reference naming it.
    std::optional<std::pair<BtreePageRef, uint64_t>> OtherPage;
    // The first page met that is the one its reference names but whose counts are none its
    // tree and layout give (its entry size, most entries, count or level).
    std::optional<uint64_t> MiscountedPage;

  private:
    bool PageSound(const BtreePageRef& ref, PageType type) {
        const uint64_t offset = ref.Offset;
        // A page met before was checked then, or is being checked further up this walk.
        if (!visited_.insert(offset).second) return true;
        // A page past the end is the cut-off file's, which its own check reports.
        if (offset > fileSize_ || fileSize_ - offset < fields_.PageSize || !ReadPage(offset)) {
            CutShort = true;
            return true;
        }
        const std::optional<BtreePageCounts> counts =
            ReadReferencedBtreePage(fields_, page_, type, ref);
        if (!counts) {
            if (!OtherPage && ReadBtreePage(fields_, page_, type) &&
                !PageCarriesId(fields_, page_, ref)) {
                const uint8_t* trailer = page_.data() + fields_.PageTrailerAt();
                OtherPage.emplace(ref,
                                  GetId(trailer + fields_.PageTrailer.Id, fields_.IdSize == 8));
            } else if (!MiscountedPage &&
                       TrailerNamesType(page_.data() + fields_.PageTrailerAt(), type) &&
                       PageCarriesId(fields_, page_, ref)) {
                MiscountedPage = offset;
            }
            return false;
        }
        const auto [count, size, level] = *counts;
        const unsigned id = fields_.IdSize;
        if (type == PageType::NodeTree) NoteFailedChecksum(offset, count, size, level);
        if (level == 0) {
            // A node entry: its id, data and subnode blocks, then its parent's id.
            if (type != PageType::NodeTree) return true;
            if (size < 3 * id + 4) return false;
            for (unsigned i = 0; i < count; ++i) {
                const uint8_t* entry = page_.data() + i * size;
                Nodes.push_back({Get32(entry), Get32(entry + 3 * id),
                                 GetId(entry + id, layout_.IsUnicode()) & ~uint64_t{1},
                                 GetId(entry + 2 * id, layout_.IsUnicode()) & ~uint64_t{1}});
            }
            return true;
        }
        if (size < 3 * id) return false;
        // The children's references are read before the page buffer is reused.
        std::vector<BtreePageRef> children;
        for (unsigned i = 0; i < count; ++i)
            children.push_back(ChildPageRef(fields_, page_.data() + i * size, level));
        bool sound = true;
        for (const BtreePageRef& child : children) sound = PageSound(child, type) && sound;
        return sound;
    }

    // Fills page_ with the page at offset, from the run that holds it; a page that straddles
    // two runs, or lies past what a run could read, is read alone.
    bool ReadPage(uint64_t offset) {
        const uint64_t start = offset - offset % run_.size();
        if (offset + page_.size() <= start + run_.size()) {
            if (start != runStart_) {
                runStart_ = start;
                runBytes_ = ReadUpTo(fd_, run_.data(), run_.size(), start);
            }
            if (offset + page_.size() <= runStart_ + runBytes_) {
                std::copy_n(run_.data() + (offset - start), page_.size(), page_.data());
                return true;
            }
        }
        return ReadFull(fd_, page_.data(), page_.size(), offset);
    }

    // A node B-tree page whose stored checksum does not match its bytes is read as it is, as
    // the file has no other live copy; what it lists may have been altered, so it is kept
    // with the nodes it lists for the split to count and name.
    void NoteFailedChecksum(uint64_t offset, unsigned count, unsigned size, unsigned level) {
        if (!PageChecksumFails(fields_, page_)) return;
        const uint8_t* trailer = page_.data() + fields_.PageTrailerAt();
        FailedIndexPage failed{
            GetId(trailer + fields_.PageTrailer.Id, layout_.IsUnicode()), offset, {}};
        const unsigned id = fields_.IdSize;
        if (level == 0 && size >= 3 * id + 4) {
            for (unsigned i = 0; i < count; ++i) {
                const uint8_t* entry = page_.data() + i * size;
                failed.Listed.emplace_back(Get32(entry), Get32(entry + 3 * id));
            }
        }
        FailedPages.push_back(std::move(failed));
    }

    int fd_;
    uint64_t fileSize_;
    const PstLayout& layout_;
    const FileLayoutDescription& fields_;
    std::vector<uint8_t> page_;
    std::vector<uint8_t> run_;
    uint64_t runStart_ = UINT64_MAX;
    std::size_t runBytes_ = 0;
    std::unordered_set<uint64_t> visited_;
};

// What the run says of a tree that leads where its pages are not: the page that is another
// than its reference names, where one was met, else the zeros or other pages it leads into.
std::string TreeDamageText(UiPort& ui, const TreeCheck& check) {
    if (!check.OtherPage && check.MiscountedPage)
        return UiText(ui, sid::IndexPageMiscounted, {HexIdText(*check.MiscountedPage)});
    if (!check.OtherPage) return UiText(ui, sid::IndexLeadsIntoZeros);
    const auto& [ref, carried] = *check.OtherPage;
    return UiText(ui, sid::IndexNamesOtherPage,
                  {HexIdText(ref.Offset), HexIdText(carried), HexIdText(ref.Id)});
}

}  // namespace

void PstSplitEngine::NoteUnreadableIndexPages(bool blockTree) {
    Reader.LiveNodes.clear();
    Reader.LiveNodesWhole = false;
    Reader.FailedIndexPages.clear();
    if (MainFrame == nullptr || !Reader.SourceFd.IsOpen()) return;
    const FileLayoutDescription& fields = FileLayoutOf(Reader.Layout);
    TreeCheck check(Reader.SourceFd.Get(), static_cast<uint64_t>(Reader.SourceSize), Reader.Layout);
    for (const auto& [ref, type] : {std::pair{fields.HeaderNbtRef, PageType::NodeTree},
                                    std::pair{fields.HeaderBbtRef, PageType::BlockTree}}) {
        uint8_t root[16] = {};
        if (type == PageType::BlockTree && !blockTree) continue;
        if (!ReadFull(Reader.SourceFd.Get(), root, 2 * fields.IdSize, ref)) return;
        if (!check.Sound(RootPageRef(fields, root), type)) {
            if (Reader.SourceShortfall.empty())
                Reader.SourceShortfall = TreeDamageText(MainFrame->Ui, check);
            check.CutShort = true;
        }
    }
    std::sort(check.Nodes.begin(), check.Nodes.end(),
              [](const LiveNodeEntry& a, const LiveNodeEntry& b) { return a.Node < b.Node; });
    // Kept for the whole split: the room the vector grew into beyond its entries goes now,
    // while little else is held.
    check.Nodes.shrink_to_fit();
    Reader.LiveNodes = std::move(check.Nodes);
    Reader.FailedIndexPages = std::move(check.FailedPages);
    Reader.LiveNodesWhole = !check.CutShort;
}

bool PstSplitEngine::RecoveredDeletedItem(uint64_t nodeId, ListedRows& listed) const {
    // A live folder's contents table that lists the item vouches for it as live, whatever
    // entry the tree lost.
    return Reader.LiveNodesWhole && Reader.LiveNodeOf(nodeId) == nullptr &&
           !listed.Lists(uint32_t(nodeId));
}

bool SourceReadState::ListedUnderAlteredId(uint64_t nodeId, uint64_t dataBlock) const {
    const uint64_t block = dataBlock & ~uint64_t{1};
    if (block == 0 || LiveNodeOf(nodeId) != nullptr) return false;
    // Many nodes may share one data block (a copied item's), so the ids must differ as a
    // flipped bit leaves them.
    for (const FailedIndexPage& page : FailedIndexPages)
        for (const auto& [listed, parent] : page.Listed)
            if (const LiveNodeEntry* live = LiveNodeOf(listed);
                live != nullptr && live->DataBlock == block && std::has_single_bit(listed ^ nodeId))
                return true;
    return false;
}

bool SourceReadState::ParentsLeadBackTo(uint64_t parent, uint64_t folder) const {
    std::unordered_set<uint64_t> seen;
    for (uint64_t at = parent; at != kRootFolderId && seen.insert(at).second;) {
        if (at == folder) return true;
        const LiveNodeEntry* entry = LiveNodeOf(at);
        if (entry == nullptr) return false;
        at = entry->Parent;
    }
    return false;
}

const LiveNodeEntry* SourceReadState::LiveNodeOf(uint64_t nodeId) const {
    const auto at = std::lower_bound(
        LiveNodes.begin(), LiveNodes.end(), nodeId,
        [](const LiveNodeEntry& entry, uint64_t node) { return entry.Node < node; });
    return at != LiveNodes.end() && at->Node == nodeId ? &*at : nullptr;
}

}  // namespace pelmora
