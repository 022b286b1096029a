/*
 * Tests HeapOnNode on pages built by HeapBuilder. It covers resolving heap ids and refusing bad
 * ones, and rejecting or neutralising damaged headers and page maps. It also covers reading BTHs
 * with zero to five index levels, and how damaged BTHs still give the records that can be reached
 * while marking the result not whole.
 */
#include <gtest/gtest.h>

#include "format/HeapOnNode.h"
#include "pst/HeapTestBuilder.h"

namespace pelmora {
namespace {

using test::Bytes;
using test::HeapBuilder;

TEST(HeapOnNodeTest, ResolvesHeapIdsAndRefusesEveryOtherId) {
    HeapBuilder builder(HeapPropertyContext, 2);
    uint32_t first = builder.Add({1, 2, 3});
    uint32_t empty = builder.Add({});
    // Add packs the page into bits 16 and up and a one-based allocation index into bits 5 to 15.
    // The first allocation on page 1 is therefore (1 << 16) | (1 << 5).
    uint32_t second = builder.Add({9, 9}, 1);
    auto heap = HeapOnNode::Open(builder.Build());
    ASSERT_TRUE(heap);
    EXPECT_EQ(Bytes(heap->Find(first)->begin(), heap->Find(first)->end()), (Bytes{1, 2, 3}));
    EXPECT_TRUE(heap->Find(empty)->empty());
    EXPECT_EQ(heap->Find(second)->size(), 2u);

    // Each refused id breaks one rule. Index 0 is never handed out, and page 0 holds only three
    // allocations, so index 4 is past its map. The id with low five bits set is treated as a
    // subnode id. Only pages 0 and 1 exist, and page 1 holds a single allocation.
    struct Case {
        const char* what;
        uint32_t hid;
    } refused[] = {
        {"index 0", 0},
        {"index past the page map", 4u << 5},
        {"a subnode id", first | 0x1F},
        {"a page the heap does not have", (5u << 16) | (1u << 5)},
        {"index 2047 on page 1", (1u << 16) | (2047u << 5)},
    };
    for (const auto& c : refused) EXPECT_FALSE(heap->Find(c.hid)) << c.what;
}

TEST(HeapOnNodeTest, RefusesHeadersAndPageMapsThatDoNotFit) {
    EXPECT_FALSE(HeapOnNode::Open({}));
    // These three bytes carry the 0xEC signature at offset 2, but page 0's header is 12 bytes
    // long.
    EXPECT_FALSE(HeapOnNode::Open({Bytes{0, 0, 0xEC}}));  // header cut short
    HeapBuilder builder(HeapPropertyContext);
    uint32_t hid = builder.Add({1, 2, 3, 4});
    auto pages = builder.Build();

    auto badSignature = pages;
    // Byte 2 of page 0 is where Build writes the 0xEC signature.
    badSignature[0][2] = 0xED;
    EXPECT_FALSE(HeapOnNode::Open(badSignature));

    // A page map offset beyond the page, and one whose allocation count runs past the page:
    // the heap opens but resolves nothing.
    auto farMap = pages;
    // Sets the little-endian map offset to 0x7FFF, far past the end of the page.
    farMap[0][0] = 0xFF;
    farMap[0][1] = 0x7F;
    EXPECT_FALSE(HeapOnNode::Open(farMap)->Find(hid));
    auto bigCount = pages;
    // The page map starts at the u16 offset in bytes 0 and 1, and its first u16 is the allocation
    // count.
    size_t mapOffset = bigCount[0][0] | (bigCount[0][1] << 8);
    bigCount[0][mapOffset] = 0xFF;
    EXPECT_FALSE(HeapOnNode::Open(bigCount)->Find(hid));

    // An allocation whose end lies past the page map.
    auto badEnd = pages;
    // The map holds a count at +0 and a zero at +2, then the offsets from +4. Byte +6 is the low
    // byte of the first allocation's end. With one 4-byte allocation the map sits at 16, so the
    // end becomes 255, past the map.
    badEnd[0][mapOffset + 6] = 0xFF;
    EXPECT_FALSE(HeapOnNode::Open(badEnd)->Find(hid));

    // A first allocation that starts inside the heap's header, or a byte past where it ends.
    ASSERT_EQ(pages[0][mapOffset + 4], 12);
    for (const uint8_t start : {uint8_t{0}, uint8_t{11}, uint8_t{13}}) {
        auto moved = pages;
        moved[0][mapOffset + 4] = start;
        EXPECT_FALSE(HeapOnNode::Open(moved)->Find(hid)) << int(start);
    }
    // The untouched pages still resolve, so each refusal above comes from its own edit.
    EXPECT_TRUE(HeapOnNode::Open(pages)->Find(hid));
}

TEST(HeapOnNodeTest, ReadsBthsWithIndexLevels) {
    std::vector<Bytes> records;
    // Each record is 8 bytes: a 2-byte key, then a 6-byte entry made of the value 1000 + key and
    // two zero bytes.
    for (uint16_t key = 0; key < 50; ++key) {
        Bytes record;
        test::PutU16(record, key);
        test::PutU32(record, 1000u + key);
        test::PutU16(record, 0);
        records.push_back(record);
    }
    // A fanout of 1000 gives one leaf and no index level. A fanout of 7 gives 8 leaves and then
    // levels of 2 and 1, so two index levels. A fanout of 2 goes 25, 13, 7, 4, 2, 1, which is five
    // index levels.
    for (size_t fanout : {1000u, 7u, 2u}) {
        HeapBuilder builder(HeapPropertyContext);
        uint32_t header = builder.AddBth(2, 6, records, fanout);
        auto heap = HeapOnNode::Open(builder.Build());
        auto leaves = heap->ReadBth(header, 2, 6);
        ASSERT_TRUE(leaves) << fanout;
        ASSERT_EQ(leaves->Records.size(), records.size()) << fanout;
        EXPECT_TRUE(leaves->Whole) << fanout;
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_EQ(Bytes(leaves->Records[i].begin(), leaves->Records[i].end()), records[i]);
        // The header records a key size of 2, so asking for 4 is refused.
        EXPECT_FALSE(heap->ReadBth(header, 4, 0)) << "key size checked";
    }
}

TEST(HeapOnNodeTest, DamagedBthsGiveWhatCanBeRead) {
    HeapBuilder builder(HeapPropertyContext);
    // One leaf record with key 1 and entry bytes 2, 0, 0, 0, 0, 0.
    Bytes leaf{1, 0, 2, 0, 0, 0, 0, 0};
    uint32_t leafHid = builder.Add(leaf);
    // An index level naming the leaf, a missing allocation and heap id 0.
    Bytes index;
    // Index records are a 2-byte key and a 4-byte heap id, 6 bytes each. Index 30 on page 0 has no
    // allocation behind it.
    for (uint32_t hid : {leafHid, 30u << 5, 0u}) {
        test::PutU16(index, 0);
        test::PutU32(index, hid);
    }
    uint32_t indexHid = builder.Add(index);
    // The header holds the 0xB5 marker, key size 2, entry size 6 and one index level, followed by
    // the root heap id.
    Bytes header{0xB5, 2, 6, 1};
    test::PutU32(header, indexHid);
    uint32_t headerHid = builder.Add(header);
    // Claims 200 index levels above a root id of 0.
    Bytes deep{0xB5, 2, 6, 200, 0, 0, 0, 0};
    uint32_t deepHid = builder.Add(deep);
    // No index levels and a root id of 0 read as an empty tree that is still whole.
    Bytes emptyTree{0xB5, 2, 6, 0, 0, 0, 0, 0};
    uint32_t emptyHid = builder.Add(emptyTree);
    auto heap = HeapOnNode::Open(builder.Build());

    auto leaves = heap->ReadBth(headerHid, 2, 6);
    ASSERT_TRUE(leaves);
    EXPECT_EQ(leaves->Records.size(), 1u);
    EXPECT_FALSE(leaves->Whole) << "the branches passed over are said lost";
    EXPECT_FALSE(heap->ReadBth(deepHid, 2, 6)) << "absurd index depth";
    EXPECT_TRUE(heap->ReadBth(emptyHid, 2, 6)->Records.empty());
    EXPECT_TRUE(heap->ReadBth(emptyHid, 2, 6)->Whole);
    // The leaf's first byte is 1, not the 0xB5 header marker.
    EXPECT_FALSE(heap->ReadBth(leafHid, 2, 6)) << "not a BTH header";
}

// A page map entry moved by one byte gives one allocation a byte of the next: a BTH header or
// node of another size than its records make is read, and said not whole.
TEST(HeapOnNodeTest, BthPartsOfAnotherSizeAreNotWhole) {
    const Bytes record{1, 0, 2, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        size_t leafExtra;
        size_t headerExtra;
        bool whole;
    } cases[] = {
        {"sound", 0, 0, true},
        {"a leaf with a byte more", 1, 0, false},
        {"a header with a byte more", 0, 1, false},
    };
    for (const Case& c : cases) {
        HeapBuilder builder(HeapPropertyContext);
        Bytes leaf = record;
        // A leaf padded with 0x41 is 9 bytes long. It still holds one full 8-byte record, which is
        // read, but the extra byte marks the result not whole. The header case works the same way,
        // with a 9-byte header in place of 8.
        leaf.resize(leaf.size() + c.leafExtra, 0x41);
        const uint32_t leafHid = builder.Add(leaf);
        Bytes header{0xB5, 2, 6, 0};
        test::PutU32(header, leafHid);
        header.resize(header.size() + c.headerExtra, 0x41);
        const uint32_t headerHid = builder.Add(header);
        auto heap = HeapOnNode::Open(builder.Build());
        const auto leaves = heap->ReadBth(headerHid, 2, 6);
        ASSERT_TRUE(leaves) << c.what;
        EXPECT_EQ(leaves->Records.size(), 1u) << c.what;
        EXPECT_EQ(leaves->Whole, c.whole) << c.what;
    }
}

}  // namespace
}  // namespace pelmora
