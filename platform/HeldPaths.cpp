#include "platform/HeldPaths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <set>
#include <system_error>
#include <utility>

#include "platform/RegularFile.h"

namespace pelmora {
namespace {

// Never follows a link, and never waits on opening (a FIFO left in the folder would block).
UniqueFd OpenForLock(const std::filesystem::path& path) {
    return UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

// Takes every regular file below folder for removal; false when a process holds one (a run
// reads it). The locks last as long as the descriptors given in taken.
bool TakeFilesBelow(const std::filesystem::path& folder, std::vector<UniqueFd>& taken) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        UniqueFd fd = OpenForLock(it->path());
        if (fd.IsOpen() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
        taken.push_back(std::move(fd));
    }
    return !error;
}

}  // namespace

UniqueFd HoldForReading(const std::filesystem::path& path) {
    UniqueFd fd = OpenRegularFileForRead(path.string());
    if (!fd.IsOpen() || ::flock(fd.Get(), LOCK_SH | LOCK_NB) != 0) return {};
    return fd;
}

std::vector<UniqueFd> HoldFilesForReading(const std::vector<std::string>& paths) {
    std::vector<UniqueFd> holds;
    std::set<std::pair<dev_t, ino_t>> held;
    for (const std::string& path : paths) {
        UniqueFd fd = HoldForReading(path);
        struct stat info {};
        if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0) continue;
        if (held.emplace(info.st_dev, info.st_ino).second) holds.push_back(std::move(fd));
    }
    return holds;
}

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

bool RemoveUnheldPath(const std::filesystem::path& path, HeldKind kind,
                      const std::function<void()>& whileHeld) {
    const UniqueFd fd = OpenForLock(path);
    struct stat info {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0) return false;
    const bool folder = S_ISDIR(info.st_mode);
    if (kind == HeldKind::Folder ? !folder : !S_ISREG(info.st_mode)) return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    // Held here while it goes, so that a run that has just made it and not yet locked it sees
    // it gone and makes another; so are the files in a folder, one of which a run may read.
    if (whileHeld) whileHeld();
    std::vector<UniqueFd> taken;
    if (folder && !TakeFilesBelow(path, taken)) return false;
    std::error_code error;
    if (folder) {
        std::filesystem::remove_all(path, error);
    } else {
        std::filesystem::remove(path, error);
    }
    return !error;
}

}  // namespace pelmora
