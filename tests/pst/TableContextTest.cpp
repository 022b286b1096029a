#include <gtest/gtest.h>

#include "pst/HeapTestBuilder.h"
#include "pst/TableContext.h"

namespace pelmora {
namespace {

using test::Bytes;
using test::FakeSubnodes;
using test::TcColumn;

Bytes U32(uint32_t value) {
    Bytes bytes;
    test::PutU32(bytes, value);
    return bytes;
}

std::vector<TcColumn> RecipientColumns(size_t rows) {
    TcColumn type{0x0C15, PT_LONG, 4, {}};
    TcColumn name{0x3001, PT_UNICODE, 4, {}};
    TcColumn time{0x3007, PT_SYSTIME, 8, {}};
    for (size_t r = 0; r < rows; ++r) {
        type.Cells.push_back(U32(uint32_t(r % 3 + 1)));
        name.Cells.push_back(
            test::Utf16(u"Recipient " + std::u16string(1, char16_t(u'A' + r % 26))));
        time.Cells.push_back(r == 1 ? std::nullopt
                                    : std::optional<Bytes>(Bytes{1, 2, 3, 4, 5, 6, 7, uint8_t(r)}));
    }
    return {type, name, time};
}

TEST(TableContextTest, ReadsRowsInTableOrderAndHonoursCellBitmap) {
    auto build = test::BuildTableContext(RecipientColumns(3), 3);
    auto heap = HeapOnNode::Open(build.Heap);
    auto rows = ParseTableContext({*heap});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3u);
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ((*rows)[r].RowCount, 3u);
        EXPECT_EQ(*(*rows)[r].Find(0x0C15)->Data, U32(uint32_t(r % 3 + 1)));
        EXPECT_EQ(*(*rows)[r].Find(0x3001)->Data,
                  test::Utf16(u"Recipient " + std::u16string(1, char16_t(u'A' + r))));
    }
    EXPECT_EQ((*(*rows)[2].Find(0x3007)->Data)[7], 2);
    EXPECT_FALSE((*rows)[1].Find(0x3007)) << "a cell the bitmap marks absent";
}

TEST(TableContextTest, RowMatrixInSubnodeBlocksWithPaddingAndDeepRowIndex) {
    // 200 rows spread over blocks of 7 rows each ending in padding, and a row index with two
    // index levels.
    auto build = test::BuildTableContext(RecipientColumns(200), 200, 0x0000803Fu, 7, 5, 6);
    auto heap = HeapOnNode::Open(build.Heap);
    FakeSubnodes subnodes;
    subnodes.Nodes[0x803F] = build.MatrixBlocks;
    auto rows = ParseTableContext({*heap, &subnodes});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 200u);
    for (size_t r = 0; r < 200; ++r)
        EXPECT_EQ(*(*rows)[r].Find(0x3001)->Data,
                  test::Utf16(u"Recipient " + std::u16string(1, char16_t(u'A' + r % 26))));

    // Without the subnode the table has no rows, and nothing is read out of bounds.
    FakeSubnodes none;
    EXPECT_TRUE(ParseTableContext({*heap, &none})->empty());
}

TEST(TableContextTest, EmptyTablesAndDamagedHeadersAreBounded) {
    auto empty = test::BuildTableContext(RecipientColumns(0), 0);
    EXPECT_TRUE(ParseTableContext({*HeapOnNode::Open(empty.Heap)})->empty());

    auto build = test::BuildTableContext(RecipientColumns(2), 2);
    auto heap = HeapOnNode::Open(build.Heap);
    size_t infoAt = test::AllocationOffset(build.Heap, heap->UserRoot());
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        bool parses;
    } cases[] = {
        {"more columns than the TCINFO holds", 1, 200, false},
        {"not a TCINFO", 0, 0x7D, false},
        {"row index on a page the heap lacks", 12, 7, false},
        {"a column whose cell passes the row's end", 22 + 8 + 4, 250, true},
        {"a row width larger than the matrix", 8, 0xF0, true},
    };
    for (const auto& c : cases) {
        auto pages = build.Heap;
        pages[0][infoAt + c.offset] = c.value;
        auto damaged = HeapOnNode::Open(pages);
        auto rows = ParseTableContext({*damaged});
        EXPECT_EQ(rows.has_value(), c.parses) << c.what;
    }
}

}  // namespace
}  // namespace pelmora
