#pragma once
// Lines for a developer, not for the user: where a library load or an object creation failed.
// They go to stderr when the environment variable PELMORA_DEBUG is set, or to a sink a tool
// or a test installs.
#include <functional>
#include <string>

namespace pelmora {

void OutputDebugLine(const std::string& line);

using DebugLineSink = std::function<void(const std::string&)>;
// Routes the lines to sink (an empty sink restores the default); returns the previous sink.
DebugLineSink SetDebugLineSink(DebugLineSink sink);

}  // namespace pelmora
