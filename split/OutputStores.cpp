// Output stores: choosing the next free numbered path, logging the run's session on to it
// (which creates the file), fetching the folders the walks and writers need, and the size
// limits that decide when an output is full.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/HeldPaths.h"
#include "platform/MadeFiles.h"
#include "split/OutputNames.h"
#include "split/PstSplitEngine.h"
#include "split/StoreReasonText.h"
#include "state/MainFrame.h"
#include "state/NamedStrings.h"
#include "state/SystemErrors.h"
#include "state/UiPort.h"

namespace pelmora {
namespace {

constexpr const char* kProductName = "Pelmora";
constexpr const char* kDeletedItemsName = "Deleted Items";
// Outputs tried before a run gives up on finding a free name.
constexpr int kOutputNameAttempts = 100000;
// Outputs made and then lost to another run's cleanup before a run gives up. A race loses a
// name now and then; a file that vanishes every time will vanish at the next name too.
constexpr int kLostOutputAttempts = 8;
// The store writes the Unicode layout, whose files end on a whole allocation-map range.
constexpr uint64_t kOutputGrowthStep = 253952;

bool PathIsTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A partial output renamed or removed is no longer the run's to clean up.
void ForgetPartialOutput(const PstSplitEngine& engine, const std::string& partial) {
    if (engine.MainFrame != nullptr) ForgetMadeFile(engine.MainFrame->MadeFilesRecord, partial);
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
    return Output.LimitsOverride ? *Output.LimitsOverride
                                 : OutputStoreLimitsFor(MajorVersionOf(Output.OutlookVersion));
}

// Logs the run's session on to the next free numbered output, written under its partial name
// until it is closed. The store library refuses an existing file, so a name taken between the
// test and the logon moves on to the next number.
static bool LogOnToNextOutput(PstSplitEngine& engine) {
    CMainFrame& frame = *engine.MainFrame;
    engine.Output.RdoSession = engine.Output.RunSession;
    if (engine.Output.RdoSession.IsEmpty()) return false;
    const std::string& record = frame.MadeFilesRecord;
    int lostOutputs = 0;
    for (int attempt = 0; attempt < kOutputNameAttempts; ++attempt) {
        const std::string path =
            NumberedOutputPath(engine.Output.OutputStem, engine.Output.OutputNumber);
        const std::string partial = PartialOutputPath(path);
        if (PathIsTaken(path) || PathIsTaken(partial)) {
            ++engine.Output.OutputNumber;
            continue;
        }
        // Recorded before it is made, so that a run killed at any point leaves no partial
        // output that the cleanup of its folder does not know of.
        RecordMadeFile(record, partial);
        const DispatchResult logon = engine.Output.RdoSession.InvokeHelper(
            calls::SessionLogon, {partial, MissingArgument{}, std::string(kProductName),
                                  MissingArgument{}, MissingArgument{}});
        engine.Output.LogonRefusal = logon.Ok() ? DispatchValue{} : logon.Value;
        if (!logon.Ok()) {
            // Not made by this run, even where a file of that name appeared meanwhile.
            ForgetMadeFile(record, partial);
            if (PathIsTaken(partial)) {
                ++engine.Output.OutputNumber;
                continue;
            }
            break;
        }
        ++engine.Output.OutputNumber;
        // Held from here until it is published or removed. Another run's cleanup may have
        // taken the file for a left-over between its making and the hold, and removed it: the
        // session is left and the next name made.
        engine.Output.OpenOutputHold = HoldPath(partial);
        if (!engine.Output.OpenOutputHold.IsOpen()) {
            engine.Output.RdoSession.InvokeHelper(calls::SessionLogoff);
            engine.Output.RdoSession = engine.Output.RunSession;
            if (!PathIsTaken(partial) && ++lostOutputs < kLostOutputAttempts) {
                ForgetMadeFile(record, partial);
                continue;
            }
            // Still there yet not to be held, or lost every time: no output of this run could be.
            ::unlink(partial.c_str());
            ForgetMadeFile(record, partial);
            break;
        }
        frame.Job.OutputPstPathBase = path;
        engine.Output.OpenOutputPath = path;
        engine.Output.OpenOutputPartialPath = partial;
        engine.Output.WrittenAtOutputOpen = engine.Results.WrittenItemCounts;
        engine.Output.NotSavedAtOutputOpen = engine.Results.Tally.StoreRefusals();
        if (!engine.OpenOutputStoreFolders()) {
            engine.CloseOutputStore();
            return false;
        }
        return true;
    }
    engine.Output.RdoSession.ReleaseDispatch();
    return false;
}

bool PstSplitEngine::OpenOutputStore() {
    if (!LogOnToNextOutput(*this)) return false;
    Output.ItemsSinceSizeCheck = 0;
    Output.AutoSplitAtCap = false;
    const Called<std::string> version = Output.RdoSession.GetOutlookVersion();
    Output.OutlookVersion = version.Ok ? version.Value : std::string();
    if (static_cast<uint64_t>(Reader.SourceSize) > CurrentLimits().SourceThreshold)
        Output.AutoSplitAtCap = true;
    return true;
}

bool PstSplitEngine::OpenNextOutputStoreBySize() {
    if (!LogOnToNextOutput(*this)) return false;
    const Called<std::string> version = Output.RdoSession.GetOutlookVersion();
    Output.OutlookVersion = version.Ok ? version.Value : std::string();
    const uint64_t cap = CurrentLimits().StoreCap;
    if (static_cast<uint64_t>(MainFrame->Job.SplitSizeBytes) > cap) {
        MainFrame->Job.SplitSizeBytes = static_cast<int64_t>(cap);
    }
    return true;
}

bool PstSplitEngine::OpenOutputStoreFolders() {
    const Called<DispatchDriver> stores = Output.RdoSession.CallObject(calls::SessionStores);
    if (!stores.Ok) return false;
    const Called<DispatchDriver> store = stores.Value.CallObject(calls::StoresDefaultStore);
    if (!store.Ok) return false;
    const Called<std::string> entryId = store.Value.CallText(calls::StoreEntryId);
    if (!entryId.Ok) return false;
    Output.StoreEntryId = entryId.Value;
    const Called<DispatchDriver> root = store.Value.CallObject(calls::StoreRootFolder);
    if (!root.Ok) return false;
    Output.RootFolder = FolderDispatch(root.Value);
    if (Output.RootFolder.IsEmpty()) {
        ShowMessageDialog(*MainFrame, UiText(MainFrame->Ui, sid::ProductName),
                          UiText(MainFrame->Ui, sid::ErrorAccessingStore), MessageBoxKind::Stop,
                          true);
        return false;
    }
    const Called<DispatchDriver> subfolders = Output.RootFolder.CallObject(calls::FolderSubfolders);
    if (!subfolders.Ok) return false;
    const Called<DispatchDriver> deleted =
        subfolders.Value.CallObject(calls::SubfoldersFind, {std::string(kDeletedItemsName)});
    if (!deleted.Ok) return false;
    Output.DeletedItemsFolder = FolderDispatch(deleted.Value);
    Output.HoldingItems = ItemCollectionDispatch();
    if (!Output.DeletedItemsFolder.IsEmpty()) {
        const Called<DispatchDriver> items = Output.DeletedItemsFolder.GetItems();
        if (!items.Ok) return false;
        Output.HoldingItems = ItemCollectionDispatch(items.Value);
    }
    return true;
}

// Gives the finished output its own name; one taken meanwhile by another program moves it on to
// the next free number. Never replaces a file. Empty, or the system's reason.
static std::string PublishOutput(PstSplitEngine& engine) {
    for (int attempt = 0; attempt < kOutputNameAttempts; ++attempt) {
        const std::string& path = engine.Output.OpenOutputPath;
        int moved = ::renameat2(AT_FDCWD, engine.Output.OpenOutputPartialPath.c_str(), AT_FDCWD,
                                path.c_str(), RENAME_NOREPLACE);
        // A file system without the no-replace move: the name is tested first.
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS) && !PathIsTaken(path)) {
            moved = ::rename(engine.Output.OpenOutputPartialPath.c_str(), path.c_str());
        } else if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            errno = EEXIST;
        }
        if (moved == 0) return {};
        if (errno != EEXIST) return SystemErrorText(engine.MainFrame->Ui, errno);
        engine.Output.OpenOutputPath =
            NumberedOutputPath(engine.Output.OutputStem, engine.Output.OutputNumber++);
        engine.MainFrame->Job.OutputPstPathBase = engine.Output.OpenOutputPath;
    }
    return SystemErrorText(engine.MainFrame->Ui, EEXIST);
}

// Lets go of the output's folders and logs its session off: the log off's answer, or success
// when no session was open. A refused log off still drops the session; the next output logs on
// afresh.
static DispatchResult LeaveOutputSession(OutputStoreState& output) {
    output.RootFolder.ReleaseDispatch();
    output.DeletedItemsFolder.ReleaseDispatch();
    output.TargetItems.ReleaseDispatch();
    output.HoldingItems.ReleaseDispatch();
    if (output.RdoSession.IsEmpty()) return {};
    const DispatchResult closed = output.RdoSession.InvokeHelper(calls::SessionLogoff);
    output.RdoSession.ReleaseDispatch();
    return closed;
}

bool PstSplitEngine::CloseOutputStore() {
    const bool hadSession = !Output.RdoSession.IsEmpty();
    const DispatchResult closed = LeaveOutputSession(Output);
    if (!hadSession) return true;
    if (Output.OpenOutputPartialPath.empty()) return closed.Ok();
    std::string why;
    if (!closed.Ok()) {
        why = StoreReasonText(MainFrame->Ui, closed.Value);
        if (why.empty()) why = UiText(MainFrame->Ui, sid::WriteError);
    } else if (OpenOutputRefusedAnItem()) {
        // The split ended at the refused item, so the output lacks it and all that would have
        // followed: under its own name it would pass for a finished part of the source.
        why = UiText(MainFrame->Ui, sid::ItemRefusedReason, {Output.OpenOutputPath});
    } else {
        why = PublishOutput(*this);
    }
    const std::string output = Output.OpenOutputPath;
    const std::string partial = Output.OpenOutputPartialPath;
    Output.OpenOutputPath.clear();
    Output.OpenOutputPartialPath.clear();
    if (why.empty()) {
        Output.OpenOutputHold.Reset();
        ForgetPartialOutput(*this, partial);
        Output.OutputPaths.push_back(output);
        return true;
    }
    // An output without its closing structures is no PST: it goes, and its items with it.
    ::unlink(partial.c_str());
    Output.OpenOutputHold.Reset();
    ForgetPartialOutput(*this, partial);
    for (std::size_t slot = 0; slot < Results.WrittenItemCounts.size(); ++slot) {
        Results.Tally.ItemsNotSaved +=
            Results.WrittenItemCounts[slot] - Output.WrittenAtOutputOpen[slot];
        Results.WrittenItemCounts[slot] = Output.WrittenAtOutputOpen[slot];
    }
    if (MainFrame != nullptr) {
        // The lost output is said too, unless the failure already says just why it was lost.
        const std::string lost = UiText(MainFrame->Ui, sid::OutputNotFinishedReason, {output, why});
        Results.LastSplitFailure =
            Results.LastSplitFailure.empty() || Results.LastSplitFailure == why
                ? lost
                : Results.LastSplitFailure + "; " + lost;
    }
    return false;
}

bool PstSplitEngine::OpenOutputHoldsItems() const {
    return Results.WrittenItemCounts != Output.WrittenAtOutputOpen;
}

bool PstSplitEngine::OpenOutputRefusedAnItem() const {
    return Results.Tally.StoreRefusals() != Output.NotSavedAtOutputOpen;
}

void PstSplitEngine::DiscardOutputStore() {
    // Nothing in it is wanted, so a refused log off loses nothing either.
    LeaveOutputSession(Output);
    if (!Output.OpenOutputPartialPath.empty()) {
        ::unlink(Output.OpenOutputPartialPath.c_str());
        ForgetPartialOutput(*this, Output.OpenOutputPartialPath);
    }
    Output.OpenOutputHold.Reset();
    Output.OpenOutputPath.clear();
    Output.OpenOutputPartialPath.clear();
    // The report names the last output the user has, never the one just removed.
    MainFrame->Job.OutputPstPathBase = Output.OutputPaths.empty() ? "" : Output.OutputPaths.back();
}

int PstSplitEngine::IsOutputStoreFull(const std::string& path, int32_t useLimit, int64_t limit) {
    const uint64_t bound = useLimit != 0 ? static_cast<uint64_t>(limit) : CurrentLimits().StoreCap;
    // The open output grows under its partial name.
    const std::string& onDisk =
        !Output.OpenOutputPartialPath.empty() && path == Output.OpenOutputPath
            ? Output.OpenOutputPartialPath
            : path;
    struct stat info {};
    // An unknown size is not taken as full: rolling over would meet the same failure again.
    if (::stat(onDisk.c_str(), &info) != 0) return -1;
    // The store keeps an output's length at what it will be once closed. That length grows in
    // whole steps, so the user's limit is reached one step early: the item that then crosses
    // into the next step carries the output past the limit by no more than itself.
    const uint64_t reach =
        static_cast<uint64_t>(info.st_size) + (useLimit != 0 ? kOutputGrowthStep : 0);
    return reach > bound ? 1 : 0;
}

}  // namespace pelmora
