#pragma once
// What the window tests share: a window over temporary settings and scratch folders, with a
// scripted message box that records every question.
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/MainWindow.h"

namespace pelmora::test {

// How long a case waits for a run of the real engine to end: a bound against a hang, not a
// measure of speed. A job of four files took 86 s in the sanitizer build on a loaded machine.
inline constexpr int kRunEndWaitMs = 240000;

struct AskRecord {
    QString Caption;
    QString Text;
    MessageBoxKind Kind;
    bool OkOnly;
};

class WindowFixture {
  public:
    // programFolder: where the window looks for the output store library; systemSettings: a
    // file copied in as the installer's settings before the window reads them.
    explicit WindowFixture(StageRunner runner, const QString& programFolder = QString(),
                           const QString& systemSettings = QString());
    ~WindowFixture();
    MainWindow& Window() { return *window_; }
    CMainFrame& Frame() { return window_->Frame(); }
    // Answers of the coming Yes/No questions, in order; without one the answer is Yes.
    std::deque<int> Answers;
    std::vector<AskRecord> Asked;
    // Called while a question is open (before it is answered).
    std::function<void(const AskRecord&)> WhileAsking;
    int CountAsked(const QString& text) const;
    int RunsFinished = 0;
    bool ExitReady = false;
    QString Root() const { return dir_.path(); }
    // Every worker started (of that stage, or of any) has ended and the window has taken in its
    // end: what a second end of a run, or an end too early, would follow. Wait for it before
    // checking that something did not happen.
    bool WorkersEnded(std::optional<StageKind> kind = std::nullopt) const;

  private:
    // The thread each stage ran on; a worker's thread is deleted only after the window handled
    // its end.
    struct Workers {
        std::mutex Mutex;
        std::vector<std::pair<StageKind, QPointer<QThread>>> Threads;
    };
    QTemporaryDir dir_;
    std::shared_ptr<Workers> workers_ = std::make_shared<Workers>();
    std::unique_ptr<MainWindow> window_;
};

// Acts on a widget once find returns it shown (a modal dialog, a popup menu), from the event
// loop. It looks again every few milliseconds, since what opens the widget may handle events
// before it is shown, and never blocks, so that one act waiting never holds up the loop of
// another window opened meanwhile. The poll is owner's child (the test's window): it goes with
// the window, never outliving the test whose locals act refers to.
void WhenUp(QWidget& owner, std::function<QWidget*()> find, std::function<void(QWidget&)> act);

}  // namespace pelmora::test
