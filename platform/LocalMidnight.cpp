/*
 * Turns a calendar day or a moment into the local midnight that starts its day through mktime,
 * which normalizes out-of-range fields, and turns a moment back into a day through localtime_r;
 * month lengths come from std::chrono.
 */
#include "platform/LocalMidnight.h"

#include <cerrno>
#include <chrono>

namespace pelmora {
namespace {

// The midnight that starts local's day; nothing when it cannot be represented.
std::optional<std::time_t> MidnightOfLocalDay(std::tm local) {
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime decide whether daylight saving time applies at midnight, instead of keeping
    // the flag of the moment the fields came from.
    local.tm_isdst = -1;
    errno = 0;
    const std::time_t midnight = std::mktime(&local);
    // -1 is also one second before 1970; only errno tells a failure apart.
    if (midnight == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return midnight;
}

}  // namespace

std::time_t LocalMidnight(int year, int month, int day) {
    std::tm local{};
    // tm counts years from 1900 and months from 0.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    return MidnightOfLocalDay(local).value_or(-1);
}

std::optional<std::time_t> LocalMidnightOf(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return std::nullopt;
    return MidnightOfLocalDay(local);
}

std::time_t LocalMidnight(const CalendarDay& day) {
    return LocalMidnight(day.Year, day.Month, day.Day);
}

int DaysInMonth(int year, int month) {
    using namespace std::chrono;
    const year_month_day_last last{std::chrono::year{year},
                                   month_day_last{std::chrono::month{unsigned(month)}}};
    return static_cast<int>(unsigned(last.day()));
}

CalendarDay LocalDayOf(std::time_t moment) {
    std::tm local{};
    // A moment that localtime_r cannot convert gives a default-constructed CalendarDay.
    if (localtime_r(&moment, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace pelmora
