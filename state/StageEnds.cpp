#include "state/StageEnds.h"

#include <string>

#include "state/UiPort.h"

namespace pelmora {

std::string NotSplitEntry(UiPort& ui, const std::string& sourcePath, const std::string& why) {
    return "\r\n " + UiText(ui, sid::SourceFile) + ": \r\n " + sourcePath + " \r\n\r\n \r\n " +
           why + " \r\n" + "\r\n\r\n" + std::string(110, '*');
}

bool FinishScanStage(CMainFrame& frame) {
    if (frame.Run.CancelRequested) {
        UiPort& ui = frame.Ui;
        ui.AppendLogText(
            NotSplitEntry(ui, frame.Job.SourcePstPath, UiText(ui, sid::AbortedByUser)));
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
