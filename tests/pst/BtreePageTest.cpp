#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "format/BtreePage.h"
#include "format/LittleEndian.h"
#include "support/Fixtures.h"

namespace pelmora {
namespace {

// Pages cut from a file with 4 KB pages that Outlook wrote: their counts sit in other places
// than in 512-byte pages, the count 16 bits wide.
TEST(BtreePage, ReadsTheCountsOfRealFourKilobytePages) {
    struct Case {
        const char* Name;
        PageType Type;
        unsigned Entries, EntrySize, Level;
    };
    for (const Case& c : {Case{"artemis-btree_leaf_block.raw", PageType::BlockTree, 100, 24, 0},
                          Case{"artemis-block.raw", PageType::BlockTree, 31, 24, 1},
                          Case{"artemis-btree_leaf_node.raw", PageType::NodeTree, 117, 32, 0},
                          Case{"artemis-node.raw", PageType::NodeTree, 6, 24, 1}}) {
        SCOPED_TRACE(c.Name);
        std::ifstream file(test::FixturesDir() / "ost4k-pages" / c.Name, std::ios::binary);
        const std::vector<uint8_t> page{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
        const auto counts = ReadBtreePage(kUnicode4kFileLayout, page, c.Type);
        ASSERT_TRUE(counts);
        EXPECT_EQ(counts->Entries, c.Entries);
        EXPECT_EQ(counts->EntrySize, c.EntrySize);
        EXPECT_EQ(counts->Level, c.Level);
        // A page of the other tree is refused.
        const PageType other =
            c.Type == PageType::NodeTree ? PageType::BlockTree : PageType::NodeTree;
        EXPECT_FALSE(ReadBtreePage(kUnicode4kFileLayout, page, other));
    }
}

// A page read by the reference that names it: a branch leads to at least one child, and a
// child holds entries from the key its parent gives it up. An empty leaf is a sound root (an
// empty tree's), never a child.
TEST(BtreePage, AReferencedPageHoldsWhatItsReferenceGives) {
    const FileLayoutDescription& d = kUnicode4kFileLayout;
    for (const auto& [name, level] :
         {std::pair{"artemis-node.raw", 1u}, std::pair{"artemis-btree_leaf_node.raw", 0u}}) {
        SCOPED_TRACE(name);
        std::ifstream file(test::FixturesDir() / "ost4k-pages" / name, std::ios::binary);
        std::vector<uint8_t> page{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
        const bool wide = d.IdSize == 8;
        const uint64_t id = GetId(&page[d.PageTrailerAt() + d.PageTrailer.Id], wide);
        const uint64_t first = GetId(page.data(), wide);
        const BtreePageRef root{id, 0, std::nullopt, std::nullopt};
        const BtreePageRef child{id, 0, level, first};
        const BtreePageRef keyedAbove{id, 0, level, first + 1};
        EXPECT_TRUE(ReadReferencedBtreePage(d, page, PageType::NodeTree, root));
        EXPECT_TRUE(ReadReferencedBtreePage(d, page, PageType::NodeTree, child));
        EXPECT_FALSE(ReadReferencedBtreePage(d, page, PageType::NodeTree, keyedAbove));
        Put16(&page[d.BtreeCount], 0);
        EXPECT_EQ(ReadReferencedBtreePage(d, page, PageType::NodeTree, root).has_value(),
                  level == 0);
        EXPECT_FALSE(ReadReferencedBtreePage(d, page, PageType::NodeTree, child));
    }
}

// A page is read only with the counts its tree, level and layout give: the entry size of its
// tree at its level, as its most entries what fits ahead of the counts, and no more entries than
// that. A page altered in any of them is refused rather than read with another stride or past
// its entries. So is a short buffer.
TEST(BtreePage, RefusesAPageWhoseCountsItsTreeDoesNotGive) {
    struct Layout {
        const char* Name;
        const FileLayoutDescription& Layout;
        unsigned NodeLeaf, BlockLeaf, Branch;
    };
    for (const Layout& l : {Layout{"ANSI", kAnsiFileLayout, 16, 12, 12},
                            Layout{"Unicode", kUnicodeFileLayout, 32, 24, 24},
                            Layout{"Unicode 4 KB", kUnicode4kFileLayout, 32, 24, 24}}) {
        SCOPED_TRACE(l.Name);
        const FileLayoutDescription& d = l.Layout;
        auto put = [&d](std::vector<uint8_t>& page, uint32_t at, unsigned value) {
            if (d.BtreeCountWidth == 2)
                Put16(&page[at], uint16_t(value));
            else
                page[at] = uint8_t(value);
        };
        struct Case {
            const char* What;
            PageType Type;
            unsigned Level, EntrySize, MostDelta, EntriesDelta;
            bool Read;
        };
        for (const Case& c :
             {Case{"a full node leaf", PageType::NodeTree, 0, l.NodeLeaf, 0, 0, true},
              Case{"a full block leaf", PageType::BlockTree, 0, l.BlockLeaf, 0, 0, true},
              Case{"a full branch", PageType::NodeTree, 2, l.Branch, 0, 0, true},
              Case{"a node leaf's entry size less one", PageType::NodeTree, 0, l.NodeLeaf - 1, 0, 0,
                   false},
              Case{"a branch with a leaf's entry size", PageType::NodeTree, 1, l.NodeLeaf, 0, 0,
                   false},
              Case{"its most entries one more", PageType::BlockTree, 0, l.BlockLeaf, 1, 0, false},
              Case{"its most entries one less, the count with it", PageType::BlockTree, 0,
                   l.BlockLeaf, unsigned(-1), unsigned(-1), false},
              Case{"one entry more than it holds", PageType::BlockTree, 0, l.BlockLeaf, 0, 1,
                   false}}) {
            SCOPED_TRACE(c.What);
            std::vector<uint8_t> page(d.PageSize, 0);
            page[d.PageTrailerAt()] = page[d.PageTrailerAt() + 1] = static_cast<uint8_t>(c.Type);
            // The most entries a sound page of the case's tree and level gives.
            const unsigned most =
                d.BtreeCount / (c.Level == 0 && c.Type == PageType::NodeTree ? l.NodeLeaf
                                : c.Type == PageType::NodeTree               ? l.Branch
                                                                             : l.BlockLeaf);
            page[d.BtreeEntrySize] = uint8_t(c.EntrySize);
            page[d.BtreeLevel] = uint8_t(c.Level);
            put(page, d.BtreeCountMax, most + c.MostDelta);
            put(page, d.BtreeCount, most + c.EntriesDelta);
            const auto counts = ReadBtreePage(d, page, c.Type);
            ASSERT_EQ(counts.has_value(), c.Read);
            if (counts) {
                EXPECT_EQ(counts->Entries, most);
            }
            EXPECT_FALSE(ReadBtreePage(d, std::span(page).first(page.size() - 1), c.Type));
        }
    }
}

}  // namespace
}  // namespace pelmora
