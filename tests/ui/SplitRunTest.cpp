// Multiple-PST jobs from the form in the program's window: a batch file selected through the
// ribbon fills the file list, the criteria grid and the multiple-PST layout; the grid's rows
// are what Create Batch File writes; and Split saves the job as a batch file and runs it. Then
// single files split by date and by size in the window, each output read back with pffexport;
// and the form ends showing what a worker's many progress calls set last.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "CriteriaGridDriver.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/BatchSaveDialog.h"
#include "app/Commands.h"
#include "app/GuiUiPort.h"
#include "app/HelpLinks.h"
#include "app/HelpViewer.h"
#include "app/LogReport.h"
#include "app/RibbonBar.h"
#include "app/ShellCommands.h"
#include "app/batch/BatchFile.h"
#include "pststore/ReaderOutputs.h"
#include "support/Fixtures.h"
#include "support/PinnedClock.h"
#include "support/PinnedZone.h"
#include "ui/CriteriaGrid.h"
#include "ui/DetectFile.h"
#include "ui/FormStrings.h"
#include "ui/SelectionDialog.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// Two samples copied into the rig's folder, so that a job's outputs land beside them.
std::vector<fs::path> CopySamples(const WindowRig& rig) {
    std::vector<fs::path> copies;
    for (const char* name : {"pstsdk-sample1.pst", "alpha-beta-gamma-delta.pst"}) {
        copies.push_back(rig.Dir() / name);
        fs::copy_file(Fixture(name), copies.back());
    }
    return copies;
}

SplitJobEntry SizeJob(const fs::path& source, const fs::path& destination, int64_t gigabytes) {
    SplitJobEntry job;
    job.SourcePath = source.string();
    job.FileName = source.filename().string();
    job.DestinationFolder = destination.string() + "/";
    job.SplitSizeGb = gigabytes;
    return job;
}

TEST(HomeFormBatch, SelectedBatchFillsTheFormAndCreateWritesItsGrid) {
    WindowRig rig;
    const std::vector<fs::path> samples = CopySamples(rig);
    // Three entries; the second's file is gone, so it gets no row.
    const fs::path batch = rig.Dir() / "job_size.dat";
    ASSERT_TRUE(WriteSizeSplitBatchFile(
        batch.string(),
        {SizeJob(samples[0], rig.Dir(), 10), SizeJob(rig.Dir() / "gone.pst", rig.Dir(), 20),
         SizeJob(samples[1], rig.Dir(), 30)}));
    const fs::path written = rig.Dir() / "again_size.dat";
    ShellCommands::Options options;
    options.BatchHooks.SelectBatch = [&batch](QString& path) {
        path = QString::fromStdString(batch.string());
        return 1;
    };
    options.BatchHooks.SaveBatch = [&written](std::string& savePath, BatchJobKind kind) {
        EXPECT_EQ(kind, BatchJobKind::Size);
        savePath = written.string();
        return true;
    };
    ShellCommands commands(*rig.window, options);

    rig.window->RunCommand(cmd::SelectBatchFile);
    CHomeForm& form = *rig.form;
    CMainFrame& frame = rig.Frame();
    EXPECT_TRUE(rig.Asked.empty());
    ASSERT_EQ(form.FileRowCount(), 2);
    EXPECT_EQ(form.FileList()->topLevelItem(0)->text(1), "pstsdk-sample1.pst");
    EXPECT_EQ(form.FileList()->topLevelItem(1)->text(4), QString::fromStdString(samples[1]));
    EXPECT_TRUE(form.FileList()->topLevelItem(0)->text(2).endsWith(" KB"));
    EXPECT_TRUE(frame.Files.BatchLoaded);
    EXPECT_TRUE(frame.Job.MultiPstMode);
    EXPECT_EQ(frame.Job.Mode, SplitMode::Size);
    EXPECT_EQ(std::count_if(frame.Job.JobList.begin(), frame.Job.JobList.end(),
                            [](const SplitJobEntry& job) { return job.Selected; }),
              2);

    // The multiple-PST layout of a size batch: the grid, no single-file controls.
    EXPECT_TRUE(form.OptionRadio(SplitChoice::BySize)->isChecked());
    EXPECT_FALSE(form.OptionRadio(SplitChoice::ByMailId)->isEnabled());
    EXPECT_FALSE(form.OptionRadio(SplitChoice::SelectAndSplit)->isEnabled());
    EXPECT_TRUE(form.CriteriaList()->isVisibleTo(&form));
    EXPECT_FALSE(form.DestinationEdit()->isVisibleTo(&form));
    EXPECT_FALSE(form.FolderTree()->isVisibleTo(&form));
    EXPECT_TRUE(form.SplitButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.StopButton()->isVisibleTo(&form));
    QTableWidget* grid = form.CriteriaList();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 2)->text(), QString::fromStdString(samples[0]));
    EXPECT_EQ(grid->item(0, 5)->text(), "10");
    EXPECT_EQ(grid->item(1, 5)->text(), "30");

    // Create Batch File writes what the grid holds.
    rig.window->RunCommand(cmd::CreateBatchFile);
    const BatchReadResult again = ReadBatchFile(written.string(), 1252, 0);
    ASSERT_FALSE(again.Refusal) << again.Refusal->Detail.TextId;
    EXPECT_EQ(again.Kind, BatchSplitKind::Size);
    ASSERT_EQ(again.Entries.size(), 2u);
    EXPECT_EQ(again.Entries[0].SourcePath, samples[0].string());
    EXPECT_EQ(again.Entries[0].SplitSizeGb, 10);
    EXPECT_EQ(again.Entries[1].SourcePath, samples[1].string());
    EXPECT_EQ(again.Entries[1].SplitSizeGb, 30);
    EXPECT_EQ(again.Entries[1].Index, 2);
}

// Types a name over the proposed one, as a user would, and confirms it.
void TypeAndConfirm(CSelectBatchDestDlg& dialog, const fs::path& path) {
    dialog.PathEdit()->selectAll();
    QTest::keyClicks(dialog.PathEdit(), QString::fromStdString(path.string()));
    dialog.OkButton()->click();
}

// HOME pointed at a new, empty folder for the life of the object: an account that has no
// documents folder yet (and no settings that name another one).
class FreshHome {
  public:
    FreshHome() : saved_{Save("HOME"), Save("XDG_CONFIG_HOME")} {
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~FreshHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    fs::path Documents() const { return fs::path(dir_.path().toStdString()) / "Documents"; }

  private:
    static std::pair<const char*, std::optional<QByteArray>> Save(const char* name) {
        return {name,
                qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt};
    }
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// The help viewer on the screen, wherever it was opened.
HelpViewer* ShownHelpViewer() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<HelpViewer*>(window); viewer && viewer->isVisible())
            return viewer;
    }
    return nullptr;
}

// Two files with a date range each in the grid: each file's job folder holds the mails of its
// range and no other, as pffexport reads them. A single-file split after the job names its own
// job folder, not the job's last one.
TEST(HomeFormBatch, SplitOfSeveralFilesSavesTheJobAndRunsIt) {
    FreshHome home;
    WindowRig rig;
    ShellCommands commands(*rig.window);
    const std::vector<fs::path> samples = {MakeThreeFolderPst(rig, "first.pst"),
                                           MakeThreeFolderPst(rig, "second.pst")};
    CHomeForm& form = *rig.form;
    CMainFrame& frame = rig.Frame();
    form.OnDropFiles({QString::fromStdString(samples[0]), QString::fromStdString(samples[1])});
    ASSERT_TRUE(frame.Job.MultiPstMode);
    ASSERT_EQ(form.CriteriaList()->rowCount(), 2);  // a date job, each file into its folder
    GridDriver grid(*form.CriteriaGrid());
    using namespace grid_columns;
    grid.SetDate(0, DateStart, QDate(2018, 1, 1));
    grid.SetDate(0, DateEnd, QDate(2020, 12, 31));
    grid.SetDate(1, DateStart, QDate(2014, 1, 1));
    grid.SetDate(1, DateEnd, QDate(2016, 12, 31));

    // The dialog's help link shows the page on batch files. A name in a folder that does not
    // exist: the user learns which file and why, and nothing runs.
    const fs::path unwritable = rig.Dir() / "missing" / "jobs.dat";
    std::string help;
    WhenDialogOpens<CSelectBatchDestDlg>([&](CSelectBatchDestDlg& dialog) {
        emit dialog.findChild<QLabel*>("BatchHelpLink")->linkActivated("#");
        if (HelpViewer* viewer = ShownHelpViewer())
            help = viewer->Browser()->source().toString().toStdString();
        TypeAndConfirm(dialog, unwritable);
    });
    form.SplitButton()->click();
    EXPECT_EQ(help, HelpPage(0, "batch").toString().toStdString());
    EXPECT_EQ(rig.Asked,
              std::vector<std::string>{(AppString(sid::BatchFileCaption) + ": " +
                                        AppString(sid::BatchNotWritten)
                                            .arg(QString::fromStdString(unwritable.string()),
                                                 "No such file or directory"))
                                           .toStdString()});
    EXPECT_EQ(frame.Run.Busy.load(), 0);
    EXPECT_TRUE(form.SplitButton()->isVisibleTo(&form));
    rig.Asked.clear();

    // The proposal as it stands: the documents folder is made and the job is saved there.
    std::string proposed;
    WhenDialogOpens<CSelectBatchDestDlg>([&proposed](CSelectBatchDestDlg& dialog) {
        proposed = dialog.PathEdit()->text().toStdString();
        dialog.OkButton()->click();
    });
    form.SplitButton()->click();
    EXPECT_EQ(fs::path(proposed).parent_path(), home.Documents());
    EXPECT_EQ(frame.Run.Busy.load(), 1);
    EXPECT_TRUE(form.StopButton()->isVisibleTo(&form));
    ASSERT_TRUE(rig.WaitForRuns(1));

    // The job as it ran is the batch file, and each file got its job folder beside it,
    // "Pelmora1_<time>", "Pelmora2_<time>".
    const BatchReadResult saved = ReadBatchFile(proposed, 1252, 0);
    ASSERT_FALSE(saved.Refusal) << saved.Refusal->Detail.TextId;
    EXPECT_EQ(saved.Kind, BatchSplitKind::Date);
    ASSERT_EQ(saved.Entries.size(), 2u);
    std::vector<fs::path> jobFolders;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(saved.Entries[i].SourcePath, samples[i].string());
        const std::string prefix =
            FormText(IdJobNamePrefix).toStdString() + std::to_string(i + 1) + "_";
        for (const auto& entry : fs::directory_iterator(rig.Dir())) {
            if (entry.is_directory() && entry.path().filename().string().starts_with(prefix))
                jobFolders.push_back(entry.path());
        }
        ASSERT_EQ(jobFolders.size(), i + 1) << prefix;
    }
    EXPECT_TRUE(frame.Run.FailedFiles.empty());
    EXPECT_EQ(frame.Run.Busy.load(), 0);
    EXPECT_TRUE(form.SplitButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.StopButton()->isVisibleTo(&form));
    const std::vector<std::vector<std::string>> kept = {
        {"Inbox 2019 to Bob", "Projects 2019 to Carol"},
        {"Archive 2016 to Carol", "Inbox 2015 to Alice"}};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(SubjectsOfTheOutput(rig, jobFolders[i]), kept[i]) << samples[i];
    }

    // One file by date after the job: its outputs go into a job folder of its own.
    const fs::path single = rig.Dir() / "single";
    fs::create_directory(single);
    form.OnDropFiles({QString::fromStdString(samples[0].string())});
    for (int row = 0; row < form.FileRowCount(); ++row) {
        QTreeWidgetItem* item = form.FileList()->topLevelItem(row);
        item->setCheckState(0, item->text(4) == QString::fromStdString(samples[0].string())
                                   ? Qt::Checked
                                   : Qt::Unchecked);
    }
    ASSERT_FALSE(frame.Job.MultiPstMode);
    form.OptionRadio(SplitChoice::ByDate)->click();
    form.DestinationEdit()->setText(QString::fromStdString(single.string()));
    form.SplitButton()->click();
    ASSERT_TRUE(rig.WaitForRuns(2));
    const auto outputs = PstFilesUnder(single);
    ASSERT_EQ(outputs.size(), 1u);
    const std::string jobFolder = outputs[0].parent_path().filename().string();
    EXPECT_TRUE(jobFolder.starts_with(FormText(IdJobNamePrefix).toStdString() + "_")) << jobFolder;
}

// A loaded batch splits one way only: the other option is refused with its message and the
// choice goes back, for a batch file (by its marker) and for a batch input text (by its first
// record); the batch's own option is taken without a word.
TEST(HomeFormBatch, ALoadedBatchRefusesTheOtherOption) {
    WindowRig rig;
    const std::vector<fs::path> samples = CopySamples(rig);
    const fs::path dateBatch = rig.Dir() / "jobs_time.dat";  // its dates do not matter here
    ASSERT_TRUE(WriteTimeSplitBatchFile(dateBatch.string(), {SizeJob(samples[0], rig.Dir(), 0),
                                                             SizeJob(samples[1], rig.Dir(), 0)}));
    const fs::path sizeText = rig.Dir() / "jobs.txt";
    // Fields only, each ended by ';': a line break would belong to the next source path.
    std::ofstream(sizeText) << samples[0].string() << ';' << rig.Dir().string() << ";5;"
                            << samples[1].string() << ';' << rig.Dir().string() << ";10;";
    fs::path chosen;
    int chosenKind = -1;
    ShellCommands::Options options;
    options.BatchHooks.SelectBatch = [&](QString& path) {
        path = QString::fromStdString(chosen.string());
        return chosenKind;
    };
    ShellCommands commands(*rig.window, options);
    CHomeForm& form = *rig.form;
    CMainFrame& frame = rig.Frame();

    const struct {
        fs::path File;
        int Kind;
        SplitChoice Loaded;
        SplitChoice Other;
        int Refusal;
    } cases[] = {{dateBatch, 1, SplitChoice::ByDate, SplitChoice::BySize, IdDateOnlyBatch},
                 {sizeText, 2, SplitChoice::BySize, SplitChoice::ByDate, IdSizeOnlyBatch}};
    for (const auto& c : cases) {
        chosen = c.File;
        chosenKind = c.Kind;
        rig.window->RunCommand(cmd::SelectBatchFile);  // the rig answers Yes to clearing the list
        ASSERT_TRUE(frame.Files.BatchLoaded) << c.File;
        ASSERT_TRUE(form.OptionRadio(c.Loaded)->isChecked());
        const int columns = form.CriteriaList()->columnCount();
        rig.Asked.clear();

        form.OptionRadio(c.Other)->click();
        EXPECT_EQ(rig.Asked, std::vector<std::string>{Asked(IdInvalidOptionCaption, c.Refusal)});
        EXPECT_TRUE(form.OptionRadio(c.Loaded)->isChecked());
        EXPECT_FALSE(form.OptionRadio(c.Other)->isChecked());
        EXPECT_EQ(frame.Job.Mode, static_cast<SplitMode>(c.Loaded));
        EXPECT_EQ(form.CriteriaList()->columnCount(), columns);

        rig.Asked.clear();
        form.OptionRadio(c.Loaded)->click();
        EXPECT_TRUE(rig.Asked.empty());
        EXPECT_TRUE(frame.Job.MultiPstMode);
    }
}

}  // namespace
}  // namespace pelmora::test

namespace pelmora::test {
namespace {

// The flock locks this process holds on a file: each of its descriptors of the file lists the
// locks taken through it in its fdinfo, read under the file's own lock list. (/proc/locks is no
// count: read while other processes take and drop locks, it lists a lock twice or not at all.)
int LocksHeldOn(const fs::path& file) {
    struct stat held {};
    if (::stat(file.c_str(), &held) != 0) return -1;
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd", error)) {
        struct stat info {};
        if (::stat(fd.path().c_str(), &info) != 0 || info.st_dev != held.st_dev ||
            info.st_ino != held.st_ino)
            continue;
        std::ifstream fdinfo("/proc/self/fdinfo/" + fd.path().filename().string());
        for (std::string line; std::getline(fdinfo, line);)
            if (line.starts_with("lock:") && line.find("FLOCK") != std::string::npos) ++count;
    }
    return error ? -1 : count;
}

// Acts each time a job's list of files (failed, or without items within their dates) shows:
// it is a job's last message, as a box is.
struct WhenListShows : QObject {
    explicit WhenListShows(std::function<void()> act) : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~WhenListShows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<CPSTSelectionDlg*>(watched) != nullptr && event->type() == QEvent::Show)
            act_();
        return false;
    }

  private:
    std::function<void()> act_;
};

// A run in the window holds each file it reads with one lock, from its start (before its scan)
// to its end (past its last message), and an idle window holds none: a disk that holds the
// last source can be unmounted, and nothing is left to another run's cleanup. One file split by
// date, whose scan and split both read it, then a job of two files.
TEST(HomeFormInWindow, ARunHoldsEachSourceOnceToItsEndAndAnIdleWindowNone) {
    FreshHome home;
    WindowRig rig;
    ShellCommands commands(*rig.window);
    CHomeForm& form = *rig.form;
    const std::vector<fs::path> sources = {MakeThreeFolderPst(rig, "first.pst"),
                                           MakeThreeFolderPst(rig, "second.pst")};
    std::vector<std::vector<int>> heldAtTheEnd;
    rig.window->SetAskHandler(
        [&](const QString& caption, const QString& text, MessageBoxKind, bool okOnly) {
            rig.Asked.push_back((caption + ": " + text).toStdString());
            // The box that ends a run, whatever it says (the first file's dates match none of
            // its mails), is its last message.
            if (okOnly) heldAtTheEnd.push_back({LocksHeldOn(sources[0]), LocksHeldOn(sources[1])});
            return okOnly ? -1 : 1;
        });
    // The job's dates match none of its files' mails either: its end is the list that names
    // them.
    const WhenListShows listShown([&] {
        heldAtTheEnd.push_back({LocksHeldOn(sources[0]), LocksHeldOn(sources[1])});
    });
    auto expectNoneHeld = [&] {
        for (const fs::path& source : sources) {
            EXPECT_EQ(LocksHeldOn(source), 0) << source;
            const UniqueFd other(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
            EXPECT_EQ(::flock(other.Get(), LOCK_EX | LOCK_NB), 0) << source;
        }
    };

    form.OnDropFiles({QString::fromStdString(sources[0].string())});
    ASSERT_EQ(form.FileRowCount(), 1);
    QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
    const fs::path destination = rig.Dir() / "out";
    fs::create_directory(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_EQ(heldAtTheEnd, (std::vector<std::vector<int>>{{1, 0}}));
    expectNoneHeld();

    form.OnDropFiles({QString::fromStdString(sources[1].string())});
    ASSERT_TRUE(rig.Frame().Job.MultiPstMode);
    ASSERT_EQ(form.CriteriaList()->rowCount(), 2);
    WhenDialogOpens<CSelectBatchDestDlg>(
        [](CSelectBatchDestDlg& dialog) { dialog.OkButton()->click(); });
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_EQ(heldAtTheEnd, (std::vector<std::vector<int>>{{1, 0}, {1, 1}}));
    expectNoneHeld();
}

// The stamps the window writes follow the program's clock, as its dates do: a job's batch file
// proposed by name, each file's job folder, a single file's job folder, its scan index and a
// saved log report.
TEST(HomeFormInWindow, TheWindowsStampsFollowTheProgramsClock) {
    PinnedZone zone("Asia/Tokyo");
    const std::time_t now = MomentInZone(2026, 3, 10, 8, 30);
    PinnedClock clock(now);
    FreshHome home;
    WindowRig rig;
    ShellCommands commands(*rig.window);
    CHomeForm& form = *rig.form;
    const std::vector<fs::path> sources = {MakeThreeFolderPst(rig, "first.pst"),
                                           MakeThreeFolderPst(rig, "second.pst")};
    const std::string prefix = FormText(IdJobNamePrefix).toStdString();

    form.OnDropFiles(
        {QString::fromStdString(sources[0].string()), QString::fromStdString(sources[1].string())});
    ASSERT_TRUE(rig.Frame().Job.MultiPstMode);
    std::string proposed;
    WhenDialogOpens<CSelectBatchDestDlg>([&proposed](CSelectBatchDestDlg& dialog) {
        proposed = dialog.PathEdit()->text().toStdString();
        dialog.OkButton()->click();
    });
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_NE(fs::path(proposed).filename().string().find("10-03-2026 08-30-00"), std::string::npos)
        << proposed;
    for (const std::string& folder :
         {prefix + "1_10-03-2026 08-30-00", prefix + "2_10-03-2026 08-30-00"})
        EXPECT_TRUE(fs::is_directory(rig.Dir() / folder)) << folder;
    // The job's days (today) held no mail: the list that ends it says so, and is answered before
    // the next command, as it holds the window until then.
    auto* list = qobject_cast<CPSTSelectionDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(list, nullptr);
    list->close();

    const fs::path single = rig.Dir() / "single";
    fs::create_directory(single);
    form.OnDropFiles({QString::fromStdString(sources[0].string())});
    for (int row = 0; row < form.FileRowCount(); ++row) {
        QTreeWidgetItem* item = form.FileList()->topLevelItem(row);
        item->setCheckState(0, row == 0 ? Qt::Checked : Qt::Unchecked);
    }
    ASSERT_FALSE(rig.Frame().Job.MultiPstMode);
    QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
    form.DestinationEdit()->setText(QString::fromStdString(single.string()));
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(2));
    EXPECT_TRUE(fs::is_directory(single / (prefix + "_10-03-2026 08-30-00")));
    EXPECT_TRUE(rig.Frame().Scan.IndexFileName.ends_with("_2026-03-10_08_30_00"))
        << rig.Frame().Scan.IndexFileName;

    rig.window->LogFolder = QString::fromStdString(rig.Dir().string());
    WhenDialogOpens<LogDialog>([](LogDialog& dialog) {
        // The folder it proposes, the window's log folder, is taken as it stands.
        WhenDialogOpens<LogLocationDialog>([](LogLocationDialog& location) { location.accept(); });
        dialog.findChild<QPushButton*>("SaveButton")->click();
        dialog.accept();
    });
    rig.window->RunCommand(cmd::LogReport);
    const QString saved = AppString(sid::LogFilePrefix) + "10-03-2026 08.30.00.txt";
    EXPECT_TRUE(fs::exists(rig.Dir() / saved.toStdString())) << saved.toStdString();
}

// By Date between two days: the output holds the mails of those days and no other, as
// pffexport reads it.
TEST(HomeFormInWindow, ByDateSplitsTheMailsOfTheChosenDays) {
    WindowRig rig;
    CHomeForm& form = *rig.form;
    const fs::path source = MakeThreeFolderPst(rig, "three-folders.pst");
    form.OnDropFiles({QString::fromStdString(source.string())});
    ASSERT_EQ(form.FileRowCount(), 1);
    form.OptionRadio(SplitChoice::ByDate)->click();
    form.BetweenRadio()->click();
    form.StartDatePicker()->setDate(QDate(2018, 1, 1));
    form.EndDatePicker()->setDate(QDate(2020, 12, 31));
    const fs::path destination = rig.Dir() / "out";
    fs::create_directory(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    form.SplitButton()->click();
    ASSERT_TRUE(rig.WaitForRuns(1));
    EXPECT_EQ(rig.Asked.back(), SplittingCompleted());
    EXPECT_EQ(SubjectsOfTheOutput(rig, destination),
              (std::vector<std::string>{"Inbox 2019 to Bob", "Projects 2019 to Carol"}));
}

// Two files added, one ticked, By Size with the smallest size the form offers. The size check
// needs a source of at least 5 GiB: the sample is followed by zeros up to exactly 5 GiB
// (sparse, nothing written), and once the check has passed and the layout detection has
// begun, the zeros are cut off again so that no stage reads gigabytes of them. The split must
// carry every item of the sample into its one output, and its log entry say how many.
TEST(HomeFormInWindow, BySizeSplitsTheTickedFile) {
    WindowRig rig;
    CHomeForm& form = *rig.form;
    CMainFrame& frame = rig.Frame();
    const fs::path sample = Fixture("pstsdk-sample1.pst");
    const fs::path big = rig.Dir() / "big.pst";
    fs::copy_file(sample, big);
    fs::resize_file(big, uint64_t{5} << 30);
    const fs::path other = rig.Dir() / "other.pst";
    fs::copy_file(Fixture("contacts.pst"), other);
    form.OnDropFiles(
        {QString::fromStdString(other.string()), QString::fromStdString(big.string())});
    ASSERT_EQ(form.FileRowCount(), 2);
    form.FileList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    ASSERT_FALSE(frame.Job.MultiPstMode);

    form.OptionRadio(SplitChoice::BySize)->click();
    EXPECT_EQ(form.SplitSizeCombo()->currentText(), "5 GB");
    const fs::path destination = rig.Dir() / "out";
    fs::create_directory(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    // Ends with the case, whatever it asserts: it reads the case's paths.
    QTimer cut;
    QObject::connect(&cut, &QTimer::timeout, [&cut, &big, &sample] {
        if (qobject_cast<CDetectFile*>(QApplication::activeModalWidget()) == nullptr) return;
        cut.stop();
        fs::resize_file(big, fs::file_size(sample));
    });
    cut.start(1);
    form.SplitButton()->click();
    EXPECT_EQ(frame.Job.SplitSizeBytes, int64_t{5} << 30);
    EXPECT_EQ(frame.Job.SourceSizeBytes, int64_t{5} << 30);
    ASSERT_TRUE(rig.WaitForRuns(1));

    EXPECT_EQ(frame.Run.Busy.load(), 0);
    EXPECT_TRUE(form.SplitButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.StopButton()->isVisibleTo(&form));
    EXPECT_TRUE(form.OptionRadio(SplitChoice::ByDate)->isEnabled());
    EXPECT_NE(frame.Run.LogText.find(big.string()), std::string::npos) << frame.Run.LogText;
    const auto outputs = PstFilesUnder(destination);
    ASSERT_EQ(outputs.size(), 1u);
    const auto sourceView = PffExportView(rig, sample, "source-view");
    const auto outputView = PffExportView(rig, outputs[0], "output-view");
    ASSERT_EQ(outputView.Status, 0);
    EXPECT_FALSE(Subjects(sourceView.Folders).empty());
    EXPECT_EQ(Subjects(outputView.Folders), Subjects(sourceView.Folders));
    const std::string mails = std::to_string(Subjects(outputView.Folders).size());
    for (const std::string& line : {AppString(sid::SplittedItems).toStdString() + ":\t\t" + mails,
                                    AppString(sid::TotalMails).toStdString() + ":\t\t" + mails})
        EXPECT_NE(frame.Run.LogText.find(line), std::string::npos) << line << "\n"
                                                                   << frame.Run.LogText;
}

// The Log Report after a split opens wide enough that the line of asterisks closing the file's
// entry shows on one line, as the entry above it is laid out.
TEST(HomeFormInWindow, TheLogReportShowsEachRuleOnOneLine) {
    WindowRig rig;
    CHomeForm& form = *rig.form;
    const fs::path source = rig.Dir() / "contacts.pst";
    fs::copy_file(Fixture("contacts.pst"), source);
    form.OnDropFiles({QString::fromStdString(source.string())});
    QTest::mouseClick(form.OptionRadio(SplitChoice::BySize), Qt::LeftButton);
    const fs::path destination = rig.Dir() / "out";
    fs::create_directory(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(rig.WaitForRuns(1));

    int rules = 0;
    WhenDialogOpens<LogDialog>([&rules](LogDialog& dialog) {
        QPlainTextEdit* text = dialog.Text();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(text->document()->documentLayout());
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text().trimmed();
            if (line.isEmpty() || line.count(u'*') != line.size()) continue;
            ++rules;
            layout->ensureBlockLayout(block);
            EXPECT_EQ(block.layout()->lineCount(), 1) << line.size() << " asterisks";
        }
        dialog.reject();
    });
    rig.window->Ribbon()->SetCurrentCategory(1);
    QTest::mouseClick(rig.window->Ribbon()->Button(cmd::LogReport), Qt::LeftButton);
    EXPECT_GE(rules, 1);
}

// A worker reports thousands of times faster than the window repaints: the window gathers the
// calls, but what it shows at the end is what every call in its order gives. The step size
// changes halfway, and the last positions are 0 then -1 (which the bar ignores), as a split's
// end sets them.
TEST(HomeFormRun, TheFormShowsTheLastOfManyProgressCallsFromAWorker) {
    WindowRig rig;
    CHomeForm& form = *rig.form;
    GuiUiPort& port = rig.window->Port();
    constexpr int kMails = 5000;
    std::thread worker([&port] {
        port.SetProgressRange(FormControl::ProgressBar, 0, 100000);
        port.SetProgressPosition(FormControl::ProgressBar, 0);
        port.SetProgressStep(FormControl::ProgressBar, 3);
        port.SetProgressRange(FormControl::SecondProgressBar, 0, 100);
        for (int i = 0; i < kMails; ++i) {
            if (i == kMails / 2) port.SetProgressStep(FormControl::ProgressBar, 7);
            port.SetControlText(FormControl::StatusLine, "mail " + std::to_string(i));
            port.StepProgress(FormControl::ProgressBar);
            if (i % 100 == 0) {
                port.SetControlText(FormControl::SecondStatusLine, "file " + std::to_string(i));
                port.SetProgressPosition(FormControl::SecondProgressBar, i / 100);
            }
        }
        port.SetProgressPosition(FormControl::SecondProgressBar, 0);
        port.SetProgressPosition(FormControl::SecondProgressBar, -1);
        port.SetControlText(FormControl::SecondStatusLine, "done");
    });
    worker.join();
    auto* status = qobject_cast<QLabel*>(form.Control(FormControl::StatusLine));
    auto* secondStatus = qobject_cast<QLabel*>(form.Control(FormControl::SecondStatusLine));
    auto* bar = qobject_cast<QProgressBar*>(form.Control(FormControl::ProgressBar));
    auto* secondBar = qobject_cast<QProgressBar*>(form.Control(FormControl::SecondProgressBar));
    ASSERT_TRUE(status && secondStatus && bar && secondBar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondStatus->text() == "done"; }, 10000));
    EXPECT_EQ(status->text().toStdString(), "mail " + std::to_string(kMails - 1));
    EXPECT_EQ(bar->value(), kMails / 2 * 3 + kMails / 2 * 7);
    EXPECT_EQ(secondBar->value(), 0);
}

}  // namespace
}  // namespace pelmora::test
