#pragma once
// The home form in the program's window over the real engine (the program's own stages), with
// a message box that answers Yes (or OK) and records what it was asked.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "pststore/ReaderOutputs.h"
#include "ui/HomeForm.h"

namespace pelmora::test {

struct WindowRig {
    // userSettings: the text of the user's settings file the window starts with (none: empty).
    explicit WindowRig(const std::string& userSettings = {});
    ~WindowRig();
    // Lets the window's worker run until that many runs have ended.
    bool WaitForRuns(int count);
    CMainFrame& Frame() { return window->Frame(); }
    std::filesystem::path Dir() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    CHomeForm* form = nullptr;
    std::vector<std::string> Asked;
    int RunsFinished = 0;
};

// A PST of mails in three folders (Inbox; Projects and its subfolder Archive) dated 2015 to
// 2023 and sent to Alice, Bob or Carol, written into the rig's folder under that name: each
// option of a split keeps some of its mails and leaves some out.
std::filesystem::path MakeThreeFolderPst(const WindowRig& rig, const std::string& name);

// A PST whose Inbox holds one mail to Bob for each subject, delivered and submitted at its
// moment, written into the rig's folder under that name.
struct MailOfDay {
    std::string Subject;
    std::time_t When = 0;
};
std::filesystem::path MakeInboxPst(const WindowRig& rig, const std::string& name,
                                   const std::vector<MailOfDay>& mails);

// "Split Complete: Splitting completed.", what a completed split asks last.
std::string SplittingCompleted();
// The subjects pffexport lists in the one output under a destination, sorted; a test failure
// when there is not exactly one or pffexport cannot read it.
std::vector<std::string> SubjectsOfTheOutput(const WindowRig& rig,
                                             const std::filesystem::path& destination);

// The dialog waits of the case that runs (WhenDialogOpens), which the test program ends with the
// case: a wait whose dialog never opened must not act on a dialog of a later case, as what it
// acts with (the case's own variables) is gone by then.
QObject& DialogWaits();

// Acts on the next modal dialog of type Dialog once its exec has opened it, within the case.
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
    auto* timer = new QTimer(&DialogWaits());
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start(5);
}

// "Caption: Text" of a string pair, as the rig records it.
std::string Asked(int captionId, int textId);
// The .pst files under a folder, sorted.
std::vector<std::filesystem::path> PstFilesUnder(const std::filesystem::path& folder);
// pffexport's view of a file, read in a new folder of that name under the rig's folder.
pststore::test::ReaderRun PffExportView(const WindowRig& rig, const std::filesystem::path& pst,
                                        const std::string& name);
// Subjects of the items pffexport lists, sorted: in every folder, or in the folders of one name.
std::vector<std::string> Subjects(const pststore::test::ReaderFolders& folders,
                                  const std::string& named = {});

}  // namespace pelmora::test
