#pragma once
// Names and creates the scratch index of the frame's current source file.
#include <ctime>

namespace pelmora {

struct CMainFrame;

// Creates a new index file, never reusing an existing one, in CMainFrame::IndexTempFolder (the
// per-user index cache folder when that is empty), named after JobSettings::SourceBaseName and
// the time, then creates its schema. Sets ScanResults::IndexFileName and ScanResults::IndexPath
// and leaves the database open. False when the folder, the file or the schema cannot be made.
bool CreateScanDatabase(CMainFrame& frame);
bool CreateScanDatabase(CMainFrame& frame, std::time_t now);

}  // namespace pelmora
