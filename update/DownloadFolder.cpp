#include "update/DownloadFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/AppStrings.h"
#include "platform/CacheFolders.h"

namespace pelmora::update {
namespace {

DownloadFolder Failed(const std::filesystem::path& path, const char* what, int error) {
    DownloadFolder folder;
    folder.path = QString::fromStdString(path.string());
    folder.error =
        QStringLiteral("%1 %2: %3").arg(QLatin1String(what), folder.path, ShownSystemError(error));
    return folder;
}

}  // namespace

DownloadFolder OpenDownloadFolder() {
    const std::filesystem::path cache = UserCacheFolder();
    const std::filesystem::path path = cache / "updates";
    std::error_code error;
    std::filesystem::create_directories(cache, error);
    if (error) return Failed(cache, "cannot create", error.value());
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return Failed(path, "cannot create", errno);
    }
    DownloadFolder folder;
    folder.fd.Reset(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.fd.IsOpen()) return Failed(path, "cannot open", errno);
    struct stat status {};
    if (::fstat(folder.fd.Get(), &status) != 0) return Failed(path, "cannot inspect", errno);
    // Someone else's folder here is not ours to download into, whatever its mode.
    if (status.st_uid != ::geteuid()) return Failed(path, "not owned by this user", EPERM);
    if ((status.st_mode & 07777) != 0700 && ::fchmod(folder.fd.Get(), 0700) != 0) {
        return Failed(path, "cannot make private", errno);
    }
    folder.path = QString::fromStdString(path.string());
    return folder;
}

}  // namespace pelmora::update
