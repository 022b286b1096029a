/*
 * Runs the index scan of one source file on the frame's controls. It opens the file, creates the
 * scratch index and lets PstIndexScanner read the file and record what it finds. It then writes
 * the index tables, detects the block encoding from the header's crypt byte and closes the index.
 * The layout comes in through frame.Scan, and the found-data flag, the crypt method and the index
 * path go back there. Every failure branch deletes the index files and returns the form to idle.
 * When the layout must be confirmed and the file's windows decide another one, the index is
 * dropped and the scan runs again in that layout; the second run does not confirm again, because
 * the mark was cleared.
 */
#include "scan/ScanPstIndex.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FullRead.h"
#include "platform/UniqueFd.h"
#include "scan/CreateScanDatabase.h"
#include "scan/LayoutDetection.h"
#include "scan/PstIndexScanner.h"
#include "scan/ScanChunkSize.h"
#include "scan/ScanIndexDb.h"
#include "state/MainFrame.h"

namespace pelmora {
namespace {

// These are the ranges of the two bars. The main bar steps through the callback given to ScanPages
// and is set to its end when the scan is done. The second bar steps once per stage.
constexpr int kScanBarEnd = 500;
constexpr int kStageBarEnd = 12;

void ShowScanControls(CMainFrame& frame) {
    UiPort& ui = frame.Ui;
    ui.ShowControl(FormControl::StatusLine, true);
    ui.ShowControl(FormControl::StopButton, true);
    ui.ShowControl(FormControl::SplitButton, false);
    ui.ShowControl(frame.Run.ScanMode ? FormControl::ProgressBar : FormControl::BusyAnimation,
                   true);
}

// Puts the form back to idle after a scan that ends without handing over.
void ShowIdleControls(CMainFrame& frame) {
    UiPort& ui = frame.Ui;
    ui.ShowControl(FormControl::StopButton, false);
    ui.ShowControl(FormControl::SplitButton, true);
    ui.ShowControl(FormControl::ProgressBar, false);
    ui.ShowControl(FormControl::BusyAnimation, false);
    ui.ShowControl(FormControl::StatusLine, false);
}

// Closes the index and deletes its files, so that no half-made index is used later.
void DiscardScanDatabase(CMainFrame& frame) {
    // The index is closed before its files are removed. The "-wal" and "-shm" files beside it are
    // removed too, and an absent file is ignored.
    ScanIndexOf(frame).Close();
    ScanIndexOf(frame).ForgetScannedBlocks();
    if (!frame.Scan.IndexPath.empty()) {
        const std::string disk = ScanIndexDb::DiskPathOf(frame.Scan.IndexPath);
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(disk + suffix, ignored);
        }
    }
    frame.Scan.IndexPath.clear();
    frame.Scan.IndexFileName.clear();
}

// An empty text removes the index without showing a dialog. The false return lets callers write
// return FailScan(...).
bool FailScan(CMainFrame& frame, const std::string& text) {
    DiscardScanDatabase(frame);
    if (!text.empty()) {
        ShowMessageDialog(frame, UiText(frame.Ui, sid::ProductName), text, MessageBoxKind::Stop,
                          true);
    }
    ShowIdleControls(frame);
    return false;
}

}  // namespace

// Reads one byte at the layout's header offset; a failed read gives 0.
uint8_t HeaderCryptMethod(int fd, bool unicode) {
    uint8_t method = 0;
    const auto& layout = unicode ? kUnicodeFileLayout : kAnsiFileLayout;
    return ReadFull(fd, &method, 1, layout.HeaderCryptMethod) ? method : 0;
}

// A byte that cannot be read counts as valid; only a byte read as 0 gives false.
bool HeaderAllocationMapsValid(int fd, bool unicode) {
    uint8_t valid = 1;
    const auto& layout = unicode ? kUnicodeFileLayout : kAnsiFileLayout;
    return !ReadFull(fd, &valid, 1, layout.HeaderAmapValid) || valid != 0;
}

bool ScanPstIndex(CMainFrame& frame, const std::string& path, const ScanOptions& options) {
    UiPort& ui = frame.Ui;
    ShowScanControls(frame);
    UniqueFd file = OpenSourceOrSay(frame, path);
    if (!file.IsOpen()) {
        ShowIdleControls(frame);
        return false;
    }
    ui.SetProgressRange(FormControl::ProgressBar, 0, kScanBarEnd);
    ui.SetProgressPosition(FormControl::ProgressBar, 0);
    ui.SetProgressStep(FormControl::ProgressBar, 1);
    ui.SetProgressRange(FormControl::SecondProgressBar, 0, kStageBarEnd);
    ui.SetProgressPosition(FormControl::SecondProgressBar, 0);
    ui.SetProgressStep(FormControl::SecondProgressBar, 1);

    // fileSize is 0 when fstat fails or reports a size that is not positive.
    struct stat info {};
    const uint64_t fileSize =
        fstat(file.Get(), &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    ui.SetControlText(FormControl::StatusLine, UiText(ui, sid::ScanningFile, {path}));
    ui.StepProgress(FormControl::SecondProgressBar);

    if (!CreateScanDatabase(frame)) {
        return FailScan(frame, UiText(ui, sid::IndexNotCreated, {frame.IndexTempFolder}));
    }
    if (options.MaxIndexPages) {
        ScanIndexOf(frame).Exec(
            "PRAGMA max_page_count = " + std::to_string(*options.MaxIndexPages) + ";");
    }
    // A layout taken partly from the header is checked against every window as the file is
    // read; this scan clears the mark, so a scan again in the layout found is not checked.
    const bool confirmLayout = frame.Scan.LayoutToConfirm;
    frame.Scan.LayoutToConfirm = false;
    PstLayout layout;
    // Any format other than Ansi, NotPst included, is scanned as Unicode, and 4k pages apply only
    // to Unicode.
    layout.Format = frame.Scan.PstFormat == PstFormat::Ansi ? PstFormat::Ansi : PstFormat::Unicode;
    layout.Pages4k = layout.IsUnicode() && frame.Scan.Uses4kPages;
    PstIndexScanner scanner(ScanIndexOf(frame), layout, file.Get(), fileSize,
                            frame.Run.CancelRequested,
                            HeaderAllocationMapsValid(file.Get(), layout.IsUnicode()));
    if (confirmLayout) scanner.CollectLayoutHits();
    const bool read = scanner.ScanPages(
        options.ChunkBytes.value_or(ScanChunkSize(layout.Pages4k)),
        [&ui] { ui.StepProgress(FormControl::ProgressBar); }, options.Threads.value_or(0));
    if (!read) {
        if (ScanIndexOf(frame).WriteFailed()) {
            return FailScan(frame,
                            UiText(ui, sid::IndexNotWritten, {ScanIndexOf(frame).LastError}));
        }
        return FailScan(frame, UiText(ui, sid::ErrorReadingFile));
    }
    // This is set before the cancel check, so a cancelled scan still records whether anything was
    // found.
    frame.Scan.ScanFoundData = scanner.FoundNodes() && scanner.BlockCount() > 0 ? 1 : 0;

    if (frame.Run.CancelRequested) {
        // A cancelled scan leaves no index to be used by a later run.
        frame.Scan.CryptMethod = 0;
        DiscardScanDatabase(frame);
        ShowIdleControls(frame);
        if (!frame.Job.MultiPstMode) ui.SendFrameMessage(UM_SCAN_FINISHED, 0);
        return false;
    }
    // found starts with the current page size, and DecidePstFormat may change it. When both format
    // and page size match, the index just made is kept.
    if (confirmLayout) {
        ScanResults found;  // the layout every window of the file decides
        found.Uses4kPages = frame.Scan.Uses4kPages;
        const PstFormat format = DecidePstFormat(scanner.LayoutHitsFound(), found);
        if (format != frame.Scan.PstFormat || found.Uses4kPages != frame.Scan.Uses4kPages) {
            DiscardScanDatabase(frame);
            // Closes the file before the recursive call opens it again.
            file.Reset();
            frame.Scan.PstFormat = format;
            frame.Scan.Uses4kPages = found.Uses4kPages;
            if (format != PstFormat::NotPst) return ScanPstIndex(frame, path, options);
            // The file changed since the detection: it holds no page of any layout now.
            ShowMessageDialog(frame, "", UiText(ui, sid::NotValidPst), MessageBoxKind::Stop, true);
            ShowIdleControls(frame);
            return false;
        }
    }
    // Without a node and a block the file holds nothing of a PST, whatever its layout.
    if (!frame.Scan.ScanFoundData) {
        DiscardScanDatabase(frame);
        ShowMessageDialog(frame, "", UiText(ui, sid::NotValidPst), MessageBoxKind::Stop, true);
        ShowIdleControls(frame);
        return false;
    }
    // Tables are written only after the cancel, layout and found-data checks, so a discarded index
    // is never filled.
    if (!scanner.WriteIndexTables()) {
        return FailScan(frame, UiText(ui, sid::IndexNotWritten, {ScanIndexOf(frame).LastError}));
    }
    ui.StepProgress(FormControl::SecondProgressBar);
    ui.StepProgress(FormControl::SecondProgressBar);
    ui.SetControlText(FormControl::StatusLine, UiText(ui, sid::CollectingMailboxObjects));
    ui.StepProgress(FormControl::SecondProgressBar);

    // This needs the file still open, which is why it comes before file.Reset below.
    frame.Scan.CryptMethod = ScanIndexOf(frame).DetectBlockEncoding(
        file.Get(), HeaderCryptMethod(file.Get(), layout.IsUnicode()));

    ui.SetProgressPosition(FormControl::ProgressBar, kScanBarEnd);
    file.Reset();
    ui.StepProgress(FormControl::SecondProgressBar);
    ScanIndexOf(frame).Close();
    // If the index is still open after Close, closing failed.
    if (ScanIndexOf(frame).IsOpen()) {
        return FailScan(frame, UiText(ui, sid::IndexNotClosed, {ScanIndexOf(frame).LastError}));
    }
    if (!frame.Job.MultiPstMode) ui.SendFrameMessage(UM_SCAN_FINISHED, 0);
    return true;
}

}  // namespace pelmora
