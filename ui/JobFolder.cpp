/*
 * Builds a job's default name from a prefix and the local time, and tells whether a path's file
 * name ends in ".pst" in any letter case.
 */
#include "ui/JobFolder.h"

#include <strings.h>

#include <filesystem>

namespace pelmora {

std::string DefaultJobName(const std::string& prefix, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d-%m-%Y %H-%M-%S", &local);
    return prefix + "_" + stamp;
}

bool HasPstExtension(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    constexpr std::size_t kExtension = 4;
    // The name must be longer than the four characters, so a file named only ".pst" does not
    // count.
    return name.size() > kExtension &&
           ::strcasecmp(name.c_str() + name.size() - kExtension, ".pst") == 0;
}

}  // namespace pelmora
