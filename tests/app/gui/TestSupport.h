#pragma once
// What the window tests share: a window over temporary settings and scratch folders, with a
// scripted message box that records every question.
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <vector>

#include "app/MainWindow.h"

namespace pelmora::test {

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

  private:
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace pelmora::test
