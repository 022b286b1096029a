#include <gtest/gtest.h>

#include "support/PinnedZone.h"
#include "ui/FileListText.h"
#include "ui/ShownDates.h"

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

// Shown dates take the display language's names and order; English keeps the fixed form.
TEST(FileListText, DatesFollowTheDisplayLanguage) {
    test::PinnedZone zone("UTC");
    const struct {
        QLocale::Language Language;
        const char* Date;
        const char* Time;
    } table[] = {
        {QLocale::English, "12 Dec 2026", "Sat Dec 12 08:11:23 2026"},
        {QLocale::French, "12 déc. 2026", "sam. 12 déc. 2026 08:11:23"},
        {QLocale::German, "12. Dez. 2026", "Sa., 12. Dez. 2026 08:11:23"},
        {QLocale::Japanese, "2026/12/12", "2026/12/12 (土) 08:11:23"},
    };
    for (const auto& row : table) {
        const QLocale locale(row.Language);
        EXPECT_EQ(ShownDateText(1797033600, locale).toStdString(), row.Date) << row.Date;
        EXPECT_EQ(FileTimeText(1797063083, locale).toStdString(), row.Time) << row.Time;
    }
    const QLocale english(QLocale::English);
    EXPECT_EQ(FileTimeText(86400 * 3 + 5, english), "Sun Jan 04 00:00:05 1970");
    EXPECT_EQ(FileTimeText(0, english), "");
    EXPECT_EQ(FileTimeText(-5, english), "");
}

}  // namespace
}  // namespace pelmora
