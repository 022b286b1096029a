// The end of a run in the program's window, driven as a user drives it: the form is idle (Split
// offered; Stop, the busy dots and the status line gone) before any box that ends a run opens,
// for one file and for a job of several, stopped or not; a stopped job's log says what it wrote;
// a By Date split that found nothing in its dates says so, alone or as a file of a job; and a
// cancelled Add PST leaves the dates the user set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CriteriaGridDriver.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/BatchSaveDialog.h"
#include "app/Commands.h"
#include "app/LogReport.h"
#include "app/RibbonBar.h"
#include "app/RunController.h"
#include "app/ShellCommands.h"
#include "state/PauseGate.h"
#include "support/Fixtures.h"
#include "support/PinnedClock.h"
#include "support/PinnedZone.h"
#include "ui/CriteriaGrid.h"
#include "ui/FormStrings.h"
#include "ui/SelectionDialog.h"
#include "ui/ShownDates.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// What the form shows as a box opens.
bool FormIdle(CHomeForm& form) {
    return form.SplitButton()->isVisibleTo(&form) && !form.StopButton()->isVisibleTo(&form) &&
           !form.Control(FormControl::BusyAnimation)->isVisibleTo(&form) &&
           !form.StatusLine()->isVisibleTo(&form);
}

// The window with its shell commands (the language menu among them), a box that records what
// it said and whether the form was idle behind it, and the answer Yes (or OK). A job's list of
// failed files is the form's own window, not a box: it is recorded as it shows, since it stays
// open while the job winds down and the form is idle soon after.
struct EndRig : QObject {
    EndRig() {
        ShellCommands::Options options{PELMORA_CATALOG_DIR, {}};
        commands = std::make_unique<ShellCommands>(*rig.window, options);
        rig.window->SetAskHandler(
            [this](const QString& caption, const QString& text, MessageBoxKind, bool okOnly) {
                Boxes.push_back({(caption + ": " + text).toStdString(), FormIdle(*rig.form),
                                 rig.window->CommandStates().at(cmd::CreateBatchFile).Enabled});
                return okOnly ? -1 : 1;
            });
        qApp->installEventFilter(this);
    }
    ~EndRig() override {
        qApp->removeEventFilter(this);
        rig.window->RunCommand(cmd::LanguageFirst);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* list = qobject_cast<CPSTSelectionDlg*>(watched);
            list != nullptr && event->type() == QEvent::Show) {
            Boxes.push_back({"List of failed files", FormIdle(*rig.form)});
            Lists.push_back(list);
        }
        return false;
    }

    struct Box {
        std::string Text;
        bool FormIdle = false;
        bool BatchEnabled = false;
    };
    WindowRig rig;
    std::unique_ptr<ShellCommands> commands;
    std::vector<Box> Boxes;
    std::vector<QPointer<CPSTSelectionDlg>> Lists;
};

// Names the job's batch file in the dialog that Split of several files opens.
void SaveJobAs(const fs::path& path) {
    WhenDialogOpens<CSelectBatchDestDlg>([path](CSelectBatchDestDlg& dialog) {
        dialog.PathEdit()->selectAll();
        QTest::keyClicks(dialog.PathEdit(), QString::fromStdString(path.string()));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
}

// By Date between two days, into a folder of its own, by clicks and typing.
void ChooseDatesAndSplit(EndRig& t, const fs::path& source, QDate from, QDate to,
                         const fs::path& destination) {
    CHomeForm& form = *t.rig.form;
    form.OnDropFiles({QString::fromStdString(source.string())});
    form.OptionRadio(SplitChoice::ByDate)->click();
    form.BetweenRadio()->click();
    form.StartDatePicker()->setDate(from);
    form.EndDatePicker()->setDate(to);
    fs::create_directories(destination);
    form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
}

// Every row of the criteria grid set to the days from..to, a cell at a time.
void SetGridDates(CHomeForm& form, QDate from, QDate to) {
    // The panes share the width anew once the rows are in; the grid is driven after that.
    QCoreApplication::processEvents();
    GridDriver drive(*form.CriteriaGrid());
    for (int row = 0; row < form.CriteriaList()->rowCount(); ++row) {
        drive.SetDate(row, grid_columns::DateStart, from);
        drive.SetDate(row, grid_columns::DateEnd, to);
    }
}

TEST(RunEnd, TheFormIsIdleBeforeEveryBoxThatEndsARun) {
    EndRig t;
    CHomeForm& form = *t.rig.form;
    const fs::path source = MakeThreeFolderPst(t.rig, "three-folders.pst");

    // One file.
    ChooseDatesAndSplit(t, source, QDate(2018, 1, 1), QDate(2020, 12, 31), t.rig.Dir() / "one");
    ASSERT_TRUE(t.rig.WaitForRuns(1));
    ASSERT_EQ(t.Boxes.size(), 1u);
    EXPECT_EQ(t.Boxes[0].Text, SplittingCompleted());
    EXPECT_TRUE(t.Boxes[0].FormIdle);
    EXPECT_TRUE(FormIdle(form));

    // A job of two files, each row's days holding mails of its file.
    t.Boxes.clear();
    const fs::path second = MakeThreeFolderPst(t.rig, "second.pst");
    form.OnDropFiles({QString::fromStdString(second.string())});
    ASSERT_EQ(form.CriteriaList()->rowCount(), 2);
    SetGridDates(form, QDate(2015, 1, 1), QDate(2023, 12, 31));
    SaveJobAs(t.rig.Dir() / "job.dat");
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(2));
    ASSERT_EQ(t.Boxes.size(), 1u);
    EXPECT_EQ(t.Boxes[0].Text, SplittingCompleted());
    EXPECT_TRUE(t.Boxes[0].FormIdle);
    EXPECT_FALSE(t.Boxes[0].BatchEnabled);
    EXPECT_TRUE(FormIdle(form));

    // The same job once its second file has become no PST: its end is the list of failed files.
    t.Boxes.clear();
    std::ofstream(second, std::ios::trunc) << "These are notes, not a mail store.";
    SaveJobAs(t.rig.Dir() / "job_failed.dat");
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(3));
    ASSERT_EQ(t.Boxes.size(), 1u);
    ASSERT_EQ(t.Lists.size(), 1u);
    ASSERT_TRUE(t.Lists[0]);
    EXPECT_EQ(t.Lists[0]->Label()->text(), AppString(sid::FailedFilesText));
    EXPECT_TRUE(t.Boxes[0].FormIdle);
    EXPECT_TRUE(FormIdle(form));
    t.Lists[0]->close();
}

// A job of two files by size, stopped while it writes its first output: the form is idle when
// the run ends and no box but the question to stop opened; the log gives what the kept output
// holds, as pffexport reads it.
TEST(RunEnd, AStoppedJobIsIdleAndLogsWhatItWrote) {
    EndRig t;
    CHomeForm& form = *t.rig.form;
    const fs::path big = t.rig.Dir() / "mails.pst";
    ASSERT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-big " +
                         ShellQuote(big.string()) + " --mb 20"),
              0);
    const fs::path small = MakeThreeFolderPst(t.rig, "three-folders.pst");
    // The size check wants files of at least 1 GB: each is followed by zeros up to that size
    // (sparse) until the job is saved, after the check.
    const std::vector<std::pair<fs::path, uintmax_t>> sources = {{big, fs::file_size(big)},
                                                                 {small, fs::file_size(small)}};
    for (const auto& [path, size] : sources) fs::resize_file(path, uintmax_t{1} << 30);
    form.OnDropFiles(
        {QString::fromStdString(big.string()), QString::fromStdString(small.string())});
    form.OptionRadio(SplitChoice::BySize)->click();
    ASSERT_EQ(form.CriteriaList()->rowCount(), 2);
    ASSERT_EQ(t.rig.Frame().Job.Mode, SplitMode::Size);
    // The panes share the width anew once the rows are in; the grid is driven after that.
    QCoreApplication::processEvents();
    GridDriver drive(*form.CriteriaGrid());
    drive.Choose(0, grid_columns::SizeGb, "1");
    drive.Choose(1, grid_columns::SizeGb, "1");
    const fs::path saved = t.rig.Dir() / "job_size.dat";
    WhenDialogOpens<CSelectBatchDestDlg>([&](CSelectBatchDestDlg& dialog) {
        for (const auto& [path, size] : sources) fs::resize_file(path, size);
        dialog.PathEdit()->selectAll();
        QTest::keyClicks(dialog.PathEdit(), QString::fromStdString(saved.string()));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    // Stop once the first file's output, still open, has taken some of its items.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        std::error_code error;
        bool grown = false;
        for (auto it = fs::recursive_directory_iterator(t.rig.Dir(), error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            grown |= it->path().extension() == ".partial-pst" &&
                     it->file_size(error) > (uintmax_t{2} << 20);
        }
        if (!grown) return;
        stopper.stop();
        t.rig.window->RunCommand(cmd::Stop);
    });
    stopper.start(2);
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(1));
    ASSERT_TRUE(t.rig.Frame().Run.StopRequested);
    ASSERT_FALSE(t.Boxes.empty());
    EXPECT_EQ(t.Boxes[0].Text, Asked(IdStopProcess, IdStopQuestion));
    for (std::size_t i = 1; i < t.Boxes.size(); ++i) ADD_FAILURE() << t.Boxes[i].Text;
    EXPECT_TRUE(FormIdle(form));

    std::vector<fs::path> outputs;
    for (const fs::path& pst : PstFilesUnder(t.rig.Dir()))
        if (pst.filename() == "mails Split.pst") outputs.push_back(pst);
    ASSERT_EQ(outputs.size(), 1u);
    const auto view = PffExportView(t.rig, outputs[0], "stopped-output");
    ASSERT_EQ(view.Status, 0);
    const std::size_t mails = Subjects(view.Folders).size();
    EXPECT_GE(mails, 1u);
    const std::string& log = t.rig.Frame().Run.LogText;
    for (const std::string& line :
         {AppString(sid::SplittedItems).toStdString() + ":\t\t" + std::to_string(mails),
          AppString(sid::TotalMails).toStdString() + ":\t\t" + std::to_string(mails),
          AppString(sid::AbortedByUser).toStdString()})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// Acts each time the watched widget is hidden: the window hides the scan's status line as it
// ends the scan stage and starts the split stage, on its own thread, before the split's worker
// runs.
struct WhenHidden : QObject {
    WhenHidden(QWidget* watched, std::function<void()> act) : act_(std::move(act)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) act_();
        return false;
    }

  private:
    std::function<void()> act_;
};

// By Date over a large file, stopped (Stop clicked, Yes) in its index scan and as its split
// stage starts, each time with the stage's worker held at its first call to the window (the
// window's gate), so that the stop lands there however the threads are scheduled: no output and no
// job folder are left in the destination, and the log says the split was stopped before its first
// item in place of an output and a count of nothing; in English and in German.
TEST(RunEnd, AStopBeforeTheFirstItemLeavesNoEmptyJobFolder) {
    QTemporaryDir sources;
    const fs::path big = fs::path(sources.path().toStdString()) / "big.pst";
    ASSERT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-big " +
                         ShellQuote(big.string()) + " --mb 100"),
              0);
    const QString path = QString::fromStdString(big.string());
    struct Stage {
        const char* Name;
        bool Split;  // else Stop is clicked in the index scan
    };
    for (const Stage stage : {Stage{"scan", false}, Stage{"split", true}}) {
        for (const int language : {0, 2}) {
            SCOPED_TRACE(std::string(stage.Name) + " " + std::to_string(language));
            EndRig t;
            t.rig.window->RunCommand(cmd::LanguageFirst + language);
            CHomeForm& form = *t.rig.form;
            // The worker waits at the window's gate in the scan stage (the gate closed as the
            // run has started it) or at its first call to the window in the split stage (closed
            // as the window ends the scan stage); Stop is clicked once it waits there, and the
            // stop question opens the gate again.
            PauseGate& gate = t.rig.Frame().Run.RunGate;
            bool closed = false;
            auto closeOnce = [&] {
                if (closed) return;
                closed = true;
                gate.Close();
            };
            // The run opens the gate as it starts its first worker, then says its state changed.
            QObject scope;
            QObject::connect(&t.rig.window->Runs(), &RunController::StateChanged, &scope, [&] {
                if (!stage.Split && t.rig.window->Runs().Running()) closeOnce();
            });
            const WhenHidden scanEnd(form.StatusLine(), [&] {
                if (stage.Split) closeOnce();
            });
            // Ends with the case, whatever it asserts: it reads the case's form.
            QTimer stopper;
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                if (!closed || !gate.HoldsAWorker()) return;
                stopper.stop();
                QTest::mouseClick(form.StopButton(), Qt::LeftButton);
            });
            stopper.start(1);
            const fs::path destination = t.rig.Dir() / "out";
            ChooseDatesAndSplit(t, big, QDate(2000, 1, 1), QDate(2030, 12, 31), destination);
            ASSERT_TRUE(t.rig.WaitForRuns(1));
            ASSERT_TRUE(t.rig.Frame().Run.StopRequested);
            ASSERT_EQ(t.Boxes.size(), 1u);
            EXPECT_EQ(t.Boxes[0].Text, Asked(IdStopProcess, IdStopQuestion));
            EXPECT_TRUE(FormIdle(form));
            EXPECT_TRUE(fs::is_empty(destination));

            const std::string& log = t.rig.Frame().Run.LogText;
            const std::string said =
                (AppString(sid::SourceFile) + ": \r\n " + path + " \r\n\r\n " +
                 AppString(sid::StoppedBeforeAnyItem) + "\r\n " + AppString(sid::AbortedByUser))
                    .toStdString();
            EXPECT_NE(log.find(said), std::string::npos) << log;
            for (const int absent : {sid::SplittedFile, sid::SplittedItems})
                EXPECT_EQ(log.find(AppString(absent).toStdString()), std::string::npos) << log;
        }
    }
}

// Select && Split and By Mail ID over a large file, stopped (Stop clicked, Yes) in their listing:
// once the status line says its folders or its addresses are being listed and its bar has
// moved, and as the folder tree takes its first folder. The window takes the click while the
// listing runs (its thousands of progress steps are drawn at once), the run ends before the
// tree would have been whole (no folder enters it after the stop but one the worker was handing
// over), and the form shows no tree and no address of the stopped listing.
TEST(RunEnd, AStopInTheListingEndsItAndShowsNothingListed) {
    QTemporaryDir sources;
    const fs::path big = fs::path(sources.path().toStdString()) / "big.pst";
    ASSERT_EQ(RunCommand(std::string(PELMORA_HARNESS_PATH) + " make-big " +
                         ShellQuote(big.string()) + " --mb 100"),
              0);
    struct Mode {
        const char* Name;
        SplitChoice Choice;
        int Status;
    };
    for (const Mode mode :
         {Mode{"Select && Split", SplitChoice::SelectAndSplit, sid::GettingFolderList},
          Mode{"By Mail ID", SplitChoice::ByMailId, sid::GettingEmailIdList}}) {
        for (const bool inTree : {false, true}) {
            SCOPED_TRACE(std::string(mode.Name) + (inTree ? ", in the tree" : ", listing"));
            int addedAfterStop = 0;
            EndRig t;
            CHomeForm& form = *t.rig.form;
            auto* bar = qobject_cast<QProgressBar*>(form.Control(FormControl::ProgressBar));
            ASSERT_NE(bar, nullptr);
            bool clicked = false;
            auto stop = [&] {
                if (clicked) return;
                clicked = true;
                QTest::mouseClick(form.StopButton(), Qt::LeftButton);
            };
            // A folder under the root item is the tree's first; the worker waits for the
            // window to take each one in, so the stop lands in the tree's making.
            QObject::connect(form.FolderTree()->model(), &QAbstractItemModel::rowsInserted,
                             [&](const QModelIndex& parent) {
                                 if (clicked && parent.isValid()) ++addedAfterStop;
                                 if (inTree && parent.isValid()) stop();
                             });
            QTimer stopper;
            QObject::connect(&stopper, &QTimer::timeout, [&, bar] {
                if (form.StatusLine()->text() != AppString(mode.Status) || bar->value() <= 0)
                    return;
                stopper.stop();
                stop();
            });
            if (!inTree) stopper.start(1);
            form.OnDropFiles({QString::fromStdString(big.string())});
            form.OptionRadio(mode.Choice)->click();
            ASSERT_TRUE(t.rig.WaitForRuns(1));
            ASSERT_TRUE(clicked);
            ASSERT_TRUE(t.rig.Frame().Run.StopRequested);
            ASSERT_EQ(t.Boxes.size(), 2u);
            EXPECT_EQ(t.Boxes[1].Text, Asked(IdStopProcess, IdStopQuestion));
            EXPECT_TRUE(FormIdle(form));
            // The worker may have handed one folder over as the stop came, none after.
            EXPECT_LE(addedAfterStop, 1);
            EXPECT_EQ(form.FolderTree()->topLevelItemCount(), 0);
            EXPECT_EQ(form.MailIdList()->count(), 0);
            EXPECT_FALSE(t.rig.Frame().Scan.FolderTreeReady);
        }
    }
}

// A job of one file that is not split: bytes that are no PST, and a file removed after it was
// added, By Date (refused as its layout is detected) and By Size (refused by the size check).
// The box the user saw before still opens, and the log holds the file's entry, its path and
// "Split incomplete" with the box's reason (the system's reason in the window's language),
// which the Log Report then shows; in English, German and Italian.
TEST(RunEnd, AOneFileJobThatWasNotSplitHasItsEntryInTheLog) {
    struct Case {
        const char* Name;
        SplitChoice Option;
        bool NoPst;  // else the file is removed after it was added
    };
    for (const Case c : {Case{"no PST", SplitChoice::ByDate, true},
                         Case{"removed, by date", SplitChoice::ByDate, false},
                         Case{"removed, by size", SplitChoice::BySize, false}}) {
        for (const int language : {0, 2, 3}) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(language));
            EndRig t;
            t.rig.window->RunCommand(cmd::LanguageFirst + language);
            CHomeForm& form = *t.rig.form;
            const fs::path source = t.rig.Dir() / "casuale.pst";
            if (c.NoPst) {
                std::mt19937 random(58);
                std::ofstream out(source, std::ios::binary);
                for (int i = 0; i < 1 << 16; ++i) out.put(static_cast<char>(random()));
            } else {
                fs::copy_file(Fixture("contacts.pst"), source);
            }
            form.OnDropFiles({QString::fromStdString(source.string())});
            ASSERT_EQ(form.FileList()->topLevelItemCount(), 1);
            if (!c.NoPst) fs::remove(source);
            QTest::mouseClick(form.OptionRadio(c.Option), Qt::LeftButton);
            const fs::path destination = t.rig.Dir() / "out";
            fs::create_directories(destination);
            form.DestinationEdit()->setText(QString::fromStdString(destination.string()));
            QTest::mouseClick(form.SplitButton(), Qt::LeftButton);

            ASSERT_EQ(t.Boxes.size(), 1u);
            const QString caption = AppString(c.NoPst ? sid::SplitPstCaption : sid::ProductName);
            const std::string box = t.Boxes[0].Text;
            ASSERT_TRUE(box.starts_with(caption.toStdString() + ": ")) << box;
            const std::string reason = box.substr(caption.toStdString().size() + 2);
            if (c.NoPst) {
                EXPECT_EQ(reason, AppString(sid::NotValidPst).toStdString());
            }
            if (!c.NoPst) {
                EXPECT_NE(reason.find(source.string()), std::string::npos) << reason;
            }
            // The system's reason in the window's language too.
            if (!c.NoPst) {
                EXPECT_NE(reason.find(AppString(sid::SystemErrorNoEntry).toStdString()),
                          std::string::npos)
                    << reason;
            }
            EXPECT_TRUE(fs::is_empty(destination));

            const std::string entry = source.string() + " \r\n\r\n \r\n " +
                                      AppString(sid::SplitIncomplete).toStdString() + ": " + reason;
            EXPECT_NE(t.rig.Frame().Run.LogText.find(entry), std::string::npos)
                << t.rig.Frame().Run.LogText;
            QString shown;
            WhenDialogOpens<LogDialog>([&shown](LogDialog& dialog) {
                shown = dialog.Text()->toPlainText();
                dialog.reject();
            });
            t.rig.window->Ribbon()->SetCurrentCategory(1);
            QAbstractButton* logReport = t.rig.window->Ribbon()->Button(cmd::LogReport);
            ASSERT_TRUE(logReport->isEnabled());
            QTest::mouseClick(logReport, Qt::LeftButton);
            EXPECT_TRUE(shown.contains(AppString(sid::SplitIncomplete) + ": " +
                                       QString::fromStdString(reason)))
                << shown.toStdString();
        }
    }
}

// By Date over days in which the source has no item: the end names the empty output it kept,
// in English and in German.
TEST(RunEnd, AByDateSplitThatFoundNothingSaysSo) {
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        EndRig t;
        t.rig.window->RunCommand(cmd::LanguageFirst + language);
        const fs::path source = MakeThreeFolderPst(t.rig, "three-folders.pst");
        const fs::path destination = t.rig.Dir() / "out";
        ChooseDatesAndSplit(t, source, QDate(2001, 1, 1), QDate(2002, 12, 31), destination);
        ASSERT_TRUE(t.rig.WaitForRuns(1));
        const std::vector<fs::path> outputs = PstFilesUnder(destination);
        ASSERT_EQ(outputs.size(), 1u);
        ASSERT_EQ(t.Boxes.size(), 1u);
        const std::string expected =
            (AppString(sid::SplitCompleteCaption) + ": " +
             AppString(sid::NoItemWithinDates).arg(QString::fromStdString(outputs[0].string())))
                .toStdString();
        EXPECT_EQ(t.Boxes[0].Text, expected);
        EXPECT_NE(t.Boxes[0].Text.find(language == 0 ? "No item of the file lies within"
                                                     : "Kein Element der Datei liegt"),
                  std::string::npos);
        EXPECT_TRUE(t.Boxes[0].FormIdle);
        EXPECT_TRUE(SubjectsOfTheOutput(t.rig, destination).empty());
    }
}

// The output a job made of a source: named after it, in a job folder inside its destination.
fs::path JobOutputOf(const fs::path& source) {
    std::vector<fs::path> found;
    for (const fs::path& pst : PstFilesUnder(source.parent_path()))
        if (pst.filename() == source.stem().string() + " Split.pst") found.push_back(pst);
    EXPECT_EQ(found.size(), 1u) << source;
    return found.empty() ? fs::path() : found.front();
}

// A job of two real samples By Date, both rows set to 2014 in the grid: the first file has
// mails of that year and of others, the second none. The second's part of the log says so and
// names its output, kept empty; the job ends with the list of that file and that reason under
// "Splitting completed.", and beside a failed file when one fails; in English and in German.
TEST(RunEnd, AJobNamesTheFileWhoseDatesMatchedNoItem) {
    // The local days of the grid's dates decide which mails match: a zone east and one west of
    // UTC, each with one of the languages.
    for (const auto& [language, zoneName] :
         {std::pair{0, "Asia/Tokyo"}, std::pair{2, "America/Los_Angeles"}}) {
        SCOPED_TRACE(zoneName);
        PinnedZone zone(zoneName);
        EndRig t;
        t.rig.window->RunCommand(cmd::LanguageFirst + language);
        CHomeForm& form = *t.rig.form;
        const fs::path sources = t.rig.Dir() / "sources";
        fs::create_directories(sources);
        const fs::path matching = sources / "gopst-support.pst";
        const fs::path unmatched = sources / "pstsdk-sample1.pst";
        fs::copy_file(Fixture("gopst-support.pst"), matching);
        fs::copy_file(Fixture("pstsdk-sample1.pst"), unmatched);
        form.OnDropFiles({QString::fromStdString(matching.string()),
                          QString::fromStdString(unmatched.string())});
        form.OptionRadio(SplitChoice::ByDate)->click();
        ASSERT_EQ(form.CriteriaList()->rowCount(), 2);
        SetGridDates(form, QDate(2014, 1, 1), QDate(2014, 12, 31));
        SaveJobAs(t.rig.Dir() / "job.dat");
        QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
        ASSERT_TRUE(t.rig.WaitForRuns(1));

        const fs::path kept = JobOutputOf(matching);
        const fs::path empty = JobOutputOf(unmatched);
        ASSERT_FALSE(kept.empty());
        ASSERT_FALSE(empty.empty());
        const auto sourceView = PffExportView(t.rig, matching, "source");
        const auto keptView = PffExportView(t.rig, kept, "kept");
        const auto emptyView = PffExportView(t.rig, empty, "empty");
        ASSERT_EQ(keptView.Status, 0);
        ASSERT_EQ(emptyView.Status, 0);
        EXPECT_FALSE(Subjects(keptView.Folders).empty());
        EXPECT_LT(Subjects(keptView.Folders).size(), Subjects(sourceView.Folders).size());
        EXPECT_TRUE(Subjects(emptyView.Folders).empty());

        const QString reason = AppString(sid::NoItemWithinDates);
        const std::string said = reason.arg(QString::fromStdString(empty.string())).toStdString();
        const std::string& log = t.rig.Frame().Run.LogText;
        const std::size_t entry = log.find(unmatched.string());
        ASSERT_NE(entry, std::string::npos) << log;
        EXPECT_NE(log.find(said, entry), std::string::npos) << log;
        // Said once: the file that gave mails is not named so.
        const std::string opening = reason.section("%1", 0, 0).toStdString();
        EXPECT_EQ(log.find(opening), log.rfind(opening)) << log;

        ASSERT_EQ(t.Boxes.size(), 1u);
        EXPECT_TRUE(t.Boxes[0].FormIdle);
        ASSERT_EQ(t.Lists.size(), 1u);
        ASSERT_TRUE(t.Lists[0]);
        CPSTSelectionDlg& list = *t.Lists[0];
        EXPECT_EQ(list.windowTitle(), AppString(sid::SplitCompleteCaption));
        EXPECT_EQ(list.Label()->text(), AppString(sid::SplittingCompleted));
        ASSERT_EQ(list.FileList()->topLevelItemCount(), 1);
        EXPECT_EQ(list.FileList()->topLevelItem(0)->text(0).toStdString(), unmatched.string());
        EXPECT_EQ(list.FileList()->topLevelItem(0)->text(1).toStdString(), said);
        // The run has ended behind the list, which ends the job for the user: the commands
        // stay as during the run until it is answered.
        QToolButton* createBatch = t.rig.window->Ribbon()->Button(cmd::CreateBatchFile);
        ASSERT_NE(createBatch, nullptr);
        EXPECT_FALSE(t.rig.Frame().Run.Busy);
        EXPECT_FALSE(createBatch->isEnabled());
        list.close();
        EXPECT_TRUE(createBatch->isEnabled());

        // The same job with a third file that has become no PST when it runs: the list names
        // it as failed and the file without items beside it, under a heading that says both.
        t.Boxes.clear();
        const fs::path notes = sources / "notes.pst";
        fs::copy_file(Fixture("attachAndInline.pst"), notes);
        form.OnDropFiles({QString::fromStdString(notes.string())});
        ASSERT_EQ(form.CriteriaList()->rowCount(), 3);
        SetGridDates(form, QDate(2014, 1, 1), QDate(2014, 12, 31));
        std::ofstream(notes, std::ios::trunc) << "These are notes, not a mail store.";
        SaveJobAs(t.rig.Dir() / "job_failed.dat");
        QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
        ASSERT_TRUE(t.rig.WaitForRuns(2));
        ASSERT_EQ(t.Lists.size(), 2u);
        ASSERT_TRUE(t.Lists[1]);
        CPSTSelectionDlg& failed = *t.Lists[1];
        EXPECT_EQ(failed.windowTitle(), AppString(sid::ProductName));
        EXPECT_EQ(failed.Label()->text(), AppString(sid::FailedOrNothingWithinDates));
        QTreeWidget* rows = failed.FileList();
        ASSERT_EQ(rows->topLevelItemCount(), 2);
        EXPECT_EQ(rows->topLevelItem(0)->text(0).toStdString(), notes.string());
        EXPECT_EQ(rows->topLevelItem(0)->text(1), AppString(sid::NotValidPst));
        EXPECT_EQ(rows->topLevelItem(1)->text(0).toStdString(), unmatched.string());
        EXPECT_TRUE(rows->topLevelItem(1)->text(1).startsWith(reason.section("%1", 0, 0)));
        failed.close();
    }
}

// A job of several files whose batch file the user does not keep (Escape in the question that
// Split asks) does not start, and says so; nothing runs and the form is idle behind the box; in
// English and in French.
TEST(RunEnd, AJobWhoseBatchFileIsNotSavedSaysItDidNotStart) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        EndRig t;
        t.rig.window->RunCommand(cmd::LanguageFirst + language);
        CHomeForm& form = *t.rig.form;
        const fs::path sources = t.rig.Dir() / "sources";
        fs::create_directories(sources);
        for (const char* name : {"contacts.pst", "msgInMsg.pst"})
            fs::copy_file(Fixture(name), sources / name);
        form.OnDropFiles({QString::fromStdString((sources / "contacts.pst").string()),
                          QString::fromStdString((sources / "msgInMsg.pst").string())});
        QTest::mouseClick(form.OptionRadio(SplitChoice::ByDate), Qt::LeftButton);
        ASSERT_EQ(form.CriteriaList()->rowCount(), 2);
        SetGridDates(form, QDate(2014, 1, 1), QDate(2014, 12, 31));
        WhenDialogOpens<CSelectBatchDestDlg>(
            [](CSelectBatchDestDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
        ASSERT_EQ(t.Boxes.size(), 1u);
        EXPECT_EQ(
            t.Boxes[0].Text,
            (AppString(sid::ProductName) + ": " + AppString(sid::SplitNotStarted)).toStdString());
        if (language == 1) {
            EXPECT_NE(t.Boxes[0].Text.find("n'a pas démarré"), std::string::npos);
        }
        EXPECT_TRUE(t.Boxes[0].FormIdle);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.rig.RunsFinished, 0);
        EXPECT_EQ(t.rig.Frame().Run.Busy.load(), 0);
        EXPECT_EQ(PstFilesUnder(sources).size(), 2u);
    }
}

// Between from 1 January 2023, then Add PST and Cancel in its dialog: the form still splits
// between the days the user set.
TEST(RunEnd, ACancelledAddPstKeepsTheDatesSet) {
    PinnedZone zone("Europe/Berlin");
    PinnedClock clock(MomentInZone(2026, 3, 14, 10, 0));
    EndRig t;
    CHomeForm& form = *t.rig.form;
    const fs::path source = MakeThreeFolderPst(t.rig, "three-folders.pst");
    form.OnDropFiles({QString::fromStdString(source.string())});
    form.OptionRadio(SplitChoice::ByDate)->click();
    form.BetweenRadio()->click();
    QDateEdit* start = form.StartDatePicker();
    const QDate chosen(2023, 1, 1);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(start, ShownDateText(LocalMidnightOf(chosen)));
    QTest::keyClick(start, Qt::Key_Tab);
    ASSERT_EQ(start->date(), chosen);
    const QDate end = form.EndDatePicker()->date();
    ASSERT_EQ(end, QDate(2026, 3, 14));

    WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    t.rig.window->RunCommand(cmd::AddPst);
    EXPECT_TRUE(form.BetweenRadio()->isChecked());
    EXPECT_FALSE(form.InLastRadio()->isChecked());
    EXPECT_EQ(start->date(), chosen);
    EXPECT_EQ(form.EndDatePicker()->date(), end);
    EXPECT_EQ(form.FileRowCount(), 1);
    EXPECT_TRUE(t.Boxes.empty());
}

}  // namespace
}  // namespace pelmora::test
