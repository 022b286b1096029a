#pragma once
// The update wizard: the first page runs the check and tells its result, the second downloads
// the chosen installer and verifies it. The Update Wizard command and the start-up check run it
// with RunUpdateWizard.
#include <QElapsedTimer>
#include <QTimer>
#include <QWizard>
#include <QWizardPage>
#include <functional>
#include <memory>

#include "update/InstallerDownload.h"

class QCheckBox;
class QLabel;
class QProgressBar;

namespace pelmora::update {

class CAutoUpdater;
class UpdateHost;

class CUpdateProcessPage : public QWizardPage {
    Q_OBJECT
  public:
    CUpdateProcessPage(CAutoUpdater& updater, UpdateHost& host, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    // Next: the start-up choice is stored. A wizard cancelled stores nothing.
    bool validatePage() override;

  private:
    void ShowResult(int result);
    void ShowButtons();
    QString NotConfiguredText() const;

    CAutoUpdater& updater_;
    UpdateHost& host_;
    QLabel* status_;
    QLabel* whatsNew_;
    QCheckBox* checkAtStartup_;
    int result_ = 0;  // 0 while the check runs
};

class CUpdateFinalPage : public QWizardPage {
    Q_OBJECT
  public:
    CUpdateFinalPage(CAutoUpdater& updater, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;

    bool Downloading() const { return download_ != nullptr && !ended_; }
    void CancelDownload();
    // The verified installer, once the download has succeeded.
    const QString& InstallerPath() const { return installerPath_; }

  private:
    void StartDownload();
    void ShowProgress(qint64 received, qint64 expected);
    void ShowOutcome(const DownloadOutcome& outcome);

    CAutoUpdater& updater_;
    QLabel* title_;
    QLabel* status_;
    QProgressBar* progress_;
    QLabel* elapsedLabel_;
    QLabel* elapsed_;
    QLabel* hint_;
    QTimer startTimer_;
    QElapsedTimer sinceStart_;
    std::unique_ptr<CUpdateThread> download_;
    bool ended_ = false;
    QString installerPath_;
};

class CUpdatePropertySheet : public QWizard {
    Q_OBJECT
  public:
    CUpdatePropertySheet(CAutoUpdater& updater, UpdateHost& host, QWidget* parent = nullptr);

    // The user cancelled: on the first page, or by stopping a running download.
    bool Cancelled() const { return cancelled_; }
    // The verified installer when the wizard was closed with Finish, else empty.
    QString DownloadedInstallerPath() const;

    void reject() override;

  private:
    UpdateHost& host_;
    CUpdateProcessPage* processPage_;
    CUpdateFinalPage* finalPage_;
    bool cancelled_ = false;
};

struct UpdateWizardOutcome {
    bool cancelled = false;
    QString installerPath;  // verified; empty when nothing is to be installed
};

// Runs the wizard modally. When it returns an installer path, the caller hands the file to
// OpenDownloadedInstaller and ends the program so that the installer can replace it.
UpdateWizardOutcome RunUpdateWizard(CAutoUpdater& updater, UpdateHost& host, QWidget* parent);

// The start-up check: when `AutoUpdate` is on, checks in the background and opens the wizard
// only when something newer is listed, then hands its outcome to `finished`. The window stays
// responsive while the list is fetched.
void CheckForUpdateAtStartup(CAutoUpdater& updater, UpdateHost& host, QWidget* window,
                             std::function<void(const UpdateWizardOutcome&)> finished);

// Opens the verified installer with the desktop's handler for its type, where the user confirms
// the installation; it is never run directly. False when no handler took it.
bool OpenDownloadedInstaller(const QString& path);

}  // namespace pelmora::update
