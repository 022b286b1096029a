/*
 * Tests the criteria grid on a form with three dropped files, driven through GridRig and
 * GridDriver as a user would drive it. The tests cover filling the date and size grids, editing
 * and refusing dates, Apply Upto copying values down with alternating shades, and the destination
 * picker. They also cover a loaded batch following the file list's checks and job dates staying
 * the same across display languages. Each test builds its own rig, so no test shares a scratch
 * folder, form or frame with another.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "CriteriaGridDriver.h"
#include "FormTestSupport.h"
#include "platform/LocalMidnight.h"
#include "ui/CriteriaGrid.h"
#include "ui/EditableList.h"
#include "ui/FormStrings.h"

namespace pelmora::test {
namespace {

using namespace grid_columns;

// Today's local midnight, the start and end value that new date rows hold.
std::time_t TodayMidnight() {
    const QDate today = QDate::currentDate();
    return LocalMidnight(today.year(), today.month(), today.day());
}

// A form with three dropped files, each in a folder of its own: the By Date grid shows.
struct GridRig {
    // Each file gets a folder of its own, so each row's default destination differs. The contents
    // are not a PST, because dropping does not read them.
    GridRig() {
        for (const char* name : {"one", "two", "three"}) {
            std::filesystem::create_directories(dir.Path / name);
            const auto file = dir.Path / name / (std::string(name) + ".pst");
            std::ofstream(file) << "not checked here";
            paths << QString::fromStdString(file.string());
        }
        rig.Drop(paths);
    }
    CListCtrlFileDetails* List() { return rig.Form.CriteriaGrid()->List(); }
    GridDriver Driver() { return GridDriver(*rig.Form.CriteriaGrid()); }

    // Declared before rig, so the scratch folder is made first and removed only after the form is
    // gone.
    ScratchDir dir{"criteria-grid"};
    FormRig rig;
    QStringList paths;
};

TEST(CriteriaGrid, ThreeCheckedFilesFillTheDateGrid) {
    GridRig g;
    CListCtrlFileDetails* list = g.List();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->RowCount, 3);
    ASSERT_EQ(list->columnCount(), 9);
    EXPECT_EQ(list->horizontalHeaderItem(DateStart)->text(), FormText(IdStartDate));
    // The long Apply Upto headings go on several lines over their narrow cells.
    EXPECT_EQ(list->horizontalHeaderItem(DateEndUpto)->text().replace('\n', ' '),
              FormText(IdEndDateUpto));
    EXPECT_TRUE(list->horizontalHeaderItem(DateEndUpto)->text().contains('\n'));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // The Index column numbers rows from 1.
        EXPECT_EQ(list->CellText(row, Index), QString::number(row + 1));
        const auto source = std::filesystem::path(list->CellText(row, FilePath).toStdString());
        // The destination defaults to the source file's folder with a trailing slash.
        EXPECT_EQ(list->CellText(row, DateDestination).toStdString(),
                  source.parent_path().string() + "/");
        // The cell's value holds the time_t, and its text is that value shown through DateText.
        EXPECT_EQ(list->CellValue(row, DateStart).toLongLong(), TodayMidnight());
        EXPECT_EQ(list->CellValue(row, DateEnd).toLongLong(), TodayMidnight());
        EXPECT_EQ(list->CellText(row, DateStart), CCriteriaGrid::DateText(TodayMidnight()));
        EXPECT_TRUE(list->CellText(row, DateStartUpto).isEmpty());
    }
    EXPECT_EQ(g.rig.Frame.Job.JobList.size(), 3u);
}

TEST(CriteriaGrid, DateEditorWritesAndRefusesDaysBefore2000) {
    GridRig g;
    GridDriver drive = g.Driver();
    CListCtrlFileDetails* list = g.List();
    drive.SetDate(1, DateEnd, QDate(2024, 2, 29));
    EXPECT_EQ(list->CellValue(1, DateEnd).toLongLong(), LocalMidnight(2024, 2, 29));
    EXPECT_EQ(list->CellValue(0, DateEnd).toLongLong(), TodayMidnight());  // one row only

    // A day before 2000 is refused with a message; the cell keeps its earlier day and the edit
    // still ends.
    drive.SetDate(1, DateEnd, QDate(1999, 12, 31));
    EXPECT_EQ(g.rig.TakeAsked(),
              std::vector<std::string>{Message(IdProductName, IdDateBefore2000)});
    EXPECT_EQ(list->CellValue(1, DateEnd).toLongLong(), LocalMidnight(2024, 2, 29));
    EXPECT_FALSE(list->Editing());

    // The calendar drops down without ending the edit; a day picked there, then Enter.
    drive.Click(0, DateStart);
    QDateEdit* picker = g.rig.Form.CriteriaGrid()->CriteriaDatePicker();
    // Clicks 6 pixels in from the picker's right edge at mid-height, which opens its calendar
    // popup.
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 6, picker->height() / 2));
    QWidget* calendar = QApplication::activePopupWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(list->Editing());
    picker->setDate(QDate(2011, 11, 11));
    // Closing the calendar leaves the edit open; only Enter commits the picked day.
    calendar->close();
    EXPECT_TRUE(list->Editing());
    QTest::keyClick(picker, Qt::Key_Return);
    EXPECT_EQ(list->CellValue(0, DateStart).toLongLong(), LocalMidnight(2011, 11, 11));

    // The picker opens on the cell's own day, whatever the text shows.
    list->SetCell(2, DateStart, QStringLiteral("not a date"), qlonglong(LocalMidnight(2010, 6, 1)));
    drive.Click(2, DateStart);
    EXPECT_EQ(g.rig.Form.CriteriaGrid()->CriteriaDatePicker()->date(), QDate(2010, 6, 1));
}

TEST(CriteriaGrid, ApplyUptoCopiesDownWithAlternatingShades) {
    GridRig g;
    GridDriver drive = g.Driver();
    CListCtrlFileDetails* list = g.List();
    drive.SetDate(0, DateStart, QDate(2015, 3, 14));
    // Row 1 offers the indexes from its own 2 up to the last row, 3.
    EXPECT_EQ(drive.Choices(1, DateEndUpto), QStringList({"2", "3"}));  // from its own index
    // Choosing 3 on row 0 copies its start day to rows 0 through 2 and shades them (255, 226,
    // 198).
    drive.Choose(0, DateStartUpto, QStringLiteral("3"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->CellValue(row, DateStart).toLongLong(), LocalMidnight(2015, 3, 14));
        EXPECT_EQ(list->CellColours(row, DateStart).first, QColor(255, 226, 198));
    }
    EXPECT_TRUE(list->CellText(0, DateStartUpto).isEmpty());  // the choice never shows

    // A second copy alternates the shade on the rows it reaches (0 and 1), while row 2 keeps the
    // shade of the first copy.
    drive.Choose(0, DateStartUpto, QStringLiteral("2"));
    EXPECT_EQ(list->CellColours(0, DateStart).first, QColor(223, 253, 204));
    EXPECT_EQ(list->CellColours(2, DateStart).first, QColor(255, 226, 198));  // not reached

    // The destination column copies the same way, with its own shades.
    g.rig.Host.Folder = QString::fromStdString((g.dir.Path / "out").string());
    drive.Click(1, DateDestination);
    drive.Choose(1, DateDestinationUpto, QStringLiteral("3"));
    for (int row : {1, 2}) EXPECT_EQ(list->CellText(row, DateDestination), g.rig.Host.Folder + "/");
    // Row 0 is not reached because copying starts at row 1.
    EXPECT_NE(list->CellText(0, DateDestination), g.rig.Host.Folder + "/");
}

// A choice clicked in an Apply Upto list closes the list and its editor: the cell looks as the
// Apply Upto cells of the other rows do, with no frame where the editor stood.
TEST(CriteriaGrid, AClickedApplyUptoChoiceLeavesNoEditorInItsCell) {
    GridRig g;
    CListCtrlFileDetails* list = g.List();
    QComboBox* combo = g.rig.Form.CriteriaGrid()->ApplyUptoCombo();
    // Waits for the form to be active so that the popup opened by the click takes the mouse.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.rig.Form));
    g.Driver().Click(0, DateStartUpto);
    QAbstractItemView* choices = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([choices] { return choices->isVisible(); }, 2000));
    const QModelIndex three = combo->model()->index(combo->findText(QStringLiteral("3")), 0);
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, choices->visualRect(three).center());
    ASSERT_TRUE(QTest::qWaitFor([choices] { return !choices->isVisible(); }, 2000));
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(list->CellColours(2, DateStart).first, QColor(255, 226, 198));  // copied down
    // The list has the focus back, as after any edit.
    EXPECT_TRUE(list->hasFocus());
    // Grabs the pixels of a row's Apply Upto cell; matching rows 0 and 2 shows that no editor
    // frame is left behind.
    const auto cellImage = [list](int row) {
        return list->viewport()
            ->grab(list->visualRect(list->model()->index(row, DateStartUpto)))
            .toImage();
    };
    EXPECT_EQ(cellImage(0), cellImage(2));
}

TEST(CriteriaGrid, DestinationPickerCancelAndNoPath) {
    GridRig g;
    GridDriver drive = g.Driver();
    g.rig.Host.Folder = QString::fromStdString((g.dir.Path / "out").string());
    drive.Click(0, DateDestination);
    const QString before = g.List()->CellText(0, DateDestination);
    ASSERT_EQ(before, g.rig.Host.Folder + "/");
    // A null string stands for a cancelled picker and leaves the cell alone without a message. The
    // empty literal below is a choice that is no folder, refused with a message.
    g.rig.Host.Folder = QString();  // cancelled
    drive.Click(0, DateDestination);
    EXPECT_EQ(g.List()->CellText(0, DateDestination), before);
    g.rig.Host.Folder = QStringLiteral("");  // a choice that is no folder
    drive.Click(0, DateDestination);
    EXPECT_EQ(g.List()->CellText(0, DateDestination), before);
    EXPECT_EQ(g.rig.TakeAsked(), std::vector<std::string>{Message(IdSelectDestinationCaption,
                                                                  IdSelectValidDestination)});
    // The picker opened at the cell's destination each time.
    EXPECT_EQ(g.rig.Host.StartFolders.mid(1), (QStringList{before, before}));
}

TEST(CriteriaGrid, SizeGridStartsAtFiveAndChangesOneRow) {
    GridRig g;
    // The By Size choice rebuilds the grid with seven columns and the same three rows.
    g.rig.Form.OptionRadio(SplitChoice::BySize)->click();
    CListCtrlFileDetails* list = g.List();
    ASSERT_EQ(list->columnCount(), 7);
    ASSERT_EQ(list->rowCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list->CellText(row, SizeGb), "5");
    GridDriver drive = g.Driver();
    EXPECT_EQ(drive.Choices(1, SizeGb), QStringList({"1", "2", "5", "7", "10", "20", "30", "50"}));
    drive.Choose(1, SizeGb, QStringLiteral("20"));
    EXPECT_EQ(list->CellText(0, SizeGb), "5");
    EXPECT_EQ(list->CellText(1, SizeGb), "20");
    EXPECT_EQ(list->CellText(2, SizeGb), "5");
    drive.Choose(1, SizeGbUpto, QStringLiteral("3"));
    EXPECT_EQ(list->CellText(2, SizeGb), "20");
    EXPECT_TRUE(list->CellText(1, SizeGbUpto).isEmpty());

    // Jobs taken from the size grid carry StartTime 0.
    const auto jobs = g.rig.Form.CriteriaJobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs.front().SplitSizeGb, 5);
    EXPECT_EQ(jobs.back().SplitSizeGb, 20);
    EXPECT_EQ(jobs.back().Index, 3);
    EXPECT_EQ(jobs.back().StartTime, 0);
}

TEST(CriteriaGrid, LoadedBatchShowsItsSelectedEntriesAndFollowsTheChecks) {
    GridRig g;
    CMainFrame& frame = g.rig.Frame;
    // Four entries, where the fourth has a missing file and is not selected, so only three rows
    // are expected.
    frame.ClearSplitJobList();
    for (int i = 0; i < 4; ++i) {
        SplitJobEntry entry;
        entry.SourcePath = i < 3 ? g.paths[i].toStdString() : "/missing/four.pst";
        entry.FileName = std::filesystem::path(entry.SourcePath).filename().string();
        entry.DestinationFolder = "/dest/" + std::to_string(i) + "/";
        // The extra hour is dropped: the grid shows and holds the day's midnight, as the check on
        // row 2 expects.
        entry.StartTime = LocalMidnight(2020, 1, 1 + i) + 3600;  // shown as its day
        entry.EndTime = LocalMidnight(2021, 1, 1 + i);
        entry.Index = i + 1;
        entry.Selected = i < 3;
        frame.Job.JobList.push_back(entry);
    }
    frame.Files.BatchLoaded = true;
    frame.Files.LoadedBatchSplitKind = BatchSplitKind::Date;
    int reloads = 0;
    // Counts reloads of the batch; filling the grid alone must not trigger one.
    g.rig.Form.CriteriaGrid()->SetReloadBatch([&reloads] { ++reloads; });
    g.rig.Form.FillCriteriaGrid();
    CListCtrlFileDetails* list = g.List();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(list->CellValue(2, DateStart).toLongLong(), LocalMidnight(2020, 1, 3));
    EXPECT_EQ(list->CellText(2, DateDestination), "/dest/2/");

    // Unticking the second file of the batch: the batch is read again, and only the
    // entries whose files are ticked show.
    QTreeWidgetItem* second = g.rig.Form.FileList()->topLevelItem(1);
    // Unticking triggers one reload, the grid keeps only ticked files, and the Index column is
    // renumbered, so the third file shows as 2.
    second->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->CellText(1, FilePath), g.paths[2]);
    EXPECT_EQ(list->CellText(1, Index), "2");
    EXPECT_TRUE(frame.Files.GridMatchesChecks);
}

TEST(CriteriaGrid, JobDatesDoNotDependOnTheDisplayLanguage) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    GridRig g;
    g.Driver().SetDate(0, DateStart, QDate(2022, 10, 30));
    const QString japanese = g.List()->CellText(0, DateStart);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    g.rig.Form.ApplyLanguageToForm();  // a language switch shows the dates anew
    const QString german = g.List()->CellText(0, DateStart);
    const auto jobs = g.rig.Form.CriteriaJobs();
    // The default locale is put back before any expectation, so a failing ASSERT cannot leave
    // German in force for later tests.
    QLocale::setDefault(before);
    EXPECT_NE(german, japanese);
    // Shown text follows the locale and so differs from DateText, while the job times below stay
    // the same.
    EXPECT_NE(japanese, CCriteriaGrid::DateText(LocalMidnight(2022, 10, 30)));
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs.front().StartTime, LocalMidnight(2022, 10, 30));
    EXPECT_EQ(jobs.front().EndTime, TodayMidnight());
}

}  // namespace
}  // namespace pelmora::test
