#pragma once
// Before a split writes anything: the output store library must load and give a session.
// There is no mail program to look for; the library's own version stands in for its version.
#include <QString>

namespace pelmora {

struct CMainFrame;

// The library path for the ExePath64Bit setting: that folder's libpststore.so, or the one
// beside the program when the setting is empty.
QString OutputLibraryPath(const QString& exePath64Bit, const QString& programFolder);

// Loads the library, makes a test session, reads its version (OutlookUsesUnicode is 0 only for
// versions 9 and 10) and keeps one session in CMainFrame::RdoSession (a kept one is reused).
// On failure the user is told why (the loader's own error for a library that does not load)
// and false comes back; nothing else changes and the program stays open.
bool EnsureOutputSession(CMainFrame& frame, const QString& libraryPath);

}  // namespace pelmora
