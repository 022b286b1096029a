#include "platform/LocalMidnight.h"

#include <chrono>

namespace pelmora {

std::time_t LocalMidnight(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_isdst = -1;
    return std::mktime(&local);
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
    if (localtime_r(&moment, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace pelmora
