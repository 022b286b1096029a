#pragma once
// Local midnight of a calendar day, as the date filters and job dates count days.
#include <ctime>

namespace pelmora {

// Local midnight of year-month-day in the process's time zone; a day past the month's end
// rolls into the next month (31 February is 3 March). -1 when the time cannot be represented.
std::time_t LocalMidnight(int year, int month, int day);

}  // namespace pelmora
