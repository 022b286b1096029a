#include "app/RunController.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

#include "app/AppStrings.h"
#include "app/GuiUiPort.h"
#include "platform/DebugTrace.h"
#include "platform/HeldPaths.h"
#include "split/ProgressThread.h"
#include "state/JobEntries.h"
#include "state/MainFrame.h"
#include "state/StageEnds.h"

namespace pelmora {

RunController::RunController(CMainFrame& frame, StageRunner runner, QObject* parent)
    : QObject(parent), frame_(frame), runner_(std::move(runner)) {}

RunController::~RunController() { EndWorkers(); }

void RunController::EndWorkers() {
    // Should a worker still run here, it is told to stop, let through its gate and waited for,
    // so that it never outlives the frame.
    if (!Running()) return;
    frame_.Run.CancelRequested = true;
    frame_.Run.StopRequested = true;
    frame_.Run.RunEnded = true;
    frame_.Run.RunGate.Open();
    // Pumping events (not blocking) lets the worker's queued calls through while it winds down;
    // its thread's end is an event too, so waiting for the next one never misses it. (The
    // overload with a time limit would poll without sleeping.)
    while (Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int RunController::Ask(int captionId, int textId, MessageBoxKind kind, bool okOnly) {
    return ShowMessageDialog(frame_, AppString(captionId).toStdString(),
                             AppString(textId).toStdString(), kind, okOnly);
}

bool RunController::StartRun(StageKind first) {
    if (Running() || frame_.Run.Busy) return false;
    ++generation_;
    endReported_ = false;
    frame_.Run.Busy = true;
    frame_.Run.RunEnded = false;
    frame_.Run.CancelRequested = false;
    frame_.Run.StopRequested = false;
    frame_.Run.RunGate.Open();
    // From its start to its end, not beyond: an idle window holds no file.
    sourceHolds_ = HoldFilesForReading(RunSources(frame_));
    StartStage(first);
    emit StateChanged();
    return true;
}

void RunController::PostStartSplit() {
    QMetaObject::invokeMethod(
        this, [this] { HandleFrameMessage(UM_START_SPLIT, 0, generation_); }, Qt::QueuedConnection);
}

void RunController::StartStage(StageKind kind) {
    const uint64_t generation = generation_;
    ++liveWorkers_;
    QThread* thread = QThread::create([this, kind, generation] {
        GuiUiPort::SetThreadGeneration(generation);
        try {
            runner_(frame_, kind);
        } catch (const std::exception& error) {
            OutputDebugLine(std::string("worker ended by an exception: ") + error.what());
        } catch (...) {
            OutputDebugLine("worker ended by an exception");
        }
    });
    connect(
        thread, &QThread::finished, this, [this, generation] { OnWorkerFinished(generation); },
        Qt::QueuedConnection);
    // The thread deletes itself once the window has taken in its end, from the window's event
    // loop. It is also the controller's child: when no loop runs again after a run (the window
    // closed at once, the program ending), the controller's end waits for the thread's last
    // steps and frees it, so that no worker outlives the window or goes on at the program's
    // exit with its deletion still queued.
    thread->setParent(this);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker_ = thread;
    thread->start();
}

void RunController::OnWorkerFinished(uint64_t generation) {
    if (generation != generation_) return;
    if (--liveWorkers_ > 0) return;
    EndRun();
}

void RunController::EndRun() {
    worker_.clear();
    sourceHolds_.clear();
    // A job folder the run made and wrote nothing into (stopped or failed before its first
    // output) is not left behind.
    RemoveEmptyJobFolders(frame_);
    // A worker that ended without reporting (a failure, an exception) still gives the form
    // back: the run never stays busy.
    if (!endReported_ && form_ != nullptr) {
        if (frame_.Job.MultiPstMode) {
            form_->EnableControlsAfterMultiRun(frame_.Run.ScanMode);
        } else {
            HideRunControls();
            form_->EnableControlsAfterRun();
        }
    }
    frame_.Run.RunGate.Open();
    // A job's name belongs to its run (a multiple-PST job leaves its last entry's there): the
    // next Split names its own job folder.
    frame_.Job.JobName.clear();
    frame_.Run.Busy = false;
    frame_.Run.RunEnded = false;
    emit StateChanged();
    emit RunFinished(generation_);
}

void RunController::HideRunControls() {
    if (form_ == nullptr) return;
    form_->ShowControl(FormControl::StatusLine, false);
    form_->ShowControl(FormControl::ProgressBar, false);
    form_->ShowControl(FormControl::StopButton, false);
    form_->ShowControl(FormControl::BusyAnimation, false);
    form_->ShowControl(FormControl::SplitButton, true);
}

bool RunController::AskStopAndResume() {
    frame_.Run.RunGate.Close();
    const bool stop =
        Ask(sid::StopProcessCaption, sid::StopQuestion, MessageBoxKind::Question, false) == 1;
    if (stop) {
        frame_.Run.CancelRequested = true;
        frame_.Run.StopRequested = true;
        frame_.Run.RunEnded = true;
    } else if (!frame_.Run.CancelRequested) {
        // A stop raised meanwhile (the program was told to exit) stands.
        frame_.Run.StopRequested = false;
    }
    frame_.Run.RunGate.Open();
    return stop;
}

bool RunController::Stop() {
    if (!Running()) return false;
    return AskStopAndResume();
}

std::intptr_t RunController::HandleFrameMessage(FrameMessage message, std::intptr_t lParam,
                                                uint64_t generation) {
    // A message of a run that is over changes nothing.
    if (generation != 0 && generation != generation_) return 0;
    switch (message) {
        case UM_TREE_RESET:
            frame_.Scan.TreeRootItem = form_ != nullptr ? form_->ResetTree() : 0;
            return frame_.Scan.TreeRootItem;
        case UM_TREE_SELECT:
            if (form_ != nullptr) form_->SelectTreeItem(lParam);
            return 0;
        case UM_ITEM_WRITTEN:
            return 0;
        case UM_SCAN_FINISHED:
            if (!FinishScanStage(frame_)) return 0;
            if (form_ != nullptr) {
                form_->ShowControl(FormControl::StatusLine, false);
                form_->ShowControl(FormControl::ProgressBar, false);
                form_->ShowControl(FormControl::BusyAnimation, false);
            }
            StartStage(StageKind::TreeOrSplit);
            return 0;
        case UM_TREE_READY:
            if (FinishTreeStage(frame_) && form_ != nullptr &&
                (frame_.Job.Mode == SplitMode::MailId || frame_.Job.Mode == SplitMode::Folders)) {
                form_->ShowScanResults(frame_.Scan.ScannedMailIds);
            }
            return 0;
        case UM_START_SPLIT:
            // The split pass after a scan pass is a run of its own.
            frame_.Run.SplitRun = true;
            if (!Running()) StartRun(StageKind::TreeOrSplit);
            return 0;
        case UM_SPLIT_FINISHED:
            // The split is over, stopped or not: the form is idle before its end is said.
            HideRunControls();
            FinishSplitStage(frame_, lParam);
            return 0;
        case UM_RUN_FINISHED:
        case UM_MULTI_RUN_FINISHED:
            // A first-stage worker that a Stop reached after its hand-over reports too; the
            // run's end is reported once.
            if (endReported_) return 0;
            endReported_ = true;
            if (form_ == nullptr) return 0;
            if (message == UM_RUN_FINISHED) {
                form_->EnableControlsAfterRun();
            } else {
                form_->EnableControlsAfterMultiRun(frame_.Run.ScanMode);
            }
            return 0;
    }
    return 0;
}

}  // namespace pelmora
