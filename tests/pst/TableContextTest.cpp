#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "pst/HeapTestBuilder.h"
#include "pst/TableContext.h"
#include "pststore/Heap.h"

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

// The row index says how many rows the table holds: a matrix that gives fewer, as a block of it
// cut short or lost leaves it, gives the rows it holds and says that some are missing.
TEST(TableContextTest, AMatrixShorterThanTheRowIndexSaysSo) {
    auto build = test::BuildTableContext(RecipientColumns(20), 20, 0x0000803Fu, 7, 5);
    auto heap = HeapOnNode::Open(build.Heap);
    struct Case {
        const char* what;
        std::optional<LeafBlocks> matrix;
        size_t rows;
        bool all;
    };
    LeafBlocks cut = build.MatrixBlocks;
    // Its 6 rows, then 5 bytes of padding.
    cut.back().resize(cut.back().size() - 6);
    LeafBlocks padded = build.MatrixBlocks;
    padded[0].resize(padded[0].size() - 5);
    const Case cases[] = {
        {"whole", build.MatrixBlocks, 20, true},
        {"only a block's padding cut", padded, 20, true},
        {"the last block a byte of a row short", cut, 19, false},
        {"a block lost", LeafBlocks(build.MatrixBlocks.begin() + 1, build.MatrixBlocks.end()), 13,
         false},
        {"no matrix", std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        FakeSubnodes subnodes;
        if (c.matrix) subnodes.Nodes[0x803F] = *c.matrix;
        bool all = !c.all;
        auto rows = ParseTableContext({*heap, &subnodes}, nullptr, &all);
        ASSERT_TRUE(rows) << c.what;
        EXPECT_EQ(rows->size(), c.rows) << c.what;
        EXPECT_EQ(all, c.all) << c.what;
    }
    // A table whose index lists no rows lacks none.
    auto empty = test::BuildTableContext(RecipientColumns(0), 0);
    bool all = false;
    EXPECT_TRUE(ParseTableContext({*HeapOnNode::Open(empty.Heap)}, nullptr, &all)->empty());
    EXPECT_TRUE(all);
}

// A matrix kept on the heap holds whole rows: one a byte longer (the byte a moved page map entry
// gives it from the allocation after it) is read, and the table is said not to be read whole.
TEST(TableContextTest, AMatrixOnTheHeapWithAByteMoreSaysSo) {
    for (const bool longer : {false, true}) {
        auto build = test::BuildTableContext(RecipientColumns(3), 3);
        Bytes& page = build.Heap[0];
        const auto u16At = [&page](size_t at) { return size_t(page[at] | page[at + 1] << 8); };
        const size_t map = u16At(0);
        const size_t count = u16At(map);
        const size_t info = u16At(map + 4 + 2 * ((u16At(4) >> 5) - 1));
        const size_t rows = u16At(info + 14) >> 5;
        if (longer) {
            // One byte more at the matrix's end; the allocations after it and the map move up.
            page.insert(page.begin() + std::ptrdiff_t(u16At(map + 4 + 2 * rows)), 0x41);
            const size_t moved = map + 1;
            page[0] = uint8_t(moved);
            page[1] = uint8_t(moved >> 8);
            for (size_t i = rows; i <= count; ++i) {
                const size_t at = moved + 4 + 2 * i;
                const size_t offset = u16At(at) + 1;
                page[at] = uint8_t(offset);
                page[at + 1] = uint8_t(offset >> 8);
            }
        }
        bool all = !longer;
        auto parsed = ParseTableContext({*HeapOnNode::Open(build.Heap)}, nullptr, &all);
        ASSERT_TRUE(parsed) << longer;
        EXPECT_EQ(parsed->size(), 3u) << longer;
        EXPECT_EQ(all, !longer) << longer;
    }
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

// The store library's reader over a node whose heap is these pages and that has no subnodes.
pststore::Result<pststore::TableContent> ReadWithStore(const LeafBlocks& pages) {
    using pststore::Result;
    using pststore::SubnodeEntry;
    pststore::NodeSource source{
        [](uint64_t) -> Result<std::vector<Bytes>> {
            return pststore::StoreError(pststore::StoreReason::None, "no blocks");
        },
        [](uint64_t) -> Result<std::vector<SubnodeEntry>> { return std::vector<SubnodeEntry>{}; }};
    pststore::NodeContent node{*HeapOnNode::Open(pages), {}};
    return pststore::ReadTableContext(source, node, true);
}

TEST(TableContextTest, TheReaderAndTheStoreLibraryReadOneTableAlike) {
    auto build = test::BuildTableContext(RecipientColumns(3), 3);
    auto rows = ParseTableContext({*HeapOnNode::Open(build.Heap)});
    auto table = ReadWithStore(build.Heap);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(table) << table.ToStatus().Message();
    ASSERT_EQ(table->Rows.size(), rows->size());
    for (size_t r = 0; r < rows->size(); ++r) {
        const auto& [rowId, bag] = table->Rows[r];
        EXPECT_EQ(rowId, r + 1);
        EXPECT_EQ(*bag.Find(pststore::MakeTag(0x0C15, PT_LONG))->AsInteger(), int64_t(r % 3 + 1));
        EXPECT_EQ(test::Utf16(u"Recipient " + std::u16string(1, char16_t(u'A' + r))),
                  *(*rows)[r].Find(0x3001)->Data);
        EXPECT_EQ(*bag.Find(pststore::MakeTag(0x3001, PT_UNICODE))->AsText(),
                  "Recipient " + std::string(1, char('A' + r)));
        EXPECT_EQ(bool(bag.Find(pststore::MakeTag(0x3007, PT_SYSTIME))),
                  bool((*rows)[r].Find(0x3007)));
    }
}

TEST(TableContextTest, ColumnsThatDoNotFitTheRowOrTheirTypeAreLeftOut) {
    // Columns: 0x0C15 PT_LONG (4 bytes at 4, bit 0), 0x3001 PT_UNICODE (HNID at 8, bit 1),
    // 0x3007 PT_SYSTIME (8 bytes at 12, bit 2); the bitmap at 20 ends the 21-byte row.
    auto build = test::BuildTableContext(RecipientColumns(3), 3);
    auto heap = HeapOnNode::Open(build.Heap);
    const size_t infoAt = test::AllocationOffset(build.Heap, heap->UserRoot());
    struct Case {
        const char* what;
        size_t column;
        size_t field;  // within the TCOLDESC: 0 the type's low byte, 4 ibData, 6 cbData, 7 iBit
        uint8_t value;
        int32_t lost;
    } cases[] = {
        {"an 8-byte type in a 4-byte cell", 2, 6, 4, 0x3007},
        {"a cell of three bytes", 1, 6, 3, 0x3001},
        {"a cell past the row's end", 1, 4, 250, 0x3001},
        {"an existence bit past the row", 0, 7, 200, 0x0C15},
        {"a cell over the existence bitmap", 0, 4, 17, 0x0C15},
        {"a column of no type", 1, 0, 0, 0x3001},
        {"a 4-byte cell off its alignment", 0, 4, 5, 0x0C15},
    };
    for (const auto& c : cases) {
        auto pages = build.Heap;
        pages[0][infoAt + 22 + 8 * c.column + c.field] = c.value;
        auto damaged = HeapOnNode::Open(pages);
        auto layout = TableContextLayout::Open(*damaged);
        ASSERT_TRUE(layout) << c.what;
        EXPECT_EQ(layout->Columns().size(), 2u) << c.what;
        EXPECT_EQ(layout->StoredColumnCount(), 3u) << c.what;

        // The reader keeps the other columns' values and says the table lost one; the store
        // library refuses the table.
        bool all = true;
        auto rows = ParseTableContext({*damaged}, nullptr, &all);
        ASSERT_TRUE(rows && rows->size() == 3) << c.what;
        EXPECT_FALSE(all) << c.what;
        for (size_t r = 0; r < rows->size(); ++r) {
            for (int32_t id : {0x0C15, 0x3001, 0x3007}) {
                const bool kept = id != c.lost && !(id == 0x3007 && r == 1);
                EXPECT_EQ(bool((*rows)[r].Find(id)), kept) << c.what << ", " << std::hex << id;
            }
        }
        EXPECT_FALSE(ReadWithStore(pages)) << c.what;
    }
}

// Two columns that share a byte of their cells or their existence bit are both left out, and
// only they, wherever in the row the shared byte lies: a row of twelve 8-byte cells at 4 + 8c,
// the eighth of which spans the row's 64th byte.
TEST(TableContextTest, ColumnsSharingACellOrABitAreBothLeftOut) {
    std::vector<TcColumn> columns;
    for (uint16_t c = 0; c < 12; ++c)
        columns.push_back({uint16_t(0x0E00 + c), PT_SYSTIME, 8, {Bytes(8, uint8_t(c + 1))}});
    auto build = test::BuildTableContext(columns, 1);
    auto heap = HeapOnNode::Open(build.Heap);
    const size_t infoAt = test::AllocationOffset(build.Heap, heap->UserRoot());
    struct Case {
        const char* what;
        size_t column;
        size_t field;  // within the TCOLDESC: 4 ibData, 7 iBit
        uint8_t value;
        std::vector<uint16_t> lost;
    } cases[] = {
        {"sound", 0, 7, 0, {}},
        {"a cell moved into the next one's bytes past the 64th", 8, 4, 64, {7, 8}},
        {"a cell over another's whole", 9, 4, 12, {1, 9}},
        {"a cell over its neighbour's first half", 2, 4, 24, {2, 3}},
        {"another column's existence bit", 3, 7, 4, {3, 4}},
    };
    for (const auto& c : cases) {
        auto pages = build.Heap;
        pages[0][infoAt + 22 + 8 * c.column + c.field] = c.value;
        auto damaged = HeapOnNode::Open(pages);
        auto layout = TableContextLayout::Open(*damaged);
        ASSERT_TRUE(layout) << c.what;
        std::vector<uint16_t> kept;
        for (const TableColumn& column : layout->Columns()) kept.push_back(column.Id() - 0x0E00);
        std::vector<uint16_t> expected;
        for (uint16_t k = 0; k < 12; ++k)
            if (std::find(c.lost.begin(), c.lost.end(), k) == c.lost.end()) expected.push_back(k);
        EXPECT_EQ(kept, expected) << c.what;
        EXPECT_EQ(layout->LayoutSound(), c.lost.empty()) << c.what;
    }
    // A column count one short leaves the last descriptor, which holds the last bit, out of the
    // table: every column it counts fits, and only the TCINFO running on past them tells.
    auto pages = build.Heap;
    pages[0][infoAt + 1] = 11;
    auto shortCount = TableContextLayout::Open(*HeapOnNode::Open(pages));
    ASSERT_TRUE(shortCount);
    EXPECT_EQ(shortCount->Columns().size(), 11u);
    EXPECT_FALSE(shortCount->LayoutSound());
}

// Rows handed one at a time are those the whole table gives, in its order, whether the table is
// small enough that its cells are kept between reading and decoding or so large that they are
// read again: a heap id named by the first and the last row is shared in both.
TEST(TableContextTest, RowsVisitedOneAtATimeAreTheTablesRowsWithSharedIdsFound) {
    constexpr uint16_t kRowWidth = 4 + 4 + 4 + 8 + 1;
    constexpr size_t kRowsPerBlock = 100;
    for (const size_t count : {size_t(3), size_t(300)}) {
        auto build =
            test::BuildTableContext(RecipientColumns(count), count, 0x0000803Fu, kRowsPerBlock);
        // The last row's name cell names the first row's allocation.
        const Bytes& first = build.MatrixBlocks.front();
        Bytes& last = build.MatrixBlocks.back();
        const size_t lastRow = ((count - 1) % kRowsPerBlock) * kRowWidth;
        std::copy(first.begin() + 8, first.begin() + 12, last.begin() + lastRow + 8);
        auto heap = HeapOnNode::Open(build.Heap);
        FakeSubnodes subnodes;
        subnodes.Nodes[0x803F] = build.MatrixBlocks;

        bool wholeAll = false;
        auto whole = ParseTableContext({*heap, &subnodes}, nullptr, &wholeAll);
        ASSERT_TRUE(whole) << count;
        ASSERT_EQ(whole->size(), count);
        std::vector<PropertyRowSet> visited;
        bool all = !wholeAll;
        EXPECT_TRUE(ForEachTableRow(
            {*heap, &subnodes}, [&](PropertyRowSet& row) { visited.push_back(std::move(row)); },
            nullptr, &all));
        EXPECT_EQ(all, wholeAll);
        ASSERT_EQ(visited.size(), count);
        for (size_t r = 0; r < count; ++r) {
            const bool shared = r == 0 || r == count - 1;
            for (const std::vector<PropertyRowSet>* rows : {&*whole, &visited}) {
                const PropertyRowSet& row = (*rows)[r];
                EXPECT_EQ(row.RowCount, count);
                EXPECT_EQ(*row.Find(0x0C15)->Data, U32(uint32_t(r % 3 + 1)));
                ASSERT_EQ(row.Find(0x3001) == nullptr, shared) << count << " row " << r;
                if (shared) {
                    ASSERT_EQ(row.Unread.size(), 1u);
                    EXPECT_EQ(row.Unread[0].Why, UnreadReason::SharedAllocation);
                } else {
                    EXPECT_EQ(
                        *row.Find(0x3001)->Data,
                        test::Utf16(u"Recipient " + std::u16string(1, char16_t(u'A' + r % 26))));
                }
            }
        }
    }
    // A heap that holds no table hands no row.
    auto pc = test::BuildPropertyContext({{0x0037, PT_LONG, 1u, {}}});
    EXPECT_FALSE(ForEachTableRow({*HeapOnNode::Open(pc)}, [](PropertyRowSet&) { FAIL(); }));
}

}  // namespace
}  // namespace pelmora
