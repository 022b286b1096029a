#include "platform/LocalMidnight.h"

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

CalendarDay LocalDayOf(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace pelmora
