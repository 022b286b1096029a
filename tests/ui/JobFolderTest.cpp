#include <gtest/gtest.h>

#include <ctime>

#include "state/JobEntries.h"
#include "support/PinnedZone.h"
#include "ui/JobFolder.h"

namespace pelmora {
namespace {

using test::PinnedZone;

std::time_t UtcNoon(int year, int month, int day) {
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = 12;
    return timegm(&utc);
}

TEST(JobFolder, MonthsBackDate) {
    PinnedZone zone("Europe/Berlin");
    const struct {
        std::time_t Now;
        int Months;
        int Year, Month, Day;
    } table[] = {
        {UtcNoon(2026, 5, 15), 5, 2025, 12, 15},  {UtcNoon(2026, 5, 15), 12, 2025, 5, 15},
        {UtcNoon(2026, 5, 15), 17, 2024, 12, 15}, {UtcNoon(2026, 3, 31), 1, 2026, 3, 3},
        {UtcNoon(2024, 3, 31), 1, 2024, 3, 2},    {UtcNoon(2026, 1, 31), 1, 2025, 12, 31},
        {UtcNoon(2026, 5, 15), 204, 2009, 5, 15},
    };
    for (const auto& row : table) {
        EXPECT_EQ(MonthsBackDate(row.Months, row.Now), LocalMidnight(row.Year, row.Month, row.Day))
            << row.Months << " months";
    }
    // 01:30 in Berlin on 1 June is still 31 May in UTC; 31 April rolls into 1 May.
    const std::time_t justAfterMidnight = UtcNoon(2026, 6, 1) - 12 * 3600 - 1800;
    EXPECT_EQ(MonthsBackDate(1, justAfterMidnight), LocalMidnight(2026, 5, 1));
}

TEST(JobFolder, PstNamesInAnyCase) {
    for (const char* name : {"/in/a.pst", "b.PST", "/x/c.Pst"}) EXPECT_TRUE(HasPstExtension(name));
    for (const char* name : {"/in/.pst", "a.pst.txt", "/in.pst/a", "pst", ""}) {
        EXPECT_FALSE(HasPstExtension(name)) << name;
    }
}

}  // namespace
}  // namespace pelmora
