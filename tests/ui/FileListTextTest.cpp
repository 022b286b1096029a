#include <gtest/gtest.h>

#include "support/PinnedZone.h"
#include "ui/ShownDates.h"

namespace pelmora {
namespace {

// Shown dates and file times take the display language's names, order and short form.
TEST(FileListText, DatesFollowTheDisplayLanguage) {
    test::PinnedZone zone("UTC");
    const struct {
        QLocale::Language Language;
        const char* Date;
        const char* Time;
    } table[] = {
        {QLocale::English, "12 Dec 2026", "12/12/26 8:11 AM"},
        {QLocale::French, "12 déc. 2026", "12/12/2026 08:11"},
        {QLocale::German, "12. Dez. 2026", "12.12.26 08:11"},
        {QLocale::Japanese, "2026/12/12", "2026/12/12 8:11"},
    };
    for (const auto& row : table) {
        const QLocale locale(row.Language);
        EXPECT_EQ(ShownDateText(1797033600, locale).toStdString(), row.Date) << row.Date;
        EXPECT_EQ(FileTimeText(1797063083, locale).toStdString(), row.Time) << row.Time;
    }
    const QLocale english(QLocale::English);
    EXPECT_EQ(FileTimeText(86400 * 3 + 5, english), "1/4/70 12:00 AM");
    EXPECT_EQ(FileTimeText(0, english), "");
    EXPECT_EQ(FileTimeText(-5, english), "");
}

}  // namespace
}  // namespace pelmora
