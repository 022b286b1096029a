// The window over the real engine: the placeholder form's Split scans a sample PST end to end
// and shows its folder tree, or splits it by size into outputs that pffexport reads back; a
// Stop in the middle of a real split ends the run once. The output store library loads from
// beside the program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "SizeSplitSetup.h"
#include "app/Commands.h"
#include "app/OutputChecks.h"
#include "app/RealStages.h"
#include "pststore/ReaderOutputs.h"
#include "split/AutomationWrappers.h"

namespace pelmora::test {
namespace {

using pststore::test::ReaderRun;
using pststore::test::ReadWithPffExport;

const QString kCompleted = "Splitting completed.";

QStringList OutputsIn(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& info : QDir(folder).entryInfoList({"*.pst"}, QDir::Files, QDir::Name)) {
        paths << info.absoluteFilePath();
    }
    return paths;
}

// What pffexport reads of a PST, exported into a fresh folder under scratch.
ReaderRun Export(const QString& pst, const QTemporaryDir& scratch, const QString& name) {
    QDir(scratch.path()).mkpath(name);
    return ReadWithPffExport(pst.toStdString(), scratch.filePath(name).toStdString());
}

// Every item's subject, over all folders of what pffexport read.
std::vector<std::string> Subjects(const ReaderRun& run) {
    std::vector<std::string> subjects;
    for (const auto& [folder, items] : run.Folders) {
        for (const auto& item : items) subjects.push_back(item.Subject);
    }
    return subjects;
}

}  // namespace

class EngineRunTest : public QObject {
    Q_OBJECT
  private slots:
    void PlaceholderSplitScansASampleEndToEnd() {
        WindowFixture fx(&RunEngineStage);
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        form->AddFile(PELMORA_FIXTURES_DIR "/pstsdk-sample1.pst");
        QVERIFY(fx.Window().CommandStates().at(32866).Enabled);
        fx.Window().RunCommand(32866);
        QCOMPARE(fx.Frame().Run.Busy.load(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.Frame().Scan.FolderTreeReady.load(), 1);
        QVERIFY2(fx.Asked.empty(), fx.Asked.empty() ? "" : qPrintable(fx.Asked[0].Text));
        QTreeWidgetItem* root = form->Tree()->topLevelItem(0);
        QVERIFY(root != nullptr);
        QCOMPARE(root->text(0), QString("Root Item"));
        QVERIFY(root->childCount() > 0);
        QVERIFY(root->isExpanded());
        // The index lives in this run's own scratch folder.
        QVERIFY(QString::fromStdString(fx.Frame().Scan.IndexPath)
                    .startsWith(fx.Root() + "/cache/run-"));
        QVERIFY(form->SplitButton()->isVisibleTo(form));
    }

    // A By Size split started from the window runs the split driver with the real writers:
    // the form comes back idle, the log report names the source and each output, and pffexport
    // finds in the outputs every item it finds in the source, once.
    void SizeSplitFromTheWindowWritesEveryItemOnce() {
        constexpr const char* kSource = "pst2john-2003_no-encryption_quickquick.pst";
        QTemporaryDir out;
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        PlaceholderForm* form =
            PrepareSizeSplit(fx, QString(PELMORA_FIXTURES_DIR "/") + kSource, out.path(), 1);
        fx.Window().RunCommand(cmd::SplitPstFile);
        QCOMPARE(fx.Frame().Run.Busy.load(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 1);
        QCOMPARE(int(fx.Asked.size()), 1);
        QVERIFY(form->SplitButton()->isVisibleTo(form));
        QVERIFY(!form->StopButton()->isVisibleTo(form));
        QVERIFY(fx.Window().CommandStates().at(cmd::SplitPstFile).Enabled);

        const QStringList outputs = OutputsIn(out.path());
        QVERIFY2(outputs.size() >= 2, qPrintable(outputs.join(", ")));
        const QString log = QString::fromStdString(fx.Frame().Run.LogText);
        QVERIFY(log.contains(QString(PELMORA_FIXTURES_DIR "/") + kSource));
        for (const QString& output : outputs) QVERIFY2(log.contains(output), qPrintable(log));

        QTemporaryDir scratch;
        const ReaderRun source =
            Export(QString(PELMORA_FIXTURES_DIR "/") + kSource, scratch, "source");
        QCOMPARE(source.Status, 0);
        std::vector<std::string> expected = Subjects(source);
        std::vector<std::string> written;
        for (int i = 0; i < outputs.size(); ++i) {
            const ReaderRun run = Export(outputs[i], scratch, QString::number(i));
            QCOMPARE(run.Status, 0);
            const std::vector<std::string> subjects = Subjects(run);
            written.insert(written.end(), subjects.begin(), subjects.end());
        }
        QVERIFY(!expected.empty());
        std::sort(expected.begin(), expected.end());
        std::sort(written.begin(), written.end());
        QVERIFY(expected == written);
    }

    // Stop pressed while the real split writes (after its first item): the worker stops at its
    // next poll point, the run ends once with Busy 0 and no completion message, and what was
    // written is a file pffexport reads. The source's 300 mails take the split seconds, so the
    // Stop reaches it long before its end, however late the notice of the first item comes.
    void StopDuringARealSplitEndsOnceWithAReadableOutput() {
        QTemporaryDir out;
        QTemporaryDir sources;
        const QString source = sources.filePath("mails.pst");
        QCOMPARE(QProcess::execute(PELMORA_HARNESS_PATH, {"make-big", source, "--mb", "20"}), 0);
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        PrepareSizeSplit(fx, source, out.path(), 100);
        MainWindow& window = fx.Window();
        bool pressed = false;
        window.Port().SetFrameMessageHandler(
            [&](FrameMessage message, std::intptr_t lParam, uint64_t generation) {
                if (message == UM_ITEM_WRITTEN && !pressed) {
                    pressed = true;
                    window.RunCommand(cmd::Stop);
                }
                return window.Runs().HandleFrameMessage(message, lParam, generation);
            });
        window.RunCommand(cmd::SplitPstFile);
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QVERIFY(pressed);
        QCOMPARE(fx.Frame().Run.StopRequested.load(), 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 0);
        QTRY_VERIFY(fx.WorkersEnded());
        QCOMPARE(fx.RunsFinished, 1);

        const QString log = QString::fromStdString(fx.Frame().Run.LogText);
        QVERIFY2(log.contains("Process aborted by user."), qPrintable(log));

        // The output open at the stop is closed and kept, with the items written before it.
        const QStringList outputs = OutputsIn(out.path());
        QCOMPARE(outputs.size(), 1);
        QTemporaryDir scratch;
        const ReaderRun run = Export(outputs.front(), scratch, "out");
        QCOMPARE(run.Status, 0);
        const size_t written = Subjects(run).size();
        QVERIFY(written >= 1 && written < 300);
    }

    // A multiple-PST job from the window: each PST of the list is split into its own output,
    // a listed file that is no PST is shown as failed with its reason, and the job, which left
    // a file out, is not called completed; the job list is freed and the run ends once.
    void MultipleJobSplitsEachFileAndShowsTheFailedOne() {
        QTemporaryDir out;
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        QVERIFY(fx.Window().EnsureOutputReady());
        const QString notPst = out.filePath("notes.pst");
        {
            QFile file(notPst);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        CMainFrame& frame = fx.Frame();
        for (const QString& source : {QString(PELMORA_FIXTURES_DIR "/contacts.pst"), notPst,
                                      QString(PELMORA_FIXTURES_DIR "/msgInMsg.pst")}) {
            AddSizeJobFile(frame, source, out.path());
        }
        QVERIFY(fx.Window().StartRun(StageKind::MultiJob));
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(frame.Run.Busy.load(), 0);
        QVERIFY(frame.Job.JobList.empty());
        QVERIFY(frame.Run.FailedFiles.empty());
        QCOMPARE(int(fx.Asked.size()), 1);
        QCOMPARE(fx.CountAsked(kCompleted), 0);
        QVERIFY(fx.Asked[0].Text.contains(notPst + ": Not a valid PST file."));
        QVERIFY(!fx.Asked[0].Text.contains("contacts.pst"));

        QTemporaryDir scratch;
        for (const char* name : {"contacts Split.pst", "msgInMsg Split.pst"}) {
            const QString output = out.filePath(name);
            QVERIFY2(QFileInfo::exists(output), name);
            QCOMPARE(Export(output, scratch, name).Status, 0);
        }
        QTRY_VERIFY(fx.WorkersEnded());
        QCOMPARE(fx.RunsFinished, 1);
    }

    // A job none of whose files could be split ends with the list of failed files alone:
    // "Splitting completed." would tell the user the opposite of what happened.
    void AJobWhoseEveryFileFailedIsNotCalledCompleted() {
        QTemporaryDir out;
        WindowFixture fx(&RunEngineStage, StoreLibraryFolder());
        QVERIFY(fx.Window().EnsureOutputReady());
        const QString notPst = out.filePath("notes.pst");
        const QString cut = out.filePath("cut.pst");
        {
            QFile file(notPst);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
            QFile source(PELMORA_FIXTURES_DIR "/contacts.pst");
            QVERIFY(source.open(QIODevice::ReadOnly));
            QFile shortened(cut);
            QVERIFY(shortened.open(QIODevice::WriteOnly));
            shortened.write(source.read(source.size() / 2));
        }
        CMainFrame& frame = fx.Frame();
        for (const QString& source : {notPst, cut}) AddSizeJobFile(frame, source, out.path());
        QVERIFY(fx.Window().StartRun(StageKind::MultiJob));
        QTRY_COMPARE_WITH_TIMEOUT(fx.RunsFinished, 1, kRunEndWaitMs);
        QCOMPARE(frame.Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 0);
        QVERIFY(!fx.Asked.empty());
        QVERIFY(fx.Asked.back().Text.contains(notPst));
        QVERIFY(fx.Asked.back().Text.contains(cut));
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
