/*
 * Works out the per-user cache folder from XDG_CACHE_HOME or a home folder, and makes its
 * "pelmora" and "index" folders owner-only on demand. Each function calls UserCacheFolder again,
 * so each follows the environment at the time of its call.
 */
#include "platform/CacheFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace pelmora {
namespace {

// HOME counts only when it is absolute; next comes the password entry of the real user ID, and the
// temporary folder when neither gives one.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path UserCacheFolder() {
    // A relative XDG_CACHE_HOME is invalid by the XDG rules and is ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path base =
        (xdg != nullptr && xdg[0] == '/') ? std::filesystem::path(xdg) : HomeFolder() / ".cache";
    return base / "pelmora";
}

int OpenUnnamedCacheFile() {
    namespace fs = std::filesystem;
    const fs::path folder = UserCacheFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    // Errors from creating the folder or changing its permissions are ignored; only whether a
    // folder stands there decides failure.
    if (!fs::is_directory(folder, error)) return -1;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Any error but these two goes back as -1 unchanged; these two mean the folder's file system
    // cannot make unnamed files.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    std::string name = (folder / "scratch-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    // Once unlinked, the open descriptor is the file's only reference, so it disappears on close
    // just as an unnamed file would.
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

std::optional<std::filesystem::path> EnsureIndexCacheFolder() {
    namespace fs = std::filesystem;
    fs::path folder = UserCacheFolder() / "index";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return std::nullopt;
    // Both the program's folder and the index folder are made owner-only, each time this runs;
    // failures to do so are not reported.
    fs::permissions(UserCacheFolder(), fs::perms::owner_all, fs::perm_options::replace, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return folder;
}

}  // namespace pelmora
