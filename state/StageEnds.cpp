#include "state/StageEnds.h"

#include <string>

#include "state/UiPort.h"

namespace pelmora {

std::string ReportSeparator() { return "\r\n\r\n" + std::string(110, '*'); }

std::string NotSplitEntry(UiPort& ui, const std::string& sourcePath, const std::string& why) {
    return "\r\n " + UiText(ui, sid::SourceFile) + ": \r\n " + sourcePath + " \r\n\r\n \r\n " +
           why + " \r\n" + ReportSeparator();
}

std::string UnsplitEntry(UiPort& ui, const std::string& sourcePath, const std::string& reason) {
    return NotSplitEntry(ui, sourcePath, UiText(ui, sid::SplitIncomplete) + ": " + reason);
}

std::string StoppedBeforeAnyOutputHead(UiPort& ui, const std::string& sourcePath) {
    return "\r\n " + UiText(ui, sid::SourceFile) + ": \r\n " + sourcePath + " \r\n\r\n " +
           UiText(ui, sid::StoppedBeforeAnyItem);
}

bool FinishScanStage(CMainFrame& frame) {
    if (frame.Run.CancelRequested) {
        UiPort& ui = frame.Ui;
        const std::string& source = frame.Job.SourcePstPath;
        // A scan pass makes no output; a split stopped in its scan kept none, which its entry
        // says as a split stopped before its first item does.
        ui.AppendLogText(frame.Run.ScanMode
                             ? NotSplitEntry(ui, source, UiText(ui, sid::AbortedByUser))
                             : StoppedBeforeAnyOutputHead(ui, source) + "\r\n " +
                                   UiText(ui, sid::AbortedByUser) + ReportSeparator());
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
