#include "program/UpdateCommands.h"

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/MainWindow.h"
#include "app/MessageDialog.h"
#include "update/AutoUpdater.h"
#include "update/UpdateHost.h"
#include "update/UpdateWizard.h"

namespace pelmora {

struct UpdateCommands::Parts {
    // The wizard's view of the program's settings; AutoUpdate is read from and written to the
    // user's file each time, so the window and the wizard never disagree.
    class SettingsHost : public update::UpdateHost {
      public:
        explicit SettingsHost(MainWindow& window) : window_(window) {}

        QString InstalledVersion() const override { return window_.Settings().Version; }
        QString ExeName() const override { return window_.Settings().ExeName; }
        QUrl UpdateAddress() const override { return QUrl(window_.Settings().UpdateAddress); }
        QUrl WhatsNewLink() const override {
            return QUrl(LanguageValue(window_.SettingsPaths(),
                                      window_.LanguageCommandId - cmd::LanguageFirst, "WhatsNew"));
        }
        bool AutoUpdate() const override {
            return LoadSettings(window_.SettingsPaths()).AutoUpdate;
        }
        void SetAutoUpdate(bool on) override {
            SaveAutoUpdate(window_.SettingsPaths(), on);
            window_.AutoUpdateAtStartup = on ? 1 : 0;
        }
        bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override {
            return MessageDialog(parent, caption, text, MessageBoxKind::Question, false).Ask() == 1;
        }

      private:
        MainWindow& window_;
    };

    explicit Parts(MainWindow& window) : Host(window) {}
    update::CAutoUpdater Updater;
    SettingsHost Host;
};

UpdateCommands::UpdateCommands(MainWindow& window)
    : window_(window), parts_(std::make_unique<Parts>(window)) {
    window_.SetCommandHandler(cmd::UpdateWizard, [this] { RunWizard(); });
}

UpdateCommands::~UpdateCommands() = default;

void UpdateCommands::CheckAtStartup() {
    if (!parts_->Host.AutoUpdate()) return;
    update::CheckForUpdateAtStartup(
        parts_->Updater, parts_->Host, &window_,
        [this](const update::UpdateWizardOutcome& outcome) { Finish(outcome.installerPath); });
}

update::UpdateHost& UpdateCommands::Host() { return parts_->Host; }

void UpdateCommands::RunWizard() {
    Finish(update::RunUpdateWizard(parts_->Updater, parts_->Host, &window_).installerPath);
}

// A verified installer goes to the desktop's handler, and the program closes (through its
// usual questions) so that the installer can replace it.
void UpdateCommands::Finish(const QString& installerPath) {
    if (installerPath.isEmpty()) return;
    if (update::OpenDownloadedInstaller(installerPath)) window_.close();
}

}  // namespace pelmora
