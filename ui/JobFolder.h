#pragma once
// Naming of a split's output: the job folder inside the destination and the output file in it.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "app/state/JobEntries.h"  // CreateJobOutputFolder, shared with the split driver
#include "platform/LocalMidnight.h"

namespace pelmora {

struct CMainFrame;

// Local midnight of the day count months before today's UTC date; a day the month lacks rolls
// into the next month (31 March minus one month is 3 March).
std::time_t MonthsBackDate(int months, std::time_t now);

// A job name made safe as one folder name: path separators, the characters Windows refuses,
// control characters and ".." become "_", and a name over 248 bytes is cut on a character
// boundary. None when nothing is left.
std::optional<std::string> SanitizeFolderName(const std::string& name);

// "Pelmora_13-12-2026 17-30-00" for the local time now.
std::string DefaultJobName(const std::string& prefix, std::time_t now);

// The name ends in ".pst", in any case.
bool HasPstExtension(const std::string& path);

// Output name of a source: the destination, then "<source base> Split.pst".
std::string OutputPathFor(const std::string& destination, const std::string& sourcePath);

}  // namespace pelmora
