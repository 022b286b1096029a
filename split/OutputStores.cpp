// Output stores: choosing the next free numbered path, logging the run's session on to it
// (which creates the file), fetching the folders the walks and writers need, and the size
// limits that decide when an output is full.
#include <sys/stat.h>

#include <cstdlib>

#include "app/state/MainFrame.h"
#include "split/OutputNames.h"
#include "split/PstSplitEngine.h"

namespace pelmora {
namespace {

constexpr const char* kProductName = "Pelmora";
constexpr const char* kDeletedItemsName = "Deleted Items";
// Outputs tried before a run gives up on finding a free name.
constexpr int kOutputNameAttempts = 100000;
// The store writes the Unicode layout, whose files end on a whole allocation-map range.
constexpr uint64_t kOutputGrowthStep = 253952;

bool PathIsTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

OutputStoreLimits OutputStoreLimitsFor(int majorVersion) {
    if (majorVersion < 14) return {0x280000000ULL, 0x446626400ULL};
    return {0x780000000ULL, 0xB40000000ULL};
}

int MajorVersionOf(const std::string& versionText) {
    const std::string two = versionText.substr(0, 2);
    return static_cast<int>(std::strtol(two.c_str(), nullptr, 10));
}

OutputStoreLimits PstSplitEngine::CurrentLimits() const {
    return LimitsOverride ? *LimitsOverride : OutputStoreLimitsFor(MajorVersionOf(OutlookVersion));
}

// Logs the run's session on to the next free numbered output. The store library refuses an
// existing file, so a name taken between the test and the logon moves on to the next number.
static int LogOnToNextOutput(PstSplitEngine& engine) {
    CMainFrame& frame = *engine.MainFrame;
    engine.RdoSession = engine.RunSession;
    if (engine.RdoSession.IsEmpty()) return 0;
    for (int attempt = 0; attempt < kOutputNameAttempts; ++attempt) {
        const std::string path = NumberedOutputPath(engine.OutputStem, engine.OutputNumber);
        if (PathIsTaken(path)) {
            ++engine.OutputNumber;
            continue;
        }
        const bool opened = engine.RdoSession.Call(
            calls::SessionLogon, {path, MissingArgument{}, std::string(kProductName),
                                  MissingArgument{}, MissingArgument{}});
        if (!opened) {
            if (PathIsTaken(path)) {
                ++engine.OutputNumber;
                continue;
            }
            break;
        }
        ++engine.OutputNumber;
        frame.OutputPstPathBase = path;
        engine.OutputPaths.push_back(path);
        if (engine.OpenOutputStoreFolders() == 0) {
            engine.CloseOutputStore();
            return 0;
        }
        return 1;
    }
    engine.RdoSession.ReleaseDispatch();
    return 0;
}

int PstSplitEngine::OpenOutputStore() {
    if (LogOnToNextOutput(*this) == 0) return 0;
    ItemsSinceSizeCheck = 0;
    AutoSplitAtCap = 0;
    const Called<std::string> version = RdoSession.GetOutlookVersion();
    OutlookVersion = version.Ok ? version.Value : std::string();
    if (static_cast<uint64_t>(SourceSize) > CurrentLimits().SourceThreshold) AutoSplitAtCap = 1;
    return 1;
}

int PstSplitEngine::OpenNextOutputStoreBySize() {
    if (LogOnToNextOutput(*this) == 0) return 0;
    const Called<std::string> version = RdoSession.GetOutlookVersion();
    OutlookVersion = version.Ok ? version.Value : std::string();
    const uint64_t cap = CurrentLimits().StoreCap;
    if (static_cast<uint64_t>(MainFrame->SplitSizeBytes) > cap) {
        MainFrame->SplitSizeBytes = static_cast<int64_t>(cap);
    }
    return 1;
}

int PstSplitEngine::OpenOutputStoreFolders() {
    const Called<DispatchDriver> stores = RdoSession.CallObject(calls::SessionStores);
    if (!stores.Ok) return 0;
    const Called<DispatchDriver> store = stores.Value.CallObject(calls::StoresDefaultStore);
    if (!store.Ok) return 0;
    const Called<std::string> entryId = store.Value.CallText(calls::StoreEntryId);
    if (!entryId.Ok) return 0;
    StoreEntryId = entryId.Value;
    const Called<DispatchDriver> root = store.Value.CallObject(calls::StoreRootFolder);
    if (!root.Ok) return 0;
    RootFolder = FolderDispatch(root.Value);
    if (RootFolder.IsEmpty()) {
        ShowMessageDialog(*MainFrame, UiText(MainFrame->Ui, sid::ProductName),
                          UiText(MainFrame->Ui, sid::ErrorAccessingStore), MessageBoxKind::Stop,
                          true);
        return 0;
    }
    const Called<DispatchDriver> subfolders = RootFolder.CallObject(calls::FolderSubfolders);
    if (!subfolders.Ok) return 0;
    const Called<DispatchDriver> deleted =
        subfolders.Value.CallObject(calls::SubfoldersFind, {std::string(kDeletedItemsName)});
    if (!deleted.Ok) return 0;
    DeletedItemsFolder = FolderDispatch(deleted.Value);
    HoldingItems = ItemCollectionDispatch();
    if (!DeletedItemsFolder.IsEmpty()) {
        const Called<DispatchDriver> items = DeletedItemsFolder.GetItems();
        if (!items.Ok) return 0;
        HoldingItems = ItemCollectionDispatch(items.Value);
    }
    return 1;
}

void PstSplitEngine::CloseOutputStore() {
    RootFolder.ReleaseDispatch();
    DeletedItemsFolder.ReleaseDispatch();
    TargetItems.ReleaseDispatch();
    HoldingItems.ReleaseDispatch();
    // A refused log off still drops the session; the next output logs on afresh.
    RdoSession.Logoff();
    RdoSession.ReleaseDispatch();
}

int PstSplitEngine::IsOutputStoreFull(const std::string& path, int32_t useLimit, int64_t limit) {
    const uint64_t bound = useLimit != 0 ? static_cast<uint64_t>(limit) : CurrentLimits().StoreCap;
    struct stat info {};
    // An unknown size is not taken as full: rolling over would meet the same failure again.
    if (::stat(path.c_str(), &info) != 0) return -1;
    // The store keeps an output's length at what it will be once closed. That length grows in
    // whole steps, so the user's limit is reached one step early: the item that then crosses
    // into the next step carries the output past the limit by no more than itself.
    const uint64_t reach =
        static_cast<uint64_t>(info.st_size) + (useLimit != 0 ? kOutputGrowthStep : 0);
    return reach > bound ? 1 : 0;
}

}  // namespace pelmora
