#pragma once
// The item folders of a pffexport export, found wherever they stand in its folder tree.
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

namespace pelmora::test {

// Calls onItem for every folder below exportRoot whose name matches itemFolder (its first group
// is the item's kind): with the folder, the path of the mail folders it stands in below the
// store's top folder (each file names its top in its own language, so it is left out), and the
// kind. Item folders are not entered: attached items belong to their item.
void ForEachExportedItem(
    const std::filesystem::path& exportRoot, const std::regex& itemFolder,
    const std::function<void(const std::filesystem::path& item, const std::string& below,
                             const std::string& kind)>& onItem);

}  // namespace pelmora::test
