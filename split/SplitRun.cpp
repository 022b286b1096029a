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
    return (MainFrame != nullptr && MainFrame->Run.StopRequested) ||
           !Results.LastSplitFailure.empty() || !Reader.SourceShortfall.empty() ||
           Results.Tally.AnyEndsIncomplete();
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
    Results.DisputedItemsCounted.clear();
    Results.WalkedRows.clear();
    Results.WalkedFolders.clear();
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
    if (!frame.Run.StopRequested) {
        for (const std::string& part :
             EndReasons(ui, Results.Tally, !Results.LastSplitFailure.empty()))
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
