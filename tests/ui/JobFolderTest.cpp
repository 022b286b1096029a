#include <gtest/gtest.h>

#include <ctime>

#include "state/JobEntries.h"
#include "support/PinnedZone.h"
#include "ui/JobFolder.h"

namespace pelmora {
namespace {

using test::PinnedZone;

// Months are counted back from the user's own day, whatever the UTC date is then, and a day
// the month lacks becomes its last.
TEST(JobFolder, MonthsBackDate) {
    const struct {
        const char* Zone;
        int Year, Month, Day, Hour;
        int Months;
        int BackYear, BackMonth, BackDay;
    } table[] = {
        {"Europe/Berlin", 2026, 5, 15, 12, 5, 2025, 12, 15},
        {"Europe/Berlin", 2026, 5, 15, 12, 12, 2025, 5, 15},
        {"Europe/Berlin", 2026, 5, 15, 12, 17, 2024, 12, 15},
        {"Europe/Berlin", 2026, 5, 15, 12, 204, 2009, 5, 15},
        {"Europe/Berlin", 2026, 3, 31, 12, 1, 2026, 2, 28},
        {"Europe/Berlin", 2024, 3, 31, 12, 1, 2024, 2, 29},
        {"Europe/Berlin", 2026, 5, 31, 12, 1, 2026, 4, 30},
        {"Europe/Berlin", 2026, 1, 31, 12, 1, 2025, 12, 31},
        {"Europe/Berlin", 2026, 3, 31, 12, 13, 2025, 2, 28},
        // Before 09:00 in Tokyo the UTC date is still the day before.
        {"Asia/Tokyo", 2026, 3, 10, 8, 1, 2026, 2, 10},
        // Late in the evening in Los Angeles the UTC date is already the next day.
        {"America/Los_Angeles", 2026, 3, 10, 23, 1, 2026, 2, 10},
        {"America/Los_Angeles", 2026, 3, 31, 23, 1, 2026, 2, 28},
    };
    for (const auto& row : table) {
        PinnedZone zone(row.Zone);
        const std::time_t now = test::MomentInZone(row.Year, row.Month, row.Day, row.Hour, 30);
        EXPECT_EQ(MonthsBackDate(row.Months, now),
                  LocalMidnight(row.BackYear, row.BackMonth, row.BackDay))
            << row.Zone << " " << row.Year << "-" << row.Month << "-" << row.Day << " minus "
            << row.Months << " months";
    }
}

TEST(JobFolder, PstNamesInAnyCase) {
    for (const char* name : {"/in/a.pst", "b.PST", "/x/c.Pst"}) EXPECT_TRUE(HasPstExtension(name));
    for (const char* name : {"/in/.pst", "a.pst.txt", "/in.pst/a", "pst", ""}) {
        EXPECT_FALSE(HasPstExtension(name)) << name;
    }
}

}  // namespace
}  // namespace pelmora
