#include "state/StageEnds.h"

#include <string>

#include "state/UiPort.h"

namespace pelmora {

bool FinishScanStage(CMainFrame& frame) {
    if (frame.Run.CancelRequested) {
        UiPort& ui = frame.Ui;
        ui.AppendLogText("\r\n " + UiText(ui, sid::SourceFile) + ": \r\n " +
                         frame.Job.SourcePstPath + " \r\n\r\n \r\n " +
                         UiText(ui, sid::AbortedByUser) + " \r\n" + "\r\n\r\n" +
                         std::string(110, '*'));
        frame.Job.JobName.clear();
        return false;
    }
    frame.Job.ItemFilterActive = frame.Job.MultiPstMode || frame.Job.Mode == SplitMode::Date ||
                                 frame.Job.Mode == SplitMode::Size;
    return true;
}

bool FinishTreeStage(CMainFrame& frame) {
    if (frame.Run.CancelRequested) return false;
    if (frame.Job.Mode == SplitMode::MailId || frame.Job.Mode == SplitMode::Folders) {
        frame.Scan.MailIdListReady = true;
        frame.Scan.FolderTreeReady = true;
    }
    frame.Scan.LastScannedPath = frame.Job.SourcePstPath;
    frame.Run.RunEnded = true;
    frame.Run.ScanMode = false;
    return true;
}

bool FinishSplitStage(CMainFrame& frame, std::intptr_t lParam) {
    if (frame.Run.StopRequested) {
        frame.Job.JobName.clear();
        return false;
    }
    if (!frame.Job.MultiPstMode) {
        frame.Run.RunEnded = true;
        // An incomplete split has told the user why; it is no completion. A split that found
        // nothing within its dates says so, and which output it left empty.
        if (lParam == kSplitMatchedNothing) {
            ShowMessageDialog(
                frame, UiText(frame.Ui, sid::SplitCompleteCaption),
                UiText(frame.Ui, sid::NoItemWithinDates, {frame.Job.OutputPstPathBase}),
                MessageBoxKind::Information, true);
        } else if (lParam != kSplitIncomplete) {
            ShowMessageDialog(frame, UiText(frame.Ui, sid::SplitCompleteCaption),
                              UiText(frame.Ui, sid::SplittingCompleted),
                              MessageBoxKind::Information, true);
        }
    }
    frame.Job.JobName.clear();
    return true;
}

}  // namespace pelmora
