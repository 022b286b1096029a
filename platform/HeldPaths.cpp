#include "platform/HeldPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <system_error>

namespace pelmora {
namespace {

// Never follows a link, and never waits on opening (a FIFO left in the folder would block).
UniqueFd OpenForLock(const std::filesystem::path& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

}  // namespace

UniqueFd HoldPath(const std::filesystem::path& path) {
    UniqueFd fd = OpenForLock(path);
    // A cleanup holds a left-over only while it removes it: waiting for it is short.
    if (!fd.IsOpen() || ::flock(fd.Get(), LOCK_EX) != 0) return {};
    struct stat held {
    }, named{};
    if (::fstat(fd.Get(), &held) != 0 || ::lstat(path.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        return {};
    }
    return fd;
}

bool RemoveUnheldPath(const std::filesystem::path& path, HeldKind kind) {
    const UniqueFd fd = OpenForLock(path);
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0) return false;
    const bool folder = S_ISDIR(info.st_mode);
    if (kind == HeldKind::Folder ? !folder : !S_ISREG(info.st_mode)) return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    // Held here while it goes, so that a run that has just made it and not yet locked it sees
    // it gone and makes another.
    std::error_code error;
    if (folder) {
        std::filesystem::remove_all(path, error);
    } else {
        std::filesystem::remove(path, error);
    }
    return !error;
}

}  // namespace pelmora
