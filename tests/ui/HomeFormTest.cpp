#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>

#include "FormTestSupport.h"
#include "app/LanguageCatalogs.h"
#include "state/JobEntries.h"
#include "support/Fixtures.h"
#include "ui/DetectFile.h"
#include "ui/FormStrings.h"
#include "ui/JobFolder.h"
#include "ui/SelectionDialog.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

QString FixturePath(const char* name) { return QString::fromStdString(Fixture(name).string()); }

void ClickRowBox(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    // The list's own check-box toggle, as a click on the box gives it.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Answers the detection dialog's Cancel as soon as it shows (the question gets Yes).
void CancelDetectionWhenShown() {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (auto* dialog = qobject_cast<CDetectFile*>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            timer->stop();
            dialog->CancelButton()->click();
        }
    });
    timer->start(5);
}

void Touch(const std::filesystem::path& path, const std::string& bytes = "x") {
    std::ofstream(path) << bytes;
}

TEST(HomeForm, FilesAreAddedOnceByExactPath) {
    FormRig rig;
    EXPECT_TRUE(rig.Form.DropZone()->isVisible());
    EXPECT_FALSE(rig.Form.FileList()->isVisible());

    ScratchDir dir("homeform-files");
    Touch(dir.Path / "A.pst");
    Touch(dir.Path / "a.pst");
    Touch(dir.Path / "archive.PST");
    Touch(dir.Path / "notes.txt");
    std::filesystem::create_directory(dir.Path / "folder");
    Touch(dir.Path / "folder" / "inner.pst");
    auto path = [&dir](const char* name) {
        return QString::fromStdString((dir.Path / name).string());
    };

    rig.Drop({path("A.pst"), path("a.pst"), path("notes.txt")});
    ASSERT_EQ(rig.Form.FileList()->topLevelItemCount(), 2);  // two files, told apart by case
    EXPECT_FALSE(rig.Form.DropZone()->isVisible());
    EXPECT_TRUE(rig.Form.FileList()->isVisible());
    EXPECT_EQ(rig.Form.FileList()->topLevelItem(0)->text(1), "A.pst");
    EXPECT_EQ(rig.Form.FileList()->topLevelItem(0)->text(2), "1 B");

    // Again, through a link and the dialog: already listed; a dropped folder adds its PSTs.
    std::filesystem::create_symlink(dir.Path / "A.pst", dir.Path / "link.pst");
    rig.Drop({path("link.pst"), path("archive.PST"), path("folder")});
    EXPECT_EQ(rig.Form.FileList()->topLevelItemCount(), 4);
    EXPECT_EQ(rig.Frame.Files.DuplicateFiles,
              std::vector<std::string>{(dir.Path / "A.pst").string()});
    rig.Host.Files = {path("a.pst")};
    rig.Form.AddPstFiles();
    EXPECT_EQ(rig.Form.FileList()->topLevelItemCount(), 4);
    EXPECT_EQ(rig.Frame.Files.DuplicateFiles,
              std::vector<std::string>{(dir.Path / "a.pst").string()});

    // While a run is busy, adding does nothing.
    rig.Frame.Run.Busy = true;
    Touch(dir.Path / "late.pst");
    rig.Drop({path("late.pst")});
    EXPECT_EQ(rig.Form.FileList()->topLevelItemCount(), 4);
    rig.Frame.Run.Busy = false;

    rig.Form.ResetHome();
    EXPECT_EQ(rig.Form.FileList()->topLevelItemCount(), 0);
    EXPECT_TRUE(rig.Form.DropZone()->isVisible());
    rig.Drop({path("A.pst")});
    EXPECT_EQ(rig.Form.FileList()->topLevelItemCount(), 1);
}

TEST(HomeForm, CheckedRowsDecideTheModeAndTheHeader) {
    FormRig rig;
    rig.Drop(
        {FixturePath("contacts.pst"), FixturePath("msgInMsg.pst"), FixturePath("Hello-CJK.pst")});
    EXPECT_TRUE(rig.Frame.Job.MultiPstMode);
    EXPECT_EQ(rig.Form.HeaderCheckState(), 2);
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::ByMailId)->isEnabled());
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::SelectAndSplit)->isEnabled());

    // The header clears all, then ticks all.
    rig.Form.OnFileListColumnClick(0);
    EXPECT_EQ(rig.Form.CountCheckedFiles(), 0);
    EXPECT_EQ(rig.Form.HeaderCheckState(), 1);
    rig.Form.OnFileListColumnClick(0);
    EXPECT_EQ(rig.Form.CountCheckedFiles(), 3);

    ClickRowBox(rig.Form.FileList(), 1);
    ClickRowBox(rig.Form.FileList(), 2);
    EXPECT_EQ(rig.Form.HeaderCheckState(), 3);
    EXPECT_FALSE(rig.Frame.Job.MultiPstMode);
    EXPECT_TRUE(rig.Form.OptionRadio(SplitChoice::ByMailId)->isEnabled());
    EXPECT_TRUE(rig.Form.OptionRadio(SplitChoice::ByDate)->isChecked());

    // By Size from single mode, then a second tick gives the size grid of several files.
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    ClickRowBox(rig.Form.FileList(), 1);
    EXPECT_TRUE(rig.Frame.Job.MultiPstMode);
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::Size);
    // The header's one click checks all when some are checked and the last click cleared.
    rig.Form.OnFileListColumnClick(2);  // other columns change nothing
    EXPECT_EQ(rig.Form.CountCheckedFiles(), 2);
}

TEST(HomeForm, OptionsLayOutTheirCriteria) {
    FormRig rig;
    rig.Drop({FixturePath("contacts.pst")});
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    EXPECT_TRUE(rig.Form.SplitSizeCombo()->isVisible());
    EXPECT_EQ(rig.Form.SplitSizeCombo()->currentText(), "5 GB");
    EXPECT_EQ(rig.Form.SplitSizeCombo()->count(), 5);
    EXPECT_FALSE(rig.Form.MonthSpin()->isVisible());
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::Size);
    rig.Form.SplitSizeCombo()->setCurrentIndex(3);
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    EXPECT_EQ(rig.Form.SplitSizeCombo()->currentText(), "5 GB");  // always starts at 5 GB

    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    EXPECT_TRUE(rig.Form.MonthSpin()->isVisible());
    EXPECT_TRUE(rig.Form.InLastRadio()->isChecked());
    EXPECT_FALSE(rig.Form.StartDatePicker()->isEnabled());
    rig.Form.MonthSpin()->setValue(7);
    rig.Form.BetweenRadio()->click();
    EXPECT_FALSE(rig.Form.MonthSpin()->isEnabled());
    EXPECT_EQ(rig.Form.MonthSpin()->value(), 7);  // Between leaves the count
    EXPECT_TRUE(rig.Form.StartDatePicker()->isEnabled());
    EXPECT_EQ(rig.Form.StartDatePicker()->minimumDate(), QDate(2000, 1, 1));
    rig.Form.InLastRadio()->click();
    EXPECT_EQ(rig.Form.MonthSpin()->value(), 1);  // In last starts again at 1

    // Declining the scan question keeps the last option; while it is asked, only the option
    // in force shows checked.
    rig.Ui.SetAnswer(2);
    std::vector<SplitChoice> checkedWhileAsked;
    rig.Ui.WhileAsking = [&] {
        for (SplitChoice choice : {SplitChoice::ByDate, SplitChoice::BySize, SplitChoice::ByMailId,
                                   SplitChoice::SelectAndSplit}) {
            if (rig.Form.OptionRadio(choice)->isChecked()) checkedWhileAsked.push_back(choice);
        }
    };
    rig.Form.OptionRadio(SplitChoice::ByMailId)->click();
    rig.Ui.WhileAsking = nullptr;
    EXPECT_EQ(checkedWhileAsked, std::vector<SplitChoice>{SplitChoice::ByDate});
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitPstCaption, IdScanQuestion)});
    EXPECT_TRUE(rig.Form.OptionRadio(SplitChoice::ByDate)->isChecked());
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::ByMailId)->isChecked());
    EXPECT_TRUE(rig.Form.MonthSpin()->isVisible());
    EXPECT_TRUE(rig.Host.Runs.empty());
}

// The options pane keeps its left edge and its width as the user chooses a destination and
// moves between By Date and By Size, and while a run goes (one file and several), in English and
// in German (long texts beside the dates).
TEST(HomeForm, TheOptionsStayPutBetweenDatesAndSize) {
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    ScratchDir dir("options-stay-put");
    for (const int language : {0, 2}) {
        for (const int files : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", files " << files);
            ASSERT_TRUE(catalogs.Switch(language));
            FormRig rig;
            rig.Form.ApplyLanguageToForm();
            rig.Form.resize(1366, 700);
            QStringList paths{FixturePath("contacts.pst")};
            if (files == 2) paths << FixturePath("pstsdk-sample1.pst");
            rig.Drop(paths);
            QRadioButton* byDate = rig.Form.OptionRadio(SplitChoice::ByDate);
            QRadioButton* bySize = rig.Form.OptionRadio(SplitChoice::BySize);
            QWidget* pane = byDate->parentWidget();
            const auto span = [&rig, pane] {
                QApplication::processEvents();
                const QRect where(pane->mapTo(&rig.Form, QPoint(0, 0)), pane->size());
                return std::pair(where.left(), where.width());
            };
            // A destination first: its path widens the pane, as the user sees before choosing.
            if (files == 1) {
                rig.Host.Folder = QString::fromStdString((dir.Path / "destination").string());
                QTest::mouseClick(rig.Form.BrowseButton(), Qt::LeftButton);
                QLineEdit* edit = rig.Form.DestinationEdit();
                EXPECT_TRUE(QTest::qWaitFor(
                    [pane, edit] { return pane->contentsRect().contains(edit->geometry()); },
                    2000));
            }
            ClickRadio(byDate);
            ASSERT_TRUE(byDate->isChecked());
            const auto first = span();
            // Several files: the grid beside the options has columns of its own in each option.
            ClickRadio(bySize);
            ASSERT_TRUE(bySize->isChecked());
            EXPECT_EQ(span(), first) << "By Size";
            ClickRadio(byDate);
            EXPECT_EQ(span(), first) << "By Date again";
            rig.Form.DisableControlsForRun();
            EXPECT_EQ(span(), first) << "running";
            rig.Form.EnableControlsAfterRun();
            EXPECT_EQ(span(), first) << "after the run";
        }
    }
    catalogs.Switch(0);
}

// Select && Split at the width of a small screen: the file list gets what its file's name needs
// before the folder tree beside it grows.
TEST(HomeForm, SelectAndSplitShowsTheFileNameWhole) {
    LanguageCatalogs catalogs(PELMORA_CATALOG_DIR);
    ASSERT_TRUE(catalogs.Switch(2));
    FormRig rig;
    rig.Form.ApplyLanguageToForm();
    rig.Form.resize(1366, 640);
    rig.Drop({FixturePath("pstsdk-sample1.pst")});
    ClickRadio(rig.Form.OptionRadio(SplitChoice::SelectAndSplit));
    ASSERT_EQ(rig.Host.Runs, std::vector<std::string>{"run"});
    ASSERT_TRUE(rig.Form.FolderTree()->isVisible());
    QTreeWidget* list = rig.Form.FileList();
    const int name = 1;  // the file's name; its check box is before it
    ASSERT_EQ(list->topLevelItem(0)->data(name, Qt::DisplayRole).toString(), "pstsdk-sample1.pst");
    // The cell's text with the margins the style draws it within.
    const int whole = list->fontMetrics().horizontalAdvance(QStringLiteral("pstsdk-sample1.pst")) +
                      2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    EXPECT_TRUE(QTest::qWaitFor([list, whole] { return list->columnWidth(1) >= whole; }, 2000))
        << list->columnWidth(name) << " < " << whole;
    catalogs.Switch(0);
}

// Split refused, in the command's order, as the user meets each refusal on the form.
TEST(HomeForm, SplitRefusalsOnTheForm) {
    FormRig rig;
    ScratchDir dir("homeform-refusals");
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSelectPstCaption, IdSelectSourcePst)});

    // Sparse files: exactly 5 GiB passes the size check, one byte less does not.
    const auto exact = dir.Path / "exact.pst";
    const auto below = dir.Path / "below.pst";
    Touch(exact, "");
    Touch(below, "");
    std::filesystem::resize_file(exact, int64_t{5} << 30);
    std::filesystem::resize_file(below, (int64_t{5} << 30) - 1);
    rig.Drop({QString::fromStdString(below.string()), QString::fromStdString(exact.string())});
    rig.Form.OnFileListColumnClick(0);  // clear both
    ClickRowBox(rig.Form.FileList(), 0);
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{
                                   Message(IdSelectDestinationCaption, IdSelectValidDestination)});

    rig.Host.Folder = QString::fromStdString(dir.Path.string());
    rig.Form.OnBrowseDestination();
    EXPECT_EQ(rig.Form.DestinationEdit()->text(), rig.Host.Folder);
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitSizeCaption, IdSplitSizeBelowPst)});

    // The exact one passes the size check and the detection starts; cancelled, it finds no
    // PST, and no job folder is left behind.
    ClickRowBox(rig.Form.FileList(), 0);
    ClickRowBox(rig.Form.FileList(), 1);
    rig.Form.OptionRadio(SplitChoice::BySize)->click();
    CancelDetectionWhenShown();
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(),
              (std::vector<std::string>{Message(IdStopProcess, IdStopQuestion),
                                        Message(IdSplitPstCaption, IdNotValidPst)}));
    EXPECT_EQ(rig.Frame.Job.SplitSizeBytes, int64_t{5} << 30);
    EXPECT_TRUE(rig.Form.SplitButton()->isVisible());
    EXPECT_FALSE(rig.Form.StopButton()->isVisible());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path), {}), 2);

    // A source that cannot be opened is refused, never split with an earlier size, and the
    // message names it with the system's reason.
    std::filesystem::remove(exact);
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{FormText(IdProductName).toStdString() +
                                                        ": Error opening file " + exact.string() +
                                                        ": No such file or directory."});
    EXPECT_TRUE(rig.Host.Runs.empty());

    // Two files checked: the criteria grid holds both at 5 GB, which neither file reaches
    // (the removed one has no length): the job is refused with the list of those files.
    ClickRowBox(rig.Form.FileList(), 0);
    std::vector<std::string> jobs;
    for (const SplitJobEntry& job : rig.Form.CriteriaJobs()) jobs.push_back(job.SourcePath);
    ASSERT_EQ(jobs.size(), 2u);
    rig.Form.OnSplit();
    EXPECT_TRUE(rig.TakeAsked().empty());
    EXPECT_EQ(rig.Frame.Files.UndersizedFiles, jobs);
    auto* listed = qobject_cast<CPSTSelectionDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->FileList()->topLevelItemCount(), 2);
    listed->close();
    EXPECT_TRUE(rig.Host.Runs.empty());
    // By Date: the job runs only once it is saved as a batch file.
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Host.BatchSaved = false;
    rig.Form.OnSplit();
    EXPECT_TRUE(rig.TakeAsked().empty());
    EXPECT_TRUE(rig.Host.Runs.empty());
}

TEST(HomeForm, SplitByDateDetectsNamesAndStarts) {
    FormRig rig;
    ScratchDir dir("homeform-split");
    rig.Drop({FixturePath("contacts.pst")});
    rig.Host.Folder = QString::fromStdString(dir.Path.string());
    rig.Form.OnBrowseDestination();
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Form.MonthSpin()->setValue(12);
    rig.Frame.Job.JobName = "../escape";
    rig.Form.OnSplit();
    EXPECT_TRUE(rig.TakeAsked().empty());
    ASSERT_EQ(rig.Host.Runs, std::vector<std::string>{"run"});
    EXPECT_EQ(rig.Frame.Scan.PstFormat, PstFormat::Unicode);
    EXPECT_EQ(rig.Frame.Job.SourcePstPath,
              std::filesystem::canonical(Fixture("contacts.pst")).string());
    EXPECT_EQ(rig.Frame.Job.ScanPstPath, rig.Frame.Job.SourcePstPath);
    EXPECT_EQ(rig.Frame.Job.SourceBaseName, "contacts");
    EXPECT_EQ(rig.Frame.Job.JobName, "_._escape");
    EXPECT_EQ(rig.Frame.Job.OutputPstPath,
              (dir.Path / "_._escape" / "contacts Split.pst").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path / "_._escape"));
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::Date);
    EXPECT_TRUE(rig.Frame.Job.DateInLastMonths);
    EXPECT_TRUE(rig.Frame.Run.SplitRun);
    EXPECT_EQ(rig.Frame.Job.DateRangeEnd,
              LocalMidnight(QDateTime::currentDateTimeUtc().date().year(),
                            QDateTime::currentDateTimeUtc().date().month(),
                            QDateTime::currentDateTimeUtc().date().day()));
    EXPECT_EQ(rig.Frame.Job.DateRangeStart, MonthsBackDate(12, std::time(nullptr)));
    // Running: Stop instead of Split, the options locked.
    EXPECT_TRUE(rig.Form.StopButton()->isVisible());
    EXPECT_FALSE(rig.Form.SplitButton()->isVisible());
    EXPECT_FALSE(rig.Form.OptionRadio(SplitChoice::BySize)->isEnabled());
    rig.Form.StopButton()->click();
    EXPECT_EQ(rig.Host.Stops, 1);

    rig.Frame.Run.Busy = false;
    rig.Form.EnableControlsAfterRun();
    EXPECT_TRUE(rig.Form.SplitButton()->isVisible());
    EXPECT_TRUE(rig.Form.OptionRadio(SplitChoice::BySize)->isEnabled());
    EXPECT_FALSE(rig.Form.StartDatePicker()->isEnabled());  // still "In last"
}

// The scan for By Mail ID, then the list, its buttons and search, then the split stage.
TEST(HomeForm, MailIdScanListAndSplit) {
    FormRig rig;
    ScratchDir dir("homeform-mail");
    const auto source = dir.Path / "source.pst";
    std::filesystem::copy_file(Fixture("contacts.pst"), source);
    rig.Drop({QString::fromStdString(source.string())});
    rig.Host.Folder = QString::fromStdString(dir.Path.string());
    rig.Form.OnBrowseDestination();
    rig.Form.OptionRadio(SplitChoice::ByMailId)->click();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitPstCaption, IdScanQuestion)});
    ASSERT_EQ(rig.Host.Runs, std::vector<std::string>{"run"});
    EXPECT_TRUE(rig.Frame.Run.ScanMode);
    EXPECT_FALSE(rig.Frame.Run.SplitRun);
    EXPECT_TRUE(rig.Frame.Job.OutputPstPath.empty());  // a scan names no output
    EXPECT_TRUE(rig.Form.ProgressBar()->isVisible());

    // The frame's end of the scan.
    rig.Frame.Scan.ScannedMailIds = {
        {"bob@x.org", "Bob@x.org"}, {"abc@y.org", "abc@y.org"}, {"zed@z.org", "zed@z.org"}};
    rig.Form.FillMailIdList();
    rig.Frame.Scan.LastScannedPath = rig.Frame.Job.SourcePstPath;
    rig.Frame.Run.ScanMode = false;
    rig.Form.EnableControlsAfterRun();
    QListWidget* list = rig.Form.MailIdList();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "abc@y.org");
    EXPECT_TRUE(rig.Form.SelectAllButton()->isEnabled());
    EXPECT_FALSE(rig.Form.UnselectAllButton()->isEnabled());

    rig.Form.SelectAllButton()->click();
    EXPECT_FALSE(rig.Form.SelectAllButton()->isEnabled());
    EXPECT_TRUE(rig.Form.UnselectAllButton()->isEnabled());
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(rig.Form.SelectAllButton()->isEnabled());
    EXPECT_TRUE(rig.Form.UnselectAllButton()->isEnabled());
    rig.Form.UnselectAllButton()->click();
    EXPECT_FALSE(rig.Form.UnselectAllButton()->isEnabled());

    QTest::keyClicks(rig.Form.MailIdSearchEdit(), "BO");
    EXPECT_EQ(list->currentItem()->text(), "bob@x.org");
    QTest::keyClicks(rig.Form.MailIdSearchEdit(), "x");  // "BOx" begins nothing: no change
    EXPECT_EQ(list->currentItem()->text(), "bob@x.org");
    rig.Form.MailIdSearchEdit()->setText("x.org");  // inside a name is not a match
    rig.Form.OnFindMailId();
    EXPECT_EQ(list->currentItem()->text(), "bob@x.org");

    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSelectMailIdCaption, IdSelectMailIds)});

    // Back to the same file: no new scan.
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Form.OptionRadio(SplitChoice::ByMailId)->click();
    EXPECT_TRUE(rig.TakeAsked().empty());
    EXPECT_EQ(list->count(), 3);

    list->item(2)->setCheckState(Qt::Checked);
    rig.Form.OnSplit();
    EXPECT_TRUE(rig.TakeAsked().empty());
    EXPECT_EQ(rig.Host.Runs, (std::vector<std::string>{"run", "split stage"}));
    EXPECT_EQ(rig.Frame.Job.SelectedMailIds, std::vector<std::string>{"zed@z.org"});
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::MailId);
    EXPECT_FALSE(rig.Frame.Job.OutputPstPath.empty());

    // The same path with a changed file is another file: it is scanned again.
    rig.Frame.Run.Busy = false;
    rig.Form.EnableControlsAfterRun();
    std::filesystem::last_write_time(
        source, std::filesystem::last_write_time(source) + std::chrono::seconds(5));
    rig.Form.OptionRadio(SplitChoice::ByDate)->click();
    rig.Form.OptionRadio(SplitChoice::ByMailId)->click();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitPstCaption, IdScanQuestion)});
    EXPECT_EQ(rig.Host.Runs.back(), "run");
}

// The tree as a worker builds it through the port, the user's unticking, the snapshot the
// walk reads.
TEST(HomeForm, FolderTreeFromAWorkerAndItsSnapshot) {
    FormRig rig;
    ScratchDir dir("homeform-tree");
    rig.Drop({FixturePath("contacts.pst")});
    rig.Host.Folder = QString::fromStdString(dir.Path.string());
    rig.Form.OnBrowseDestination();
    rig.Form.OptionRadio(SplitChoice::SelectAndSplit)->click();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitPstCaption, IdScanQuestion)});
    ASSERT_EQ(rig.Host.Runs, std::vector<std::string>{"run"});
    EXPECT_TRUE(rig.Form.FolderTree()->isVisible());
    EXPECT_FALSE(rig.Form.MailIdList()->isVisible());

    // The tree as the scan builds it (the window's port brings these calls to this thread).
    const TreeItemHandle root = rig.Form.ResetTree();
    const TreeItemHandle inbox = rig.Form.InsertTreeItem(root, "Inbox (2)", 0);
    const TreeItemHandle sent = rig.Form.InsertTreeItem(root, "Sent Items", 2);
    const TreeItemHandle sub = rig.Form.InsertTreeItem(inbox, "Sub", 10);
    rig.Form.SetTreeItemFolder(inbox, 101, 2, true);
    rig.Form.SetTreeItemFolder(sent, 102, 2, false);
    rig.Form.SetTreeItemFolder(sub, 103, 2, false);
    rig.Form.SetControlText(FormControl::StatusLine, "Adding folder Sub ...");
    EXPECT_EQ(rig.Form.StatusLine()->text(), "Adding folder Sub ...");
    rig.Frame.Scan.TreeItemMap = {{101, {101, ItemKind::Mail, 2, inbox}},
                                  {102, {102, ItemKind::Mail, 0, sent}}};
    rig.Form.ExpandFolderTree();
    rig.Frame.Scan.LastScannedPath = rig.Frame.Job.SourcePstPath;
    rig.Frame.Run.ScanMode = false;
    rig.Frame.Scan.FolderTreeReady = true;
    rig.Form.EnableControlsAfterRun();

    CTreeViewCtrl* tree = rig.Form.FolderTree();
    QTreeWidgetItem* rootItem = tree->RootItem;
    ASSERT_EQ(rootItem->childCount(), 2);
    QTreeWidgetItem* sentItem = rootItem->child(1);
    EXPECT_EQ(sentItem->text(0), "Sent Items");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(sentItem).center());
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(rootItem), TreePartlyChecked);

    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(), std::vector<std::string>{});
    EXPECT_EQ(rig.Host.Runs.back(), "split stage");
    EXPECT_TRUE(rig.Frame.Job.UseFolderSelection);
    EXPECT_EQ(rig.Frame.Job.Mode, SplitMode::Folders);
    EXPECT_EQ(rig.Frame.Job.FolderTicks.at(101), TickState::Ticked);
    EXPECT_EQ(rig.Frame.Job.FolderTicks.at(102), TickState::Clear);

    // Every folder unticked: refused.
    rig.Form.EnableControlsAfterRun();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->CheckBoxRect(rootItem).center());
    EXPECT_EQ(CTreeViewCtrl::GetCheckState(rootItem), TreeUnchecked);
    rig.Form.OnSplit();
    EXPECT_EQ(rig.TakeAsked(),
              std::vector<std::string>{Message(IdSplitPstCaption, IdSelectFolder)});
}

}  // namespace
}  // namespace pelmora::test
