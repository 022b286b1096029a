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
    if (!fs::is_directory(folder, error)) return -1;
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    std::string name = (folder / "scratch-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

std::optional<std::filesystem::path> EnsureIndexCacheFolder() {
    namespace fs = std::filesystem;
    fs::path folder = UserCacheFolder() / "index";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) return std::nullopt;
    fs::permissions(UserCacheFolder(), fs::perms::owner_all, fs::perm_options::replace, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return folder;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::optional<std::filesystem::path> MakeProcessRunFolder(const std::string& kind) {
    namespace fs = std::filesystem;
    const fs::path cache = UserCacheFolder();
    std::error_code error;
    fs::create_directories(cache, error);
    if (error) return std::nullopt;
    fs::permissions(cache, fs::perms::owner_all, fs::perm_options::replace, error);
    // mkdtemp makes the folder owner-only and never reuses an existing one.
    std::string folder = (cache / (kind + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
    return folder;
}

int RemoveStaleProcessRunFolders(const std::string& kind) {
    namespace fs = std::filesystem;
    const std::string prefix = kind + "-";
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(UserCacheFolder(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // "<pid>-XXXXXX" after the kind; any other name is not one of these folders.
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &rest, 10);
        if (pid <= 0 || *rest != '-' || std::string_view(rest + 1).size() != 6) continue;
        if (pid == ::getpid() || ProcessRuns(static_cast<pid_t>(pid))) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        std::error_code failed;
        fs::remove_all(it->path(), failed);
        if (!failed) ++removed;
    }
    return removed;
}

}  // namespace pelmora
