// Destination folders: a source folder's path becomes a list of components, and the matching
// folder is found or created under the output store's root. Folders that belong to a store's
// own structure are never recreated; their children land one level higher.
#include <array>
#include <string_view>

#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

constexpr std::array<std::string_view, 17> kSystemFolderNames = {
    "Top of Personal Folders",
    "Personal Folders",
    "IPM_VIEWS",
    "IPM_COMMON_VIEWS",
    "Net Folder Inbox",
    "Reminders",
    "Search Root",
    "Root - Mailbox",
    "Root - Public",
    "Common Views",
    "Finder",
    "Shortcuts",
    "Views",
    "NON_IPM_SUBTREE",
    "EFORMS REGISTRY",
    "Organization Forms",
    "IPM_SUBTREE",
};
// A component longer than this keeps its first kCutComponentBytes bytes.
constexpr std::size_t kLongestComponentBytes = 250;
constexpr std::size_t kCutComponentBytes = 245;

bool IsSystemFolderName(const std::string& name) {
    for (std::string_view system : kSystemFolderNames) {
        if (name == system) return true;
    }
    return false;
}

// A long name is cut on a character boundary, so the stored name stays valid UTF-8.
std::string FolderPathComponent(std::string name) {
    if (name.size() <= kLongestComponentBytes) return name;
    std::size_t cut = kCutComponentBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name;
}

}  // namespace

std::string PstSplitEngine::SplitFolderPath(const std::string& path) {
    std::string rest = path;
    for (std::size_t slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
        std::string component = rest.substr(0, slash);
        rest.erase(0, slash + 1);
        if (!component.empty())
            Output.FolderPathList.push_back(FolderPathComponent(std::move(component)));
    }
    return rest;
}

FolderDispatch PstSplitEngine::GetOrCreateTargetFolder(const std::string& containerClass) {
    if (Output.FolderPathList.empty()) return {};
    FolderDispatch current = Output.RootFolder;
    for (const std::string& name : Output.FolderPathList) {
        if (IsSystemFolderName(name)) continue;
        const Called<DispatchDriver> subfolders = current.CallObject(calls::FolderSubfolders);
        if (!subfolders.Ok || subfolders.Value.IsEmpty()) return {};
        const Called<DispatchDriver> found =
            subfolders.Value.CallObject(calls::SubfoldersFind, {name});
        if (found.Ok && !found.Value.IsEmpty()) {
            current = FolderDispatch(found.Value);
            continue;
        }
        const Called<DispatchDriver> made =
            subfolders.Value.CallObject(calls::SubfoldersAdd, {name, containerClass});
        if (!made.Ok || made.Value.IsEmpty()) return {};
        current = FolderDispatch(made.Value);
    }
    return current;
}

}  // namespace pelmora
