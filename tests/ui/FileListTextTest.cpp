#include <gtest/gtest.h>

#include "support/PinnedZone.h"
#include "ui/ShownDates.h"

namespace pelmora {
namespace {

// Shown dates and file times take the display language's names, order and short form; a
// file time's tooltip gives it whole, English in the fixed form.
TEST(FileListText, DatesFollowTheDisplayLanguage) {
    test::PinnedZone zone("UTC");
    const struct {
        QLocale::Language Language;
        const char* Date;
        const char* Time;
        const char* WholeTime;
    } table[] = {
        {QLocale::English, "12 Dec 2026", "12/12/26 8:11 AM", "Sat Dec 12 08:11:23 2026"},
        {QLocale::French, "12 déc. 2026", "12/12/2026 08:11", "sam. 12 déc. 2026 08:11:23"},
        {QLocale::German, "12. Dez. 2026", "12.12.26 08:11", "Sa., 12. Dez. 2026 08:11:23"},
        {QLocale::Japanese, "2026/12/12", "2026/12/12 8:11", "2026/12/12 (土) 08:11:23"},
    };
    for (const auto& row : table) {
        const QLocale locale(row.Language);
        EXPECT_EQ(ShownDateText(1797033600, locale).toStdString(), row.Date) << row.Date;
        EXPECT_EQ(FileTimeText(1797063083, locale).toStdString(), row.Time) << row.Time;
        EXPECT_EQ(FileTimeWholeText(1797063083, locale).toStdString(), row.WholeTime);
    }
    const QLocale english(QLocale::English);
    EXPECT_EQ(FileTimeText(86400 * 3 + 5, english), "1/4/70 12:00 AM");
    EXPECT_EQ(FileTimeText(0, english), "");
    EXPECT_EQ(FileTimeText(-5, english), "");
    EXPECT_EQ(FileTimeWholeText(86400 * 3 + 5, english), "Sun Jan 04 00:00:05 1970");
    EXPECT_EQ(FileTimeWholeText(0, english), "");
}

}  // namespace
}  // namespace pelmora
