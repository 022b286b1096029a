#pragma once
// Per-user folders for scratch files: $XDG_CACHE_HOME (or ~/.cache) followed by "pelmora".
// Nothing is ever written beside the program itself.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace pelmora {

// The program's cache folder, "<cache>/pelmora"; not created here.
std::filesystem::path UserCacheFolder();

// "<cache>/pelmora/index", created (owner-only) when missing; nullopt when it cannot be made.
std::optional<std::filesystem::path> EnsureIndexCacheFolder();

// An unnamed file in the program's cache folder (made owner-only when missing), for scratch
// bytes that no other process reads: it is gone once closed, even after a crash. -1 when none
// can be made.
int OpenUnnamedCacheFile();

// Whether a process of that id runs (one of another user's counts as running).
bool ProcessRuns(pid_t pid);

// Scratch folders of tools that may run side by side, unlike the program: each is
// "<cache>/pelmora/<kind>-<pid>-XXXXXX", owner-only, named after the process that made it, so
// that a later run can tell one a killed process left from one still in use.
// MakeProcessRunFolder makes one for this process (nullopt when it cannot be made);
// RemoveStaleProcessRunFolders removes those of kind whose process no longer runs and returns
// how many it removed.
std::optional<std::filesystem::path> MakeProcessRunFolder(const std::string& kind);
int RemoveStaleProcessRunFolders(const std::string& kind);

}  // namespace pelmora
