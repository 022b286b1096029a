/*
 * Checks that the test-support B-tree page parser can read 4 KB pages. Each fixture page is loaded
 * whole from disk and parsed under one Unicode layout. The test then compares its page type,
 * level, row count and first row with the values expected for that file. A buffer shorter than a
 * page must give no result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "support/Fixtures.h"
#include "support/IndexFiller.h"

namespace pelmora {
namespace {

// Reads the named file from the 4 KB-page fixture folder as raw bytes. A file that cannot be
// opened reads as an empty vector, because a failed stream gives no characters.
std::vector<uint8_t> RawPage(const char* name) {
    std::ifstream file(test::FixturesDir() / "ost4k-pages" / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

// The test-only B-tree walk must also read 4 KB pages, whose counts and trailer sit elsewhere.
TEST(IndexFiller, ParsesFourKilobytePages) {
    // All four fixtures are parsed under this one layout. They differ only in page type (0x80 or
    // 0x81) and in level (0 or 1).
    const PstLayout layout{PstFormat::Unicode, true};
    struct Case {
        const char* name;
        uint8_t type;
        int level;
        size_t rows;
        std::vector<uint64_t> first;
    };
    // The expected first row lists the values the parser returns for that row, in order. It has
    // three values, except for the 0x81 leaf page, whose row has four.
    for (const Case& c : {Case{"artemis-btree_leaf_block.raw", 0x80, 0, 100, {0x4, 0x25000, 0xAC}},
                          Case{"artemis-block.raw", 0x80, 1, 31, {0x4, 0x55A3, 0x116E000}},
                          Case{"artemis-btree_leaf_node.raw", 0x81, 0, 117, {0x21, 0x110BC, 0, 0}},
                          Case{"artemis-node.raw", 0x81, 1, 6, {0x21, 0x5610, 0x1198000}}}) {
        const auto page = test::ParseBTreePage(RawPage(c.name), layout);
        ASSERT_TRUE(page.has_value()) << c.name;
        EXPECT_EQ(page->PageType, c.type) << c.name;
        EXPECT_EQ(page->Level, c.level) << c.name;
        // This check is fatal, so an unexpectedly empty Rows never reaches the front() call below.
        ASSERT_EQ(page->Rows.size(), c.rows) << c.name;
        EXPECT_EQ(page->Rows.front(), c.first) << c.name;
    }
    // A buffer shorter than a page is refused.
    EXPECT_FALSE(test::ParseBTreePage(std::vector<uint8_t>(100), layout).has_value());
}

}  // namespace
}  // namespace pelmora
