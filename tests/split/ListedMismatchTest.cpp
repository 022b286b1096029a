// How an item's data differs from the rows of the live contents tables that list it. Where
// several rows list it and disagree with its data in different ways, the log gives the reason
// of the row that agrees most with the data: a row whose subject and class the data gives shows
// the data to be the item's, or one of its subject, so "another item's data" would be false of
// it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "format/PropertyTypes.h"
#include "platform/CodePage.h"
#include "pst/PropertyMapper.h"
#include "pst/PropertyValue.h"
#include "pst/PstItem.h"
#include "split/CombinedRowQuery.h"
#include "split/damage/ListedRows.h"

namespace pelmora {
namespace {

constexpr uint32_t kListedNode = 0x200004, kRowFolder = 0x8122, kOtherRowFolder = 0x8062;
constexpr uint64_t kInMarch = 0x01D5F0A3C2B40000, kInFebruary = 0x01D5E47C1E8A0000;
constexpr int32_t kRowFlagsProperty = 0x0E07, kDisplayToProperty = 0x0E04;
// A list of texts the row and the item keep (as categories are).
constexpr int32_t kTextListProperty = 0x6640;
// Longer than the start of a text that is compared.
const std::string kLongText(70, 'a');

using MemoryDb = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A scratch index of its own for each case; none where it cannot be opened.
MemoryDb OpenMemoryDb() {
    sqlite3* raw = nullptr;
    MemoryDb db(raw, sqlite3_close);
    if (sqlite3_open(":memory:", &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        return db;
    }
    db.reset(raw);
    return db;
}

PropertyValue RowValue(int32_t id, uint32_t type, std::vector<uint8_t> bytes) {
    PropertyValue value;
    value.Id = id;
    value.MapId = uint16_t(id);
    value.Type = type;
    value.Data = std::move(bytes);
    return value;
}

std::vector<uint8_t> RowText(const std::string& ascii) {
    std::vector<uint8_t> bytes;
    for (const char c : ascii) bytes.insert(bytes.end(), {uint8_t(c), 0});
    return bytes;
}

std::vector<uint8_t> RowBytes(uint64_t value, unsigned width) {
    std::vector<uint8_t> bytes(width);
    for (unsigned i = 0; i < width; ++i) bytes[i] = uint8_t(value >> (8 * i));
    return bytes;
}

// A contents table row of the node: its subject, class, delivery time and flags.
struct ListingRow {
    uint32_t Folder = kRowFolder;
    std::string Subject = "Quarterly review";
    uint64_t Delivered = kInMarch;
    uint32_t Flags = 1;
};

// The item as its data gives it: an appointment of March, read.
PstItem ListedAppointment() {
    PstItem item;
    item.Message.emplace();
    item.Message->Subject = ItemSubject{0, 0, std::string("Quarterly review")};
    item.Message->MessageDeliveryTime = kInMarch;
    item.MessageClass = "IPM.Appointment";
    // Its stored values, as a full read keeps them: texts as UTF-16.
    const auto keep = [&item](int32_t id, uint16_t type, std::vector<uint8_t> bytes) {
        item.Stored.push_back(StoredProperty{});
        item.Stored.back().Id = uint16_t(id);
        item.Stored.back().Type = type;
        item.Stored.back().Bytes = std::move(bytes);
    };
    keep(kSubjectProperty, PT_UNICODE, RowText("Quarterly review"));
    keep(kMessageClassProperty, PT_UNICODE, RowText("IPM.Appointment"));
    keep(kDeliveryTimeProperty, PT_SYSTIME, RowBytes(kInMarch, 8));
    keep(kRowFlagsProperty, PT_LONG, RowBytes(1, 4));
    keep(kDisplayToProperty, PT_UNICODE, RowText(kLongText + "Ann"));
    // "Red" and "Blue": a count, two offsets, UTF-16 texts without terminators.
    std::vector<uint8_t> list = {2, 0, 0, 0, 12, 0, 0, 0, 18, 0, 0, 0};
    for (const char c : std::string("RedBlue")) list.insert(list.end(), {uint8_t(c), 0});
    keep(kTextListProperty, PT_MV_UNICODE, list);
    return item;
}

TEST(ListedMismatch, EachRowsFindingAndTheOneTheLogGivesWhereRowsDisagree) {
    struct Case {
        std::string Name;
        std::vector<ListingRow> Rows;
        ListedMismatch Expected;
    };
    const ListingRow other{kOtherRowFolder, "Budget", kInMarch, 1};
    const ListingRow earlier{kOtherRowFolder, "Quarterly review", kInFebruary, 1};
    const ListingRow unread{kRowFolder, "Quarterly review", kInMarch, 0};
    const std::vector<Case> cases = {
        {"agrees", {ListingRow{}}, ListedMismatch::None},
        {"another-subject", {other}, ListedMismatch::OtherItem},
        {"another-time", {earlier}, ListedMismatch::OtherVersion},
        {"other-flags", {unread}, ListedMismatch::OtherValues},
        // One row that agrees is enough.
        {"one-agrees", {other, ListingRow{}}, ListedMismatch::None},
        // The row that agrees most with the data gives the reason, in whichever order the
        // tables list the rows.
        {"item-then-version", {other, earlier}, ListedMismatch::OtherVersion},
        {"version-then-item", {earlier, other}, ListedMismatch::OtherVersion},
        {"values-then-item", {unread, other}, ListedMismatch::OtherValues},
        {"version-then-values", {earlier, unread}, ListedMismatch::OtherValues},
    };
    CodePageConverter converter;
    PropertyMapper mapper(converter, 1252);
    const PstItem item = ListedAppointment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MemoryDb db = OpenMemoryDb();
        ASSERT_NE(db, nullptr);
        ListedRows listed(db.get());
        listed.Begin();
        for (const ListingRow& row : c.Rows) {
            PropertyRowSet values;
            values.Values = {
                RowValue(kSubjectProperty, PT_UNICODE, RowText(row.Subject)),
                RowValue(kMessageClassProperty, PT_UNICODE, RowText("IPM.Appointment")),
                RowValue(kDeliveryTimeProperty, PT_SYSTIME, RowBytes(row.Delivered, 8)),
                RowValue(kRowFlagsProperty, PT_LONG, RowBytes(row.Flags, 4)),
            };
            listed.Note(ClaimOf(kListedNode, row.Folder, values, mapper, 1252));
        }
        listed.End();
        ASSERT_TRUE(listed.Sound());
        const DataAsListed found = DataNotAsListed(listed, kListedNode, item);
        EXPECT_EQ(found.Mismatch, c.Expected);
        // Named as the first row lists it.
        if (c.Expected != ListedMismatch::None) {
            EXPECT_EQ(found.ListedSubject, c.Rows.front().Subject);
        }
    }
}

// Beyond its subject, class and times, every value the row gives is held against the item's
// own: a text as text (an 8-bit cell against the item's UTF-16), a value it gives otherwise
// or lacks is named by its property. The row's status, which the table alone keeps, is not.
TEST(ListedMismatch, EachValueTheRowGivesIsHeldAgainstTheItemsOwn) {
    struct Case {
        std::string Name;
        PropertyValue Cell;
        uint16_t Property;  // 0 where the row agrees
    };
    std::vector<uint8_t> terminated = RowText("Quarterly review");
    terminated.insert(terminated.end(), {0, 0, 0, 0});
    const std::vector<Case> cases = {
        {"text-as-8-bit",
         RowValue(kSubjectProperty, PT_STRING8,
                  {'Q', 'u', 'a', 'r', 't', 'e', 'r', 'l', 'y', ' ', 'r', 'e', 'v', 'i', 'e', 'w'}),
         0},
        {"text-terminated", RowValue(kSubjectProperty, PT_UNICODE, terminated), 0},
        {"text-alike-in-its-start",
         RowValue(kDisplayToProperty, PT_UNICODE, RowText(kLongText + "Bob")), 0},
        {"text-other-in-its-start",
         RowValue(kDisplayToProperty, PT_UNICODE, RowText("b" + kLongText)), 0x0E04},
        {"flags-other", RowValue(kRowFlagsProperty, PT_LONG, RowBytes(3, 4)), 0x0E07},
        {"value-lacking", RowValue(0x1080, PT_LONG, RowBytes(0x105, 4)), 0x1080},
        {"status-lacking", RowValue(0x0E17, PT_LONG, RowBytes(0, 4)), 0},
        {"text-list-as-8-bit",
         RowValue(kTextListProperty, PT_MV_STRING8,
                  {2, 0, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0, 'R', 'e', 'd', 0, 'B', 'l', 'u', 'e', 0}),
         0},
        {"text-list-other",
         RowValue(kTextListProperty, PT_MV_STRING8,
                  {2, 0, 0, 0, 12, 0, 0, 0, 16, 0, 0, 0, 'R', 'e', 'd', 0, 'B', 'l', 0}),
         uint16_t(kTextListProperty)},
    };
    CodePageConverter converter;
    PropertyMapper mapper(converter, 1252);
    const PstItem item = ListedAppointment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MemoryDb db = OpenMemoryDb();
        ASSERT_NE(db, nullptr);
        ListedRows listed(db.get());
        listed.Begin();
        PropertyRowSet row;
        row.Values = {RowValue(kMessageClassProperty, PT_UNICODE, RowText("IPM.Appointment")),
                      c.Cell};
        listed.Note(ClaimOf(kListedNode, kRowFolder, row, mapper, 1252));
        listed.End();
        ASSERT_TRUE(listed.Sound());
        const DataAsListed found = DataNotAsListed(listed, kListedNode, item);
        EXPECT_EQ(found.Mismatch,
                  c.Property != 0 ? ListedMismatch::OtherValues : ListedMismatch::None);
        EXPECT_EQ(found.Property, c.Property);
    }
}

// Rows are noted many at a time: every row comes back whole, each node's in the order noted,
// whether it went in with a full batch, with the rest at the transaction's end, or was read
// before that end.
TEST(ListedRows, EveryNotedRowComesBackWholeInItsNodesOrder) {
    const MemoryDb db = OpenMemoryDb();
    ASSERT_NE(db, nullptr);
    ListedRows listed(db.get());
    // More than two batches of rows over three nodes, and a node read before the end.
    constexpr int kRows = 75;
    const auto nodeOf = [](int i) { return kListedNode + 32 * uint32_t(i % 3); };
    const auto claimOf = [&](int i) {
        ListedClaim claim{.Node = nodeOf(i),
                          .Folder = kRowFolder + uint32_t(i),
                          .Subject = uint64_t(i) * 7 + 1,
                          .Class = uint64_t(i) * 11 + 2,
                          .Delivered = kInMarch + uint64_t(i),
                          .Modified = kInFebruary + uint64_t(i),
                          .SubjectPage = i % 2 != 0 ? 1252u : 0u,
                          .SubjectText = "Row " + std::to_string(i),
                          .Values = {}};
        for (int value = 0; value < i % 4; ++value)
            claim.Values.push_back({.Id = uint16_t(0x0E07 + value),
                                    .Type = PT_LONG,
                                    .Page = 0,
                                    .Value = uint64_t(i * 100 + value)});
        return claim;
    };
    const auto expectClaim = [](const ListedClaim& got, const ListedClaim& noted) {
        EXPECT_EQ(got.Node, noted.Node);
        EXPECT_EQ(got.Folder, noted.Folder);
        EXPECT_EQ(got.Subject, noted.Subject);
        EXPECT_EQ(got.Class, noted.Class);
        EXPECT_EQ(got.Delivered, noted.Delivered);
        EXPECT_EQ(got.Modified, noted.Modified);
        EXPECT_EQ(got.SubjectPage, noted.SubjectPage);
        EXPECT_EQ(got.SubjectText, noted.SubjectText);
        EXPECT_EQ(got.Values, noted.Values);
    };
    listed.Begin();
    for (int i = 0; i < 5; ++i) listed.Note(claimOf(i));
    const std::span<const ListedClaim> early = listed.RowsOf(nodeOf(1));
    ASSERT_EQ(early.size(), 2u);
    expectClaim(early[1], claimOf(4));
    for (int i = 5; i < kRows; ++i) listed.Note(claimOf(i));
    listed.End();
    ASSERT_TRUE(listed.Sound());
    std::vector<uint32_t> nodes;
    listed.ForEachNode([&](uint32_t node) { nodes.push_back(node); });
    EXPECT_EQ(nodes, (std::vector<uint32_t>{nodeOf(0), nodeOf(1), nodeOf(2)}));
    EXPECT_FALSE(listed.Lists(nodeOf(0) + 1));
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        ASSERT_TRUE(listed.Lists(nodeOf(first)));
        const std::span<const ListedClaim> rows = listed.RowsOf(nodeOf(first));
        ASSERT_EQ(rows.size(), std::size_t(kRows - first + 2) / 3);
        for (std::size_t at = 0; at < rows.size(); ++at)
            expectClaim(rows[at], claimOf(first + 3 * int(at)));
    }
    // The pass in node order gives the same rows, skipping a node it is not asked of.
    listed.Settle(nodeOf(2));
    ListedRows::InOrder inOrder(listed);
    EXPECT_TRUE(inOrder.RowsOf(nodeOf(0) - 1).empty());
    for (const int first : {0, 2}) {
        SCOPED_TRACE(first);
        EXPECT_EQ(inOrder.Settled(nodeOf(first)), first == 2);
        const std::span<const ListedClaim> rows = inOrder.RowsOf(nodeOf(first));
        ASSERT_EQ(rows.size(), std::size_t(kRows - first + 2) / 3);
        for (std::size_t at = 0; at < rows.size(); ++at)
            expectClaim(rows[at], claimOf(first + 3 * int(at)));
    }
    EXPECT_TRUE(listed.Sound());
}

// A row of the scratch index that is not as it was written (its file damaged on disk) fails
// the index rather than being read beyond its end.
TEST(ListedRows, ARowCutShortFailsTheIndex) {
    const MemoryDb db = OpenMemoryDb();
    ASSERT_NE(db, nullptr);
    ListedRows listed(db.get());
    listed.Begin();
    listed.Note({.Node = kListedNode,
                 .Folder = kRowFolder,
                 .SubjectText = "Quarterly review",
                 .Values = {}});
    listed.End();
    ASSERT_EQ(listed.RowsOf(kListedNode).size(), 1u);
    ASSERT_EQ(sqlite3_exec(db.get(), "UPDATE LISTED_ROW SET Claim = substr(Claim, 1, 44);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_TRUE(listed.RowsOf(kListedNode).empty());
    EXPECT_FALSE(listed.Sound());
}

}  // namespace
}  // namespace pelmora
