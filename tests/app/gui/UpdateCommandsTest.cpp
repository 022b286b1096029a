// The update wizard in the program: the Update Wizard command opens it modally over the
// window, and the wizard's settings are the program's own.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QWizard>
#include <functional>

#include "TestSupport.h"
#include "app/AppSettings.h"
#include "app/Commands.h"
#include "program/UpdateCommands.h"
#include "update/UpdateHost.h"
#include "update/UpdateStrings.h"

namespace pelmora::test {
namespace {

// Runs `act` on the wizard once the command has opened it over the window.
void WhenTheWizardIsOpen(MainWindow& window, std::function<void(QWizard*)> act) {
    WhenUp(
        window, [] { return qobject_cast<QWizard*>(QApplication::activeModalWidget()); },
        [act = std::move(act)](QWidget& wizard) { act(static_cast<QWizard*>(&wizard)); });
}

}  // namespace

class UpdateCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void TheCommandOpensTheWizardOverTheWindow() {
        WindowFixture fx([](CMainFrame&, StageKind) {});
        UpdateCommands updates(fx.Window());
        QString title;
        WhenTheWizardIsOpen(fx.Window(), [&title](QWizard* wizard) {
            title = wizard->windowTitle();
            wizard->reject();
        });
        fx.Window().RunCommand(cmd::UpdateWizard);
        QVERIFY(!title.isEmpty());
    }

    // A build from source is started with the installer settings the build writes: the wizard
    // knows the program's version and says why it cannot look for updates, and does not ask
    // for a reinstallation.
    void ABuildFromSourceKnowsItsVersion() {
        const AppSettings built =
            LoadSettings({QStringLiteral(PELMORA_BUILD_SETTINGS), QStringLiteral("/nonexistent")});
        QCOMPARE(built.Version, QStringLiteral(PELMORA_VERSION));
        QCOMPARE(built.ExeName, QStringLiteral("pelmora"));
        QCOMPARE(built.Path, QStringLiteral(PELMORA_PROGRAM_DIR));

        WindowFixture fx([](CMainFrame&, StageKind) {}, QString(),
                         QStringLiteral(PELMORA_BUILD_SETTINGS));
        UpdateCommands updates(fx.Window());
        QString status;
        WhenTheWizardIsOpen(fx.Window(), [&status](QWizard* wizard) {
            auto* text = wizard->findChild<QLabel*>(QStringLiteral("statusText"));
            // The check may have answered before the wizard was seen; otherwise wait for it.
            const QString answer = AppString(update::kNoUpdateAddress).arg(PELMORA_VERSION);
            (void)QTest::qWaitFor([&] { return text->text() == answer; }, 30000);
            status = text->text();
            wizard->reject();
        });
        fx.Window().RunCommand(cmd::UpdateWizard);
        QCOMPARE(status, AppString(update::kNoUpdateAddress).arg(PELMORA_VERSION));
    }

    // The start-up check runs only with AutoUpdate on; the wizard's choice is stored at once
    // in the user's settings and seen by the window.
    void AutoUpdateIsTheUsersSetting() {
        WindowFixture fx([](CMainFrame&, StageKind) {});
        UpdateCommands updates(fx.Window());
        updates.CheckAtStartup();  // AutoUpdate is off: nothing opens, nothing waits
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!updates.Host().AutoUpdate());
        updates.Host().SetAutoUpdate(true);
        QVERIFY(updates.Host().AutoUpdate());
        QCOMPARE(QSettings(fx.Window().SettingsPaths().User, QSettings::IniFormat)
                     .value("AutoUpdate")
                     .toInt(),
                 1);
        QCOMPARE(fx.Window().AutoUpdateAtStartup, 1);
    }
};

int RunUpdateCommandsTest(int argc, char** argv) {
    UpdateCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "UpdateCommandsTest.moc"
