#pragma once
// What the frame does when a stage of the worker reports its end (UM_SCAN_FINISHED,
// UM_TREE_READY, UM_SPLIT_FINISHED). The window and the headless harness both handle those
// messages through these routines, so that the harness runs exactly what the window runs; the
// window adds only the changes to its form.
#include <cstdint>
#include <string>

#include "state/MainFrame.h"

namespace pelmora {

// "\r\n\r\n" followed by a line of 110 asterisks: the end of every entry of the log.
std::string ReportSeparator();
// The log's entry of a source that was not split: its path and one line that says why, closed
// by the line of asterisks that ends every entry.
std::string NotSplitEntry(UiPort& ui, const std::string& sourcePath, const std::string& why);
// The entry of a source that was not split for a reason the job's end gives (no PST, a file
// that could not be opened or read, a record set aside): "Split incomplete" with the reason. A
// job of one file has it as a job of several files has it for each such file.
std::string UnsplitEntry(UiPort& ui, const std::string& sourcePath, const std::string& reason);
// The entry of a source whose split a stop ended before it kept any output: the line that says
// so in place of an output, then the lines that follow (empty, or starting with "\r\n").
std::string StoppedBeforeAnyOutputHead(UiPort& ui, const std::string& sourcePath);

// The index scan ended. Stopped: the log says the run was aborted in the scan of the source
// (and, for a split, that no output was kept, as a stop before the first item says it), the
// job's name is given back and false is returned. Otherwise the writers' item filter is set
// for the job (a date or size split, or a job of several files, counts the source's items and
// applies its filters; a mail-ID or folder split reads its own choice) and true is returned:
// the second stage, the scan-mode run or the split, starts.
bool FinishScanStage(CMainFrame& frame);

// The scan-mode run built the folder tree and the list of addresses. Stopped: false.
// Otherwise they are marked ready for the user's choice, the scanned file remembered, the run
// ended, and true is returned: the window shows them.
bool FinishTreeStage(CMainFrame& frame);

// The split of one file ended; lParam is the message's (kSplitIncomplete when it did not run
// to its end, and the engine has said why; kSplitMatchedNothing when it wrote no item for its
// dates). Stopped: only the job's name is given back, and false is returned. Otherwise a split
// of one file ends the run and, complete, says "Splitting completed." (or that no item lay
// within the dates); the job's name is given back and true is returned.
bool FinishSplitStage(CMainFrame& frame, std::intptr_t lParam);

}  // namespace pelmora
