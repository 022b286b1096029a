#pragma once
// What the home form needs of the window around it and of the engine: the checks and starts of
// a run, Stop, and the dialogs that pick files and folders. The window implements it; tests
// use a fake that records the calls.
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace pelmora {

class FrameServices;

class HomeFormHost {
  public:
    virtual ~HomeFormHost() = default;

    // Output-store checks before a split (the store library loads, a session can be made);
    // false when refused, after the host has said why.
    virtual bool CheckOutputStore() = 0;
    // The session the split writes through exists or is made now; false when it cannot be.
    virtual bool EnsureRdoSession() = 0;
    // Starts the first worker of a run (the index scan, or a multiple-PST job); the frame sets
    // Busy before the worker starts and starts the next stage. False when none was started.
    virtual bool StartRun() = 0;
    // Starts the split stage over the index of the last scan.
    virtual void StartSplitStage() = 0;
    // The Stop button: holds the worker at its gate, asks, sets the stop flags, lets it go on.
    virtual void RequestStop() = 0;
    // Saves a multiple-PST job as a batch file; false when the user gave no place for it.
    virtual bool SaveJobAsBatch() = 0;
    // What the window's commands read has changed (file rows, mode flags).
    virtual void StateChanged() {}

    // The file and folder pickers. startFolder: where the file picker opens.
    virtual QStringList ChoosePstFiles(QWidget* owner, const QString& startFolder);
    // startFolder: where the picker opens (the folder in use, or the user's home); an empty
    // one or one that no longer exists leaves the choice to the picker.
    virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& startFolder);
};

// The host over the frame window's services.
std::unique_ptr<HomeFormHost> MakeFrameHost(FrameServices& frame);

}  // namespace pelmora
