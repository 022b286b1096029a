// The run lifecycle against a fake engine: every kind of run ends exactly once with Busy back
// to 0, whatever stage a Stop reaches, and closing during a split waits for the worker.
#include <signal.h>

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <future>
#include <mutex>

#include "FakeEngine.h"
#include "PlaceholderForm.h"
#include "TestSupport.h"
#include "app/AppStrings.h"
#include "app/StopSignalExit.h"
#include "platform/StopSignals.h"

namespace pelmora::test {
namespace {

const QString kCompleted = "Splitting completed.";

// A split that writes an item to output until it is stopped, then takes a while to close it
// and ends the file with "END".
void ScriptClosingSplit(FakeEngine& engine, std::atomic<int>& steps, const QString& output) {
    engine.Stages[StageKind::IndexScan] = [](CMainFrame& frame) {
        frame.Ui.SendFrameMessage(UM_SCAN_FINISHED, 0);
    };
    engine.Stages[StageKind::TreeOrSplit] = [&steps, output](CMainFrame& frame) {
        QFile file(output);
        file.open(QIODevice::WriteOnly);
        while (FakeEngine::WorkUntilStopped(frame, steps, 1)) file.write("item;");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // closing takes time
        file.write("END");
        file.close();
        frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
    };
}

// A single-file split: the index scan hands over to the split stage.
void ScriptSplit(FakeEngine& engine, std::atomic<int>& steps, int scanSteps, int splitSteps) {
    engine.Stages[StageKind::IndexScan] = [&steps, scanSteps](CMainFrame& frame) {
        FakeEngine::WorkUntilStopped(frame, steps, scanSteps);
        frame.Ui.SendFrameMessage(UM_SCAN_FINISHED, 0);
    };
    engine.Stages[StageKind::TreeOrSplit] = [&steps, splitSteps](CMainFrame& frame) {
        if (frame.Run.ScanMode) {
            frame.Scan.TreeRootItem = frame.Ui.SendFrameMessage(UM_TREE_RESET, 0);
            frame.Ui.InsertTreeItem(frame.Scan.TreeRootItem, "Inbox", 1);
            frame.Scan.ScannedMailIds["b@example.com"] = "b@example.com";
            frame.Scan.ScannedMailIds["a@example.com"] = "a@example.com";
            frame.Ui.SendFrameMessage(UM_TREE_READY, 0);
            return;
        }
        FakeEngine::WorkUntilStopped(frame, steps, splitSteps);
        frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
    };
}

}  // namespace

class RunLifecycleTest : public QObject {
    Q_OBJECT
  private slots:
    void SingleSplitEndsOnceWithItsMessage() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        ScriptSplit(engine, steps, 3, 3);
        WindowFixture fx(engine.Runner());
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QCOMPARE(fx.Frame().Run.Busy.load(), 1);  // set before the worker runs
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.Frame().Run.RunEnded.load(), 0);
        QCOMPARE(engine.StagesRun.load(), 2);
        QCOMPARE(fx.CountAsked(kCompleted), 1);
        QTRY_VERIFY(fx.WorkersEnded());
        QCOMPARE(fx.RunsFinished, 1);
    }

    void ScanPassThenSplitAreTwoRunsOfOneEndEach() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        ScriptSplit(engine, steps, 2, 2);
        WindowFixture fx(engine.Runner());
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        fx.Frame().Run.ScanMode = true;
        fx.Frame().Job.Mode = SplitMode::MailId;
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.ScanMode.load(), 0);
        QVERIFY(fx.Frame().Scan.MailIdListReady);
        QCOMPARE(form->MailIds()->count(), 2);
        QCOMPARE(form->MailIds()->item(0)->text(), QString("a@example.com"));
        QCOMPARE(form->Tree()->topLevelItem(0)->text(0), QString("Root Item"));
        QCOMPARE(fx.CountAsked(kCompleted), 0);

        fx.Window().PostStartSplit();
        QTRY_COMPARE(fx.RunsFinished, 2);
        QCOMPARE(fx.Frame().Run.SplitRun.load(), 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 1);
    }

    void MultipleJobEndsOnce() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        engine.Stages[StageKind::MultiJob] = [&steps](CMainFrame& frame) {
            for (int file = 0; file < 3; ++file) FakeEngine::WorkUntilStopped(frame, steps, 2);
            frame.Run.RunEnded = true;
        };
        WindowFixture fx(engine.Runner());
        fx.Frame().Job.MultiPstMode = true;
        QVERIFY(fx.Window().StartRun(StageKind::MultiJob));
        QVERIFY(!fx.Window().StartRun(StageKind::MultiJob));  // one run at a time
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(steps.load(), 6);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.Frame().Run.RunEnded.load(), 0);
    }

    // A split that reports itself incomplete has told the user why: no completion message.
    void AnIncompleteSplitIsNotCalledCompleted() {
        FakeEngine engine;
        engine.Stages[StageKind::TreeOrSplit] = [](CMainFrame& frame) {
            frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, kSplitIncomplete);
        };
        WindowFixture fx(engine.Runner());
        QVERIFY(fx.Window().StartRun(StageKind::TreeOrSplit));
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 0);
    }

    // The split driver's own port calls from a worker: the log text and the job list change on
    // the user-interface thread before the run ends, the mail-ID list's row count is the form's,
    // and a job's failed files are shown to the user.
    void TheDriversPortCallsReachTheFrameAndTheForm() {
        FakeEngine engine;
        int mailIdRows = -1;
        engine.Stages[StageKind::MultiJob] = [&mailIdRows](CMainFrame& frame) {
            frame.Ui.AppendLogText("first ");
            frame.Ui.AppendLogText("second");
            frame.Ui.ClearJobList();
            mailIdRows = frame.Ui.MailIdListCount();
            frame.Ui.EnableControl(FormControl::MailIdList, false);
            frame.Ui.ShowFailedFiles({"/jobs/b.pst", "/jobs/d.pst"});
            frame.Run.RunEnded = true;
        };
        WindowFixture fx(engine.Runner());
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        form->MailIds()->addItems({"a@example.com", "b@example.com"});
        fx.Frame().Job.MultiPstMode = true;
        fx.Frame().Job.JobList.resize(3);
        QVERIFY(fx.Window().StartRun(StageKind::MultiJob));
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.LogText, std::string("first second"));
        QVERIFY(fx.Frame().Job.JobList.empty());
        QCOMPARE(mailIdRows, 2);
        QVERIFY(!form->MailIds()->isEnabled());
        QCOMPARE(int(fx.Asked.size()), 1);
        QVERIFY(fx.Asked[0].Text.startsWith(AppString(sid::FailedFilesText)));
        QVERIFY(fx.Asked[0].Text.contains("/jobs/b.pst\n/jobs/d.pst"));
    }

    // Stop answered Yes while the scan runs, while the split runs, and in between: the
    // second stage of a run that is still ending its first; each run ends exactly once.
    void StopAtEachStageEndsOnce_data() {
        QTest::addColumn<int>("scanSteps");
        QTest::addColumn<int>("stopAfter");
        QTest::newRow("during the scan") << 1000 << 5;
        QTest::newRow("during the split") << 3 << 10;
    }
    void StopAtEachStageEndsOnce() {
        QFETCH(int, scanSteps);
        QFETCH(int, stopAfter);
        FakeEngine engine;
        std::atomic<int> steps{0};
        ScriptSplit(engine, steps, scanSteps, 1000);
        WindowFixture fx(engine.Runner());
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_VERIFY(steps.load() >= stopAfter);
        fx.Answers = {1};
        fx.Window().RunCommand(32877);
        QCOMPARE(fx.Frame().Run.StopRequested.load(), 1);
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fx.CountAsked(kCompleted), 0);
        QTRY_VERIFY(fx.WorkersEnded());
        QCOMPARE(fx.RunsFinished, 1);
        if (stopAfter == 5) {
            QVERIFY(QString::fromStdString(fx.Frame().Run.LogText)
                        .contains("Process aborted by user."));
        }
    }

    void StopBetweenTheStagesEndsOnce() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        std::atomic<bool> release{false};
        WindowFixture* fixture = nullptr;
        // The scan stage keeps running after its hand-over; Stop comes in that gap.
        engine.Stages[StageKind::IndexScan] = [&](CMainFrame& frame) {
            frame.Ui.SendFrameMessage(UM_SCAN_FINISHED, 0);
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        engine.Stages[StageKind::TreeOrSplit] = [&](CMainFrame& frame) {
            FakeEngine::WorkUntilStopped(frame, steps, 100000);
            frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
        };
        WindowFixture fx(engine.Runner());
        fixture = &fx;
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_VERIFY(steps.load() > 3);
        fx.Answers = {1};
        fx.Window().RunCommand(32877);
        // The split stage has stopped; the run is not over while the scan stage still runs.
        QTRY_VERIFY(fx.WorkersEnded(StageKind::TreeOrSplit));
        QCOMPARE(fx.RunsFinished, 0);
        QCOMPARE(fx.Frame().Run.Busy.load(), 1);
        release = true;
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QCOMPARE(fixture->CountAsked(kCompleted), 0);
    }

    void StopAnsweredNoLetsTheRunGoOnAndPausesItMeanwhile() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        // Enough steps that the split cannot end before Stop is clicked, however the machine
        // schedules the worker.
        ScriptSplit(engine, steps, 2, 1000);
        WindowFixture fx(engine.Runner());
        const PauseGate& gate = fx.Frame().Run.RunGate;
        bool parkedWhileAsked = false;
        int stepsWhenParked = -1;
        int stepsWhenAnswered = -1;
        fx.WhileAsking = [&](const AskRecord& record) {
            if (record.Caption != AppString(sid::StopProcessCaption)) return;
            // The worker reaches its gate, however long the machine makes it take; the gate
            // stays closed as long as the question is open.
            parkedWhileAsked =
                QTest::qWaitFor([&gate] { return gate.HoldsAWorker(); }, 60000) && gate.IsClosed();
            stepsWhenParked = steps.load();
            // Held at the closed gate, the worker takes no step while the window goes on
            // handling events.
            QCoreApplication::processEvents();
            stepsWhenAnswered = steps.load();
        };
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_VERIFY(steps.load() > 10);
        fx.Answers = {2};
        fx.Window().RunCommand(32877);
        QVERIFY(parkedWhileAsked);
        QCOMPARE(stepsWhenAnswered, stepsWhenParked);
        QCOMPARE(fx.Frame().Run.StopRequested.load(), 0);
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(steps.load(), 1002);
        QCOMPARE(fx.CountAsked(kCompleted), 1);
    }

    // A worker's question is shown by the user-interface thread; the answer comes back to
    // the worker that asked.
    void AWorkerAsksAndGetsTheAnswer() {
        FakeEngine engine;
        std::atomic<int> answer{0};
        engine.Stages[StageKind::TreeOrSplit] = [&answer](CMainFrame& frame) {
            answer = ShowMessageDialog(frame, "Pelmora", "Go on?", MessageBoxKind::Question, false);
            frame.Run.RunEnded = true;
        };
        WindowFixture fx(engine.Runner());
        fx.Answers = {2};
        QVERIFY(fx.Window().StartRun(StageKind::TreeOrSplit));
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(answer.load(), 2);
        QCOMPARE(fx.Asked.at(0).Text, QString("Go on?"));
    }

    void HomeAsksOnlyWhenFilesAreListed() {
        FakeEngine engine;
        WindowFixture fx(engine.Runner());
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        fx.Frame().Job.MultiPstMode = true;
        fx.Window().RunCommand(32865);
        QVERIFY(fx.Asked.empty());
        QVERIFY(!fx.Frame().Job.MultiPstMode);
        form->AddFile("/nowhere/a.pst");
        fx.Answers = {2};
        fx.Window().RunCommand(32865);
        QCOMPARE(int(fx.Asked.size()), 1);
        QCOMPARE(form->FileRowCount(), 1);
        fx.Window().RunCommand(32865);
        QCOMPARE(form->FileRowCount(), 0);
    }

    void StopWithoutARunAsksNothing() {
        FakeEngine engine;
        WindowFixture fx(engine.Runner());
        fx.Window().Runs().Stop();
        QVERIFY(fx.Asked.empty());
    }

    // Closing during a split: Yes to stop, Yes to exit. The worker closes its output and
    // ends; only then do the scratch folders go and the program exit.
    void ExitDuringASplitWaitsForACleanOutput() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        QTemporaryDir out;
        const QString output = out.filePath("Mail Split.pst");
        ScriptClosingSplit(engine, steps, output);
        WindowFixture fx(engine.Runner());
        const QString runRoot = QString::fromStdString(fx.Frame().IndexTempFolder);
        QVERIFY(QFile::exists(runRoot));
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_VERIFY(steps.load() > 5);
        fx.Answers = {1, 1};
        QVERIFY(fx.Window().RequestClose());
        QVERIFY(fx.Window().ExitPending());
        QVERIFY(!fx.ExitReady);  // not before the worker has ended
        QTRY_VERIFY(fx.ExitReady);
        QCOMPARE(fx.RunsFinished, 1);
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().endsWith("END"));
        QVERIFY(!QFile::exists(runRoot));
    }

    // SIGTERM during a split: no question; the worker stops and closes its output, then the
    // scratch folders go and the program exits, as when the window is closed.
    void AStopSignalDuringASplitExitsWithoutQuestions() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        QTemporaryDir out;
        const QString output = out.filePath("Mail Split.pst");
        ScriptClosingSplit(engine, steps, output);
        WindowFixture fx(engine.Runner());
        StopSignals stopSignals;
        QVERIFY(stopSignals.IsActive());
        ExitOnStopSignals(stopSignals, fx.Window());
        const QString runRoot = QString::fromStdString(fx.Frame().IndexTempFolder);
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_VERIFY(steps.load() > 5);
        ::raise(SIGTERM);
        QTRY_VERIFY(fx.ExitReady);
        QVERIFY(fx.Asked.empty());
        QCOMPARE(fx.RunsFinished, 1);
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().endsWith("END"));
        QVERIFY(!QFile::exists(runRoot));
    }

    void CloseWhileIdleAsksOnlyWhetherToExit() {
        FakeEngine engine;
        WindowFixture fx(engine.Runner());
        fx.Answers = {2};
        QVERIFY(!fx.Window().RequestClose());
        QCOMPARE(int(fx.Asked.size()), 1);
        QCOMPARE(fx.Asked[0].Text, QString("Do you want to exit?"));
        QVERIFY(!fx.ExitReady);
        fx.Answers = {1};
        QVERIFY(fx.Window().RequestClose());
        QVERIFY(fx.ExitReady);
    }

    void AWorkerThatNeverReportsStillGivesTheFormBack() {
        FakeEngine engine;
        engine.Stages[StageKind::IndexScan] = [](CMainFrame&) { throw std::runtime_error("boom"); };
        WindowFixture fx(engine.Runner());
        auto* form = static_cast<PlaceholderForm*>(fx.Window().Form());
        form->AddFile("/nowhere/a.pst");
        QVERIFY(fx.Window().StartRun(StageKind::IndexScan));
        QTRY_COMPARE(fx.RunsFinished, 1);
        QCOMPARE(fx.Frame().Run.Busy.load(), 0);
        QVERIFY(fx.Window().CommandStates().at(32866).Enabled);
    }

    // A window closed as soon as its run has ended, with no event loop running after it (the
    // end of a test, the program's exit): the worker's thread has ended and its object went
    // with the window, none left behind with its deletion still queued.
    void NoWorkerOutlivesTheWindow() {
        FakeEngine engine;
        std::mutex workerMutex;
        QPointer<QThread> worker;
        engine.Stages[StageKind::IndexScan] = [&](CMainFrame&) {
            std::lock_guard lock(workerMutex);
            worker = QThread::currentThread();
        };
        auto fx = std::make_unique<WindowFixture>(engine.Runner());
        QSignalSpy ended(&fx->Window().Runs(), &RunController::RunFinished);
        QVERIFY(fx->Window().StartRun(StageKind::IndexScan));
        QVERIFY(ended.wait(30000));
        fx.reset();
        std::lock_guard lock(workerMutex);
        QVERIFY(worker.isNull());
    }

    // The window going while a split still runs: its worker is stopped and waited for, and
    // the frame messages it sends while winding down are still handled, not sent to a
    // controller already gone.
    void AWindowThatGoesDuringARunStopsItsWorkerFirst() {
        FakeEngine engine;
        std::atomic<int> steps{0};
        std::atomic<bool> stopped{false};
        engine.Stages[StageKind::TreeOrSplit] = [&](CMainFrame& frame) {
            stopped = !FakeEngine::WorkUntilStopped(frame, steps, 1000000);
            frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
        };
        auto fx = std::make_unique<WindowFixture>(engine.Runner());
        QVERIFY(fx->Window().StartRun(StageKind::TreeOrSplit));
        QTRY_VERIFY(steps.load() > 3);
        fx.reset();
        QVERIFY(stopped.load());
    }

    // The mail writers' item-written notice: the worker goes on without waiting for the
    // user-interface thread, which here does not look at its events at all until every notice
    // is sent; the frame still hears of the writing afterwards, without the engine, which the
    // worker may have left by then. A Stop question's pause holds the notices back too.
    void ItemWrittenNoticesDoNotWaitForTheFrame() {
        FakeEngine engine;
        std::promise<void> sent;
        std::atomic<bool> sendingWhilePaused{false};
        std::atomic<bool> pausedSending{false};
        engine.Stages[StageKind::TreeOrSplit] = [&](CMainFrame& frame) {
            for (int i = 0; i < 1000; ++i) frame.Ui.SendFrameMessage(UM_ITEM_WRITTEN, 1);
            sent.set_value();
            while (!frame.Run.RunGate.IsClosed() && !frame.Run.CancelRequested)
                std::this_thread::yield();
            sendingWhilePaused = true;
            frame.Ui.SendFrameMessage(UM_ITEM_WRITTEN, 1);  // waits at the closed gate
            pausedSending = !frame.Run.RunGate.IsClosed();
            frame.Ui.SendFrameMessage(UM_SPLIT_FINISHED, 0);
        };
        int notices = 0;
        std::intptr_t noticeParam = -1;
        WindowFixture fx(engine.Runner());
        MainWindow& window = fx.Window();
        window.Port().SetFrameMessageHandler(
            [&](FrameMessage message, std::intptr_t lParam, uint64_t generation) {
                if (message == UM_ITEM_WRITTEN) {
                    ++notices;
                    noticeParam = lParam;
                }
                return window.Runs().HandleFrameMessage(message, lParam, generation);
            });
        QVERIFY(window.StartRun(StageKind::TreeOrSplit));
        QVERIFY(sent.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready);
        QTRY_VERIFY(notices >= 1);
        QCOMPARE(noticeParam, std::intptr_t(0));
        // The question stays open until the worker has met the closed gate with its notice.
        fx.WhileAsking = [&sendingWhilePaused](const AskRecord&) {
            QVERIFY(QTest::qWaitFor([&sendingWhilePaused] { return sendingWhilePaused.load(); },
                                    30000));
        };
        fx.Answers = {2};
        window.RunCommand(32877);
        QTRY_COMPARE(fx.RunsFinished, 1);
        QVERIFY(pausedSending.load());
        QVERIFY(notices <= 1001);
    }
};

int RunRunLifecycleTest(int argc, char** argv) {
    RunLifecycleTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace pelmora::test

#include "RunLifecycleTest.moc"
