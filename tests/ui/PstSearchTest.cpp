// Find PST: the walk over a folder tree, and the command on the form, driven as a user would.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <fstream>

#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/Commands.h"
#include "ui/FormStrings.h"
#include "ui/PstSearch.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// Root reads every folder whatever its mode; this thread (and the threads it starts) lose
// that right while the object lives, so an unreadable folder is unreadable for root too.
class WithoutDacOverride {
  public:
    WithoutDacOverride() {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header_, reduced);
    }
    ~WithoutDacOverride() { ::syscall(SYS_capset, &header_, saved_); }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// a.pst, B.PST and notes.txt at the top; a folder named x.pst holding c.pst; sub/d.pst with a
// link back to the top (a loop) and a link to a.pst; a link to itself named self.pst; a
// dangling link; and a locked folder holding e.pst.
struct SearchTree {
    SearchTree() : Dir("pst-search"), Top(fs::canonical(Dir.Path)) {
        const fs::path& top = Top;
        Touch(top / "a.pst");
        Touch(top / "B.PST");
        Touch(top / "notes.txt");
        fs::create_directories(top / "x.pst");
        Touch(top / "x.pst" / "c.pst");
        fs::create_directories(top / "sub");
        Touch(top / "sub" / "d.pst");
        fs::create_directory_symlink(top, top / "sub" / "loop");
        fs::create_directory_symlink(top / "sub", top / "sub" / "folder-link.pst");
        fs::create_symlink(top / "a.pst", top / "sub" / "again.pst");
        fs::create_symlink(top / "self.pst", top / "self.pst");
        fs::create_symlink(top / "gone.pst", top / "dangling.pst");
        fs::create_directories(top / "locked");
        Touch(top / "locked" / "e.pst");
        ::chmod((top / "locked").c_str(), 0);
    }
    ~SearchTree() { ::chmod((Top / "locked").c_str(), 0755); }

    std::string At(const std::string& relative) const { return (Top / relative).string(); }

    ScratchDir Dir;
    fs::path Top;  // as the search reports paths: links resolved
};

TEST(PstSearch, WalkFindsRegularPstFilesOnly) {
    SearchTree tree;
    std::vector<std::string> found;
    {
        WithoutDacOverride noOverride;
        SearchFolderForPstFiles(
            tree.Top.string() + "/", [] { return false; },
            [&found](const std::string& path) { found.push_back(path); });
    }
    // Files of a folder before its sub-folders, each in name order; the link to a.pst counts
    // by its target, so a.pst comes twice (the form lists it once).
    EXPECT_EQ(found, (std::vector<std::string>{tree.At("B.PST"), tree.At("a.pst"), tree.At("a.pst"),
                                               tree.At("sub/d.pst"), tree.At("x.pst/c.pst")}));

    // A stop ends every level at once.
    found.clear();
    SearchFolderForPstFiles(
        tree.Top.string(), [&found] { return found.size() == 2; },
        [&found](const std::string& path) { found.push_back(path); });
    EXPECT_EQ(found.size(), 2u);

    // A file or a missing path as the folder finds nothing.
    for (const std::string& folder : {tree.At("a.pst"), tree.At("missing"), std::string()}) {
        SearchFolderForPstFiles(
            folder, [] { return false; }, [&](const std::string& path) { ADD_FAILURE() << path; });
    }
}

std::vector<std::string> ListedPaths(const CHomeForm& form) {
    std::vector<std::string> paths;
    for (int i = 0; i < form.FileList()->topLevelItemCount(); ++i) {
        paths.push_back(form.FileList()->topLevelItem(i)->text(4).toStdString());
    }
    return paths;
}

bool WaitForIdle(FormRig& rig) {
    return QTest::qWaitFor([&rig] { return !rig.Frame.Run.Busy; }, 10000);
}

TEST(PstSearch, FindPstFillsTheListFromTheWorker) {
    SearchTree tree;
    FormRig rig;
    rig.Host.Folder = QString::fromStdString(tree.Top.string());
    WithoutDacOverride noOverride;
    rig.Form.FindPstFiles();
    // The picker opened in the user's home, not in the program's working folder.
    EXPECT_EQ(rig.Host.StartFolders, QStringList{QDir::homePath()});
    // While it searches: busy, Stop offered, the list and options locked; until a file is
    // found the status says where the search looks.
    EXPECT_EQ(rig.Form.StatusLine()->text(), FormText(IdSearchingFolder).arg(rig.Host.Folder));
    EXPECT_TRUE(rig.Frame.Run.Busy);
    EXPECT_TRUE(rig.Form.StopButton()->isVisible());
    EXPECT_FALSE(rig.Form.SplitButton()->isVisible());
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::ByDate)->isEnabled());
    ASSERT_TRUE(WaitForIdle(rig));
    const std::vector<std::string> expected{tree.At("B.PST"), tree.At("a.pst"),
                                            tree.At("sub/d.pst"), tree.At("x.pst/c.pst")};
    EXPECT_EQ(ListedPaths(rig.Form), expected);
    EXPECT_EQ(rig.Form.CountCheckedFiles(), 4);
    EXPECT_EQ(rig.Frame.Files.AddedFileMap.size(), 4u);
    // Ended: the multiple-file layout, Split back, the run's controls gone.
    EXPECT_TRUE(rig.Frame.Job.MultiPstMode);
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::Date);
    EXPECT_TRUE(rig.Form.FileList()->isVisible());
    EXPECT_TRUE(rig.Form.FileList()->isEnabled());
    EXPECT_TRUE(rig.Form.OptionRadio(SplitChoice::ByDate)->isEnabled());
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::ByMailId)->isEnabled());
    EXPECT_TRUE(rig.Form.SplitButton()->isVisible());
    EXPECT_FALSE(rig.Form.StopButton()->isVisible());
    EXPECT_FALSE(rig.Form.StatusLine()->isVisible());
    EXPECT_FALSE(rig.Form.ProgressBar()->isVisible());
    EXPECT_EQ(rig.Form.HeaderCheckState(), 2);

    // The same folder again adds nothing, and says so.
    EXPECT_TRUE(rig.TakeAsked().empty());
    rig.Form.FindPstFiles();
    ASSERT_TRUE(WaitForIdle(rig));
    EXPECT_EQ(ListedPaths(rig.Form), expected);
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{
                  (FormText(IdFindPstCaption) + ": " + FormText(IdNoPstFound).arg(rig.Host.Folder))
                      .toStdString()});

    // A cancelled folder choice searches nothing and leaves the form as it was.
    rig.Host.Folder.clear();
    rig.Form.FindPstFiles();
    EXPECT_FALSE(rig.Frame.Run.Busy);
    EXPECT_EQ(ListedPaths(rig.Form), expected);
    EXPECT_TRUE(rig.TakeAsked().empty());
}

// The worker waits at the search's gate before every entry: held there, it is stopped before
// it has listed anything, whatever the machine's speed.
TEST(PstSearch, StopEndsTheSearchAndKeepsTheRowsListed) {
    SearchTree tree;
    FormRig rig;
    const fs::path earlier = tree.Top / "sub" / "d.pst";
    rig.Drop({QString::fromStdString(earlier.string())});
    ASSERT_EQ(ListedPaths(rig.Form).size(), 1u);
    rig.Host.Folder = QString::fromStdString(tree.Top.string());

    // Answered No: the search goes on to its end.
    rig.Ui.SetAnswer(2);
    rig.Form.SearchGate().Close();
    {
        WithoutDacOverride noOverride;
        rig.Form.FindPstFiles();
    }
    rig.Form.StopButton()->click();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{Message(IdStopProcess, IdStopQuestion)});
    EXPECT_FALSE(rig.Form.SearchGate().IsClosed());
    ASSERT_TRUE(WaitForIdle(rig));
    EXPECT_EQ(ListedPaths(rig.Form),
              (std::vector<std::string>{earlier.string(), tree.At("B.PST"), tree.At("a.pst"),
                                        tree.At("x.pst/c.pst")}));

    // Answered Yes: the search ends at once; the rows listed before stay.
    rig.Form.ClearFileLists();
    rig.Drop({QString::fromStdString(earlier.string())});
    rig.Ui.SetAnswer(1);
    rig.Form.SearchGate().Close();
    rig.Form.FindPstFiles();
    rig.Form.OnStop();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{Message(IdStopProcess, IdStopQuestion)});
    ASSERT_TRUE(WaitForIdle(rig));
    EXPECT_EQ(ListedPaths(rig.Form), std::vector<std::string>{earlier.string()});
    EXPECT_TRUE(rig.Form.SplitButton()->isVisible());
    EXPECT_FALSE(rig.Form.StopButton()->isVisible());
    EXPECT_TRUE(rig.Form.FileList()->isEnabled());

    // With no search and no run, Stop is the run's (the host's) and asks nothing here.
    rig.Form.OnStop();
    EXPECT_EQ(rig.Host.Stops, 1);
    EXPECT_TRUE(rig.TakeAsked().empty());
}

// A form that goes while its search is held at the gate ends the search and waits for it.
TEST(PstSearch, AFormClosedDuringASearchEndsIt) {
    SearchTree tree;
    auto rig = std::make_unique<FormRig>();
    rig->Host.Folder = QString::fromStdString(tree.Top.string());
    rig->Form.SearchGate().Close();
    rig->Form.FindPstFiles();
    EXPECT_TRUE(rig->Frame.Run.Busy);
    rig.reset();
}

// Picks folder in the folder dialog of Find PST once it is open, as a user would.
void PickFolderWhenAsked(const fs::path& folder) {
    WhenDialogOpens<QFileDialog>([folder](QFileDialog& dialog) {
        dialog.setDirectory(QString::fromStdString(folder.string()));
        QMetaObject::invokeMethod(&dialog, "accept");  // as the dialog's Choose button does
    });
}

// Closing the window while Find PST searches asks the question a running split gets: No keeps
// the search and the window; Yes stops the walk at its next entry, and an exit then waits for
// the search's end without blocking.
TEST(PstSearch, ClosingTheWindowDuringASearchAsksToStopIt) {
    SearchTree tree;
    WindowRig rig;
    std::deque<int> answers;
    std::vector<std::string> asked;
    rig.window->SetAskHandler(
        [&](const QString& caption, const QString& text, MessageBoxKind, bool okOnly) {
            asked.push_back((caption + ": " + text).toStdString());
            if (okOnly || answers.empty()) return okOnly ? -1 : 1;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    bool exitReady = false;
    QObject::connect(rig.window.get(), &MainWindow::ExitReady, [&exitReady] { exitReady = true; });
    CHomeForm& form = *rig.form;
    const std::string stop = Message(IdStopProcess, IdStopQuestion);
    const std::string exit =
        (AppString(sid::ExitCaption) + ": " + AppString(sid::ExitQuestion)).toStdString();
    // Each search waits at its gate before its first entry until the question lets it go.
    const auto startSearch = [&] {
        form.ClearFileLists();
        form.SearchGate().Close();
        PickFolderWhenAsked(tree.Top);
        rig.window->RunCommand(cmd::FindPst);
        ASSERT_TRUE(form.SearchRunning());
        ASSERT_TRUE(rig.Frame().Run.Busy);
    };

    // No: the search goes on to its end and the window stays.
    startSearch();
    answers = {2};
    EXPECT_FALSE(rig.window->RequestClose());
    EXPECT_EQ(asked, std::vector<std::string>{stop});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Frame().Run.Busy; }, 10000));
    EXPECT_GE(form.FileRowCount(), 4);

    // Yes, then No to the exit: the search ends with nothing listed, the window stays usable.
    asked.clear();
    startSearch();
    answers = {1, 2};
    EXPECT_FALSE(rig.window->RequestClose());
    EXPECT_EQ(asked, (std::vector<std::string>{stop, exit}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Frame().Run.Busy; }, 10000));
    EXPECT_EQ(form.FileRowCount(), 0);
    EXPECT_FALSE(rig.window->ExitPending());
    EXPECT_FALSE(exitReady);

    // Yes and Yes: the exit comes once the search has ended, not before.
    asked.clear();
    startSearch();
    answers = {1, 1};
    EXPECT_TRUE(rig.window->RequestClose());
    EXPECT_EQ(asked, (std::vector<std::string>{stop, exit}));
    EXPECT_TRUE(rig.window->ExitPending());
    EXPECT_FALSE(exitReady);
    EXPECT_TRUE(QTest::qWaitFor([&exitReady] { return exitReady; }, 10000));
    EXPECT_FALSE(form.SearchRunning());
    EXPECT_EQ(form.FileRowCount(), 0);
}

}  // namespace
}  // namespace pelmora::test
