#include "ui/PstSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "state/PauseGate.h"
#include "ui/HomeFormParts.h"
#include "ui/JobFolder.h"

namespace pelmora {
namespace {

// The names in a folder, in byte order, without "." and ".."; none when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void SearchFolderForPstFiles(const std::string& folder, const std::function<bool()>& stopped,
                             const std::function<void(const std::string&)>& found) {
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    std::set<std::pair<dev_t, ino_t>> walked{{info.st_dev, info.st_ino}};
    // Folders still to walk, the next one last: depth first without recursion.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        const std::string prefix = current.back() == '/' ? current : current + '/';
        std::vector<std::string> subfolders;
        for (const std::string& name : FolderEntries(current)) {
            if (stopped()) return;
            const std::string path = prefix + name;
            // lstat: a link to a folder is no folder to walk.
            if (::lstat(path.c_str(), &info) != 0) continue;
            if (S_ISDIR(info.st_mode)) {
                if (walked.insert({info.st_dev, info.st_ino}).second) subfolders.push_back(path);
                continue;
            }
            if (!HasPstExtension(name)) continue;
            // A link counts by what it points to; a dangling or looping one is nothing.
            if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) continue;
            if (S_ISREG(info.st_mode)) found(form_parts::CanonicalPath(path));
        }
        pending.insert(pending.end(), subfolders.rbegin(), subfolders.rend());
    }
}

CFindThread::CFindThread(std::string folder, PauseGate& gate, FoundHandler found, EndHandler ended)
    : FolderPath(std::move(folder)),
      gate_(gate),
      found_(std::move(found)),
      ended_(std::move(ended)) {}

CFindThread::~CFindThread() {
    if (!thread_.joinable()) return;
    if (!walked_) {
        cancel_ = true;
        // No one is left to answer a question that holds the gate: let the walk see its end.
        gate_.Open();
    }
    thread_.join();
}

void CFindThread::Start() {
    thread_ = std::thread([this] { Run(); });
}

void CFindThread::Run() {
    SearchFolderForPstFiles(
        FolderPath,
        [this] {
            gate_.Pass();
            return cancel_.load();
        },
        found_);
    walked_ = true;
    ended_();
}

}  // namespace pelmora
