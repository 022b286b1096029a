// Batch input files loaded through the window's Select Batch File: the sizes they name are
// choices of the grid, and a record the window refuses is named with its field, in the
// window's language. The end of a job names each failed file with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "WindowRig.h"
#include "app/AppStrings.h"
#include "app/BatchSaveDialog.h"
#include "app/Commands.h"
#include "app/LogReport.h"
#include "app/ShellCommands.h"
#include "app/batch/BatchFile.h"
#include "platform/ByteSize.h"
#include "support/Fixtures.h"
#include "ui/CriteriaGrid.h"
#include "ui/EditableList.h"
#include "ui/FormStrings.h"
#include "ui/HomeForm.h"
#include "ui/SelectionDialog.h"
#include "ui/TreeViewCtrl.h"

namespace pelmora::test {
namespace {

namespace fs = std::filesystem;

// The window with its shell commands, a batch input text chosen in Select Batch File.
struct TextsRig {
    TextsRig() {
        for (const char* name : {"pstsdk-sample1.pst", "alpha-beta-gamma-delta.pst"}) {
            samples.push_back(rig.Dir() / name);
            fs::copy_file(Fixture(name), samples.back());
        }
        ShellCommands::Options options{PELMORA_CATALOG_DIR, {}};
        options.BatchHooks.SelectBatch = [this](QString& path) {
            path = QString::fromStdString(chosen.string());
            return chosen.extension() == ".dat" ? 1 : 2;
        };
        commands = std::make_unique<ShellCommands>(*rig.window, options);
    }
    ~TextsRig() { rig.window->RunCommand(cmd::LanguageFirst); }

    // Writes size records of the samples, one size each, and loads them.
    void Load(const std::vector<std::string>& sizes) {
        std::string records;
        for (size_t i = 0; i < sizes.size(); ++i)
            records += samples[i % samples.size()].string() + ';' + rig.Dir().string() + ';' +
                       sizes[i] + ';';
        LoadText(records);
    }
    void LoadText(const std::string& records) {
        chosen = rig.Dir() / "jobs.txt";
        std::ofstream(chosen, std::ios::trunc) << records;
        rig.Asked.clear();
        rig.window->RunCommand(cmd::SelectBatchFile);
    }

    WindowRig rig;
    std::vector<fs::path> samples;
    fs::path chosen;
    std::unique_ptr<ShellCommands> commands;
};

TEST(WindowTexts, EverySizeABatchInputNamesIsOneTheGridOffers) {
    TextsRig t;
    t.Load({"2", "7"});
    ASSERT_TRUE(t.rig.Asked.empty()) << t.rig.Asked.front();
    CCriteriaGrid& grid = *t.rig.form->CriteriaGrid();
    QTableWidget* list = grid.List();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, grid_columns::SizeGb)->text(), "2");
    EXPECT_EQ(list->item(1, grid_columns::SizeGb)->text(), "7");
    // The rows a batch fills show sizes as every other row does.
    EXPECT_EQ(t.rig.form->FileList()->topLevelItem(0)->text(2).toStdString(),
              FormatByteSize(fs::file_size(t.samples[0])));

    // The drop-down list opens on the row's own size, and another can be chosen and back.
    GridDriver drive(grid);
    drive.Click(1, grid_columns::SizeGb);
    EXPECT_EQ(grid.ApplyUptoCombo()->currentText(), "7");
    grid.ApplyUptoCombo()->hidePopup();
    grid.List()->EndCellEdit(false);
    drive.Choose(0, grid_columns::SizeGb, "1");
    EXPECT_EQ(list->item(0, grid_columns::SizeGb)->text(), "1");
    drive.Choose(0, grid_columns::SizeGb, "2");
    EXPECT_EQ(list->item(0, grid_columns::SizeGb)->text(), "2");
}

// A size that is no whole number is refused, never read by its first digits; the message
// names the record and the field, in English, German and Japanese.
TEST(WindowTexts, ARefusedSizeIsNamedWithItsRecordAndField) {
    TextsRig t;
    const struct {
        int Language;
        std::string FirstRefused;   // "1.5" in the first record refuses the file
        std::string SecondLeftOut;  // "5abc" in the second leaves it out
    } cases[] = {
        {0,
         "Select Batch File: Invalid batch file. Select a valid batch file.\n\nRecord 1, split "
         "size: \"1.5\" is not a whole number of GB.",
         "Record 2, split size: \"5abc\" is not a whole number of GB."},
        {2,
         "Batchdatei auswählen: Ungültige Batchdatei. Wählen Sie eine gültige Batchdatei.\n\n"
         "Datensatz 1, Teilungsgröße: „1.5“ ist keine ganze Zahl von GB.",
         "Datensatz 2, Teilungsgröße: „5abc“ ist keine ganze Zahl von GB."},
        {5, "", "レコード 2、分割サイズ: 「5abc」は GB 単位の整数ではありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        t.rig.window->RunCommand(cmd::LanguageFirst + c.Language);
        // (A list left by the case before is cleared first, which the rig agrees to.)
        t.Load({"1.5", "5"});
        ASSERT_FALSE(t.rig.Asked.empty());
        if (!c.FirstRefused.empty()) {
            EXPECT_EQ(t.rig.Asked.back(), c.FirstRefused);
        }
        EXPECT_NE(t.rig.Asked.back().find("1.5"), std::string::npos) << t.rig.Asked.back();

        t.Load({"5", "5abc", "2"});
        ASSERT_EQ(t.rig.Asked.size(), 1u);
        EXPECT_NE(t.rig.Asked.back().find("\n\n" + c.SecondLeftOut), std::string::npos)
            << t.rig.Asked.back();
        ASSERT_EQ(t.rig.form->CriteriaList()->rowCount(), 1);
        EXPECT_EQ(t.rig.form->CriteriaList()->item(0, grid_columns::SizeGb)->text(), "5");
    }
}

// The log as the Log Report shows it, and as its Save writes it into a new folder: the
// dialog opened from the ribbon, Save clicked, the folder taken in the Log Location dialog.
std::pair<QString, std::string> LogShownAndSaved(WindowRig& rig, const fs::path& folder) {
    fs::create_directories(folder);
    rig.window->LogFolder = QString::fromStdString(folder.string());
    QString shown;
    WhenDialogOpens<LogDialog>([&shown](LogDialog& dialog) {
        shown = dialog.Text()->toPlainText();
        // The folder it proposes, the window's log folder, is taken with OK.
        WhenDialogOpens<LogLocationDialog>([](LogLocationDialog& location) {
            for (QPushButton* button : location.findChildren<QPushButton*>())
                if (button->text() == AppString(sid::Ok)) QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mouseClick(dialog.findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
    });
    rig.window->RunCommand(cmd::LogReport);
    std::string saved;
    for (const auto& file : fs::directory_iterator(folder)) {
        std::ifstream in(file.path(), std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
    }
    return {shown, saved};
}

// The set-aside dialog on the screen, once the job's end has opened it.
CPSTSelectionDlg* ShownSelectionDialog() {
    CPSTSelectionDlg* shown = nullptr;
    // A dialog that never shows comes back null, which the callers hold.
    static_cast<void>(QTest::qWaitFor([&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<CPSTSelectionDlg*>(window);
                dialog && dialog->isVisible())
                shown = dialog;
        }
        return shown != nullptr;
    }));
    return shown;
}

// A job with a file that is no PST and a good file whose destination went away: each is listed
// with its own reason, read whole, under a heading that does not blame the files.
TEST(WindowTexts, TheFailedFilesOfAJobAreListedEachWithItsWholeReason) {
    TextsRig t;
    const fs::path notPst = t.rig.Dir() / "notes.pst";
    std::ofstream(notPst) << "These are notes, not a mail store.";
    const fs::path gone = t.rig.Dir() / "gone";
    fs::create_directories(gone);
    t.LoadText(notPst.string() + ';' + t.rig.Dir().string() + ";01/01/2000;12/31/2030;" +
               t.samples[0].string() + ';' + gone.string() + ";01/01/2000;12/31/2030;");
    ASSERT_TRUE(t.rig.Asked.empty()) << t.rig.Asked.front();
    ASSERT_EQ(t.rig.form->CriteriaList()->rowCount(), 2);
    // The folder is gone when the job runs; a file of its name stands where it was.
    fs::remove(gone);
    std::ofstream(gone) << "in the way";

    // The job is saved as a batch beside the files before it runs.
    const fs::path saved = t.rig.Dir() / "job_time.dat";
    WhenDialogOpens<CSelectBatchDestDlg>([&saved](CSelectBatchDestDlg& dialog) {
        dialog.PathEdit()->selectAll();
        QTest::keyClicks(dialog.PathEdit(), QString::fromStdString(saved.string()));
        dialog.OkButton()->click();
    });
    QTest::mouseClick(t.rig.form->SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(1));
    CPSTSelectionDlg* dialog = ShownSelectionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Label()->text(), AppString(sid::FailedForTheirReasons));
    QTreeWidget* list = dialog->FileList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString::fromStdString(notPst.string()));
    EXPECT_EQ(list->topLevelItem(0)->text(1), AppString(sid::NotValidPst));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QString::fromStdString(t.samples[0].string()));
    const QString reason = list->topLevelItem(1)->text(1);
    EXPECT_FALSE(reason.isEmpty());
    // The whole reason fits its cell: the row is as tall as the wrapped text.
    const QRect cell = list->visualRect(list->model()->index(1, 1));
    const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 10000),
                                                          Qt::TextWordWrap, reason);
    EXPECT_GE(cell.height(), needed.height()) << reason.toStdString();
    dialog->close();
}

// A batch input of four records, a PST, random bytes named .pst, a pipe named .pst and
// another PST, and one more that names a file that is not there: the list shows the three
// files, and the pipe and the missing file are named with why as the batch loads; the end of
// the job names them again beside the file that is no PST. In English and German.
TEST(WindowTexts, EveryRecordOfALoadedBatchIsListedOrNamed) {
    TextsRig t;
    const fs::path noise = t.rig.Dir() / "noise.pst";
    std::ofstream(noise, std::ios::binary) << std::string("\x13\x9a\xfe\x02\x77\x00\xc4", 7);
    const fs::path pipe = t.rig.Dir() / "pipe.pst";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path missing = t.rig.Dir() / "gone.pst";
    const std::string out = t.rig.Dir().string();
    std::string records;
    for (const fs::path& file : {t.samples[0], noise, pipe, t.samples[1], missing})
        records += file.string() + ';' + out + ";01/01/2000;12/31/2030;";
    for (const int language : {0, 2}) {
        SCOPED_TRACE(language);
        t.rig.window->RunCommand(cmd::LanguageFirst + language);
        t.LoadText(records);
        CPSTSelectionDlg* setAside = ShownSelectionDialog();
        ASSERT_NE(setAside, nullptr);
        EXPECT_EQ(setAside->windowTitle(), AppString(IdSelectBatchFileCaption));
        EXPECT_EQ(setAside->Label()->text(), AppString(IdBatchRecordsSetAside));
        const std::vector<std::pair<QString, QString>> named = {
            {QString::fromStdString(pipe.string()),
             AppString(IdNotARegularFile).arg(QString::fromStdString(pipe.string()))},
            {QString::fromStdString(missing.string()), AppString(IdFileMissing)}};
        QTreeWidget* list = setAside->FileList();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(list->topLevelItem(row)->text(0), named[row].first);
            EXPECT_EQ(list->topLevelItem(row)->text(1), named[row].second);
        }
        QTest::mouseClick(setAside->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([setAside = QPointer(setAside)] { return !setAside; }));
        ASSERT_EQ(t.rig.form->FileRowCount(), 3);
        ASSERT_EQ(t.rig.form->CriteriaList()->rowCount(), 3);

        WhenDialogOpens<CSelectBatchDestDlg>([&t](CSelectBatchDestDlg& dialog) {
            dialog.PathEdit()->selectAll();
            QTest::keyClicks(dialog.PathEdit(),
                             QString::fromStdString((t.rig.Dir() / "job_time.dat").string()));
            QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        });
        const int runs = t.rig.RunsFinished;
        QTest::mouseClick(t.rig.form->SplitButton(), Qt::LeftButton);
        CPSTSelectionDlg* failed = ShownSelectionDialog();
        ASSERT_NE(failed, nullptr);
        // The form is idle behind the list.
        EXPECT_FALSE(t.rig.form->StopButton()->isVisibleTo(t.rig.form));
        EXPECT_TRUE(t.rig.form->SplitButton()->isVisibleTo(t.rig.form));
        EXPECT_EQ(failed->Label()->text(), AppString(sid::FailedForTheirReasons));
        QTreeWidget* failures = failed->FileList();
        ASSERT_EQ(failures->topLevelItemCount(), 3);
        for (int row = 0; row < 2; ++row) {
            EXPECT_EQ(failures->topLevelItem(row)->text(0), named[row].first);
            EXPECT_EQ(failures->topLevelItem(row)->text(1), named[row].second);
        }
        EXPECT_EQ(failures->topLevelItem(2)->text(0), QString::fromStdString(noise.string()));
        EXPECT_EQ(failures->topLevelItem(2)->text(1), AppString(sid::NotValidPst));
        failed->close();
        ASSERT_TRUE(t.rig.WaitForRuns(runs + 1));

        // The list is gone once closed; the log report, shown and saved, names each of the
        // three with its reason, in the job's order after the batch's own records.
        const fs::path logs = t.rig.Dir() / ("logs" + std::to_string(language));
        const auto [shown, saved] = LogShownAndSaved(t.rig, logs);
        const std::vector<std::pair<QString, QString>> notSplit = {
            named[0],
            named[1],
            {QString::fromStdString(noise.string()), AppString(sid::NotValidPst)}};
        std::size_t after = 0;
        for (const auto& [path, reason] : notSplit) {
            const QString line = AppString(sid::SplitIncomplete) + ": " + reason;
            const auto entry = saved.find((path + " \r\n\r\n \r\n " + line).toStdString());
            ASSERT_NE(entry, std::string::npos) << line.toStdString() << "\n" << saved;
            EXPECT_GE(entry, after) << path.toStdString();
            after = entry;
            const qsizetype inDialog = shown.indexOf(path);
            ASSERT_GE(inDialog, 0) << path.toStdString();
            EXPECT_EQ(shown.indexOf(line, inDialog),
                      shown.indexOf(QRegularExpression("\\S"), inDialog + path.size()))
                << line.toStdString();
        }
        // The two PST files were split and have their own entries, after the batch's records.
        for (const fs::path& split : {t.samples[0], t.samples[1]})
            EXPECT_GT(saved.find(split.string()), saved.find(pipe.string())) << split;
    }
}

// Closes the dialog of set-aside records with its OK button, as the user does.
void CloseSetAsideDialog() {
    CPSTSelectionDlg* setAside = ShownSelectionDialog();
    ASSERT_NE(setAside, nullptr);
    QTest::mouseClick(setAside->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([setAside = QPointer(setAside)] { return !setAside; }));
}

// The file paths the criteria grid shows, one per job.
std::vector<std::string> GridFiles(CHomeForm& form) {
    std::vector<std::string> files;
    QTableWidget* grid = form.CriteriaList();
    for (int row = 0; row < grid->rowCount(); ++row)
        files.push_back(grid->item(row, grid_columns::FilePath)->text().toStdString());
    return files;
}

// A click on the file list's check-box heading, as the user ticks or clears every row.
void ClickCheckHeading(CHomeForm& form) {
    QHeaderView* header = form.FileList()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                             header->height() / 2));
}

// A record set aside as its batch loads stays out of the job when the grid reads the batch
// again: the check-box heading cleared and ticked again leaves the two samples in the grid, not
// the file that is not there.
TEST(WindowTexts, ARecordSetAsideStaysOutWhenTheGridReadsTheBatchAgain) {
    TextsRig t;
    const fs::path missing = t.rig.Dir() / "gone.pst";
    std::string records;
    for (const fs::path& file : {t.samples[0], t.samples[1], missing})
        records += file.string() + ';' + t.rig.Dir().string() + ";01/01/2000;12/31/2030;";
    t.LoadText(records);
    CloseSetAsideDialog();
    CHomeForm& form = *t.rig.form;
    ASSERT_EQ(form.FileRowCount(), 2);
    const std::vector<std::string> samples{t.samples[0].string(), t.samples[1].string()};
    ASSERT_EQ(GridFiles(form), samples);
    ClickCheckHeading(form);
    EXPECT_EQ(form.CriteriaList()->rowCount(), 0);
    ClickCheckHeading(form);
    EXPECT_EQ(GridFiles(form), samples);
}

// A batch replaced by files added another way takes its set-aside records with it: the next
// job's end names no file of the old batch.
TEST(WindowTexts, TheRecordsOfAReplacedBatchAreNotNamedAtTheNextJobsEnd) {
    TextsRig t;
    const fs::path missing = t.rig.Dir() / "gone.pst";
    t.LoadText(t.samples[0].string() + ';' + t.rig.Dir().string() + ";01/01/2000;12/31/2030;" +
               missing.string() + ';' + t.rig.Dir().string() + ";01/01/2000;12/31/2030;");
    CloseSetAsideDialog();
    CHomeForm& form = *t.rig.form;
    ASSERT_EQ(form.FileRowCount(), 1);

    // Both samples dropped on the form; the rig agrees to clear the batch's list.
    QStringList dropped;
    for (const fs::path& sample : t.samples) dropped << QString::fromStdString(sample.string());
    DropFiles(form, dropped);
    ASSERT_EQ(form.FileRowCount(), 2);
    // Each file's own folder is its destination.
    WhenDialogOpens<CSelectBatchDestDlg>([&t](CSelectBatchDestDlg& dialog) {
        dialog.PathEdit()->selectAll();
        QTest::keyClicks(dialog.PathEdit(),
                         QString::fromStdString((t.rig.Dir() / "job_time.dat").string()));
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    });
    t.rig.Asked.clear();
    QTest::mouseClick(form.SplitButton(), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(1));
    // Both samples hold no mail of today, the grid's dates: the end names them, and only them.
    CPSTSelectionDlg* failed = ShownSelectionDialog();
    ASSERT_NE(failed, nullptr);
    QTreeWidget* failures = failed->FileList();
    std::vector<std::string> named;
    for (int row = 0; row < failures->topLevelItemCount(); ++row)
        named.push_back(failures->topLevelItem(row)->text(0).toStdString() + " | " +
                        failures->topLevelItem(row)->text(1).toStdString());
    EXPECT_EQ(named.size(), 2u);
    for (const std::string& line : named)
        EXPECT_EQ(line.find("gone.pst"), std::string::npos) << line;
    failed->close();
}

// A saved batch that names a file that is no PST, however it was written: the file is named
// with why, and never listed as a row to split.
TEST(WindowTexts, ASavedBatchRecordOfAFileThatIsNoPstIsSetAside) {
    TextsRig t;
    const fs::path backup = t.rig.Dir() / "mail.bak";
    fs::copy_file(t.samples[0], backup);
    std::list<SplitJobEntry> jobs;
    for (const fs::path& file : {t.samples[1], backup}) {
        SplitJobEntry job;
        job.Index = static_cast<int32_t>(jobs.size()) + 1;
        job.SourcePath = file.string();
        job.FileName = file.filename().string();
        job.DestinationFolder = t.rig.Dir().string() + "/";
        job.StartTime = 946684800;
        job.EndTime = 1924905600;
        job.JobName = "job" + std::to_string(job.Index);
        jobs.push_back(job);
    }
    t.chosen = t.rig.Dir() / "saved_time.dat";
    ASSERT_TRUE(WriteTimeSplitBatchFile(t.chosen.string(), jobs));
    t.rig.Asked.clear();
    t.rig.window->RunCommand(cmd::SelectBatchFile);
    CPSTSelectionDlg* setAside = ShownSelectionDialog();
    ASSERT_NE(setAside, nullptr);
    QTreeWidget* named = setAside->FileList();
    ASSERT_EQ(named->topLevelItemCount(), 1);
    EXPECT_EQ(named->topLevelItem(0)->text(0), QString::fromStdString(backup.string()));
    EXPECT_EQ(named->topLevelItem(0)->text(1), AppString(sid::NotValidPst));
    CloseSetAsideDialog();
    ASSERT_EQ(t.rig.form->FileRowCount(), 1);
    EXPECT_EQ(t.rig.form->FileList()->topLevelItem(0)->text(4).toStdString(),
              t.samples[1].string());
}

// A batch input whose second record is refused: one record was read, said as one, in English
// and German.
TEST(WindowTexts, OneRecordReadIsSaidAsOne) {
    TextsRig t;
    const struct {
        int Language;
        std::string Said;
    } cases[] = {
        {0,
         "Select Batch File: Only the first record of the batch file was read. Record 2 is not "
         "valid; it and the records after it were left out."},
        {2,
         "Batchdatei auswählen: Nur der erste Datensatz der Batchdatei wurde gelesen. Datensatz 2 "
         "ist ungültig; er und alle folgenden wurden ausgelassen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        t.rig.window->RunCommand(cmd::LanguageFirst + c.Language);
        t.Load({"5", "5abc"});
        // (The list the case before left is cleared first, which the rig agrees to.)
        ASSERT_FALSE(t.rig.Asked.empty());
        const std::string& said = t.rig.Asked.back();
        EXPECT_EQ(said.substr(0, said.find("\n\n")), c.Said);
        EXPECT_EQ(t.rig.form->CriteriaList()->rowCount(), 1);
    }
}

// The folder tree's top row is named in the language shown, and follows a change of language.
TEST(WindowTexts, TheFolderTreesRootIsNamedInTheLanguageShown) {
    TextsRig t;
    t.rig.window->RunCommand(cmd::LanguageFirst + 2);
    t.rig.form->OnDropFiles({QString::fromStdString(t.samples[0].string())});
    QTest::mouseClick(t.rig.form->OptionRadio(SplitChoice::SelectAndSplit), Qt::LeftButton);
    ASSERT_TRUE(t.rig.WaitForRuns(1));
    CTreeViewCtrl* tree = t.rig.form->FolderTree();
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Stammelement");
    t.rig.window->RunCommand(cmd::LanguageFirst + 5);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "ルート アイテム");
    t.rig.window->RunCommand(cmd::LanguageFirst);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "Root Item");
}

}  // namespace
}  // namespace pelmora::test
