#include "platform/RunFolders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/HeldPaths.h"

namespace pelmora {
namespace {

constexpr const char* kPrefix = "run-";
// A new folder lost to another run's cleanup before it was held is made again, so often.
constexpr int kAttempts = 8;

}  // namespace

std::optional<RunFolders> RunFolders::Create(const std::string& cacheRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (cacheRoot.empty() || cacheRoot.front() != '/') return std::nullopt;
    fs::create_directories(cacheRoot, error);
    if (error) return std::nullopt;
    ::chmod(cacheRoot.c_str(), 0700);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string pattern = cacheRoot + "/" + kPrefix + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;  // made 0700
        UniqueFd hold = HoldPath(pattern);
        if (!hold.IsOpen()) continue;
        RunFolders folders{pattern, pattern + "/index", pattern + "/split-temp",
                           std::make_shared<const UniqueFd>(std::move(hold))};
        if (::mkdir(folders.Index.c_str(), 0700) != 0 ||
            ::mkdir(folders.SplitTemp.c_str(), 0700) != 0) {
            folders.Remove();
            return std::nullopt;
        }
        return folders;
    }
    return std::nullopt;
}

int RunFolders::RemoveLeftOvers(const std::string& cacheRoot) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(cacheRoot, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->path().filename().string().starts_with(kPrefix)) continue;
        if (RemoveUnheldPath(it->path(), HeldKind::Folder)) ++removed;
    }
    return removed;
}

bool RunFolders::Remove() const {
    if (Root.empty()) return true;
    std::error_code error;
    std::filesystem::remove_all(Root, error);
    return !error && !std::filesystem::exists(Root, error);
}

}  // namespace pelmora
