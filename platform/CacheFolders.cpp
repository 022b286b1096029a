#include "platform/CacheFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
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

}  // namespace pelmora
