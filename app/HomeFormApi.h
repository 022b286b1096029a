#pragma once
// The slot of the frame's one form. The home form (or a test's stand-in) implements HomeFormApi and
// is handed to MainWindow::SetForm; the frame calls it for the ribbon's form commands and, on the
// user-interface thread, for everything a run shows. The form reaches the frame through
// FrameServices.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <string>

#include "state/UiPort.h"

class QWidget;

namespace pelmora {

struct CMainFrame;

// How a run starts: with the index scan of JobSettings::ScanPstPath, with the tree or split
// stage over the existing index (RunControl::ScanMode chooses), or as a multiple-PST job.
enum class StageKind { IndexScan, TreeOrSplit, MultiJob };

class FrameServices {
  public:
    virtual ~FrameServices() = default;
    virtual CMainFrame& Frame() = 0;
    // Starts a run on a worker; false (and nothing started) while one runs. Busy is set
    // before this returns.
    virtual bool StartRun(StageKind first) = 0;
    // The split stage over the index of an earlier scan pass, started after the caller returns.
    virtual void PostStartSplit() = 0;
    // The Stop button: pauses the worker, asks, stops it on Yes.
    virtual void StopRun() = 0;
    // The output store library loads and gives a session (kept in CMainFrame::RdoSession);
    // otherwise the user has been told why and the split must not start.
    virtual bool EnsureOutputReady() = 0;
    // Something the commands read changed (file rows, mode flags).
    virtual void StateChanged() = 0;
    // The message box; 1 Yes, 2 No, -1 after an OK-only box.
    virtual int Ask(const QString& caption, const QString& text, MessageBoxKind kind,
                    bool okOnly) = 0;
};

class HomeFormApi {
  public:
    virtual ~HomeFormApi() = default;
    virtual QWidget* Widget() = 0;
    virtual void Attach(FrameServices& frame) = 0;

    // Ribbon commands the form carries out.
    virtual int FileRowCount() const = 0;
    virtual void AddPstFiles() = 0;
    virtual void FindPstFiles() = 0;
    virtual void ResetHome() = 0;
    virtual void ClearFileLists() = 0;
    virtual void OnSplit() = 0;
    virtual void OnStop() {}
    // Find PST's search, which runs beside the frame's runs: whether it runs, and its stop
    // question (the walk waits while it is open); true when the user chose to stop it.
    virtual bool SearchRunning() const { return false; }
    virtual bool AskStopSearch() { return false; }
    // Re-captions the form from the current language, after the window switched it.
    virtual void ApplyLanguageToForm() {}

    // What a run shows while it works (always called on the user-interface thread).
    virtual void SetControlText(FormControl control, const QString& text) = 0;
    virtual void ShowControl(FormControl control, bool visible) = 0;
    virtual void SetProgressRange(FormControl bar, int lower, int upper) = 0;
    virtual void SetProgressPosition(FormControl bar, int position) = 0;
    virtual void SetProgressStep(FormControl bar, int step) = 0;
    // Steps the bar that many times at once (a full bar starts again from its beginning): a
    // worker's many steps are drawn once.
    virtual void StepProgress(FormControl bar, int steps) = 0;
    // The mail-ID list's buttons and the list itself, turned off at the end of a run.
    virtual void EnableControl(FormControl, bool) {}
    virtual int MailIdListCount() const { return 0; }
    // The end of a job: the job's files whose split failed or gave no item, each with why,
    // shown modally under the heading of that string id. False when the form has no list of its own
    // for them; the frame then says it in a message box.
    virtual bool ShowFailedFiles(const QStringList&, const QStringList&, int) { return false; }
    // That list is still open. The run does not wait for it, but it ends the job for the user:
    // the commands stay as during the run until it is answered.
    virtual bool RunEndShown() const { return false; }

    // The folder tree: emptied with a new "Root Item" (its handle returned), rows added, a
    // row tied to its folder, a row shown.
    virtual TreeItemHandle ResetTree() = 0;
    virtual TreeItemHandle InsertTreeItem(TreeItemHandle parent, const QString& label,
                                          int image) = 0;
    virtual void SetTreeItemFolder(TreeItemHandle item, uint64_t folderId, int stateImage,
                                   bool holdsItems) = 0;
    virtual void SelectTreeItem(TreeItemHandle item) = 0;

    // Ends of runs: the scan pass's results for the user's choice (addresses in ascending
    // order; the tree expanded from its root), the form usable again after a single-file run
    // or after a multiple-PST job.
    virtual void ShowScanResults(const std::map<std::string, std::string>& mailIds) = 0;
    virtual void EnableControlsAfterRun() = 0;
    virtual void EnableControlsAfterMultiRun(bool scanMode) = 0;
};

}  // namespace pelmora
