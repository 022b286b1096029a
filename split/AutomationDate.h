#pragma once
// Dates handed to the output store travel as automation dates holding local wall-clock time;
// the store library turns them into UTC, in one place. This is the engine's half: a FILETIME
// of a source item becomes the local wall-clock automation date of that instant.
#include <cstdint>
#include <optional>

#include "pststore/Dispatch.h"

namespace pelmora {

// Local wall-clock time of a FILETIME (100-ns units since 1601-01-01 UTC), in whole seconds,
// as an automation date. Nothing when the instant is not after 1970-01-01 00:00:00 UTC.
std::optional<pststore::DispatchDate> PropertyDateFromFileTime(uint64_t fileTime);

// The automation date of local calendar fields (month 1-12, day 1-31).
pststore::DispatchDate AutomationDateFromFields(int year, int month, int day, int hour, int minute,
                                                int second);

}  // namespace pelmora
