#pragma once
// The present as the program reads it wherever "now" or "today" decides something: the date
// range of a split, the latest day a date field allows, a new row's dates. Everything asks this
// one clock, the system's unless a test has set it to a moment of its own.
#include <ctime>
#include <optional>

namespace pelmora {

// Seconds since 1970-01-01 00:00:00 UTC.
std::time_t WallClockNow();
// From now on WallClockNow gives that moment; none gives back the system's clock.
void SetWallClock(std::optional<std::time_t> moment);

}  // namespace pelmora
