#pragma once
// The home form's side of naming a job: the default job name and which files count as PST
// files. The job folder itself is state/JobEntries.h.
#include <ctime>
#include <string>

#include "platform/LocalMidnight.h"

namespace pelmora {

// "Pelmora_13-12-2026 17-30-00" for the local time now.
std::string DefaultJobName(const std::string& prefix, std::time_t now);

// The name ends in ".pst", in any case.
bool HasPstExtension(const std::string& path);

}  // namespace pelmora
