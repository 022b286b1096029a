#pragma once
// The update wizard's tests: the list parser, the check and the download against a loopback
// server the tests start, the wizard pages driven as a user would, and the harness commands.
#include <QObject>
#include <QTemporaryDir>

namespace pelmora::update::test {

class UpdateTests : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();

    void versionList_data();
    void versionList();
    void installedVersion();

    void checkResults_data();
    void checkResults();
    void checkWithoutUsableSettings();
    void checkUnreachableServer();
    void checkFollowsRedirects();

    void downloadOutcomes_data();
    void downloadOutcomes();
    void downloadCancelledDuringSlowChunks();
    void downloadRefusesLinkedFolder();
    void downloadLimits();
    void downloadFollowsRedirects();

    void wizardUpdateDownloadedAndOffered();
    void wizardShowsFailuresAsFailures_data();
    void wizardShowsFailuresAsFailures();
    void wizardDamagedDownloadIsNotOffered();
    void wizardCancelDuringDownloadAsksFirst();
    void wizardCancelBeforeDownloadStartsAsksNothing();
    void wizardCancelKeepsTheStartUpChoice_data();
    void wizardCancelKeepsTheStartUpChoice();
    void wizardCloseStoresTheStartUpChoice_data();
    void wizardCloseStoresTheStartUpChoice();
    void startupCheckOpensWizardOnlyForNews();

    void harnessCommands();

  private:
    QTemporaryDir cache_;
};

// The longest a test waits for a network event or a wizard's answer. Only a failing test waits
// this long; a machine busy with other tests may need many seconds for what takes milliseconds.
inline constexpr int kEventWaitMs = 60000;

// Files left in the private download folder.
QStringList DownloadedFiles();
QByteArray Sha256Hex(const QByteArray& data);

}  // namespace pelmora::update::test
