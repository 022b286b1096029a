#pragma once
// Output of a scan-mode run for the harness: one JSON line per FOLDER row, then a summary.
#include <string>

namespace pelmora {
struct CMainFrame;
}

namespace pelmora::harness {

// Runs the scan-mode run on the index at ScanResults::IndexPath (closed, COMBINED filled) and
// prints its FOLDER rows, then the counts of folders and items, the collected addresses, the
// layout and the sizes of the index tables. The exit status: 0 when the run ended
// with the tree ready.
int RunScanModeAndPrint(CMainFrame& frame);

}  // namespace pelmora::harness
