/*
 * Turns calendar fields, or a FILETIME read as local time, into an automation date: whole days
 * since 1899-12-30 plus the time of day as a fraction of 86400 seconds. PropertyDateFromFileTime
 * converts the FILETIME to Unix seconds, splits them into local fields with localtime_r, and hands
 * those to AutomationDateFromFields.
 */
#include "split/AutomationDate.h"

#include <chrono>
#include <ctime>

namespace pelmora {
namespace {

constexpr int64_t kFileTimeTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01 UTC, which turn FILETIME seconds into Unix seconds.
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

}  // namespace

pststore::DispatchDate AutomationDateFromFields(int year, int month, int day, int hour, int minute,
                                                int second) {
    using namespace std::chrono;
    const sys_days epoch = year_month_day{std::chrono::year{1899}, December, std::chrono::day{30}};
    const sys_days date =
        year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                       std::chrono::day{static_cast<unsigned>(day)}};
    const double days = static_cast<double>((date - epoch).count());
    // Example: 1900-01-01 18:00:00 is 2 days after the epoch plus 64800 / 86400 = 0.75, giving
    // 2.75.
    const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
    return {days + fraction};
}

std::optional<pststore::DispatchDate> PropertyDateFromFileTime(uint64_t fileTime) {
    // Integer division drops the sub-second ticks.
    const int64_t seconds =
        static_cast<int64_t>(fileTime / kFileTimeTicksPerSecond) - kSecondsFrom1601To1970;
    // Instants at or before 1970-01-01 UTC, and FILETIMEs smaller than the offset, end here with
    // nothing.
    if (seconds <= 0) return std::nullopt;
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr) return std::nullopt;
    return AutomationDateFromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace pelmora
