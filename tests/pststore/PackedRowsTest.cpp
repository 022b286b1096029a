// Contents-table rows kept packed: every kind of value comes back as it was set, and rows
// replaced or erased many times over (which repacks the buffer) keep their own values.
#include <gtest/gtest.h>

#include <string>

#include "pststore/PackedRows.h"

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
    PackedRows rows;
    rows.Set(40, row, false);
    rows.Set(20, PropertyBag{}, true);
    ASSERT_EQ(rows.Size(), 2u);
    EXPECT_EQ(rows.IdAt(0), 20u);
    EXPECT_TRUE(rows.RowAt(0).Empty());
    EXPECT_EQ(rows.RowAt(1), row);
    EXPECT_EQ(rows.UnreadCount(), 1u);
}

TEST(PackedRows, ReplacedAndErasedRowsKeepTheOthersIntact) {
    PackedRows rows;
    // Out of order first, then every row replaced with a longer one and every third erased:
    // far more than the megabyte of stale bytes that makes the buffer repack.
    for (uint32_t id = 3000; id > 0; --id) rows.Set(id, Row(id, 300), id % 2 == 0);
    for (uint32_t id = 1; id <= 3000; ++id) rows.Set(id, Row(id, 700), false);
    uint32_t kept = 0;
    for (uint32_t id = 1; id <= 3000; ++id) {
        if (id % 3 == 0) {
            EXPECT_TRUE(rows.Erase(id));
        } else {
            ++kept;
        }
    }
    EXPECT_FALSE(rows.Erase(3));
    ASSERT_EQ(rows.Size(), kept);
    EXPECT_EQ(rows.UnreadCount(), 0u);
    for (size_t i = 0; i < rows.Size(); ++i) {
        const uint32_t id = rows.IdAt(i);
        ASSERT_NE(id % 3, 0u);
        ASSERT_EQ(rows.RowAt(i), Row(id, 700)) << id;
        if (i > 0) {
            ASSERT_LT(rows.IdAt(i - 1), id);
        }
    }
}

}  // namespace
}  // namespace pelmora::pststore
