#pragma once
// Files and folders that a live run holds: its scratch folder, an output it is writing. The run
// keeps an exclusive lock (flock) on each for as long as it uses it, and the system drops the
// lock when the process ends however it ends (a crash, SIGKILL). So what no process holds is
// left over from a run that is gone, whatever process now has that run's id: a process id is
// reused, and in a container every run may be process 1.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"

namespace pelmora {

// Locks the file or folder at path for this run; the lock lasts as long as the descriptor.
// Closed when it cannot be opened or locked, or when it was removed before the lock was taken
// (a cleanup that took it for a left-over): the caller then makes another.
UniqueFd HoldPath(const std::filesystem::path& path);

// Holds a file a run reads (a source) with a shared lock for as long as the descriptor lives,
// so that no run's cleanup takes it for a left-over, whatever its name and wherever it lies.
// Closed when it is no regular file or cannot be opened, or while a run writing it holds it
// (which keeps it as well).
UniqueFd HoldForReading(const std::filesystem::path& path);
// Holds the files a run reads, one lock for each file however often or under whichever names
// the paths give it; a path that cannot be held is passed over.
std::vector<UniqueFd> HoldFilesForReading(const std::vector<std::string>& paths);

// Removes path when it is of the kind given and no process holds it, nor, for a folder, any
// file in it (a folder goes with all it holds); a link or any other kind of file is left
// alone. whileHeld, when given, runs once path itself is held, before the files in a folder
// are looked at (a run folder's cleanup removes the files its record lists, even where a file
// in the folder keeps the folder). True when it was removed.
enum class HeldKind { Folder, File };
bool RemoveUnheldPath(const std::filesystem::path& path, HeldKind kind,
                      const std::function<void()>& whileHeld = {});

}  // namespace pelmora
