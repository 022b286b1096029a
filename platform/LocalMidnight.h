#pragma once
// Local midnight of a calendar day, as the date filters and job dates count days, and the day
// that holds a moment where the user is.
#include <ctime>
#include <optional>

namespace pelmora {

// A calendar day: year, month 1 to 12, day of the month from 1.
struct CalendarDay {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
};

// Local midnight of year-month-day in the process's time zone; a day past the month's end
// rolls into the next month (31 February is 3 March). -1 when the time cannot be represented.
std::time_t LocalMidnight(int year, int month, int day);
std::time_t LocalMidnight(const CalendarDay& day);
// Local midnight of the day that holds a moment; nothing when the moment or that midnight
// cannot be represented.
std::optional<std::time_t> LocalMidnightOf(std::time_t moment);

// The day that holds a moment in the process's time zone (the user's "today" of that moment).
CalendarDay LocalDayOf(std::time_t moment);

// The number of days of a month (1 to 12) of the Gregorian calendar.
int DaysInMonth(int year, int month);

}  // namespace pelmora
