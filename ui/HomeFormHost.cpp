#include "ui/HomeFormHost.h"

#include <QFileDialog>

#include "app/HomeFormApi.h"
#include "app/state/MainFrame.h"

namespace pelmora {
namespace {

class FrameHost : public HomeFormHost {
  public:
    explicit FrameHost(FrameServices& frame) : frame_(frame) {}
    // The window's check loads the store library and makes the session in one step.
    bool CheckOutputStore() override { return frame_.EnsureOutputReady(); }
    bool EnsureRdoSession() override { return frame_.EnsureOutputReady(); }
    bool StartRun() override {
        return frame_.StartRun(frame_.Frame().App.MultiPstMode != 0 ? StageKind::MultiJob
                                                                    : StageKind::IndexScan);
    }
    void StartSplitStage() override { frame_.PostStartSplit(); }
    void RequestStop() override { frame_.StopRun(); }
    // Batch files come with the batch commands; until then a multiple-PST job is not saved.
    bool SaveJobAsBatch() override { return false; }
    void StateChanged() override { frame_.StateChanged(); }

  private:
    FrameServices& frame_;
};

}  // namespace

std::unique_ptr<HomeFormHost> MakeFrameHost(FrameServices& frame) {
    return std::make_unique<FrameHost>(frame);
}

QStringList HomeFormHost::ChoosePstFiles(QWidget* owner) {
    return QFileDialog::getOpenFileNames(owner, QString(), QString(),
                                         QStringLiteral("PST File (*.pst *.PST)"));
}

QString HomeFormHost::ChooseFolder(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title);
}

}  // namespace pelmora
