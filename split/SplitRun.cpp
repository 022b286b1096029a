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

void PstSplitEngine::SplitPstFile(CMainFrame& frame, bool notify) {
    MainFrame = &frame;
    UiPort& ui = frame.Ui;
    NotifyFrame = notify;
    LastSplitCompleted = false;
    LastSplitFailure.clear();
    Tally = {};
    SourceItemCounts.fill(0);
    WrittenItemCounts.fill(0);
    FolderPathList.clear();
    OutputPaths.clear();
    SourceShortfall.clear();

    ui.ShowControl(FormControl::StatusLine, true);
    ui.ShowControl(FormControl::StopButton, true);
    ui.ShowControl(FormControl::SplitButton, false);
    ui.ShowControl(frame.Run.ScanMode ? FormControl::ProgressBar : FormControl::BusyAnimation,
                   true);
    NameMapPending = 1;
    ui.SetControlText(FormControl::StatusLine,
                      UiText(ui, sid::SplittingPstFile, {frame.Job.SourcePstPath}));
    ui.SetProgressRange(FormControl::ProgressBar, 0, kProgressEnd);
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.SetProgressStep(FormControl::ProgressBar, 1);

    // The writers' temporary files go into an owner-only folder under the cache folder.
    if (frame.SplitTempFolder.empty() && !MakeSplitTempFolder(frame)) {
        LastSplitFailure = UiText(ui, sid::NoTemporaryFolder);
    }
    TempFolderUtf8 = frame.SplitTempFolder.empty() ? std::string() : frame.SplitTempFolder + "/";

    if (LastSplitFailure.empty() && RunSession.IsEmpty()) {
        LastSplitFailure = UiText(ui, sid::StoreLibraryNotLoadedReason);
    }
    if (LastSplitFailure.empty() && !OpenSource(frame)) {
        LastSplitFailure = UiText(ui, sid::SourceNotOpenedReason);
    }
    // A cut-off file is split as far as it can be read, and the run says it was cut off.
    if (LastSplitFailure.empty()) NoteSourceShortfall();
    if (LastSplitFailure.empty()) {
        if (frame.Job.Mode == SplitMode::Size) {
            ui.AppendLogText(SizeSplitHeading(ui, frame.Job.SourcePstPath));
            SplitBySize();
            ui.AppendLogText(ReportEndLines() + ReportSeparator());
        } else {
            SplitByCriteria();
        }
    } else {
        // Nothing was split: the log still says which file failed and why.
        ui.AppendLogText(SizeSplitHeading(ui, frame.Job.SourcePstPath) + ReportEndLines() +
                         ReportSeparator());
    }
    if (LastSplitFailure.empty()) LastSplitFailure = SourceShortfall;
    SourceFd.Reset();
    SourceBlocks.reset();
    LastSplitCompleted = LastSplitFailure.empty() && !frame.Run.StopRequested;
    if (!LastSplitFailure.empty()) {
        ShowMessageDialog(frame, UiText(ui, sid::ProductName),
                          UiText(ui, sid::SplitDidNotComplete, {LastSplitFailure}),
                          MessageBoxKind::Stop, true);
    }

    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.SetProgressPosition(FormControl::ProgressBar, -1);
    if (!LastSplitFailure.empty()) {
        ShowIdleForm(ui);
        ui.ShowControl(FormControl::BusyAnimation, false);
    }
    if (notify) {
        ui.SendFrameMessage(UM_SPLIT_FINISHED, LastSplitFailure.empty() ? 0 : kSplitIncomplete);
    }
    MainFrame = nullptr;
}

}  // namespace pelmora
