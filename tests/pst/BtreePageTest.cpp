#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// Entries that fill the page up to its counts are read; one more runs into the counts and the
// trailer, and the page is refused rather than read past its entries. So is a short buffer.
TEST(BtreePage, RefusesAPageWhoseEntriesRunIntoItsCounts) {
    struct Case {
        const char* Name;
        const FileLayoutDescription& Layout;
        unsigned EntrySize, MostEntries;
    };
    for (const Case& c :
         {Case{"ANSI", kAnsiFileLayout, 2, 248}, Case{"Unicode", kUnicodeFileLayout, 2, 244},
          Case{"Unicode 4 KB", kUnicode4kFileLayout, 8, 507}}) {
        SCOPED_TRACE(c.Name);
        std::vector<uint8_t> page(c.Layout.PageSize, 0);
        page[c.Layout.PageTrailerAt()] = page[c.Layout.PageTrailerAt() + 1] = 0x80;
        page[c.Layout.BtreeEntrySize] = uint8_t(c.EntrySize);
        auto withEntries = [&](unsigned entries) {
            if (c.Layout.BtreeCountWidth == 2)
                Put16(&page[c.Layout.BtreeCount], uint16_t(entries));
            else
                page[c.Layout.BtreeCount] = uint8_t(entries);
            return ReadBtreePage(c.Layout, page, PageType::BlockTree);
        };
        const auto most = withEntries(c.MostEntries);
        ASSERT_TRUE(most);
        EXPECT_EQ(most->Entries, c.MostEntries);
        EXPECT_FALSE(withEntries(c.MostEntries + 1));
        EXPECT_FALSE(
            ReadBtreePage(c.Layout, std::span(page).first(page.size() - 1), PageType::BlockTree));
    }
}

}  // namespace
}  // namespace pelmora
