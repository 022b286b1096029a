#include "ui/HomeFormHost.h"

#include <QDateTime>
#include <QFileDialog>

#include "app/AppStrings.h"
#include "app/BatchCommands.h"
#include "app/BatchSaveDialog.h"
#include "app/BatchSelectDialog.h"
#include "app/HomeFormApi.h"
#include "app/MainWindow.h"
#include "app/WallClockTime.h"
#include "state/MainFrame.h"
#include "ui/FormStrings.h"

namespace pelmora {
namespace {

class FrameHost : public HomeFormHost {
  public:
    explicit FrameHost(FrameServices& frame) : frame_(frame) {}
    // The window's check loads the store library and makes the session in one step.
    bool CheckOutputStore() override { return frame_.EnsureOutputReady(); }
    bool EnsureRdoSession() override { return frame_.EnsureOutputReady(); }
    bool StartRun() override {
        return frame_.StartRun(frame_.Frame().Job.MultiPstMode ? StageKind::MultiJob
                                                               : StageKind::IndexScan);
    }
    void StartSplitStage() override { frame_.PostStartSplit(); }
    void RequestStop() override { frame_.StopRun(); }
    bool SaveJobAsBatch() override;
    void StateChanged() override { frame_.StateChanged(); }

  private:
    FrameServices& frame_;
};

// Every multiple-PST job is kept as a batch file before it runs: the user picks where (the
// documents folder is proposed), and a job whose file cannot be written does not start.
bool FrameHost::SaveJobAsBatch() {
    CMainFrame& frame = frame_.Frame();
    const BatchJobKind kind = frame.Job.Mode == SplitMode::Date   ? BatchJobKind::Date
                              : frame.Job.Mode == SplitMode::Size ? BatchJobKind::Size
                                                                  : BatchJobKind::None;
    if (kind == BatchJobKind::None) return false;
    auto* window = dynamic_cast<MainWindow*>(&frame_);
    if (!RunSaveBatchDialog(window, frame.Files.BatchSavePath, frame.Files.BatchFilePath, kind,
                            WallClockDateTime(), [window] {
                                if (window != nullptr) window->ShowHelp("batch");
                            })) {
        // Cancelled: the job ends here, and the user is told that nothing was split.
        ShowMessageDialog(frame, FormText(IdProductName).toStdString(),
                          AppString(sid::SplitNotStarted).toStdString(),
                          MessageBoxKind::Information, true);
        return false;
    }
    return WriteBatchOrSayWhy(frame_, frame.Files.BatchSavePath, kind, frame.Job.JobList);
}

}  // namespace

std::unique_ptr<HomeFormHost> MakeFrameHost(FrameServices& frame) {
    return std::make_unique<FrameHost>(frame);
}

QStringList HomeFormHost::ChoosePstFiles(QWidget* owner, const QString& startFolder) {
    return QFileDialog::getOpenFileNames(owner, QString(), startFolder,
                                         FileDialogFilter(FormText(IdPstFileFilter)));
}

QString HomeFormHost::ChooseFolder(QWidget* owner, const QString& title,
                                   const QString& startFolder) {
    return QFileDialog::getExistingDirectory(owner, title, startFolder);
}

}  // namespace pelmora
