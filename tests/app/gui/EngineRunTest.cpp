// The window over the real engine: the placeholder form's Split scans a sample PST end to end
// and shows its folder tree; the output store library loads from beside the program.
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "TestSupport.h"
#include "app/OutputChecks.h"
#include "app/PlaceholderForm.h"
#include "app/RealStages.h"
#include "split/AutomationWrappers.h"

namespace pelmora::test {

class EngineRunTest : public QObject {
    Q_OBJECT
  private slots:
    void PlaceholderSplitScansASampleEndToEnd() {
        WindowFixture fx(&RunEngineStage);
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        form->AddFile(PELMORA_FIXTURES_DIR "/pstsdk-sample1.pst");
        QVERIFY(fx.Window().CommandStates().at(32866).Enabled);
        fx.Window().RunCommand(32866);
        QCOMPARE(fx.Frame().Busy.load(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, 30000);
        QCOMPARE(fx.Frame().Busy.load(), 0);
        QCOMPARE(fx.Frame().FolderTreeReady.load(), 1);
        QVERIFY2(fx.Asked.empty(), fx.Asked.empty() ? "" : qPrintable(fx.Asked[0].Text));
        QTreeWidgetItem* root = form->Tree()->topLevelItem(0);
        QVERIFY(root != nullptr);
        QCOMPARE(root->text(0), QString("Root Item"));
        QVERIFY(root->childCount() > 0);
        QVERIFY(root->isExpanded());
        // The index lives in this run's own scratch folder.
        QVERIFY(QString::fromStdString(fx.Frame().IndexPath).startsWith(fx.Root() + "/cache/run-"));
        QVERIFY(form->SplitButton()->isVisibleTo(form));
    }

    void OutputLibraryLoadsAndAMissingOneIsExplained() {
        WindowFixture fx(&RunEngineStage);
        QVERIFY(!EnsureOutputSession(fx.Frame(), fx.Root() + "/none/libpststore.so"));
        QCOMPARE(int(fx.Asked.size()), 1);
        QVERIFY(fx.Asked[0].Text.contains("libpststore.so"));
        QVERIFY(!fx.Frame().RdoSession || fx.Frame().RdoSession->IsEmpty());

        QVERIFY(EnsureOutputSession(fx.Frame(), PELMORA_STORE_LIBRARY));
        QVERIFY(fx.Frame().RdoSession && !fx.Frame().RdoSession->IsEmpty());
        QCOMPARE(fx.Frame().OutlookUsesUnicode, 1);
        QVERIFY(EnsureOutputSession(fx.Frame(), fx.Root() + "/none/libpststore.so"));  // kept
        QCOMPARE(OutputLibraryPath("", "/opt/pelmora"), QString("/opt/pelmora/libpststore.so"));
        QCOMPARE(OutputLibraryPath("/usr/lib/x", "/opt/pelmora"),
                 QString("/usr/lib/x/libpststore.so"));
    }
};

int RunEngineRunTest(int argc, char** argv) {
    EngineRunTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "EngineRunTest.moc"
