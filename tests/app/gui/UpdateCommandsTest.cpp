// The update wizard in the program: the Update Wizard command opens it modally over the
// window, and the wizard's settings are the program's own.
#include <QApplication>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWizard>

#include "TestSupport.h"
#include "app/Commands.h"
#include "program/UpdateCommands.h"
#include "update/UpdateHost.h"

namespace pelmora::test {

class UpdateCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void TheCommandOpensTheWizardOverTheWindow() {
        WindowFixture fx([](CMainFrame&, StageKind) {});
        UpdateCommands updates(fx.Window());
        QString title;
        QTimer::singleShot(0, [&title] {
            auto* wizard = qobject_cast<QWizard*>(QApplication::activeModalWidget());
            if (wizard == nullptr) return;
            title = wizard->windowTitle();
            wizard->reject();
        });
        fx.Window().RunCommand(cmd::UpdateWizard);
        QVERIFY(!title.isEmpty());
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
