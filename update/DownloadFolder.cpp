/*
 * Makes the updates folder under the user cache folder and hands it back open as a directory
 * descriptor, owner-only. The parent is made with create_directories and the folder itself with
 * mkdir at 0700; it is then opened without following a symbolic link, its owner must be the
 * effective user, and its mode is narrowed to 0700 through the descriptor. Each failing step
 * returns a DownloadFolder with a closed fd, the path and the shown reason.
 */
#include "update/DownloadFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/AppStrings.h"
#include "platform/CacheFolders.h"
#include "state/NamedStrings.h"

namespace pelmora::update {
namespace {

// why: the string id of what failed, filled with the folder and the system's reason.
DownloadFolder Failed(const std::filesystem::path& path, int why, int error) {
    DownloadFolder folder;
    folder.path = QString::fromStdString(path.string());
    folder.error = AppString(why).arg(folder.path, ShownSystemError(error));
    return folder;
}

}  // namespace

DownloadFolder OpenDownloadFolder() {
    const std::filesystem::path cache = UserCacheFolder();
    const std::filesystem::path path = cache / "updates";
    std::error_code error;
    std::filesystem::create_directories(cache, error);
    if (error) return Failed(cache, sid::DownloadFolderNotCreated, error.value());
    // An existing entry is accepted here and judged through the descriptor below: a file or
    // symbolic link in its place fails the O_DIRECTORY | O_NOFOLLOW open.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return Failed(path, sid::DownloadFolderNotCreated, errno);
    }
    DownloadFolder folder;
    folder.fd.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.fd.IsOpen()) return Failed(path, sid::DownloadFolderNotOpened, errno);
    struct stat status {};
    if (::fstat(folder.fd.Get(), &status) != 0)
        return Failed(path, sid::DownloadFolderNotInspected, errno);
    // Someone else's folder here is not ours to download into, whatever its mode.
    if (status.st_uid != ::geteuid()) return Failed(path, sid::DownloadFolderNotOwned, EPERM);
    // The 07777 mask takes in the setuid, setgid and sticky bits too, so 0755 or 01700 are both
    // set back to 0700; fchmod acts on the folder that was opened and checked, not on whatever the
    // path names later.
    if ((status.st_mode & 07777) != 0700 && ::fchmod(folder.fd.Get(), 0700) != 0) {
        return Failed(path, sid::DownloadFolderNotPrivate, errno);
    }
    folder.path = QString::fromStdString(path.string());
    return folder;
}

}  // namespace pelmora::update
