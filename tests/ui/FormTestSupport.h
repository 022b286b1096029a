#pragma once
// A home form on a frame of its own, with a fake window and engine around it, for tests that
// drive the form as a user would.
#include <QStringList>

class QHeaderView;
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "state/HeadlessUiPort.h"
#include "state/MainFrame.h"
#include "ui/HomeForm.h"
#include "ui/HomeFormHost.h"

namespace pelmora::test {

class FakeHost : public HomeFormHost {
  public:
    explicit FakeHost(CMainFrame&) {}
    bool CheckOutputStore() override { return OutputOk; }
    bool EnsureRdoSession() override { return SessionOk; }
    bool StartRun() override {
        Started("run");
        return true;
    }
    void StartSplitStage() override { Started("split stage"); }
    void RequestStop() override { ++Stops; }
    bool SaveJobAsBatch() override { return BatchSaved; }
    QStringList ChoosePstFiles(QWidget*, const QString&) override { return Files; }
    QString ChooseFolder(QWidget*, const QString&, const QString& startFolder) override {
        StartFolders << startFolder;
        return Folder;
    }

    bool OutputOk = true;
    bool SessionOk = true;
    bool BatchSaved = true;
    int Stops = 0;
    QStringList Files;
    QString Folder;
    QStringList StartFolders;  // where each folder picker opened
    std::vector<std::string> Runs;

  private:
    void Started(const char* what) { Runs.push_back(what); }
};

// The headless port, with a look at the form while a question is on the screen.
class RigUiPort : public HeadlessUiPort {
  public:
    int AskUser(const std::string& caption, const std::string& text, MessageBoxKind kind,
                bool okOnly) override {
        if (WhileAsking) WhileAsking();
        return HeadlessUiPort::AskUser(caption, text, kind, okOnly);
    }
    std::function<void()> WhileAsking;
};

// Drops the files on a widget as a file manager would.
void DropFiles(QWidget& target, const QStringList& paths);
// The headings of a header that are cut where the style draws them: each line of a heading cut
// to the room of its label, in the face it is drawn in (bold where the section is highlighted).
QStringList CutHeadings(QHeaderView& header);
// A mouse click on the check box of a row of the form's file list, where the list draws it.
void ClickFileCheckBox(CHomeForm& form, int row);

struct FormRig {
    FormRig();
    ~FormRig();
    // Drops the paths on the form as a file manager would.
    void Drop(const QStringList& paths);
    // The questions and messages asked so far, as "Caption: Text", and forgets them.
    std::vector<std::string> TakeAsked();

    RigUiPort Ui;
    CMainFrame Frame{Ui};
    FakeHost Host{Frame};
    CHomeForm Form{Frame, Host};
    std::size_t asked_ = 0;
};

// "Caption: Text" as the message box shows a string pair.
std::string Message(int captionId, int textId);
// A scratch folder removed with the object.
struct ScratchDir {
    explicit ScratchDir(const std::string& prefix);
    ~ScratchDir();
    std::filesystem::path Path;
};

// A screenshot of the whole screen as DIR/NAME.png, after the window has settled (for the look
// tools, run under xvfb-run; uses imagemagick's import).
void ScreenShot(const QString& dir, const QString& name);

}  // namespace pelmora::test
