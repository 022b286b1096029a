#include <gtest/gtest.h>

#include "support/PinnedZone.h"
#include "ui/FileListText.h"

namespace pelmora {
namespace {

TEST(FileListText, SizesAreCutNotRounded) {
    const struct {
        int64_t Bytes;
        const char* Text;
    } table[] = {
        {0, "0"},
        {1023, "0"},
        {1024, "1.00 KB"},
        {1048575, "1023.99 KB"},
        {1048576, "1.00 MB"},
        {1610612736, "1.50 GB"},
        {5368709120, "5.00 GB"},
        {5368709119, "5.00 GB"},  // "%f" rounds at its sixth decimal before the cut
    };
    for (const auto& row : table) EXPECT_EQ(FileSizeText(row.Bytes), row.Text) << row.Bytes;
}

TEST(FileListText, BatchRowsNameTheirUnitsInParentheses) {
    const struct {
        int64_t Bytes;
        const char* Text;
    } table[] = {
        {0, "0(Bytes)"},     {512, "512(Bytes)"},   {1023, "1023(Bytes)"},
        {2048, "2.00 (KB)"}, {1048576, "1.00(MB)"}, {1610612736, "1.50(GB)"},
    };
    for (const auto& row : table) EXPECT_EQ(BatchFileSizeText(row.Bytes), row.Text) << row.Bytes;
}

TEST(FileListText, TimeInTheFixedForm) {
    test::PinnedZone zone("UTC");
    EXPECT_EQ(FileTimeText(1797063083), "Sat Dec 12 08:11:23 2026");
    EXPECT_EQ(FileTimeText(86400 * 3 + 5), "Sun Jan 04 00:00:05 1970");
    EXPECT_EQ(FileTimeText(0), "");
    EXPECT_EQ(FileTimeText(-5), "");
}

}  // namespace
}  // namespace pelmora
