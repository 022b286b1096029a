/*
 * Create makes a uniquely named run folder under cacheRoot with mkdtemp and locks it with
 * HoldPath; only then does it make the index and split-temp folders. It tries again when another
 * run's cleanup removed the new folder before the lock was taken. The lock travels in Hold, so
 * copies of the returned record keep the folder held. RemoveLeftOvers walks the run-prefixed
 * entries of cacheRoot and lets RemoveUnheldPath take each one that no process holds, along with
 * the files its record lists.
 */
#include "platform/RunFolders.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/HeldPaths.h"
#include "platform/MadeFiles.h"

namespace pelmora {
namespace {

constexpr const char* kPrefix = "run-";
constexpr const char* kMadeFilesName = "made-files";
// A new folder lost to another run's cleanup before it was held is made again, so often.
constexpr int kAttempts = 8;

}  // namespace

std::optional<RunFolders> RunFolders::Create(const std::string& cacheRoot, std::error_code* error) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    std::error_code& why = error != nullptr ? *error : ignored;
    why.clear();
    const auto failed = [&why](int number) {
        why = std::error_code(number, std::generic_category());
        return std::nullopt;
    };
    // An empty or relative root is refused with EINVAL.
    if (cacheRoot.empty() || cacheRoot.front() != '/') return failed(EINVAL);
    fs::create_directories(cacheRoot, why);
    if (why) return std::nullopt;
    ::chmod(cacheRoot.c_str(), 0700);
    int lastError = EAGAIN;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string pattern = cacheRoot + "/" + kPrefix + "XXXXXX";
        // A mkdtemp failure ends the attempts at once; only losing the folder before the lock is
        // retried.
        if (::mkdtemp(pattern.data()) == nullptr) return failed(errno);  // made 0700
        UniqueFd hold = HoldPath(pattern);
        if (!hold.IsOpen()) {
            lastError = errno;
            continue;
        }
        RunFolders folders{pattern, pattern + "/index", pattern + "/split-temp",
                           pattern + "/" + kMadeFilesName,
                           std::make_shared<const UniqueFd>(std::move(hold))};
        if (::mkdir(folders.Index.c_str(), 0700) != 0 ||
            ::mkdir(folders.SplitTemp.c_str(), 0700) != 0) {
            // errno is saved first, as the filesystem calls in Remove may change it.
            const int number = errno;
            folders.Remove();
            return failed(number);
        }
        return folders;
    }
    return failed(lastError);
}

int RunFolders::RemoveLeftOvers(const std::string& cacheRoot) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(cacheRoot, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->path().filename().string().starts_with(kPrefix)) continue;
        const fs::path record = it->path() / kMadeFilesName;
        // This runs while the folder is held, so the recorded files go even when a held file
        // inside keeps the folder itself.
        const auto removeMadeFiles = [&record] {
            for (const std::string& made : RecordedMadeFiles(record.string()))
                RemoveUnheldPath(made, HeldKind::File);
        };
        if (RemoveUnheldPath(it->path(), HeldKind::Folder, removeMadeFiles)) ++removed;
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
