/*
 * Checks the conversions between file times (UTC ticks of 100 ns since 1601) and automation dates
 * (days as a double) against values worked out in pinned zones. FileTimeOfUtc builds the UTC side
 * from calendar fields through timegm. Every local case must convert back to the same tick count,
 * so each wall time maps to one UTC instant across clock changes, while floating dates keep their
 * fields.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "pststore/LocalTime.h"
#include "split/AutomationDate.h"
#include "support/PinnedZone.h"

namespace pelmora {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// The Unix epoch in ticks: 11,644,473,600 seconds from 1601 to 1970, times 10,000,000 ticks a
// second.
constexpr int64_t kUnixEpochAsFileTime = 116'444'736'000'000'000;

int64_t FileTimeOfUtc(int year, int month, int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return kUnixEpochAsFileTime + int64_t(timegm(&fields)) * kTicksPerSecond;
}

using test::PinnedZone;

struct LocalCase {
    const char* Case;
    int64_t Utc;
    pststore::DispatchDate Local;
};

TEST(AutomationDate, LocalWallTimeGoesToUtcOnceAcrossClockChanges) {
    PinnedZone zone("Europe/Berlin");
    const auto local = AutomationDateFromFields;
    // Berlin is UTC+1 in winter and UTC+2 in summer. 00:30 UTC just before the spring change is
    // 01:30 local, and 01:30 UTC just after it is 03:30, because the 02:00 hour is skipped.
    const std::vector<LocalCase> cases = {
        {"winter, before the spring change", FileTimeOfUtc(2024, 3, 31, 0, 30), local(2024, 3, 31, 1, 30, 0)},
        {"summer, after the spring change", FileTimeOfUtc(2024, 3, 31, 1, 30), local(2024, 3, 31, 3, 30, 0)},
        {"mid summer", FileTimeOfUtc(2024, 7, 1, 12, 0), local(2024, 7, 1, 14, 0, 0)},
        {"winter, after the autumn change", FileTimeOfUtc(2024, 10, 27, 2, 30), local(2024, 10, 27, 3, 30, 0)},
        {"first second that counts", kUnixEpochAsFileTime + kTicksPerSecond, local(1970, 1, 1, 1, 0, 1)},
    };
    for (const LocalCase& c : cases) {
        SCOPED_TRACE(c.Case);
        auto date = PropertyDateFromFileTime(uint64_t(c.Utc));
        ASSERT_TRUE(date.has_value());
        EXPECT_NEAR(date->Days, c.Local.Days, 1e-9);
        EXPECT_EQ(pststore::FileTimeFromLocalDate(*date), c.Utc);
    }
}

TEST(AutomationDate, DatesThatDoNotCountAreAbsent) {
    PinnedZone zone("America/New_York");
    EXPECT_FALSE(PropertyDateFromFileTime(0).has_value());
    // The epoch tick itself is absent too, while one second past it is a real date in the Berlin
    // cases.
    EXPECT_FALSE(PropertyDateFromFileTime(uint64_t(kUnixEpochAsFileTime)).has_value());
    EXPECT_FALSE(pststore::FileTimeFromLocalDate(pststore::DispatchDate{-1.5}).has_value());
    EXPECT_FALSE(pststore::FileTimeFromLocalDate(pststore::DispatchDate{1e9}).has_value());
}

TEST(AutomationDate, AutomationDaysCountFrom1899) {
    EXPECT_DOUBLE_EQ(AutomationDateFromFields(1899, 12, 30, 0, 0, 0).Days, 0.0);
    // 25,569 days from day zero to the Unix epoch, plus 18/24 = 0.75 for 18:00.
    EXPECT_DOUBLE_EQ(AutomationDateFromFields(1970, 1, 1, 18, 0, 0).Days, 25569.75);
    auto fields = pststore::FieldsFromAutomationDate({25569.75});
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->Year, 1970);
    EXPECT_EQ(fields->Hour, 18);
}

TEST(AutomationDate, FloatingDatesKeepTheirWallClockFields) {
    PinnedZone zone("Europe/Berlin");
    // The floating midnight maps to UTC midnight, not to 22:00 the evening before as a Berlin
    // local date would.
    EXPECT_EQ(pststore::FileTimeFromFloatingDate(AutomationDateFromFields(2024, 7, 1, 0, 0, 0)),
              FileTimeOfUtc(2024, 7, 1, 0, 0));
}

}  // namespace
}  // namespace pelmora
