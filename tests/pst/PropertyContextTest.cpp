#include <gtest/gtest.h>

#include "pst/HeapTestBuilder.h"
#include "pst/PropertyContext.h"
#include "pst/TableContext.h"

namespace pelmora {
namespace {

using test::Bytes;
using test::FakeSubnodes;
using test::PcProperty;

NamedPropMap MapWith(
    std::vector<std::pair<uint16_t, std::variant<uint32_t, std::u16string>>> names) {
    Bytes entries, strings;
    for (auto& [index, name] : names) {
        if (auto* lid = std::get_if<uint32_t>(&name)) {
            test::PutU32(entries, *lid);
            test::PutU16(entries, 2 << 1);
        } else {
            test::PutU32(entries, uint32_t(strings.size()));
            test::PutU16(entries, (2 << 1) | 1);
            auto text = test::Utf16(std::get<std::u16string>(name));
            test::PutU32(strings, uint32_t(text.size()));
            strings.insert(strings.end(), text.begin(), text.end());
            while (strings.size() % 4) strings.push_back(0);
        }
        test::PutU16(entries, index);
    }
    return *NamedPropMap::FromStreams(entries, strings, {});
}

TEST(PropertyContextTest, DecodesInlineHeapSubnodeAndNamedValues) {
    auto pages = test::BuildPropertyContext({
        {0x0E07, PT_LONG, 0x12345678u, {}},
        {0x0037, PT_UNICODE, std::nullopt, test::Utf16(u"中文 subject")},
        {0x1000, PT_UNICODE, 0x0000803Fu, {}},  // kept in a subnode
        {0x0E1D, PT_ERROR, 0x8004010Fu, {}},
        {0x0E08, PT_BINARY, 0x000003E0u, {}},  // heap id past the page map: left out
        {0x8003, PT_UNICODE, std::nullopt, test::Utf16(u"x")},
        {0x8004, PT_LONG, 7u, {}},
        {0x8005, PT_LONG, 8u, {}},    // no map entry: stays as stored
        {0x1009, PT_BINARY, 0u, {}},  // no bytes stored
    });
    auto heap = HeapOnNode::Open(pages);
    FakeSubnodes subnodes;
    subnodes.Nodes[0x803F] = {test::Utf16(u"one "), test::Utf16(u"two "), test::Utf16(u"three")};
    auto names = MapWith({{3, std::u16string(u"Keywords")}, {4, uint32_t(0x8510)}});
    auto row = ParsePropertyContext({*heap, &subnodes, &names});
    ASSERT_TRUE(row);
    ASSERT_EQ(row->Values.size(), 8u);

    EXPECT_EQ(*row->Find(0x0E07)->Data, (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(*row->Find(0x0037)->Data, test::Utf16(u"中文 subject"));
    EXPECT_EQ(*row->Find(0x1000)->Data, test::Utf16(u"one two three"));
    EXPECT_EQ(row->Find(0x0E1D)->Type, 0u);
    EXPECT_FALSE(row->Find(0x0E1D)->Data);
    EXPECT_FALSE(row->Find(0x0E08));
    const PropertyValue* keywords = row->Find(-1);
    ASSERT_TRUE(keywords);
    EXPECT_EQ(keywords->Name, "Keywords");
    EXPECT_TRUE(keywords->Named);
    EXPECT_EQ(row->Find(0x8510)->MapId, 0x8004);
    EXPECT_FALSE(row->Find(0x8005)->Named);
    EXPECT_FALSE(row->Find(0x1009)->Data);
}

TEST(PropertyContextTest, RefusesOtherHeapsAndOtherBthShapes) {
    auto table = test::BuildTableContext({}, 0);
    EXPECT_FALSE(ParsePropertyContext({*HeapOnNode::Open(table.Heap)}));
    auto pages = test::BuildPropertyContext({{0x0E07, PT_LONG, 1u, {}}});
    // The BTH header is the last allocation: make its entry size 4.
    auto heap = HeapOnNode::Open(pages);
    size_t at = test::AllocationOffset(pages, heap->UserRoot());
    pages[0][at + 2] = 4;
    EXPECT_FALSE(ParsePropertyContext({*HeapOnNode::Open(pages)}));
}

TEST(PropertyContextTest, NameMapKeepsLaterRecordsFirstAndFullNames) {
    auto map =
        MapWith({{1, uint32_t(0x8510)}, {1, std::u16string(u"Категории")}, {2, uint32_t(0x18530)}});
    ASSERT_EQ(map.Entries().size(), 3u);
    EXPECT_EQ(map.Find(0x8001)->Kind, 2);
    EXPECT_EQ(*map.Find(0x8001)->Name, "Категории");
    EXPECT_EQ(map.Find(0x8002)->Lid, 0x18530u);
    EXPECT_FALSE(map.Find(0x8003));
    EXPECT_FALSE(NamedPropMap::FromStreams({}, {}, {}));
    // A string record whose length runs past the stream keeps no name.
    Bytes entries, strings{0xFF, 0xFF, 0, 0, 'a', 0};
    test::PutU32(entries, 0);
    test::PutU16(entries, 5);
    test::PutU16(entries, 0);
    auto damaged = NamedPropMap::FromStreams(entries, strings, {});
    EXPECT_FALSE(damaged->Find(0x8000)->Name);
    // Zero padding after the records ends them: it does not hide the mapping of 0x8000.
    entries.resize(entries.size() + 16, 0);
    EXPECT_EQ(NamedPropMap::FromStreams(entries, strings, {})->Entries().size(), 1u);
}

}  // namespace
}  // namespace pelmora
