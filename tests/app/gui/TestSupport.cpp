/*
 * Builds a main window over settings and caches inside a temporary folder, wraps the stage runner
 * so each stage's thread is recorded, and scripts the message box from the Answers queue.
 * WorkersEnded reads those recorded threads under their mutex to tell when every worker is gone.
 * WhenUp polls from the event loop until a widget is shown, then acts on it once.
 */
#include "TestSupport.h"

#include <QFile>
#include <QTimer>

#include "PlaceholderForm.h"
#include "platform/RunFolders.h"

namespace pelmora::test {

WindowFixture::WindowFixture(StageRunner runner, const QString& programFolder,
                             const QString& systemSettings) {
    SettingsFiles files{dir_.filePath("system.ini"), dir_.filePath("user.ini")};
    // The system settings are copied before the window is built, so the window reads them from its
    // first load.
    if (!systemSettings.isEmpty()) QFile::copy(systemSettings, files.System);
    auto folders = RunFolders::Create(dir_.filePath("cache").toStdString());
    // The lambda holds its own share of workers_, so the record stays valid even if a stage thread
    // outlives the fixture.
    StageRunner watched = [workers = workers_, runner = std::move(runner)](CMainFrame& frame,
                                                                           StageKind kind) {
        {
            std::lock_guard lock(workers->Mutex);
            // A QPointer turns null once the QThread is deleted, which is how WorkersEnded tells
            // that a worker is gone.
            workers->Threads.emplace_back(kind, QThread::currentThread());
        }
        runner(frame, kind);
    };
    window_ = std::make_unique<MainWindow>(
        MainWindowOptions{files, *folders, std::move(watched), programFolder});
    window_->SetForm(new PlaceholderForm);
    window_->SetAskHandler(
        [this](const QString& caption, const QString& text, MessageBoxKind kind, bool okOnly) {
            Asked.push_back({caption, text, kind, okOnly});
            if (WhileAsking) WhileAsking(Asked.back());
            // An OK-only box takes no queued answer and returns -1; a Yes/No question with no
            // queued answer gets 1.
            if (okOnly) return -1;
            if (Answers.empty()) return 1;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    QObject::connect(&window_->Runs(), &RunController::RunFinished, [this] { ++RunsFinished; });
    QObject::connect(window_.get(), &MainWindow::ExitReady, [this] { ExitReady = true; });
}

// The window is destroyed first, in the body, while the temporary folder and the fields its
// handlers use still exist.
WindowFixture::~WindowFixture() { window_.reset(); }

bool WindowFixture::WorkersEnded(std::optional<StageKind> kind) const {
    // A stage the window started but whose thread has not run yet keeps the run going.
    if (!kind && window_->Runs().Running()) return false;
    std::lock_guard lock(workers_->Mutex);
    for (const auto& [stage, thread] : workers_->Threads) {
        // A thread still alive for the asked stage, or for any stage when kind is empty, means the
        // run has not fully ended.
        if ((!kind || stage == *kind) && !thread.isNull()) return false;
    }
    return true;
}

int WindowFixture::CountAsked(const QString& text) const {
    int count = 0;
    for (const AskRecord& record : Asked) count += record.Text == text ? 1 : 0;
    return count;
}

void WhenUp(QWidget& owner, std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    auto* poll = new QTimer(&owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, find = std::move(find), act = std::move(act)] {
        QWidget* up = find();
        if (up == nullptr || !up->isVisible()) return;
        // The timer is stopped before act runs, so a modal loop opened by act cannot fire the poll
        // again. deleteLater is used because this slot runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        act(*up);
    });
    poll->start();
}

}  // namespace pelmora::test
