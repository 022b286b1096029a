// A heap of many pages keeps the pages it has moved on from in its spill: every allocation
// comes back from the finished pages as it was made or last replaced, also one replaced after
// its page went to the spill's file. A table's row index lists its rows by row id whatever
// order they come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "format/HeapOnNode.h"
#include "format/LittleEndian.h"
#include "pststore/Heap.h"
#include "support/Fixtures.h"

namespace pelmora::pststore {
namespace {

TEST(HeapBuilder, PagesLeftInTheSpillComeBackWhole) {
    HeapBuilder heap(HeapTableContext, 8176);
    std::map<uint32_t, Bytes> expected;
    const auto allocate = [&](size_t size, uint8_t seed) {
        Bytes value(size);
        for (size_t i = 0; i < size; ++i) value[i] = uint8_t(seed + i * 31);
        const uint32_t hid = heap.Allocate(value);
        expected[hid] = value;
        return hid;
    };
    const uint32_t header = allocate(8, 1);
    // About 3 MB over some 400 pages: most of them go to the spill's file.
    std::vector<uint32_t> hids;
    for (int i = 0; i < 1500; ++i) hids.push_back(allocate(size_t(40 + i * 37 % 3500), uint8_t(i)));
    ASSERT_GT(heap.PageCount(), 300u);
    // The first allocation of page 1, long in the file.
    const uint32_t early =
        *std::find_if(hids.begin(), hids.end(), [](uint32_t hid) { return hid >> 16 == 1; });
    for (const auto& [hid, value] : {std::pair{header, Bytes{0xB5, 4, 2, 0, 9, 9, 9, 9}},
                                     std::pair{early, Bytes(expected[early].size(), 0x5A)},
                                     std::pair{hids.back(), Bytes{7}}}) {
        heap.Replace(hid, value);
        expected[hid] = value;
    }
    heap.SetUserRoot(header);

    std::vector<std::vector<uint8_t>> pages;
    for (size_t i = 0; i < heap.PageCount(); ++i) {
        auto page = heap.PageAt(i);
        ASSERT_TRUE(page) << i;
        EXPECT_LE(page->size(), 8176u) << i;
        pages.push_back(std::move(*page));
    }
    const auto read = HeapOnNode::Open(std::move(pages));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->UserRoot(), header);
    for (const auto& [hid, value] : expected) {
        const auto found = read->Find(hid);
        ASSERT_TRUE(found) << hid;
        EXPECT_EQ(Bytes(found->begin(), found->end()), value) << hid;
    }
}

TEST(HeapBuilder, TableRowsOutOfIdOrderAreIndexedById) {
    const std::filesystem::path dir = test::MakeScratchDir("pelmora-table");
    auto db = NodeDatabase::Create((dir / "t.pst").string(), Layout::Unicode, BlockEncoding::None,
                                   uint64_t{1} << 30);
    ASSERT_TRUE(db);
    NodeBuilder node(**db);
    HeapBuilder heap(HeapTableContext, (*db)->Format().MaxBlockData);
    const std::vector<uint32_t> ids = {300, 100, 200, 50, 400};
    PropertyBag values;
    ASSERT_TRUE(BuildTableContext(
        node, heap, {}, ids.size(),
        [&](size_t r, PropertyBag&) {
            return TableRow{ids[r], &values};
        },
        true));
    std::vector<std::vector<uint8_t>> pages;
    for (size_t i = 0; i < heap.PageCount(); ++i) pages.push_back(*heap.PageAt(i));
    const auto read = HeapOnNode::Open(std::move(pages));
    ASSERT_TRUE(read);
    const auto index = read->ReadBth(0x20, 4, 4);
    ASSERT_TRUE(index);
    std::vector<std::pair<uint32_t, uint32_t>> listed;
    for (const auto record : index->Records)
        listed.emplace_back(Get32(record.data()), Get32(record.data() + 4));
    EXPECT_EQ(listed, (std::vector<std::pair<uint32_t, uint32_t>>{
                          {50, 3}, {100, 1}, {200, 2}, {300, 0}, {400, 4}}));
    db->reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pelmora::pststore
