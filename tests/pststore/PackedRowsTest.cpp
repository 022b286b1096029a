// Contents-table rows kept packed: every kind of value comes back as it was set; rows replaced
// or erased many times over keep their own values; past its buffer the spill keeps the rows in a
// file and only a buffer's worth in memory, and where no file can be made it keeps them all in
// memory, each row still coming back whole.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "pststore/PackedRows.h"
#include "support/Fixtures.h"

namespace pelmora::pststore {
namespace {

PropertyBag Row(uint32_t id, size_t textBytes) {
    PropertyBag row;
    row.Set(0x0037001F, PropertyValue::Unicode(std::string(textBytes, char('a' + id % 26)) +
                                               " Zürich #" + std::to_string(id)));
    row.Set(0x0E070003, PropertyValue::Int32(int32_t(id)));
    return row;
}

TEST(PackedRows, EveryKindOfValueComesBackAsSet) {
    PropertyBag row;
    row.Set(0x00170003, PropertyValue::Int32(-7));
    row.Set(0x0E060040, PropertyValue::SysTime(132000000000000000LL));
    row.Set(0x00020005, PropertyValue::Double(0.75));
    row.Set(0x0037001F, PropertyValue::Unicode("東京 report"));
    row.Set(0x00710102, PropertyValue::Binary({0, 1, 2, 255}));
    row.Set(0x00031003, PropertyValue::MultiInt32({1, -2, 3}));
    row.Set(0x0004101F, PropertyValue::MultiUnicode({"", "two"}));
    row.Set(0x00051102, PropertyValue::MultiBinary({{}, {9, 8}}));
    row.Set(0x00061005, PropertyValue{PT_DOUBLE | MV_FLAG, std::vector<double>{1.5, -2.25}});
    SpillFile spill;
    PackedRows rows;
    rows.Set(spill, 40, row, false);
    rows.Set(spill, 20, PropertyBag{}, true);
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(rows.IdAt(0), 20u);
    PropertyBag back = row;
    ASSERT_TRUE(rows.RowAt(spill, 0, back));
    EXPECT_TRUE(back.Empty());
    ASSERT_TRUE(rows.RowAt(spill, 1, back));
    EXPECT_EQ(back, row);
    EXPECT_EQ(rows.UnreadCount(), 1u);
}

// Rows set, replaced and erased in two folders sharing one spill: several megabytes, so that
// most rows are read back from the spill's file. Returns the spill's bytes in memory and in its
// file.
std::pair<size_t, uint64_t> ReplaceAndEraseInTwoFolders() {
    SpillFile spill;
    PackedRows rows, other;
    // Out of order first, then every row replaced with a longer one and every third erased.
    for (uint32_t id = 3000; id > 0; --id) {
        rows.Set(spill, id, Row(id, 300), id % 2 == 0);
        other.Set(spill, id, Row(id + 1, 500), false);
    }
    for (uint32_t id = 1; id <= 3000; ++id) rows.Set(spill, id, Row(id, 700), false);
    uint32_t kept = 0;
    for (uint32_t id = 1; id <= 3000; ++id) {
        if (id % 3 == 0) {
            EXPECT_TRUE(rows.Erase(id));
        } else {
            ++kept;
        }
    }
    EXPECT_FALSE(rows.Erase(3));
    EXPECT_EQ(rows.Size(), kept);
    EXPECT_EQ(rows.UnreadCount(), 0u);
    PropertyBag row;
    for (size_t i = 0; i < rows.Size(); ++i) {
        const uint32_t id = rows.IdAt(i);
        EXPECT_NE(id % 3, 0u);
        EXPECT_TRUE(rows.RowAt(spill, i, row));
        EXPECT_EQ(row, Row(id, 700)) << id;
        if (i > 0) {
            EXPECT_LT(rows.IdAt(i - 1), id);
        }
    }
    // Backwards, so that every read misses what the last one brought in.
    for (size_t i = other.Size(); i-- > 0;) {
        EXPECT_TRUE(other.RowAt(spill, i, row));
        EXPECT_EQ(row, Row(other.IdAt(i) + 1, 500)) << other.IdAt(i);
    }
    return {spill.MemoryBytes(), spill.FileBytes()};
}

TEST(PackedRows, ReplacedAndErasedRowsKeepTheOthersIntact) {
    const auto [memory, file] = ReplaceAndEraseInTwoFolders();
    EXPECT_LE(memory, 3 * SpillFile::kBufferBytes);
    EXPECT_GT(file, 3 * SpillFile::kBufferBytes);
}

// A cache folder that cannot be made (its parent is a file): the rows stay in memory.
TEST(PackedRows, RowsStayInMemoryWhereNoFileCanBeMade) {
    const test::UnusableCacheFolder noCache;
    const auto [memory, fileBytes] = ReplaceAndEraseInTwoFolders();
    EXPECT_EQ(fileBytes, 0u);
    EXPECT_GT(memory, 4 * SpillFile::kBufferBytes);
}

}  // namespace
}  // namespace pelmora::pststore
