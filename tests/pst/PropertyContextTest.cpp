/*
 * Exercises the property-context reader. test::BuildPropertyContext lays properties out in a
 * heap-on-node, HeapOnNode::Open reads it back, and ParsePropertyContext or the lower-level
 * DecodeRecords decodes its records into a PropertyRowSet. That row set holds the values kept and
 * the records left unread, each with an UnreadReason. Named properties go through a NamedPropMap,
 * built either from raw entry, string and GUID streams or from a map node's values together with
 * their hash buckets. Most tests are tables of cases: each case is built, parsed, and compared
 * against the ids left out and the reasons given. Two of them also check that every record is
 * either a value or unread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/OneOffEntryId.h"
#include "format/PropertySets.h"
#include "format/PstCrc.h"
#include "pst/HeapTestBuilder.h"
#include "pst/PropertyContext.h"
#include "pst/TableContext.h"
#include "pststore/RtfCompressor.h"

namespace pelmora {
namespace {

using test::Bytes;
using test::FakeSubnodes;
using test::PcProperty;

// Builds a name map from (index, name) pairs. A LID name writes its LID and GUID word 2<<1. A
// string name writes its offset in the string stream and GUID word (2<<1)|1, with the low bit
// marking a string, and the stream gets a four-byte length, the UTF-16 text and zero padding to a
// four-byte boundary. Index n becomes map id 0x8000 + n.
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
    // The result is dereferenced unchecked. Every call here passes at least one pair, and a map
    // from empty streams is refused elsewhere in the tests.
    return *NamedPropMap::FromStreams(entries, strings, {});
}

// One context holding an in-place value, heap values, a value in a subnode, an error, a heap id
// past the page map, named and unnamed ids above 0x8000, and a binary with no bytes.
TEST(PropertyContextTest, DecodesInlineHeapSubnodeAndNamedValues) {
    auto pages = test::BuildPropertyContext({
        {0x0E07, PT_LONG, 0x12345678u, {}},
        {0x0037, PT_UNICODE, std::nullopt, test::Utf16(u"中文 subject")},
        {0x1000, PT_UNICODE, 0x0000803Fu, {}},  // kept in a subnode
        {0x0E1E, PT_ERROR, 0x8004010Fu, {}},    // no store keeps an error: left out
        {0x0E08, PT_BINARY, 0x000003E0u, {}},   // heap id past the page map: left out
        {0x8003, PT_UNICODE, std::nullopt, test::Utf16(u"x")},
        {0x8004, PT_LONG, 7u, {}},
        {0x8005, PT_LONG, 8u, {}},    // no map entry: stays as stored
        {0x1009, PT_BINARY, 0u, {}},  // no bytes stored
    });
    auto heap = HeapOnNode::Open(pages);
    FakeSubnodes subnodes;
    // The data of subnode 0x803F comes in three pieces that the reader must join in order.
    subnodes.Nodes[0x803F] = {test::Utf16(u"one "), test::Utf16(u"two "), test::Utf16(u"three")};
    // Index 3 names 0x8003 by the string "Custom" and index 4 names 0x8004 by LID 0x8510. 0x8005
    // has no entry, so it stays as stored.
    auto names = MapWith({{3, std::u16string(u"Custom")}, {4, uint32_t(0x8510)}});
    auto row = ParsePropertyContext({*heap, &subnodes, &names});
    ASSERT_TRUE(row);
    // Nine records give seven values: the error and the out-of-range heap id are the two left out.
    ASSERT_EQ(row->Values.size(), 7u);

    // The in-place long comes back as its four bytes, low byte first.
    EXPECT_EQ(*row->Find(0x0E07)->Data, (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(*row->Find(0x0037)->Data, test::Utf16(u"中文 subject"));
    // The three subnode pieces joined in order: "one two three".
    EXPECT_EQ(*row->Find(0x1000)->Data, test::Utf16(u"one two three"));
    EXPECT_FALSE(row->Find(0x0E1E));
    EXPECT_FALSE(row->Find(0x0E08));
    // The string-named value has no numeric LID, so it is looked up under id -1.
    const PropertyValue* custom = row->Find(-1);
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->Name, "Custom");
    EXPECT_TRUE(custom->Named);
    // A LID-named value is found under its LID, and keeps its stored id as MapId.
    EXPECT_EQ(row->Find(0x8510)->MapId, 0x8004);
    EXPECT_FALSE(row->Find(0x8005)->Named);
    // A binary with in-place value 0 is kept as a value, but its Data is empty.
    EXPECT_FALSE(row->Find(0x1009)->Data);
}

// A table context's heap must be refused as a property context. So must a property context whose
// BTH header is edited to an entry size of 4.
TEST(PropertyContextTest, RefusesOtherHeapsAndOtherBthShapes) {
    auto table = test::BuildTableContext({}, 0);
    EXPECT_FALSE(ParsePropertyContext({*HeapOnNode::Open(table.Heap)}));
    auto pages = test::BuildPropertyContext({{0x0E07, PT_LONG, 1u, {}}});
    // The BTH header is the last allocation: make its entry size 4.
    auto heap = HeapOnNode::Open(pages);
    // The offset is found from the heap's user root. Byte 2 of the header is then changed in the
    // first page, and the heap is reopened from the edited pages.
    size_t at = test::AllocationOffset(pages, heap->UserRoot());
    pages[0][at + 2] = 4;
    EXPECT_FALSE(ParsePropertyContext({*HeapOnNode::Open(pages)}));
}

// Index 1 is given twice, first by LID and then by the string "Категории". The later record wins
// for 0x8001, while all three records stay in Entries. The LID 0x18530 is kept whole, beyond 16
// bits.
TEST(PropertyContextTest, NameMapKeepsLaterRecordsFirstAndFullNames) {
    auto map =
        MapWith({{1, uint32_t(0x8510)}, {1, std::u16string(u"Категории")}, {2, uint32_t(0x18530)}});
    ASSERT_EQ(map.Entries().size(), 3u);
    EXPECT_EQ(map.Find(0x8001)->Kind, 2);
    EXPECT_EQ(*map.Find(0x8001)->Name, "Категории");
    EXPECT_EQ(map.Find(0x8002)->Lid, 0x18530u);
    EXPECT_FALSE(map.Find(0x8003));
    // Empty entry, string and GUID streams give no map at all.
    EXPECT_FALSE(NamedPropMap::FromStreams({}, {}, {}));
    // A string record whose length runs past the stream keeps no name.
    Bytes entries, strings{0xFF, 0xFF, 0, 0, 'a', 0};
    test::PutU32(entries, 0);
    // GUID word 5 has its low bit set, so this record is a string record at string offset 0.
    test::PutU16(entries, 5);
    test::PutU16(entries, 0);
    auto damaged = NamedPropMap::FromStreams(entries, strings, {});
    EXPECT_FALSE(damaged->Find(0x8000)->Name);
    // Zero padding after the records ends them: it does not hide the mapping of 0x8000.
    entries.resize(entries.size() + 16, 0);
    EXPECT_EQ(NamedPropMap::FromStreams(entries, strings, {})->Entries().size(), 1u);
}

// A name-to-id map node's values: the bucket count, the GUID, entry and string streams, and the
// hash buckets filing each record (its key, the LID or the checksum of the name, XOR its GUID
// word, modulo the count), each record as edit leaves the bucket's copy of it.
PropertyRowSet MapNodeValues(const Bytes& guids, const Bytes& entries, const Bytes& strings,
                             const std::function<void(size_t record, Bytes& copy)>& edit = {}) {
    // Seven buckets keep the example small. Each record is filed under (key XOR GUID word) mod 7.
    constexpr uint32_t kBuckets = 7;
    std::map<uint32_t, Bytes> buckets;
    for (size_t at = 0; at + 8 <= entries.size(); at += 8) {
        uint32_t key = uint32_t(entries[at]) | uint32_t(entries[at + 1]) << 8 |
                       uint32_t(entries[at + 2]) << 16 | uint32_t(entries[at + 3]) << 24;
        const uint16_t guidWord = uint16_t(entries[at + 4] | entries[at + 5] << 8);
        if (guidWord & 1) {
            // A string record's key is its offset into strings. The first two bytes there give the
            // name's length, and the CRC of the name bytes after the four-byte length replaces the
            // key.
            const uint32_t length = uint32_t(strings[key]) | uint32_t(strings[key + 1]) << 8;
            key = ComputePstCrc({strings.data() + key + 4, length});
        }
        Bytes copy;
        // The bucket's copy of the record is the key (a LID or a name checksum), then the record's
        // GUID word and index unchanged, before edit may alter it. The bucket is still chosen from
        // the unedited key.
        test::PutU32(copy, key);
        copy.insert(copy.end(), entries.begin() + at + 4, entries.begin() + at + 8);
        if (edit) edit(at / 8, copy);
        Bytes& bucket = buckets[(key ^ guidWord) % kBuckets];
        bucket.insert(bucket.end(), copy.begin(), copy.end());
    }
    PropertyRowSet row;
    // Each value's id doubles as its MapId. Only the bucket count is a long; all other values are
    // binary.
    const auto add = [&row](int32_t id, Bytes bytes) {
        PropertyValue value;
        value.Id = id;
        value.MapId = uint16_t(id);
        value.Type = id == kNameidBucketCount ? PT_LONG : PT_BINARY;
        value.Data = std::move(bytes);
        row.Values.push_back(std::move(value));
    };
    Bytes count;
    test::PutU32(count, kBuckets);
    add(kNameidBucketCount, count);
    add(kNameidStreamGuid, guids);
    add(kNameidStreamEntry, entries);
    add(kNameidStreamString, strings);
    // One value per non-empty bucket, at kNameidBucketBase plus the bucket number, added in bucket
    // order because std::map is sorted.
    for (const auto& [bucket, records] : buckets) add(int32_t(kNameidBucketBase + bucket), records);
    return row;
}

// Each record of the entry stream is held against its copy in the hash bucket of its name: a
// LID, a name, a GUID word or an index the two give apart leaves that map id unnamed (either
// copy may be the damaged one), and the others named. A property set the GUID stream gives as
// no GUID (the null one, a reserved variant) or twice cannot be told.
TEST(PropertyContextTest, NameMapHoldsEachRecordAgainstItsBucketAndItsSetsAgainstTheList) {
    // The single sixteen-byte GUID in the GUID stream of the ordinary cases.
    const Bytes set{0x08, 0x20, 0x06, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    Bytes entries, strings;
    const auto add = [&entries](uint32_t key, uint16_t guidWord, uint16_t index) {
        test::PutU32(entries, key);
        test::PutU16(entries, guidWord);
        test::PutU16(entries, index);
    };
    // Three records: a LID with GUID word 2<<1, the string "Keywords" at offset 0 with word
    // (3<<1)|1, and a LID with word 3<<1. Indexes 0 to 2 give map ids 0x8000 to 0x8002.
    add(0x8510, 2 << 1, 0);
    add(0, (3 << 1) | 1, 1);
    const Bytes name = test::Utf16(u"Keywords");
    test::PutU32(strings, uint32_t(name.size()));
    strings.insert(strings.end(), name.begin(), name.end());
    add(0x8520, 3 << 1, 2);

    // Reads the map from the node's values and returns the map ids whose entry-stream record and
    // bucket copy disagree.
    const auto read = [](const PropertyRowSet& row) {
        auto map = NamedPropMap::FromPropertyContext(row);
        EXPECT_TRUE(map);
        std::vector<int32_t> disagree;
        for (const NamedPropMapping& mapping : map->Entries())
            if (mapping.CopiesDisagree) disagree.push_back(mapping.MapId);
        return disagree;
    };
    EXPECT_EQ(read(MapNodeValues(set, entries, strings)), std::vector<int32_t>{});
    // Earlier versions of this program filed a name by its place in the string stream.
    EXPECT_EQ(read(MapNodeValues(set, entries, strings,
                                 [&entries](size_t record, Bytes& copy) {
                                     // The name record's bucket copy keeps the record's stream
                                     // offset in place of the name's checksum. No disagreement is
                                     // reported for it.
                                     if (record == 1)
                                         std::copy_n(entries.begin() + 8, 4, copy.begin());
                                 })),
              std::vector<int32_t>{});
    struct Case {
        const char* Name;
        size_t Record;
        size_t At;  // the byte of the bucket's copy changed
    };
    // Each case flips bit 6 of one byte in one record's bucket copy: byte 0 is in the key, byte 1
    // in the name's checksum, byte 5 is the GUID word's high byte, and byte 6 the index's low
    // byte.
    for (const Case& c :
         {Case{"lid", 0, 0}, Case{"name", 1, 1}, Case{"guid", 2, 5}, Case{"index", 0, 6}}) {
        SCOPED_TRACE(c.Name);
        auto row = MapNodeValues(set, entries, strings, [&c](size_t record, Bytes& copy) {
            if (record == c.Record) copy[c.At] ^= 0x40;
        });
        // Only the edited record's map id is reported: for example, record 2 gives 0x8002.
        EXPECT_EQ(read(row), std::vector<int32_t>{0x8000 + int32_t(c.Record)});
        PropertyValue value;
        value.Id = 0x8000 + int32_t(c.Record);
        value.MapId = uint16_t(value.Id);
        // Translate refuses the disputed id and leaves the value unnamed.
        EXPECT_FALSE(NamedPropMap::FromPropertyContext(row)->Translate(value));
        EXPECT_FALSE(value.Named);
    }

    Bytes twice = set;
    twice.insert(twice.end(), set.begin(), set.end());
    // GUID streams of all zeros, of all 0xFF, and of the one GUID twice. The record with GUID word
    // 2<<1 keeps its set; the two records with word index 3, which points into the stream, lose
    // theirs.
    for (const Bytes& list : {Bytes(16, 0), Bytes(16, 0xFF), twice}) {
        auto map = NamedPropMap::FromPropertyContext(MapNodeValues(list, entries, strings));
        ASSERT_TRUE(map);
        EXPECT_FALSE(map->Find(0x8000)->SetLost);
        EXPECT_TRUE(map->Find(0x8001)->SetLost);
        EXPECT_TRUE(map->Find(0x8002)->SetLost);
    }
}

// The ids a heap names more than once, each once and sorted, whatever the list's length (a
// short list is searched by a small table, a long one sorted), its order and its zeros.
TEST(PropertyContextTest, KeepSharedLeavesEachRepeatedIdOnce) {
    // 64 distinct multiples of 0x20, from 0x20 to 0x800.
    std::vector<uint32_t> distinct(64);
    for (uint32_t i = 0; i < distinct.size(); ++i) distinct[i] = 0x20 + 0x20 * i;
    // The reversed list plus 0x40 twice more, 0x7E0 once more and a single zero: 68 ids, long
    // enough to take the sorted path. The ids repeated are 0x40 and 0x7E0.
    std::vector<uint32_t> longList(distinct.rbegin(), distinct.rend());
    longList.insert(longList.end(), {0x40, 0x7E0, 0x40, 0});
    std::vector<uint32_t> lastRepeated = distinct;
    // The last entry is replaced by the first, so 0x20 repeats only at the two ends of the list.
    lastRepeated.back() = distinct.front();
    struct Case {
        const char* name;
        std::vector<uint32_t> named;
        std::vector<uint32_t> shared;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"all distinct", distinct, {}},
        {"repeats out of order", {0x60, 0x40, 0x803F, 0x40, 0x60, 0x40, 0x20}, {0x40, 0x60}},
        {"zero twice", {0, 0x20, 0}, {0}},
        {"zero once", {0, 0x20}, {}},
        {"repeat of the first, at the end", lastRepeated, {0x20}},
        {"long list", longList, {0x40, 0x7E0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> named = c.named;
        // KeepShared rewrites the list in place to the ids that occur more than once, sorted and
        // each listed once.
        KeepShared(named);
        EXPECT_EQ(named, c.shared);
    }
}

// Which records of a context or a table row are left out, and why: records in strict key order
// are all read; a context's record out of that order, a property given twice (in a context or
// a row), and two records naming one subnode are not. A table row's cells need no order.
TEST(PropertyContextTest, DecodeRecordsLeavesOutRecordsOutOfPlaceTwiceOrSharingASubnode) {
    using Unread = std::vector<std::pair<uint16_t, UnreadReason>>;
    struct Case {
        const char* name;
        bool keyOrdered;
        std::vector<uint16_t> ids;
        bool sameSubnode;  // every record names subnode 0x803F
        Unread unread;
    };
    const Case cases[] = {
        {"rising", true, {1, 2, 3}, false, {}},
        {"one moved", true, {1, 5, 3, 4}, false, {{5, UnreadReason::OutOfOrder}}},
        {"twice in a context",
         true,
         {1, 2, 2, 3},
         false,
         {{2, UnreadReason::GivenTwice}, {2, UnreadReason::GivenTwice}}},
        {"row in no order", false, {3, 1, 2}, false, {}},
        {"twice in a row",
         false,
         {2, 1, 2},
         false,
         {{2, UnreadReason::GivenTwice}, {2, UnreadReason::GivenTwice}}},
        {"one subnode",
         true,
         {1, 2},
         true,
         {{1, UnreadReason::SharedSubnode}, {2, UnreadReason::SharedSubnode}}},
    };
    auto heap = HeapOnNode::Open(test::BuildPropertyContext({}));
    ASSERT_TRUE(heap);
    FakeSubnodes subnodes;
    subnodes.Nodes[0x803F] = {Bytes{1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LtpProperty> records;
        for (const uint16_t id : c.ids) {
            // By default each record is an in-place long holding 7. In the shared case every
            // record is instead a binary that names subnode 0x803F.
            LtpProperty record{id, PT_LONG, true, 0, {7}, 4};
            if (c.sameSubnode) record = {id, PT_BINARY, false, 0x803F, {}, 0};
            records.push_back(record);
        }
        std::vector<uint32_t> named;
        // Builds the list of shared ids that DecodeRecords takes, the same way it is built from a
        // real context's records.
        AddNamedIds(records, named);
        KeepShared(named);
        // Ids of no known meaning: any type is theirs.
        const PropertyRowSet row =
            DecodeRecords({*heap, &subnodes, nullptr, false}, records, c.keyOrdered, named);
        Unread unread;
        for (const UnreadRecord& record : row.Unread) unread.emplace_back(record.Id, record.Why);
        EXPECT_EQ(unread, c.unread);
        // No record disappears silently: each one ends up either as a value or as an unread
        // record.
        EXPECT_EQ(row.Values.size() + row.Unread.size(), c.ids.size());
    }
}

// A property whose meaning is known is read only in its own type (either text type for a text);
// a property the table does not know, in any. A named property's meaning is the one the map
// gives it; the name map's own node keeps its streams under ids of its own.
TEST(PropertyContextTest, DecodeRecordsLeavesOutRecordsOfATypeTheirPropertyNeverHas) {
    struct Case {
        const char* name;
        LtpProperty record;
        bool standardTags;
        bool read;
    };
    // A record holding its value in place, two bytes wide for PT_SHORT and four otherwise.
    auto inPlace = [](uint16_t id, uint16_t type, uint8_t value = 1) {
        return LtpProperty{id, type, true, 0, {value}, uint8_t(type == PT_SHORT ? 2 : 4)};
    };
    // A record with no value stored and no subnode.
    auto empty = [](uint16_t id, uint16_t type) { return LtpProperty{id, type, false, 0, {}, 0}; };
    const Case cases[] = {
        {"a flags value as a 16-bit number", inPlace(0x401B, PT_SHORT), true, false},
        {"a boolean as an error", inPlace(0x3016, PT_ERROR), true, false},
        {"a binary as a text", empty(0x0071, PT_UNICODE), true, false},
        {"a text as a list", empty(0x0037, PT_MV_UNICODE), true, false},
        {"8-bit subject", empty(0x0037, PT_STRING8), true, true},
        {"HTML body as bytes", empty(0x1013, PT_BINARY), true, true},
        {"HTML body as a text", empty(0x1013, PT_UNICODE), true, true},
        {"an unknown property", inPlace(0x6E00, PT_LONG), true, true},
        {"an unknown property as an error", inPlace(0x6E00, PT_ERROR), true, false},
        {"the name map's GUID stream", empty(0x0002, PT_BINARY), false, true},
        {"auto log, a boolean, as a binary", empty(0x8001, PT_BINARY), true, false},
        {"auto log as a boolean", inPlace(0x8001, PT_BOOLEAN), true, true},
        {"categories as 8-bit texts", empty(0x8002, PT_MV_STRING8), true, true},
        {"categories as one text", empty(0x8002, PT_UNICODE), true, false},
        {"a named value the map does not hold", empty(0x8003, PT_BINARY), true, true},
        {"a named value the map does not hold as an error", inPlace(0x8003, PT_ERROR), true, false},
        {"a fax's display name, a text, as an empty list of numbers", empty(0x8004, PT_MV_LONG),
         true, false},
        {"a fax's display name as a text", empty(0x8004, PT_UNICODE), true, true},
        {"a folder's number as a 16-bit number", inPlace(0x6610, PT_SHORT), true, false},
        {"a correlation key moved onto the report disposition", empty(0x0080, PT_BINARY), true,
         false},
        {"a security identifier as an object", empty(0x0E4D, PT_OBJECT), true, false},
    };
    // 0x8001: the contact set's LID 0x8025; 0x8002: the public strings' name "Keywords"; 0x8004:
    // the contact set's LID 0x80B4.
    Bytes entries, strings, guids(kPsetIdAddress.Bytes.begin(), kPsetIdAddress.Bytes.end());
    // The three entries give map ids 0x8001 (LID 0x8025, word 3<<1), 0x8002 (the string "Keywords"
    // at offset 0, word (2<<1)|1) and 0x8004 (LID 0x80B4, word 3<<1). Ids 0x8000 and 0x8003 stay
    // unmapped.
    test::PutU32(entries, 0x8025);
    test::PutU16(entries, 3 << 1);
    test::PutU16(entries, 1);
    const Bytes keywords = test::Utf16(u"Keywords");
    test::PutU32(strings, uint32_t(keywords.size()));
    strings.insert(strings.end(), keywords.begin(), keywords.end());
    test::PutU32(entries, 0);
    test::PutU16(entries, (2 << 1) | 1);
    test::PutU16(entries, 2);
    test::PutU32(entries, 0x80B4);
    test::PutU16(entries, 3 << 1);
    test::PutU16(entries, 4);
    const auto names = NamedPropMap::FromStreams(entries, strings, guids);
    ASSERT_TRUE(names);
    auto heap = HeapOnNode::Open(test::BuildPropertyContext({}));
    ASSERT_TRUE(heap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case decodes one record alone. standardTags false reads it as the name map's own
        // node, where low ids such as 0x0002 hold its streams.
        const PropertyRowSet row =
            DecodeRecords({*heap, nullptr, &*names, c.standardTags}, {c.record}, true, {});
        ASSERT_EQ(row.Values.size() + row.Unread.size(), 1u);
        // Every record the case calls unread must be unread for the type reason and no other.
        ASSERT_EQ(row.Values.size(), c.read ? 1u : 0u);
        if (!c.read) {
            EXPECT_EQ(row.Unread[0].Why, UnreadReason::NotTypeOfProperty);
        }
    }
}

// An address given by a person's entry id beside its own property: the property is read where it
// gives the same address (letters in either case, 8-bit or UTF-16), and is left out where it gives
// another, is empty, or is gone. An entry id of another provider, or with no address, holds
// nothing against it.
TEST(PropertyContextTest, AnAddressThatItsEntryIdGivesOtherwiseIsLeftOut) {
    // Builds a one-off entry id: four flag bytes, the one-off provider, two zero bytes, and a
    // two-byte flag (0x8000 for UTF-16, 0 for 8-bit). After these come the display name "Someone",
    // the address type and the address, each followed by a NUL of the chosen width.
    auto oneOff = [](bool wide, std::u16string type, std::u16string address) {
        Bytes id(4, 0);
        id.insert(id.end(), kOneOffProvider.begin(), kOneOffProvider.end());
        test::PutU16(id, 0);
        test::PutU16(id, wide ? 0x8000 : 0);
        for (const std::u16string& text : {std::u16string(u"Someone"), type, address}) {
            for (const char16_t unit : text) {
                id.push_back(uint8_t(unit));
                if (wide) id.push_back(uint8_t(unit >> 8));
            }
            // Each text ends with one NUL byte, or two bytes in UTF-16.
            id.insert(id.end(), wide ? 2 : 1, 0);
        }
        return id;
    };
    // A directory-style entry id: four flag bytes, a fixed sixteen-byte provider id, eight zero
    // bytes, then the distinguished name as 8-bit text with its NUL.
    auto directory = [](const std::string& name) {
        Bytes id(4, 0);
        const uint8_t provider[16] = {0xDC, 0xA7, 0x40, 0xC8, 0xC0, 0x42, 0x10, 0x1A,
                                      0xB4, 0xB9, 0x08, 0x00, 0x2B, 0x2F, 0xE1, 0x82};
        id.insert(id.end(), std::begin(provider), std::end(provider));
        id.insert(id.end(), 8, 0);
        id.insert(id.end(), name.begin(), name.end());
        id.push_back(0);
        return id;
    };
    // A value built directly, with MapId equal to its id and Data possibly absent.
    auto value = [](int32_t id, uint32_t type, std::optional<Bytes> data) {
        PropertyValue v;
        v.Id = id;
        v.MapId = uint16_t(id);
        v.Type = type;
        v.Data = std::move(data);
        return v;
    };
    auto text8 = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    const Bytes wideOneOff = oneOff(true, u"SMTP", u"a.b@example.com");
    struct Case {
        const char* name;
        std::vector<PropertyValue> values;
        std::vector<uint16_t> unread;
        // Left out as emptied beside the subject they are worked out from.
        std::vector<uint16_t> emptied = {};
    };
    const Case cases[] = {
        {"the same address, its case aside",
         {value(0x0C19, PT_BINARY, wideOneOff),
          value(0x0C1F, PT_UNICODE, test::Utf16(u"A.B@Example.com"))},
         {}},
        {"the same address in 8-bit",
         {value(0x0C19, PT_BINARY, wideOneOff),
          value(0x0C1F, PT_STRING8, text8("a.b@example.com"))},
         {}},
        {"another address",
         {value(0x0041, PT_BINARY, oneOff(false, u"SMTP", u"a.b@example.com")),
          value(0x0065, PT_STRING8, text8("a.c@example.com"))},
         {0x0065}},
        {"an address stored empty",
         {value(0x0C19, PT_BINARY, wideOneOff), value(0x0C1F, PT_UNICODE, std::nullopt)},
         {0x0C1F}},
        {"the address gone",
         {value(0x0041, PT_BINARY, wideOneOff), value(0x0066, PT_UNICODE, test::Utf16(u"a"))},
         {0x0065}},
        {"a recipient row's own address",
         {value(0x0FFF, PT_BINARY, wideOneOff),
          value(0x3003, PT_UNICODE, test::Utf16(u"a.b@example.co"))},
         {0x3003}},
        {"the receivers' addresses, one emptied beside its directory entry id",
         {value(0x003F, PT_BINARY, directory("/o=Org/cn=Someone")),
          value(0x0043, PT_BINARY, wideOneOff), value(0x0076, PT_STRING8, std::nullopt),
          value(0x0078, PT_UNICODE, test::Utf16(u"a.b@example.com"))},
         {0x0076}},
        {"a directory entry's name",
         {value(0x0C19, PT_BINARY, directory("/o=Org/cn=Someone")),
          value(0x0C1F, PT_STRING8, text8("/O=ORG/CN=SOMEONE"))},
         {}},
        {"a directory entry's name that the address lacks",
         {value(0x0C19, PT_BINARY, directory("/o=Org/cn=Someone")),
          value(0x0C1F, PT_STRING8, text8("/o=Org/cn=Someone else"))},
         {0x0C1F}},
        {"a one-off entry id with no address",
         {value(0x0C19, PT_BINARY, oneOff(true, u"SMTP", u""))},
         {}},
        {"an entry id of another provider",
         {value(0x0C19, PT_BINARY,
                [] {
                    Bytes id(4, 0);
                    // Forty bytes whose provider part matches neither builder above, so it gives
                    // no address to check against.
                    id.resize(40, 7);
                    return id;
                }())},
         {}},
        // The values after the one left out move up: the topic emptied beside the subject is
        // still found.
        {"another address before an emptied topic",
         {value(0x0037, PT_UNICODE, test::Utf16(u"Minutes")), value(0x0041, PT_BINARY, wideOneOff),
          value(0x0065, PT_UNICODE, test::Utf16(u"a.c@example.com")),
          value(0x0070, PT_UNICODE, Bytes()), value(0x0E1D, PT_UNICODE, test::Utf16(u"Minutes"))},
         {0x0065},
         {0x0070}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read as a property context holding the values, as every item's are.
        std::vector<test::PcProperty> properties;
        // A value with no data becomes an in-place zero with no bytes, which is how the context
        // stores it as empty.
        for (const PropertyValue& v : c.values)
            properties.push_back({uint16_t(v.Id), uint16_t(v.Type),
                                  v.Data ? std::nullopt : std::optional<uint32_t>(0),
                                  v.Data.value_or(Bytes())});
        auto heap = HeapOnNode::Open(test::BuildPropertyContext(properties));
        ASSERT_TRUE(heap);
        // Parsed with no subnodes and no name map, so every id is read as it stands.
        const auto row = ParsePropertyContext({*heap});
        ASSERT_TRUE(row);
        std::vector<uint16_t> unread, emptied;
        for (const UnreadRecord& record : row->Unread) {
            // Only these two reasons are collected here; records left out for any other reason do
            // not enter either list.
            if (record.Why == UnreadReason::DisagreesWithEntryId) unread.push_back(record.Id);
            if (record.Why == UnreadReason::EmptyBesideSubject) emptied.push_back(record.Id);
        }
        EXPECT_EQ(unread, c.unread);
        EXPECT_EQ(emptied, c.emptied);
        // Those left out are no longer among the values.
        for (const PropertyValue& kept : row->Values)
            EXPECT_EQ(std::count(unread.begin(), unread.end(), kept.Id), 0);
    }
}

// Values another record of the item gives again, or that their property never takes: a topic or
// normalized subject that is not the subject without its prefix (cut by a byte), an SMTP
// address that is not the address of type SMTP beside it (emptied), a locale no LCID or of
// another code page than the RTF body is written in, an article number 0, a version history of
// no bytes, a status of undefined bits, a code page that is none or not the HTML body's, a name
// emptied beside another that gives it. Sound values, as the samples hold them, stay.
TEST(PropertyContextTest, AValueAnotherRecordOrItsPropertyRefutesIsLeftOut) {
    auto wide = [](std::u16string text) { return test::Utf16(text); };
    auto narrow = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    // A value kept in a heap allocation.
    auto on = [](uint16_t id, uint16_t type, Bytes bytes) {
        return PcProperty{id, type, std::nullopt, std::move(bytes)};
    };
    // A value kept inside the record itself.
    auto inPlace = [](uint16_t id, uint16_t type, uint32_t value) {
        return PcProperty{id, type, value, {}};
    };
    // A record stored empty: an in-place zero and no bytes.
    auto empty = [](uint16_t id, uint16_t type) { return PcProperty{id, type, 0u, {}}; };
    // Compressed RTF whose header names the given ANSI code page, around the word "Lunch".
    auto rtf = [](const std::string& page) {
        return pststore::CompressRtf("{\\rtf1\\ansi\\ansicpg" + page + "\\deff0 Lunch}");
    };
    const auto address = u"a.b@example.com";
    // A one-off entry id of 8-bit texts, as a recipient row keeps it twice (0x0FFF, 0x5FF7).
    Bytes oneOff(4, 0);
    oneOff.insert(oneOff.end(), kOneOffProvider.begin(), kOneOffProvider.end());
    oneOff.insert(oneOff.end(), 4, 0);
    // Name, address type and address, each followed by its NUL.
    for (const char* text : {"Ann", "SMTP", "ann@example.com"})
        oneOff.insert(oneOff.end(), text, text + std::strlen(text) + 1);
    // An 8-bit directory search key ending in its NUL.
    const Bytes directoryKey = narrow(std::string("EX:/O=ORG/CN=ANN") + '\0');
    // A reply's transport headers, its references folded onto a second line.
    const PcProperty replyHeaders =
        on(0x007D, PT_UNICODE,
           wide(u"Message-ID: <b@x>\r\nIn-Reply-To: <a@x>\r\nReferences: <a@x>\r\n <z@x>\r\n"));
    // An entry id of a provider that gives no address, told from another by its fill.
    auto otherProvider = [](uint8_t fill) {
        // Four flag bytes, then 36 bytes of fill, 40 bytes in all. The cases use the same fill for
        // one person given twice and different fills for two people.
        Bytes id(4, 0);
        id.resize(40, fill);
        return id;
    };
    // A directory entry id of a person: flags, the directory provider, version 1, a mail user,
    // and the distinguished name.
    auto directoryId = [](const std::string& name) {
        Bytes id = {0,    0,    0,    0,    0xDC, 0xA7, 0x40, 0xC8, 0xC0, 0x42,
                    0x10, 0x1A, 0xB4, 0xB9, 0x08, 0x00, 0x2B, 0x2F, 0xE1, 0x82,
                    1,    0,    0,    0,    0,    0,    0,    0};
        id.insert(id.end(), name.begin(), name.end());
        id.push_back(0);
        return id;
    };
    // A one-off entry id of 8-bit texts: name "A", type SMTP, address a@b.
    Bytes oneOffId = {0,    0,    0,    0,    0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19,
                      0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02, 0,    0,    0,    0};
    // The ten characters of name, type and address with their inner NULs, then the final NUL.
    for (const char c : std::string("A\0SMTP\0a@b", 10)) oneOffId.push_back(uint8_t(c));
    oneOffId.push_back(0);
    // A personal store's folder entry id (flags, record key, the node id of a folder), and a
    // server store's (flags, provider, folder type, database id, counter, two zero bytes).
    Bytes storeFolderId(4, 0);
    // Sixteen record-key bytes and a four-byte node id after the flags: 24 bytes in all.
    storeFolderId.insert(storeFolderId.end(), 16, 0x58);
    storeFolderId.insert(storeFolderId.end(), {0xC2, 0x80, 0, 0});
    Bytes serverFolderId(4, 0);
    // Forty fill bytes and two zeros after the flags: 46 bytes in all.
    serverFolderId.insert(serverFolderId.end(), 40, 0x2B);
    serverFolderId.insert(serverFolderId.end(), 2, 0);
    // A person's search key: the address type, a colon and the address, in capitals, as an 8-bit
    // text with its NUL.
    auto keyOf = [](std::string_view typeAndAddress) {
        Bytes key;
        // For example, keyOf("SMTP:a@b") gives the nine bytes "SMTP:A@B" followed by a NUL.
        for (const char c : typeAndAddress) key.push_back(uint8_t(std::toupper(c)));
        key.push_back(0);
        return key;
    };
    // Who received a message and for whom, each a directory entry: their address types,
    // addresses and search keys.
    auto receivedAt = [&](std::string_view by, std::string_view forWhom) {
        const std::u16string byText(by.begin(), by.end()), forText(forWhom.begin(), forWhom.end());
        // Six records: search keys at 0x0051 and 0x0052, type "EX" at 0x0075 and 0x0077, and the
        // addresses at 0x0076 and 0x0078, for whoever received it and for whom.
        return std::vector<PcProperty>{on(0x0051, PT_BINARY, keyOf("EX:" + std::string(by))),
                                       on(0x0052, PT_BINARY, keyOf("EX:" + std::string(forWhom))),
                                       on(0x0075, PT_UNICODE, wide(u"EX")),
                                       on(0x0076, PT_UNICODE, wide(byText)),
                                       on(0x0077, PT_UNICODE, wide(u"EX")),
                                       on(0x0078, PT_UNICODE, wide(forText))};
    };
    // Returns records with more appended, so a case can add the received-by set to its own values.
    auto with = [](std::vector<PcProperty> records, const std::vector<PcProperty>& more) {
        records.insert(records.end(), more.begin(), more.end());
        return records;
    };
    // A server's message entry id: flags, provider, message type, then the folder's and the
    // message's database ids and counters, each followed by two zero bytes.
    Bytes serverMessageId(4, 0);
    // Four flags, sixteen provider bytes, a type of two bytes, then two parts of 22 bytes each
    // followed by two zeros: 70 bytes in all.
    serverMessageId.insert(serverMessageId.end(), 16, 0x2B);
    serverMessageId.insert(serverMessageId.end(), {0x07, 0});
    for (int part = 0; part < 2; ++part) {
        serverMessageId.insert(serverMessageId.end(), 22, 0x3C);
        serverMessageId.insert(serverMessageId.end(), 2, 0);
    }
    auto withByteBefore = [](Bytes bytes) {
        // Puts 0x32 in front, making a copy one byte longer than its type allows.
        bytes.insert(bytes.begin(), 0x32);
        return bytes;
    };
    const std::string utf8Html =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=UTF-8\"></head><body>x</body></html>";
    // An attachment's tag: the object identifier of MIME, and a rendering's metafile (its header
    // and records all of bytes below 0x80, as one would read as an identifier but for its size).
    const Bytes mimeTag = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x14, 0x03, 0x0A, 0x04};
    // Ten header bytes padded with zeros to 200 bytes, which is too long to read as a tag.
    Bytes metafile = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x5C, 0x06, 0x00, 0x00};
    metafile.resize(200, 0);
    // A replica's version history: its count, then entryBytes of entries (20 bytes each).
    auto versionHistory = [](uint8_t count, size_t entryBytes) {
        // For example, versionHistory(1, 20) is a count of 1 followed by one 20-byte entry, 24
        // bytes in all. Adding or removing a byte of entries breaks the match with the count.
        Bytes history = {count, 0, 0, 0};
        history.resize(history.size() + entryBytes, 0x5D);
        return history;
    };
    struct Case {
        const char* name;
        std::vector<PcProperty> properties;
        std::vector<std::pair<uint16_t, UnreadReason>> unread;
    };
    const Case cases[] = {
        {"the topic as the subject gives it",
         {on(0x0037, PT_STRING8, narrow("RE: Lunch")), on(0x003D, PT_STRING8, narrow("RE: ")),
          on(0x0070, PT_STRING8, narrow("Lunch"))},
         {}},
        {"the topic of a marked subject",
         {on(0x0037, PT_UNICODE, wide(u"\x01\x05RE: Lunch")),
          on(0x0070, PT_UNICODE, wide(u"Lunch")), on(0x0E1D, PT_UNICODE, wide(u"Lunch"))},
         {}},
        {"the topic of a thread whose reply was given another subject",
         {on(0x0037, PT_STRING8, narrow("RE: Lunch at noon")),
          on(0x003D, PT_STRING8, narrow("RE: ")), on(0x0070, PT_STRING8, narrow("Lunch"))},
         {}},
        {"the topic cut before the blank that ends the subject",
         {on(0x0037, PT_STRING8, narrow("Lorem ipsum ")),
          on(0x0070, PT_STRING8, narrow("Lorem ipsum"))},
         {{0x0070, UnreadReason::DisagreesWithSubject}}},
        {"the sender's SMTP address emptied beside the represented sender's",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0C19, PT_BINARY, otherProvider(1)),
          empty(0x5D01, PT_UNICODE), on(0x5D02, PT_UNICODE, wide(address))},
         {{0x5D01, UnreadReason::EmptyBesideName}}},
        {"the represented sender's SMTP address emptied beside the sender's",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0C19, PT_BINARY, otherProvider(1)),
          on(0x5D01, PT_UNICODE, wide(address)), empty(0x5D02, PT_UNICODE)},
         {{0x5D02, UnreadReason::EmptyBesideName}}},
        {"the topic cut inside a word of the subject's",
         {on(0x0037, PT_UNICODE, wide(u"Lunch at noon")), on(0x0070, PT_UNICODE, wide(u"Lunch a"))},
         {{0x0070, UnreadReason::DisagreesWithSubject}}},
        {"the normalized subject cut by a byte",
         {on(0x0037, PT_STRING8, narrow("RE: Lunch")), on(0x003D, PT_STRING8, narrow("RE: ")),
          on(0x0E1D, PT_STRING8, narrow("Lunc"))},
         {{0x0E1D, UnreadReason::DisagreesWithSubject}}},
        {"the normalized subject another",
         {on(0x0037, PT_UNICODE, wide(u"Lunch")), on(0x0E1D, PT_UNICODE, wide(u"lunch"))},
         {{0x0E1D, UnreadReason::DisagreesWithSubject}}},
        {"the topic emptied",
         {on(0x0037, PT_UNICODE, wide(u"Lunch")), empty(0x0070, PT_UNICODE)},
         {{0x0070, UnreadReason::EmptyBesideSubject}}},
        {"the topic cut after a space of the subject's",
         {on(0x0037, PT_STRING8, narrow("\x01\x01Lorem ipsum ")),
          on(0x0070, PT_STRING8, narrow("Lorem "))},
         {{0x0070, UnreadReason::DisagreesWithSubject}}},
        {"an 8-bit text that took the next allocation's first byte",
         {on(0x0E04, PT_STRING8, narrow("Ann\x01")), on(0x0E03, PT_STRING8, narrow("Ann\r\n"))},
         {{0x0E04, UnreadReason::SizeNotOfType}}},
        {"bodies of each kind cut between a line break's two bytes",
         {on(0x1000, PT_STRING8, narrow("Aren't they cute?\r\n\r")),
          on(0x3004, PT_UNICODE, wide(u"Ann\r"))},
         {{0x1000, UnreadReason::SizeNotOfType}, {0x3004, UnreadReason::SizeNotOfType}}},
        {"texts with their line breaks whole, and bare returns inside",
         {on(0x1000, PT_STRING8, narrow("cute?\r\n")), on(0x3004, PT_UNICODE, wide(u"a\rb"))},
         {}},
        {"a recipient's entry ids, one a byte longer, the other a byte shorter",
         {on(0x0FFF, PT_BINARY, Bytes(oneOff.begin() + 1, oneOff.end())),
          on(0x5FF7, PT_BINARY,
             [&oneOff] {
                 // The one-off id with an extra zero byte at the end.
                 Bytes longer = oneOff;
                 longer.push_back(0);
                 return longer;
             }()),
          on(0x3FF9, PT_BINARY, oneOff)},
         {{0x0FFF, UnreadReason::SizeNotOfType}, {0x5FF7, UnreadReason::SizeNotOfType}}},
        {"a contact's e-mail entry id (a named value) a byte short of its address's NUL",
         {on(0x8005, PT_BINARY, Bytes(oneOffId.begin(), oneOffId.end() - 1)),
          on(0x8006, PT_BINARY, otherProvider(0x41))},
         {{0x8005, UnreadReason::SizeNotOfType}}},
        {"a value whose allocation lost its bytes beside empty values kept with no heap id",
         {on(0x007D, PT_UNICODE, {}), empty(0x0E1D, PT_UNICODE),
          on(0x1000, PT_UNICODE, wide(u"Hi"))},
         {{0x007D, UnreadReason::EmptyAllocation}}},
        {"empty values all kept as empty allocations, as our outputs keep them",
         {on(0x0070, PT_UNICODE, {}), on(0x0E1D, PT_UNICODE, {})},
         {}},
        {"the represented sender's directory entry id a NUL longer beside the sender's",
         {on(0x0041, PT_BINARY,
             [&directoryId] {
                 // The directory id with a second trailing NUL.
                 Bytes longer = directoryId("/o=Org/cn=Ann");
                 longer.push_back(0);
                 return longer;
             }()),
          on(0x0C19, PT_BINARY, directoryId("/o=Org/cn=Ann")),
          on(0x0C1D, PT_BINARY, keyOf("EX:/o=Org/cn=Ann")), on(0x0C1E, PT_UNICODE, wide(u"EX")),
          on(0x0C1F, PT_UNICODE, wide(u"/o=Org/cn=Ann"))},
         {{0x0041, UnreadReason::SizeNotOfType}}},
        {"a recipient's two display names",
         {on(0x3001, PT_UNICODE, wide(u"Ann")), on(0x5FF6, PT_UNICODE, wide(u"Ann B"))},
         {{0x5FF6, UnreadReason::DisagreesWithName}, {0x3001, UnreadReason::DisagreesWithName}}},
        {"a recipient's SMTP address emptied beside its SIP address",
         {empty(0x39FE, PT_UNICODE), on(0x5FE5, PT_UNICODE, wide(u"SIP:ann@example.com"))},
         {{0x39FE, UnreadReason::EmptyBesideName}}},
        {"a recipient's SMTP address empty beside a blank SIP address",
         {empty(0x39FE, PT_UNICODE), on(0x5FE5, PT_UNICODE, wide(u" "))},
         {}},
        {"a recipient's name to send unlike its two display names, which stay",
         {on(0x3001, PT_UNICODE, wide(u"Ann")), on(0x3A20, PT_UNICODE, wide(u"nAnn")),
          on(0x5FF6, PT_UNICODE, wide(u"Ann"))},
         {{0x3A20, UnreadReason::DisagreesWithName}}},
        {"a recipient's row display name emptied beside its display name, which stays",
         {on(0x3001, PT_UNICODE, wide(u"Ann")), empty(0x5FF6, PT_UNICODE)},
         {{0x5FF6, UnreadReason::EmptyBesideName}}},
        {"a recipient's display name given alike twice",
         {on(0x3001, PT_STRING8, narrow("Ann")), on(0x5FF6, PT_UNICODE, wide(u"Ann"))},
         {}},
        {"the sender's name emptied beside the represented sender's",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0042, PT_UNICODE, wide(u"Ann")),
          on(0x0C19, PT_BINARY, otherProvider(1)), empty(0x0C1A, PT_UNICODE)},
         {{0x0C1A, UnreadReason::EmptyBesideName}}},
        {"a delegate's name emptied beside the represented sender's",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0042, PT_UNICODE, wide(u"Ann")),
          on(0x0C19, PT_BINARY, otherProvider(2)), empty(0x0C1A, PT_UNICODE)},
         {}},
        {"the sender's name emptied beside the represented sender's, an entry id absent",
         {on(0x0042, PT_UNICODE, wide(u"Ann")), on(0x0C19, PT_BINARY, otherProvider(2)),
          empty(0x0C1A, PT_UNICODE)},
         {{0x0C1A, UnreadReason::EmptyBesideName}}},
        {"the represented sender's name emptied beside the sender's, an entry id absent",
         {empty(0x0042, PT_UNICODE), on(0x0C19, PT_BINARY, otherProvider(2)),
          on(0x0C1A, PT_UNICODE, wide(u"Ann"))},
         {}},
        {"the represented sender's name emptied beside the same sender's",
         {on(0x0041, PT_BINARY, otherProvider(1)), empty(0x0042, PT_UNICODE),
          on(0x0C19, PT_BINARY, otherProvider(1)), on(0x0C1A, PT_UNICODE, wide(u"Ann"))},
         {{0x0042, UnreadReason::EmptyBesideName}}},
        {"names emptied beside entry ids of no bytes: the sender's alone is the other's",
         {empty(0x003F, PT_BINARY), empty(0x0040, PT_UNICODE), empty(0x0041, PT_BINARY),
          on(0x0042, PT_UNICODE, wide(u"A")), empty(0x0043, PT_BINARY), empty(0x0C19, PT_BINARY),
          empty(0x0C1A, PT_UNICODE)},
         // The represented sender's id, empty beside his name, is left out as well.
         {{0x0C1A, UnreadReason::EmptyBesideName}, {0x0041, UnreadReason::EmptyBesideName}}},
        {"an address type cut beside its search key",
         {on(0x0052, PT_BINARY, directoryKey), on(0x0077, PT_STRING8, narrow("E")),
          on(0x0078, PT_STRING8, narrow("/o=Org/cn=Ann"))},
         {{0x0077, UnreadReason::DisagreesWithAddress},
          {0x0052, UnreadReason::DisagreesWithAddress}}},
        {"a directory sender typed SMTP beside its directory key, as outputs give it",
         {on(0x0C1D, PT_BINARY, directoryKey), on(0x0C1E, PT_UNICODE, wide(u"SMTP")),
          on(0x0C1F, PT_UNICODE, wide(u"/o=Org/cn=Ann"))},
         {}},
        {"an RTF sync tag of 100 characters", {on(0x1008, PT_STRING8, Bytes(100, 'A'))}, {}},
        {"an RTF sync tag of 101 characters",
         {on(0x1008, PT_STRING8, Bytes(101, 'A'))},
         {{0x1008, UnreadReason::NotValueOfProperty}}},
        {"the SMTP address as the address of type SMTP gives it, its case aside",
         {on(0x0C1D, PT_BINARY, keyOf("SMTP:a.b@example.com")),
          on(0x0C1E, PT_UNICODE, wide(u"smtp")), on(0x0C1F, PT_UNICODE, wide(address)),
          on(0x5D01, PT_STRING8, narrow("A.B@example.com"))},
         {}},
        {"the SMTP address emptied",
         {on(0x003B, PT_BINARY, keyOf("SMTP:a.b@example.com")),
          on(0x0064, PT_UNICODE, wide(u"SMTP")), on(0x0065, PT_UNICODE, wide(address)),
          empty(0x5D02, PT_UNICODE)},
         {{0x5D02, UnreadReason::DisagreesWithSmtp}}},
        {"a recipient's SMTP address emptied",
         {on(0x3002, PT_UNICODE, wide(u"SMTP")), on(0x3003, PT_UNICODE, wide(address)),
          empty(0x39FE, PT_UNICODE)},
         {{0x39FE, UnreadReason::DisagreesWithSmtp}}},
        {"the SMTP address beside a directory name",
         {on(0x0C1D, PT_BINARY, keyOf("SMTP:/o=Org/cn=A")), on(0x0C1E, PT_UNICODE, wide(u"SMTP")),
          on(0x0C1F, PT_UNICODE, wide(u"/o=Org/cn=A")), on(0x5D01, PT_UNICODE, wide(address))},
         {}},
        {"the SMTP address beside another type",
         {on(0x0C1D, PT_BINARY, keyOf("EX:A")), on(0x0C1E, PT_UNICODE, wide(u"EX")),
          on(0x0C1F, PT_UNICODE, wide(u"A")), empty(0x5D01, PT_UNICODE)},
         {}},
        {"a locale, an article number and a version history",
         {inPlace(0x0E23, PT_LONG, 1), on(0x0E34, PT_BINARY, versionHistory(1, 20)),
          inPlace(0x3FF1, PT_LONG, 0x410)},
         {}},
        {"none of them",
         {inPlace(0x0E23, PT_LONG, 0), empty(0x0E34, PT_BINARY),
          inPlace(0x3FF1, PT_LONG, 0xFFFFFFFF)},
         {{0x3FF1, UnreadReason::NotValueOfProperty},
          {0x0E34, UnreadReason::NotValueOfProperty},
          {0x0E23, UnreadReason::NotValueOfProperty}}},
        {"transport headers emptied",
         {empty(0x007D, PT_UNICODE)},
         {{0x007D, UnreadReason::NotValueOfProperty}}},
        {"a status of defined bits and a code page its HTML body names",
         {inPlace(0x0E17, PT_LONG, 0x18), on(0x1013, PT_BINARY, narrow(utf8Html)),
          inPlace(0x3FDE, PT_LONG, 65001)},
         {}},
        {"a status of bits none defines and a code page that is none",
         {inPlace(0x0E17, PT_LONG, 0xFFFFFFFF), inPlace(0x3FDE, PT_LONG, 0x25E83)},
         {{0x3FDE, UnreadReason::NotValueOfProperty}, {0x0E17, UnreadReason::NotValueOfProperty}}},
        {"a code page other than the HTML body's character set",
         {on(0x1013, PT_BINARY, narrow(utf8Html)), inPlace(0x3FDE, PT_LONG, 65000)},
         {{0x3FDE, UnreadReason::DisagreesWithBody}}},
        {"a code page beside an HTML body that names no character set",
         {on(0x1013, PT_BINARY, narrow("<html><body>x</body></html>")),
          inPlace(0x3FDE, PT_LONG, 65000)},
         {}},
        {"a recipient's names and the first letters of its address type and address",
         {on(0x3001, PT_UNICODE, wide(u"A B")), on(0x3002, PT_STRING8, narrow("EX")),
          on(0x3003, PT_STRING8, narrow("/o=Org")), on(0x3A20, PT_UNICODE, wide(u"A B")),
          on(0x403D, PT_STRING8, narrow("E")), on(0x403E, PT_STRING8, narrow("/"))},
         {}},
        {"a transmittable name and a first letter emptied",
         {on(0x3001, PT_UNICODE, wide(u"A B")), on(0x3002, PT_STRING8, narrow("EX")),
          empty(0x3A20, PT_UNICODE), empty(0x403D, PT_STRING8)},
         {{0x403D, UnreadReason::EmptyBesideName}, {0x3A20, UnreadReason::EmptyBesideName}}},
        {"who received it emptied beside the same person it was received for",
         with({on(0x003F, PT_BINARY, directoryId("/o=A")), empty(0x0040, PT_UNICODE),
               on(0x0043, PT_BINARY, directoryId("/o=A")), on(0x0044, PT_UNICODE, wide(u"A"))},
              receivedAt("/o=A", "/o=A")),
         {{0x0040, UnreadReason::EmptyBesideName}}},
        {"a recipient's name emptied beside its one-off entry id, which gives it",
         {on(0x0FFF, PT_BINARY, oneOffId), empty(0x3001, PT_STRING8),
          on(0x3002, PT_STRING8, narrow("SMTP")), on(0x3003, PT_STRING8, narrow("a@b"))},
         {{0x3001, UnreadReason::EmptyBesideName}}},
        {"the sender's name gone beside its one-off entry id, which gives it",
         {on(0x0C19, PT_BINARY, oneOffId), on(0x0C1B, PT_STRING8, narrow("A")),
          on(0x0C1D, PT_BINARY, keyOf("SMTP:a@b")), on(0x0C1E, PT_STRING8, narrow("SMTP")),
          on(0x0C1F, PT_STRING8, narrow("a@b"))},
         {{0x0C1B, UnreadReason::RetaggedNeighbour}, {0x0C1A, UnreadReason::GoneWhileGiven}}},
        {"who received it named otherwise than the same person it was received for",
         with({on(0x003F, PT_BINARY, directoryId("/o=A")), on(0x0040, PT_UNICODE, wide(u"Ann Lee")),
               on(0x0043, PT_BINARY, directoryId("/o=A")), on(0x0044, PT_UNICODE, wide(u"Ann Le"))},
              receivedAt("/o=A", "/o=A")),
         {{0x0044, UnreadReason::DisagreesWithName}, {0x0040, UnreadReason::DisagreesWithName}}},
        {"who received it named otherwise than another person",
         with({on(0x003F, PT_BINARY, directoryId("/o=A")), on(0x0040, PT_UNICODE, wide(u"Ann Lee")),
               on(0x0043, PT_BINARY, directoryId("/o=B")), on(0x0044, PT_UNICODE, wide(u"Bo"))},
              receivedAt("/o=A", "/o=B")),
         {}},
        {"the SMTP address of who received it emptied beside the same person's it was received "
         "for",
         with({on(0x003F, PT_BINARY, directoryId("/o=A")), on(0x0040, PT_UNICODE, wide(u"A")),
               on(0x0043, PT_BINARY, directoryId("/o=A")), on(0x0044, PT_UNICODE, wide(u"A")),
               empty(0x5D07, PT_UNICODE), on(0x5D08, PT_UNICODE, wide(address))},
              receivedAt("/o=A", "/o=A")),
         {{0x5D07, UnreadReason::EmptyBesideName}}},
        {"who received it kept without its search key beside its address",
         [&] {
             // Drops the first record, the search key at 0x0051. It is then reported gone while
             // its type and address are still given.
             auto records = receivedAt("/o=A", "/o=A");
             records.erase(records.begin());
             return records;
         }(),
         {{0x0051, UnreadReason::GoneWhileGiven}}},
        {"the represented sender's type kept beside an empty address, without its key, where "
         "the sender's is kept",
         {on(0x0064, PT_UNICODE, wide(u"SMTP")), empty(0x0065, PT_UNICODE),
          on(0x0C1D, PT_BINARY, keyOf("SMTP:")), on(0x0C1E, PT_UNICODE, wide(u"SMTP")),
          empty(0x0C1F, PT_UNICODE)},
         {{0x003B, UnreadReason::GoneWhileGiven}}},
        {"people's types and addresses from a store that keeps no search keys",
         {on(0x0064, PT_UNICODE, wide(u"SMTP")), on(0x0065, PT_UNICODE, wide(address)),
          on(0x0C1E, PT_UNICODE, wide(u"SMTP")), on(0x0C1F, PT_UNICODE, wide(address))},
         {}},
        {"a server's message entry id as the target", {on(0x3010, PT_BINARY, serverMessageId)}, {}},
        {"that id a byte longer",
         {on(0x3010, PT_BINARY, withByteBefore(serverMessageId))},
         {{0x3010, UnreadReason::SizeNotOfType}}},
        {"one person's two address types alike",
         {on(0x0064, PT_UNICODE, wide(u"NONE")), on(0x0C1E, PT_UNICODE, wide(u"none"))},
         {}},
        {"one of one person's two address types cut",
         {on(0x0064, PT_UNICODE, wide(u"NO")), on(0x0C1E, PT_UNICODE, wide(u"NONE"))},
         {{0x0C1E, UnreadReason::DisagreesWithRepeat},
          {0x0064, UnreadReason::DisagreesWithRepeat}}},
        {"who received it empty beside another person",
         with({on(0x003F, PT_BINARY, directoryId("/o=A")), empty(0x0040, PT_UNICODE),
               on(0x0043, PT_BINARY, directoryId("/o=B")), on(0x0044, PT_UNICODE, wide(u"B"))},
              receivedAt("/o=A", "/o=B")),
         {}},
        {"a locale of the code page its RTF body is written in",
         {on(0x1009, PT_BINARY, rtf("932")), inPlace(0x3FF1, PT_LONG, 0x411)},
         {}},
        {"Chinese of Taiwan, in the traditional script's page",
         {on(0x1009, PT_BINARY, rtf("950")), inPlace(0x3FF1, PT_LONG, 0x404)},
         {}},
        {"a language whose page is not known",
         {on(0x1009, PT_BINARY, rtf("932")), inPlace(0x3FF1, PT_LONG, 0x437)},
         {}},
        {"a locale of another page than its RTF body's",
         {on(0x1009, PT_BINARY, rtf("932")), inPlace(0x3FF1, PT_LONG, 0x410)},
         {{0x3FF1, UnreadReason::DisagreesWithRtf}}},
        {"Serbian in the Cyrillic script beside a Latin page",
         {on(0x1009, PT_BINARY, rtf("1250")), inPlace(0x3FF1, PT_LONG, 0xC1A)},
         {{0x3FF1, UnreadReason::DisagreesWithRtf}}},
        {"an attachment's long file name under the unassigned id below it, itself missing",
         {on(0x3704, PT_STRING8, narrow("A~1.TXT")), on(0x3706, PT_UNICODE, wide(u"a.txt"))},
         {{0x3706, UnreadReason::RetaggedNeighbour}}},
        {"that id beside the long file name it could have come from",
         {on(0x3706, PT_UNICODE, wide(u"a.txt")), on(0x3707, PT_UNICODE, wide(u"a.txt"))},
         {}},
        {"a message's compressed RTF under the unassigned id above it",
         {on(0x001A, PT_UNICODE, wide(u"IPM.Appointment")), on(0x100A, PT_BINARY, rtf("1252"))},
         {{0x100A, UnreadReason::RetaggedNeighbour}}},
        {"that id in a context of no message", {on(0x100A, PT_BINARY, Bytes(8, 1))}, {}},
        {"transport headers under the unassigned envelope id below them",
         {on(0x001A, PT_UNICODE, wide(u"IPM.Note")), on(0x007C, PT_UNICODE, wide(u"Received:"))},
         {{0x007C, UnreadReason::RetaggedNeighbour}}},
        {"that id beside the headers it could have come from",
         {on(0x007C, PT_UNICODE, wide(u"X")), on(0x007D, PT_UNICODE, wide(u"Received:"))},
         {}},
        {"a version history a byte short of its count's entries",
         {on(0x0E34, PT_BINARY, versionHistory(1, 19))},
         {{0x0E34, UnreadReason::NotValueOfProperty}}},
        {"a version history a byte past them",
         {on(0x0E34, PT_BINARY, versionHistory(1, 21))},
         {{0x0E34, UnreadReason::NotValueOfProperty}}},
        {"a version history of no entries",
         {on(0x0E34, PT_BINARY, versionHistory(0, 0))},
         {{0x0E34, UnreadReason::NotValueOfProperty}}},
        {"the attachment tag of MIME", {on(0x370A, PT_BINARY, mimeTag)}, {}},
        {"an attachment tag kept empty", {empty(0x370A, PT_BINARY)}, {}},
        {"an attachment tag cut within an arc",
         {on(0x370A, PT_BINARY, Bytes(mimeTag.begin(), mimeTag.begin() + 5))},
         {{0x370A, UnreadReason::NotValueOfProperty}}},
        {"an attachment tag with an arc led by a zero group",
         {on(0x370A, PT_BINARY, Bytes{0x2A, 0x80, 0x01})},
         {{0x370A, UnreadReason::NotValueOfProperty}}},
        {"the rendering's metafile under the attachment tag beside it",
         {on(0x370A, PT_BINARY, metafile)},
         {{0x370A, UnreadReason::NotValueOfProperty}}},
        {"an unknown id of the range beside missing properties of other types",
         {inPlace(0x3710, PT_LONG, 1)},
         {}},
        {"two address book providers", {on(0x3D01, PT_BINARY, Bytes(32, 1))}, {}},
        {"a recipient's address book providers emptied",
         {empty(0x3D01, PT_BINARY)},
         {{0x3D01, UnreadReason::NotSizeOfProperty}}},
        {"the plain text emptied beside an HTML body that gives text",
         {empty(0x1000, PT_UNICODE),
          on(0x1013, PT_BINARY, narrow("<html><body><p>&nbsp;Lunch</p></body></html>"))},
         {{0x1000, UnreadReason::EmptyBesideName}}},
        {"the plain text emptied beside an RTF body of characters",
         {empty(0x1000, PT_STRING8), inPlace(0x1007, PT_LONG, 5),
          on(0x1009, PT_BINARY, rtf("1252"))},
         {{0x1000, UnreadReason::EmptyBesideName}}},
        {"the plain text emptied beside an RTF body that counts nothing but gives a character",
         {empty(0x1000, PT_UNICODE),
          on(0x1009, PT_BINARY,
             pststore::CompressRtf("{\\rtf1\\fromhtml1{\\fonttbl{\\f0 Arial;}}{\\*\\htmltag84 "
                                   "&nbsp;}\\htmlrtf {\\f0\\'a0}\\htmlrtf0 }"))},
         {{0x1000, UnreadReason::EmptyBesideName}}},
        {"an empty plain text beside an RTF body of tables, tags and paragraph marks",
         {empty(0x1000, PT_UNICODE),
          on(0x1009, PT_BINARY,
             pststore::CompressRtf("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl"
                                   "\\red0;}{\\*\\htmltag64 <p>x</p>}\\pard\\plain\\f0\\fs20 "
                                   "\\par\\par }"))},
         {}},
        {"an empty message's bodies",
         {empty(0x1000, PT_UNICODE), inPlace(0x1007, PT_LONG, 0),
          on(0x1009, PT_BINARY, rtf("1252")),
          on(0x1013, PT_BINARY,
             narrow("<html><head><title>x</title></head><body> &nbsp; "
                    "<br></body></html>"))},
         {}},
        {"the article number and its copy alike",
         {inPlace(0x0E23, PT_LONG, 85868), inPlace(0x0E2F, PT_LONG, 85868)},
         {}},
        {"the article number one more than its copy",
         {inPlace(0x0E23, PT_LONG, 85869), inPlace(0x0E2F, PT_LONG, 85868)},
         {{0x0E2F, UnreadReason::DisagreesWithRepeat},
          {0x0E23, UnreadReason::DisagreesWithRepeat}}},
        {"the article number under the unknown id below it, its copy left",
         {inPlace(0x0E22, PT_LONG, 85868), inPlace(0x0E2F, PT_LONG, 85868)},
         {{0x0E22, UnreadReason::RetaggedNeighbour}}},
        {"the article number under the unknown id above it, its copy left",
         {inPlace(0x0E24, PT_LONG, 85868), inPlace(0x0E2F, PT_LONG, 85868)},
         {{0x0E24, UnreadReason::RetaggedNeighbour}}},
        {"an unknown id beside the copy of an article number kept alone",
         {inPlace(0x0E23, PT_LONG, 85868), inPlace(0x0E30, PT_LONG, 1)},
         {}},
        {"an unknown id beside an article number that has no copy",
         {inPlace(0x0E22, PT_LONG, 85868)},
         {}},
        {"one person's SMTP addresses, one cut",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0C19, PT_BINARY, otherProvider(1)),
          on(0x5D01, PT_UNICODE, wide(address)), on(0x5D02, PT_UNICODE, wide(u"a.b@exa"))},
         {{0x5D02, UnreadReason::DisagreesWithRepeat},
          {0x5D01, UnreadReason::DisagreesWithRepeat}}},
        {"the sender's entry id emptied beside his name",
         {empty(0x0C19, PT_BINARY), on(0x0C1A, PT_UNICODE, wide(u"Ann"))},
         {{0x0C19, UnreadReason::EmptyBesideName}}},
        {"who received it and for whom, given by no value",
         {empty(0x003F, PT_BINARY), empty(0x0043, PT_BINARY)},
         {}},
        {"a delegate's SMTP address beside the one he sends for",
         {on(0x0041, PT_BINARY, otherProvider(1)), on(0x0C19, PT_BINARY, otherProvider(2)),
          on(0x5D01, PT_UNICODE, wide(address)), on(0x5D02, PT_UNICODE, wide(u"c@example.com"))},
         {}},
        {"a reply's ids as its headers carry them",
         {replyHeaders, on(0x1035, PT_UNICODE, wide(u"<b@x>")),
          on(0x1039, PT_UNICODE, wide(u"<a@x> <z@x>")), on(0x1042, PT_STRING8, narrow("<a@x>"))},
         {}},
        {"the id it replies to under a list's help tag",
         {replyHeaders, on(0x1035, PT_UNICODE, wide(u"<b@x>")),
          on(0x1043, PT_UNICODE, wide(u"<a@x>"))},
         {{0x1043, UnreadReason::DisagreesWithRepeat}}},
        {"the references cut",
         {replyHeaders, on(0x1035, PT_UNICODE, wide(u"<b@x>")),
          on(0x1039, PT_UNICODE, wide(u"<a@x>"))},
         {{0x1039, UnreadReason::DisagreesWithRepeat}}},
        {"an id beside no transport headers", {on(0x1042, PT_UNICODE, wide(u"<a@x>"))}, {}},
        {"the message code page under the unassigned id above it",
         {inPlace(0x3FF1, PT_LONG, 0x409), inPlace(0x3FFE, PT_LONG, 1252)},
         {{0x3FFE, UnreadReason::RetaggedNeighbour}}},
        {"an unknown id of that block beside its own kind",
         {on(0x3FFE, PT_BINARY, Bytes(16, 0))},
         {}},
        {"folder entry ids of a personal and of a server store",
         {on(0x0E0A, PT_BINARY, storeFolderId), on(0x35E0, PT_BINARY, serverFolderId)},
         {}},
        {"folder entry ids a byte longer and a byte shorter",
         {on(0x0E0A, PT_BINARY, withByteBefore(storeFolderId)),
          on(0x36D0, PT_BINARY, Bytes(storeFolderId.begin(), storeFolderId.end() - 1))},
         {{0x0E0A, UnreadReason::SizeNotOfType}, {0x36D0, UnreadReason::SizeNotOfType}}},
        {"an instance key a byte short",
         {on(0x0FF6, PT_BINARY, Bytes{0x60, 0, 0})},
         {{0x0FF6, UnreadReason::NotSizeOfProperty}}},
        {"a flag under the null tag",
         {inPlace(0x0000, PT_BOOLEAN, 1)},
         {{0x0000, UnreadReason::NotTypeOfProperty}}},
        {"a float", {inPlace(0x6200, PT_FLOAT, 0x3763FD13)}, {}},
        {"a number below 2^23 read as a float",
         {inPlace(0x6200, PT_FLOAT, 0x0012D687)},
         {{0x6200, UnreadReason::SizeNotOfType}}},
        {"a list of floats", {on(0x6200, PT_MV_FLOAT, Bytes{0x13, 0xFD, 0x63, 0x37})}, {}},
        {"a list of numbers below 2^23 read as floats",
         {on(0x6200, PT_MV_FLOAT, Bytes{0x13, 0xFD, 0x63, 0x37, 0x87, 0xD6, 0x12, 0})},
         {{0x6200, UnreadReason::SizeNotOfType}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto heap = HeapOnNode::Open(test::BuildPropertyContext(c.properties));
        ASSERT_TRUE(heap);
        // Parsed with no name map. Ids at 0x8000 and above stay unnamed unless a case's own rule
        // covers them.
        const auto row = ParsePropertyContext({*heap});
        ASSERT_TRUE(row);
        std::vector<std::pair<uint16_t, UnreadReason>> unread;
        for (const UnreadRecord& record : row->Unread) unread.emplace_back(record.Id, record.Why);
        EXPECT_EQ(unread, c.unread);
        // A record left out is one of the context's; one gone while given is none.
        const auto gone = std::ranges::count_if(row->Unread, [](const UnreadRecord& record) {
            return record.Why == UnreadReason::GoneWhileGiven;
        });
        // A record reported gone was never in the context, so it is subtracted. For example, four
        // properties with one kept, two unread and one gone give 1 + 3 - 1 = 4.
        EXPECT_EQ(row->Values.size() + row->Unread.size() - size_t(gone), c.properties.size());
    }
}

// Named values that another value of the message repeats: the tracking text names the
// conversation index in hex, only a report is a read receipt, and a header filed as a named value
// is the field of that name in the transport headers (folded or not; the content type, to which
// a store adds a character set, aside), and one that carries an internet address is one; a
// contact is filed under one of the choices it lists; an all-day event lasts whole days; an
// appointment's recurrence type is a defined one, and it and the recurring flag agree where the
// pattern sides with either; a to-do sub-ordinal is numerals; a contact's slot bits are its
// slots'.
TEST(PropertyContextTest, ANamedValueAnotherValueRepeatsOtherwiseIsLeftOut) {
    auto narrow = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    // 0x8000 to 0x8004: the tracking text, the read receipt's flag, and three internet headers.
    Bytes entries, strings, guids;
    // The four sets take GUID-stream places 3 to 6: internet headers, common, address,
    // appointment.
    for (const auto& guid :
         {kPsInternetHeaders, kPsetIdCommon, kPsetIdAddress, kPsetIdAppointment}) {
        guids.insert(guids.end(), guid.Bytes.begin(), guid.Bytes.end());
    }
    uint16_t index = 0;
    // The next id, named by a string of the set at that place in the list of sets (from 3).
    const auto addName = [&](const std::u16string& name, uint16_t set) {
        test::PutU32(entries, uint32_t(strings.size()));
        test::PutU16(entries, uint16_t(set << 1 | 1));
        test::PutU16(entries, index++);
        test::PutU32(strings, uint32_t(name.size() * 2));
        // Note that the length written above is the name's characters times two, the same count as
        // these bytes.
        const Bytes wide = test::Utf16(name);
        strings.insert(strings.end(), wide.begin(), wide.end());
        while (strings.size() % 4) strings.push_back(0);
    };
    // Indexes start at 0, so this first name becomes map id 0x8000 and each later record takes the
    // next id.
    addName(u"ConversationIndexTrackingEx", 4);
    addName(u"IsReadReceipt", 4);
    addName(u"x-ms-exchange-organization-authas", 3);
    addName(u"content-type", 3);
    addName(u"x-ms-exchange-organization-originalserveripaddress", 3);
    // 0x8005 and 0x8006: a contact's choice of how it is filed, and the choices it lists.
    for (const uint32_t lid : {0x8006u, 0x8026u}) {
        test::PutU32(entries, lid);
        test::PutU16(entries, uint16_t(5 << 1));
        test::PutU16(entries, index++);
    }
    // 0x8007 and 0x8008: an appointment's all-day flag and its length in minutes.
    for (const uint32_t lid : {0x8215u, 0x8213u}) {
        test::PutU32(entries, lid);
        test::PutU16(entries, uint16_t(6 << 1));
        test::PutU16(entries, index++);
    }
    // 0x8009: the flag that the message is signed.
    addName(u"IsSigned", 4);
    // 0x800A to 0x800C: an appointment's recurrence type, its flag that it recurs, its pattern.
    for (const uint32_t lid : {0x8231u, 0x8223u, 0x8216u}) {
        test::PutU32(entries, lid);
        test::PutU16(entries, uint16_t(6 << 1));
        test::PutU16(entries, index++);
    }
    // 0x800D: a to-do item's sub-ordinal.
    test::PutU32(entries, 0x85A1u);
    test::PutU16(entries, uint16_t(4 << 1));
    test::PutU16(entries, index++);
    // 0x800E and 0x800F: the address-book slots a contact fills, and their bits.
    for (const uint32_t lid : {0x8028u, 0x8029u}) {
        test::PutU32(entries, lid);
        test::PutU16(entries, uint16_t(5 << 1));
        test::PutU16(entries, index++);
    }
    // 0x8010: an internet header filed without its hyphen; 0x8011: a body part's transfer
    // encoding.
    addName(u"acceptlanguage", 3);
    addName(u"content-transfer-encoding", 3);
    // Ids 0x8000 to 0x8011 are now mapped, each record in the order it was added.
    const auto names = NamedPropMap::FromStreams(entries, strings, guids);
    ASSERT_TRUE(names);
    auto on = [](uint16_t id, uint16_t type, Bytes bytes) {
        return PcProperty{id, type, std::nullopt, std::move(bytes)};
    };
    // Two choices as little-endian longs, 0x8017 and 0x3A16. A file-under value must be one of
    // them.
    const PcProperty choices = on(0x8006, PT_MV_LONG, Bytes{0x17, 0x80, 0, 0, 0x16, 0x3A, 0, 0});
    // A three-byte conversation index. A tracking text must carry it in hex ("01d03E" matches it,
    // letter case aside).
    const PcProperty index22 = on(0x0071, PT_BINARY, Bytes{0x01, 0xD0, 0x3E});
    const PcProperty note = on(0x001A, PT_STRING8, narrow("IPM.Note"));
    // The named records 0x800A and 0x800B: the recurrence type and the recurring flag.
    const auto recurrence = [](uint32_t type, uint32_t flag) {
        return std::vector<PcProperty>{{0x800A, PT_LONG, type, {}}, {0x800B, PT_BOOLEAN, flag, {}}};
    };
    // A weekly pattern's versions, frequency and kind.
    const PcProperty pattern = on(0x800C, PT_BINARY, Bytes{4, 0x30, 4, 0x30, 0x0B, 0x20, 1, 0});
    const auto withPattern = [&pattern](std::vector<PcProperty> properties) {
        properties.push_back(pattern);
        return properties;
    };
    // Transport headers whose content type is folded onto a second line. The named content type
    // must still match it, with a character set added.
    const PcProperty headers =
        on(0x007D, PT_STRING8,
           narrow("Received: from a\r\nX-MS-Exchange-Organization-AuthAs: Internal\r\n"
                  "Content-Type: multipart/mixed;\r\n\tboundary=\"b\"\r\n"));
    struct Case {
        const char* name;
        std::vector<PcProperty> properties;
        std::vector<std::pair<uint16_t, UnreadReason>> unread;
    };
    const Case cases[] = {
        {"a tracking text of the index",
         {index22, on(0x8000, PT_STRING8, narrow("II=01d03E;Version=Version 14.3, Stage=H4"))},
         {}},
        {"a tracking text cut inside the index",
         {index22, on(0x8000, PT_STRING8, narrow("II=01D03"))},
         {{0x8000, UnreadReason::DisagreesWithRepeat}}},
        {"a tracking text that keeps the conversation otherwise",
         {index22, on(0x8000, PT_STRING8, narrow("BT=0;II=[CID=2f4b;IDXCOUNT=2]"))},
         {}},
        {"a tracking text cut before its index",
         {index22, on(0x8000, PT_STRING8, narrow("BT=0;I"))},
         {{0x8000, UnreadReason::DisagreesWithRepeat}}},
        {"a note that is no read receipt", {note, PcProperty{0x8001, PT_BOOLEAN, 0u, {}}}, {}},
        {"a note said to be a read receipt",
         {note, PcProperty{0x8001, PT_BOOLEAN, 1u, {}}},
         {{0x8001, UnreadReason::DisagreesWithClass}}},
        {"a read report",
         {on(0x001A, PT_STRING8, narrow("REPORT.IPM.Note.IPNRN")),
          PcProperty{0x8001, PT_BOOLEAN, 1u, {}}},
         {}},
        {"a note said to be signed",
         {note, PcProperty{0x8009, PT_BOOLEAN, 1u, {}}},
         {{0x8009, UnreadReason::DisagreesWithClass}}},
        {"a signed message",
         {on(0x001A, PT_STRING8, narrow("IPM.Note.SMIME.MultipartSigned")),
          PcProperty{0x8009, PT_BOOLEAN, 1u, {}}},
         {}},
        {"headers as the transport headers give them",
         {headers, on(0x8002, PT_STRING8, narrow("Internal ")),
          on(0x8003, PT_STRING8, narrow("multipart/mixed; boundary=\"b\"; charset=\"x\""))},
         {}},
        {"a header cut",
         {headers, on(0x8002, PT_UNICODE, test::Utf16(u"Intern"))},
         {{0x8002, UnreadReason::DisagreesWithRepeat}}},
        {"a contact filed as it offers", {PcProperty{0x8005, PT_LONG, 0x3A16u, {}}, choices}, {}},
        {"a contact filed as it does not offer",
         {PcProperty{0x8005, PT_LONG, 0x8016u, {}}, choices},
         {{0x8005, UnreadReason::NotValueOfProperty}}},
        {"an all-day event of two days",
         {PcProperty{0x8007, PT_BOOLEAN, 1u, {}}, PcProperty{0x8008, PT_LONG, 2880u, {}}},
         {}},
        {"an hour's meeting said to last all day",
         {PcProperty{0x8007, PT_BOOLEAN, 1u, {}}, PcProperty{0x8008, PT_LONG, 60u, {}}},
         {{0x8007, UnreadReason::DisagreesWithRepeat}}},
        {"a single appointment", recurrence(0, 0), {}},
        {"a weekly appointment", withPattern(recurrence(2, 1)), {}},
        {"a recurrence of no defined kind",
         recurrence(0xFFFFFFFF, 0),
         {{0x800A, UnreadReason::NotValueOfProperty}}},
        {"a single appointment said to recur daily",
         recurrence(1, 0),
         {{0x800A, UnreadReason::DisagreesWithRepeat}}},
        {"a weekly appointment said not to recur",
         withPattern(recurrence(0, 1)),
         {{0x800A, UnreadReason::DisagreesWithRepeat}}},
        {"a weekly appointment flagged as single",
         withPattern(recurrence(2, 0)),
         {{0x800B, UnreadReason::DisagreesWithRepeat}}},
        {"a server's address", {on(0x8004, PT_STRING8, narrow("25.172.51.17"))}, {}},
        {"a server's IPv6 address", {on(0x8004, PT_STRING8, narrow("[2001:db8::1]"))}, {}},
        {"a server's address cut",
         {on(0x8004, PT_UNICODE, test::Utf16(u"25.172"))},
         {{0x8004, UnreadReason::NotValueOfProperty}}},
        {"a header emptied",
         {headers, PcProperty{0x8002, PT_UNICODE, 0u, {}}},
         {{0x8002, UnreadReason::NotValueOfProperty}}},
        {"a header the transport headers do not carry",
         {on(0x007D, PT_STRING8, narrow("Received: from a\r\n")),
          on(0x8002, PT_STRING8, narrow("Intern"))},
         {}},
        {"a transfer encoding", {on(0x8011, PT_STRING8, narrow(" quoted-printable"))}, {}},
        {"a content type filed as the transfer encoding",
         {on(0x8011, PT_STRING8, narrow("text/plain; charset=\"x\""))},
         {{0x8011, UnreadReason::NotValueOfProperty}}},
        {"a header filed without its hyphen, as the headers give it",
         {on(0x007D, PT_STRING8, narrow("Accept-Language: en-US\r\n")),
          on(0x8010, PT_STRING8, narrow("en-US"))},
         {}},
        {"a header filed without its hyphen, cut",
         {on(0x007D, PT_STRING8, narrow("Accept-Language: en-US\r\n")),
          on(0x8010, PT_STRING8, narrow("en"))},
         {{0x8010, UnreadReason::DisagreesWithRepeat}}},
        {"a contact's slot bits, slots 0 and 3",
         {on(0x800E, PT_MV_LONG, Bytes{0, 0, 0, 0, 3, 0, 0, 0}),
          PcProperty{0x800F, PT_LONG, 9u, {}}},
         {}},
        {"a list's slot bits of no slot", {PcProperty{0x800F, PT_LONG, 0u, {}}}, {}},
        {"a contact's slot bits cleared beside its slots",
         {on(0x800E, PT_MV_LONG, Bytes{0, 0, 0, 0, 3, 0, 0, 0}),
          PcProperty{0x800F, PT_LONG, 0u, {}}},
         {{0x800F, UnreadReason::DisagreesWithRepeat}}},
        {"a to-do sub-ordinal of numerals", {on(0x800D, PT_UNICODE, test::Utf16(u"5555555"))}, {}},
        {"a to-do sub-ordinal emptied",
         {PcProperty{0x800D, PT_UNICODE, 0u, {}}},
         {{0x800D, UnreadReason::NotValueOfProperty}}},
        {"a to-do sub-ordinal of another character",
         {on(0x800D, PT_UNICODE, test::Utf16(u"55555:5"))},
         {{0x800D, UnreadReason::NotValueOfProperty}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto heap = HeapOnNode::Open(test::BuildPropertyContext(c.properties));
        ASSERT_TRUE(heap);
        // Parsed with the name map built above, so ids at 0x8000 and above take the meanings given
        // to them.
        const auto row = ParsePropertyContext({*heap, nullptr, &*names});
        ASSERT_TRUE(row);
        std::vector<std::pair<uint16_t, UnreadReason>> unread;
        for (const UnreadRecord& record : row->Unread) unread.emplace_back(record.Id, record.Why);
        EXPECT_EQ(unread, c.unread);
        // Every record is either kept or unread. None of these cases reports one as gone.
        EXPECT_EQ(row->Values.size() + row->Unread.size(), c.properties.size());
    }
}

// Values a store keeps together: one gone beside the others is named. A personal distribution
// list keeps its members as entry ids, as one-off entry ids and a checksum (a list too long for
// those keeps its members in a stream of their own and is not held to the three); a contact
// filed under a choice keeps the choices; a file attached by value keeps its long name beside
// its short one; a store that keeps its people's search keys keeps their addresses' types.
TEST(PropertyContextTest, ValuesKeptTogetherAreNamedGoneWithoutTheOthers) {
    // 0x8001 to 0x8004: the contact set's checksum, stream, one-off members and members; 0x8005
    // and 0x8006: the common set's internet account name and stamp; 0x8007 and 0x8008: the
    // contact set's file-under choice and the choices.
    Bytes entries, guids(kPsetIdAddress.Bytes.begin(), kPsetIdAddress.Bytes.end());
    guids.insert(guids.end(), kPsetIdCommon.Bytes.begin(), kPsetIdCommon.Bytes.end());
    // Indexes start at 1, so the eight LIDs become map ids 0x8001 to 0x8008. The two common-set
    // LIDs take GUID word 4<<1 and the others 3<<1, the second and first GUIDs in the stream.
    uint16_t index = 1;
    for (const uint32_t lid :
         {0x804Cu, 0x8064u, 0x8054u, 0x8055u, 0x8580u, 0x8581u, 0x8006u, 0x8026u}) {
        test::PutU32(entries, lid);
        test::PutU16(entries, uint16_t((lid == 0x8580 || lid == 0x8581 ? 4 : 3) << 1));
        test::PutU16(entries, index++);
    }
    const auto names = NamedPropMap::FromStreams(entries, {}, guids);
    ASSERT_TRUE(names);
    // A distribution list's checksum, given without the members it checks.
    const PcProperty checksum{0x8001, PT_LONG, 7u, {}};
    const PcProperty stream{0x8002, PT_BINARY, std::nullopt, Bytes(8, 1)};
    const PcProperty account{0x8005, PT_UNICODE, std::nullopt, test::Utf16(u"a@b")};
    // The literal is split after \x01 so that the hex escape does not swallow the "a" that
    // follows, since "a" is also a hex digit.
    const PcProperty stamp{0x8006, PT_UNICODE, std::nullopt,
                           test::Utf16(u"00000003\x01"
                                       u"a@b")};
    struct Case {
        const char* name;
        std::vector<PcProperty> properties;
        std::vector<uint16_t> gone;
    } const cases[] = {
        {"its checksum alone", {checksum}, {0x8003, 0x8004}},
        {"an account's name and stamp", {account, stamp}, {}},
        {"its stamp alone", {stamp}, {0x8005}},
        {"its name alone", {account}, {0x8006}},
        {"its checksum beside its stream", {checksum, stream}, {}},
        {"a contact filed under a choice beside no choices",
         {PcProperty{0x8007, PT_LONG, 0x3A16u, {}}},
         {0x8008}},
        {"a list filed under none", {PcProperty{0x8007, PT_LONG, 0xFFFFFFFFu, {}}}, {}},
        {"a file attached by value with its short name alone",
         {PcProperty{0x3704, PT_UNICODE, std::nullopt, test::Utf16(u"A.TXT")},
          PcProperty{0x3705, PT_LONG, 1u, {}}},
         {0x3707}},
        {"a file attached by value with its short name alone, empty",
         {PcProperty{0x3704, PT_UNICODE, 0u, {}}, PcProperty{0x3705, PT_LONG, 1u, {}}},
         {0x3707}},
        {"an embedded message with its short name alone",
         {PcProperty{0x3704, PT_UNICODE, std::nullopt, test::Utf16(u"A.MSG")},
          PcProperty{0x3705, PT_LONG, 5u, {}}},
         {}},
        {"who received it without the type of the address, where the store keeps keys",
         {PcProperty{0x0076, PT_UNICODE, std::nullopt, test::Utf16(u"a@b")},
          PcProperty{0x0C1D, PT_BINARY, std::nullopt, Bytes{'S', 'M', 'T', 'P', ':', 'A', 0}},
          PcProperty{0x0C1E, PT_UNICODE, std::nullopt, test::Utf16(u"SMTP")},
          PcProperty{0x0C1F, PT_UNICODE, std::nullopt, test::Utf16(u"a")}},
         {0x0075}},
        {"who received it without the type of the address, where the store keeps no keys",
         {PcProperty{0x0076, PT_UNICODE, std::nullopt, test::Utf16(u"a@b")},
          PcProperty{0x0C1E, PT_UNICODE, std::nullopt, test::Utf16(u"SMTP")},
          PcProperty{0x0C1F, PT_UNICODE, std::nullopt, test::Utf16(u"a")}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto heap = HeapOnNode::Open(test::BuildPropertyContext(c.properties));
        ASSERT_TRUE(heap);
        const auto row = ParsePropertyContext({*heap, nullptr, &*names});
        ASSERT_TRUE(row);
        std::vector<uint16_t> gone;
        for (const UnreadRecord& record : row->Unread) {
            // In these cases the only records left unread are those reported gone, and no given
            // property is lost: the value count equals the number of properties.
            EXPECT_EQ(record.Why, UnreadReason::GoneWhileGiven);
            gone.push_back(record.Id);
        }
        EXPECT_EQ(gone, c.gone);
        EXPECT_EQ(row->Values.size(), c.properties.size());
    }
}

// A record whose type was made one kept in its own slot leaves the allocation its value was in
// named by nothing: the context is read, but not as every record it held. A value of an id the
// type table does not know, so that only the allocation tells.
TEST(PropertyContextTest, AnAllocationNoRecordNamesMakesTheContextUnwhole) {
    // The same six bytes are stored under a binary type and under a long type.
    for (const uint16_t type : {uint16_t(PT_BINARY), uint16_t(PT_LONG)}) {
        SCOPED_TRACE(type);
        const std::vector<test::PcProperty> properties = {
            {0x0037, PT_UNICODE, std::nullopt, test::Utf16(u"Minutes")},
            {0x6701, type, std::nullopt, Bytes{1, 2, 3, 4, 5, 6}}};
        auto heap = HeapOnNode::Open(test::BuildPropertyContext(properties));
        ASSERT_TRUE(heap);
        bool whole = false;
        // whole receives whether every heap allocation is named by some record. With PT_LONG the
        // record is read as holding its value in place, so the allocation holding the bytes is
        // named by nothing.
        const auto row = ParsePropertyContext({*heap}, &whole);
        ASSERT_TRUE(row);
        // No record is left unread in either case; only whole tells them apart.
        EXPECT_TRUE(row->Unread.empty());
        EXPECT_EQ(whole, type == PT_BINARY);
    }
}

}  // namespace
}  // namespace pelmora
