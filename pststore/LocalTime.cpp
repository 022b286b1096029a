/*
 * Converts automation dates (a day count from 1899-12-30 held as a double, plus a UTC flag) into
 * FILETIME ticks. A date can be read either as local wall-clock time under the process's zone or
 * as floating fields read as UTC. For a date not marked UTC, both public converters first split it
 * into calendar fields with FieldsFromAutomationDate, build seconds since 1970 from those fields,
 * and shift the result to 1601 in FileTimeFromUnixSeconds. A date marked UTC skips the fields and
 * goes straight from days to seconds. Non-finite or out-of-range day counts give nothing instead
 * of a wrapped value.
 */
#include "pststore/LocalTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace pelmora::pststore {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

constexpr int64_t kDaysFrom1899To1970 = 25569;

int64_t FileTimeFromUnixSeconds(int64_t seconds) {
    // Example: 0 seconds, which is 1970-01-01, becomes 11,644,473,600 × 10,000,000 =
    // 116,444,736,000,000,000 ticks.
    return (seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
}

// Seconds since 1970 of a date that holds a UTC instant; nothing before 1601 or past 30827.
std::optional<int64_t> UnixSecondsOfUtcDate(DispatchDate date) {
    if (!std::isfinite(date.Days) || date.Days < -109205.0 || date.Days > 10657498.0)
        return std::nullopt;
    // Day 0 is 1899-12-30, which is 25569 days before 1970. So 25569.5 days gives 25569.5 × 86400
    // − 25569 × 86400 = 43200 seconds, which is noon on 1970-01-01.
    return static_cast<int64_t>(std::llround(date.Days * 86400.0)) - kDaysFrom1899To1970 * 86400;
}

}  // namespace

std::optional<DateFields> FieldsFromAutomationDate(DispatchDate date) {
    using namespace std::chrono;
    if (!std::isfinite(date.Days) || date.Days < 0.0 || date.Days > 2958466.0) return std::nullopt;
    // Rounding to whole seconds comes before the split. For example, 1.25 days gives 108000
    // seconds, which is day 1 and second 21600: 1899-12-31 06:00:00. The lower bound of 0 keeps
    // both the division and the remainder non-negative.
    const auto totalSeconds = static_cast<int64_t>(std::llround(date.Days * 86400.0));
    const int64_t dayCount = totalSeconds / 86400;
    const int64_t secondOfDay = totalSeconds % 86400;
    const sys_days epoch = year_month_day{std::chrono::year{1899}, December, std::chrono::day{30}};
    const year_month_day ymd{epoch + days{dayCount}};
    return DateFields{int(ymd.year()),         int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                      int(secondOfDay / 3600), int(secondOfDay / 60 % 60), int(secondOfDay % 60)};
}

std::optional<int64_t> FileTimeFromLocalDate(DispatchDate date) {
    if (date.Utc) {
        auto seconds = UnixSecondsOfUtcDate(date);
        if (!seconds) return std::nullopt;
        return FileTimeFromUnixSeconds(*seconds);
    }
    auto fields = FieldsFromAutomationDate(date);
    if (!fields) return std::nullopt;
    std::tm local{};
    local.tm_year = fields->Year - 1900;
    local.tm_mon = fields->Month - 1;
    local.tm_mday = fields->Day;
    local.tm_hour = fields->Hour;
    local.tm_min = fields->Minute;
    local.tm_sec = fields->Second;
    // A value of -1 lets mktime decide whether summer time applies. This is why, in an hour that a
    // clock change repeats, either instant may come back.
    local.tm_isdst = -1;
    const std::time_t instant = std::mktime(&local);
    // mktime also returns -1 for the real instant one second before 1970 UTC. So on that local
    // date a -1 is taken as a time, not as an error.
    if (instant == static_cast<std::time_t>(-1) &&
        !(fields->Year == 1969 && fields->Month == 12 && fields->Day == 31)) {
        return std::nullopt;
    }
    return FileTimeFromUnixSeconds(instant);
}

std::optional<int64_t> FileTimeFromFloatingDate(DispatchDate date) {
    using namespace std::chrono;
    if (date.Utc) {
        // The wall-clock fields the instant has here, read as UTC.
        auto seconds = UnixSecondsOfUtcDate(date);
        if (!seconds) return std::nullopt;
        const std::time_t instant = static_cast<std::time_t>(*seconds);
        std::tm local{};
        if (localtime_r(&instant, &local) == nullptr) return std::nullopt;
        // localtime_r gives the wall-clock fields of the instant in the process's zone, and timegm
        // reads those fields back as UTC. Example: in a zone two hours ahead, instant 0 gives
        // 02:00 on 1970-01-01, which becomes 7200 seconds.
        return FileTimeFromUnixSeconds(int64_t(timegm(&local)));
    }
    auto fields = FieldsFromAutomationDate(date);
    if (!fields) return std::nullopt;
    const sys_days day =
        year_month_day{std::chrono::year{fields->Year}, std::chrono::month{unsigned(fields->Month)},
                       std::chrono::day{unsigned(fields->Day)}};
    // sys_days counts days since 1970 without any zone, so the fields are taken as UTC exactly as
    // they stand.
    const int64_t seconds = day.time_since_epoch().count() * 86400LL + fields->Hour * 3600LL +
                            fields->Minute * 60LL + fields->Second;
    return FileTimeFromUnixSeconds(seconds);
}

}  // namespace pelmora::pststore
