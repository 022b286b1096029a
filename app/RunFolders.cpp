/*
 * Makes and removes the scratch folders of one process: Create builds an owner-only run-XXXXXX
 * folder with index and split-temp inside, Remove deletes one such tree, and RemoveLeftOvers
 * clears the run- folders under the cache root.
 */
#include "app/RunFolders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelmora {

std::optional<RunFolders> RunFolders::Create(const std::string& cacheRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Only an absolute cacheRoot is accepted, so the folders are never placed relative to the
    // working directory.
    if (cacheRoot.empty() || cacheRoot.front() != '/') return std::nullopt;
    fs::create_directories(cacheRoot, error);
    if (error) return std::nullopt;
    ::chmod(cacheRoot.c_str(), 0700);
    std::string pattern = cacheRoot + "/run-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;  // made 0700
    RunFolders folders{pattern, pattern + "/index", pattern + "/split-temp"};
    if (::mkdir(folders.Index.c_str(), 0700) != 0 ||
        ::mkdir(folders.SplitTemp.c_str(), 0700) != 0) {
        // Removes the half-made tree rather than returning a run folder that lacks its subfolders.
        folders.Remove();
        return std::nullopt;
    }
    return folders;
}

void RunFolders::RemoveLeftOvers(const std::string& cacheRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator it(cacheRoot, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only real directories named run-* are removed; a symbolic link is left, even one that
        // points to a directory.
        if (name.rfind("run-", 0) == 0 && it->is_directory(error) && !it->is_symlink(error)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

bool RunFolders::Remove() const {
    if (Root.empty()) return true;
    std::error_code error;
    std::filesystem::remove_all(Root, error);
    // True only when the call raised no error and Root is really gone.
    return !error && !std::filesystem::exists(Root, error);
}

}  // namespace pelmora
