// The scan-mode run: after the whole-file index scan, extracts folders and items from the
// index, builds the folder tree and collects the mail addresses, so that the user can tick
// folders or addresses before the split. Nothing is written to an output store here.
#include "pst/NamedPropMap.h"
#include "scan/FolderExtraction.h"
#include "scan/ScanIndexDb.h"
#include "split/PstSplitEngine.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

constexpr int kScanBarEnd = 101;

}  // namespace

void PstSplitEngine::ScanPstFile(CMainFrame& frame) {
    MainFrame = &frame;
    UiPort& ui = frame.Ui;
    ScanIndexDb& index = ScanIndexOf(frame);
    Reader.NameMapPending = true;

    // Every end of the run closes the index and the source and leaves the form usable. A run
    // that fails marks itself ended, so that the worker reports its end; a stop was marked
    // ended by the Stop command.
    auto finish = [&] {
        Extraction.FolderTreeItems.clear();
        index.NameMapNodes64.clear();
        index.Close();
        const bool closed = !index.IsOpen();
        if (!closed) {
            ShowMessageDialog(frame, UiText(ui, sid::ProductName),
                              UiText(ui, sid::IndexNotClosed, {index.LastError}),
                              MessageBoxKind::Stop, true);
        }
        MainFrame = nullptr;
        Reader.NamedPropMap.reset();
        Item.CurrentItem = nullptr;
        Reader.SourceFd.Reset();
        Reader.SourceBlocks.reset();
        Reader.FailedChecksums.reset();
        return closed;
    };
    auto fail = [&](const std::string& text) {
        ShowMessageDialog(frame, UiText(ui, sid::ProductName), text, MessageBoxKind::Stop, true);
        ShowIdleForm(ui);
        frame.Run.RunEnded = true;
        finish();
    };
    auto stopped = [&] {
        ShowIdleForm(ui);
        finish();
    };

    // A scan that was cancelled or failed left no index to open.
    if (frame.Scan.IndexPath.empty()) {
        if (frame.Run.StopRequested) {
            stopped();
        } else {
            fail(UiText(ui, sid::NoScanIndex, {frame.Job.SourcePstPath}));
        }
        return;
    }
    index.OpenOrCreate(frame.Scan.IndexPath);
    if (!index.IsOpen()) {
        fail(UiText(ui, sid::IndexNotOpened, {index.LastError}));
        return;
    }
    TempFolderUtf8 = frame.SplitTempFolder + "/";

    if (!OpenSource(frame)) {
        fail(UiText(ui, sid::ErrorOpeningFile));
        return;
    }
    // The file's live node B-tree tells which copy of a moved item the tree counts; what it
    // finds damaged is reported by the split, which reads both trees again.
    NoteUnreadableIndexPages(false);
    // A folder whose own block fails its checksum is named by its parent's hierarchy table; the
    // split that follows counts the block.
    if (!LoadFailedChecksumBlocks() || !LoadSourceNamedPropMap(frame)) {
        fail(UiText(ui, sid::IndexNotRead, {index.LastError}));
        return;
    }

    ui.ShowControl(FormControl::ProgressBar, true);
    ui.ShowControl(FormControl::StatusLine, true);
    if (frame.Job.Mode == SplitMode::Folders) {
        ui.SetProgressRange(FormControl::ProgressBar, 0, kScanBarEnd);
    } else if (frame.Job.Mode == SplitMode::MailId) {
        ui.SetProgressRange(FormControl::ProgressBar, 0, kScanBarEnd);
        ui.SetControlText(FormControl::StatusLine, UiText(ui, sid::GettingEmailIdList));
    }
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.StepProgress(FormControl::ProgressBar);
    if (frame.Job.Mode == SplitMode::Folders) {
        ui.SetProgressPosition(FormControl::ProgressBar, 0);
        ui.SetControlText(FormControl::StatusLine, UiText(ui, sid::GettingFolderList));
    }
    if (frame.Run.PollStop()) {
        stopped();
        return;
    }

    if (!RunExtractionSequence()) {
        fail(UiText(ui, sid::IndexNotWritten, {index.LastError}));
        return;
    }
    // A failed block look-up would leave out of the tree what the file holds.
    if (const std::string failure = BlockLookupFailure(); !failure.empty()) {
        fail(UiText(ui, sid::IndexNotRead, {failure}));
        return;
    }
    // A stopped extraction leaves partial tables: no tree, no completion mark, and nothing
    // tells the frame that this file was scanned, so no later run uses the index.
    if (frame.Run.PollStop()) {
        stopped();
        return;
    }

    frame.Scan.TreeRootItem = ui.SendFrameMessage(UM_TREE_RESET, 0);
    Extraction.FolderTreeItems.clear();
    Extraction.FolderTreeItems.emplace(kRootPath, frame.Scan.TreeRootItem);
    if (!BuildFolderTree()) {
        fail(UiText(ui, sid::IndexNotRead, {index.LastError}));
        return;
    }
    // The window takes the tree of a stopped listing away; the index is not marked complete.
    if (frame.Run.PollStop()) {
        stopped();
        return;
    }
    if (!index.MarkScanComplete()) {
        fail(UiText(ui, sid::IndexNotRead, {index.LastError}));
        return;
    }
    ui.SetProgressPosition(FormControl::ProgressBar, 100);

    if (frame.Run.SplitRun) {
        // The run hands over to a split of the same file.
        ui.SetControlText(FormControl::StatusLine,
                          UiText(ui, sid::SplittingPstFile, {frame.Job.SourcePstPath}));
        ui.SetProgressRange(FormControl::ProgressBar, 0, 100);
        ui.SetProgressPosition(FormControl::ProgressBar, 0);
        ui.SetProgressStep(FormControl::ProgressBar, 1);
        if (!finish()) frame.Run.RunEnded = true;
        ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
        return;
    }
    ui.SetProgressStep(FormControl::ProgressBar, 1);
    if (frame.Job.Mode == SplitMode::MailId) {
        ui.SetControlText(FormControl::StatusLine, UiText(ui, sid::GettingEmailIdList));
    }
    const bool closed = finish();
    if (!closed) {
        ShowIdleForm(ui);
        frame.Run.RunEnded = true;
        return;
    }
    if (frame.Run.ScanMode) {
        ui.SendFrameMessage(UM_TREE_READY, 0);
        frame.Run.ScanMode = false;
        frame.Scan.FolderTreeReady = true;
        ui.SetProgressPosition(FormControl::ProgressBar, kScanBarEnd);
    }
    ShowIdleForm(ui);
}

}  // namespace pelmora
