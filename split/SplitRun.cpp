// The split of one source PST on the worker: prepares the form, opens the source, runs the
// walk of the job's option, writes the size report's frame and tells the frame that the split
// is over. No other process is ever looked for or ended.
#include "split/PstSplitEngine.h"
#include "split/SplitReport.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int kProgressEnd = 100;

}  // namespace

bool PstSplitEngine::SplitCannotEndComplete() const {
    const SplitTally& tally = Results.Tally;
    return (MainFrame != nullptr && MainFrame->Run.StopRequested) ||
           !Results.LastSplitFailure.empty() || !Reader.SourceShortfall.empty() ||
           tally.ItemsLost() != 0 || tally.ItemsWrittenIncompletely != 0 ||
           tally.ChecksumFailedBlocks != 0 || tally.ItemsFromOlderCopies != 0 ||
           tally.UnreadFolders != 0 || tally.ItemsInLostAndFound != 0;
}

bool PstSplitEngine::WroteNothingWithinDates() const {
    if (MainFrame == nullptr || MainFrame->Job.Mode != SplitMode::Date || SplitCannotEndComplete())
        return false;
    for (uint32_t count : Results.WrittenItemCounts)
        if (count != 0) return false;
    return true;
}

void PstSplitEngine::SplitPstFile(CMainFrame& frame, bool notify) {
    MainFrame = &frame;
    UiPort& ui = frame.Ui;
    NotifyFrame = notify;
    Results.LastSplitCompleted = false;
    Results.LastSplitFailure.clear();
    Results.NothingWithinDates = false;
    Results.Tally = {};
    Results.LossNotes.clear();
    Results.ChecksumFailedCounted.clear();
    Results.SourceItemCounts.fill(0);
    Results.WrittenItemCounts.fill(0);
    Output.FolderPathList.clear();
    Output.OutputPaths.clear();
    Reader.SourceShortfall.clear();
    Reader.SourceSizeFound = 0;

    ui.ShowControl(FormControl::StatusLine, true);
    ui.ShowControl(FormControl::StopButton, true);
    ui.ShowControl(FormControl::SplitButton, false);
    ui.ShowControl(frame.Run.ScanMode ? FormControl::ProgressBar : FormControl::BusyAnimation,
                   true);
    Reader.NameMapPending = true;
    ui.SetControlText(FormControl::StatusLine,
                      UiText(ui, sid::SplittingPstFile, {frame.Job.SourcePstPath}));
    ui.SetProgressRange(FormControl::ProgressBar, 0, kProgressEnd);
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.SetProgressStep(FormControl::ProgressBar, 1);

    // The writers' temporary files go into an owner-only folder under the cache folder.
    if (frame.SplitTempFolder.empty() && !MakeSplitTempFolder(frame)) {
        Results.LastSplitFailure = UiText(ui, sid::NoTemporaryFolder);
    }
    TempFolderUtf8 = frame.SplitTempFolder.empty() ? std::string() : frame.SplitTempFolder + "/";

    if (Results.LastSplitFailure.empty() && Output.RunSession.IsEmpty()) {
        Results.LastSplitFailure = UiText(ui, sid::StoreLibraryNotLoadedReason);
    }
    if (Results.LastSplitFailure.empty() && !OpenSource(frame)) {
        Results.LastSplitFailure = UiText(ui, sid::SourceNotOpenedReason);
    }
    // A cut-off file is split as far as it can be read, and the run says it was cut off.
    if (Results.LastSplitFailure.empty()) {
        NoteSourceShortfall();
        NoteUnreadableIndexPages();
    }
    if (Results.LastSplitFailure.empty()) {
        if (frame.Job.Mode == SplitMode::Size) {
            SplitBySize();
            AppendSizeSplitSummary();
        } else {
            SplitByCriteria();
        }
    } else {
        // Nothing was split: the log still says which file failed and why.
        ui.AppendLogText(SizeSplitHeading(ui, frame.Job.SourcePstPath) + ReportEndLines() +
                         ReportSeparator());
    }
    if (Results.LastSplitFailure.empty()) Results.LastSplitFailure = SourceShortfallText();
    // Items found, or named by the source's tables, and not written, or written without a part
    // of them, leave the split incomplete: its end says how many, each kind under its own name.
    // Items a failure already accounts for (a refused save, an output that could not be finished)
    // are said by it.
    const SplitTally& tally = Results.Tally;
    if (!frame.Run.StopRequested) {
        std::vector<std::string> lost;
        if (tally.UnreadOrMissing() != 0)
            lost.push_back(
                UiText(ui, sid::ItemsLostReason, {std::to_string(tally.UnreadOrMissing())}));
        if (tally.ItemsInLostAndFound != 0)
            lost.push_back(ui.Text(sid::ItemsInLostAndFound) + ": " +
                           std::to_string(tally.ItemsInLostAndFound));
        // A folder kept without its own data has lost its own values.
        if (tally.UnreadFolders != 0)
            lost.push_back(ui.Text(sid::UnreadFolders) + ": " +
                           std::to_string(tally.UnreadFolders));
        // What was read from a block that failed its checksum was written as it was read, and
        // may have been altered: the user is told how many, and the log names what they held.
        if (tally.ChecksumFailedBlocks != 0)
            lost.push_back(ui.Text(sid::ChecksumFailedBlocks) + ": " +
                           std::to_string(tally.ChecksumFailedBlocks));
        // Written without a part is written, not lost: said under its own name, whatever
        // else ended the split.
        if (tally.ItemsWrittenIncompletely != 0)
            lost.push_back(ui.Text(sid::ItemsWrittenIncompletely) + ": " +
                           std::to_string(tally.ItemsWrittenIncompletely));
        if (tally.ItemsFromOlderCopies != 0)
            lost.push_back(ui.Text(sid::ItemsFromOlderCopies) + ": " +
                           std::to_string(tally.ItemsFromOlderCopies));
        if (Results.LastSplitFailure.empty()) {
            if (tally.ItemsWithoutDestination != 0)
                lost.push_back(ui.Text(sid::ItemsWithoutFolder) + ": " +
                               std::to_string(tally.ItemsWithoutDestination));
            if (tally.ItemsNotSaved != 0)
                lost.push_back(ui.Text(sid::ItemsNotSaved) + ": " +
                               std::to_string(tally.ItemsNotSaved));
        }
        for (const std::string& part : lost)
            Results.LastSplitFailure =
                Results.LastSplitFailure.empty() ? part : Results.LastSplitFailure + "; " + part;
    }
    Reader.SourceFd.Reset();
    Reader.SourceBlocks.reset();
    Reader.FailedChecksums.reset();
    Results.LastSplitCompleted = Results.LastSplitFailure.empty() && !frame.Run.StopRequested;
    Results.NothingWithinDates = Results.LastSplitCompleted && WroteNothingWithinDates();
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.SetProgressPosition(FormControl::ProgressBar, -1);
    // The form is idle before the failure is said.
    if (!Results.LastSplitFailure.empty()) {
        ShowIdleForm(ui);
        ui.ShowControl(FormControl::BusyAnimation, false);
        ShowMessageDialog(frame, UiText(ui, sid::ProductName),
                          UiText(ui, sid::SplitDidNotComplete, {Results.LastSplitFailure}),
                          MessageBoxKind::Stop, true);
    }
    if (notify) {
        ui.SendFrameMessage(UM_SPLIT_FINISHED, !Results.LastSplitFailure.empty() ? kSplitIncomplete
                                               : Results.NothingWithinDates ? kSplitMatchedNothing
                                                                            : 0);
    }
    MainFrame = nullptr;
}

}  // namespace pelmora
