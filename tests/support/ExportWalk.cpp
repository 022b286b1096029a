/*
 * Walks an export's folder tree depth first with an explicit stack. Each folder whose name matches
 * is reported and not entered; every other folder is queued with its path.
 */
#include "ExportWalk.h"

#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace pelmora::test {

void ForEachExportedItem(
    const fs::path& exportRoot, const std::regex& itemFolder,
    const std::function<void(const fs::path&, const std::string&, const std::string&)>& onItem) {
    std::vector<std::pair<fs::path, std::string>> pending = {{exportRoot, ""}};
    while (!pending.empty()) {
        // The bindings are copies, so they stay valid after pop_back removes the pair.
        const auto [folder, path] = pending.back();
        pending.pop_back();
        std::error_code error;
        // An unreadable folder sets error and yields no entries, so it is skipped instead of
        // throwing.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (!entry.is_directory()) continue;
            const std::string name = entry.path().filename().string();
            std::smatch match;
            if (!std::regex_match(name, match, itemFolder)) {
                pending.emplace_back(entry.path(), path.empty() ? name : path + "/" + name);
                continue;
            }
            // The first segment is the store's top folder, so "Top/Inbox/Sub" gives "Inbox/Sub",
            // and an item directly in "Top" gives "".
            const std::size_t slash = path.find('/');
            onItem(entry.path(), slash == std::string::npos ? "" : path.substr(slash + 1),
                   match[1].str());
        }
    }
}

}  // namespace pelmora::test
