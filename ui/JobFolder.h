#pragma once
// The home form's side of naming a job: the start of the "In last" range, the default job
// name and which files count as PST files. The job folder itself is app/state/JobEntries.h.
#include <ctime>
#include <string>

#include "app/state/JobEntries.h"  // CreateJobOutputFolder, shared with the split driver
#include "platform/LocalMidnight.h"

namespace pelmora {

// Local midnight of the day count months before today's UTC date; a day the month lacks rolls
// into the next month (31 March minus one month is 3 March).
std::time_t MonthsBackDate(int months, std::time_t now);

// "Pelmora_13-12-2026 17-30-00" for the local time now.
std::string DefaultJobName(const std::string& prefix, std::time_t now);

// The name ends in ".pst", in any case.
bool HasPstExtension(const std::string& path);

}  // namespace pelmora
