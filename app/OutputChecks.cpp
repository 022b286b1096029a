/*
 * Makes sure the frame holds a live session from the output store library before a split writes:
 * the library path comes from the setting or from the program folder, and EnsureOutputSession
 * either reuses a kept session or probes the library, points the loader at it, creates a session
 * and reads its version.
 */
#include "app/OutputChecks.h"

#include <QDir>
#include <QLibrary>

#include "app/AppStrings.h"
#include "split/AutomationWrappers.h"
#include "split/RedemptionLoader.h"
#include "state/MainFrame.h"

namespace pelmora {

QString OutputLibraryPath(const QString& exePath64Bit, const QString& programFolder) {
    const QString configured =
        QString::fromStdString(PstStoreLibraryPath(exePath64Bit.toStdString()));
    // An empty configured path falls back to the library file beside the program.
    return configured.isEmpty()
               ? QDir(programFolder).filePath(QString::fromUtf8(pststore::kLibraryFileName))
               : configured;
}

bool EnsureOutputSession(CMainFrame& frame, const QString& libraryPath) {
    auto refuse = [&frame](const QString& text) {
        ShowMessageDialog(frame, AppString(sid::SplitCaption).toStdString(), text.toStdString(),
                          MessageBoxKind::Stop, true);
        return false;
    };
    // A kept, non-empty session skips every check, so a second call loads nothing and reads no
    // version.
    if (frame.RdoSession && !frame.RdoSession->IsEmpty()) return true;
    // The loader keeps its reasons in the debug trace; ask the system loader once more here,
    // so the user reads why the library does not load.
    QLibrary probe(libraryPath);
    if (!probe.load()) {
        return refuse(AppString(sid::StoreLibraryNotLoaded).arg(probe.errorString()));
    }
    SetRedemptionDllPath(libraryPath.toStdString());
    RdoSessionDispatch session(DispatchDriver(CreateRdoSession(pststore::kSessionClassId)));
    if (session.IsEmpty()) {
        return refuse(AppString(sid::StoreLibraryNoSession).arg(libraryPath));
    }
    const std::string version = session.GetOutlookVersion().Value;
    // The major number is the text before the first dot: "10.2" gives "10"; with no dot, find
    // gives npos and substr keeps the whole text.
    const std::string major = version.substr(0, version.find('.'));
    // Any other major, an empty version included, gives 1.
    frame.OutlookUsesUnicode = (major == "9" || major == "10") ? 0 : 1;
    // The session is stored only after every check passed, so a failure leaves RdoSession as it
    // was.
    frame.RdoSession = std::make_shared<RdoSessionDispatch>(std::move(session));
    return true;
}

}  // namespace pelmora
