#include "TestSupport.h"

#include <QFile>

#include "PlaceholderForm.h"
#include "platform/RunFolders.h"

namespace pelmora::test {

WindowFixture::WindowFixture(StageRunner runner, const QString& programFolder,
                             const QString& systemSettings) {
    SettingsFiles files{dir_.filePath("system.ini"), dir_.filePath("user.ini")};
    if (!systemSettings.isEmpty()) QFile::copy(systemSettings, files.System);
    auto folders = RunFolders::Create(dir_.filePath("cache").toStdString());
    window_ = std::make_unique<MainWindow>(
        MainWindowOptions{files, *folders, std::move(runner), programFolder});
    window_->SetForm(new PlaceholderForm);
    window_->SetAskHandler(
        [this](const QString& caption, const QString& text, MessageBoxKind kind, bool okOnly) {
            Asked.push_back({caption, text, kind, okOnly});
            if (WhileAsking) WhileAsking(Asked.back());
            if (okOnly) return -1;
            if (Answers.empty()) return 1;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    QObject::connect(&window_->Runs(), &RunController::RunFinished, [this] { ++RunsFinished; });
    QObject::connect(window_.get(), &MainWindow::ExitReady, [this] { ExitReady = true; });
}

WindowFixture::~WindowFixture() { window_.reset(); }

int WindowFixture::CountAsked(const QString& text) const {
    int count = 0;
    for (const AskRecord& record : Asked) count += record.Text == text ? 1 : 0;
    return count;
}

}  // namespace pelmora::test
